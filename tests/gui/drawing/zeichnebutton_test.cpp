// SPDX-License-Identifier: GPL-3.0-or-later
// Board cells: the frame of an open and of a taken cell to the pixel, and
// what is drawn inside for each Zustand.
#include "gui/drawing/zeichnebutton.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/platform/paintbox.h"
#include "gui/platform/palette.h"
#include "tests/support/kontrast.h"
#include "tests/support/pixel.h"
#include "tests/support/satzmasse.h"

namespace {

constexpr int X = 20, Y = 10, W = 74, H = 74;

// The box is silver, so that lines and text backgrounds in button face show.
class ZelleTest : public ::testing::Test {
 protected:
  ZelleTest() : box(nullptr, clSilver) { box.resize(130, 100); }
  Zellansicht zelle(std::int32_t zustand, bool frei, TColor farbe) {
    Zellansicht B;
    B.X = X;
    B.Y = Y;
    B.Breite = W;
    B.Hoehe = H;
    B.Zustand = zustand;
    B.Frei = frei;
    B.Farbe = farbe;
    BruchSetzen(B.Ergebnis, 0, 5, 12);
    return B;
  }
  QRgb px(int x, int y) { return LogischesPixel(box.flaeche().Bild(), x, y); }
  static QRgb rgb(TColor c) { return QFarbe(c).rgb(); }

  PaintBox box;
};

TEST(Zellansicht, SetzeButtonStoresItsSevenValuesAndKeepsTheAnswer) {
  Zellansicht b;
  BruchSetzen(b.Ergebnis, 1, 2, 3);
  SetzeButton(b, 10, 20, 74, 64, 1, true, clYellow);
  EXPECT_EQ(b.X, 10);
  EXPECT_EQ(b.Y, 20);
  EXPECT_EQ(b.Breite, 74);
  EXPECT_EQ(b.Hoehe, 64);
  EXPECT_EQ(b.Zustand, 1);
  EXPECT_TRUE(b.Frei);
  EXPECT_EQ(b.Farbe, clYellow);
  EXPECT_EQ(b.Ergebnis.Zaehler, 2);
}

// Strictly inside: the frame lines X, X + Breite, Y and Y + Hoehe are outside.
TEST(Zellansicht, ImButtonIsTrueStrictlyInsideTheFrame) {
  Zellansicht b;
  SetzeButton(b, 100, 50, 74, 64, 1, true, clLime);
  struct Fall {
    std::int32_t px, py;
    bool drin;
  };
  const Fall faelle[] = {
      {100, 80, false},   // left frame line
      {174, 80, false},   // right frame line
      {130, 50, false},   // top frame line
      {130, 114, false},  // bottom frame line
      {100, 50, false},   // corner
      {174, 114, false},  // opposite corner
      {101, 80, true},    // just inside, each side
      {173, 80, true},   {130, 51, true},  {130, 113, true},
      {101, 51, true},   {173, 113, true}, {99, 80, false},  // outside
      {130, 115, false},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(ImButton(b, f.px, f.py), f.drin) << "(" << f.px << ", " << f.py << ")";
  }
}

// A board's cell on the screen: board 1 from the left edge, board 2 after a
// gap of 50 pixels, cells at the pitch and 6 pixels smaller; yellow discs on
// the left, green on the right; the drawing state counts the takings.
TEST(Zellansicht, CellsLieAtTheirPitchWithTheirBoardsColour) {
  struct Fall {
    int brett;
    Feld ort;
    std::int32_t zellgroesse;
    int treffer;
    Zellansicht soll;
  } const faelle[] = {
      {1, {1, 1}, 80, 0, {0, 0, 74, 74, 1, true, clYellow, {}}},
      {1, {2, 3}, 80, 1, {80, 160, 74, 74, 2, false, clYellow, {}}},
      {2, {1, 1}, 80, 0, {450, 0, 74, 74, 1, true, clLime, {}}},
      {2, {5, 5}, 46, 2, {230 + 50 + 184, 184, 40, 40, 3, false, clLime, {}}},
  };
  for (const Fall& f : faelle) {
    MyButton zelle;
    zelle.Ort = f.ort;
    BruchSetzen(zelle.Ergebnis, 0, 3, 4);
    for (int i = 0; i < f.treffer; ++i) Nehmen(zelle);
    const Zellansicht a = ZellansichtVon(zelle, f.brett, f.zellgroesse, Antwortform::Bruch);
    SCOPED_TRACE(std::to_string(f.brett) + ": " + std::to_string(f.ort.k) + "," +
                 std::to_string(f.ort.l));
    EXPECT_EQ(a.X, f.soll.X);
    EXPECT_EQ(a.Y, f.soll.Y);
    EXPECT_EQ(a.Breite, f.soll.Breite);
    EXPECT_EQ(a.Hoehe, f.soll.Hoehe);
    EXPECT_EQ(a.Zustand, f.soll.Zustand);
    EXPECT_EQ(a.Frei, f.soll.Frei);
    EXPECT_EQ(a.Farbe, f.soll.Farbe);
    EXPECT_EQ(a.Ergebnis.Zaehler, 3);
    EXPECT_EQ(a.Form, Antwortform::Bruch);
  }
}

TEST_F(ZelleTest, FrameIsRaisedWhileOpenAndSunkenOnceTaken) {
  struct Linie {
    const char* name;
    int x, y;  ///< a pixel of the line, away from its ends
    TColor offen, genommen;
  };
  const Linie linien[] = {
      {"outer top", X + 30, Y, clWhite, clGray},
      {"outer left", X, Y + 30, clWhite, clGray},
      {"inner top", X + 30, Y + 1, cl3DLight, clBtnFace},
      {"inner left", X + 1, Y + 30, cl3DLight, clBtnFace},
      {"inner bottom", X + 30, Y + H, clGray, clWhite},
      {"inner right", X + W, Y + 30, clGray, clWhite},
      {"outer bottom", X + 30, Y + H + 1, cl3DDkShadow, clBtnFace},
      {"outer right", X + W + 1, Y + 30, cl3DDkShadow, clBtnFace},
      // Corners: both lines start at the top-left and bottom-right ones; where
      // two lines end, the corner pixel is left out.
      {"outer top-left corner", X, Y, clWhite, clGray},
      {"outer bottom-right corner", X + W + 1, Y + H + 1, cl3DDkShadow, clBtnFace},
      {"outer top-right corner", X + W + 1, Y, clSilver, clSilver},
      {"outer bottom-left corner", X, Y + H + 1, clSilver, clSilver},
      {"inner top-right corner", X + W, Y + 1, clSilver, clSilver},
      {"inner bottom-left corner", X + 1, Y + H, clSilver, clSilver},
  };
  for (bool frei : {true, false}) {
    box.flaeche().Loeschen();
    ZeichneButton(zelle(frei ? 1 : 2, frei, clYellow), box);
    for (const Linie& l : linien) {
      EXPECT_EQ(px(l.x, l.y), rgb(frei ? l.offen : l.genommen))
          << l.name << (frei ? " (open)" : " (taken)");
    }
    EXPECT_EQ(px(X + W + 2, Y + 30), rgb(clSilver)) << "nothing beyond the frame";
  }
}

TEST_F(ZelleTest, ZustandDecidesBetweenAnswerDiscAndAnswerOnDisc) {
  struct Fall {
    std::int32_t zustand;
    bool frei;
    TColor farbe;
    bool scheibe, antwort;
    TColor textGrund;  ///< background of the answer's texts
  };
  const Fall faelle[] = {
      {1, true, clYellow, false, true, clBtnFace},
      {2, false, clYellow, true, false, clYellow},
      {3, false, clLime, true, false, clLime},
      {4, true, clRed, true, true, clRed},
  };
  const SatzMasse m = MasseVon(Bruch(0, 5, 12));
  for (const Fall& f : faelle) {
    SCOPED_TRACE("Zustand " + std::to_string(f.zustand));
    box.flaeche().Loeschen();
    const Zellansicht B = zelle(f.zustand, f.frei, f.farbe);
    ZeichneButton(B, box);
    // The answer is centred by its typeset width (2 + the bar, for a proper
    // fraction) on the cell's middle row.
    const int xb = X + W / 2 - (2 + m.wB) / 2, yb = Y + H / 2;
    const QRgb balken = f.antwort ? qRgb(0, 0, 0) : rgb(f.farbe);
    EXPECT_EQ(px(xb, yb), balken);
    EXPECT_EQ(px(xb + m.wB - 1, yb - 1), balken);
    EXPECT_NE(px(xb + m.wB, yb), qRgb(0, 0, 0)) << "bar ends after wB columns";
    if (f.antwort) {
      EXPECT_EQ(px(xb + (m.wB - m.wZ) / 2, yb - 3 - m.hN), rgb(f.textGrund)) << "numerator";
      EXPECT_EQ(px(xb + (m.wB - m.wN) / 2, yb + 3), rgb(f.textGrund)) << "denominator";
    }
    // The disc fills the box (X+3, Y+3)-(X+W-2, Y+H-2), in Farbe.
    const QRgb innen = f.scheibe ? rgb(f.farbe) : rgb(clSilver);
    EXPECT_EQ(px(X + 3, yb), innen) << "disc's left end";
    EXPECT_EQ(px(X + W - 3, yb), innen) << "disc's right end";
    EXPECT_EQ(px(X + W / 2, Y + 3), innen) << "disc's top";
    EXPECT_EQ(px(X + 2, yb), rgb(clSilver)) << "left of the disc";
    EXPECT_EQ(px(X + W - 2, yb), rgb(clSilver)) << "right of the disc";
    EXPECT_EQ(px(X + 8, Y + 8), rgb(clSilver)) << "corner outside the disc";
  }
}

// The keyboard's focus frame on every kind of cell: open, taken by either
// player, the red solution with its answer. It covers a band three pixels wide
// just inside the 3D frame, and every colour beside it, on both sides, differs
// from it by a contrast of at least 3:1. The cells lie on button face, as on
// the board.
TEST_F(ZelleTest, FocusFrameIsClearlyVisibleOnEveryKindOfCell) {
  PaintBox brett(nullptr, clBtnFace);
  brett.resize(130, 100);
  struct Fall {
    const char* name;
    std::int32_t zustand;
    bool frei;
    TColor farbe;
  } const faelle[] = {{"open", 1, true, clYellow},
                      {"yellow disc", 2, false, clYellow},
                      {"green disc", 2, false, clLime},
                      {"red solution", 4, false, clRed}};
  const QRgb rahmen = rgb(kFokusFarbe);
  const auto bild = [&](int x, int y) { return LogischesPixel(brett.flaeche().Bild(), x, y); };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    brett.flaeche().Loeschen();
    const Zellansicht B = zelle(f.zustand, f.frei, f.farbe);
    ZeichneButton(B, brett);
    ZeichneFokus(B, brett);
    double kleinster = 100;
    // Along each side: the band, and the pixels just outside and inside it.
    for (int t = 2; t < W - 1; ++t) {
      const struct {
        int x, y, dx, dy;  ///< first band pixel, and the step into the cell
      } seiten[] = {{X + 2, Y + t, 1, 0},
                    {X + W - 1, Y + t, -1, 0},
                    {X + t, Y + 2, 0, 1},
                    {X + t, Y + H - 1, 0, -1}};
      for (const auto& s : seiten) {
        for (int i = 0; i < kFokusBreite; ++i) {
          ASSERT_EQ(bild(s.x + i * s.dx, s.y + i * s.dy), rahmen) << s.x << "," << s.y;
        }
        // Beside the corners, the next pixel inside is the frame's other side.
        if (t < 2 + kFokusBreite || t >= W - 1 - kFokusBreite) continue;
        const QRgb aussen = bild(s.x - s.dx, s.y - s.dy);
        const QRgb innen = bild(s.x + kFokusBreite * s.dx, s.y + kFokusBreite * s.dy);
        kleinster = std::min({kleinster, Kontrast(rahmen, aussen), Kontrast(rahmen, innen)});
      }
    }
    EXPECT_GE(kleinster, 3.0);
    RecordProperty(std::string("kontrast_") + f.name, std::to_string(kleinster));
  }
}

// Taking the frame away leaves the cell exactly as it was drawn without it.
TEST_F(ZelleTest, FocusFrameLeavesNoTrace) {
  PaintBox brett(nullptr, clBtnFace);
  brett.resize(130, 100);
  for (const auto& [zustand, frei] :
       {std::pair{1, true}, std::pair{2, false}, std::pair{4, false}}) {
    const Zellansicht B = zelle(zustand, frei, clLime);
    brett.flaeche().Loeschen();
    ZeichneButton(B, brett);
    const QImage ohne = brett.flaeche().Bild();
    ZeichneFokus(B, brett);
    ASSERT_NE(brett.flaeche().Bild(), ohne);
    FokusEntfernen(B, brett);
    EXPECT_EQ(brett.flaeche().Bild(), ohne) << "Zustand " << zustand;
  }
}

}  // namespace
