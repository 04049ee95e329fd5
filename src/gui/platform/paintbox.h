// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A paint box: a plain area of a window that the game draws into through its
// canvas. The drawing is retained; mouse presses are handed to OnMouseDown.
// What it shows can be told to screen readers (see zugang.h).
#include <QAccessible>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "gui/platform/canvas.h"
#include "gui/platform/flaeche.h"

/// Font heights in pixels (character cell, internal leading included) that
/// fractions and task lines are typeset with in a paint box. The game window
/// sets those of its boxes from the screen width when it is created.
struct Schriftmasse {
  std::int32_t GanzHoehe = 38;   ///< whole parts
  std::int32_t BruchHoehe = 22;  ///< numerators, denominators and the texts of a task line
  friend bool operator==(const Schriftmasse&, const Schriftmasse&) = default;
};

class ZugangsQuelle;

class PaintBox : public QWidget {
 public:
  /// hintergrund: the box's background colour; Grund::Durchsichtig lets the
  /// window's own drawing show where the box drew nothing.
  explicit PaintBox(QWidget* parent, TColor hintergrund = clBtnFace, Grund grund = Grund::Deckend);
  ~PaintBox() override;

  Canvas& canvas() { return flaeche_.canvas(); }
  Flaeche& flaeche() { return flaeche_; }
  int Width() const { return width(); }
  int Height() const { return height(); }

  /// The font heights of what is typeset in this box.
  Schriftmasse Satz;

  /// A mouse press: button, x and y in paint-box coordinates.
  std::function<void(Qt::MouseButton, int, int)> OnMouseDown;

  /// For screen readers: the role of the box, and the drawn elements in it (not owned).
  QAccessible::Role Zugangsrolle() const { return zugangsrolle_; }
  void SetzeZugangsrolle(QAccessible::Role rolle) { zugangsrolle_ = rolle; }
  ZugangsQuelle* Zugang() const { return zugang_; }
  void SetzeZugang(ZugangsQuelle* quelle) { zugang_ = quelle; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Flaeche flaeche_;
  QAccessible::Role zugangsrolle_ = QAccessible::Graphic;
  ZugangsQuelle* zugang_ = nullptr;
  /// The interfaces of groups and elements handed out so far, by (group, element).
  std::map<std::pair<int, int>, QAccessible::Id> zugangsIds_;
  friend QAccessibleInterface* ZugangsElement(PaintBox& box, int g, int i);
};

/// A window (Basis: QWidget, QDialog, QMainWindow ...) whose own client area
/// has a retained canvas, for what the game draws directly on the window.
template <class Basis>
class MitFlaeche : public Basis {
 public:
  explicit MitFlaeche(QWidget* parent = nullptr, TColor hintergrund = clBtnFace)
      : Basis(parent), flaeche_(*this, hintergrund) {
    this->setAttribute(Qt::WA_OpaquePaintEvent);
  }
  Canvas& canvas() { return flaeche_.canvas(); }
  Flaeche& flaeche() { return flaeche_; }

 protected:
  void paintEvent(QPaintEvent* event) override { flaeche_.Zeigen(event); }
  void resizeEvent(QResizeEvent* event) override {
    flaeche_.GroesseSetzen(this->width(), this->height());
    Basis::resizeEvent(event);
  }

 private:
  Flaeche flaeche_;
};
