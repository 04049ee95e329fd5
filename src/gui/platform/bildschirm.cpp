// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/bildschirm.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// While this holds a value, both queries below answer from it without asking Qt.
std::optional<QSize> gesetzteGroesse;
}  // namespace

QSize BildschirmGroesse() {
  if (gesetzteGroesse) return *gesetzteGroesse;
  const QScreen* schirm = QGuiApplication::primaryScreen();
  // With no primary screen the layout still gets a size to work with.
  return schirm ? schirm->geometry().size() : QSize(1024, 768);
}

void SetzeBildschirmGroesse(std::optional<QSize> groesse) { gesetzteGroesse = groesse; }

QRect Bildschirmflaeche() {
  // A set size has no position, so its area starts at (0, 0).
  if (gesetzteGroesse) return QRect(QPoint(0, 0), *gesetzteGroesse);
  const QScreen* schirm = QGuiApplication::primaryScreen();
  return schirm ? schirm->availableGeometry() : QRect(0, 0, 1024, 768);
}
