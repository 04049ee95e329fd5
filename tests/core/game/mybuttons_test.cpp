// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/mybuttons.h"

#include <gtest/gtest.h>

namespace {

// Taking a cell closes it for good and counts each time: a right press on a
// taken cell whose answer fits again counts once more. The task stays.
TEST(MyButtons, NehmenClosesTheCellAndCountsEachTime) {
  MyButton b;
  b.Ort = {2, 4};
  BruchSetzen(b.Ergebnis, 1, 2, 3);
  b.Aufgabe.OpText = " von ";
  EXPECT_TRUE(b.Frei);
  EXPECT_EQ(b.Treffer, 0);
  Nehmen(b);
  EXPECT_FALSE(b.Frei);
  EXPECT_EQ(b.Treffer, 1);
  Nehmen(b);
  EXPECT_FALSE(b.Frei);
  EXPECT_EQ(b.Treffer, 2);
  EXPECT_EQ(b.Ort, (Feld{2, 4}));
  EXPECT_EQ(b.Ergebnis.Zaehler, 2);
  EXPECT_EQ(b.Aufgabe.OpText, " von ");
}

}  // namespace
