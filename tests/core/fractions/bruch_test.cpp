// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fractions/bruch.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace {

// Checks integer fraction arithmetic, form changes, comparison and text output, mostly with tables
// of inputs and expected results. A case starts as plain numbers that BruchSetzen turns into a
// TBruch; the function under test works on that record, and where it yields a new one, Von turns
// it back into three numbers to compare. Von also holds the record's texts against its numbers, so
// a function that changes a number but not its text fails too. The tests share no state and can
// run in any order.
struct Zahlen {
  std::int32_t ganze, zaehler, nenner;
  bool operator==(const Zahlen&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Zahlen& z) {
    return os << "(" << z.ganze << ", " << z.zaehler << ", " << z.nenner << ")";
  }
};

// Goes through BruchSetzen instead of filling the fields, since Von expects texts that match the
// numbers.
TBruch Bruch(Zahlen z) {
  TBruch F;
  BruchSetzen(F, z.ganze, z.zaehler, z.nenner);
  return F;
}

// The numbers of F; checks on the way that its texts show them.
Zahlen Von(const TBruch& F) {
  // Cut to 10 characters like the record's own texts: -2147483648 has 11, so its last digit is
  // missing. EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function
  // that returns a value.
  EXPECT_EQ(F.GanzeText, std::to_string(F.Ganze).substr(0, 10));
  EXPECT_EQ(F.ZaehlerText, std::to_string(F.Zaehler).substr(0, 10));
  EXPECT_EQ(F.NennerText, std::to_string(F.Nenner).substr(0, 10));
  return {F.Ganze, F.Zaehler, F.Nenner};
}

TEST(Bruch, GgTAndKgVFollowTheirSearchRules) {
  struct Fall {
    std::int32_t a, b, ggt, kgv;
  };
  // 12 is the first multiple of 6 that 4 divides, hence the kgV of 4 and 6. For the 65536 pair the
  // product would be 2^32, beyond 32 bits, yet the kgV has to come out as 65536.
  const Fall faelle[] = {
      {12, 18, 6, 36},
      {7, 7, 7, 7},
      {1, 9, 1, 9},
      {4, 6, 2, 12},
      {3, 5, 1, 15},
      {6, 6, 6, 6},
      {1, 7, 1, 7},
      {0, 5, 1, 0},  // ggT 1 for a zero or negative argument; kgV a*b when max > a*b
      {-4, 6, 1, -24},
      {0, 0, 1, 0},
      {-2, -3, 1, 0},                        // 0 is the smallest common multiple from max up to a*b
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // large numbers cost no time
      {INT_MAX, 2, 1, -2},                   // 4294967294 does not fit: its 32-bit value
      {65536, 65536, 65536, 65536},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.a) + ", " + std::to_string(f.b));
    EXPECT_EQ(ggT(f.a, f.b), f.ggt);
    EXPECT_EQ(kgV(f.a, f.b), f.kgv);
  }
}

// E := A op B, improper and unreduced; an unknown op only sets Ganze to 0.
TEST(Bruch, BruchRechnenGivesImproperUnreducedResults) {
  struct Fall {
    Zahlen a, b;
    char op;
    Zahlen e;
  };
  // Mixed operands count with their whole part: 1 1/2 + 2 1/3 is 3/2 + 7/3 = 9/6 + 14/6 = 23/6.
  // Equal denominators are kept, so 3/4 - 1/4 is 2/4. Division multiplies crosswise: 5/1 : 1/2 =
  // (5*2)/(1*1) = 10/1.
  const Fall faelle[] = {
      {{0, 1, 2}, {0, 1, 3}, '+', {0, 5, 6}},
      {{0, 3, 4}, {0, 1, 4}, '-', {0, 2, 4}},
      {{1, 1, 2}, {2, 1, 3}, '+', {0, 23, 6}},
      {{0, 2, 3}, {0, 3, 4}, '*', {0, 6, 12}},
      {{0, 2, 3}, {4, 0, 1}, ':', {0, 2, 12}},
      {{5, 0, 1}, {0, 1, 2}, ':', {0, 10, 1}},
      {{0, 1, 4}, {0, 3, 4}, '-', {0, -2, 4}},
      {{0, 1, 2}, {0, 1, 3}, '?', {0, 7, 5}},
      {{0, 65536, 1}, {0, 65536, 1}, '*', {0, 0, 1}},  // 2^32 wraps to 0
      {{0, INT_MAX, 1}, {0, 1, 1}, '+', {0, INT_MIN, 1}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(1, f.op));
    // E starts as 9 7/5 so that leftovers show: the '?' row expects 0 7/5, with nothing but Ganze
    // changed.
    TBruch E = Bruch({9, 7, 5});
    BruchRechnen(Bruch(f.a), Bruch(f.b), E, f.op);
    EXPECT_EQ(Von(E), f.e) << f.a << f.op << f.b;
  }
}

// The operands are copies taken on entry: E may be A, B or both.
TEST(Bruch, BruchRechnenResultMayOverwriteAnOperand) {
  struct Fall {
    char op;
    Zahlen aMitB, aMitA;
  };
  const Zahlen a{1, 1, 2}, b{0, 2, 3};
  // With a = 3/2 and b = 2/3, a + b is 9/6 + 4/6 = 13/6, a + a is 6/2 and a : b is (3*3)/(2*2) =
  // 9/4. As a and b differ, swapped operands would show in '-' and ':'.
  const Fall faelle[] = {
      {'+', {0, 13, 6}, {0, 6, 2}},
      {'-', {0, 5, 6}, {0, 0, 2}},
      {'*', {0, 6, 6}, {0, 9, 4}},
      {':', {0, 9, 4}, {0, 6, 6}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(1, f.op));
    TBruch A = Bruch(a);
    // If A's Ganze were cleared before the operand is read, 1 1/2 would count as 1/2 and the sum
    // would be 7/6 instead of 13/6.
    BruchRechnen(A, Bruch(b), A, f.op);
    EXPECT_EQ(Von(A), f.aMitB);
    TBruch B = Bruch(b);
    BruchRechnen(Bruch(a), B, B, f.op);
    EXPECT_EQ(Von(B), f.aMitB);
    TBruch C = Bruch(a);
    BruchRechnen(C, C, C, f.op);
    EXPECT_EQ(Von(C), f.aMitA);
  }
}

TEST(Bruch, ConversionsChangeOnlyWhatTheySay) {
  struct Fall {
    const char* was;
    void (*umformen)(TBruch&);
    Zahlen vorher, nachher;
  };
  // Captures nothing, so it converts to the plain function pointer in Fall; that is why the factor
  // is fixed inside.
  const auto erweitern3 = [](TBruch& F) { BruchErweitern(F, 3); };
  // The sign of the whole part holds for the mixed number: -2 1/3 becomes -(2*3 + 1)/3 = -7/3, not
  // -5/3. InGemischteZahl adds to a whole part already there, 1 7/4 giving 2 3/4.
  const Fall faelle[] = {
      {"InGemischteZahl", InGemischteZahl, {0, 23, 6}, {3, 5, 6}},
      {"InGemischteZahl", InGemischteZahl, {0, 12, 4}, {3, 0, 0}},
      {"InGemischteZahl", InGemischteZahl, {0, 14, 4}, {3, 2, 4}},  // not reduced
      {"InGemischteZahl", InGemischteZahl, {0, 2, 3}, {0, 2, 3}},
      {"InGemischteZahl", InGemischteZahl, {0, 6, 12}, {0, 6, 12}},
      {"InGemischteZahl", InGemischteZahl, {1, 7, 4}, {2, 3, 4}},
      {"InGemischteZahl", InGemischteZahl, {0, -2, 4}, {0, -2, 4}},
      {"InUnechtenBruch", InUnechtenBruch, {3, 5, 6}, {0, 23, 6}},
      {"InUnechtenBruch", InUnechtenBruch, {-2, 1, 3}, {0, -7, 3}},
      {"InUnechtenBruch", InUnechtenBruch, {0, 4, 5}, {0, 4, 5}},
      {"InUnechtenBruch", InUnechtenBruch, {3, 0, 0}, {0, 0, 0}},
      {"InUnechtenBruch", InUnechtenBruch, {INT_MIN, 1, 2}, {0, -1, 2}},  // -(2^32 + 1) wraps to -1
      {"BruchKuerzen", BruchKuerzen, {0, 6, 12}, {0, 1, 2}},
      {"BruchKuerzen", BruchKuerzen, {2, 4, 6}, {2, 2, 3}},
      {"BruchKuerzen", BruchKuerzen, {3, 0, 0}, {3, 0, 0}},
      {"BruchKuerzen", BruchKuerzen, {5, 0, 1}, {5, 0, 1}},
      {"BruchErweitern", erweitern3, {1, 2, 5}, {1, 6, 15}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    TBruch F = Bruch(f.vorher);
    f.umformen(F);
    EXPECT_EQ(Von(F), f.nachher) << f.vorher;
  }
}

TEST(Bruch, BruchVergleichTellsSameFormSameValueOrderAndNotComparable) {
  struct Fall {
    Zahlen x, y;
    char ergebnis;
  };
  // '=' needs the same three numbers, '~' just the same value, as with 1 1/2 and 3/2. In these
  // rows a denominator of 0 gives '#' unless both records are identical, even for 2 against 3.
  const Fall faelle[] = {
      {{0, 1, 2}, {0, 1, 2}, '='},
      {{0, 2, 4}, {0, 1, 2}, '~'},
      {{1, 1, 2}, {0, 3, 2}, '~'},
      {{0, 1, 3}, {0, 1, 2}, '<'},
      {{0, 3, 4}, {0, 1, 2}, '>'},
      {{2, 0, 0}, {2, 0, 0}, '='},
      {{2, 0, 0}, {3, 0, 0}, '#'},
      {{3, 0, 0}, {3, 0, 1}, '#'},
      {{6, 0, 1}, {8, 0, 1}, '<'},
      {{0, 65536, 1}, {0, 1, 65536}, '>'},  // 2^32 against 1: no wrap-around
      {{INT_MIN, INT_MIN, INT_MIN}, {INT_MIN, INT_MIN, INT_MIN + 1}, '<'},  // about 2^93
  };
  for (const Fall& f : faelle) {
    const TBruch X = Bruch(f.x), Y = Bruch(f.y);
    EXPECT_EQ(BruchVergleich(X, Y), f.ergebnis) << f.x << " " << f.y;
  }
}

TEST(Bruch, BruchVergleichHasNoOtherOutcomeThanItsFive) {
  // Pairs 3*5*4 = 60 records with one another, 3600 comparisons, zero and negative denominators
  // included.
  for (int g1 = -1; g1 <= 1; ++g1)
    for (int z1 = -2; z1 <= 2; ++z1)
      for (int n1 = -1; n1 <= 2; ++n1)
        for (int g2 = -1; g2 <= 1; ++g2)
          for (int z2 = -2; z2 <= 2; ++z2)
            for (int n2 = -1; n2 <= 2; ++n2) {
              const char c = BruchVergleich(Bruch({g1, z1, n1}), Bruch({g2, z2, n2}));
              ASSERT_NE(std::string_view("=~<>#").find(c), std::string_view::npos)
                  << Zahlen{g1, z1, n1} << Zahlen{g2, z2, n2};
            }
}

// Texts are plain decimals cut to 10 characters.
TEST(Bruch, BruchSetzenWritesTextsOfTheNumbers) {
  TBruch F;
  BruchSetzen(F, INT_MAX, INT_MIN, 0);
  EXPECT_EQ(F.GanzeText, "2147483647");
  EXPECT_EQ(F.ZaehlerText, "-214748364");
  EXPECT_EQ(F.NennerText, "0");
  // Written directly, past BruchSetzen, so the text has to be renewed by BruchTexte.
  F.Nenner = -5;
  BruchTexte(F);
  EXPECT_EQ(F.NennerText, "-5");
}

// Decimals and percentages with the German decimal comma, in the fewest
// places; nothing for a decimal that does not end within six places.
TEST(Bruch, DezimalTextAndProzentTextWriteTheValue) {
  // The limit of six places applies to each text by itself: 1/128 is 0,0078125 with seven places,
  // so its decimal is empty, while 0,78125 % needs five and is written.
  const struct {
    Zahlen bruch;
    const char* dezimal;
    const char* prozent;
  } faelle[] = {
      {{0, 3, 4}, "0,75", "75 %"},
      {{0, 6, 8}, "0,75", "75 %"},  // the value counts, not the form
      {{1, 1, 8}, "1,125", "112,5 %"},
      {{0, 3, 20}, "0,15", "15 %"},
      {{2, 0, 0}, "2", "200 %"},
      {{0, 7, 1}, "7", "700 %"},
      {{0, 1, 1000}, "0,001", "0,1 %"},
      {{0, 5, 2}, "2,5", "250 %"},
      {{0, 1, 64}, "0,015625", "1,5625 %"},
      {{0, 1, 128}, "", "0,78125 %"},
      {{0, 1, 3}, "", ""},
      {{0, 1, 6}, "", ""},
      {{0, -1, 4}, "-0,25", "-25 %"},
      {{0, 1, 0}, "", ""},
      {{0, 0, 0}, "0", "0 %"},
  };
  for (const auto& f : faelle) {
    const TBruch F = Bruch(f.bruch);
    EXPECT_EQ(DezimalText(F), f.dezimal) << f.bruch;
    EXPECT_EQ(ProzentText(F), f.prozent) << f.bruch;
  }
  // Numbers at the ends of 32 bits neither overflow nor lose digits.
  EXPECT_EQ(DezimalText(Bruch({INT_MAX, 1, 2})), std::to_string(INT_MAX) + ",5");
  // The hundredfold value, 214748364700, is far beyond 32 bits.
  EXPECT_EQ(ProzentText(Bruch({INT_MAX, 0, 0})), std::to_string(INT_MAX) + "00 %");
  // The magnitude 2147483648 has no positive 32-bit counterpart, so negating in 32 bits would fail
  // here.
  EXPECT_EQ(DezimalText(Bruch({INT_MIN, 0, 0})), std::to_string(INT_MIN));
}

}  // namespace
