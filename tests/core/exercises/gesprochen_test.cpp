// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/gesprochen.h"

#include <gtest/gtest.h>

#include "core/exercises/generator.h"

namespace {

// Checks the German wording for tasks and answers, comparing whole strings, so word order, endings
// and number words all count. Task rows pass through a helper that builds both operands and the
// task around an operator text. Picture tasks are set up by hand, because their wording comes from
// the picture's fraction and type. Answers need only a fraction and the form it is to be spoken
// in.
struct Zahlen {
  // The order matters, as the tables fill it by position: {2, 1, 2} is 2 1/2, {7, 0, 1} is the
  // whole number 7, and {0, 0, 1} fills an operand that the task does not use.
  std::int32_t ganze, zaehler, nenner;
};

// Sets only the kind and the task; the picture keeps its defaults, so this does not suit kinds
// that are spoken from their picture.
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
    // Not always an operator: kinds 131, 132, 150 and 152 carry their instruction or number here,
    // and its digits must come out as words.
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
      {150, {0, 0, 1}, "0,75", {0, 0, 1}, "null Komma sieben fünf als Bruch"},
      {151, {0, 0, 1}, "   ", {1, 3, 8}, "ein Ganzes und drei Achtel als Dezimalzahl"},
      {152, {0, 0, 1}, "125 %", {0, 0, 1}, "hundertfünfundzwanzig Prozent als Bruch"},
      {153, {0, 0, 1}, "   ", {0, 3, 20}, "drei Zwanzigstel in Prozent"},
  };
  for (const Fall& f : faelle) {
    // The leading :: is needed because the local struct hides the helper of the same name.
    EXPECT_EQ(AufgabeGesprochen(::Fall(f.art, f.a, f.op, f.b)), f.gesprochen) << f.gesprochen;
  }
}

// The picture kinds say what their picture shows; a code outside the
// catalogue says nothing.
TEST(AufgabeGesprochen, PicturesAndUnknownKinds) {
  Hilfefall pizza;
  pizza.Art = 123;
  BruchSetzen(pizza.Bild, 0, 3, 8);
  pizza.Bild.Bildart = kPizza;
  EXPECT_EQ(AufgabeGesprochen(pizza), "Pizza mit acht Stücken, drei davon gegessen");
  // Copying keeps the 3/8, so only kind and picture type differ and the change in wording must
  // come from them.
  Hilfefall torte = pizza;
  torte.Art = 120;
  torte.Bild.Bildart = kTorteVerteilt;
  EXPECT_EQ(AufgabeGesprochen(torte), "Kreis mit acht Teilen, drei davon gefärbt");
  Hilfefall strahl = pizza;
  strahl.Art = 124;
  strahl.Bild.Bildart = kZahlenstrahlBis1;
  EXPECT_EQ(AufgabeGesprochen(strahl),
            "Zahlenstrahl von null bis eins, jedes Ganze in acht Teile geteilt, markiert ist der "
            "dritte Teilstrich nach der Null");
  // The operands are valid, so the empty result can only be due to the code 205.
  EXPECT_EQ(AufgabeGesprochen(::Fall(205, {0, 1, 2}, "+", {0, 1, 3})), "");
}

// The cells' answers as screen readers name them, in the form of their kind.
TEST(AntwortGesprochen, EveryForm) {
  const struct {
    Zahlen antwort;
    Antwortform form;
    const char* gesprochen;
  } faelle[] = {
      {{0, 3, 4}, Antwortform::Bruch, "drei Viertel"},
      {{0, 3, 4}, Antwortform::Dezimalzahl, "null Komma sieben fünf"},
      {{2, 3, 8}, Antwortform::Dezimalzahl, "zwei Komma drei sieben fünf"},
      {{0, 3, 20}, Antwortform::Prozent, "fünfzehn Prozent"},
      {{1, 1, 4}, Antwortform::Prozent, "hundertfünfundzwanzig Prozent"},
      {{0, 1, 8}, Antwortform::Prozent, "zwölf Komma fünf Prozent"},
      // A value the form cannot write is shown and spoken as a fraction.
      {{0, 1, 3}, Antwortform::Dezimalzahl, "ein Drittel"},
  };
  for (const auto& f : faelle) {
    TBruch A;
    BruchSetzen(A, f.antwort.ganze, f.antwort.zaehler, f.antwort.nenner);
    // The form alone changes the words: 3/20 as a percentage is 15, and 1/8 is 12.5, spoken digit
    // by digit after the Komma.
    EXPECT_EQ(AntwortGesprochen(A, f.form), f.gesprochen);
  }
}

}  // namespace
