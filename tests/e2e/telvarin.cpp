// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/telvarin.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {

// A disc is a filled circle of about 3,700 pixels; the answer printed on a
// solution disc covers a few hundred of them.
constexpr int kScheibeMindestens = 1500;

}  // namespace

namespace Spielfeld {

// The limits are inclusive and the first match wins: a screen 1024 wide gives 70, one 1025 wide
// gives 80. Widths below 640 also get 46.
int ZelleFuer(int schirmbreite) {
  if (schirmbreite <= 640) return 46;
  if (schirmbreite <= 720) return 53;
  if (schirmbreite <= 800) return 60;
  if (schirmbreite <= 1024) return 70;
  return 80;
}

// With a cell of 70 this is 786 by 536 less 6 by 28, so 780 by 508.
QSize Client(int zelle) {
  // Boards' paint box 10 Z + 60 wide, 5 Z + 1 high; outer width 26 more, outer
  // height with a 100-pixel task box 185 more; less the nominal frame.
  return QSize(10 * zelle + 86, 5 * zelle + 186) - QSize(6, 28);
}

// Columns k and rows l count from 1. With a cell of 70, {1, 1} lies at (16, 45) on the left board
// and at (416, 45) on the right one, 64 pixels square; the 6 pixels left over separate neighbours.
QRect Zelle(Brett brett, Feld feld, int zelle) {
  const int x = 16 + (feld.k - 1) * zelle + (brett == Brett::Rechts ? 5 * zelle + 50 : 0);
  const int y = 45 + (feld.l - 1) * zelle;
  return QRect(x, y, zelle - 6, zelle - 6);
}

// Relative to the client area, as Zelle is: (48, 77) for {1, 1} on the left with a cell of 70. A
// raw mouse position needs the window's top-left corner added.
QPoint Mitte(Brett brett, Feld feld, int zelle) {
  const QRect z = Zelle(brett, feld, zelle);
  return z.topLeft() + QPoint(z.width() / 2, z.height() / 2);
}

// Two opposite corner cells span the whole board: 344 by 344 pixels with a cell of 70.
QRect Bretter(Brett brett, int zelle) {
  return Zelle(brett, {1, 1}, zelle).united(Zelle(brett, {5, 5}, zelle));
}

QRect BeideBretter(int zelle) {
  return Bretter(Brett::Links, zelle).united(Bretter(Brett::Rechts, zelle));
}

// Half the client width for each player. The strip ends just above the cells, which begin at y 45,
// so no disc is counted as part of a name.
QRect Namen(Brett brett, int zelle) {
  const int halb = Client(zelle).width() / 2;
  return QRect(brett == Brett::Links ? 0 : halb, 5, halb, 38);
}

QRect PassKnopf(int zelle) {
  // Centred 100 pixels left of the middle of the nominal outer width, 17 pixels
  // above the bottom of the client area.
  const QSize client = Client(zelle);
  // The button is centred on the outer width, so the frame that Client took off is added back on
  // both sides.
  const int w = client.width() + 2 * kRahmen.x();
  return QRect(w / 2 - 57 / 2 - 100, client.height() - 17 - 27, 57, 27);
}

}  // namespace Spielfeld

// The pupil and the settings must be in place before the program starts. konfigZusatz is written
// only together with a display name.
XFenster Telvarin::Starten(const QStringList& argumente, const QString& anzeigename) {
  X().Anmelden("probe", anzeigename);
  if (!anzeigename.isEmpty() && !konfigZusatz.isEmpty()) {
    X().DateiSchreiben("tessik.cfg", "UserFile=schueler.txt\r\n" + konfigZusatz);
  }
  lauf = &X().Starten(kProgramm, argumente);
  return X().WarteAufFenster(kTitel);
}

// Gives a window with an empty id when the title window or the chosen one does not appear; callers
// check that before they use it.
XFenster Telvarin::Waehlen(const QString& tasten, const QString& caption) {
  const XFenster titel = X().WarteAufFenster(kTitel);
  if (titel.id.isEmpty()) return {};
  X().Taste(titel, tasten);
  return X().WarteAufFenster(caption);
}

// A window that does not come to the front is recorded as a failure, yet still returned. Before
// any start there is no process to ask, and the check is left out.
XFenster Telvarin::WarteAufVorn(const QString& caption) const {
  const XFenster f = X().WarteAufFenster(caption);
  if (f.id.isEmpty() || !lauf) return f;
  EXPECT_TRUE(X().WarteBisVorn(*lauf, f));
  return f;
}

// Reads the turn off the screen: yellow in the left name and no green in the right. Both counts
// come from one photo, so they show the same moment; zelle must fit the screen's width, or the
// strips miss the names.
bool Telvarin::MenschAmZug(const XFenster& spiel, int zelle) const {
  const QImage foto = X().Foto(spiel);
  return ZaehleFarbe(foto, Spielfeld::Namen(Brett::Links, zelle), kGelb) > 0 &&
         ZaehleFarbe(foto, Spielfeld::Namen(Brett::Rechts, zelle), kGruen) == 0;
}

::testing::AssertionResult Telvarin::WarteBisMenschAmZug(const XFenster& spiel, int zelle) const {
  if (WarteBis([&] { return MenschAmZug(spiel, zelle); })) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the human player never came on turn";
}

QString Telvarin::Uebungsprotokolldatei() const {
  return X().Ordner() + "/daten/telvarin/uebungsprotokoll.sqlite";
}

// Error text is appended to the output, so a failed query shows up in the caller's comparison
// instead of passing for an empty result.
QString Telvarin::Sqlite(const QString& sql) const {
  QProcess p;
  p.start("sqlite3", {"-readonly", "-separator", "|", Uebungsprotokolldatei(), sql});
  if (!p.waitForFinished(10000)) return "sqlite3 did not answer";
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed() +
         QString::fromUtf8(p.readAllStandardError()).trimmed();
}

::testing::AssertionResult Telvarin::FalschGepasstHilfe(const XFenster& spiel) {
  // Looks for the message once without waiting, so each caller first makes sure that it is up.
  const auto weg = [&](const QString& caption) -> ::testing::AssertionResult {
    const std::optional<XFenster> fenster = X().Fenster(caption);
    if (!fenster) return ::testing::AssertionFailure() << "no window \"" << caption.toStdString() << "\"";
    X().Taste(*fenster, "Return");
    if (X().WarteBisWeg(caption)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << caption.toStdString() << "\" stayed";
  };
  if (auto a = WarteBisMenschAmZug(spiel); !a) return a;
  // This counts as a wrong press only while the answer is not on the left board's first cell, so
  // the task must be chosen accordingly.
  X().Klick(spiel, Spielfeld::Mitte(Brett::Links, {1, 1}));
  if (X().WarteAufFenster("Fehler").id.isEmpty()) return ::testing::AssertionFailure() << "no message after the wrong press";
  if (auto a = weg("Fehler"); !a) return a;
  if (auto a = WarteBisMenschAmZug(spiel); !a) return a;
  X().Taste(spiel, "alt+p");
  // Either outcome will do: a wrong pass brings up the solution, a right one hands the turn on.
  if (!WarteBis([&] { return X().Fenster("Fehler") || !MenschAmZug(spiel); })) {
    return ::testing::AssertionFailure() << "the pass was neither wrong nor passed the turn";
  }
  if (X().Fenster("Fehler")) {
    if (auto a = weg("Fehler"); !a) return a;
  }
  if (auto a = WarteBisMenschAmZug(spiel); !a) return a;
  X().Taste(spiel, "alt+h");
  const XFenster hilfe = X().WarteAufFenster("Wie geht das?");
  if (hilfe.id.isEmpty()) return ::testing::AssertionFailure() << "no help window";
  X().Taste(hilfe, "alt+z");
  if (X().WarteAufFenster("Morla-Vi").id.isEmpty()) {
    return ::testing::AssertionFailure() << "no new task's message after the help";
  }
  if (auto a = weg("Morla-Vi"); !a) return a;
  return WarteBisMenschAmZug(spiel);
}

// Cells come back row by row, from left to right. The photo must show boards with the default cell
// size.
std::vector<Feld> Telvarin::Scheiben(const QImage& spielfoto, Brett brett, QRgb farbe) {
  std::vector<Feld> felder;
  for (int l = 1; l <= 5; ++l) {
    for (int k = 1; k <= 5; ++k) {
      if (ZaehleFarbe(spielfoto, Spielfeld::Zelle(brett, {k, l}), farbe) >= kScheibeMindestens) {
        felder.push_back({k, l});
      }
    }
  }
  return felder;
}

// Counts single pixels with no minimum, so 0 means that the colour is nowhere on the boards or in
// the gap between them.
int Telvarin::Farbpunkte(const QImage& spielfoto, QRgb farbe) {
  return ZaehleFarbe(spielfoto, Spielfeld::BeideBretter(), farbe);
}

// The result begins with the starting position, so a size of 1 means that the pointer was never
// seen to move.
std::vector<QPoint> Telvarin::ZeigerWeg(int ruheMs) const {
  std::vector<QPoint> weg{X().Zeiger()};
  QElapsedTimer gesamt, ruhe;
  gesamt.start();
  ruhe.start();
  while (gesamt.elapsed() < kXWarteMs) {
    const QPoint p = X().Zeiger();
    if (p != weg.back()) {
      weg.push_back(p);
      ruhe.restart();
    } else if (ruhe.elapsed() > (weg.size() > 1 ? ruheMs : 5 * ruheMs)) {
      // Before the first movement the rest may last five times as long, since the glide may start
      // late: with ruheMs at 200, 1000 ms before it and 200 ms after.
      break;
    }
    QThread::msleep(5);
  }
  return weg;
}

QString Telvarin::Protokolldatei() const { return X().Ordner() + "/zuege.log"; }

// A log that cannot be opened reads as no lines, so a caller can poll before the program has
// written one.
QStringList Telvarin::Protokoll() const {
  QFile datei(Protokolldatei());
  if (!datei.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(datei.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Needs the human on turn and a task for which passing is wrong, as only then does the solution
// appear. Without the message, or without exactly one red cell, there is no result.
std::optional<Feld> Telvarin::LoesungDurchPassen(const XFenster& spiel) {
  X().Taste(spiel, "alt+p");
  const XFenster meldung = X().WarteAufFenster("Fehler");
  if (meldung.id.isEmpty()) return std::nullopt;
  // "Das ist die Lösung!" covers the other board's top-left corner, not the solution.
  // The program puts the frame there once the window manager has told its size.
  const QPoint ecke = spiel.rechteck.topLeft() - Spielfeld::kRahmen +
                      Spielfeld::Zelle(Brett::Rechts, {1, 1}).topLeft();
  // Kept outside the wait so that the failure text can name the last position seen.
  QPoint rahmen = meldung.rahmen.topLeft();
  EXPECT_TRUE(WarteBis(
      [&] {
        const auto m = X().Fenster("Fehler");
        rahmen = m ? m->rahmen.topLeft() : QPoint();
        return rahmen == ecke;
      },
      3000))
      << "frame at (" << rahmen.x() << ", " << rahmen.y() << "), not at (" << ecke.x() << ", "
      << ecke.y() << ")";
  // The photo has to be taken before Return, because the solution is shown only until the message
  // is confirmed.
  const std::vector<Feld> rot = Scheiben(X().Foto(spiel), Brett::Links, kRot);
  X().Taste(meldung, "Return");
  EXPECT_TRUE(X().WarteBisWeg("Fehler"));
  if (rot.size() != 1) {
    ADD_FAILURE() << rot.size() << " red cells";
    return std::nullopt;
  }
  return rot.front();
}
