// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 2D canvas the game draws with. Integer pixels, origin at the top-left
// corner of the paint box or client area, x to the right, y down; right and
// bottom edges of rectangles are exclusive, line end points are left out.
// Drawing goes into a retained image (see flaeche.h), in logical pixels at any
// device pixel ratio, without antialiasing of shapes; or, for print, onto a
// painter of the page as shapes and text in the same coordinates (lines,
// curves and pictures as vectors, Flaeche::Umlenken).
#include <QPoint>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "gui/platform/farben.h"
#include "gui/platform/zeiger.h"

class Flaeche;
class QPainter;
class QRect;
class QSvgRenderer;

enum class PinselArt { Solid, Clear, Cross };  ///< solid fill; no fill; horizontal+vertical hatch

struct Stift {
  TColor Color = clBlack;
  int Width = 1;
};

struct Pinsel {
  TColor Color = clWhite;
  PinselArt Style = PinselArt::Solid;
};

struct Schrift {
  std::string Name = "MS Sans Serif";
  /// Above 0: height of the character cell in pixels, internal leading
  /// included. Below 0: the character height without internal leading.
  int Height = 11;
  TColor Color = clBlack;
  bool Bold = false;

  /// Sets the size in points (at 96 pixels per inch).
  void Punkte(int punkte) { Height = -((punkte * 96 + 36) / 72); }
};

class Canvas {
 public:
  explicit Canvas(Flaeche& flaeche) : flaeche_(flaeche) {}
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Stift Pen;
  Pinsel Brush;
  Schrift Font;
  Punkt PenPos;  ///< the drawing position

  int Width() const;
  int Height() const;

  void MoveTo(int x, int y);
  /// Line from PenPos to (x, y) with the pen, (x, y) itself left out; PenPos := (x, y).
  void LineTo(int x, int y);
  /// Columns x1..x2-1, rows y1..y2-1: outline with the pen, inside with the brush.
  void Rectangle(int x1, int y1, int x2, int y2);
  /// Columns x1..x2-1, rows y1..y2-1 with the brush only.
  void FillRect(int x1, int y1, int x2, int y2);
  /// Ellipse in the box (x1, y1)-(x2, y2), right and bottom exclusive.
  void Ellipse(int x1, int y1, int x2, int y2);
  /// Sector counter-clockwise from the ray through (x3, y3) to the ray through
  /// (x4, y4); equal rays give the whole ellipse. Outline with the pen, fill with the brush.
  /// The rays start at the middle pixel of the box (for an even size the upper
  /// left of the middle ones): a line drawn with LineTo from there to a pixel of
  /// a ray covers the pie's radius, and the fill meets it from its own side.
  void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  /// The curve of Pie only, with the pen.
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  /// Closed polygon, outlined with the pen and filled with the brush.
  void Polygon(const std::vector<Punkt>& punkte);
  /// Text (UTF-8) with its top-left corner at (x, y) in the font colour, on the
  /// brush colour when the brush is solid, else transparent; PenPos := (x + width, y).
  void TextOut(int x, int y, std::string_view text);
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);
  /// An SVG picture stretched into columns x1..x2-1, rows y1..y2-1 (smoothly scaled).
  void StretchDraw(QSvgRenderer& bild, int x1, int y1, int x2, int y2);

 private:
  /// The painter of the surface; bereich: what is about to be drawn on.
  QPainter& painter(const QRect& bereich);
  /// What the pen covers along the run of pixels from a to b (one row or column).
  QRect stiftLauf(QPoint a, QPoint b) const;
  void stiftPunkte(const std::vector<QPoint>& punkte);
  void stiftUndPinselSetzen(QPainter& p, bool mitStift, bool mitPinsel);
  enum class Kurvenart { Ellipse, Torte, Bogen };
  /// Ellipse, pie or arc in a box; strahlen: start and end point of the rays.
  void kurve(int x1, int y1, int x2, int y2, std::array<int, 4> strahlen, Kurvenart art);
  /// One row of the brush, columns von..bis.
  void pinselZeile(QPainter& p, int y, int von, int bis);
  void kreuzVektor(QPainter& p, const QRect& bereich);
  /// The curve as shapes: m the middle pixel, rx and ry the box's half sizes.
  void kurveVektor(QPoint m, double rx, double ry, std::array<int, 4> strahlen, bool voll,
                   Kurvenart art);

  Flaeche& flaeche_;
};
