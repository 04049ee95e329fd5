#include "platform/flaeche.h"

#include <QPaintEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/palette.h"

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
  QImage neu(std::max(1, static_cast<int>(breite * dpr)), std::max(1, static_cast<int>(hoehe * dpr)),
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
  geaendert();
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
  geaendert();
}

// A hidden widget gets its resize event only when it is shown; until then its
// size is taken over here, before every drawing and every read of the image.
void Flaeche::nachziehen() { GroesseSetzen(widget_.width(), widget_.height()); }

QPainter& Flaeche::painter() {
  nachziehen();
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&bild_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setBackgroundMode(Qt::TransparentMode);
  }
  geaendert();
  return *painter_;
}

void Flaeche::beenden() {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

void Flaeche::geaendert() { widget_.update(); }

const QImage& Flaeche::Bild() {
  nachziehen();
  beenden();
  return bild_;
}

void Flaeche::Zeigen(QPaintEvent* event) {
  beenden();
  QPainter p(&widget_);
  const QRect r = event ? event->rect() : widget_.rect();
  if (grund_ == Grund::Deckend) p.fillRect(r, QFarbe(hintergrund_));
  p.drawImage(r.topLeft(), bild_, QRectF(QPointF(r.topLeft()) * bild_.devicePixelRatio(),
                                         QSizeF(r.size()) * bild_.devicePixelRatio()));
}
