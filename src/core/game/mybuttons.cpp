// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/mybuttons.h"

void SetzeButton(MyButton& B, std::int32_t X, std::int32_t Y, std::int32_t Breite,
                 std::int32_t Hoehe, std::int32_t Zustand, bool Frei, TColor Farbe) {
  B.X = X;
  B.Y = Y;
  B.Breite = Breite;
  B.Hoehe = Hoehe;
  B.Zustand = Zustand;
  B.Frei = Frei;
  B.Farbe = Farbe;
}

bool ImButton(const MyButton& B, std::int32_t px, std::int32_t py) {
  return B.X < px && px < B.X + B.Breite && B.Y < py && py < B.Y + B.Hoehe;
}
