// SPDX-License-Identifier: GPL-3.0-or-later
// telvarin-sheet: renders the game's drawing into one PNG for review,
// offscreen (no display needed).
//
//   telvarin-sheet OUT.png                      typeset fractions, task lines, pictures, cells
//   telvarin-sheet --spiel ART OUT.png          the game window of exercise kind ART, mid-game
//   telvarin-sheet --hilfe ART OUT.png          the help window for the task on show, kind ART
//   telvarin-sheet --hilfe-loesung ART OUT.png  the same with the solution shown
//   telvarin-sheet --hilfe ART [--loesung] [--kuerzen] [--klein] OUT.png
//                        the same words anywhere after --hilfe: the solution shown, the
//                        game reducing its answers, the smallest font heights (a
//                        640-pixel screen)
//   telvarin-sheet --MODUS [ARG...] OUT.png     a further sheet from the table kModi
//
// A new sheet is one routine (blaetter.h: a QImage from its arguments) and one
// row of kModi.
#include <QApplication>
#include <QImage>
#include <QStringList>
#include <cstdio>

#include "blaetter.h"

namespace {

struct Modus {
  const char* schalter;   ///< "" for the default sheet
  const char* argumente;  ///< the words after the switch, for the usage text
  qsizetype anzahl;       ///< how many such words
  QImage (*zeichnen)(const QStringList& argumente);
};

const Modus kModi[] = {
    {"", "", 0, ZeichnungenBlatt},
    {"--spiel", "ART", 1, SpielBlatt},
    {"--hilfe", "ART", 1, HilfeBlatt},
    {"--hilfe-loesung", "ART", 1, HilfeLoesungBlatt},
};

int gebrauch() {
  std::fprintf(stderr, "Aufruf:\n");
  for (const Modus& m : kModi) {
    std::fprintf(stderr, "  telvarin-sheet %s%s%s%sOUT.png\n", m.schalter, *m.schalter ? " " : "",
                 m.argumente, *m.argumente ? " " : "");
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList worte = app.arguments().mid(1);
  // Words that may stand anywhere after --hilfe; handed on after ART.
  QStringList zusaetze;
  if (worte.value(0) == QLatin1String("--hilfe")) {
    for (const char* zusatz : {"--loesung", "--kuerzen", "--klein"}) {
      if (worte.removeAll(QLatin1String(zusatz)) == 1) zusaetze << QLatin1String(zusatz);
    }
  }
  if (worte.isEmpty()) return gebrauch();
  const QString ausgabe = worte.takeLast();
  if (ausgabe.startsWith(QLatin1String("--"))) return gebrauch();  // e.g. --help
  const QString schalter = worte.isEmpty() ? QString() : worte.takeFirst();
  for (const Modus& m : kModi) {
    if (schalter != QLatin1String(m.schalter)) continue;
    if (worte.size() != m.anzahl) return gebrauch();
    const QImage bild = m.zeichnen(worte + zusaetze);
    if (!bild.save(ausgabe, "PNG")) {
      std::fprintf(stderr, "telvarin-sheet: cannot write %s\n", qPrintable(ausgabe));
      return 1;
    }
    return 0;
  }
  return gebrauch();
}
