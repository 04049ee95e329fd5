// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/flaeche.h"

#include <QPaintEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "gui/platform/palette.h"

Flaeche::Flaeche(QWidget& widget, TColor hintergrund, Grund grund)
    : widget_(widget), hintergrund_(hintergrund), grund_(grund), canvas_(*this) {
  GroesseSetzen(widget.width(), widget.height());
}

Flaeche::~Flaeche() { beenden(); }

int Flaeche::Breite() const { return std::max(0, widget_.width()); }
int Flaeche::Hoehe() const { return std::max(0, widget_.height()); }

qreal Flaeche::pixelVerhaeltnis() const {
  // Whole ratios keep every logical pixel an exact block of device pixels.
  return std::max<qreal>(1.0, std::ceil(widget_.devicePixelRatioF()));
}

void Flaeche::GroesseSetzen(int breite, int hoehe) {
  breite = std::max(0, breite);
  hoehe = std::max(0, hoehe);
  const qreal dpr = pixelVerhaeltnis();
  if (breite == breite_ && hoehe == hoehe_ && !bild_.isNull() && bild_.devicePixelRatio() == dpr) {
    return;
  }
  beenden();
  // At least one pixel, so that drawing into an empty box is harmless.
  QImage neu(std::max(1, static_cast<int>(breite * dpr)),
             std::max(1, static_cast<int>(hoehe * dpr)),
             grund_ == Grund::Deckend ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  neu.setDevicePixelRatio(dpr);
  grundFuellen(neu);
  if (!bild_.isNull() && !neu.isNull()) {
    QPainter p(&neu);
    p.drawImage(QPointF(0, 0), bild_);
  }
  bild_ = std::move(neu);
  breite_ = breite;
  hoehe_ = hoehe;
  allesGeaendert();
}

void Flaeche::grundFuellen(QImage& bild) const {
  if (grund_ == Grund::Deckend) {
    bild.fill(QFarbe(hintergrund_));
  } else {
    bild.fill(Qt::transparent);
  }
}

void Flaeche::Loeschen() {
  beenden();
  grundFuellen(bild_);
  allesGeaendert();
}

// A hidden widget gets its resize event only when it is shown; until then its
// size is taken over here, before every drawing and every read of the image.
void Flaeche::nachziehen() { GroesseSetzen(widget_.width(), widget_.height()); }

void Flaeche::Umlenken(QPainter* ziel) {
  beenden();
  ziel_ = ziel;
}

QPainter& Flaeche::painter(const QRect& bereich) {
  if (ziel_) return *ziel_;
  nachziehen();
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&bild_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setBackgroundMode(Qt::TransparentMode);
  }
  geaendert(bereich);
  return *painter_;
}

void Flaeche::beenden() {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

// Only the changed area is repainted: the clock's tick redraws its disc, not the
// whole game window with its boards and buttons. Drawings inside an area that is
// already waiting for its repaint (a board drawn after the box was cleared) add
// nothing, so a full repaint of many small parts asks Qt once.
void Flaeche::geaendert(const QRect& bereich) {
  const QRect r = bereich.normalized() & QRect(0, 0, breite_, hoehe_);
  if (r.isEmpty() || ausstehend_.contains(r)) return;
  ausstehend_ |= r;
  widget_.update(ausstehend_);
}

void Flaeche::allesGeaendert() { geaendert(QRect(0, 0, breite_, hoehe_)); }

const QImage& Flaeche::Bild() {
  nachziehen();
  beenden();
  return bild_;
}

void Flaeche::Zeigen(QPaintEvent* event) {
  beenden();
  // Whatever was waiting is painted now (Qt paints a widget's whole waiting
  // region at once); what is drawn from here on asks for its own repaint.
  ausstehend_ = QRect();
  QPainter p(&widget_);
  const QRect r = event ? event->rect() : widget_.rect();
  if (grund_ == Grund::Deckend) p.fillRect(r, QFarbe(hintergrund_));
  p.drawImage(r.topLeft(), bild_,
              QRectF(QPointF(r.topLeft()) * bild_.devicePixelRatio(),
                     QSizeF(r.size()) * bild_.devicePixelRatio()));
}
