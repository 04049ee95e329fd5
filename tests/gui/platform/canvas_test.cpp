// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel rules of the canvas: what the drawing code of the game relies on.
// Checked at the logical pixel, so the same tests hold at a device pixel ratio
// of 2 (ctest runs them once more with QT_SCALE_FACTOR=2).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "gui/platform/canvas.h"
#include "gui/platform/flaeche.h"
#include "gui/platform/paintbox.h"
#include "gui/platform/palette.h"
#include "gui/platform/schrift.h"
#include "tests/support/pixel.h"

namespace {

class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : box(nullptr) { box.resize(120, 80); }
  PaintBox box;
  Canvas& c = box.canvas();
  QRgb px(int x, int y) { return LogischesPixel(box.flaeche().Bild(), x, y); }
  const QRgb grund = QFarbe(clBtnFace).rgb();
};

TEST_F(CanvasTest, RectangleCoversLeftTopButNotRightBottomEdge) {
  c.Pen.Color = clBlack;
  c.Brush = {clWhite, PinselArt::Solid};
  c.Rectangle(2, 2, 7, 6);
  EXPECT_EQ(px(2, 2), qRgb(0, 0, 0));
  EXPECT_EQ(px(6, 2), qRgb(0, 0, 0)) << "last column x2-1 is outline";
  EXPECT_EQ(px(2, 5), qRgb(0, 0, 0)) << "last row y2-1 is outline";
  EXPECT_EQ(px(7, 3), grund) << "x2 itself is outside";
  EXPECT_EQ(px(3, 6), grund) << "y2 itself is outside";
  EXPECT_EQ(px(4, 3), qRgb(255, 255, 255)) << "inside with the brush";
}

TEST_F(CanvasTest, ClearBrushRectangleLeavesInside) {
  c.Brush.Style = PinselArt::Clear;
  c.Rectangle(0, 0, 10, 10);
  EXPECT_EQ(px(5, 5), grund);
  EXPECT_EQ(px(9, 5), qRgb(0, 0, 0));
}

TEST_F(CanvasTest, FillRectUsesBrushOnlyWithExclusiveEdges) {
  c.Pen.Color = clRed;
  c.Brush = {clBlue, PinselArt::Solid};
  c.FillRect(10, 10, 13, 12);
  EXPECT_EQ(px(10, 10), qRgb(0, 0, 255));
  EXPECT_EQ(px(12, 11), qRgb(0, 0, 255));
  EXPECT_EQ(px(13, 11), grund);
  EXPECT_EQ(px(12, 12), grund);
}

TEST_F(CanvasTest, LineToLeavesEndPointAndMovesPosition) {
  struct Fall {
    int x0, y0, x1, y1;
    std::vector<std::pair<int, int>> gesetzt;
  };
  const Fall faelle[] = {
      {1, 1, 5, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},    // horizontal
      {7, 9, 7, 5, {{7, 9}, {7, 8}, {7, 7}, {7, 6}}},    // vertical, upwards
      {20, 20, 23, 23, {{20, 20}, {21, 21}, {22, 22}}},  // diagonal
  };
  for (const Fall& f : faelle) {
    c.MoveTo(f.x0, f.y0);
    c.LineTo(f.x1, f.y1);
    EXPECT_EQ(c.PenPos, (Punkt{f.x1, f.y1}));
    for (auto [x, y] : f.gesetzt) EXPECT_EQ(px(x, y), qRgb(0, 0, 0)) << x << "," << y;
    EXPECT_EQ(px(f.x1, f.y1), grund) << "end point " << f.x1 << "," << f.y1;
  }
}

// A pen of width d covers a d x d square around every pixel of the one-pixel
// line, (d-1)/2 pixels up and left of it; in every direction, at every width.
TEST_F(CanvasTest, WidePenCoversASquareAroundEveryPixelOfTheLine) {
  struct Fall {
    const char* name;
    int x0, y0, x1, y1;
  };
  const Fall faelle[] = {
      {"right", 10, 20, 30, 20}, {"left", 30, 20, 10, 20},     {"down", 20, 10, 20, 30},
      {"up", 20, 30, 20, 10},    {"diagonal", 10, 10, 30, 30}, {"steep back", 30, 10, 24, 30},
  };
  for (int breite : {1, 2, 3}) {
    for (const Fall& f : faelle) {
      c.Pen = {clBlack, breite};
      box.flaeche().Loeschen();
      c.MoveTo(f.x0, f.y0);
      c.LineTo(f.x1, f.y1);
      // The pixels of the one-pixel line (its rule is checked above).
      PaintBox duenn(nullptr);
      duenn.resize(120, 80);
      duenn.canvas().MoveTo(f.x0, f.y0);
      duenn.canvas().LineTo(f.x1, f.y1);
      std::vector<QPoint> linie;
      for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) {
          if (LogischesPixel(duenn.flaeche().Bild(), x, y) == qRgb(0, 0, 0))
            linie.emplace_back(x, y);
        }
      }
      ASSERT_EQ(linie.size(),
                static_cast<std::size_t>(std::max(std::abs(f.x1 - f.x0), std::abs(f.y1 - f.y0))))
          << f.name;
      const int v = (breite - 1) / 2;
      for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) {
          const bool bedeckt = std::any_of(linie.begin(), linie.end(), [&](const QPoint& q) {
            return x >= q.x() - v && x < q.x() - v + breite && y >= q.y() - v &&
                   y < q.y() - v + breite;
          });
          ASSERT_EQ(px(x, y) == qRgb(0, 0, 0), bedeckt)
              << f.name << ", width " << breite << ", at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(CanvasTest, TextBackgroundOpaqueWithSolidBrushTransparentWithClear) {
  c.Font.Name = "Arial";
  c.Font.Height = 22;
  c.Brush = {clYellow, PinselArt::Solid};
  c.TextOut(5, 5, "1");
  const int w = c.TextWidth("1");
  EXPECT_EQ(c.PenPos, (Punkt{5 + w, 5}));
  // The top row of the cell lies in the internal leading: background only.
  EXPECT_EQ(px(5, 5), qRgb(255, 255, 0));
  EXPECT_EQ(px(5 + w - 1, 5), qRgb(255, 255, 0));
  EXPECT_EQ(px(5 + w, 5), grund);

  c.Brush.Style = PinselArt::Clear;
  c.TextOut(60, 5, "1");
  EXPECT_EQ(px(60, 5), grund);
}

TEST_F(CanvasTest, FontHeightIsTheCellHeight) {
  c.Font.Name = "Arial";
  for (int h : {14, 15, 17, 20, 22, 24, 26, 29, 34, 38}) {
    c.Font.Height = h;
    EXPECT_LE(c.TextHeight("Tg"), h);
    EXPECT_GE(c.TextHeight("Tg"), h - 1) << "cell height " << h;
  }
  c.Font.Height = -16;  // a character height: the cell is taller
  EXPECT_GT(c.TextHeight("Tg"), 16);
}

TEST_F(CanvasTest, PieRunsCounterClockwiseFromStartToEndRay) {
  c.Pen.Color = clRed;
  c.Brush = {clRed, PinselArt::Solid};
  // From 3 o'clock to 12 o'clock: the upper right quarter.
  c.Pie(0, 0, 41, 41, 40, 20, 20, 0);
  EXPECT_EQ(px(30, 10), qRgb(255, 0, 0));
  EXPECT_EQ(px(10, 10), grund);
  EXPECT_EQ(px(10, 30), grund);
  EXPECT_EQ(px(30, 30), grund);
}

TEST_F(CanvasTest, PieWithEqualRaysIsTheWholeEllipse) {
  c.Pen.Color = clRed;
  c.Brush = {clRed, PinselArt::Solid};
  c.Pie(0, 0, 41, 41, 40, 20, 40, 20);
  for (auto [x, y] : {std::pair{30, 10}, {10, 10}, {10, 30}, {30, 30}}) {
    EXPECT_EQ(px(x, y), qRgb(255, 0, 0)) << x << "," << y;
  }
}

// A pie's rays start at the middle pixel of its box (for an even size the
// upper left of the middle ones): a line drawn with LineTo from there to a
// pixel of a ray covers the pie's radius, and the filling meets that line
// from its own side, with neither a gap nor a pixel across.
TEST_F(CanvasTest, PieRadiiLieOnTheLinesFromTheMiddlePixel) {
  const QPoint mitte(30, 30);  // the box (1, 1, 61, 61) is 60 pixels wide
  const std::pair<QPoint, QPoint> strahlen[] = {
      {{60, 30}, {30, 0}}, {{55, 18}, {23, 57}}, {{10, 5}, {72, 50}}, {{37, 59}, {0, 16}}};
  for (const auto& [von, bis] : strahlen) {
    c.Brush = {clWhite, PinselArt::Solid};
    c.FillRect(0, 0, 120, 80);
    c.Pen.Color = clBlue;
    c.Brush = {clRed, PinselArt::Solid};
    c.Pie(1, 1, 61, 61, von.x(), von.y(), bis.x(), bis.y());
    c.Pen.Color = clBlack;
    for (const QPoint& ende : {von, bis}) {
      c.MoveTo(mitte.x(), mitte.y());
      c.LineTo(ende.x(), ende.y());
    }
    const auto rot = [&](int x, int y) { return px(x, y) == qRgb(255, 0, 0); };
    for (int y = 2; y < 59; ++y) {
      for (int x = 2; x < 59; ++x) {
        // Short of the rim and of every ray's pixel, where the lines end.
        if (std::hypot(x - mitte.x(), y - mitte.y()) > 26) continue;
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_NE(px(x, y), qRgb(0, 0, 255)) << "a radius off the line";
        if (px(x, y) == qRgb(255, 255, 255)) {
          EXPECT_FALSE(rot(x - 1, y) || rot(x + 1, y) || rot(x, y - 1) || rot(x, y + 1))
              << "filling and outside meet without the line between";
        }
      }
    }
  }
}

TEST_F(CanvasTest, EllipseKeepsRightAndBottomEdgesExclusive) {
  c.Pen.Color = clBlack;
  c.Brush = {clBlack, PinselArt::Solid};
  c.Ellipse(0, 0, 21, 21);
  EXPECT_EQ(px(10, 10), qRgb(0, 0, 0));
  EXPECT_EQ(px(20, 10), qRgb(0, 0, 0));
  EXPECT_EQ(px(21, 10), grund);
  EXPECT_EQ(px(10, 21), grund);
}

TEST_F(CanvasTest, CrossHatchPaintsLinesAndLeavesBackgroundBetween) {
  c.Pen.Color = clRed;
  c.Brush = {clRed, PinselArt::Cross};
  c.Rectangle(0, 0, 40, 40);
  int rot = 0, frei = 0;
  for (int y = 1; y < 39; ++y) {
    for (int x = 1; x < 39; ++x) (px(x, y) == qRgb(255, 0, 0) ? rot : frei)++;
  }
  EXPECT_GT(rot, 100);
  EXPECT_GT(frei, 600);
}

TEST_F(CanvasTest, PolygonIsClosedOutlinedAndFilled) {
  c.Pen.Color = clBlack;
  c.Brush = {clBlue, PinselArt::Solid};
  c.Polygon({{0, 0}, {30, 0}, {30, 30}, {0, 30}});
  EXPECT_EQ(px(15, 15), qRgb(0, 0, 255));
  EXPECT_EQ(px(0, 15), qRgb(0, 0, 0)) << "closing edge drawn";
}

TEST(Flaeche, ResizeKeepsWhatFitsAndFillsNewAreaWithBackground) {
  PaintBox box(nullptr, clSilver);
  box.resize(10, 10);
  box.canvas().Brush = {clBlue, PinselArt::Solid};
  box.canvas().FillRect(0, 0, 10, 10);
  box.resize(20, 5);
  const QImage& bild = box.flaeche().Bild();
  EXPECT_EQ(LogischesPixel(bild, 9, 4), qRgb(0, 0, 255));
  EXPECT_EQ(LogischesPixel(bild, 15, 2), QFarbe(clSilver).rgb());
}

// A box laid out before its window is shown gets its resize event only at
// show time; drawing before that must already use the new size.
TEST(Flaeche, BoxResizedWhileHiddenDrawsAtItsNewSize) {
  PaintBox box(nullptr, clSilver);
  box.resize(30, 20);
  EXPECT_EQ(box.canvas().Width(), 30);
  EXPECT_EQ(box.canvas().Height(), 20);
  box.canvas().Brush = {clBlue, PinselArt::Solid};
  box.canvas().FillRect(0, 0, 30, 20);
  const QImage& bild = box.flaeche().Bild();
  EXPECT_EQ(bild.deviceIndependentSize(), QSizeF(30, 20));
  EXPECT_EQ(LogischesPixel(bild, 29, 19), qRgb(0, 0, 255));
}

TEST(Flaeche, ATransparentBoxShowsTheWindowBeneathWhereItDrewNothing) {
  MitFlaeche<QWidget> fenster(nullptr, clBtnFace);
  fenster.resize(40, 40);
  PaintBox box(&fenster, clBtnFace, Grund::Durchsichtig);
  box.setGeometry(10, 10, 20, 20);
  fenster.canvas().Brush = {clBlue, PinselArt::Solid};
  fenster.canvas().FillRect(0, 0, 40, 40);
  box.canvas().Brush = {clRed, PinselArt::Solid};
  box.canvas().FillRect(0, 0, 5, 5);
  box.flaeche().Loeschen();
  box.canvas().FillRect(0, 0, 5, 5);
  const QImage bild = fenster.grab().toImage();
  EXPECT_EQ(LogischesPixel(bild, 12, 12), qRgb(255, 0, 0));
  EXPECT_EQ(LogischesPixel(bild, 25, 25), qRgb(0, 0, 255)) << "the window shows through";
}

// Records the areas a widget is asked to paint.
class Malbereiche final : public QObject {
 public:
  explicit Malbereiche(QWidget& w) { w.installEventFilter(this); }
  std::vector<QRect> bereiche;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) bereiche.push_back(static_cast<QPaintEvent*>(e)->rect());
    return false;
  }
};

// Only what was drawn is repainted: the clock's tick must not repaint a whole
// game window. A second drawing at the same place after that repaint is shown
// too, and so is whatever was drawn while the window was hidden.
TEST(Flaeche, ADrawingRepaintsItsAreaOnlyEachTime) {
  MitFlaeche<QWidget> fenster(nullptr, clBtnFace);
  fenster.resize(200, 150);
  fenster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
  QCoreApplication::processEvents();
  Malbereiche gemalt(fenster);
  Canvas& c = fenster.canvas();
  for (TColor farbe : {clRed, clBlue}) {
    gemalt.bereiche.clear();
    c.Brush = {farbe, PinselArt::Solid};
    c.Pen.Color = farbe;
    c.Ellipse(100, 80, 160, 140);
    QCoreApplication::processEvents();
    ASSERT_EQ(gemalt.bereiche.size(), 1u);
    EXPECT_EQ(gemalt.bereiche[0], QRect(100, 80, 60, 60));
    EXPECT_EQ(LogischesPixel(fenster.grab().toImage(), 130, 110), QFarbe(farbe).rgb());
  }
  fenster.hide();
  c.Brush = {clLime, PinselArt::Solid};
  c.FillRect(0, 0, 10, 10);
  fenster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
  EXPECT_EQ(LogischesPixel(fenster.grab().toImage(), 5, 5), QFarbe(clLime).rgb());
}

// A vector picture is rendered once per size and reused; pictures of the same
// size do not mix, and a new picture in place of a destroyed one is its own.
TEST(Flaeche, VectorPicturesKeepTheirOwnLookAtEverySize) {
  const auto bild = [](const char* farbe) {
    return std::make_unique<QSvgRenderer>(
        QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                   "<rect width='10' height='10' fill='") +
        farbe + "'/></svg>");
  };
  PaintBox box(nullptr, clSilver);
  box.resize(120, 40);
  Canvas& c = box.canvas();
  auto rot = bild("red");
  auto blau = bild("blue");
  c.StretchDraw(*rot, 0, 0, 20, 20);
  c.StretchDraw(*blau, 20, 0, 40, 20);
  c.StretchDraw(*rot, 40, 0, 70, 30);  // a second size of the first
  const auto px = [&](int x, int y) { return LogischesPixel(box.flaeche().Bild(), x, y); };
  EXPECT_EQ(px(10, 10), qRgb(255, 0, 0));
  EXPECT_EQ(px(30, 10), qRgb(0, 0, 255));
  EXPECT_EQ(px(69, 29), qRgb(255, 0, 0)) << "drawn at its own size";
  EXPECT_EQ(px(70, 29), QFarbe(clSilver).rgb());
  rot.reset();
  auto gruen = bild("lime");
  c.StretchDraw(*gruen, 80, 0, 100, 20);
  EXPECT_EQ(px(90, 10), qRgb(0, 255, 0));
}

// Widths are remembered per font and text: the same text in another size or
// weight has its own width, and every answer is the measured one.
// Turned onto another painter (a page), the canvas draws there, in its own
// coordinates through that painter's transformation, and leaves its image
// and its widget alone; turned back, it draws into the image again.
TEST(Flaeche, TurnedOntoAPainterItDrawsThereAsShapesAndLeavesItsImage) {
  PaintBox box(nullptr, clWhite);
  box.resize(40, 40);
  Canvas& c = box.canvas();
  const QImage vorher = box.flaeche().Bild().copy();
  QImage seite(160, 160, QImage::Format_RGB32);
  seite.fill(Qt::white);
  {
    QPainter p(&seite);
    p.scale(4, 4);  // four page pixels a pixel of the canvas
    box.flaeche().Umlenken(&p);
    EXPECT_TRUE(box.flaeche().Vektoriell());
    c.Pen = {clBlack, 1};
    c.Brush = {clRed, PinselArt::Solid};
    // A quarter from 3 o'clock counter-clockwise to 12 o'clock, as the canvas's pie.
    c.Pie(1, 1, 33, 33, 32, 16, 16, 0);
    c.MoveTo(0, 39);
    c.LineTo(39, 0);  // a slanting line: one stroke, no staircase
    box.flaeche().Umlenken(nullptr);
  }
  EXPECT_EQ(box.flaeche().Bild(), vorher) << "the image was drawn on";
  EXPECT_EQ(seite.pixel(4 * 24, 4 * 8), qRgb(255, 0, 0)) << "inside the quarter";
  EXPECT_EQ(seite.pixel(4 * 8, 4 * 24), qRgb(255, 255, 255)) << "the opposite quarter";
  // Scaled shapes, not scaled pixels: the slanting line and the rim are
  // smooth at the page's resolution, with grey between black and white; a
  // staircase of scaled pixels has none.
  int grau = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 160; ++x) {
      const QRgb f = seite.pixel(x, y);
      if (qRed(f) == qGreen(f) && qGreen(f) == qBlue(f) && qRed(f) > 40 && qRed(f) < 215) ++grau;
    }
  }
  EXPECT_GT(grau, 40) << "the edges are not smoothed: pixels, not shapes";
  c.Brush = {clBlue, PinselArt::Solid};
  c.FillRect(0, 0, 2, 2);
  EXPECT_EQ(LogischesPixel(box.flaeche().Bild(), 1, 1), qRgb(0, 0, 255)) << "back on the image";
}

TEST(Schrift, RememberedTextWidthsAreThoseOfTheirFont) {
  const QString texte[] = {"1", "12", "144", "Erweitere mit 2:", "Bärbel"};
  for (int runde = 0; runde < 2; ++runde) {
    for (const QFont& f :
         {SchriftMitZellHoehe("Arial", 22), SchriftMitZellHoehe("Arial", 38),
          SchriftMitZellHoehe("Arial", 22, true), SchriftMitPunkten("MS Sans Serif", 14)}) {
      for (const QString& t : texte) {
        EXPECT_EQ(TextBreite(f, t), QFontMetrics(f).horizontalAdvance(t))
            << t.toStdString() << " at " << f.pixelSize() << " px, run " << runde;
      }
    }
  }
  EXPECT_GT(TextBreite(SchriftMitZellHoehe("Arial", 38), "144"),
            TextBreite(SchriftMitZellHoehe("Arial", 22), "144"));
}

TEST(Palette, SystemColoursAreTheFixedLightOnes) {
  EXPECT_EQ(FarbeAufloesen(clBtnFace), RGB(240, 240, 240));
  EXPECT_EQ(FarbeAufloesen(clRed), RGB(255, 0, 0));
  EXPECT_EQ(QFarbe(RGB(1, 2, 3)), QColor(1, 2, 3)) << "red in the low byte";
}

}  // namespace
