// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/symbol.h"

#include <QPainter>
#include <QString>
#include <QSvgRenderer>

// Supplies the program's icon in two ways: rendered from the SVG at a given size, or assembled
// from the ready-made PNGs.
QImage SymbolGerendert(int seite) {
  QImage bild(seite, seite, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels, and the SVG is blended over them.
  bild.fill(Qt::transparent);
  QSvgRenderer svg(QStringLiteral(":/telvarin.svg"));
  QPainter maler(&bild);
  maler.setRenderHint(QPainter::Antialiasing);
  svg.render(&maler, QRectF(0, 0, seite, seite));
  return bild;
}

QIcon Programmsymbol() {
  QIcon symbol;
  for (const int seite : kSymbolGroessen) {
    symbol.addFile(QStringLiteral(":/telvarin-%1.png").arg(seite), QSize(seite, seite));
  }
  return symbol;
}
