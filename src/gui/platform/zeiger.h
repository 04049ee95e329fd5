// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mouse pointer as the computer player moves it. The real pointer moves
// through the display server; where that is forbidden (Wayland), it stays put
// and the glide keeps its timing. The windows are handed the pointer in use
// (their context); tests hand them a recording one.
#include <cstdint>

#include "core/geometrie/gleitweg.h"

class Zeiger {
 public:
  virtual ~Zeiger() = default;
  virtual Punkt Position() = 0;  ///< screen coordinates
  virtual void Setzen(std::int32_t x, std::int32_t y) = 0;
  virtual void HandAn() = 0;  ///< hand-shaped pointer for the whole screen; remembers the shape
  virtual void FormZurueck() = 0;  ///< the shape remembered by HandAn
  virtual void Zeigen() = 0;       ///< makes sure the pointer is shown
};

/// The real pointer.
Zeiger& EchterMauszeiger();
