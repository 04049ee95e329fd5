// SPDX-License-Identifier: GPL-3.0-or-later
// The worked examples and explanations of the help window, read from the
// records the help builds and checked with exact fraction arithmetic of this
// test's own: over many seeded tasks of every kind and both settings of the
// reduce option, every step of an example is a true equation and the last
// value is the task's answer in value and in form.
#include "core/exercises/beispiel.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/exercises/generator.h"
#include "core/exercises/hilfetexte.h"
#include "core/exercises/katalog.h"
#include "tests/support/aufgaben.h"
#include "tests/support/geschrieben.h"

namespace {

using Art = TGlied::Art;

/// An exact rational value in lowest terms, denominator > 0.
struct Wert {
  std::int64_t z = 0, n = 1;
  static Wert Von(std::int64_t z, std::int64_t n) {
    if (n < 0) z = -z, n = -n;
    const std::int64_t g = std::gcd(z, n);
    return {z / g, n / g};
  }
  friend bool operator==(const Wert&, const Wert&) = default;
  friend Wert operator+(Wert a, Wert b) { return Von(a.z * b.n + b.z * a.n, a.n * b.n); }
  friend Wert operator-(Wert a, Wert b) { return Von(a.z * b.n - b.z * a.n, a.n * b.n); }
  friend Wert operator*(Wert a, Wert b) { return Von(a.z * b.z, a.n * b.n); }
  friend Wert operator/(Wert a, Wert b) { return Von(a.z * b.n, a.n * b.z); }
  friend std::ostream& operator<<(std::ostream& os, const Wert& w) {
    return os << w.z << "/" << w.n;
  }
};

std::optional<Wert> Rechnen(Wert a, char op, Wert b) {
  switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    case ':':
      if (b.z == 0) return std::nullopt;
      return a / b;
    default: return std::nullopt;
  }
}

/// Numbers joined by operators, products and quotients before sums and
/// differences: the value of such a list; nothing when it is not one.
std::optional<Wert> Ausrechnen(const std::vector<Wert>& zahlen, const std::string& zeichen) {
  if (zahlen.empty() || zeichen.size() + 1 != zahlen.size()) return std::nullopt;
  std::vector<Wert> summanden{zahlen[0]};
  std::string plusMinus;
  for (std::size_t i = 0; i < zeichen.size(); ++i) {
    if (zeichen[i] == '*' || zeichen[i] == ':') {
      const auto w = Rechnen(summanden.back(), zeichen[i], zahlen[i + 1]);
      if (!w) return std::nullopt;
      summanden.back() = *w;
    } else {
      summanden.push_back(zahlen[i + 1]);
      plusMinus += zeichen[i];
    }
  }
  Wert w = summanden[0];
  for (std::size_t i = 0; i < plusMinus.size(); ++i)
    w = *Rechnen(w, plusMinus[i], summanden[i + 1]);
  return w;
}

/// A text such as "12", "2 * 3" or "6 : 3" as a pupil reads it: a whole number,
/// or nothing when it is none.
std::optional<Wert> TextWert(std::string_view text) {
  std::istringstream ein{std::string(text)};
  std::vector<Wert> zahlen;
  std::string zeichen, wort;
  for (bool zahl = true; ein >> wort; zahl = !zahl) {
    if (zahl) {
      if (wort.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
      zahlen.push_back({std::stoll(wort), 1});
    } else {
      if (wort.size() != 1 || std::string_view("+-*:").find(wort[0]) == std::string_view::npos) {
        return std::nullopt;
      }
      zeichen += wort[0];
    }
  }
  const auto w = Ausrechnen(zahlen, zeichen);
  if (!w || w->n != 1) return std::nullopt;
  return w;
}

/// What a number piece shows: the whole part and the fraction part where
/// their numbers say they are drawn, each read from its texts.
std::optional<Wert> Gezeigt(const TBruch& F) {
  Wert w{0, 1};
  if (F.Ganze != 0) {
    const auto g = TextWert(F.GanzeText);
    if (!g) return std::nullopt;
    w = *g;
  }
  if (F.Zaehler != 0) {
    const auto z = TextWert(F.ZaehlerText), n = TextWert(F.NennerText);
    if (!z || !n || n->z == 0) return std::nullopt;
    w = w + *z / *n;
  }
  if (F.Ganze == 0 && F.Zaehler == 0) return std::nullopt;  // draws nothing
  return w;
}

/// What a number piece shows: its texts, or the decimal or percentage its
/// value is written as (read back by this test's own reader).
std::optional<Wert> Gezeigt(const TGlied& g) {
  if (g.Form == Antwortform::Bruch) return Gezeigt(g.Bruch);
  const auto w = GeschriebenerWert(AntwortText(g.Bruch, g.Form));
  if (!w) return std::nullopt;
  return Wert::Von(w->first, w->second);
}

std::string Text(const TGlied& g) {
  if (g.art == Art::Zeichen || g.art == Art::Wort) return g.Text;
  if (g.art == Art::Zahl && g.Form != Antwortform::Bruch) return AntwortText(g.Bruch, g.Form);
  std::string s;
  if (g.Bruch.Ganze != 0) s = g.Bruch.GanzeText.str();
  if (g.Bruch.Zaehler != 0) {
    s += (s.empty() ? "" : " ") +
         ("(" + g.Bruch.ZaehlerText.str() + ")/(" + g.Bruch.NennerText.str() + ")");
  }
  return s;
}

std::string Gezeigt(const TBeispiel& B) {
  std::string s;
  for (const TBeispielzeile& z : B) {
    for (const TGlied& g : z.Glieder) s += Text(g) + " ";
    s += "\n";
  }
  return s;
}

/// The signs as they are drawn: "von" is the share (':') or the part of a
/// quantity ('*').
bool ZeichenPasst(const TGlied& g) {
  const std::string eigen(1, g.Rechenzeichen);
  if (std::string_view("=+-*:").find(g.Rechenzeichen) == std::string_view::npos) return false;
  return g.Text == eigen || ((g.Rechenzeichen == '*' || g.Rechenzeichen == ':') && g.Text == "von");
}

/// Reads the example line by line; fails at the first step that is not a true
/// equation or a piece that is not drawn as it is meant.
::testing::AssertionResult Richtig(const TBeispiel& B, const TBruch& antwort,
                                   Antwortform antwortform = Antwortform::Bruch) {
  if (B.empty()) return ::testing::AssertionFailure() << "no example";
  std::optional<Wert> vorher;  // the value the line before ended with
  for (std::size_t i = 0; i < B.size(); ++i) {
    const auto& G = B[i].Glieder;
    // The line's parts between its "=" signs.
    std::vector<std::vector<const TGlied*>> teile(1);
    for (const TGlied& g : G) {
      if (g.art == Art::Zeichen && !ZeichenPasst(g)) {
        return ::testing::AssertionFailure()
               << "sign '" << g.Rechenzeichen << "' drawn as \"" << g.Text << "\" in line " << i;
      }
      if (g.art == Art::Zeichen && g.Rechenzeichen == '=') {
        teile.emplace_back();
      } else {
        teile.back().push_back(&g);
      }
    }
    const bool weiter = teile[0].empty();
    if (weiter && (i == 0 || !vorher)) {
      return ::testing::AssertionFailure() << "line " << i << " goes on from nothing";
    }
    std::optional<Wert> links = weiter ? vorher : std::nullopt;
    std::string linksText;
    for (std::size_t t = weiter ? 1 : 0; t < teile.size(); ++t) {
      auto teil = teile[t];
      // Labels stand at the start of a line only.
      if (t == 0) {
        while (!teil.empty() && teil.front()->art == Art::Wort) teil.erase(teil.begin());
      }
      if (teil.empty()) return ::testing::AssertionFailure() << "empty part in line " << i;
      std::string text;
      for (const TGlied* g : teil) text += Text(*g) + " ";
      std::optional<Wert> wert;
      if (teil.size() == 1 && teil[0]->art == Art::Wortbruch) {
        wert = std::nullopt;  // words, no value
      } else {
        std::vector<Wert> zahlen;
        std::string zeichen;
        for (std::size_t k = 0; k < teil.size(); ++k) {
          const TGlied& g = *teil[k];
          const bool zahlErwartet = k % 2 == 0;
          if (zahlErwartet != (g.art == Art::Zahl) || (!zahlErwartet && g.art != Art::Zeichen)) {
            return ::testing::AssertionFailure()
                   << "\"" << text << "\" in line " << i << " is no calculation";
          }
          if (zahlErwartet) {
            const auto w = Gezeigt(g);
            if (!w) return ::testing::AssertionFailure() << "\"" << Text(g) << "\" is no number";
            zahlen.push_back(*w);
          } else {
            zeichen += g.Rechenzeichen;
          }
        }
        wert = Ausrechnen(zahlen, zeichen);
        if (!wert) return ::testing::AssertionFailure() << "\"" << text << "\" has no value";
      }
      if (links && wert && !(*links == *wert)) {
        return ::testing::AssertionFailure() << "line " << i << ": " << linksText << "= " << text
                                             << " is " << *links << " = " << *wert;
      }
      if (t > 0 && text == linksText) {
        return ::testing::AssertionFailure() << "line " << i << " repeats \"" << text << "\"";
      }
      if (wert) links = wert;
      linksText = text;
    }
    vorher = links;
  }
  const TGlied& letztes = B.back().Glieder.back();
  TBruch form = antwort;
  BruchTexte(form);
  if (letztes.art != Art::Zahl || letztes.Form != antwortform ||
      letztes.Bruch.Ganze != antwort.Ganze || letztes.Bruch.Zaehler != antwort.Zaehler ||
      letztes.Bruch.Nenner != antwort.Nenner || !(letztes.Bruch.GanzeText == form.GanzeText) ||
      !(letztes.Bruch.ZaehlerText == form.ZaehlerText) ||
      !(letztes.Bruch.NennerText == form.NennerText)) {
    return ::testing::AssertionFailure()
           << "ends in \"" << Text(letztes) << "\", not in (" << antwort.Ganze << ", "
           << antwort.Zaehler << ", " << antwort.Nenner << ")";
  }
  return ::testing::AssertionSuccess();
}

constexpr std::uint32_t kAufgabenJeArt = 400;

// At every Zahlenraum: groß draws denominators (1000 for decimals, 8 for
// percentages) that need steps of their own.
TEST(Beispiel, EveryStepIsATrueEquationAndTheLastIsTheAnswerInItsForm) {
  for (const Zahlenraumstufe stufe :
       {Zahlenraumstufe::Mittel, Zahlenraumstufe::Klein, Zahlenraumstufe::Gross}) {
    for (const Aufgabenart& art : Aufgabenarten()) {
      for (const bool kuerzen : {false, true}) {
        for (std::uint32_t seed = 1; seed <= kAufgabenJeArt; ++seed) {
          const Hilfefall fall = GezogeneAufgabe(art.Code, seed, kuerzen, stufe);
          const TBeispiel B = BeispielErzeugen(fall);
          ASSERT_TRUE(Richtig(B, fall.Ergebnis, art.anzeige.antwort))
              << "kind " << art.Code << ", reduce " << kuerzen << ", seed " << seed << ", stufe "
              << static_cast<int>(stufe) << ":\n"
              << Gezeigt(B);
        }
      }
    }
  }
}

// The checker itself: a wrong step, a wrong end and a sign drawn as another fail.
TEST(Beispiel, TheCheckFindsAWrongStepAWrongEndAndAWrongSign) {
  Hilfefall fall;
  fall.Art = 301;
  BruchSetzen(fall.Aufgabe.Bruch1, 3, 0, 1);
  BruchSetzen(fall.Aufgabe.Bruch2, 0, 2, 5);
  BruchSetzen(fall.Ergebnis, 1, 1, 5);
  const TBeispiel richtig = BeispielErzeugen(fall);
  ASSERT_TRUE(Richtig(richtig, fall.Ergebnis)) << Gezeigt(richtig);

  TBeispiel falsch = richtig;
  falsch[0].Glieder[4].Bruch.ZaehlerText = "3 * 3";  // (3 * 3)/5 is not 3 * 2/5
  EXPECT_FALSE(Richtig(falsch, fall.Ergebnis));
  TBruch andereForm;
  BruchSetzen(andereForm, 0, 6, 5);
  EXPECT_FALSE(Richtig(richtig, andereForm)) << "6/5 has the value, not the form";
  falsch = richtig;
  falsch[0].Glieder[1].Text = "+";
  EXPECT_FALSE(Richtig(falsch, fall.Ergebnis));
  // 1 1/5 written as "1,2" is the value, not the form the kind asks for.
  EXPECT_FALSE(Richtig(richtig, fall.Ergebnis, Antwortform::Dezimalzahl));
  falsch = richtig;
  falsch[0].Glieder.back().Form = Antwortform::Dezimalzahl;
  EXPECT_FALSE(Richtig(falsch, fall.Ergebnis));
  EXPECT_TRUE(Richtig(falsch, fall.Ergebnis, Antwortform::Dezimalzahl)) << Gezeigt(falsch);
  // A decimal whose text is not the value fails as a step.
  falsch[0].Glieder.back().Bruch.Zaehler = 2;
  EXPECT_FALSE(Richtig(falsch, fall.Ergebnis, Antwortform::Dezimalzahl)) << Gezeigt(falsch);
}

// Each kind's example as a pupil reads it, for one task of each family.
TEST(Beispiel, ReadsStepByStep) {
  const auto B = [](std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner) {
    TBruch F;
    BruchSetzen(F, ganze, zaehler, nenner);
    return F;
  };
  const struct {
    std::int32_t art;
    TBruch b1, b2, ergebnis;
    bool kuerzen;
    std::string gezeigt;
  } faelle[] = {
      {101, B(0, 4, 6), B(0, 5, 6), B(1, 1, 2), true,
       "(4)/(6) + (5)/(6) = (4 + 5)/(6) = (9)/(6) = 1 (3)/(6) = 1 (3 : 3)/(6 : 3) = 1 (1)/(2) \n"},
      {102, B(0, 2, 3), B(0, 1, 6), B(0, 5, 6), false,
       "(2)/(3) + (1)/(6) = (2 * 2)/(3 * 2) + (1)/(6) = (4)/(6) + (1)/(6) = (4 + 1)/(6) = (5)/(6) "
       "\n"},
      {103, B(2, 2, 3), B(1, 5, 6), B(4, 3, 6), false,
       "2 (2)/(3) + 1 (5)/(6) = 3 + (4)/(6) + (5)/(6) = 3 + (9)/(6) = 3 + 1 (3)/(6) = 4 (3)/(6) "
       "\n"},
      {203, B(5, 1, 2), B(2, 3, 4), B(2, 3, 4), false,
       "5 (1)/(2) - 2 (3)/(4) = 5 (2)/(4) - 2 (3)/(4) = 4 (6)/(4) - 2 (3)/(4) = 2 (3)/(4) \n"},
      {302, B(0, 2, 5), B(3, 0, 1), B(1, 1, 5), false,
       "(2)/(5) * 3 = (2 * 3)/(5) = (6)/(5) = 1 (1)/(5) \n"},
      {401, B(0, 2, 3), B(4, 0, 1), B(0, 2, 12), true, "(2)/(3) : 4 = (2)/(3 * 4) = (2)/(12) \n"},
      {402, B(4, 0, 1), B(0, 2, 3), B(6, 0, 0), false,
       "4 : (2)/(3) = 4 * (3)/(2) = (4 * 3)/(2) = (12)/(2) = 6 \n"},
      {111, B(0, 0, 1), B(0, 11, 4), B(2, 3, 4), false,
       "(11)/(4) = (8)/(4) + (3)/(4) \n= 2 + (3)/(4) = 2 (3)/(4) \n"},
      {121, B(0, 3, 4), B(20, 0, 1), B(15, 0, 1), false,
       "(1)/(4) von 20 = 20 : 4 = 5 \n(3)/(4) von 20 = 5 * 3 = 15 \n"},
      {132, B(0, 0, 1), B(0, 6, 15), B(0, 2, 5), false, "(6)/(15) = (6 : 3)/(15 : 3) = (2)/(5) \n"},
      {150, B(0, 0, 1), B(0, 0, 1), B(1, 1, 4), false,
       "1,25 = 1 (25)/(100) = 1 (25 : 25)/(100 : 25) = 1 (1)/(4) \n"},
      {150, B(0, 0, 1), B(0, 0, 1), B(0, 7, 10), false, "0,7 = (7)/(10) \n"},
      {151, B(0, 0, 1), B(0, 3, 4), B(0, 3, 4), false,
       "(3)/(4) = (3 * 25)/(4 * 25) = (75)/(100) = 0,75 \n"},
      {151, B(0, 0, 1), B(2, 3, 8), B(2, 3, 8), false,
       "2 (3)/(8) = 2 (3 * 125)/(8 * 125) = 2 (375)/(1000) = 2,375 \n"},
      {152, B(0, 0, 1), B(0, 0, 1), B(1, 1, 4), false,
       "125 % = (125)/(100) = 1 (25)/(100) = 1 (25 : 25)/(100 : 25) = 1 (1)/(4) \n"},
      {153, B(0, 0, 1), B(0, 3, 20), B(0, 3, 20), false,
       "(3)/(20) = (3 * 5)/(20 * 5) = (15)/(100) = 15 % \n"},
      {153, B(0, 0, 1), B(1, 7, 100), B(1, 7, 100), false, "1 (7)/(100) = (107)/(100) = 107 % \n"},
  };
  for (const auto& f : faelle) {
    Hilfefall fall;
    fall.Art = f.art;
    fall.Aufgabe.Bruch1 = f.b1;
    fall.Aufgabe.Bruch2 = f.b2;
    fall.Ergebnis = f.ergebnis;
    fall.ErgebnisKuerzen = f.kuerzen;
    const TBeispiel B = BeispielErzeugen(fall);
    EXPECT_EQ(Gezeigt(B), f.gezeigt) << f.art;
    EXPECT_TRUE(Richtig(B, f.ergebnis, ArtZuCode(f.art)->anzeige.antwort)) << f.art;
  }
}

// 120 and 123 count the parts: all of them (a bar of rows and columns as rows
// times columns), then the coloured or eaten ones.
TEST(Beispiel, PicturesCountAllPartsAndTheMarkedOnes) {
  for (const std::int32_t art : {120, 123}) {
    for (std::uint32_t seed = 1; seed <= kAufgabenJeArt; ++seed) {
      const Hilfefall fall = GezogeneAufgabe(art, seed, false);
      const TBeispiel B = BeispielErzeugen(fall);
      ASSERT_EQ(B.size(), 3u);
      const auto& alle = B[0].Glieder;
      const auto& markiert = B[1].Glieder;
      EXPECT_EQ(alle.back().Bruch.Ganze, fall.Bild.Nenner);
      EXPECT_EQ(markiert.back().Bruch.Ganze, fall.Bild.Zaehler);
      EXPECT_EQ(markiert.size(), 2u);
      const bool tafel = fall.Bild.Bildart == kTafelVerteilt || fall.Bild.Bildart == kTafelAmStueck;
      EXPECT_EQ(alle.size(), tafel ? 6u : 2u) << Gezeigt(B);
      if (tafel) {
        const TafelMass m = TafelGitter(fall.Bild.Zaehler, fall.Bild.Nenner, fall.Bild.Bildart);
        EXPECT_EQ(alle[1].Bruch.Ganze, m.Zeilen);
        EXPECT_EQ(alle[3].Bruch.Ganze, m.Spalten);
      }
      EXPECT_EQ(B[2].Glieder[0].art, Art::Wortbruch);
    }
  }
}

TEST(Beispiel, TheGridOfABarOfRowsAndColumns) {
  const struct {
    std::int32_t zaehler, nenner, bildart, spalten, zeilen;
  } faelle[] = {{5, 24, kTafelVerteilt, 4, 6},  {17, 24, kTafelAmStueck, 6, 4},
                {3, 12, kTafelAmStueck, 4, 3},  {7, 12, kTafelVerteilt, 4, 3},
                {2, 25, kTafelVerteilt, 5, 5},  {10, 27, kTafelVerteilt, 3, 9},
                {20, 28, kTafelAmStueck, 7, 4}, {1, 30, kTafelVerteilt, 5, 6}};
  for (const auto& f : faelle) {
    const TafelMass m = TafelGitter(f.zaehler, f.nenner, f.bildart);
    EXPECT_EQ(m.Spalten, f.spalten) << f.zaehler << "/" << f.nenner;
    EXPECT_EQ(m.Zeilen, f.zeilen) << f.zaehler << "/" << f.nenner;
  }
}

// The catalogue names what the help has for each kind, and the help has just that:
// today every kind is explained and worked out.
TEST(Beispiel, EveryKindHasTheHelpTheCatalogueNames) {
  for (const Aufgabenart& art : Aufgabenarten()) {
    EXPECT_EQ(art.anzeige.hilfe, Hilfe::ErklaerungMitBeispiel) << art.Code;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      const Hilfefall fall = GezogeneAufgabe(art.Code, seed, seed % 2 == 0);
      EXPECT_EQ(!Erklaerung(fall).empty(), art.anzeige.hilfe >= Hilfe::Erklaerung) << art.Code;
      EXPECT_EQ(!BeispielErzeugen(fall).empty(), art.anzeige.hilfe == Hilfe::ErklaerungMitBeispiel)
          << art.Code;
    }
  }
}

// Nothing to work with: no example, and no division by a zero denominator.
TEST(Beispiel, AnEmptyTaskRecordGivesNoExample) {
  for (const Aufgabenart& art : Aufgabenarten()) {
    Hilfefall fall;
    fall.Art = art.Code;
    EXPECT_TRUE(BeispielErzeugen(fall).empty()) << art.Code;
    EXPECT_FALSE(Erklaerung(fall).empty()) << art.Code;
  }
  // A fraction without a finite decimal, as no generated task of the decimal
  // and percent kinds has: explained, no example, and an end.
  for (const Aufgabenart& art : Aufgabenarten()) {
    if (art.anzeige.antwort == Antwortform::Bruch) continue;
    Hilfefall drittel;
    drittel.Art = art.Code;
    BruchSetzen(drittel.Aufgabe.Bruch2, 0, 1, 3);
    BruchSetzen(drittel.Ergebnis, 0, 1, 3);
    EXPECT_TRUE(BeispielErzeugen(drittel).empty()) << art.Code;
    EXPECT_FALSE(Erklaerung(drittel).empty()) << art.Code;
  }
  Hilfefall fremd;
  fremd.Art = 205;
  EXPECT_TRUE(BeispielErzeugen(fremd).empty());
  EXPECT_TRUE(Erklaerung(fremd).empty());
}

TEST(Beispiel, TheProductOfKind303WrittenOut) {
  TBrAufgabe A;
  BruchSetzen(A.Bruch1, 0, 2, 3);
  BruchSetzen(A.Bruch2, 0, 3, 4);
  const TBruch P = Produktbruch(A);
  EXPECT_EQ(P.ZaehlerText, "2 * 3");
  EXPECT_EQ(P.NennerText, "3 * 4");
  EXPECT_EQ(P.Ganze, 0);
  EXPECT_EQ(P.Zaehler, 6);
  EXPECT_EQ(P.Nenner, 12);
}

// ------------------------------------------------------------ explanations

// What every explanation must keep to, over many tasks of every kind: spelling
// that the old texts got wrong, no doubled or stray spaces around line breaks,
// and the advice to reduce exactly where the game reduces.
TEST(Erklaerung, EveryKindIsExplainedInCleanTextAndAdvisesReducingOnlyWhereTheGameReduces) {
  for (const Aufgabenart& art : Aufgabenarten()) {
    for (const bool kuerzen : {false, true}) {
      for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        const Hilfefall fall = GezogeneAufgabe(art.Code, seed, kuerzen);
        const std::string text = Erklaerung(fall);
        SCOPED_TRACE(text);
        ASSERT_FALSE(text.empty()) << art.Code;
        for (const char* falsch : {"  ", " \r", "\r ", "wieviel", "Wieviel", " ,", " ."}) {
          EXPECT_EQ(text.find(falsch), std::string::npos) << art.Code << ": \"" << falsch << "\"";
        }
        const bool raet = text.find("Kürze das Ergebnis") != std::string::npos;
        const bool spielKuerzt = kuerzen && art.Kuerzfrage && art.Code != 303;
        EXPECT_EQ(raet, spielKuerzt) << art.Code;
      }
    }
  }
}

TEST(Erklaerung, NamesTheCommonDenominatorOfTheTask) {
  const struct {
    std::int32_t art;
    std::int32_t d1, d2;
    std::string teil;
  } faelle[] = {
      {102, 3, 6, "Hauptnenner, das kgV der Nenner, hier 6."},
      {202, 4, 2, "hier 4."},
      {103, 5, 10, "hier mit dem Hauptnenner 10."},
      {203, 4, 2, "mache aus einem Ganzen 4 Viertel und zähle sie zum ersten Bruch dazu."},
      {204, 2, 2,
       "getrennt.\r\rIst der erste Bruch kleiner als der zweite, mache aus einem "
       "Ganzen 2 Halbe und zähle sie"},
      {203, 12, 6, "12 Zwölftel"},
      // Alike already: nothing to make alike.
      {102, 5, 5, "Gleichnamige Brüche haben denselben Nenner.\rAddiere die Zähler"},
      {202, 7, 7, "Gleichnamige Brüche haben denselben Nenner.\rSubtrahiere die Zähler"},
      {103, 5, 5, "Addiere die Ganzen und die Brüche getrennt.\r\rErgeben"},
  };
  for (const auto& f : faelle) {
    Hilfefall fall;
    fall.Art = f.art;
    BruchSetzen(fall.Aufgabe.Bruch1, 1, 1, f.d1);
    BruchSetzen(fall.Aufgabe.Bruch2, 0, 1, f.d2);
    EXPECT_NE(Erklaerung(fall).find(f.teil), std::string::npos) << Erklaerung(fall);
  }
}

TEST(NennerWort, NamesThePartsOfADenominatorAndNothingOutsideTheTable) {
  const struct {
    std::int32_t n;
    std::string_view wort;
  } faelle[] = {{0, ""},
                {1, "ein"},
                {2, "Halben"},
                {4, "Vierteln"},
                {5, "Fünfteln"},
                {12, "Zwölfteln"},
                {15, "Fünfzehnteln"},
                {19, "Neunzehnteln"},
                {-1, ""},
                {20, ""},
                {1000, ""}};
  for (const auto& f : faelle) EXPECT_EQ(NennerWort(f.n), f.wort) << f.n;
}

}  // namespace
