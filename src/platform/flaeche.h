#pragma once
// A retained image behind a widget: the canvas draws into it and schedules an
// update; the widget's paintEvent only copies it. What was drawn stays visible
// when the window is covered and uncovered.
#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/canvas.h"
#include "platform/farben.h"

class QWidget;
class QPaintEvent;

class Flaeche {
 public:
  /// widget: where the image is shown; hintergrund: the colour of new area.
  Flaeche(QWidget& widget, TColor hintergrund);
  ~Flaeche();
  Flaeche(const Flaeche&) = delete;
  Flaeche& operator=(const Flaeche&) = delete;

  Canvas& canvas() { return canvas_; }
  TColor Hintergrund() const { return hintergrund_; }
  /// The logical size: the widget's, also while a resize of a hidden widget
  /// has not reached it as an event yet.
  int Breite() const;
  int Hoehe() const;

  /// New logical size: keeps what fits, fills new area with the background.
  void GroesseSetzen(int breite, int hoehe);
  /// Fills the whole image with the background.
  void Loeschen();
  /// Copies the image into the widget; call from its paintEvent.
  void Zeigen(QPaintEvent* event);
  /// The image as drawn so far (logical size times the pixel ratio).
  const QImage& Bild();

 private:
  friend class Canvas;
  QPainter& painter();  ///< opened on first use, closed before the image is read
  void nachziehen();    ///< brings the image to the widget's current size
  void beenden();
  void geaendert();
  qreal pixelVerhaeltnis() const;

  QWidget& widget_;
  TColor hintergrund_;
  int breite_ = 0;
  int hoehe_ = 0;
  QImage bild_;
  std::unique_ptr<QPainter> painter_;
  Canvas canvas_;
};
