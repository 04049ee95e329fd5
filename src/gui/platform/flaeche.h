// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A retained image behind a widget: the canvas draws into it and schedules an
// update; the widget's paintEvent only copies it. What was drawn stays visible
// when the window is covered and uncovered.
#include <QImage>
#include <QPainter>
#include <memory>

#include "gui/platform/canvas.h"
#include "gui/platform/farben.h"

class QWidget;
class QPaintEvent;

/// What a surface shows where nothing was drawn: its background colour, or
/// the window beneath it (as a paint box that lies on its window's canvas).
enum class Grund { Deckend, Durchsichtig };

class Flaeche {
 public:
  /// widget: where the image is shown; hintergrund: the colour of new area,
  /// or with Grund::Durchsichtig the colour of the window beneath.
  Flaeche(QWidget& widget, TColor hintergrund, Grund grund = Grund::Deckend);
  ~Flaeche();
  Flaeche(const Flaeche&) = delete;
  Flaeche& operator=(const Flaeche&) = delete;

  Canvas& canvas() { return canvas_; }
  TColor Hintergrund() const { return hintergrund_; }
  /// The logical size: the widget's, also while a resize of a hidden widget
  /// has not reached it as an event yet.
  int Breite() const;
  int Hoehe() const;

  /// New logical size: keeps what fits, new area shows the background.
  void GroesseSetzen(int breite, int hoehe);
  /// Shows the background everywhere again.
  void Loeschen();
  /// Copies the image into the widget; call from its paintEvent.
  void Zeigen(QPaintEvent* event);
  /// The image as drawn so far (logical size times the pixel ratio).
  const QImage& Bild();

  /// While set, the canvas draws on ziel instead of the image, as shapes and
  /// text rather than pixels (for print and PDF): ziel's transformation puts
  /// the surface's logical pixels where they belong on the page. The image
  /// and the widget are left as they are. nullptr: back to the image.
  void Umlenken(QPainter* ziel);
  bool Vektoriell() const { return ziel_ != nullptr; }

 private:
  friend class Canvas;
  /// Opened on first use, closed before the image is read; bereich (logical
  /// pixels) is what the caller is about to draw on.
  QPainter& painter(const QRect& bereich);
  void nachziehen();  ///< brings the image to the widget's current size
  void beenden();
  /// Has bereich shown anew with the widget's next repaint.
  void geaendert(const QRect& bereich);
  void allesGeaendert();
  void grundFuellen(QImage& bild) const;
  qreal pixelVerhaeltnis() const;

  QWidget& widget_;
  TColor hintergrund_;
  Grund grund_;
  int breite_ = 0;
  int hoehe_ = 0;
  QImage bild_;
  /// What changed since the widget last painted: already asked to be repainted.
  QRect ausstehend_;
  std::unique_ptr<QPainter> painter_;
  QPainter* ziel_ = nullptr;
  Canvas canvas_;
};
