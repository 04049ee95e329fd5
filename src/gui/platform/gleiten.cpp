#include "gui/platform/gleiten.h"

#include <algorithm>
#include <cstdlib>

#include "core/game/spielwerte.h"
#include "gui/platform/takt.h"
#include "gui/platform/zeiger.h"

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

void CursorGleiten(std::int32_t x, std::int32_t y, std::int32_t zx, std::int32_t zy) {
  // The settings keep the speed in 1..9; a smaller value would never arrive.
  const std::int32_t C = std::max(Einst.Cursortempo, 1);
  Zeiger& zeiger = Mauszeiger();
  zeiger.HandAn();
  zeiger.Setzen(x, y);
  while (std::abs(x - zx) > C + 5 || std::abs(y - zy) > C + 5) {
    // The ratio is taken afresh on every pass, so the path bends toward the target.
    const std::int32_t dx = std::max(std::abs(x - zx), 1);
    const std::int32_t dy = std::max(std::abs(y - zy), 1);
    if (dx > dy) {
      for (std::int32_t i = 0; i < dx / dy; ++i) {
        x = SchrittZu(x, zx, C);
        zeiger.Setzen(x, y);
        Warte(1);
      }
      y = EinenSchrittZu(y, zy);
    } else {
      for (std::int32_t i = 0; i < dy / dx; ++i) {
        y = SchrittZu(y, zy, C);
        zeiger.Setzen(x, y);
        Warte(1);
      }
      x = EinenSchrittZu(x, zx);
    }
    zeiger.Zeigen();
  }
  zeiger.FormZurueck();
}
