// Pixel rules of the canvas: what the drawing code of the game relies on.
// Checked at the logical pixel, so the same tests hold at a device pixel ratio
// of 2 (ctest runs them once more with QT_SCALE_FACTOR=2).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include "platform/canvas.h"
#include "platform/flaeche.h"
#include "platform/paintbox.h"
#include "platform/palette.h"
#include "platform/schrift.h"
#include "tests/support/pixel.h"

namespace {

// Paints shapes and text into a paint box and compares single logical pixels with the expected
// colours. Each CanvasTest case starts with a fresh 120 by 80 box: drawing goes through c, and px
// reads the result from the same box's retained image, so no window has to be shown. A pixel that
// still equals grund counts as unpainted. The Flaeche tests build their own boxes to check
// resizing and transparency, and the Palette test checks colour conversion without drawing.
class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : box(nullptr) { box.resize(120, 80); }
  PaintBox box;
  // Bound before the constructor body resizes the box, so it must stay valid across resize.
  // Members initialise in declaration order, so box has to stay above c.
  Canvas& c = box.canvas();
  QRgb px(int x, int y) { return LogischesPixel(box.flaeche().Bild(), x, y); }
  const QRgb grund = QFarbe(clBtnFace).rgb();
};

TEST_F(CanvasTest, RectangleCoversLeftTopButNotRightBottomEdge) {
  c.Pen.Color = clBlack;
  c.Brush = {clWhite, PinselArt::Solid};
  // Covers x 2 to 6 and y 2 to 5, outline included.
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
  // Covers x 10 to 12 and y 10 to 11. The red pen is there to show up at the corner (10, 10) if an
  // outline were drawn.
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
  // All cases draw on the same canvas, so no line may touch another's points: an end point must
  // still show the background when it is checked.
  const Fall faelle[] = {
      {1, 1, 5, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},   // horizontal
      {7, 9, 7, 5, {{7, 9}, {7, 8}, {7, 7}, {7, 6}}},   // vertical, upwards
      {20, 20, 23, 23, {{20, 20}, {21, 21}, {22, 22}}},  // diagonal
  };
  for (const Fall& f : faelle) {
    c.MoveTo(f.x0, f.y0);
    c.LineTo(f.x1, f.y1);
    // The position moves onto the end point although that pixel stays unpainted.
    EXPECT_EQ(c.PenPos, (Punkt{f.x1, f.y1}));
    for (auto [x, y] : f.gesetzt) EXPECT_EQ(px(x, y), qRgb(0, 0, 0)) << x << "," << y;
    EXPECT_EQ(px(f.x1, f.y1), grund) << "end point " << f.x1 << "," << f.y1;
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
  // The background fills exactly the advance width: x from 5 to 5 + w - 1.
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
    // One pixel of rounding is allowed: a height of 22 may measure 21 or 22.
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
  // Both rays pass through (40, 20), so the angle between them is zero. That has to mean a full
  // turn, not an empty slice.
  c.Pie(0, 0, 41, 41, 40, 20, 40, 20);
  for (auto [x, y] : {std::pair{30, 10}, {10, 10}, {10, 30}, {30, 30}}) {
    EXPECT_EQ(px(x, y), qRgb(255, 0, 0)) << x << "," << y;
  }
}

TEST_F(CanvasTest, EllipseKeepsRightAndBottomEdgesExclusive) {
  c.Pen.Color = clBlack;
  c.Brush = {clBlack, PinselArt::Solid};
  // The box spans 0 to 20, so column 20 is still painted at mid-height and column 21 is not.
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
  // Skips the outline at 0 and 39, leaving 38 * 38 = 1444 pixels. frei counts every pixel that
  // isn't pure red.
  for (int y = 1; y < 39; ++y) {
    for (int x = 1; x < 39; ++x) (px(x, y) == qRgb(255, 0, 0) ? rot : frei)++;
  }
  EXPECT_GT(rot, 100);
  EXPECT_GT(frei, 600);
}

TEST_F(CanvasTest, PolygonIsClosedOutlinedAndFilled) {
  c.Pen.Color = clBlack;
  c.Brush = {clBlue, PinselArt::Solid};
  // The first point isn't repeated, so the edge from (0, 30) back to (0, 0) has to come from
  // Polygon itself.
  c.Polygon({{0, 0}, {30, 0}, {30, 30}, {0, 30}});
  EXPECT_EQ(px(15, 15), qRgb(0, 0, 255));
  EXPECT_EQ(px(0, 15), qRgb(0, 0, 0)) << "closing edge drawn";
}

TEST(Flaeche, ResizeKeepsWhatFitsAndFillsNewAreaWithBackground) {
  PaintBox box(nullptr, clSilver);
  box.resize(10, 10);
  box.canvas().Brush = {clBlue, PinselArt::Solid};
  box.canvas().FillRect(0, 0, 10, 10);
  // Wider but lower: the 10 by 5 overlap keeps its blue, with (9, 4) as its last pixel, while
  // columns 10 to 19 are new.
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
  // The size is divided by the device pixel ratio, so at a ratio of 2 an image of 60 by 40 pixels
  // still passes.
  EXPECT_EQ(bild.deviceIndependentSize(), QSizeF(30, 20));
  EXPECT_EQ(LogischesPixel(bild, 29, 19), qRgb(0, 0, 255));
}

TEST(Flaeche, ATransparentBoxShowsTheWindowBeneathWhereItDrewNothing) {
  MitFlaeche<QWidget> fenster(nullptr, clBtnFace);
  fenster.resize(40, 40);
  // Declared after its parent, so it is destroyed first and detaches itself; otherwise the window
  // would delete a child that lives on the stack.
  PaintBox box(&fenster, clBtnFace, Grund::Durchsichtig);
  box.setGeometry(10, 10, 20, 20);
  fenster.canvas().Brush = {clBlue, PinselArt::Solid};
  fenster.canvas().FillRect(0, 0, 40, 40);
  box.canvas().Brush = {clRed, PinselArt::Solid};
  box.canvas().FillRect(0, 0, 5, 5);
  // Wipes the first red square, so the second one shows that drawing still works after clearing.
  box.flaeche().Loeschen();
  box.canvas().FillRect(0, 0, 5, 5);
  // Renders the window together with its child. The box sits at (10, 10), so window pixel (12, 12)
  // is its painted (2, 2) and (25, 25) its untouched (15, 15).
  const QImage bild = fenster.grab().toImage();
  EXPECT_EQ(LogischesPixel(bild, 12, 12), qRgb(255, 0, 0));
  EXPECT_EQ(LogischesPixel(bild, 25, 25), qRgb(0, 0, 255)) << "the window shows through";
}

TEST(Palette, SystemColoursAreTheFixedLightOnes) {
  EXPECT_EQ(FarbeAufloesen(clBtnFace), RGB(240, 240, 240));
  EXPECT_EQ(FarbeAufloesen(clRed), RGB(255, 0, 0));
  // Three different channel values, so swapping red and blue would fail.
  EXPECT_EQ(QFarbe(RGB(1, 2, 3)), QColor(1, 2, 3)) << "red in the low byte";
}

}  // namespace
