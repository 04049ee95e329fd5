// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/canvas.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygon>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "gui/platform/flaeche.h"
#include "gui/platform/palette.h"
#include "gui/platform/schrift.h"

namespace {

QString qText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont qSchrift(const Schrift& s) {
  return s.Height >= 0 ? SchriftMitZellHoehe(s.Name, s.Height, s.Bold)
                       : SchriftMitPixelHoehe(s.Name, -s.Height, s.Bold);
}

}  // namespace

QPainter& Canvas::painter(const QRect& bereich) { return flaeche_.painter(bereich); }

int Canvas::Width() const { return flaeche_.Breite(); }
int Canvas::Height() const { return flaeche_.Hoehe(); }

void Canvas::stiftUndPinselSetzen(QPainter& p, bool mitStift, bool mitPinsel) {
  if (mitStift) {
    QPen stift(QFarbe(Pen.Color), std::max(1, Pen.Width), Qt::SolidLine, Qt::FlatCap,
               Qt::MiterJoin);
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
  p.setBackgroundMode(Qt::TransparentMode);
}

// The pen's square around every pixel of a run from a to b along a row or a
// column: one rectangle.
QRect Canvas::stiftLauf(QPoint a, QPoint b) const {
  const int dicke = std::max(1, Pen.Width);
  const int versatz = (dicke - 1) / 2;
  const QPoint anfang(std::min(a.x(), b.x()) - versatz, std::min(a.y(), b.y()) - versatz);
  const QPoint ende(std::max(a.x(), b.x()) + dicke - 1 - versatz,
                    std::max(a.y(), b.y()) + dicke - 1 - versatz);
  return {anfang, ende};
}

// Pixels of the pen, merged into runs along a row or a column (in either
// direction): one fill per run instead of one per pixel.
void Canvas::stiftPunkte(const std::vector<QPoint>& punkte) {
  if (punkte.empty()) return;
  QPoint links = punkte.front(), rechts = punkte.front();  // corners of all points
  for (const QPoint& pt : punkte) {
    links = {std::min(links.x(), pt.x()), std::min(links.y(), pt.y())};
    rechts = {std::max(rechts.x(), pt.x()), std::max(rechts.y(), pt.y())};
  }
  QPainter& p = painter(stiftLauf(links, rechts));
  const QColor farbe = QFarbe(Pen.Color);
  std::size_t i = 0;
  while (i < punkte.size()) {
    std::size_t j = i + 1;
    if (j < punkte.size()) {
      const QPoint schritt = punkte[j] - punkte[i];
      if (std::abs(schritt.x()) + std::abs(schritt.y()) == 1) {
        while (j < punkte.size() && punkte[j] - punkte[j - 1] == schritt) ++j;
      }
    }
    p.fillRect(stiftLauf(punkte[i], punkte[j - 1]), farbe);
    i = j;
  }
}

void Canvas::MoveTo(int x, int y) { PenPos = {x, y}; }

namespace {

// The pixels of the line from a towards b, b itself left out: Bresenham's
// choice of the nearest pixel in every step. A longer line in the same
// direction (b - a times a whole number) starts with the same pixels.
std::vector<QPoint> Linienpunkte(QPoint a, QPoint b) {
  int x0 = a.x(), y0 = a.y();
  const int x = b.x(), y = b.y();
  const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  std::vector<QPoint> punkte;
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
  return punkte;
}

}  // namespace

void Canvas::LineTo(int x, int y) {
  const int x0 = PenPos.x, y0 = PenPos.y;
  PenPos = {x, y};
  if (x0 == x && y0 == y) return;
  if (x0 == x || y0 == y) {
    // Along a row or a column: one run, the end point left out.
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    const QRect lauf = stiftLauf({x0, y0}, {y0 == y ? x - sx : x, x0 == x ? y - sy : y});
    painter(lauf).fillRect(lauf, QFarbe(Pen.Color));
    return;
  }
  if (flaeche_.Vektoriell()) {
    // On paper: one stroke through the pixels' centres, not a staircase.
    QPainter& p = painter(QRect());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QFarbe(Pen.Color), std::max(1, Pen.Width), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x0 + 0.5, y0 + 0.5), QPointF(x + 0.5, y + 0.5));
    p.restore();
    return;
  }
  stiftPunkte(Linienpunkte({x0, y0}, {x, y}));
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  FillRect(x1, y1, x2, y2);
  const int w = x2 - x1, h = y2 - y1;
  QPainter& p = painter(QRect(x1, y1, w, h));
  const QColor farbe = QFarbe(Pen.Color);
  p.fillRect(QRect(x1, y1, w, 1), farbe);
  p.fillRect(QRect(x1, y2 - 1, w, 1), farbe);
  p.fillRect(QRect(x1, y1, 1, h), farbe);
  p.fillRect(QRect(x2 - 1, y1, 1, h), farbe);
}

void Canvas::FillRect(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (Brush.Style == PinselArt::Clear || x2 <= x1 || y2 <= y1) return;
  const QRect flaeche(x1, y1, x2 - x1, y2 - y1);
  QPainter& p = painter(flaeche);
  if (Brush.Style == PinselArt::Solid) {
    p.fillRect(flaeche, QFarbe(Brush.Color));
    return;
  }
  if (flaeche_.Vektoriell()) {
    kreuzVektor(p, flaeche);
    return;
  }
  for (int y = y1; y < y2; ++y) pinselZeile(p, y, x1, x2 - 1);
}

// The cross hatch of pinselZeile as whole lines (on paper): rows and columns
// divisible by 8 within bereich.
void Canvas::kreuzVektor(QPainter& p, const QRect& bereich) {
  const QColor farbe = QFarbe(Brush.Color);
  for (int y = (bereich.top() + 7) & ~7; y <= bereich.bottom(); y += 8)
    p.fillRect(QRect(bereich.left(), y, bereich.width(), 1), farbe);
  for (int x = (bereich.left() + 7) & ~7; x <= bereich.right(); x += 8)
    p.fillRect(QRect(x, bereich.top(), 1, bereich.height()), farbe);
}

// One row of the brush from column von to bis: solid, or the cross hatch (a
// line every 8 pixels both ways, counted from the origin), leaving the rest.
void Canvas::pinselZeile(QPainter& p, int y, int von, int bis) {
  if (von > bis || Brush.Style == PinselArt::Clear) return;
  const QColor farbe = QFarbe(Brush.Color);
  if (Brush.Style == PinselArt::Solid || (y & 7) == 0) {
    p.fillRect(QRect(von, y, bis - von + 1, 1), farbe);
    return;
  }
  for (int x = (von + 7) & ~7; x <= bis; x += 8) p.fillRect(QRect(x, y, 1, 1), farbe);
}

namespace {

// An ellipse in its box (x1, y1)-(x2, y2), right and bottom exclusive, as a
// span of pixels per row: a pixel belongs to it when its centre lies inside.
// Ellipse, Pie and Arc of one box share these pixels exactly, so a pie in the
// background colour wipes precisely what an ellipse drew.
class Ellipsenraster {
 public:
  Ellipsenraster(int x1, int y1, int x2, int y2)
      : y1_(y1),
        mx((x1 + x2) / 2.0),
        my((y1 + y2) / 2.0),
        rx((x2 - x1) / 2.0),
        ry((y2 - y1) / 2.0) {
    for (int y = y1; y < y2 && rx > 0 && ry > 0; ++y) {
      const double d = (y + 0.5 - my) / ry;
      if (d * d > 1.0) {
        spannen_.push_back(kLeer);
        continue;
      }
      const double halb = rx * std::sqrt(1.0 - d * d);
      spannen_.push_back({static_cast<int>(std::ceil(mx - halb - 0.5)),
                          static_cast<int>(std::floor(mx + halb - 0.5))});
    }
  }

  /// Columns of row y (first > second when the row is empty).
  std::pair<int, int> Spanne(int y) const {
    const int i = y - y1_;
    return i >= 0 && i < static_cast<int>(spannen_.size()) ? spannen_[static_cast<std::size_t>(i)]
                                                           : kLeer;
  }
  /// The inner columns of row y: pixels whose four neighbours all belong to
  /// the ellipse. The others of the row are its rim.
  std::pair<int, int> Innen(int y) const {
    const auto [l, r] = Spanne(y);
    const auto [lo, ro] = Spanne(y - 1);
    const auto [lu, ru] = Spanne(y + 1);
    if (lo > ro || lu > ru) return kLeer;
    return {std::max({l + 1, lo, lu}), std::min({r - 1, ro, ru})};
  }
  /// Whether pixel (x, y) belongs to the ellipse.
  bool Enthaelt(int x, int y) const {
    const auto [l, r] = Spanne(y);
    return l <= x && x <= r;
  }
  /// The pixel in the middle of the box: for an even size the upper left of
  /// the middle ones, where the drawing code puts the centre (r, r) of a
  /// circle in the box (1, 1, 2r + 1, 2r + 1).
  QPoint Mitte() const {
    return {static_cast<int>(std::floor(mx - 0.5)), static_cast<int>(std::floor(my - 0.5))};
  }

 private:
  static constexpr std::pair<int, int> kLeer{1, 0};
  int y1_;
  std::vector<std::pair<int, int>> spannen_;

 public:
  const double mx, my, rx, ry;  ///< centre and radii
};

// The sector counter-clockwise on the screen from the ray along s to the ray
// along e (vectors from the centre pixel to pixels, y down); equal rays: the
// whole turn. A pixel on either ray belongs to it.
class Sektor {
 public:
  Sektor(double sx, double sy, double ex, double ey) : sx_(sx), sy_(-sy), ex_(ex), ey_(-ey) {
    const double kreuz = sx_ * ey_ - sy_ * ex_;
    voll_ = kreuz == 0 && sx_ * ex_ + sy_ * ey_ > 0;
    schmal_ = kreuz > 0;  // less than half a turn
  }
  bool Voll() const { return voll_; }
  bool Enthaelt(double vx, double vy) const {
    if (voll_) return true;
    vy = -vy;
    const bool nachStart = sx_ * vy - sy_ * vx >= 0;
    const bool vorEnde = vx * ey_ - vy * ex_ >= 0;
    return schmal_ ? (nachStart && vorEnde) : (nachStart || vorEnde);
  }

 private:
  double sx_, sy_, ex_, ey_;
  bool voll_ = false;
  bool schmal_ = false;
};

}  // namespace

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
  kurve(x1, y1, x2, y2, {x2, (y1 + y2) / 2, x2, (y1 + y2) / 2}, Kurvenart::Ellipse);
}

void Canvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  kurve(x1, y1, x2, y2, {x3, y3, x4, y4}, Kurvenart::Torte);
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  kurve(x1, y1, x2, y2, {x3, y3, x4, y4}, Kurvenart::Bogen);
}

void Canvas::kurve(int x1, int y1, int x2, int y2, std::array<int, 4> strahlen, Kurvenart art) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const Ellipsenraster e(x1, y1, x2, y2);
  // The rays run from the middle pixel through the pixels given, so a line
  // drawn with LineTo from the middle towards such a pixel lies on the ray:
  // the sector's pixels reach it from the one side, the other side stays
  // clear, and the pie's own radius covers the same pixels as that line.
  const QPoint m = e.Mitte();
  const int sx = strahlen[0] - m.x(), sy = strahlen[1] - m.y();
  const int ex = strahlen[2] - m.x(), ey = strahlen[3] - m.y();
  const Sektor sektor = art == Kurvenart::Ellipse ? Sektor(1, 0, 1, 0) : Sektor(sx, sy, ex, ey);
  if (flaeche_.Vektoriell()) {
    kurveVektor(m, e.rx, e.ry, {sx, sy, ex, ey}, sektor.Voll(), art);
    return;
  }
  // Calls zeichnen(von, bis) for each run of columns von..bis of row y that lies
  // within the sector.
  auto laeufe = [&](int y, int von, int bis, auto zeichnen) {
    if (sektor.Voll()) {
      if (von <= bis) zeichnen(von, bis);
      return;
    }
    int start = von;
    for (int x = von; x <= bis + 1; ++x) {
      if (x <= bis && sektor.Enthaelt(x - m.x(), y - m.y())) continue;
      if (x > start) zeichnen(start, x - 1);
      start = x + 1;
    }
  };
  QPainter& p = painter(QRect(x1, y1, x2 - x1, y2 - y1));
  const QColor stift = QFarbe(Pen.Color);
  // The inside with the brush; an arc and a clear brush have none.
  const bool fuellen = art != Kurvenart::Bogen && Brush.Style != PinselArt::Clear;
  for (int y = y1; y < y2; ++y) {
    const auto [l, r] = e.Spanne(y);
    const auto [il, ir] = e.Innen(y);
    if (fuellen) laeufe(y, il, ir, [&](int von, int bis) { pinselZeile(p, y, von, bis); });
    // The rim with the pen: the row but its inner columns.
    const auto rand = [&](int von, int bis) { p.fillRect(QRect(von, y, bis - von + 1, 1), stift); };
    if (il <= ir) {
      laeufe(y, l, il - 1, rand);
      laeufe(y, ir + 1, r, rand);
    } else {
      laeufe(y, l, r, rand);
    }
  }
  // A pie's two radii: the pixels of the line from the middle along the ray,
  // up to the rim.
  if (art == Kurvenart::Torte && !sektor.Voll()) {
    const int weit = (x2 - x1) + (y2 - y1) + 2;  // beyond the box in any direction
    for (const auto& [vx, vy] : {std::pair{sx, sy}, std::pair{ex, ey}}) {
      if (vx == 0 && vy == 0) continue;
      const int k = weit / std::max(std::abs(vx), std::abs(vy)) + 1;
      std::vector<QPoint> punkte = Linienpunkte(m, m + QPoint(vx, vy) * k);
      const auto draussen = std::find_if(punkte.begin(), punkte.end(), [&](const QPoint& pt) {
        return !e.Enthaelt(pt.x(), pt.y());
      });
      punkte.erase(draussen, punkte.end());
      stiftPunkte(punkte);
    }
  }
}

// The same curve as shapes (on paper): the rim through the centres of the
// rim's pixels around the middle pixel's centre, where the rays and the
// radii that LineTo draws from the middle pixel start.
void Canvas::kurveVektor(QPoint m, double halbX, double halbY, std::array<int, 4> strahlen,
                         bool voll, Kurvenart art) {
  const QPointF c(m.x() + 0.5, m.y() + 0.5);
  const double rx = std::max(0.0, halbX - 0.5), ry = std::max(0.0, halbY - 0.5);
  const QRectF rand(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
  const auto winkel = [](int vx, int vy) { return std::atan2(-vy, vx) * 180.0 / std::numbers::pi; };
  const double start = art == Kurvenart::Ellipse ? 0.0 : winkel(strahlen[0], strahlen[1]);
  double spanne = 360.0;
  if (!voll && art != Kurvenart::Ellipse) {
    spanne = winkel(strahlen[2], strahlen[3]) - start;
    while (spanne <= 0) spanne += 360.0;
    while (spanne > 360.0) spanne -= 360.0;
  }
  QPainterPath flaeche;
  if (spanne >= 360.0) {
    flaeche.addEllipse(rand);
  } else {
    flaeche.moveTo(c);
    flaeche.arcTo(rand, start, spanne);
    flaeche.closeSubpath();
  }
  QPainter& p = painter(QRect());
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  if (art != Kurvenart::Bogen && Brush.Style == PinselArt::Solid) {
    p.fillPath(flaeche, QFarbe(Brush.Color));
  } else if (art != Kurvenart::Bogen && Brush.Style == PinselArt::Cross) {
    p.save();
    p.setClipPath(flaeche, Qt::IntersectClip);
    kreuzVektor(p, flaeche.boundingRect().toAlignedRect());
    p.restore();
  }
  p.setPen(QPen(QFarbe(Pen.Color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  if (art == Kurvenart::Bogen) {
    QPainterPath bogen;
    bogen.arcMoveTo(rand, start);
    bogen.arcTo(rand, start, spanne);
    p.drawPath(bogen);
  } else {
    p.drawPath(flaeche);
  }
  p.restore();
}

void Canvas::Polygon(const std::vector<Punkt>& punkte) {
  if (punkte.empty()) return;
  QPolygon vieleck;
  for (const Punkt& pt : punkte) vieleck << QPoint(pt.x, pt.y);
  const int dicke = std::max(1, Pen.Width);
  QPainter& p = painter(vieleck.boundingRect().adjusted(-dicke, -dicke, dicke, dicke));
  stiftUndPinselSetzen(p, true, true);
  p.drawPolygon(vieleck);
}

void Canvas::TextOut(int x, int y, std::string_view text) {
  const QString s = qText(text);
  const QFont f = qSchrift(Font);
  const QFontMetrics fm(f);
  const int breite = TextBreite(f, s);
  // Glyphs may reach a little beyond their advance and cell (overhangs, accents).
  const int rand = fm.height() / 2;
  QPainter& p = painter(QRect(x, y, breite, fm.height()).adjusted(-rand, -rand, rand, rand));
  if (Brush.Style == PinselArt::Solid)
    p.fillRect(QRect(x, y, breite, fm.height()), QFarbe(Brush.Color));
  p.setFont(f);
  p.setPen(QFarbe(Font.Color));
  p.drawText(x, y + fm.ascent(), s);
  PenPos = {x + breite, y};
}

int Canvas::TextWidth(std::string_view text) { return TextBreite(qSchrift(Font), qText(text)); }

int Canvas::TextHeight(std::string_view /*text*/) {
  // The cell height of the font, whatever the letters: as tall as a line.
  return QFontMetrics(qSchrift(Font)).height();
}

namespace {

// Vector pictures rendered once per renderer and device size: rendering the
// pizza costs more than all the rest of a game window's repaint. An entry goes
// with its renderer; a few sizes are kept (the game's and the help window's box).
struct Gerendert {
  const QSvgRenderer* bild;
  QSize groesse;  ///< device pixels
  QImage raster;
};
constexpr std::size_t kGerendertMax = 8;

std::vector<Gerendert>& gerendert() {
  static auto& liste = *new std::vector<Gerendert>();  // no image outlives the application
  return liste;
}

const QImage& Raster(QSvgRenderer& bild, QSize logisch, qreal dpr) {
  auto& liste = gerendert();
  const QSize groesse(static_cast<int>(logisch.width() * dpr),
                      static_cast<int>(logisch.height() * dpr));
  const auto zuBild = [&](const Gerendert& g) { return g.bild == &bild; };
  if (std::none_of(liste.begin(), liste.end(), zuBild)) {
    QObject::connect(&bild, &QObject::destroyed, [zeiger = &bild] {
      std::erase_if(gerendert(), [zeiger](const Gerendert& g) { return g.bild == zeiger; });
    });
  }
  for (const Gerendert& g : liste) {
    if (g.bild == &bild && g.groesse == groesse) return g.raster;
  }
  if (liste.size() >= kGerendertMax) liste.erase(liste.begin());
  QImage raster(groesse, QImage::Format_ARGB32_Premultiplied);
  raster.setDevicePixelRatio(dpr);
  raster.fill(Qt::transparent);
  QPainter p(&raster);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  bild.render(&p, QRectF(QPointF(0, 0), QSizeF(logisch)));
  p.end();
  return liste.emplace_back(Gerendert{&bild, groesse, std::move(raster)}).raster;
}

}  // namespace

void Canvas::StretchDraw(QSvgRenderer& bild, int x1, int y1, int x2, int y2) {
  const QRect ziel = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized();
  if (ziel.isEmpty()) return;
  QPainter& p = painter(ziel);
  if (flaeche_.Vektoriell()) {
    // On paper, one fine raster of the picture for all its places: a PDF
    // holds an image once however often it is drawn, while the picture's
    // shapes and shadings would be written out again each time.
    constexpr int kFein = 800;
    const QSize fein(kFein, std::max(1, kFein * ziel.height() / ziel.width()));
    p.drawImage(QRectF(ziel), Raster(bild, fein, 1.0));
    return;
  }
  p.drawImage(ziel.topLeft(), Raster(bild, ziel.size(), p.device()->devicePixelRatio()));
}
