// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two boards and the state of the game in play.
#include <array>
#include <cstdint>

#include "core/game/mybuttons.h"

/// 5 x 5 cells, indexed [column 1..5][row 1..5] as the game counts them.
struct TBrett {
  std::array<MyButton, 25> Zellen;

  MyButton& operator()(int k, int l) {
    return Zellen[static_cast<std::size_t>((k - 1) * 5 + (l - 1))];
  }
  const MyButton& operator()(int k, int l) const {
    return Zellen[static_cast<std::size_t>((k - 1) * 5 + (l - 1))];
  }
};

/// The answers of the 25 cells, in cell order.
std::array<TBruch, 25> Antworten(const TBrett& brett);

/// A full column, row or main diagonal of taken cells (Frei false).
bool Gewonnen(const TBrett& brett);

/// The record of the game in play (the context's in the program); reset in one line.
struct Spielzustand {
  bool Spieler1AmZug = true;    ///< player 1 (Brett1, left) is on turn
  bool SpielAus = false;        ///< the game is over (win message confirmed)
  bool MeldungOffen = false;    ///< a game message is up: no turns, presses or clock ticks
  bool AufgabeGezeigt = false;  ///< a task of this game has been shown
  bool BildErzeugt = false;     ///< the generator made a picture task since the last turn
  TBrAufgabe AktAufgabe;        ///< the task on show
  TBruch AktErgebnis;           ///< its answer; cells are compared with it
  TBruchBild AktBild;           ///< its picture (picture kinds)
  TBrett Brett1;                ///< player 1's board, yellow discs
  TBrett Brett2;                ///< player 2's board, green discs
};
