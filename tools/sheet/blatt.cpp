// SPDX-License-Identifier: GPL-3.0-or-later
#include "blatt.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

#include "gui/platform/paintbox.h"
#include "gui/platform/palette.h"

// The sheet is assembled with QPainter directly: it only arranges finished
// paint-box images; everything under review is drawn by the game's own code.

namespace {

constexpr int kRand = 12;          // margin around the sheet and between tiles
constexpr int kUeberschrift = 30;  // height of a heading line
constexpr int kBeschriftung = 18;  // height of a caption under a tile

QFont schrift(int pixel, bool fett) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(pixel);
  f.setBold(fett);
  return f;
}

}  // namespace

Blatt::Blatt(int breite) : breite_(breite), x_(kRand), y_(kRand) {}

void Blatt::neueZeile() {
  if (x_ > kRand) y_ += zeilenHoehe_ + kRand;
  x_ = kRand;
  zeilenHoehe_ = 0;
}

void Blatt::Ueberschrift(const QString& text) {
  neueZeile();
  elemente_.push_back({x_, y_, {}, text});
  y_ += kUeberschrift;
}

void Blatt::Kachel(PaintBox& box, const QString& beschriftung) {
  QImage bild = box.flaeche().Bild().copy();
  const int w = box.Width();
  if (x_ > kRand && x_ + w > breite_ - kRand) neueZeile();
  elemente_.push_back({x_, y_, std::move(bild), beschriftung});
  x_ += w + kRand;
  zeilenHoehe_ = std::max(zeilenHoehe_, box.Height() + kBeschriftung);
}

QImage Blatt::Bild() const {
  const int hoehe = y_ + zeilenHoehe_ + kRand;
  QImage blatt(breite_, hoehe, QImage::Format_RGB32);
  blatt.fill(Qt::white);
  QPainter p(&blatt);
  for (const Element& e : elemente_) {
    if (e.bild.isNull()) {
      p.setFont(schrift(18, true));
      p.setPen(Qt::black);
      p.drawText(e.x, e.y + 20, e.text);
      continue;
    }
    const QSize logisch = e.bild.deviceIndependentSize().toSize();
    p.drawImage(QRect(QPoint(e.x, e.y), logisch), e.bild);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(QRect(QPoint(e.x - 1, e.y - 1), logisch + QSize(1, 1)));
    p.setFont(schrift(12, false));
    p.setPen(QColor(60, 60, 60));
    p.drawText(e.x, e.y + logisch.height() + 14, e.text);
  }
  return blatt;
}
