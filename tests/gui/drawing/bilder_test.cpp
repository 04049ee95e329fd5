// Fraction pictures: which parts are shaded, where the bars and grids lie to
// the pixel, and what is left alone.
#include "gui/drawing/bilder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/exercises/zufall.h"
#include "gui/platform/paintbox.h"
#include "gui/platform/palette.h"
#include "tests/support/pixel.h"

namespace {

class BildTest : public ::testing::Test {
 protected:
  BildTest() : box(nullptr) {
    box.resize(221, 190);
    Farbzufall().Seed(7);
  }
  TBruchBild zeichnen(int zaehler, int nenner, std::uint8_t art) {
    TBruchBild bild;
    BruchSetzen(bild, 0, zaehler, nenner);
    bild.Bildart = art;
    BildZeichnen(bild, box);
    return bild;
  }
  // Something to show that a picture erases the box, or leaves it alone.
  void vorherFuellen() {
    box.canvas().Brush = {clBlue, PinselArt::Solid};
    box.canvas().FillRect(0, 0, box.Width(), box.Height());
  }
  const QImage& bild() { return box.flaeche().Bild(); }
  QRgb px(int x, int y) { return LogischesPixel(bild(), x, y); }
  static QRgb rgb(TColor c) { return QFarbe(c).rgb(); }

  PaintBox box;
  const QRgb C = rgb(clBtnFace);
};

// --- pies ---------------------------------------------------------------

enum class Fuellung { Leer, Schraffiert, Voll };

struct Sektor {
  int von, bis;  ///< degrees counter-clockwise from 3 o'clock
  Fuellung fuellung;
};

struct TorteFall {
  const char* name;
  int zaehler, nenner;
  std::uint8_t art;
  std::vector<Sektor> sektoren;
  friend void PrintTo(const TorteFall& f, std::ostream* os) { *os << f.name; }
};

// Share of red pixels inside a sector of the circle around (m, m), leaving out
// a margin along its radii, the centre and the circle, and the black radii
// that cross a solid sector.
double rotAnteil(const QImage& bild, int m, int r, const Sektor& s) {
  int rot = 0, alle = 0;
  for (int y = m - r; y <= m + r; ++y) {
    for (int x = m - r; x <= m + r; ++x) {
      const double d = std::hypot(x - m, y - m);
      double winkel = std::atan2(m - y, x - m) * 180 / std::numbers::pi;
      if (winkel < 0) winkel += 360;
      if (d < 0.25 * r || d > 0.9 * r || winkel < s.von + 4 || winkel > s.bis - 4) continue;
      const QRgb p = LogischesPixel(bild, x, y);
      if (p == qRgb(0, 0, 0)) continue;
      ++alle;
      if (p == qRgb(255, 0, 0)) ++rot;
    }
  }
  return alle == 0 ? 0 : static_cast<double>(rot) / alle;
}

class TorteTest : public BildTest, public ::testing::WithParamInterface<TorteFall> {};

TEST_P(TorteTest, ShadesExactlyTheSlicesOfItsKind) {
  const TorteFall& f = GetParam();
  vorherFuellen();
  zeichnen(f.zaehler, f.nenner, f.art);
  const int r = 190 / 2 - 2;
  for (const Sektor& s : f.sektoren) {
    const double anteil = rotAnteil(bild(), r, r, s);
    switch (s.fuellung) {
      case Fuellung::Leer: EXPECT_EQ(anteil, 0) << s.von << ".." << s.bis; break;
      case Fuellung::Schraffiert:
        EXPECT_GT(anteil, 0.05) << s.von << ".." << s.bis;
        EXPECT_LT(anteil, 0.5) << s.von << ".." << s.bis << ": a hatch leaves background";
        break;
      case Fuellung::Voll: EXPECT_GT(anteil, 0.99) << s.von << ".." << s.bis; break;
    }
  }
  // Black radii and circle; the rest of the box erased.
  EXPECT_EQ(px(r + r / 2, r), qRgb(0, 0, 0)) << "radius at 3 o'clock";
  EXPECT_EQ(px(1, r), qRgb(0, 0, 0)) << "circle at 9 o'clock";
  EXPECT_EQ(px(220, 189), C);
  EXPECT_EQ(px(2 * r + 1, r), C) << "circle ends at column 2r";
}

INSTANTIATE_TEST_SUITE_P(
    Torten, TorteTest,
    ::testing::Values(TorteFall{"Quarter",
                                1,
                                4,
                                kTorteVerteilt,
                                {{0, 90, Fuellung::Schraffiert},
                                 {90, 180, Fuellung::Leer},
                                 {180, 270, Fuellung::Leer},
                                 {270, 360, Fuellung::Leer}}},
                      TorteFall{"TwoFifthsSpreadOut",
                                2,
                                5,
                                kTorteVerteilt,
                                {{0, 72, Fuellung::Schraffiert},
                                 {72, 144, Fuellung::Leer},
                                 {144, 216, Fuellung::Schraffiert},
                                 {216, 360, Fuellung::Leer}}},
                      // From 3 o'clock clockwise: lower right, lower left, upper left.
                      TorteFall{"ThreeQuartersSolid",
                                3,
                                4,
                                kTorteAmStueck,
                                {{0, 90, Fuellung::Leer}, {90, 360, Fuellung::Voll}}},
                      TorteFall{"OneThirdSolid",
                                1,
                                3,
                                kTorteAmStueck,
                                {{0, 240, Fuellung::Leer}, {240, 360, Fuellung::Voll}}},
                      // More than half shaded: one solid sector whatever the kind asked.
                      // Nothing shaded is no sector at all, not the whole circle.
                      TorteFall{"NothingShaded", 0, 4, kTorteAmStueck, {{0, 360, Fuellung::Leer}}},
                      TorteFall{"FiveEighthsSpreadOutBecomesSolid",
                                5,
                                8,
                                kTorteVerteilt,
                                {{0, 135, Fuellung::Leer}, {135, 360, Fuellung::Voll}}}),
    ::testing::PrintToStringParamName());

TEST_F(BildTest, CirclePicturesWhoseDenominatorDoesNotDivide360LeaveTheBoxAlone) {
  for (std::uint8_t art : {kTorteVerteilt, kTorteAmStueck, kPizza}) {
    for (int nenner : {7, 11}) {
      vorherFuellen();
      const QImage vorher = bild().copy();
      zeichnen(1, nenner, art);
      EXPECT_EQ(bild(), vorher) << "kind " << int(art) << ", 1/" << nenner;
    }
  }
}

TEST_F(BildTest, KindTwelveAndAboveOnlyRemembersTheBox) {
  vorherFuellen();
  const QImage vorher = bild().copy();
  for (std::uint8_t art : {12, 200}) {
    const TBruchBild b = zeichnen(1, 4, art);
    EXPECT_EQ(b.Box, &box);
    EXPECT_EQ(bild(), vorher) << int(art);
  }
}

// --- one-row bar --------------------------------------------------------

// 3/7 spread out in a 221 x 190 box: pieces 27 wide sharing their borders,
// 63 high from row 63; the 1st, 3rd and 5th filled in one random colour.
TEST_F(BildTest, BarOfSevenLiesOnSharedBordersWithEveryOtherPieceFilled) {
  Zufall probe(7);
  vorherFuellen();
  zeichnen(3, 7, kStreifenVerteilt);
  const QRgb farbe = rgb(Bildfarben[probe.R(7)]);
  const int w = 27, oben = 63, unten = 126;
  for (int i = 0; i < 7; ++i) {
    const int x = i * (w - 1);
    SCOPED_TRACE("piece " + std::to_string(i + 1) + " at x = " + std::to_string(x));
    EXPECT_EQ(px(x, oben + 30), qRgb(0, 0, 0)) << "left border";
    EXPECT_EQ(px(x + w - 1, oben + 30), qRgb(0, 0, 0)) << "right border";
    EXPECT_EQ(px(x + 10, oben), qRgb(0, 0, 0)) << "top border";
    EXPECT_EQ(px(x + 10, unten - 1), qRgb(0, 0, 0)) << "bottom border";
    EXPECT_EQ(px(x + 10, oben - 1), C);
    EXPECT_EQ(px(x + 10, unten), C);
    EXPECT_EQ(px(x + 1, oben + 30), qRgb(255, 255, 255)) << "raised left edge";
    EXPECT_EQ(px(x + 2, oben + 30), rgb(cl3DLight));
    EXPECT_EQ(px(x + 10, oben + 1), qRgb(255, 255, 255)) << "raised top edge";
    EXPECT_EQ(px(x + 13, oben + 30), i % 2 == 0 && i < 6 ? farbe : C) << "inside";
  }
  EXPECT_EQ(px(6 * 26 + w, oben + 30), C) << "nothing after the last piece";
}

TEST_F(BildTest, BarTakesANewRandomColourOnEveryDrawing) {
  Zufall probe(7);
  for (int mal = 0; mal < 3; ++mal) {
    zeichnen(3, 7, kStreifenAmStueck);
    EXPECT_EQ(px(13, 90), rgb(Bildfarben[probe.R(7)])) << "drawing " << mal;
    EXPECT_EQ(px(2 * 26 + 13, 90), px(13, 90)) << "the first three pieces, in one piece";
    EXPECT_EQ(px(3 * 26 + 13, 90), C);
  }
}

// --- rows and columns ---------------------------------------------------

struct TafelFall {
  const char* name;
  int zaehler, nenner;
  std::uint8_t art;
  std::vector<std::string> gefuellt;  ///< one string per row, 'X' for a filled piece
  friend void PrintTo(const TafelFall& f, std::ostream* os) { *os << f.name; }
};

class TafelTest : public BildTest, public ::testing::WithParamInterface<TafelFall> {};

TEST_P(TafelTest, FillsExactlyTheGivenPieces) {
  const TafelFall& f = GetParam();
  Zufall probe(7);
  zeichnen(f.zaehler, f.nenner, f.art);
  const QRgb farbe = rgb(Bildfarben[probe.R(7)]);
  const int zeilen = static_cast<int>(f.gefuellt.size());
  const int spalten = static_cast<int>(f.gefuellt[0].size());
  const int cw = 190 / spalten - 1, ch = 190 / zeilen - 1;
  const Modus modus =
      f.art == kTafelVerteilt && f.zaehler <= f.nenner / 2 ? Modus::Verteilt : Modus::AmStueck;
  const TGitter Gitter = TafelRaster(f.nenner, modus, 190);
  EXPECT_EQ(Gitter.Spalten, spalten);
  EXPECT_EQ(Gitter.Zeilen, zeilen);
  EXPECT_EQ(Gitter.ZellBreite, cw);
  EXPECT_EQ(Gitter.ZellHoehe, ch);
  for (int j = 0; j < zeilen; ++j) {
    for (int i = 0; i < spalten; ++i) {
      const bool voll = f.gefuellt[j][i] == 'X';
      EXPECT_EQ(px(i * cw + cw / 2, j * ch + ch / 2), voll ? farbe : C)
          << "column " << i << ", row " << j;
      // Bevel: white and 3D-light lines inside the top and left edges, dark
      // shadow on the right border column.
      EXPECT_EQ(px(i * cw + 1, j * ch + ch / 2), qRgb(255, 255, 255));
      EXPECT_EQ(px(i * cw + 2, j * ch + ch / 2), rgb(cl3DLight));
      EXPECT_EQ(px(i * cw + cw / 2, j * ch + 1), qRgb(255, 255, 255));
      EXPECT_EQ(px((i + 1) * cw, j * ch + ch / 2), rgb(cl3DDkShadow));
    }
  }
  EXPECT_EQ(px(spalten * cw + 1, ch / 2), C) << "nothing right of the grid";
  EXPECT_EQ(px(cw / 2, zeilen * ch + 1), C) << "nothing below the grid";
}

INSTANTIATE_TEST_SUITE_P(Tafeln, TafelTest,
                         ::testing::Values(
                             // Spread out: standing tall, a checkerboard.
                             TafelFall{"FiveOf24SpreadOut",
                                       5,
                                       24,
                                       kTafelVerteilt,
                                       {"X.X.", ".X.X", "X...", "....", "....", "...."}},
                             // In one piece: lying wide, row by row.
                             TafelFall{"SeventeenOf24InOnePiece",
                                       17,
                                       24,
                                       kTafelAmStueck,
                                       {"XXXXXX", "XXXXXX", "XXXXX.", "......"}}),
                         [](const ::testing::TestParamInfo<TafelFall>& i) {
                           return std::string(i.param.name);
                         });

// --- pizza --------------------------------------------------------------

struct PizzaFall {
  const char* name;
  int breite, hoehe;
  int r;         ///< radius: half the square side, made even
  int gegessen;  ///< eighths eaten
  friend void PrintTo(const PizzaFall& f, std::ostream* os) { *os << f.name; }
};

class PizzaTest : public BildTest, public ::testing::WithParamInterface<PizzaFall> {};

// Z/8: the Z slices clockwise below the 3 o'clock line are eaten (shown in
// the background colour), the others show the pizza; the box is not erased
// outside the picture's square.
TEST_P(PizzaTest, EatenSlicesShowTheBackgroundAndTheRestThePizza) {
  const PizzaFall& f = GetParam();
  box.resize(f.breite, f.hoehe);
  vorherFuellen();
  zeichnen(f.gegessen, 8, kPizza);
  const auto punkt = [&](double grad, double anteil) {
    const double a = grad * std::numbers::pi / 180;
    return px(f.r + static_cast<int>(anteil * f.r * std::cos(a)),
              f.r - static_cast<int>(anteil * f.r * std::sin(a)));
  };
  for (int scheibe = 0; scheibe < 8; ++scheibe) {
    const double mitte = scheibe * 45 + 22.5;
    const bool gegessen = scheibe >= 8 - f.gegessen;
    for (double anteil : {0.35, 0.6, 0.85}) {
      if (gegessen) {
        EXPECT_EQ(punkt(mitte, anteil), C) << "slice at " << mitte << " degrees";
      } else {
        EXPECT_NE(punkt(mitte, anteil), C) << "slice at " << mitte << " degrees";
        EXPECT_NE(punkt(mitte, anteil), rgb(clBlue)) << "slice at " << mitte << " degrees";
      }
    }
  }
  EXPECT_EQ(px(f.r + f.r / 2, f.r), qRgb(0, 0, 0)) << "cut at 3 o'clock";
  EXPECT_EQ(px(0, f.r), qRgb(0, 0, 0)) << "circle at 9 o'clock";
  EXPECT_EQ(px(f.breite - 1, f.hoehe / 2), rgb(clBlue)) << "the box is not erased";
}

INSTANTIATE_TEST_SUITE_P(Groessen, PizzaTest,
                         ::testing::Values(PizzaFall{"HelpBox", 404, 124, 62, 3},  // help window
                                           PizzaFall{"GameBox", 256, 190, 94, 3},  // game window
                                           // Nothing eaten is the whole pizza, not none of it.
                                           PizzaFall{"NothingEaten", 256, 190, 94, 0}),
                         ::testing::PrintToStringParamName());

}  // namespace
