// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/paintbox.h"

#include <QMouseEvent>

#include "gui/platform/zugang.h"

// Routes Qt's events to the retained image: painting copies it out, a resize adjusts it before the
// base class is told, and a press goes to OnMouseDown if one is set.
PaintBox::PaintBox(QWidget* parent, TColor hintergrund, Grund grund)
    : QWidget(parent), flaeche_(*this, hintergrund, grund) {
  // An opaque box paints its whole area, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent, grund == Grund::Deckend);
  ZugangEinrichten();
}

PaintBox::~PaintBox() {
  // Registered interfaces belong to QAccessible and are released by id.
  for (const auto& [wo, id] : zugangsIds_) QAccessible::deleteAccessibleInterface(id);
}

void PaintBox::paintEvent(QPaintEvent* event) { flaeche_.Zeigen(event); }

void PaintBox::resizeEvent(QResizeEvent* event) {
  flaeche_.GroesseSetzen(width(), height());
  QWidget::resizeEvent(event);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) {
    const QPoint p = event->position().toPoint();
    OnMouseDown(event->button(), p.x(), p.y());
  }
  event->accept();
}
