// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fraction picture: the fraction it shows and the picture kind.
#include <array>
#include <cstdint>

#include "core/fractions/bruch.h"

/// Picture kinds: pies, one-row bars and bars of rows and columns in two
/// modes each, and the pizza. 12 and above draw nothing.
enum Bildarten : std::uint8_t {
  kTorteVerteilt = 0,     ///< pie, shaded slices spread out
  kTorteAmStueck = 1,     ///< pie, one solid sector
  kStreifenVerteilt = 2,  ///< one-row bar, every other piece filled
  kStreifenAmStueck = 3,  ///< one-row bar, the first pieces filled
  kTafelVerteilt = 4,     ///< rows and columns, checkerboard, taller than wide
  kTafelAmStueck = 5,     ///< rows and columns, first pieces row by row, wider than tall
  kPizza = 11,
};

/// Denominators of the bars of rows and columns.
inline constexpr std::array<std::int32_t, 9> TafelNenner = {12, 15, 16, 20, 24, 25, 27, 28, 30};

/// Starts with exactly the fields of a TBruch, so BruchSetzen fills it.
struct TBruchBild : TBruch {
  std::uint8_t Bildart = 0;
};
