// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/palette.h"

// Turns the game's colour values into Qt colours and builds the widget palette from them;
// FarbeAufloesen comes first because the channels are read from its result.
QColor QFarbe(TColor farbe) {
  const TColor rgb = FarbeAufloesen(farbe);
  return QColor(RotVon(rgb), GruenVon(rgb), BlauVon(rgb));
}

QPalette FestePalette() {
  const QColor flaeche = QFarbe(clBtnFace);
  // The order is positional: window text, button, light, dark, mid, text, bright text, base,
  // window.
  QPalette p(QFarbe(clBtnText), flaeche, QFarbe(clWhite), QFarbe(cl3DDkShadow), QFarbe(clGray),
             QFarbe(clWindowText), QFarbe(clWhite), QFarbe(clWindow), flaeche);
  p.setColor(QPalette::Midlight, QFarbe(cl3DLight));
  p.setColor(QPalette::Highlight, QColor(0, 120, 215));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  p.setColor(QPalette::ToolTipText, Qt::black);
  p.setColor(QPalette::PlaceholderText, QFarbe(clGrayText));
  // These override the disabled group only; the calls above set a role in all groups.
  for (auto rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, rolle, QFarbe(clGrayText));
  }
  p.setColor(QPalette::Disabled, QPalette::Base, flaeche);
  return p;
}
