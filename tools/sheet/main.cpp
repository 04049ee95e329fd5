// telvarin-sheet: renders the game's drawing into one PNG for review,
// offscreen (no display needed).
//
//   telvarin-sheet OUT.png                      typeset fractions, task lines, pictures, cells
//   telvarin-sheet --spiel ART OUT.png          the game window of exercise kind ART, mid-game
//   telvarin-sheet --hilfe ART OUT.png          the help window for the task on show, kind ART
//   telvarin-sheet --hilfe-loesung ART OUT.png  the same with the solution shown
//   telvarin-sheet --hilfe ART --loesung OUT.png   (the same; --loesung anywhere after --hilfe)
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
  const bool mitLoesung = worte.value(0) == QLatin1String("--hilfe") &&
                          worte.removeAll(QStringLiteral("--loesung")) == 1;
  if (worte.isEmpty()) return gebrauch();
  const QString ausgabe = worte.takeLast();
  if (ausgabe.startsWith(QLatin1String("--"))) return gebrauch();  // e.g. --help
  QString schalter = worte.isEmpty() ? QString() : worte.takeFirst();
  if (mitLoesung) schalter = QStringLiteral("--hilfe-loesung");
  for (const Modus& m : kModi) {
    if (schalter != QLatin1String(m.schalter)) continue;
    if (worte.size() != m.anzahl) return gebrauch();
    const QImage bild = m.zeichnen(worte);
    if (!bild.save(ausgabe, "PNG")) {
      std::fprintf(stderr, "telvarin-sheet: cannot write %s\n", qPrintable(ausgabe));
      return 1;
    }
    return 0;
  }
  return gebrauch();
}
