// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One cell of a bingo board: a record drawn by hand on the board paint box,
// not a window control.
#include <cstdint>

#include "core/exercises/aufgabe.h"
#include "core/fractions/bruch.h"
#include "core/fractions/bruchbild.h"
#include "core/game/farben.h"

struct MyButton {
  std::int32_t X = 0;       ///< left edge in board paint-box coordinates
  std::int32_t Y = 0;       ///< top edge
  std::int32_t Breite = 0;  ///< width
  std::int32_t Hoehe = 0;   ///< height
  /// Below 2: the answer only; 2 and 3: a disc only; 4 and more: a disc with the answer.
  std::int32_t Zustand = 0;
  bool Frei = false;       ///< open (drawn raised); false once taken (sunken)
  TColor Farbe = clBlack;  ///< colour of the disc
  TBruch Ergebnis;         ///< the answer shown in the cell
  TBrAufgabe Aufgabe;      ///< the task whose answer the cell shows
  TBruchBild Bild;         ///< the picture of the task (picture kinds 120 and 123)
};

/// Stores place, size, drawing state, open flag and disc colour; answer, task
/// and picture stay (the task generator fills them).
void SetzeButton(MyButton& B, std::int32_t X, std::int32_t Y, std::int32_t Breite,
                 std::int32_t Hoehe, std::int32_t Zustand, bool Frei, TColor Farbe);

/// True when (px, py), in board paint-box coordinates, lies strictly inside the
/// cell: a point on a frame line is outside.
bool ImButton(const MyButton& B, std::int32_t px, std::int32_t py);
