// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/bkg.h"

#include <QEvent>
#include <QShowEvent>

#include "gui/platform/bildschirm.h"
#include "gui/platform/fenster.h"
#include "gui/platform/palette.h"

TBackGr::TBackGr(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("BackGr"));
  setWindowTitle(QStringLiteral("BackGround"));
  // No border, no caption bar, no system menu; an ordinary window, not kept on top.
  FensterEinrichten(*this, Fensterart::Hintergrund);
  QPalette p = palette();
  p.setColor(QPalette::Window, QFarbe(clBackground));
  setPalette(p);
  setAutoFillBackground(true);
  FormCreate();
}

void TBackGr::FormCreate() {
  const QSize schirm = BildschirmGroesse();
  setGeometry(0, 0, schirm.width(), schirm.height());
}

void TBackGr::FormActivate() {
  if (TitelfensterModal) TitelfensterModal();
  close();
}

void TBackGr::AktivierungVormerken() {
  if (aktiviert_) return;
  aktiviert_ = true;
  // Not from inside the event that reported the activation: the modal showing
  // runs its own event loop.
  QMetaObject::invokeMethod(this, &TBackGr::FormActivate, Qt::QueuedConnection);
}

void TBackGr::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Without a window manager no activation may ever be reported: the showing
  // by the message loop counts as the activation then.
  if (!event->spontaneous()) AktivierungVormerken();
}

void TBackGr::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) AktivierungVormerken();
}
