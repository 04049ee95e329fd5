#include "platform/canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/flaeche.h"
#include "platform/palette.h"
#include "platform/schrift.h"

namespace {

QString qText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont qSchrift(const Schrift& s) {
  return s.Height >= 0 ? SchriftMitZellHoehe(s.Name, s.Height, s.Bold)
                       : SchriftMitPixelHoehe(s.Name, -s.Height, s.Bold);
}

// Angle of the ray from the centre through p, counter-clockwise on the screen
// from 3 o'clock, in degrees.
double winkel(QPointF mitte, int x, int y) {
  return std::atan2(-(y - mitte.y()), x - mitte.x()) * 180.0 / std::numbers::pi;
}

}  // namespace

QPainter& Canvas::painter() { return flaeche_.painter(); }

int Canvas::Width() const { return flaeche_.Breite(); }
int Canvas::Height() const { return flaeche_.Hoehe(); }

void Canvas::stiftUndPinselSetzen(QPainter& p, bool mitStift, bool mitPinsel) {
  if (mitStift) {
    QPen stift(QFarbe(Pen.Color), std::max(1, Pen.Width), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(stift);
  } else {
    p.setPen(Qt::NoPen);
  }
  if (!mitPinsel || Brush.Style == PinselArt::Clear) {
    p.setBrush(Qt::NoBrush);
  } else {
    p.setBrush(QBrush(QFarbe(Brush.Color),
                      Brush.Style == PinselArt::Cross ? Qt::CrossPattern : Qt::SolidPattern));
  }
  p.setBrushOrigin(0, 0);
}

// Pixels of the pen, merged into horizontal runs.
void Canvas::stiftPunkte(const std::vector<QPoint>& punkte) {
  if (punkte.empty()) return;
  QPainter& p = painter();
  const QColor farbe = QFarbe(Pen.Color);
  const int dicke = std::max(1, Pen.Width);
  const int versatz = (dicke - 1) / 2;
  std::size_t i = 0;
  while (i < punkte.size()) {
    std::size_t j = i + 1;
    while (j < punkte.size() && punkte[j].y() == punkte[i].y() &&
           punkte[j].x() == punkte[j - 1].x() + 1) {
      ++j;
    }
    const int laenge = punkte[j - 1].x() - punkte[i].x() + 1;
    p.fillRect(QRect(punkte[i].x() - versatz, punkte[i].y() - versatz, laenge + dicke - 1, dicke),
               farbe);
    i = j;
  }
}

void Canvas::MoveTo(int x, int y) { PenPos = {x, y}; }

void Canvas::LineTo(int x, int y) {
  // Bresenham from the drawing position, the end point left out.
  std::vector<QPoint> punkte;
  int x0 = PenPos.x, y0 = PenPos.y;
  const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int fehler = dx + dy;
  punkte.reserve(static_cast<std::size_t>(std::max(dx, -dy)));
  while (x0 != x || y0 != y) {
    punkte.emplace_back(x0, y0);
    const int e2 = 2 * fehler;
    if (e2 >= dy) {
      fehler += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      fehler += dx;
      y0 += sy;
    }
  }
  stiftPunkte(punkte);
  PenPos = {x, y};
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  FillRect(x1, y1, x2, y2);
  QPainter& p = painter();
  const QColor farbe = QFarbe(Pen.Color);
  const int w = x2 - x1, h = y2 - y1;
  p.fillRect(QRect(x1, y1, w, 1), farbe);
  p.fillRect(QRect(x1, y2 - 1, w, 1), farbe);
  p.fillRect(QRect(x1, y1, 1, h), farbe);
  p.fillRect(QRect(x2 - 1, y1, 1, h), farbe);
}

void Canvas::FillRect(int x1, int y1, int x2, int y2) {
  if (Brush.Style == PinselArt::Clear) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  QPainter& p = painter();
  stiftUndPinselSetzen(p, false, true);
  p.drawRect(QRect(x1, y1, x2 - x1, y2 - y1));
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
  QPainter& p = painter();
  stiftUndPinselSetzen(p, true, true);
  // An aliased outline of a w x h rectangle covers w + 1 columns: one less
  // keeps the right and bottom edges exclusive.
  p.drawEllipse(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void Canvas::bogen(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, bool torte) {
  const QRectF rahmen(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  const QPointF mitte = rahmen.center();
  const double start = winkel(mitte, x3, y3);
  double spanne = winkel(mitte, x4, y4) - start;
  while (spanne <= 1e-9) spanne += 360.0;  // equal rays: the whole ellipse
  const int start16 = static_cast<int>(std::lround(start * 16));
  const int spanne16 = static_cast<int>(std::lround(spanne * 16));
  QPainter& p = painter();
  stiftUndPinselSetzen(p, true, torte);
  if (torte) {
    p.drawPie(rahmen, start16, spanne16);
  } else {
    p.drawArc(rahmen, start16, spanne16);
  }
}

void Canvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  bogen(x1, y1, x2, y2, x3, y3, x4, y4, true);
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  bogen(x1, y1, x2, y2, x3, y3, x4, y4, false);
}

void Canvas::Polygon(const std::vector<Punkt>& punkte) {
  if (punkte.empty()) return;
  QPolygon vieleck;
  for (const Punkt& pt : punkte) vieleck << QPoint(pt.x, pt.y);
  QPainter& p = painter();
  stiftUndPinselSetzen(p, true, true);
  p.drawPolygon(vieleck);
}

void Canvas::TextOut(int x, int y, std::string_view text) {
  const QString s = qText(text);
  const QFont f = qSchrift(Font);
  const QFontMetrics fm(f);
  const int breite = fm.horizontalAdvance(s);
  QPainter& p = painter();
  if (Brush.Style == PinselArt::Solid) p.fillRect(QRect(x, y, breite, fm.height()), QFarbe(Brush.Color));
  p.setFont(f);
  p.setPen(QFarbe(Font.Color));
  p.drawText(x, y + fm.ascent(), s);
  PenPos = {x + breite, y};
}

int Canvas::TextWidth(std::string_view text) {
  return QFontMetrics(qSchrift(Font)).horizontalAdvance(qText(text));
}

int Canvas::TextHeight(std::string_view /*text*/) {
  // The cell height of the font, whatever the letters: as tall as a line.
  return QFontMetrics(qSchrift(Font)).height();
}

void Canvas::StretchDraw(QSvgRenderer& bild, int x1, int y1, int x2, int y2) {
  QPainter& p = painter();
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  bild.render(&p, QRectF(x1, y1, x2 - x1, y2 - y1));
  p.restore();
}
