// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/generator.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/exercises/katalog.h"
#include "tests/support/antworten.h"

namespace {

using namespace antworten;

enum class Kuerzen { Nein, Ja };

class Generator : public ::testing::Test {
 protected:
  Zufall zufall{20110410};
  bool bildErzeugt = false;

  ErzeugerUmgebung Umgebung(Kuerzen k) { return {zufall, k == Kuerzen::Ja, bildErzeugt}; }

  /// n tasks, each made for an empty board, so every first drawing is taken.
  std::vector<Erzeugt> Ziehungen(std::int32_t art, int n, Kuerzen k = Kuerzen::Nein) {
    ErzeugerUmgebung u = Umgebung(k);
    std::vector<Erzeugt> v(static_cast<std::size_t>(n));
    for (Erzeugt& e : v) AufgabeErzeugen(art, LeeresBrett(), e.Ergebnis, e.Aufgabe, e.Bild, u);
    return v;
  }

  /// Fills a board as a new game does: every cell's own answer is the output,
  /// and the board's answers as they stand are the uniqueness check.
  std::vector<Erzeugt> BrettFuellen(std::int32_t art, Kuerzen k) {
    ErzeugerUmgebung u = Umgebung(k);
    TAntworten antworten = LeeresBrett();
    std::vector<Erzeugt> zellen(25);
    for (std::size_t i = 0; i < 25; ++i) {
      AufgabeErzeugen(art, antworten, antworten[i], zellen[i].Aufgabe, zellen[i].Bild, u);
      zellen[i].Ergebnis = antworten[i];
    }
    return zellen;
  }
};

// ---------------------------------------------------------------------------
// ErgebnisNeu and AufgabeSetzen

TEST_F(Generator, ErgebnisNeuComparesTheThreeNumbersOnly) {
  TAntworten antworten = LeeresBrett();
  antworten[0] = Bruch({0, 1, 2});
  antworten[24] = Bruch({3, 0, 0});
  EXPECT_FALSE(ErgebnisNeu(Bruch({0, 1, 2}), antworten));
  EXPECT_FALSE(ErgebnisNeu(Bruch({3, 0, 0}), antworten));
  EXPECT_FALSE(ErgebnisNeu(Bruch({1, 1, 1}), antworten));
  // Equal values in other forms are new.
  EXPECT_TRUE(ErgebnisNeu(Bruch({0, 2, 4}), antworten));
  EXPECT_TRUE(ErgebnisNeu(Bruch({3, 0, 1}), antworten));
  // Texts play no part.
  TBruch anders = Bruch({0, 1, 2});
  anders.ZaehlerText = "?";
  EXPECT_FALSE(ErgebnisNeu(anders, antworten));
}

TEST_F(Generator, AufgabeSetzenRebuildsOperandTextsAndKeepsTheResultPart) {
  TBrAufgabe T;
  BruchSetzen(T.RechteSeite, 0, 5, 6);
  TBruch A = Bruch({0, 2, 3});
  A.ZaehlerText = "2·1";  // a text written over the numbers is not carried over
  AufgabeSetzen(T, A, Bruch({1, 1, 6}), "+");
  EXPECT_EQ(Von(T.Bruch1), (Zahlen{0, 2, 3}));
  EXPECT_EQ(T.Bruch1.ZaehlerText, "2");
  EXPECT_EQ(Von(T.Bruch2), (Zahlen{1, 1, 6}));
  EXPECT_EQ(T.Bruch2.GanzeText, "1");
  EXPECT_EQ(T.OpText, "+");
  EXPECT_EQ(Von(T.RechteSeite), (Zahlen{0, 5, 6}));
}

// ---------------------------------------------------------------------------
// Every kind: a table of what it writes, and what must hold for all of them.

struct Art {
  std::int32_t code;
  bool schreibtAufgabe;      ///< the task line (not for the picture kinds)
  bool schreibtRechteSeite;  ///< RechteSeite := (0, 0, 0), addition and subtraction only
  bool schreibtBild;         ///< fraction and Bildart of the picture (120, 123, 124)
  std::string opText;        ///< exact text, or its beginning for 131, 132, 150 and 152
  friend void PrintTo(const Art& a, std::ostream* os) { *os << a.code; }
};

const Art kArten[] = {
    {101, true, true, false, "+"},
    {102, true, true, false, "+"},
    {103, true, true, false, "+"},
    {104, true, true, false, "+"},
    {110, true, false, false, "   "},
    {111, true, false, false, "   "},
    {120, false, false, true, ""},
    {121, true, false, false, " von "},
    {122, true, false, false, " von "},
    {123, false, false, true, ""},
    {124, false, false, true, ""},
    {131, true, false, false, "Erweitere mit "},
    {132, true, false, false, "Kürze mit "},
    {150, true, false, false, ""},
    {151, true, false, false, "   "},
    {152, true, false, false, ""},
    {153, true, false, false, "   "},
    {201, true, true, false, "-"},
    {202, true, true, false, "-"},
    {203, true, true, false, "-"},
    {204, true, true, false, "-"},
    {301, true, false, false, "*"},
    {302, true, false, false, "*"},
    {303, true, false, false, "*"},
    {401, true, false, false, ":"},
    {402, true, false, false, ":"},
    {403, true, false, false, ":"},
};

class JedeArt : public Generator, public ::testing::WithParamInterface<Art> {};

// A full board holds 25 different answers, each the right one for its own
// task and in its final form, with and without reduced results.
TEST_P(JedeArt, FillsABoardWithTwentyFiveDifferentAnswersThatFitTheirTasks) {
  const std::int32_t art = GetParam().code;
  for (Kuerzen k : {Kuerzen::Nein, Kuerzen::Ja}) {
    SCOPED_TRACE(k == Kuerzen::Ja ? "ErgebnisKuerzen" : "not reduced");
    const std::vector<Erzeugt> zellen = BrettFuellen(art, k);
    std::set<Zahlen> verschieden;
    for (const Erzeugt& e : zellen) {
      verschieden.insert(Von(e.Ergebnis));
      EXPECT_EQ(WertVon(e.Ergebnis), VerlangterWert(art, e)) << Von(e.Ergebnis);
      EXPECT_EQ(e.Ergebnis.GanzeText, std::to_string(e.Ergebnis.Ganze));
      EXPECT_EQ(e.Ergebnis.ZaehlerText, std::to_string(e.Ergebnis.Zaehler));
      EXPECT_EQ(e.Ergebnis.NennerText, std::to_string(e.Ergebnis.Nenner));
    }
    EXPECT_EQ(verschieden.size(), 25u);
    EXPECT_EQ(verschieden.count({1, 1, 1}), 0u);
  }
}

TEST_P(JedeArt, TheSameSeedGivesTheSameTasks) {
  const std::int32_t art = GetParam().code;
  zufall.Seed(77);
  const std::vector<Erzeugt> erste = BrettFuellen(art, Kuerzen::Ja);
  zufall.Seed(77);
  const std::vector<Erzeugt> zweite = BrettFuellen(art, Kuerzen::Ja);
  for (std::size_t i = 0; i < erste.size(); ++i) {
    EXPECT_EQ(Von(erste[i].Ergebnis), Von(zweite[i].Ergebnis));
    EXPECT_EQ(Von(erste[i].Aufgabe.Bruch1), Von(zweite[i].Aufgabe.Bruch1));
    EXPECT_EQ(Von(erste[i].Aufgabe.Bruch2), Von(zweite[i].Aufgabe.Bruch2));
    EXPECT_EQ(erste[i].Aufgabe.OpText, zweite[i].Aufgabe.OpText);
    EXPECT_EQ(Von(erste[i].Bild), Von(zweite[i].Bild));
    EXPECT_EQ(erste[i].Bild.Bildart, zweite[i].Bild.Bildart);
  }
}

// What a kind does not write keeps the caller's contents; what it writes is
// complete (task texts, operator text, picture kind).
TEST_P(JedeArt, WritesItsOwnPartsAndKeepsTheCallersOthers) {
  const Art& art = GetParam();
  // Negative whole parts: no kind makes them.
  Erzeugt e;
  BruchSetzen(e.Aufgabe.Bruch1, -7, 7, 7);
  BruchSetzen(e.Aufgabe.Bruch2, -8, 8, 8);
  BruchSetzen(e.Aufgabe.RechteSeite, -9, 9, 9);
  e.Aufgabe.OpText = "alt";
  BruchSetzen(e.Bild, -6, 6, 6);
  e.Bild.Bildart = 99;
  bildErzeugt = false;
  ErzeugerUmgebung u = Umgebung(Kuerzen::Nein);
  AufgabeErzeugen(art.code, LeeresBrett(), e.Ergebnis, e.Aufgabe, e.Bild, u);

  EXPECT_EQ(Von(e.Aufgabe.Bruch1) != (Zahlen{-7, 7, 7}), art.schreibtAufgabe);
  EXPECT_EQ(Von(e.Aufgabe.Bruch2) != (Zahlen{-8, 8, 8}), art.schreibtAufgabe);
  if (art.schreibtAufgabe) {
    EXPECT_TRUE(e.Aufgabe.OpText.starts_with(art.opText)) << e.Aufgabe.OpText;
  } else {
    EXPECT_EQ(e.Aufgabe.OpText, "alt");
  }
  EXPECT_EQ(Von(e.Aufgabe.RechteSeite),
            art.schreibtRechteSeite ? (Zahlen{0, 0, 0}) : (Zahlen{-9, 9, 9}));
  EXPECT_EQ(Von(e.Bild) != (Zahlen{-6, 6, 6}), art.schreibtBild);
  EXPECT_EQ(e.Bild.Bildart != 99, art.schreibtBild);
  EXPECT_EQ(bildErzeugt, art.schreibtBild);
}

INSTANTIATE_TEST_SUITE_P(Arten, JedeArt, ::testing::ValuesIn(kArten),
                         [](const auto& info) { return std::to_string(info.param.code); });

// A kind of the catalogue that the table above lacks would go untested.
TEST(GeneratorArten, TheTableHoldsEveryKindOfTheCatalogue) {
  std::set<std::int32_t> tabelle, katalog;
  for (const Art& art : kArten) tabelle.insert(art.code);
  for (const Aufgabenart& art : Aufgabenarten()) katalog.insert(art.Code);
  EXPECT_EQ(tabelle, katalog);
}

// ---------------------------------------------------------------------------
// The board check

// The output may be a cell of the very board being checked: the check sees
// that cell's old answer, so an answer equal to it is drawn again.
TEST_F(Generator, ChecksAgainstACopyOfTheAnswersTakenOnEntry) {
  zufall.Seed(5);
  Erzeugt erstes;
  ErzeugerUmgebung u = Umgebung(Kuerzen::Nein);
  AufgabeErzeugen(302, LeeresBrett(), erstes.Ergebnis, erstes.Aufgabe, erstes.Bild, u);

  TAntworten antworten = LeeresBrett();
  BruchSetzen(antworten[12], erstes.Ergebnis.Ganze, erstes.Ergebnis.Zaehler,
              erstes.Ergebnis.Nenner);
  zufall.Seed(5);
  Erzeugt zweites;
  EXPECT_GE(AufgabeErzeugen(302, antworten, antworten[12], zweites.Aufgabe, zweites.Bild, u), 2);
  EXPECT_NE(Von(antworten[12]), Von(erstes.Ergebnis));
  EXPECT_EQ(WertVon(antworten[12]),
            WertVon(zweites.Aufgabe.Bruch1) * WertVon(zweites.Aufgabe.Bruch2));
}

// A repeated answer draws the whole task again: the returned picture is the
// one that belongs to the returned answer. The pizza has 39 answers, so on a
// full board most drawings are repeats.
TEST_F(Generator, RepeatsTheWholeDrawingUntilTheAnswerIsNew) {
  TAntworten antworten;
  const std::vector<Erzeugt> brett = BrettFuellen(123, Kuerzen::Nein);
  for (std::size_t i = 0; i < 25; ++i) antworten[i] = brett[i].Ergebnis;
  int ziehungen = 0;
  constexpr int kAufrufe = 200;
  for (int i = 0; i < kAufrufe; ++i) {
    Erzeugt e;
    ErzeugerUmgebung u = Umgebung(Kuerzen::Nein);
    ziehungen += AufgabeErzeugen(123, antworten, e.Ergebnis, e.Aufgabe, e.Bild, u);
    ASSERT_TRUE(ErgebnisNeu(e.Ergebnis, antworten)) << Von(e.Ergebnis);
    ASSERT_EQ(Von(e.Bild), Von(e.Ergebnis));
  }
  EXPECT_GT(ziehungen, 2 * kAufrufe);
}

// The draws happen in the order the rules give them, so that a seed replays a
// game. Each case replays the rules of its kind on a second generator with the
// same seed, task after task.
TEST_F(Generator, DrawsInTheOrderOfTheRules) {
  constexpr std::uint32_t kSeed = 4711;
  constexpr int kAufgaben = 300;
  Zufall r(kSeed);
  const auto echterBruch = [&r] {  // d first, then z
    const std::int32_t d = r.R(11) + 2;
    const std::int32_t z = r.R(d - 1) + 1;
    const std::int32_t g = std::gcd(z, d);
    return Zahlen{0, z / g, d / g};
  };
  const auto nachspielen = [&](std::int32_t art, const auto& pruefen) {
    SCOPED_TRACE(art);
    zufall.Seed(kSeed);
    r.Seed(kSeed);
    for (const Erzeugt& e : Ziehungen(art, kAufgaben)) pruefen(e);
  };

  // 102: a first and a second fraction, all drawn again until the
  // denominators divide one another.
  nachspielen(102, [&](const Erzeugt& e) {
    Zahlen a, b;
    do {
      a = echterBruch();
      b = echterBruch();
    } while (a.nenner % b.nenner != 0 && b.nenner % a.nenner != 0);
    EXPECT_EQ(Von(e.Aufgabe.Bruch1), a);
    EXPECT_EQ(Von(e.Aufgabe.Bruch2), b);
  });
  // 303: the whole number is drawn though the kind does not use it; then the
  // right fraction, then the left one.
  nachspielen(303, [&](const Erzeugt& e) {
    r.R(19);
    const Zahlen rechts = echterBruch();
    EXPECT_EQ(Von(e.Aufgabe.Bruch1), echterBruch());
    EXPECT_EQ(Von(e.Aufgabe.Bruch2), rechts);
  });
  // 131: the fraction, F for the whole part (and the whole part), then k.
  nachspielen(131, [&](const Erzeugt& e) {
    const std::int32_t d = r.R(11) + 2;
    const std::int32_t z = r.R(d - 1) + 1;
    const std::int32_t g = r.F() <= 0.9 ? 0 : r.R(9) + 1;
    const std::int32_t k = r.R(11) + 2;
    EXPECT_EQ(Von(e.Aufgabe.Bruch2), (Zahlen{g, z, d}));
    EXPECT_EQ(e.Aufgabe.OpText, "Erweitere mit " + std::to_string(k) + ": ");
  });
  // 120: d and z; F for the family only when d divides 360; F for the bar of
  // rows and columns, then its denominator and numerator.
  nachspielen(120, [&](const Erzeugt& e) {
    std::int32_t d = r.R(10) + 2;
    std::int32_t z = r.R(d - 1) + 1;
    if (360 % d == 0) r.F();
    if (r.F() < 0.4) {
      d = TafelNenner[static_cast<std::size_t>(r.R(9))];
      z = r.R(d - 1) + 1;
    }
    EXPECT_EQ(Von(e.Bild), (Zahlen{0, z, d}));
  });
}

// A code outside the kind table makes no task and returns at once, even when
// the board already holds the empty answer.
TEST_F(Generator, UnknownKindGivesAnEmptyAnswerAndReturns) {
  int geprueft = 0;
  for (std::int32_t art :
       {0, -1, 100, 105, 112, 124, 125, 133, 149, 154, 205, 304, 404, 999, 1000}) {
    if (ArtZuCode(art) != nullptr) continue;  // a kind by now
    ++geprueft;
    SCOPED_TRACE(art);
    zufall.Seed(3);
    Erzeugt e;
    BruchSetzen(e.Ergebnis, 4, 1, 2);
    BruchSetzen(e.Aufgabe.Bruch1, 7, 7, 7);
    e.Aufgabe.OpText = "alt";
    BruchSetzen(e.Bild, 6, 6, 6);
    TAntworten antworten = LeeresBrett();
    BruchSetzen(antworten[0], 0, 0, 0);
    bildErzeugt = false;
    ErzeugerUmgebung u = Umgebung(Kuerzen::Ja);
    EXPECT_EQ(AufgabeErzeugen(art, antworten, e.Ergebnis, e.Aufgabe, e.Bild, u), 0);
    EXPECT_EQ(Von(e.Ergebnis), (Zahlen{0, 0, 0}));
    EXPECT_EQ(e.Ergebnis.ZaehlerText, "0");
    EXPECT_EQ(Von(e.Aufgabe.Bruch1), (Zahlen{7, 7, 7}));
    EXPECT_EQ(e.Aufgabe.OpText, "alt");
    EXPECT_EQ(Von(e.Bild), (Zahlen{6, 6, 6}));
    EXPECT_FALSE(bildErzeugt);
    // No draw was used.
    Zufall frisch(3);
    EXPECT_EQ(zufall.R(1000000), frisch.R(1000000));
  }
  EXPECT_GE(geprueft, 6);
}

// ---------------------------------------------------------------------------
// The forms and ranges of each kind, over many draws.

constexpr int kViele = 3000;

TEST_F(Generator, SameDenominatorAdditionKeepsOperandsUnreduced) {
  bool ungekuerzterSummand = false, ungekuerzteSumme = false;
  for (const Erzeugt& e : Ziehungen(101, kViele)) {
    const TBrAufgabe& a = e.Aufgabe;
    ASSERT_TRUE(EchterBruch(a.Bruch1) && EchterBruch(a.Bruch2)) << Von(a.Bruch1) << Von(a.Bruch2);
    EXPECT_EQ(a.Bruch1.Nenner, a.Bruch2.Nenner);
    EXPECT_LE(a.Bruch1.Nenner, 12);
    ungekuerzterSummand |= !Gekuerzt(a.Bruch1) || !Gekuerzt(a.Bruch2);
    // Without ErgebnisKuerzen the sum keeps the common denominator.
    if (e.Ergebnis.Nenner != 0) {
      EXPECT_EQ(e.Ergebnis.Nenner, a.Bruch1.Nenner);
    }
    ungekuerzteSumme |= !Gekuerzt(e.Ergebnis);
  }
  EXPECT_TRUE(ungekuerzterSummand);  // 2/6 + 3/6 can occur
  EXPECT_TRUE(ungekuerzteSumme);
}

// Results of addition, subtraction and multiplication are reduced exactly
// when ErgebnisKuerzen is set; division results never are.
TEST_F(Generator, ReducesResultsOnlyWhenAskedAndNeverForDivision) {
  for (std::int32_t art : {101, 102, 103, 104, 201, 202, 203, 204, 301, 302, 303}) {
    SCOPED_TRACE(art);
    bool ungekuerzt = false;
    for (const Erzeugt& e : Ziehungen(art, kViele, Kuerzen::Nein))
      ungekuerzt |= !Gekuerzt(e.Ergebnis);
    EXPECT_TRUE(ungekuerzt);
    for (const Erzeugt& e : Ziehungen(art, kViele, Kuerzen::Ja)) {
      ASSERT_TRUE(Gekuerzt(e.Ergebnis)) << Von(e.Ergebnis);
    }
  }
  for (std::int32_t art : {401, 402, 403}) {
    SCOPED_TRACE(art);
    bool ungekuerzt = false;
    for (const Erzeugt& e : Ziehungen(art, kViele, Kuerzen::Ja))
      ungekuerzt |= !Gekuerzt(e.Ergebnis);
    EXPECT_TRUE(ungekuerzt);
  }
}

// Whole-number results of +, -, * and : are stored as (n, 0, 0): 1/2 + 1/2 gives (1, 0, 0).
TEST_F(Generator, ArithmeticAnswersAreInMixedFormWithTheWholeNumberMarker) {
  struct Fall {
    std::int32_t art;
    bool ganzeMoeglich;  ///< differences of two proper fractions, and products and
                         ///< quotients below 1, are never whole
  };
  const Fall faelle[] = {{101, true},  {102, true},  {103, true}, {104, true}, {201, false},
                         {202, false}, {203, true},  {204, true}, {301, true}, {302, true},
                         {303, false}, {401, false}, {402, true}, {403, true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.art);
    for (Kuerzen k : {Kuerzen::Nein, Kuerzen::Ja}) {
      bool ganzeZahl = false, beispiel = false;
      for (const Erzeugt& e : Ziehungen(f.art, kViele, k)) {
        ASSERT_TRUE(GemischteForm(e.Ergebnis));
        ganzeZahl |= e.Ergebnis.Nenner == 0;
        if (f.art < 200 && Von(e.Aufgabe.Bruch1) == Zahlen{0, 1, 2} &&
            Von(e.Aufgabe.Bruch2) == Zahlen{0, 1, 2}) {
          EXPECT_EQ(Von(e.Ergebnis), (Zahlen{1, 0, 0}));
          beispiel = true;
        }
      }
      EXPECT_EQ(ganzeZahl, f.ganzeMoeglich);
      if (f.art == 101) {
        EXPECT_TRUE(beispiel);  // 1/2 + 1/2 gives (1, 0, 0)
      }
    }
  }
}

// 102 to 104 and 202 to 204: reduced operands whose denominators divide one
// another (2/3 + 1/6 can occur, 1/4 + 1/6 never); whole parts 0..8 for the mixed kinds.
TEST_F(Generator, UnlikeDenominatorsDivideOneAnother) {
  struct Fall {
    std::int32_t art;
    std::int32_t hoechsteGanze;
  };
  for (const Fall f :
       {Fall{102, 0}, Fall{103, 8}, Fall{104, 8}, Fall{202, 0}, Fall{203, 8}, Fall{204, 8}}) {
    SCOPED_TRACE(f.art);
    std::set<std::int32_t> ganze1, ganze2;
    std::set<std::pair<std::int32_t, std::int32_t>> nennerPaare;
    for (const Erzeugt& e : Ziehungen(f.art, kViele)) {
      for (const TBruch* b : {&e.Aufgabe.Bruch1, &e.Aufgabe.Bruch2}) {
        ASSERT_TRUE(0 < b->Zaehler && b->Zaehler < b->Nenner && Gekuerzt(*b)) << Von(*b);
      }
      const std::int32_t n1 = e.Aufgabe.Bruch1.Nenner, n2 = e.Aufgabe.Bruch2.Nenner;
      ASSERT_TRUE(n1 % n2 == 0 || n2 % n1 == 0) << n1 << " and " << n2;
      nennerPaare.insert({n1, n2});
      ganze1.insert(e.Aufgabe.Bruch1.Ganze);
      ganze2.insert(e.Aufgabe.Bruch2.Ganze);
    }
    EXPECT_EQ(*ganze1.begin(), 0);
    EXPECT_EQ(*ganze1.rbegin(), f.hoechsteGanze);
    EXPECT_EQ(*ganze2.begin(), 0);
    EXPECT_EQ(*ganze2.rbegin(), f.hoechsteGanze);
    EXPECT_EQ(nennerPaare.count({4, 6}), 0u);
    EXPECT_EQ(nennerPaare.count({3, 6}) + nennerPaare.count({6, 3}), 2u);
  }
}

// Subtraction: the first operand is strictly greater, so no answer is 0 or negative.
TEST_F(Generator, SubtractionAnswersArePositive) {
  for (std::int32_t art : {201, 202, 203, 204}) {
    SCOPED_TRACE(art);
    for (const Erzeugt& e : Ziehungen(art, kViele)) {
      const Wert a = WertVon(e.Aufgabe.Bruch1), b = WertVon(e.Aufgabe.Bruch2);
      ASSERT_GT(a.z * b.n, b.z * a.n) << Von(e.Aufgabe.Bruch1) << " - " << Von(e.Aufgabe.Bruch2);
      ASSERT_TRUE(e.Ergebnis.Ganze > 0 || e.Ergebnis.Zaehler > 0) << Von(e.Ergebnis);
      if (art == 201) {
        EXPECT_EQ(e.Aufgabe.Bruch1.Nenner, e.Aufgabe.Bruch2.Nenner);
      }
    }
  }
}

// Multiplication and division: a whole number 1..19 stored as (g, 0, 1) and a
// reduced proper fraction, or two reduced proper fractions, in the kind's order.
TEST_F(Generator, ProductAndQuotientOperandsStandInTheirKindsOrder) {
  struct Fall {
    std::int32_t art;
    bool zahlZuerst, zahlZuletzt;
  };
  const auto ganzeZahl = [](const TBruch& b) {
    return 1 <= b.Ganze && b.Ganze <= 19 && b.Zaehler == 0 && b.Nenner == 1;
  };
  const auto bruch = [](const TBruch& b) {
    return EchterBruch(b) && Gekuerzt(b) && b.Nenner <= 12;
  };
  for (const Fall f : {Fall{301, true, false}, Fall{302, false, true}, Fall{303, false, false},
                       Fall{401, false, true}, Fall{402, true, false}, Fall{403, false, false}}) {
    SCOPED_TRACE(f.art);
    std::set<std::int32_t> zahlen;
    for (const Erzeugt& e : Ziehungen(f.art, kViele)) {
      const TBruch& a = e.Aufgabe.Bruch1;
      const TBruch& b = e.Aufgabe.Bruch2;
      ASSERT_TRUE(f.zahlZuerst ? ganzeZahl(a) : bruch(a)) << Von(a);
      ASSERT_TRUE(f.zahlZuletzt ? ganzeZahl(b) : bruch(b)) << Von(b);
      zahlen.insert(f.zahlZuerst ? a.Ganze : b.Ganze);
    }
    if (f.zahlZuerst || f.zahlZuletzt) {
      EXPECT_EQ(zahlen.size(), 19u);
    }
  }
}

// Division answers keep the unreduced numbers: 2/3 : 4 gives (0, 2, 12).
TEST_F(Generator, DivisionAnswerIsTheUnreducedQuotient) {
  bool beispiel = false;
  for (const Erzeugt& e : Ziehungen(401, 5 * kViele, Kuerzen::Ja)) {
    const TBruch& a = e.Aufgabe.Bruch1;
    TBruch unecht = e.Ergebnis;
    if (unecht.Nenner == 0) continue;  // a whole number: nothing to reduce
    InUnechtenBruch(unecht);
    ASSERT_EQ(Von(unecht), (Zahlen{0, a.Zaehler, a.Nenner * e.Aufgabe.Bruch2.Ganze}));
    if (Von(a) == Zahlen{0, 2, 3} && e.Aufgabe.Bruch2.Ganze == 4) {
      EXPECT_EQ(Von(e.Ergebnis), (Zahlen{0, 2, 12}));
      beispiel = true;
    }
  }
  EXPECT_TRUE(beispiel);
}

// 110 shows g z/d and wants the improper fraction; 111 the other way round:
// 2 3/4 <-> (0, 11, 4).
TEST_F(Generator, ConversionsPairAMixedNumberWithItsImproperForm) {
  for (std::int32_t art : {110, 111}) {
    SCOPED_TRACE(art);
    bool beispiel = false;
    for (const Erzeugt& e : Ziehungen(art, 2 * kViele)) {
      EXPECT_EQ(Von(e.Aufgabe.Bruch1), (Zahlen{0, 0, 1}));
      EXPECT_EQ(e.Aufgabe.OpText, "   ");
      const TBruch& gemischt = art == 110 ? e.Aufgabe.Bruch2 : e.Ergebnis;
      const TBruch& unecht = art == 110 ? e.Ergebnis : e.Aufgabe.Bruch2;
      ASSERT_TRUE(1 <= gemischt.Ganze && gemischt.Ganze <= 9 && 0 < gemischt.Zaehler &&
                  gemischt.Zaehler < gemischt.Nenner && gemischt.Nenner <= 12)
          << Von(gemischt);
      ASSERT_EQ(Von(unecht),
                (Zahlen{0, gemischt.Ganze * gemischt.Nenner + gemischt.Zaehler, gemischt.Nenner}));
      beispiel |= Von(gemischt) == Zahlen{2, 3, 4};
    }
    EXPECT_TRUE(beispiel);
  }
}

// 121: z/d of a multiple w of d (2d .. 12d); the answer (w div d)·z is whole
// with Nenner 1: 3/4 of 20 gives (15, 0, 1).
TEST_F(Generator, FractionOfAQuantityIsAWholeNumberWithDenominatorOne) {
  std::set<std::int32_t> vielfache;
  bool ungekuerzt = false, beispiel = false;
  for (const Erzeugt& e : Ziehungen(121, kViele)) {
    const TBruch& a = e.Aufgabe.Bruch1;
    const TBruch& w = e.Aufgabe.Bruch2;
    ASSERT_TRUE(EchterBruch(a) && a.Nenner <= 12) << Von(a);
    ASSERT_EQ(w.Zaehler, 0);
    ASSERT_EQ(w.Nenner, 1);
    ASSERT_EQ(w.Ganze % a.Nenner, 0);
    vielfache.insert(w.Ganze / a.Nenner);
    ungekuerzt |= !Gekuerzt(a);
    EXPECT_EQ(Von(e.Ergebnis), (Zahlen{w.Ganze / a.Nenner * a.Zaehler, 0, 1}));
    EXPECT_EQ(e.Aufgabe.OpText, " von ");
    if (Von(a) == Zahlen{0, 3, 4} && w.Ganze == 20) {
      EXPECT_EQ(Von(e.Ergebnis), (Zahlen{15, 0, 1}));
      beispiel = true;
    }
  }
  EXPECT_EQ(*vielfache.begin(), 2);
  EXPECT_EQ(*vielfache.rbegin(), 12);
  EXPECT_TRUE(ungekuerzt);
  EXPECT_TRUE(beispiel);
}

// 122: a of b as the unreduced fraction a/b, a in 2..20, b in a+1..a+100:
// 4 of 8 gives (0, 4, 8).
TEST_F(Generator, ShareOfAQuantityIsTheUnreducedFraction) {
  std::set<std::int32_t> as, abstaende;
  bool beispiel = false;
  for (const Erzeugt& e : Ziehungen(122, 10 * kViele)) {
    const TBruch& a = e.Aufgabe.Bruch1;
    const TBruch& b = e.Aufgabe.Bruch2;
    ASSERT_EQ(a.Zaehler, 0);
    ASSERT_EQ(a.Nenner, 0);
    ASSERT_EQ(b.Zaehler, 0);
    ASSERT_EQ(b.Nenner, 0);
    as.insert(a.Ganze);
    abstaende.insert(b.Ganze - a.Ganze);
    EXPECT_EQ(Von(e.Ergebnis), (Zahlen{0, a.Ganze, b.Ganze}));
    beispiel |= a.Ganze == 4 && b.Ganze == 8;
  }
  EXPECT_EQ(as, (std::set<std::int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                        19, 20}));
  EXPECT_EQ(*abstaende.begin(), 1);
  EXPECT_EQ(*abstaende.rbegin(), 100);
  EXPECT_TRUE(beispiel);
}

// 120: pies only for denominators that divide 360, one-row bars 2..11, bars of
// rows and columns from TafelNenner; the spread-out look when d div z >= 2.
TEST_F(Generator, PiesAndBarsFollowTheirDenominatorRules) {
  std::map<int, std::set<std::int32_t>> nennerJeBildart;
  for (const Erzeugt& e : Ziehungen(120, kViele)) {
    const TBruchBild& b = e.Bild;
    ASSERT_TRUE(EchterBruch(b)) << Von(b);
    ASSERT_EQ(Von(e.Ergebnis), Von(b));
    const bool verteilt = b.Nenner / b.Zaehler >= 2;
    switch (b.Bildart) {
      case kTorteVerteilt:
      case kTorteAmStueck:
        EXPECT_EQ(360 % b.Nenner, 0) << b.Nenner;
        EXPECT_EQ(b.Bildart == kTorteVerteilt, verteilt);
        break;
      case kStreifenVerteilt:
      case kStreifenAmStueck: EXPECT_EQ(b.Bildart == kStreifenVerteilt, verteilt); break;
      case kTafelVerteilt:
      case kTafelAmStueck: EXPECT_EQ(b.Bildart == kTafelVerteilt, verteilt); break;
      default: ADD_FAILURE() << "Bildart " << int{b.Bildart};
    }
    nennerJeBildart[b.Bildart / 2].insert(b.Nenner);
  }
  EXPECT_EQ(nennerJeBildart[0], (std::set<std::int32_t>{2, 3, 4, 5, 6, 8, 9, 10}));
  EXPECT_EQ(nennerJeBildart[1], (std::set<std::int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(nennerJeBildart[2], (std::set<std::int32_t>(TafelNenner.begin(), TafelNenner.end())));
}

// 123: the pizza, denominators that divide 360 (never 7 or 11).
TEST_F(Generator, PizzaUsesDivisorsOf360Only) {
  std::set<std::int32_t> nenner;
  for (const Erzeugt& e : Ziehungen(123, kViele)) {
    ASSERT_TRUE(EchterBruch(e.Bild)) << Von(e.Bild);
    ASSERT_EQ(e.Bild.Bildart, kPizza);
    ASSERT_EQ(Von(e.Ergebnis), Von(e.Bild));
    nenner.insert(e.Bild.Nenner);
  }
  EXPECT_EQ(nenner, (std::set<std::int32_t>{2, 3, 4, 5, 6, 8, 9, 10}));
}

// 131 expands g z/d by k in 2..12, 132 asks for g z/d back from the expanded
// form (6/12 by 3 gives 2/4, not reduced further); the whole part, in about one
// task of ten, passes unchanged.
TEST_F(Generator, ExpandingAndReducingByK) {
  constexpr int kAnzahl = 2000;
  for (std::int32_t art : {131, 132}) {
    SCOPED_TRACE(art);
    int mitGanzen = 0;
    std::set<std::int32_t> ks;
    bool ungekuerzt = false;
    for (const Erzeugt& e : Ziehungen(art, kAnzahl)) {
      EXPECT_EQ(Von(e.Aufgabe.Bruch1), (Zahlen{0, 0, 1}));
      const TBruch& gezogen = art == 131 ? e.Aufgabe.Bruch2 : e.Ergebnis;
      const TBruch& erweitert = art == 131 ? e.Ergebnis : e.Aufgabe.Bruch2;
      ASSERT_TRUE(0 <= gezogen.Ganze && gezogen.Ganze <= 9 && 0 < gezogen.Zaehler &&
                  gezogen.Zaehler < gezogen.Nenner && gezogen.Nenner <= 12)
          << Von(gezogen);
      const std::int32_t k = erweitert.Nenner / gezogen.Nenner;
      ks.insert(k);
      ASSERT_EQ(Von(erweitert), (Zahlen{gezogen.Ganze, gezogen.Zaehler * k, gezogen.Nenner * k}));
      const std::string wort = art == 131 ? "Erweitere mit " : "Kürze mit ";
      EXPECT_EQ(e.Aufgabe.OpText, wort + std::to_string(k) + ": ");
      mitGanzen += gezogen.Ganze > 0;
      ungekuerzt |= !Gekuerzt(gezogen);
    }
    EXPECT_EQ(*ks.begin(), 2);
    EXPECT_EQ(*ks.rbegin(), 12);
    EXPECT_TRUE(ungekuerzt);
    // About one in ten: 200 expected; the bounds are more than four standard deviations wide.
    EXPECT_GT(mitGanzen, 140);
    EXPECT_LT(mitGanzen, 260);
  }
}

// ---------------------------------------------------------------------------
// The number line, decimals and percentages, over 20,000 draws each.

constexpr int kZwanzigtausend = 20000;

// 124: a line over 1 or 2 wholes (Zahlenraum mittel) cut into n = 2..10 parts
// each, at most 20 parts in all; the point is a tick between the wholes, and
// the answer its value k/n in mixed form, reduced exactly when asked.
TEST_F(Generator, NumberLinePointsLieOnATickBetweenTheWholes) {
  for (Kuerzen k : {Kuerzen::Nein, Kuerzen::Ja}) {
    SCOPED_TRACE(k == Kuerzen::Ja ? "ErgebnisKuerzen" : "not reduced");
    std::set<std::int32_t> ganze, teile;
    bool ungekuerzt = false, ueberEins = false, beispiel = false;
    for (const Erzeugt& e : Ziehungen(124, kZwanzigtausend, k)) {
      const TBruchBild& b = e.Bild;
      const std::int32_t g = ZahlenstrahlGanze(b.Bildart);
      ASSERT_TRUE(g == 1 || g == 2) << int{b.Bildart};
      ASSERT_TRUE(b.Ganze == 0 && 2 <= b.Nenner && b.Nenner <= 10 && g * b.Nenner <= 20)
          << Von(b) << " on 0.." << g;
      ASSERT_TRUE(0 < b.Zaehler && b.Zaehler < g * b.Nenner && b.Zaehler % b.Nenner != 0)
          << Von(b) << " on 0.." << g;
      ASSERT_EQ(WertVon(e.Ergebnis), (Wert{b.Zaehler, b.Nenner}));
      ASSERT_TRUE(GemischteForm(e.Ergebnis));
      if (k == Kuerzen::Ja) {
        ASSERT_TRUE(Gekuerzt(e.Ergebnis)) << Von(e.Ergebnis);
      } else {
        ASSERT_EQ(e.Ergebnis.Nenner, b.Nenner);
      }
      ganze.insert(g);
      teile.insert(b.Nenner);
      ungekuerzt |= !Gekuerzt(e.Ergebnis);
      ueberEins |= e.Ergebnis.Ganze > 0;
      // 6/4 on the line to 2: 1 2/4, reduced 1 1/2.
      if (Von(b) == Zahlen{0, 6, 4}) {
        EXPECT_EQ(Von(e.Ergebnis), k == Kuerzen::Ja ? (Zahlen{1, 1, 2}) : (Zahlen{1, 2, 4}));
        beispiel = true;
      }
    }
    EXPECT_EQ(ganze, (std::set<std::int32_t>{1, 2}));
    EXPECT_EQ(*teile.begin(), 2);
    EXPECT_EQ(*teile.rbegin(), 10);
    EXPECT_EQ(ungekuerzt, k == Kuerzen::Nein);
    EXPECT_TRUE(ueberEins);
    EXPECT_TRUE(beispiel);
  }
}

// 150 to 153: the decimal or percentage that the task or the cells write means
// the answer's value (read by this test's own reader); the answer is the
// reduced fraction, proper or with a whole part, whose denominator has no
// prime factors but 2 and 5; decimals have one to three places and a comma,
// percentages at "mittel" are whole and may pass 100 %.
TEST_F(Generator, DecimalsAndPercentagesAreWrittenWithTheCommaAndMeanTheAnswer) {
  struct Fall {
    std::int32_t art;
    Antwortform form;     ///< how the other side is written
    bool imText;          ///< in the task's text (150, 152), else in the cells (151, 153)
    std::int32_t zehner;  ///< every denominator divides it
    std::int32_t hoechsteGanze;
    Zahlen beispiel;          ///< the answer of ...
    std::string geschrieben;  ///< ... this text
  };
  const Fall faelle[] = {
      {150, Antwortform::Dezimalzahl, true, 1000, 3, {0, 3, 4}, "0,75"},
      {151, Antwortform::Dezimalzahl, false, 1000, 3, {1, 1, 8}, "1,125"},
      {152, Antwortform::Prozent, true, 100, 1, {0, 1, 4}, "25 %"},
      {153, Antwortform::Prozent, false, 100, 1, {0, 3, 20}, "15 %"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.art);
    const Aufgabenart& art = *ArtZuCode(f.art);
    EXPECT_EQ(art.anzeige.antwort, f.imText ? Antwortform::Bruch : f.form);
    std::set<std::int32_t> ganze, nenner, stellen;
    bool beispiel = false;
    for (const Erzeugt& e : Ziehungen(f.art, kZwanzigtausend)) {
      const TBruch& E = e.Ergebnis;
      ASSERT_TRUE(E.Ganze >= 0 && 0 < E.Zaehler && E.Zaehler < E.Nenner && Gekuerzt(E)) << Von(E);
      ASSERT_EQ(f.zehner % E.Nenner, 0) << Von(E);
      const std::string text = f.imText ? e.Aufgabe.OpText : AntwortText(E, f.form);
      const auto wert = GeschriebenerWert(text);
      ASSERT_TRUE(wert) << "\"" << text << "\"";
      ASSERT_EQ(WertVon(E), (Wert{wert->first, wert->second})) << "\"" << text << "\"";
      // Written as one writes it: no zero in front of a whole part, none at
      // the end of the places, the comma where there are places.
      const std::string zahl = text.substr(0, text.find(' '));
      const std::size_t komma = zahl.find(',');
      ASSERT_FALSE(zahl.size() > 1 && zahl[0] == '0' && zahl[1] != ',') << text;
      if (komma != std::string::npos) {
        ASSERT_NE(zahl.back(), '0') << text;
        stellen.insert(static_cast<std::int32_t>(zahl.size() - komma - 1));
      } else {
        stellen.insert(0);
      }
      ASSERT_EQ(text.ends_with(" %"), f.form == Antwortform::Prozent) << text;
      if (f.imText) {
        ASSERT_EQ(Von(e.Aufgabe.Bruch1), (Zahlen{0, 0, 1}));
        ASSERT_EQ(Von(e.Aufgabe.Bruch2), (Zahlen{0, 0, 1}));
      } else {
        ASSERT_EQ(Von(e.Aufgabe.Bruch2), Von(E));
        ASSERT_EQ(e.Aufgabe.OpText, "   ");
      }
      ganze.insert(E.Ganze);
      nenner.insert(E.Nenner);
      if (Von(E) == f.beispiel) {
        EXPECT_EQ(text, f.geschrieben);
        beispiel = true;
      }
    }
    EXPECT_EQ(*ganze.begin(), 0);
    EXPECT_EQ(*ganze.rbegin(), f.hoechsteGanze);
    EXPECT_EQ(stellen, f.form == Antwortform::Dezimalzahl ? (std::set<std::int32_t>{1, 2, 3})
                                                          : (std::set<std::int32_t>{0}));
    EXPECT_EQ(nenner.count(f.zehner == 1000 ? 8 : 4), 1u);
    EXPECT_TRUE(beispiel);
  }
}

// The reader of this test's checks, on the texts it must take and refuse.
TEST(GeschriebenerWert, ReadsDecimalsAndPercentagesAndNothingElse) {
  using W = std::pair<std::int64_t, std::int64_t>;
  EXPECT_EQ(GeschriebenerWert("0,75"), (W{75, 100}));
  EXPECT_EQ(GeschriebenerWert("12,5 %"), (W{125, 1000}));
  EXPECT_EQ(GeschriebenerWert("2"), (W{2, 1}));
  EXPECT_EQ(GeschriebenerWert("150 %"), (W{150, 100}));
  for (const char* falsch : {"", "0,", ",5", "1,2,3", "0.75", "15%", "15 % ", "a", " %"}) {
    EXPECT_FALSE(GeschriebenerWert(falsch)) << falsch;
  }
}

}  // namespace
