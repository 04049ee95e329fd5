// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/mybuttons.h"

#include <gtest/gtest.h>

namespace {

TEST(MyButtons, SetzeButtonStoresItsSevenValuesAndKeepsTheCellsTask) {
  MyButton b;
  BruchSetzen(b.Ergebnis, 1, 2, 3);
  b.Aufgabe.OpText = " von ";
  b.Bild.Bildart = kPizza;
  SetzeButton(b, 10, 20, 74, 64, 1, true, clYellow);
  EXPECT_EQ(b.X, 10);
  EXPECT_EQ(b.Y, 20);
  EXPECT_EQ(b.Breite, 74);
  EXPECT_EQ(b.Hoehe, 64);
  EXPECT_EQ(b.Zustand, 1);
  EXPECT_TRUE(b.Frei);
  EXPECT_EQ(b.Farbe, clYellow);
  EXPECT_EQ(b.Ergebnis.Zaehler, 2);
  EXPECT_EQ(b.Aufgabe.OpText, " von ");
  EXPECT_EQ(b.Bild.Bildart, kPizza);
}

// Strictly inside: the frame lines X, X + Breite, Y and Y + Hoehe are outside.
TEST(MyButtons, ImButtonIsTrueStrictlyInsideTheFrame) {
  MyButton b;
  SetzeButton(b, 100, 50, 74, 64, 1, true, clLime);
  struct Fall {
    std::int32_t px, py;
    bool drin;
  };
  const Fall faelle[] = {
      {100, 80, false},   // left frame line
      {174, 80, false},   // right frame line
      {130, 50, false},   // top frame line
      {130, 114, false},  // bottom frame line
      {100, 50, false},   // corner
      {174, 114, false},  // opposite corner
      {101, 80, true},    // just inside, each side
      {173, 80, true},   {130, 51, true},  {130, 113, true},
      {101, 51, true},   {173, 113, true}, {99, 80, false},  // outside
      {130, 115, false},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(ImButton(b, f.px, f.py), f.drin) << "(" << f.px << ", " << f.py << ")";
  }
}

}  // namespace
