// SPDX-License-Identifier: GPL-3.0-or-later
// The worked examples in the help window: the examples of the kinds that had
// one before, to the pixel against rows drawn piece by piece; every kind at the
// smallest and the largest font heights of the game fits the window, and its
// explanation never covers its example.
#include <gtest/gtest.h>

#include <QLabel>
#include <string>

#include "core/exercises/beispiel.h"
#include "core/exercises/katalog.h"
#include "tests/gui/windows/hilfefenster.h"
#include "tests/support/hilfefaelle.h"

namespace {

// Where the moved label lies over the example box, the window shows the example
// unchanged: the label draws no background, and its longest lines end before the box.
class HilfefensterLage : public Hilfefenster {
 protected:
  int abweichendUnterDemText() {
    const QImage fenster = hilfe.grab().toImage();
    const QRect ueber = hilfe.Label3->geometry().intersected(hilfe.BeispielBox->geometry());
    EXPECT_FALSE(ueber.isEmpty());
    int abweichend = 0;
    for (int y = ueber.top(); y <= ueber.bottom(); ++y) {
      for (int x = ueber.left(); x <= ueber.right(); ++x) {
        const QPoint p = QPoint(x, y) - hilfe.BeispielBox->pos();
        if (LogischesPixel(fenster, x, y) != LogischesPixel(beispielbild(), p.x(), p.y())) {
          ++abweichend;
        }
      }
    }
    return abweichend;
  }
};

TEST_F(HilfefensterLage, TheExplanationNeverCoversTheExample) {
  const struct {
    std::int32_t art;
    TBruch b1;
    std::string op;
    TBruch b2, ergebnis;
  } faelle[] = {
      {122, Bruch(5, 0, 0), " von ", Bruch(37, 0, 0), Bruch(0, 5, 37)},
      {131, Bruch(0, 0, 1), "Erweitere mit 3: ", Bruch(0, 2, 5), Bruch(0, 6, 15)},
      {110, Bruch(0, 0, 1), "   ", Bruch(2, 3, 4), Bruch(0, 11, 4)},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.art);
    Aufgabe(f.art, f.b1, f.op, f.b2, f.ergebnis);
    oeffnen();
    EXPECT_EQ(abweichendUnterDemText(), 0);
    schliessen();
  }
}

// Every kind at the smallest and the largest font heights of the game: the
// explanation ends above the buttons and left of the example, which it never
// covers; the example fits its box; the task line with its solution stays
// whole inside the task box.
TEST_F(HilfefensterLage, EveryKindFitsTheWindowAtTheSmallestAndTheLargestSize) {
  const QRgb grund = QFarbe(clBtnFace).rgb();
  for (const Schriftmasse& masse : {kKleinsteSchrift, kGroessteSchrift}) {
    hilfe.SetzeSchriftmasse(masse);
    for (const std::int32_t art : AlleArten()) {
      for (std::uint32_t seed = 1; seed <= 9; ++seed) {
        // Every third task from the ranges of groß, the widest numbers.
        const Zahlenraumstufe stufe =
            seed % 3 == 0 ? Zahlenraumstufe::Gross : Zahlenraumstufe::Mittel;
        SCOPED_TRACE(testing::Message()
                     << "kind " << art << ", seed " << seed << ", heights " << masse.GanzHoehe
                     << "/" << masse.BruchHoehe << ", stufe " << static_cast<int>(stufe));
        const Hilfefall fall = GezogeneAufgabe(art, seed, seed % 2 == 0, stufe);
        Aufgabe(fall);
        oeffnen();
        QLabel& text = *hilfe.Label3;
        EXPECT_LE(text.y() + text.heightForWidth(text.width()), hilfe.LoesButton->y())
            << "the explanation ends above the buttons";
        EXPECT_LE(text.x() + text.contentsRect().right(), hilfe.BeispielBox->x() - 1);
        EXPECT_EQ(abweichendUnterDemText(), 0);
        EXPECT_TRUE(hilfe.Beispielsatz().Passt);
        EXPECT_FALSE(beispielLeer());

        hilfe.LoesButton->click();
        const QImage bild = aufgabenbild();
        int amRand = 0;
        for (int y = 0; y < 124; ++y) {
          for (int x = 401; x < 404; ++x) amRand += LogischesPixel(bild, x, y) != grund;
        }
        // The pictures sit at the top-left corner of the box; a task line stays off the edges.
        for (int x = 0; x < 404 && !IstBildart(art); ++x) {
          for (const int y : {0, 1, 122, 123}) amRand += LogischesPixel(bild, x, y) != grund;
        }
        EXPECT_EQ(amRand, 0) << "nothing cut at the task box's edges";
        schliessen();
      }
    }
  }
}

// 110: 1 = D/D, then W = (W * D)/D = WD/D, then WD/D + N/D = (WD + N)/D, the
// task's answer, one row each from the top of the box.
TEST_F(Hilfefenster, Kind110ExampleBuildsTheImproperFractionInThreeLines) {
  const struct {
    TBruch aufgabe;
    std::string produkt;  // written-out numerator of the second line
  } faelle[] = {{Bruch(2, 3, 4), "2 * 4"}, {Bruch(1, 1, 2), "1 * 2"}};
  for (const auto& f : faelle) {
    const std::int32_t W = f.aufgabe.Ganze, N = f.aufgabe.Zaehler, D = f.aufgabe.Nenner;
    SCOPED_TRACE(f.produkt);
    Aufgabe(110, Bruch(0, 0, 1), "   ", f.aufgabe, Bruch(0, W * D + N, D));
    oeffnen();
    ASSERT_EQ(hilfe.Beispiel().size(), 3u);
    const TBruch& ausgeschrieben = hilfe.Beispiel()[1].Glieder[2].Bruch;
    EXPECT_EQ(ausgeschrieben.ZaehlerText, f.produkt);
    EXPECT_EQ(ausgeschrieben.NennerText, std::to_string(D));
    const QImage erwartet = Referenz(*hilfe.BeispielBox, [&](PaintBox& b) {
      ReiheZeichnen(b, {S(Bruch(1, 0, 1)), S("="), S(Bruch(0, D, D))}, Achse(0));
      ReiheZeichnen(b,
                    {S(Bruch(W, 0, 1)), S("="),
                     S(Ausgeschrieben(Bruch(0, W * D, D), f.produkt, std::to_string(D))), S("="),
                     S(Bruch(0, W * D, D))},
                    Achse(1));
      ReiheZeichnen(
          b, {S(Bruch(0, W * D, D)), S("+"), S(Bruch(0, N, D)), S("="), S(Bruch(0, W * D + N, D))},
          Achse(2));
    });
    EXPECT_TRUE(beispielbild() == erwartet);
    EXPECT_TRUE(aufgabenbild() == aufgabenzeile(*hilfe.PaintBox1));
    schliessen();
  }
}

TEST_F(Hilfefenster, Kind122ShowsTaskAndAnswerInTheExampleBox) {
  Aufgabe(122, Bruch(5, 0, 0), " von ", Bruch(37, 0, 0), Bruch(0, 5, 37));
  oeffnen();
  const QImage erwartet = Referenz(*hilfe.BeispielBox, [](PaintBox& b) {
    ReiheZeichnen(b, {S(Bruch(5, 0, 0)), S("von"), S(Bruch(37, 0, 0)), S("="), S(Bruch(0, 5, 37))},
                  Achse(0));
  });
  EXPECT_TRUE(beispielbild() == erwartet);
}

// 111 and 121 had an explanation only; now their example works the task out too.
TEST_F(Hilfefenster, Kinds111And121ShowTheirStepsToTheAnswer) {
  Aufgabe(111, Bruch(0, 0, 1), "   ", Bruch(0, 11, 4), Bruch(2, 3, 4));
  oeffnen();
  EXPECT_FALSE(beispielLeer());
  ASSERT_EQ(hilfe.Beispiel().size(), 2u);
  const QImage erwartet111 = Referenz(*hilfe.BeispielBox, [](PaintBox& b) {
    ReiheZeichnen(b, {S(Bruch(0, 11, 4)), S("="), S(Bruch(0, 8, 4)), S("+"), S(Bruch(0, 3, 4))},
                  Achse(0));
  });
  // The second line, "= 2 + 3/4 = 2 3/4", is indented below the first.
  EXPECT_TRUE(beispielbild().copy(
                  0, 0, 254, Achse(0) + 3 + TextHoehe(hilfe.BeispielBox->Satz.BruchHoehe) + 1) ==
              erwartet111.copy(0, 0, 254,
                               Achse(0) + 3 + TextHoehe(hilfe.BeispielBox->Satz.BruchHoehe) + 1));
  EXPECT_EQ(hilfe.Beispielsatz().Reihen, 2);
  schliessen();

  Aufgabe(121, Bruch(0, 3, 4), " von ", Bruch(20, 0, 1), Bruch(15, 0, 1));
  oeffnen();
  EXPECT_FALSE(beispielLeer());
  ASSERT_EQ(hilfe.Beispiel().size(), 2u);
  const TBruch& ende = hilfe.Beispiel()[1].Glieder.back().Bruch;
  EXPECT_EQ(ende.Ganze, 15);
  EXPECT_EQ(ende.Nenner, 1);
}

// 131 and 132: the task fraction, "=", the same with both parts written out
// with the factor, "=" and the answer, from (10, 25); a whole part shows on
// every fraction.
TEST_F(Hilfefenster, ExpandingAndReducingWriteTheFactorOutInBothParts) {
  const struct {
    std::int32_t art;
    std::string op;
    TBruch aufgabe, ergebnis;
    std::string zaehler, nenner;
  } faelle[] = {
      {131, "Erweitere mit 3: ", Bruch(0, 2, 5), Bruch(0, 6, 15), "2 * 3", "5 * 3"},
      {131, "Erweitere mit 2: ", Bruch(1, 1, 3), Bruch(1, 2, 6), "1 * 2", "3 * 2"},
      {132, "Kürze mit 3: ", Bruch(0, 6, 15), Bruch(0, 2, 5), "6 : 3", "15 : 3"},
      {131, "Erweitere mit 12: ", Bruch(0, 11, 12), Bruch(0, 132, 144), "11 * 12", "12 * 12"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.zaehler);
    Aufgabe(f.art, Bruch(0, 0, 1), f.op, f.aufgabe, f.ergebnis);
    oeffnen();
    ASSERT_EQ(hilfe.Beispiel().size(), 1u);
    const auto& zeile = hilfe.Beispiel()[0].Glieder;
    ASSERT_EQ(zeile.size(), 5u);
    const TBruch& links = zeile[0].Bruch;
    const TBruch& rechts = zeile[2].Bruch;
    EXPECT_EQ(zeile[1].Text, "=");
    EXPECT_EQ(zeile[3].Text, "=");
    EXPECT_EQ(links.GanzeText, f.aufgabe.GanzeText);
    EXPECT_EQ(links.ZaehlerText, f.aufgabe.ZaehlerText);
    EXPECT_EQ(rechts.GanzeText, f.aufgabe.GanzeText);
    EXPECT_EQ(rechts.ZaehlerText, f.zaehler);
    EXPECT_EQ(rechts.NennerText, f.nenner);
    const QImage erwartet = Referenz(*hilfe.BeispielBox, [&](PaintBox& b) {
      ReiheZeichnen(b,
                    {S(f.aufgabe), S("="), S(Ausgeschrieben(f.ergebnis, f.zaehler, f.nenner)),
                     S("="), S(f.ergebnis)},
                    25);
    });
    EXPECT_EQ(Achse(0), 25);
    EXPECT_TRUE(beispielbild() == erwartet);
    schliessen();
  }
}

TEST_F(Hilfefenster, Kind303WritesTheProductOutNextToTheTask) {
  Aufgabe(303, Bruch(0, 2, 3), "*", Bruch(0, 3, 4), Bruch(0, 6, 12));
  oeffnen();
  EXPECT_EQ(Produktbruch(fall.Aufgabe).ZaehlerText, "2 * 3");
  EXPECT_EQ(Produktbruch(fall.Aufgabe).NennerText, "3 * 4");
  const QImage erwartet = Referenz(*hilfe.BeispielBox, [](PaintBox& b) {
    ReiheZeichnen(
        b,
        {S(Bruch(0, 2, 3)), S("*"), S(Bruch(0, 3, 4)), S("="),
         S(Ausgeschrieben(Bruch(0, 6, 12), "2 * 3", "3 * 4")), S("="), S(Bruch(0, 6, 12))},
        Achse(0));
  });
  EXPECT_TRUE(beispielbild() == erwartet);
}

// Each showing starts from blank boxes: nothing of the last opening stays,
// neither its example nor its solution.
TEST_F(Hilfefenster, EachShowingStartsFromBlankBoxes) {
  Aufgabe(131, Bruch(0, 0, 1), "Erweitere mit 3: ", Bruch(0, 2, 5), Bruch(0, 6, 15));
  oeffnen();
  EXPECT_NE(ErsteSpalteAb(beispielbild(), 10, 254, 187), -1) << "the example is drawn";
  EXPECT_EQ(ErsteSpalteAb(beispielbild(), 0, 254, 187), 10) << "starting at x 10";
  hilfe.LoesButton->click();
  schliessen();

  Aufgabe(101, Bruch(0, 1, 5), "+", Bruch(0, 2, 5), Bruch(0, 3, 5));
  oeffnen();
  THelpForm neu(kontext);
  neu.SetzeFall(fall);
  neu.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(beispielbild() == neu.BeispielBox->flaeche().Bild()) << "only 101's example";
  EXPECT_TRUE(aufgabenbild() == aufgabenzeile(*hilfe.PaintBox1)) << "no solution of the last one";
  neu.Button1->click();

  // Nothing to work with: the box stays blank.
  schliessen();
  fall = Hilfefall{};
  oeffnen();
  EXPECT_TRUE(beispielLeer());
}

}  // namespace
