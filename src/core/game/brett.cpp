// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/brett.h"

// Reads a board without changing it: one function copies out the cells' answers, the other looks
// for a complete line using only the Frei flags.
std::array<TBruch, 25> Antworten(const TBrett& brett) {
  std::array<TBruch, 25> a;
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = brett.Zellen[i].Ergebnis;
  return a;
}

bool Gewonnen(const TBrett& brett) {
  auto genommen = [&](int k, int l) { return !brett(k, l).Frei; };
  bool diagonale1 = true, diagonale2 = true;
  for (int i = 1; i <= 5; ++i) {
    bool spalte = true, zeile = true;
    for (int j = 1; j <= 5; ++j) {
      spalte = spalte && genommen(i, j);
      zeile = zeile && genommen(j, i);
    }
    if (spalte || zeile) return true;
    diagonale1 = diagonale1 && genommen(i, i);
    // Column 6 - i walks the other diagonal: (5,1), (4,2), (3,3), (2,4), (1,5).
    diagonale2 = diagonale2 && genommen(6 - i, i);
  }
  return diagonale1 || diagonale2;
}
