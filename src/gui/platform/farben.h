// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours as 32-bit values: red in the low byte, then green, then blue.
// Values with the high bit set name a system colour; they are resolved through
// one fixed light palette (see palette.h), whatever the desktop theme is.
#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
constexpr std::uint8_t RotVon(TColor c) { return c & 0xFF; }
constexpr std::uint8_t GruenVon(TColor c) { return (c >> 8) & 0xFF; }
constexpr std::uint8_t BlauVon(TColor c) { return (c >> 16) & 0xFF; }

constexpr TColor kSystemFarbe = 0x80000000u;
constexpr bool IstSystemFarbe(TColor c) { return (c & kSystemFarbe) != 0; }

// Plain colours.
constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clPurple = RGB(128, 0, 128);
constexpr TColor clFuchsia = RGB(255, 0, 255);
constexpr TColor clTeal = RGB(0, 128, 128);

// System colours (index as on the platform the game was designed for).
constexpr TColor clBackground = kSystemFarbe | 1;  ///< desktop
constexpr TColor clInactiveCaptionText = kSystemFarbe | 19;
constexpr TColor clWindow = kSystemFarbe | 5;
constexpr TColor clWindowText = kSystemFarbe | 8;
constexpr TColor clBtnFace = kSystemFarbe | 15;
constexpr TColor clGrayText = kSystemFarbe | 17;
constexpr TColor clBtnText = kSystemFarbe | 18;
constexpr TColor cl3DDkShadow = kSystemFarbe | 21;
constexpr TColor cl3DLight = kSystemFarbe | 22;

/// The RGB value of a colour; system colours from the fixed light palette.
TColor FarbeAufloesen(TColor c);
