// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One cell of a bingo board: where it lies on its board, whether it is taken,
// and the task whose answer it shows. How a cell looks on the screen (its
// pixels, colours and drawing state) is the game window's business.
#include <cstdint>

#include "core/exercises/aufgabe.h"
#include "core/fractions/bruch.h"
#include "core/fractions/bruchbild.h"

/// A cell's place on its board: column k (from the left) and row l (from the top), 1 to 5.
struct Feld {
  int k = 0, l = 0;
  friend bool operator==(const Feld&, const Feld&) = default;
};

struct MyButton {
  Feld Ort;                  ///< its column and row on its board
  bool Frei = true;          ///< open; false once taken. Only this decides a win.
  std::int32_t Treffer = 0;  ///< times taken: a right press on a taken cell counts again
  TBruch Ergebnis;           ///< the answer shown in the cell
  TBrAufgabe Aufgabe;        ///< the task whose answer the cell shows
  TBruchBild Bild;           ///< the picture of the task (picture kinds 120 and 123)
};

/// The cell is taken, by a right press or the computer's choice; a taken cell stays taken.
void Nehmen(MyButton& B);
