#include "platform/canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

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
  p.setBackgroundMode(Qt::TransparentMode);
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
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  for (int y = y1; y < y2; ++y) pinselZeile(y, x1, x2 - 1);
}

// One row of the brush from column von to bis: solid, or the cross hatch (a
// line every 8 pixels both ways, counted from the origin), leaving the rest.
void Canvas::pinselZeile(int y, int von, int bis) {
  if (von > bis || Brush.Style == PinselArt::Clear) return;
  QPainter& p = painter();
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
      : y1_(y1), mx((x1 + x2) / 2.0), my((y1 + y2) / 2.0), rx((x2 - x1) / 2.0), ry((y2 - y1) / 2.0) {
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
  /// The rim pixel where the ray from the centre along (vx, vy) leaves the ellipse.
  QPoint Rand(double vx, double vy) const {
    const double t = 1.0 / std::hypot(vx / rx, vy / ry);
    return {static_cast<int>(std::floor(mx + t * vx)), static_cast<int>(std::floor(my + t * vy))};
  }

 private:
  static constexpr std::pair<int, int> kLeer{1, 0};
  int y1_;
  std::vector<std::pair<int, int>> spannen_;

 public:
  const double mx, my, rx, ry;  ///< centre and radii
};

// The sector counter-clockwise on the screen from the ray along s to the ray
// along e (vectors from the centre, y down); equal rays: the whole turn.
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
  const double sx = strahlen[0] - e.mx, sy = strahlen[1] - e.my;
  const double ex = strahlen[2] - e.mx, ey = strahlen[3] - e.my;
  const Sektor sektor = art == Kurvenart::Ellipse ? Sektor(1, 0, 1, 0) : Sektor(sx, sy, ex, ey);
  auto drin = [&](int x, int y) { return sektor.Enthaelt(x + 0.5 - e.mx, y + 0.5 - e.my); };
  QPainter& p = painter();
  const QColor stift = QFarbe(Pen.Color);
  for (int y = y1; y < y2; ++y) {
    const auto [l, r] = e.Spanne(y);
    const auto [il, ir] = e.Innen(y);
    // The inside with the brush (an arc has none), in runs within the sector.
    if (art != Kurvenart::Bogen) {
      int von = il;
      for (int x = il; x <= ir + 1; ++x) {
        if (x <= ir && drin(x, y)) continue;
        pinselZeile(y, von, x - 1);
        von = x + 1;
      }
    }
    // The rim with the pen.
    for (int x = l; x <= r; ++x) {
      if (x == il && il <= ir) x = ir + 1;
      if (x <= r && drin(x, y)) p.fillRect(QRect(x, y, 1, 1), stift);
    }
  }
  // A pie's two radii, from the centre to the rim.
  if (art == Kurvenart::Torte && !sektor.Voll()) {
    const Punkt gemerkt = PenPos;
    const int mx = static_cast<int>(std::floor(e.mx)), my = static_cast<int>(std::floor(e.my));
    for (const auto& [vx, vy] : {std::pair{sx, sy}, std::pair{ex, ey}}) {
      if (vx == 0 && vy == 0) continue;
      const QPoint rand = e.Rand(vx, vy);
      PenPos = {mx, my};
      LineTo(rand.x(), rand.y());
      stiftPunkte({rand});
    }
    PenPos = gemerkt;
  }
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
