// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fraction picture: the fraction it shows and the picture kind.
#include <array>
#include <cstdint>

#include "core/fractions/bruch.h"

/// Picture kinds: pies, one-row bars and bars of rows and columns in two
/// modes each, the number lines from 0 to 1, 2 or 3, and the pizza. 12 and
/// above draw nothing.
enum Bildarten : std::uint8_t {
  kTorteVerteilt = 0,     ///< pie, shaded slices spread out
  kTorteAmStueck = 1,     ///< pie, one solid sector
  kStreifenVerteilt = 2,  ///< one-row bar, every other piece filled
  kStreifenAmStueck = 3,  ///< one-row bar, the first pieces filled
  kTafelVerteilt = 4,     ///< rows and columns, checkerboard, taller than wide
  kTafelAmStueck = 5,     ///< rows and columns, first pieces row by row, wider than tall
  kZahlenstrahlBis1 = 6,  ///< number line 0 to 1, Nenner parts per whole, a point Zaehler parts on
  kZahlenstrahlBis2 = 7,  ///< the same from 0 to 2
  kZahlenstrahlBis3 = 8,  ///< the same from 0 to 3
  kPizza = 11,
};

/// Denominators of the bars of rows and columns.
inline constexpr std::array<std::int32_t, 9> TafelNenner = {12, 15, 16, 20, 24, 25, 27, 28, 30};

/// Starts with exactly the fields of a TBruch, so BruchSetzen fills it.
struct TBruchBild : TBruch {
  std::uint8_t Bildart = 0;
};

/// How many wholes the number line of a picture kind spans (1 to 3); 0 for a
/// picture kind that is no number line.
constexpr std::int32_t ZahlenstrahlGanze(std::uint8_t bildart) {
  return bildart >= kZahlenstrahlBis1 && bildart <= kZahlenstrahlBis3
             ? bildart - kZahlenstrahlBis1 + 1
             : 0;
}
/// The picture kind of a number line from 0 to ganze (1 to 3).
constexpr std::uint8_t ZahlenstrahlBis(std::int32_t ganze) {
  return static_cast<std::uint8_t>(kZahlenstrahlBis1 + ganze - 1);
}
