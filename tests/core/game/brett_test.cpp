// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/brett.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// Tests when a 5 by 5 board counts as won: five taken cells in one column, row or main diagonal.
// Cells are addressed as (column, row) from 1 to 5; mitGenommen opens the whole board, then takes
// the listed cells.
TBrett mitGenommen(std::initializer_list<std::pair<int, int>> zellen) {
  TBrett b;
  for (MyButton& z : b.Zellen) z.Frei = true;
  for (auto [k, l] : zellen) b(k, l).Frei = false;
  return b;
}

TEST(Gewonnen, EveryFullLineWins) {
  for (int i = 1; i <= 5; ++i) {
    EXPECT_TRUE(Gewonnen(mitGenommen({{i, 1}, {i, 2}, {i, 3}, {i, 4}, {i, 5}}))) << "column " << i;
    EXPECT_TRUE(Gewonnen(mitGenommen({{1, i}, {2, i}, {3, i}, {4, i}, {5, i}}))) << "row " << i;
  }
  EXPECT_TRUE(Gewonnen(mitGenommen({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}})));
  EXPECT_TRUE(Gewonnen(mitGenommen({{5, 1}, {4, 2}, {3, 3}, {2, 4}, {1, 5}})));
}

TEST(Gewonnen, TwentyTakenCellsWithoutAFullLineDoNotWin) {
  // Leave one cell open in every row, column and diagonal: (k, l) with k = (2l mod 5) + 1.
  TBrett b = mitGenommen({});
  for (int k = 1; k <= 5; ++k) {
    // This opens (3,1), (5,2), (2,3), (4,4) and (1,5); (4,4) breaks one diagonal and (1,5) the
    // other.
    for (int l = 1; l <= 5; ++l) b(k, l).Frei = (k == (2 * l) % 5 + 1);
  }
  int genommen = 0;
  for (const MyButton& z : b.Zellen) genommen += z.Frei ? 0 : 1;
  ASSERT_EQ(genommen, 20);
  EXPECT_FALSE(Gewonnen(b));
}

TEST(Gewonnen, OnlyTheFreeFlagCounts) {
  TBrett b = mitGenommen({{1, 1}, {1, 2}, {1, 3}, {1, 4}});
  // Column 1 still has (1,5) open, and its hit count of 5 must not make it pass for taken.
  for (MyButton& z : b.Zellen) z.Treffer = 5;
  EXPECT_FALSE(Gewonnen(b));
  EXPECT_TRUE(Gewonnen(mitGenommen({{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}})));
}

}  // namespace
