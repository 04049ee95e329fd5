// SPDX-License-Identifier: GPL-3.0-or-later
// Fraction pictures: which parts are shaded, where the bars and grids lie to
// the pixel, and what is left alone.
#include "gui/drawing/bilder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "core/exercises/zufall.h"
#include "gui/platform/paintbox.h"
#include "gui/platform/palette.h"
#include "tests/support/pixel.h"

namespace {

class BildTest : public ::testing::Test {
 protected:
  BildTest() : box(nullptr) { box.resize(221, 190); }
  TBruchBild zeichnen(int zaehler, int nenner, std::uint8_t art) {
    TBruchBild bild;
    BruchSetzen(bild, 0, zaehler, nenner);
    bild.Bildart = art;
    BildZeichnen(bild, box, farben);
    return bild;
  }
  // Something to show that a picture erases the box, or leaves it alone.
  void vorherFuellen(TColor farbe = clBlue) {
    box.canvas().Brush = {farbe, PinselArt::Solid};
    box.canvas().FillRect(0, 0, box.Width(), box.Height());
  }
  const QImage& bild() { return box.flaeche().Bild(); }
  QRgb px(int x, int y) { return LogischesPixel(bild(), x, y); }
  static QRgb rgb(TColor c) { return QFarbe(c).rgb(); }

  PaintBox box;
  Zufall farben{7};  ///< the bars' colours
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

// The boxes a circle picture is drawn in: the game window's task box at its
// two heights, a quarter of the window wide (221 with the largest cells, 136
// with the smallest), and the help window's.
constexpr std::pair<int, int> kKreisBoxen[] = {{221, 190}, {171, 150}, {136, 150}, {404, 124}};

// Denominators of the pies and pizzas the game draws: 2..11 where they divide 360.
constexpr int kKreisNenner[] = {2, 3, 4, 5, 6, 8, 9, 10};

// Where the lines of a circle picture lie: the circle's rim, and the radii
// from (r, r) to (r + trunc(r cos), r - trunc(r sin)) at every multiple of
// 360/teile degrees.
struct Kreislinien {
  double mx, my;  ///< centre of the circle, in pixel coordinates
  double radius;
  int r, teile;
  double weich;  ///< width of a soft edge of the picture inside the rim

  /// Inside the circle, at least abstand from its edge.
  bool innen(int x, int y, double abstand) const {
    return std::hypot(x - mx, y - my) < radius - abstand;
  }
  /// On one of the radii: at most half a pixel across from it, between the
  /// centre and the rim. Where r cos or r sin is a whole number, either
  /// neighbour of the end point counts: rounding may land on both sides.
  bool aufRadius(int x, int y) const {
    const double vx = x - r, vy = y - r;
    for (int i = 0; i < teile; ++i) {
      const double a = i * (360.0 / teile) * std::numbers::pi / 180;
      for (double d : {-1e-6, 1e-6}) {
        const double dx = std::trunc(r * std::cos(a) + d), dy = -std::trunc(r * std::sin(a) + d);
        const double laenge = std::hypot(dx, dy);
        const double entlang = (vx * dx + vy * dy) / laenge;
        const double quer = std::abs(vx * dy - vy * dx) / laenge;
        if (entlang >= -0.5 && entlang <= laenge + 2 && quer <= 0.5 + 1e-9) return true;
      }
    }
    return false;
  }
};

// The pie in a box of side S: radius r = S/2 - 2, circle in (1, 1, 2r+1, 2r+1).
Kreislinien torte(int S, int teile) {
  const int r = S / 2 - 2;
  return {r + 0.5, r + 0.5, static_cast<double>(r), r, teile, 0};
}

// The pizza's radius r read off the picture: its rim at 9 o'clock is the run
// of black pixels in column 0, centred on row r.
int pizzaRadius(const QImage& bild, int hoehe) {
  int oben = -1, unten = -1;
  for (int y = 0; y < hoehe; ++y) {
    if (LogischesPixel(bild, 0, y) != qRgb(0, 0, 0)) continue;
    if (oben < 0) oben = y;
    unten = y;
  }
  return (oben + unten) / 2;
}

// A pizza of radius r: circle in (0, 0, 2r+1, 2r+1). The picture's own edge,
// smoothed, lies just inside the rim.
Kreislinien pizza(int r, int teile) { return {double(r), double(r), r + 0.5, r, teile, 2.5}; }

// Pixels inside the circle that break the rule "a shaded part meets the rest
// only at a black line": a pixel of the rest beside a shaded one. Solid
// shading: any 4-neighbour. A hatch: along its line, a pixel of the rest
// between a shaded and a black one (a hatch that stops short of its radius).
// Returned as "x,y" for the failure message.
template <class Schattiert, class Rest>
std::vector<std::string> naehte(const QImage& bild, const Kreislinien& k, bool schraffiert,
                                Schattiert schattiert, Rest rest) {
  const QRgb schwarz = qRgb(0, 0, 0);
  const auto p = [&](int x, int y) { return LogischesPixel(bild, x, y); };
  std::vector<std::string> fehler;
  for (int y = 0; y <= 2 * k.r + 1; ++y) {
    for (int x = 0; x <= 2 * k.r + 1; ++x) {
      if (!k.innen(x, y, k.weich) || !rest(p(x, y))) continue;
      bool falsch = false;
      if (!schraffiert) {
        falsch = schattiert(p(x - 1, y)) || schattiert(p(x + 1, y)) || schattiert(p(x, y - 1)) ||
                 schattiert(p(x, y + 1));
      } else {
        const auto zwischen = [&](QRgb a, QRgb b) {
          return (schattiert(a) && b == schwarz) || (a == schwarz && schattiert(b));
        };
        if (y % 8 == 0) falsch = falsch || zwischen(p(x - 1, y), p(x + 1, y));
        if (x % 8 == 0) falsch = falsch || zwischen(p(x, y - 1), p(x, y + 1));
      }
      if (falsch) fehler.push_back(std::to_string(x) + "," + std::to_string(y));
    }
  }
  return fehler;
}

// Black pixels inside the circle, off its rim, that lie on none of its radii:
// a second line beside a radius.
std::vector<std::string> schwarzNebenDenRadien(const QImage& bild, const Kreislinien& k) {
  std::vector<std::string> fehler;
  for (int y = 0; y <= 2 * k.r + 1; ++y) {
    for (int x = 0; x <= 2 * k.r + 1; ++x) {
      if (k.innen(x, y, 1.5) && LogischesPixel(bild, x, y) == qRgb(0, 0, 0) && !k.aufRadius(x, y))
        fehler.push_back(std::to_string(x) + "," + std::to_string(y));
    }
  }
  return fehler;
}

std::string bereich(const std::vector<std::string>& pixel) {
  return std::to_string(pixel.size()) + " pixels, from " + pixel.front() + " to " + pixel.back();
}

// Only the black radii and circle show as lines: a shaded slice reaches its
// black radius, with no light line between them and no second black line
// beside it. Every pie the game draws (denominators 2..11 that divide 360,
// every numerator), solid and spread out, in every box it is drawn in.
TEST_F(BildTest, ShadedSlicesMeetTheirBlackRadiiWithoutASeam) {
  const auto rot = [](QRgb p) { return p == qRgb(255, 0, 0); };
  const auto rest = [](QRgb p) { return p != qRgb(255, 0, 0) && p != qRgb(0, 0, 0); };
  for (const auto& [breite, hoehe] : kKreisBoxen) {
    box.resize(breite, hoehe);
    for (int nenner : kKreisNenner) {
      const Kreislinien k = torte(std::min(breite, hoehe), nenner);
      for (int zaehler = 1; zaehler < nenner; ++zaehler) {
        for (std::uint8_t art : {kTorteAmStueck, kTorteVerteilt}) {
          zeichnen(zaehler, nenner, art);
          const std::string fall = std::to_string(zaehler) + "/" + std::to_string(nenner) +
                                   " kind " + std::to_string(art) + " in " +
                                   std::to_string(breite) + " x " + std::to_string(hoehe);
          const bool schraffiert = art == kTorteVerteilt && nenner / zaehler >= 2;
          const std::vector<std::string> naht = naehte(bild(), k, schraffiert, rot, rest);
          EXPECT_TRUE(naht.empty()) << fall << ": light beside red, " << bereich(naht);
          const std::vector<std::string> doppelt = schwarzNebenDenRadien(bild(), k);
          EXPECT_TRUE(doppelt.empty()) << fall << ": black off the radii, " << bereich(doppelt);
        }
      }
    }
  }
}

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

TEST_F(BildTest, KindTwelveAndAboveDrawsNothing) {
  vorherFuellen();
  const QImage vorher = bild().copy();
  for (std::uint8_t art : {12, 200}) {
    zeichnen(1, 4, art);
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
  int r;         ///< radius: even, its circle (2r + 1 pixels) within the square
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
                         ::testing::Values(PizzaFall{"HelpBox", 404, 124, 60, 3},  // help window
                                           PizzaFall{"GameBox", 256, 190, 94, 3},  // game window
                                           // Nothing eaten is the whole pizza, not none of it.
                                           PizzaFall{"NothingEaten", 256, 190, 94, 0}),
                         ::testing::PrintToStringParamName());

// The whole pizza lies in its box, inside its black rim: the rim is closed at
// 6 o'clock and 3 o'clock, and nothing of the picture lies outside it. The
// help window's box is 124 pixels high; the game window's task box 190 or
// 150, a quarter of the window wide.
TEST_F(BildTest, PizzaLiesWhollyInItsBoxWithinItsRim) {
  for (const auto& [breite, hoehe] : kKreisBoxen) {
    SCOPED_TRACE(std::to_string(breite) + " x " + std::to_string(hoehe));
    box.resize(breite, hoehe);
    vorherFuellen();
    zeichnen(3, 8, kPizza);
    const int r = pizzaRadius(bild(), hoehe);
    ASSERT_GT(r, 40);
    ASSERT_LT(2 * r, hoehe) << "the rim's lowest row lies in the box";
    ASSERT_LT(2 * r, breite) << "the rim's last column lies in the box";
    EXPECT_EQ(px(r, 2 * r), qRgb(0, 0, 0)) << "rim at 6 o'clock";
    EXPECT_EQ(px(2 * r, r), qRgb(0, 0, 0)) << "rim at 3 o'clock";
    EXPECT_EQ(px(r, 0), qRgb(0, 0, 0)) << "rim at 12 o'clock";
    int draussen = 0;
    for (int y = 0; y < hoehe; ++y) {
      for (int x = 0; x < std::min(breite, hoehe); ++x) {
        if (std::hypot(x - r, y - r) > r + 1 && px(x, y) != rgb(clBlue)) ++draussen;
      }
    }
    EXPECT_EQ(draussen, 0) << "pixels of the picture outside the rim";
  }
}

// The eaten part reaches the cuts that bound it, with no pizza and no second
// black line between: every pizza the game draws, in every box.
TEST_F(BildTest, EatenPartMeetsItsCutsWithoutASeam) {
  const QRgb grund = C;
  const auto gegessen = [grund](QRgb p) { return p == grund; };
  const auto belag = [grund](QRgb p) { return p != grund && p != qRgb(0, 0, 0); };
  for (const auto& [breite, hoehe] : kKreisBoxen) {
    box.resize(breite, hoehe);
    for (int nenner : kKreisNenner) {
      for (int zaehler = 1; zaehler < nenner; ++zaehler) {
        vorherFuellen(clBtnFace);  // the pizza does not erase its box
        zeichnen(zaehler, nenner, kPizza);
        const Kreislinien k = pizza(pizzaRadius(bild(), hoehe), nenner);
        const std::string fall = std::to_string(zaehler) + "/" + std::to_string(nenner) + " in " +
                                 std::to_string(breite) + " x " + std::to_string(hoehe);
        const std::vector<std::string> naht = naehte(bild(), k, false, gegessen, belag);
        EXPECT_TRUE(naht.empty()) << fall << ": pizza beside the eaten part, " << bereich(naht);
        const std::vector<std::string> doppelt = schwarzNebenDenRadien(bild(), k);
        EXPECT_TRUE(doppelt.empty()) << fall << ": black off the cuts, " << bereich(doppelt);
      }
    }
  }
}

// --- number lines -------------------------------------------------------

// Every box a number line is drawn in: the game's task box at each screen
// width (a quarter of the window wide, 190 or 150 high), the help's task box.
constexpr std::pair<int, int> kStrahlBoxen[] = {{221, 190}, {196, 190}, {196, 150}, {171, 150},
                                                {154, 150}, {136, 150}, {404, 124}};

struct StrahlFall {
  int zaehler, nenner;
  std::uint8_t art;
};
// The most ticks of each line the game draws (24 parts), the fewest, and
// points at the first tick, next to a whole and at the last tick.
constexpr StrahlFall kStrahlen[] = {
    {1, 12, kZahlenstrahlBis1},  {11, 12, kZahlenstrahlBis1}, {1, 2, kZahlenstrahlBis1},
    {13, 12, kZahlenstrahlBis2}, {23, 12, kZahlenstrahlBis2}, {3, 2, kZahlenstrahlBis2},
    {17, 8, kZahlenstrahlBis3},  {9, 8, kZahlenstrahlBis3},   {5, 2, kZahlenstrahlBis3},
};

// What a number line shows, read from its pixels alone.
struct Strahl {
  int achse = -1;                                 ///< the row of the line
  int links = 0, rechts = 0;                      ///< its first and last column
  std::vector<int> striche;                       ///< every tick's column, left to right
  std::vector<int> oben;                          ///< the top row of each tick
  std::vector<int> unten;                         ///< the bottom row of each tick
  int rot = -1;                                   ///< the red tick's column
  int rotLinks = 0, rotRechts = 0, rotUnten = 0;  ///< the red triangle: columns, lowest row
  std::vector<std::pair<int, int>> schriften;     ///< column ranges of the labels below
};

// The line is the row with the longest run of black; a tick is a column with
// ink two rows above it; the labels are the groups of inked columns below the
// lowest tick.
Strahl StrahlLesen(const QImage& bild, int S, QRgb grund) {
  const auto p = [&](int x, int y) { return LogischesPixel(bild, x, y); };
  const QRgb schwarz = qRgb(0, 0, 0), rot = qRgb(255, 0, 0);
  Strahl s;
  int laengste = 0;
  for (int y = 0; y < S; ++y) {
    int n = 0;
    for (int x = 0; x < S; ++x) n += p(x, y) == schwarz;
    if (n > laengste) laengste = n, s.achse = y;
  }
  if (s.achse < 2) return s;
  for (int x = 0; x < S; ++x) {
    if (p(x, s.achse) != schwarz && p(x, s.achse) != rot) continue;
    if (s.striche.empty() && p(x, s.achse - 2) == grund) continue;
    if (p(x, s.achse - 2) == grund) continue;
    s.striche.push_back(x);
    int o = s.achse, u = s.achse;
    while (o > 0 && p(x, o - 1) == p(x, s.achse - 2)) --o;
    while (u + 1 < S && p(x, u + 1) != grund && p(x, u + 1) == p(x, s.achse + 1)) ++u;
    s.oben.push_back(o);
    s.unten.push_back(u);
    if (p(x, s.achse - 2) == rot) s.rot = x;
  }
  for (int x = 0; x < S; ++x) {
    if (p(x, s.achse) == schwarz || p(x, s.achse) == rot) {
      if (s.links == 0 && s.rechts == 0) s.links = x;
      s.rechts = x;
    }
  }
  // The red triangle: red pixels off the red tick's column.
  s.rotLinks = S, s.rotRechts = -1;
  for (int y = 0; y < s.achse; ++y) {
    for (int x = 0; x < S; ++x) {
      if (p(x, y) != rot || x == s.rot) continue;
      s.rotLinks = std::min(s.rotLinks, x);
      s.rotRechts = std::max(s.rotRechts, x);
      s.rotUnten = std::max(s.rotUnten, y);
    }
  }
  const int tiefster =
      s.unten.empty() ? s.achse : *std::max_element(s.unten.begin(), s.unten.end());
  bool inGruppe = false;
  for (int x = 0; x < S; ++x) {
    bool tinte = false;
    for (int y = tiefster + 1; y < S; ++y) tinte |= p(x, y) != grund;
    if (tinte && !inGruppe) s.schriften.emplace_back(x, x);
    if (tinte) s.schriften.back().second = x;
    inGruppe = tinte;
  }
  return s;
}

class StrahlTest : public BildTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// In every box: ticks at equal whole-pixel distances from 0 to the end of the
// line, the wholes' ticks longer, the point's tick red with its triangle
// centred over it and above every tick, the wholes' labels centred under
// their ticks without touching one another; crisp (black, red and the
// background only on the line and the ticks), and nothing outside the
// picture's square (the help writes its solution right of it).
TEST_P(StrahlTest, TicksLieAtExactPlacesThePointOnItsTickTheLabelsApart) {
  const auto [breite, hoehe] = GetParam();
  box.resize(breite, hoehe);
  const int S = std::min(breite, hoehe);
  for (const StrahlFall& f : kStrahlen) {
    const int ganze = ZahlenstrahlGanze(f.art);
    SCOPED_TRACE(std::to_string(f.zaehler) + "/" + std::to_string(f.nenner) + " on 0.." +
                 std::to_string(ganze));
    vorherFuellen();
    zeichnen(f.zaehler, f.nenner, f.art);
    const Strahl s = StrahlLesen(bild(), S, C);
    const int teile = ganze * f.nenner;
    ASSERT_EQ(s.striche.size(), static_cast<std::size_t>(teile + 1));
    const int schritt = s.striche[1] - s.striche[0];
    EXPECT_GE(schritt, 4) << "ticks too close to tell apart";
    for (int i = 0; i <= teile; ++i) {
      EXPECT_EQ(s.striche[static_cast<std::size_t>(i)], s.striche[0] + i * schritt) << "tick " << i;
    }
    EXPECT_EQ(s.links, s.striche.front());
    EXPECT_EQ(s.rechts, s.striche.back());
    // The wholes' ticks reach further, above and below, than the parts'.
    // (1/2 on the line to 1 has no part's tick but the point's: the whole's
    // ticks are then compared with the line alone.)
    std::size_t teil = 1;  // a part's tick that is not the point's
    while (teil < s.striche.size() &&
           (static_cast<int>(teil) % f.nenner == 0 || static_cast<int>(teil) == f.zaehler)) {
      ++teil;
    }
    const bool mitTeil = teil < s.striche.size();
    const int teilOben = mitTeil ? s.oben[teil] : s.achse,
              teilUnten = mitTeil ? s.unten[teil] : s.achse;
    for (int i = 0; i <= teile; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (i == f.zaehler) continue;
      if (i % f.nenner == 0) {
        EXPECT_LT(s.oben[k], teilOben) << "tick " << i;
        EXPECT_GT(s.unten[k], teilUnten) << "tick " << i;
      } else {
        EXPECT_EQ(s.oben[k], teilOben) << "tick " << i;
        EXPECT_EQ(s.unten[k], teilUnten) << "tick " << i;
      }
    }
    // The point: its own tick, red, the triangle over it and above all ticks.
    EXPECT_EQ(s.rot, s.striche[static_cast<std::size_t>(f.zaehler)]);
    EXPECT_LE(std::abs((s.rot - s.rotLinks) - (s.rotRechts - s.rot)), 1)
        << s.rotLinks << ".." << s.rotRechts << " around " << s.rot;
    for (std::size_t k = 0; k < s.oben.size(); ++k) {
      if (static_cast<int>(k) != f.zaehler) EXPECT_LT(s.rotUnten, s.oben[k]) << "tick " << k;
    }
    // The labels 0, 1, ...: one under each whole, apart from each other.
    ASSERT_EQ(s.schriften.size(), static_cast<std::size_t>(ganze + 1));
    for (int g = 0; g <= ganze; ++g) {
      const auto [von, bis] = s.schriften[static_cast<std::size_t>(g)];
      const int strich = s.striche[static_cast<std::size_t>(g * f.nenner)];
      EXPECT_LE(std::abs((von + bis) / 2 - strich), 2) << "label " << g;
      if (g > 0) {
        EXPECT_GT(von, s.schriften[static_cast<std::size_t>(g - 1)].second + 1) << "label " << g;
      }
    }
    // Crisp: the line's row and the rows of the parts' ticks hold no shade between.
    for (int y = teilOben; y <= teilUnten; ++y) {
      for (int x = 0; x < S; ++x) {
        const QRgb q = px(x, y);
        ASSERT_TRUE(q == C || q == qRgb(0, 0, 0) || q == qRgb(255, 0, 0))
            << "pixel " << x << "," << y << " is " << std::hex << q;
      }
    }
    // Inside the square: the rest of the box is erased and left empty.
    for (int y = 0; y < hoehe; ++y) {
      for (int x = S; x < breite; ++x) ASSERT_EQ(px(x, y), C) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boxen, StrahlTest, ::testing::ValuesIn(kStrahlBoxen),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& i) {
                           return std::to_string(i.param.first) + "x" +
                                  std::to_string(i.param.second);
                         });

// A record no number line can show (no parts, a point beyond the line's end)
// leaves the box alone.
TEST_F(BildTest, NumberLineWithoutPartsOrWithItsPointOffTheLineDrawsNothing) {
  for (const StrahlFall f :
       {StrahlFall{1, 0, kZahlenstrahlBis1}, StrahlFall{5, 2, kZahlenstrahlBis2},
        StrahlFall{-1, 4, kZahlenstrahlBis3}}) {
    vorherFuellen();
    zeichnen(f.zaehler, f.nenner, f.art);
    EXPECT_EQ(px(0, 0), rgb(clBlue));
    EXPECT_EQ(px(box.Width() / 2, box.Height() / 2), rgb(clBlue));
  }
}

}  // namespace
