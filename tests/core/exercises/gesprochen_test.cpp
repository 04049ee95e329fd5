// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/gesprochen.h"

#include <gtest/gtest.h>

#include "core/exercises/generator.h"

namespace {

struct Zahlen {
  std::int32_t ganze, zaehler, nenner;
};

TBrAufgabe Aufgabe(Zahlen a, const char* op, Zahlen b) {
  TBruch A, B;
  BruchSetzen(A, a.ganze, a.zaehler, a.nenner);
  BruchSetzen(B, b.ganze, b.zaehler, b.nenner);
  TBrAufgabe T;
  AufgabeSetzen(T, A, B, op);
  return T;
}

// Each operator and phrase of the exercise kinds, as the generator writes them.
TEST(AufgabeGesprochen, EveryKindOfTaskLine) {
  struct Fall {
    Zahlen a;
    const char* op;
    Zahlen b;
    const char* gesprochen;
  } const faelle[] = {
      {{0, 1, 4}, "+", {0, 2, 3}, "ein Viertel plus zwei Drittel gleich"},
      {{2, 1, 2}, "+", {3, 1, 4}, "zwei Ganze und ein Halb plus drei Ganze und ein Viertel gleich"},
      {{0, 5, 6}, "-", {0, 1, 6}, "fünf Sechstel minus ein Sechstel gleich"},
      {{7, 0, 1}, "*", {0, 2, 3}, "sieben mal zwei Drittel gleich"},
      {{0, 2, 3}, ":", {4, 0, 1}, "zwei Drittel geteilt durch vier gleich"},
      {{0, 3, 4}, " von ", {20, 0, 1}, "drei Viertel von zwanzig gleich"},
      {{4, 0, 0}, " von ", {8, 0, 0}, "vier von acht gleich"},
      {{0, 0, 1}, "   ", {2, 3, 4}, "zwei Ganze und drei Viertel als unechter Bruch"},
      {{0, 0, 1}, "   ", {0, 11, 4}, "elf Viertel als gemischte Zahl"},
      {{0, 0, 1}, "Erweitere mit 3: ", {0, 2, 3}, "Erweitere mit drei: zwei Drittel"},
      {{0, 0, 1}, "Kürze mit 12: ", {1, 6, 12}, "Kürze mit zwölf: ein Ganzes und sechs Zwölftel"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(AufgabeGesprochen(Aufgabe(f.a, f.op, f.b)), f.gesprochen) << f.gesprochen;
  }
}

}  // namespace
