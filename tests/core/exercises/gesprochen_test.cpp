// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/gesprochen.h"

#include <gtest/gtest.h>

#include "core/exercises/generator.h"

namespace {

// Checks the German sentence that AufgabeGesprochen makes from a task. Rows of plain number
// triples pass through Fall, which builds the two operands and the task line of a Hilfefall, and
// the sentence is compared as a whole string. Picture tasks are filled in by hand instead, because
// their sentence depends on Bild and its Bildart.
struct Zahlen {
  std::int32_t ganze, zaehler, nenner;
};

// Leaves fall.Bild untouched, so it suits only kinds whose sentence comes from the task line.
Hilfefall Fall(std::int32_t art, Zahlen a, const char* op, Zahlen b) {
  TBruch A, B;
  BruchSetzen(A, a.ganze, a.zaehler, a.nenner);
  BruchSetzen(B, b.ganze, b.zaehler, b.nenner);
  Hilfefall fall;
  fall.Art = art;
  AufgabeSetzen(fall.Aufgabe, A, B, op);
  return fall;
}

// Each kind of task line, as its kind speaks it.
TEST(AufgabeGesprochen, EveryKindOfTaskLine) {
  struct Fall {
    std::int32_t art;
    Zahlen a;
    const char* op;
    Zahlen b;
    const char* gesprochen;
  } const faelle[] = {
      {102, {0, 1, 4}, "+", {0, 2, 3}, "ein Viertel plus zwei Drittel gleich"},
      {103,
       {2, 1, 2},
       "+",
       {3, 1, 4},
       "zwei Ganze und ein Halb plus drei Ganze und ein Viertel gleich"},
      {201, {0, 5, 6}, "-", {0, 1, 6}, "fünf Sechstel minus ein Sechstel gleich"},
      {301, {7, 0, 1}, "*", {0, 2, 3}, "sieben mal zwei Drittel gleich"},
      {401, {0, 2, 3}, ":", {4, 0, 1}, "zwei Drittel geteilt durch vier gleich"},
      {121, {0, 3, 4}, " von ", {20, 0, 1}, "drei Viertel von zwanzig gleich"},
      {122, {4, 0, 0}, " von ", {8, 0, 0}, "vier von acht gleich"},
      {110, {0, 0, 1}, "   ", {2, 3, 4}, "zwei Ganze und drei Viertel als unechter Bruch"},
      {111, {0, 0, 1}, "   ", {0, 11, 4}, "elf Viertel als gemischte Zahl"},
      {131, {0, 0, 1}, "Erweitere mit 3: ", {0, 2, 3}, "Erweitere mit drei: zwei Drittel"},
      {132,
       {0, 0, 1},
       "Kürze mit 12: ",
       {1, 6, 12},
       "Kürze mit zwölf: ein Ganzes und sechs Zwölftel"},
  };
  for (const Fall& f : faelle) {
    // The leading :: is needed: the local struct Fall hides the function of the same name.
    EXPECT_EQ(AufgabeGesprochen(::Fall(f.art, f.a, f.op, f.b)), f.gesprochen) << f.gesprochen;
  }
}

// The picture kinds say what their picture shows; a code outside the
// catalogue says nothing.
TEST(AufgabeGesprochen, PicturesAndUnknownKinds) {
  Hilfefall pizza;
  pizza.Art = 123;
  // The denominator 8 becomes the number of pieces, the numerator 3 the pieces eaten.
  BruchSetzen(pizza.Bild, 0, 3, 8);
  pizza.Bild.Bildart = kPizza;
  EXPECT_EQ(AufgabeGesprochen(pizza), "Pizza mit acht Stücken, drei davon gegessen");
  // The copy keeps 3/8, so only Art and Bildart account for the new wording.
  Hilfefall torte = pizza;
  torte.Art = 120;
  torte.Bild.Bildart = kTorteVerteilt;
  EXPECT_EQ(AufgabeGesprochen(torte), "Kreis mit acht Teilen, drei davon gefärbt");
  // The operands are valid, so the empty answer is due to the code 205 alone.
  EXPECT_EQ(AufgabeGesprochen(::Fall(205, {0, 1, 2}, "+", {0, 1, 3})), "");
}

}  // namespace
