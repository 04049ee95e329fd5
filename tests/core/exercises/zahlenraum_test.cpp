// SPDX-License-Identifier: GPL-3.0-or-later
// The number ranges of tessik.cfg's Zahlenraum=: "mittel" is the game as it
// always was; "klein" and "groß" keep every rule of a board and draw exactly
// the ranges that each kind names for the teachers' table (the table in
// docs/ and the manual page is made from those names).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/config/konfiguration.h"
#include "core/exercises/generator.h"
#include "core/exercises/katalog.h"
#include "core/game/spielablauf.h"
#include "tests/support/antworten.h"
#include "tests/support/aufgaben.h"
#include "tests/support/umgebung.h"

namespace {

using namespace antworten;
using enum Zahlenraumstufe;

constexpr Zahlenraumstufe kStufen[] = {Klein, Mittel, Gross};

const char* Name(Zahlenraumstufe s) {
  return s == Klein ? "klein" : s == Mittel ? "mittel" : "groß";
}

// ---------------------------------------------------------------- mittel

// Both boards of a new game, every cell.
std::vector<Erzeugt> Spielbretter(Spieleinstellungen einst, std::uint32_t saat) {
  Spielzustand spiel;
  Zufall zufall;
  Spielablauf ablauf(spiel, einst, zufall);
  ablauf.SetzeSaat([saat] { return saat; });
  ablauf.NeuesSpiel();
  std::vector<Erzeugt> zellen;
  for (const TBrett* brett : {&spiel.Brett1, &spiel.Brett2}) {
    for (const MyButton& z : brett->Zellen) zellen.push_back({z.Ergebnis, z.Aufgabe, z.Bild});
  }
  return zellen;
}

bool Gleich(const TBruch& a, const TBruch& b) { return Von(a) == Von(b); }

bool Gleich(const Erzeugt& a, const Erzeugt& b) {
  return Gleich(a.Ergebnis, b.Ergebnis) && Gleich(a.Aufgabe.Bruch1, b.Aufgabe.Bruch1) &&
         Gleich(a.Aufgabe.Bruch2, b.Aufgabe.Bruch2) &&
         Gleich(a.Aufgabe.RechteSeite, b.Aufgabe.RechteSeite) &&
         a.Aufgabe.OpText == b.Aufgabe.OpText && Gleich(a.Bild, b.Bild) &&
         a.Bild.Bildart == b.Bild.Bildart;
}

// A class's file with Zahlenraum=mittel, through the settings and a new game:
// the same boards as a game without the key, for 1,000 seeds of every kind.
TEST(Zahlenraum, MittelFromTheFileGivesTheGameWithoutTheKey) {
  Arbeitsordner ordner;
  ordner.Schreiben("tessik.cfg", "; Klasse 6a\r\nZahlenraum = Mittel\r\n");
  const Vorgaben mittel = VorgabenLesen("tessik.cfg", KatalogVerzeichnis());
  ASSERT_TRUE(mittel.Hinweise.empty());
  for (const std::int32_t art : AlleArten()) {
    SCOPED_TRACE(art);
    for (std::uint32_t saat = 1; saat <= 1000; ++saat) {
      Spieleinstellungen ohne;
      ohne.Aufgabenart = art;
      ohne.ErgebnisKuerzen = saat % 2 == 0;
      Spieleinstellungen mit = ohne;
      VorgabenAnwenden(mittel, mit);
      const std::vector<Erzeugt> a = Spielbretter(ohne, saat), b = Spielbretter(mit, saat);
      ASSERT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end(),
                             [](const Erzeugt& x, const Erzeugt& y) { return Gleich(x, y); }))
          << "seed " << saat;
    }
  }
}

// ---------------------------------------------------------------- every stufe

// The numbers a task was drawn from, under the names its kind gives them
// (Zahlangabe::Was), measured from what the task shows.
std::map<std::string, std::vector<std::int32_t>> Gemessen(std::int32_t art, const Erzeugt& e) {
  const TBruch &a = e.Aufgabe.Bruch1, &b = e.Aufgabe.Bruch2;
  switch (art) {
    case 101:
    case 102:
    case 201:
    case 202: return {{"Nenner", {a.Nenner, b.Nenner}}};
    case 103:
    case 104:
    case 203:
    case 204: return {{"Ganze", {a.Ganze, b.Ganze}}, {"Nenner", {a.Nenner, b.Nenner}}};
    case 110: return {{"Nenner", {b.Nenner}}, {"Ganze", {b.Ganze}}};
    case 111: return {{"Nenner", {e.Ergebnis.Nenner}}, {"Ganze", {e.Ergebnis.Ganze}}};
    case 120: {
      const bool tafel = e.Bild.Bildart == kTafelVerteilt || e.Bild.Bildart == kTafelAmStueck;
      if (tafel) return {{"Nenner der Tafeln", {e.Bild.Nenner}}};
      return {{"Nenner der Torten (wo er 360 teilt) und Streifen", {e.Bild.Nenner}}};
    }
    case 121:
      return {{"Nenner", {a.Nenner}}, {"Ganzes als Vielfaches des Nenners", {b.Ganze / a.Nenner}}};
    case 122: return {{"Teil", {a.Ganze}}, {"Ganzes minus Teil", {b.Ganze - a.Ganze}}};
    case 123: return {{"Stücke der Pizza", {e.Bild.Nenner}}};
    case 124: {
      const std::int32_t ganze = ZahlenstrahlGanze(e.Bild.Bildart);
      return {{"Teile eines Ganzen", {e.Bild.Nenner}},
              {"Ganze auf dem Zahlenstrahl", {ganze}},
              {"Teile auf dem ganzen Zahlenstrahl", {ganze * e.Bild.Nenner}}};
    }
    case 150:
    case 151:
      return {{"Nenner des gekürzten Bruches", {e.Ergebnis.Nenner}},
              {"Ganze (in etwa zwei von fünf Aufgaben)", {e.Ergebnis.Ganze}}};
    case 152:
    case 153:
      return {{"Nenner des gekürzten Bruches", {e.Ergebnis.Nenner}},
              {"Ganze, über 100 % (in etwa jeder fünften Aufgabe)", {e.Ergebnis.Ganze}}};
    case 131:
    case 132: {
      const TBruch& gezogen = art == 131 ? b : e.Ergebnis;
      const TBruch& erweitert = art == 131 ? e.Ergebnis : b;
      std::map<std::string, std::vector<std::int32_t>> m = {
          {"Nenner", {gezogen.Nenner}}, {"Faktor", {erweitert.Nenner / gezogen.Nenner}}};
      if (gezogen.Ganze > 0) m["Ganze (etwa jede zehnte Aufgabe)"] = {gezogen.Ganze};
      return m;
    }
    case 301:
    case 402: return {{"natürliche Zahl", {a.Ganze}}, {"Nenner", {b.Nenner}}};
    case 302:
    case 401: return {{"natürliche Zahl", {b.Ganze}}, {"Nenner", {a.Nenner}}};
    case 303:
    case 403: return {{"Nenner", {a.Nenner, b.Nenner}}};
  }
  ADD_FAILURE() << art << " is not measured here";
  return {};
}

// The form each kind gives its answer (and its operands), with the reduce
// option as given; the value is checked apart from it.
::testing::AssertionResult Form(std::int32_t art, const Erzeugt& e, bool kuerzen) {
  const TBruch &a = e.Aufgabe.Bruch1, &b = e.Aufgabe.Bruch2, &E = e.Ergebnis;
  const auto falsch = [&] {
    return ::testing::AssertionFailure()
           << Von(a) << " " << e.Aufgabe.OpText << " " << Von(b) << " gives " << Von(E);
  };
  const auto echtGekuerzt = [](const TBruch& F) { return EchterBruch(F) && Gekuerzt(F); };
  const auto ganzeZahl = [](const TBruch& F) {
    return F.Ganze >= 1 && F.Zaehler == 0 && F.Nenner == 1;
  };
  bool gut = true;
  if (art < 110 || (art > 200 && art < 300)) {
    const bool gemischt = art % 100 >= 3;
    const TBruch pa = Bruch({0, a.Zaehler, a.Nenner}), pb = Bruch({0, b.Zaehler, b.Nenner});
    gut = GemischteForm(E) && (!kuerzen || Gekuerzt(E)) && EchterBruch(pa) && EchterBruch(pb) &&
          (gemischt || (a.Ganze == 0 && b.Ganze == 0));
    if (art % 100 == 1) {
      gut = gut && a.Nenner == b.Nenner;
    } else {
      gut = gut && Gekuerzt(a) && Gekuerzt(b) &&
            (a.Nenner % b.Nenner == 0 || b.Nenner % a.Nenner == 0);
    }
  } else if (art > 300 && art < 400) {
    gut = GemischteForm(E) && (!kuerzen || Gekuerzt(E)) &&
          (art == 303
               ? echtGekuerzt(a) && echtGekuerzt(b)
               : (art == 301 ? ganzeZahl(a) && echtGekuerzt(b) : echtGekuerzt(a) && ganzeZahl(b)));
  } else if (art > 400) {
    // Never reduced: the improper form is the quotient's own numbers.
    TBruch unecht = E;
    if (unecht.Nenner != 0) InUnechtenBruch(unecht);
    const std::int64_t zaehler = art == 401   ? a.Zaehler
                                 : art == 402 ? std::int64_t{a.Ganze} * b.Nenner
                                              : std::int64_t{a.Zaehler} * b.Nenner;
    const std::int64_t nenner = art == 401   ? std::int64_t{a.Nenner} * b.Ganze
                                : art == 402 ? b.Zaehler
                                             : std::int64_t{a.Nenner} * b.Zaehler;
    gut = GemischteForm(E) &&
          (E.Nenner == 0 || (unecht.Zaehler == zaehler && unecht.Nenner == nenner)) &&
          (art == 403
               ? echtGekuerzt(a) && echtGekuerzt(b)
               : (art == 402 ? ganzeZahl(a) && echtGekuerzt(b) : echtGekuerzt(a) && ganzeZahl(b)));
  } else if (art == 110) {
    gut = E.Ganze == 0 && E.Zaehler > E.Nenner && b.Ganze >= 1 && 0 < b.Zaehler &&
          b.Zaehler < b.Nenner;
  } else if (art == 111) {
    gut = E.Ganze >= 1 && 0 < E.Zaehler && E.Zaehler < E.Nenner && b.Ganze == 0;
  } else if (art == 120 || art == 123) {
    const bool torte = e.Bild.Bildart == kTorteVerteilt || e.Bild.Bildart == kTorteAmStueck ||
                       e.Bild.Bildart == kPizza;
    gut = EchterBruch(E) && Von(E) == Von(e.Bild) && (!torte || 360 % E.Nenner == 0) &&
          (art == 120) != (e.Bild.Bildart == kPizza);
  } else if (art == 124) {
    // A tick between the wholes of the line; k/n in mixed form, reduced where asked.
    const TBruchBild& B = e.Bild;
    const std::int32_t ganze = ZahlenstrahlGanze(B.Bildart);
    gut = ganze >= 1 && B.Ganze == 0 && 0 < B.Zaehler && B.Zaehler < ganze * B.Nenner &&
          B.Zaehler % B.Nenner != 0 && GemischteForm(E) && (!kuerzen || Gekuerzt(E)) &&
          (kuerzen || E.Nenner == B.Nenner);
  } else if (art >= 150 && art <= 153) {
    // The reduced fraction; the task is its decimal or percentage (150, 152)
    // or the fraction itself (151, 153).
    const bool imText = art == 150 || art == 152;
    gut = E.Ganze >= 0 && 0 < E.Zaehler && E.Zaehler < E.Nenner && Gekuerzt(E) &&
          (imText ? Von(a) == Zahlen{0, 0, 1} && Von(b) == Zahlen{0, 0, 1} &&
                        GeschriebenerWert(e.Aufgabe.OpText).has_value()
                  : Von(b) == Von(E) && e.Aufgabe.OpText == "   ");
  } else if (art == 121) {
    gut = EchterBruch(a) && b.Ganze % a.Nenner == 0 && E.Zaehler == 0 && E.Nenner == 1;
  } else if (art == 122) {
    gut = E.Ganze == 0 && E.Zaehler == a.Ganze && E.Nenner == b.Ganze && a.Ganze < b.Ganze;
  } else if (art == 131 || art == 132) {
    const TBruch& gezogen = art == 131 ? b : E;
    const TBruch& erweitert = art == 131 ? E : b;
    const std::int32_t k = erweitert.Nenner / gezogen.Nenner;
    gut = 0 < gezogen.Zaehler && gezogen.Zaehler < gezogen.Nenner && k >= 2 &&
          Von(erweitert) == Zahlen{gezogen.Ganze, gezogen.Zaehler * k, gezogen.Nenner * k};
  }
  return gut ? ::testing::AssertionSuccess() : falsch();
}

// 400 boards of a kind at a stufe (10,000 cells), filled as a new game fills
// them, half of them with reduced answers.
class JedeStufe : public ::testing::TestWithParam<std::int32_t> {
 protected:
  void Pruefen(Zahlenraumstufe stufe) {
    const std::int32_t art = GetParam();
    SCOPED_TRACE(Name(stufe));
    const Aufgabenart& kind = *ArtZuCode(art);
    constexpr int kBretter = 400;
    Zufall zufall(20270427);
    bool bildErzeugt = false;
    std::map<std::string, std::set<std::int32_t>> gemessen;
    std::set<Zahlen> verschieden[2];
    for (int n = 0; n < kBretter; ++n) {
      const bool kuerzen = n % 2 == 1;
      const ErzeugerUmgebung u{zufall, kuerzen, bildErzeugt, stufe};
      TAntworten antworten = LeeresBrett();
      for (std::size_t i = 0; i < antworten.size(); ++i) {
        Erzeugt e;
        AufgabeErzeugen(art, antworten, antworten[i], e.Aufgabe, e.Bild, u);
        e.Ergebnis = antworten[i];
        ASSERT_EQ(WertVon(e.Ergebnis), VerlangterWert(art, e)) << Von(e.Ergebnis);
        ASSERT_TRUE(Form(art, e, kuerzen));
        ASSERT_EQ(e.Ergebnis.ZaehlerText, std::to_string(e.Ergebnis.Zaehler));
        ASSERT_EQ(e.Ergebnis.NennerText, std::to_string(e.Ergebnis.Nenner));
        for (const auto& [was, zahlen] : Gemessen(art, e)) {
          gemessen[was].insert(zahlen.begin(), zahlen.end());
        }
        verschieden[kuerzen].insert(Von(e.Ergebnis));
      }
      const std::set<Zahlen> brett([&] {
        std::set<Zahlen> s;
        for (const TBruch& a : antworten) s.insert(Von(a));
        return s;
      }());
      ASSERT_EQ(brett.size(), 25u) << "board " << n;
    }
    // Answers to spare beyond a full board, for the fresh tasks of a turn.
    EXPECT_GE(verschieden[0].size(), 30u);
    EXPECT_GE(verschieden[1].size(), 30u);

    // The ranges the table names are the ranges drawn: every number within,
    // both ends reached; a list is drawn whole.
    std::set<std::string> genannt;
    for (const Zahlangabe& z : kind.Zahlbereiche(stufe)) {
      genannt.insert(std::string(z.Was));
      const std::set<std::int32_t>& werte = gemessen[std::string(z.Was)];
      ASSERT_FALSE(werte.empty()) << z.Was;
      if (z.Werte.empty()) {
        EXPECT_EQ(*werte.begin(), z.bereich.Von) << z.Was;
        EXPECT_EQ(*werte.rbegin(), z.bereich.Bis) << z.Was;
      } else {
        EXPECT_EQ(werte, std::set<std::int32_t>(z.Werte.begin(), z.Werte.end())) << z.Was;
      }
    }
    std::set<std::string> gemesseneNamen;
    for (const auto& [was, _] : gemessen) gemesseneNamen.insert(was);
    EXPECT_EQ(genannt, gemesseneNamen);
  }
};

TEST_P(JedeStufe, Klein) { Pruefen(Klein); }
TEST_P(JedeStufe, Mittel) { Pruefen(Mittel); }
TEST_P(JedeStufe, Gross) { Pruefen(Gross); }

INSTANTIATE_TEST_SUITE_P(Arten, JedeStufe, ::testing::ValuesIn(AlleArten()),
                         [](const auto& info) { return std::to_string(info.param); });

// "klein" is smaller and "groß" larger: no bound of a range moves the other
// way, a list only loses or gains values, and every kind changes somewhere.
TEST(Zahlenraum, KleinIsSmallerAndGrossLargerThanMittel) {
  for (const Aufgabenart& art : Aufgabenarten()) {
    SCOPED_TRACE(art.Code);
    const std::vector<Zahlangabe> k = art.Zahlbereiche(Klein), m = art.Zahlbereiche(Mittel),
                                  g = art.Zahlbereiche(Gross);
    ASSERT_EQ(k.size(), m.size());
    ASSERT_EQ(g.size(), m.size());
    bool kleiner = false, groesser = false;
    for (std::size_t i = 0; i < m.size(); ++i) {
      SCOPED_TRACE(m[i].Was);
      ASSERT_EQ(k[i].Was, m[i].Was);
      ASSERT_EQ(g[i].Was, m[i].Was);
      if (m[i].Werte.empty()) {
        EXPECT_GE(k[i].bereich.Von, m[i].bereich.Von);
        EXPECT_LE(k[i].bereich.Bis, m[i].bereich.Bis);
        EXPECT_LE(g[i].bereich.Von, m[i].bereich.Von);
        EXPECT_GE(g[i].bereich.Bis, m[i].bereich.Bis);
        kleiner |= k[i].bereich.Bis < m[i].bereich.Bis;
        groesser |= g[i].bereich.Bis > m[i].bereich.Bis;
      } else {
        // Smaller or larger values, as a whole.
        kleiner |= k[i].Werte.back() < m[i].Werte.back();
        groesser |= g[i].Werte.back() > m[i].Werte.back();
        EXPECT_LE(k[i].Werte.back(), m[i].Werte.back());
        EXPECT_GE(g[i].Werte.back(), m[i].Werte.back());
      }
    }
    EXPECT_TRUE(kleiner);
    EXPECT_TRUE(groesser);
  }
}

// From the class's file to the board: a game of mixed numbers with
// Zahlenraum=klein draws whole parts 0 to 3 and denominators up to 6, one of
// a number divided by a fraction with Zahlenraum=groß gets answers beyond
// the largest of "mittel" (19 : 1/12 = 228).
TEST(Zahlenraum, TheFilesChoiceReachesTheBoards) {
  Arbeitsordner ordner;
  const auto spielen = [](const char* datei, std::int32_t art) {
    std::ofstream("tessik.cfg", std::ios::binary) << datei;
    Spieleinstellungen einst;
    einst.Aufgabenart = art;
    VorgabenAnwenden(VorgabenLesen("tessik.cfg", KatalogVerzeichnis()), einst);
    std::vector<Erzeugt> zellen;
    for (std::uint32_t saat = 1; saat <= 20; ++saat) {
      const std::vector<Erzeugt> z = Spielbretter(einst, saat);
      zellen.insert(zellen.end(), z.begin(), z.end());
    }
    return zellen;
  };
  std::int32_t groessteGanze = 0, groessterNenner = 0;
  for (const Erzeugt& e : spielen("Zahlenraum=klein\r\n", 203)) {
    for (const TBruch* b : {&e.Aufgabe.Bruch1, &e.Aufgabe.Bruch2}) {
      groessteGanze = std::max(groessteGanze, b->Ganze);
      groessterNenner = std::max(groessterNenner, b->Nenner);
    }
  }
  EXPECT_EQ(groessteGanze, 3);
  EXPECT_EQ(groessterNenner, 6);
  std::int32_t groessteAntwort = 0;
  for (const Erzeugt& e : spielen("Zahlenraum=gro\xdf\r\n", 402)) {
    groessteAntwort = std::max(groessteAntwort, e.Ergebnis.Ganze);
  }
  EXPECT_GT(groessteAntwort, 228);
  EXPECT_LE(groessteAntwort, 600);  // 30 : 1/20
}

}  // namespace
