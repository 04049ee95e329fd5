// SPDX-License-Identifier: GPL-3.0-or-later
// Typesetting of the worked examples: every example of every kind fits its
// box at the smallest and the largest font heights of the game, wrapping at
// an "=" or in smaller heights, and nothing is drawn beyond the box.
#include "gui/drawing/beispielsatz.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>

#include "core/exercises/beispiel.h"
#include "core/exercises/zufall.h"
#include "gui/drawing/bilder.h"
#include "gui/platform/paintbox.h"
#include "gui/platform/palette.h"
#include "tests/support/hilfefaelle.h"
#include "tests/support/pixel.h"
#include "tests/support/satzmasse.h"

namespace {

// The help window's example box.
constexpr int kBreite = 254, kHoehe = 187;

class BeispielsatzTest : public ::testing::Test {
 protected:
  BeispielsatzTest() : box(nullptr) { box.resize(kBreite, kHoehe); }

  TBeispielsatz setzen(const TBeispiel& B) {
    return BeispielSetzen(B, box, {0, 0, kBreite, kHoehe});
  }

  PaintBox box;
};

TBruch B(int ganze, int zaehler, int nenner) { return Bruch(ganze, zaehler, nenner); }

TGlied Zahl(const TBruch& F) {
  TGlied g;
  g.Bruch = F;
  return g;
}
TGlied Gleich() {
  TGlied g;
  g.art = TGlied::Art::Zeichen;
  g.Rechenzeichen = '=';
  g.Text = std::string(1, '=');  // not from a literal: g++ 12 warns falsely (-Wrestrict) there
  return g;
}

// Pieces that draw nothing have no place; every other piece has one.
std::size_t Zeichnende(const TBeispiel& B) {
  std::size_t n = 0;
  for (const TBeispielzeile& z : B) {
    for (const TGlied& g : z.Glieder) {
      const bool text = g.art == TGlied::Art::Zeichen || g.art == TGlied::Art::Wort;
      n += text ? !g.Text.empty() : (g.Bruch.Ganze != 0 || g.Bruch.Zaehler != 0);
    }
  }
  return n;
}

// Inside the box, in reading order, no two pieces on each other.
::testing::AssertionResult Geordnet(const TBeispiel& B, const TBeispielsatz& s) {
  const Rechteck box{0, 0, kBreite, kHoehe};
  if (!s.Passt) return ::testing::AssertionFailure() << "does not fit";
  if (s.Plaetze.size() != Zeichnende(B)) {
    return ::testing::AssertionFailure()
           << s.Plaetze.size() << " of " << Zeichnende(B) << " placed";
  }
  for (std::size_t i = 0; i < s.Plaetze.size(); ++i) {
    const TPlatz& p = s.Plaetze[i];
    const Rechteck& u = p.Umriss;
    if (!box.Enthaelt(u)) {
      return ::testing::AssertionFailure() << "piece " << i << " at " << u.Links << "," << u.Oben
                                           << " - " << u.Rechts << "," << u.Unten;
    }
    if (i == 0) continue;
    const TPlatz& q = s.Plaetze[i - 1];
    const bool spaeter = p.Zeile > q.Zeile || (p.Zeile == q.Zeile && p.Glied > q.Glied);
    if (!spaeter) return ::testing::AssertionFailure() << "piece " << i << " out of order";
    if (p.Reihe == q.Reihe && u.Links < q.Umriss.Rechts + 5) {
      return ::testing::AssertionFailure() << "piece " << i << " touches the one before";
    }
    if (p.Reihe != q.Reihe && p.Reihe != q.Reihe + 1) {
      return ::testing::AssertionFailure() << "piece " << i << " skips a row";
    }
  }
  // Every row lies below all of the row before.
  for (int r = 1; r < s.Reihen; ++r) {
    int unten = 0, oben = kHoehe;
    for (const TPlatz& p : s.Plaetze) {
      if (p.Reihe == r - 1) unten = std::max(unten, p.Umriss.Unten);
      if (p.Reihe == r) oben = std::min(oben, p.Umriss.Oben);
    }
    if (oben < unten) return ::testing::AssertionFailure() << "row " << r << " overlaps";
  }
  return ::testing::AssertionSuccess();
}

TEST_F(BeispielsatzTest, EveryExampleOfEveryKindFitsTheBoxAtTheSmallestAndLargestHeights) {
  for (const Schriftmasse& masse : {kKleinsteSchrift, kGroessteSchrift}) {
    box.Satz = masse;
    for (const std::int32_t art : AlleArten()) {
      for (const bool kuerzen : {false, true}) {
        for (std::uint32_t seed = 1; seed <= 150; ++seed) {
          const TBeispiel B = BeispielErzeugen(GezogeneAufgabe(art, seed, kuerzen));
          const TBeispielsatz s = setzen(B);
          ASSERT_TRUE(Geordnet(B, s)) << "kind " << art << ", seed " << seed << ", heights "
                                      << masse.GanzHoehe << "/" << masse.BruchHoehe;
          ASSERT_LE(s.Masse.BruchHoehe, masse.BruchHoehe);
        }
      }
    }
  }
}

// Drawn into the middle of a larger box, an example leaves everything around
// its area blank, and inside shows just what it shows in a box of its own.
TEST_F(BeispielsatzTest, NothingIsDrawnBeyondTheArea) {
  constexpr int rand = 40;
  PaintBox gross(nullptr);
  gross.resize(kBreite + 2 * rand, kHoehe + 2 * rand);
  const QRgb grund = QFarbe(clBtnFace).rgb();
  for (const Schriftmasse& masse : {kKleinsteSchrift, kGroessteSchrift}) {
    box.Satz = masse;
    gross.Satz = masse;
    for (const std::int32_t art : AlleArten()) {
      for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "kind " << art << ", seed " << seed);
        const TBeispiel B = BeispielErzeugen(GezogeneAufgabe(art, seed, seed % 2 == 0));
        gross.flaeche().Loeschen();
        BeispielZeichnen(B, BeispielSetzen(B, gross, {rand, rand, rand + kBreite, rand + kHoehe}),
                         gross, clBtnFace);
        box.flaeche().Loeschen();
        BeispielZeichnen(B, setzen(B), box, clBtnFace);
        const QImage aussen = gross.flaeche().Bild(), innen = box.flaeche().Bild();
        int draussen = 0, anders = 0, tinte = 0;
        for (int y = 0; y < kHoehe + 2 * rand; ++y) {
          for (int x = 0; x < kBreite + 2 * rand; ++x) {
            const bool drin = x >= rand && x < rand + kBreite && y >= rand && y < rand + kHoehe;
            const QRgb p = LogischesPixel(aussen, x, y);
            if (!drin) {
              draussen += p != grund;
            } else {
              anders += p != LogischesPixel(innen, x - rand, y - rand);
              tinte += p != grund;
            }
          }
        }
        EXPECT_EQ(draussen, 0);
        EXPECT_EQ(anders, 0);
        EXPECT_GT(tinte, 0);
      }
    }
  }
}

// A line too long for the box goes on from its last "=" that still fits, in
// an indented row; only where rows run out are the heights made smaller.
TEST_F(BeispielsatzTest, ALongLineWrapsAtAnEqualsSignBeforeTheHeightsShrink) {
  TBeispielzeile kurz{{Zahl(B(0, 2, 5)), Gleich(), Zahl(B(0, 6, 15))}};
  TBeispiel einfach{kurz};
  TBeispielsatz s = setzen(einfach);
  EXPECT_TRUE(Geordnet(einfach, s));
  EXPECT_EQ(s.Reihen, 1);
  EXPECT_EQ(s.Masse.BruchHoehe, box.Satz.BruchHoehe);
  EXPECT_EQ(s.Masse.GanzHoehe, box.Satz.GanzHoehe);
  EXPECT_EQ(s.Plaetze[0].X, 10) << "rows start 10 pixels in";
  EXPECT_EQ(s.Plaetze[0].Umriss.Oben, 0) << "the first row at the top";
  EXPECT_EQ(s.Plaetze[1].X, s.Plaetze[0].Umriss.Rechts + 5) << "5 pixels between pieces";

  TBeispielzeile lang;
  for (int i = 0; i < 6; ++i) {
    if (i > 0) lang.Glieder.push_back(Gleich());
    lang.Glieder.push_back(Zahl(B(i + 1, 7, 12)));
  }
  const TBeispiel umbrochen{lang};
  s = setzen(umbrochen);
  EXPECT_TRUE(Geordnet(umbrochen, s));
  EXPECT_EQ(s.Masse.BruchHoehe, box.Satz.BruchHoehe) << "wrapped, not made smaller";
  ASSERT_GE(s.Reihen, 2);
  for (std::size_t i = 1; i < s.Plaetze.size(); ++i) {
    const TPlatz& p = s.Plaetze[i];
    if (p.Reihe == s.Plaetze[i - 1].Reihe) continue;
    EXPECT_TRUE(lang.Glieder[p.Glied].art == TGlied::Art::Zeichen &&
                lang.Glieder[p.Glied].Rechenzeichen == '=')
        << "a further row starts with \"=\"";
    EXPECT_EQ(p.X, 30) << "indented";
  }

  TBeispiel hoch(6, kurz);
  s = setzen(hoch);
  EXPECT_TRUE(Geordnet(hoch, s));
  EXPECT_LT(s.Masse.BruchHoehe, box.Satz.BruchHoehe) << "six rows need smaller heights";
  EXPECT_EQ(s.Reihen, 6);
}

// What fits nowhere is left out rather than cut.
TEST_F(BeispielsatzTest, WhatFitsNoHeightIsLeftOut) {
  const TBeispiel zuViel(60, TBeispielzeile{{Zahl(B(0, 2, 5))}});
  const TBeispielsatz s = setzen(zuViel);
  EXPECT_FALSE(s.Passt);
  EXPECT_LT(s.Plaetze.size(), 60u);
  for (const TPlatz& p : s.Plaetze)
    EXPECT_TRUE((Rechteck{0, 0, kBreite, kHoehe}.Enthaelt(p.Umriss)));
}

// The example counts the rows and columns of a bar as the picture draws them.
TEST_F(BeispielsatzTest, TheGridOfTheExampleIsTheGridThePictureDraws) {
  PaintBox bildbox(nullptr);
  bildbox.resize(404, 124);
  Zufall farben;
  for (const std::int32_t nenner : TafelNenner) {
    for (std::int32_t zaehler = 1; zaehler < nenner; ++zaehler) {
      for (const std::uint8_t bildart : {kTafelVerteilt, kTafelAmStueck}) {
        TBruchBild bild;
        BruchSetzen(bild, 0, zaehler, nenner);
        bild.Bildart = bildart;
        BildZeichnen(bild, bildbox, farben);
        const TafelMass m = TafelGitter(zaehler, nenner, bildart);
        const Modus modus =
            bildart == kTafelVerteilt && zaehler <= nenner / 2 ? Modus::Verteilt : Modus::AmStueck;
        const TGitter Gitter = TafelRaster(nenner, modus, 124);
        EXPECT_EQ(m.Spalten, Gitter.Spalten) << zaehler << "/" << nenner << " kind " << +bildart;
        EXPECT_EQ(m.Zeilen, Gitter.Zeilen) << zaehler << "/" << nenner << " kind " << +bildart;
      }
    }
  }
}

}  // namespace
