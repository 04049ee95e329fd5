// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/geometrie/gleitweg.h"

#include <algorithm>
#include <cstdlib>

namespace {

/// One pixel from v toward ziel (none when there).
std::int32_t EinenSchrittZu(std::int32_t v, std::int32_t ziel) {
  return v < ziel ? v + 1 : (v > ziel ? v - 1 : v);
}

/// One step of c pixels from v toward ziel (none when there); may overshoot.
std::int32_t SchrittZu(std::int32_t v, std::int32_t ziel, std::int32_t c) {
  return v < ziel ? v + c : (v > ziel ? v - c : v);
}

}  // namespace

std::vector<Gleitschritt> Gleitweg(Punkt start, Punkt ziel, std::int32_t tempo) {
  // The settings keep the speed in 1..9; a smaller value would never arrive.
  const std::int32_t C = std::max(tempo, 1);
  std::int32_t x = start.x, y = start.y;
  const std::int32_t zx = ziel.x, zy = ziel.y;
  std::vector<Gleitschritt> weg;
  while (std::abs(x - zx) > C + 5 || std::abs(y - zy) > C + 5) {
    const std::int32_t dx = std::max(std::abs(x - zx), 1);
    const std::int32_t dy = std::max(std::abs(y - zy), 1);
    if (dx > dy) {
      for (std::int32_t i = 0; i < dx / dy; ++i) {
        x = SchrittZu(x, zx, C);
        weg.push_back({{x, y}, false});
      }
      y = EinenSchrittZu(y, zy);
    } else {
      for (std::int32_t i = 0; i < dy / dx; ++i) {
        y = SchrittZu(y, zy, C);
        weg.push_back({{x, y}, false});
      }
      x = EinenSchrittZu(x, zx);
    }
    weg.back().durchgangEnde = true;
  }
  return weg;
}
