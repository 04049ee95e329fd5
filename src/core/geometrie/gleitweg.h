// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The path of the computer player's pointer glide, computed in advance: steps
// of the speed along the longer remaining distance, one pixel along the
// shorter one after each run of steps, the ratio taken afresh on every pass,
// so the path bends toward the target. It ends as soon as both distances are
// at most speed + 5, without a last move onto the target.
#include <cstdint>
#include <vector>

/// A point on the screen.
struct Punkt {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Punkt&, const Punkt&) = default;
};

/// One pointer position of the glide; after the last step of a pass the
/// pointer is shown again.
struct Gleitschritt {
  Punkt punkt;
  bool durchgangEnde = false;
};

/// The positions after the start, one per tick. A speed below 1 moves as with 1.
std::vector<Gleitschritt> Gleitweg(Punkt start, Punkt ziel, std::int32_t tempo);
