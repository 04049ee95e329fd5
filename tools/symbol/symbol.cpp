// SPDX-License-Identifier: GPL-3.0-or-later
// telvarin-symbol: renders the icon's PNGs from its SVG.
//
//   telvarin-symbol OUTDIR      writes OUTDIR/telvarin-16.png … telvarin-128.png
#include <QGuiApplication>
#include <QString>
#include <cstdio>

#include "gui/platform/symbol.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: telvarin-symbol OUTDIR\n");
    return 2;
  }
  const QString ordner = QString::fromLocal8Bit(argv[1]);
  for (const int seite : kSymbolGroessen) {
    const QString datei = QStringLiteral("%1/telvarin-%2.png").arg(ordner).arg(seite);
    if (!SymbolGerendert(seite).save(datei, "PNG")) {
      std::fprintf(stderr, "telvarin-symbol: cannot write %s\n", qPrintable(datei));
      return 1;
    }
  }
  return 0;
}
