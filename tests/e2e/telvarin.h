// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real program in an X session of its own, and what its end-to-end tests
// share: starting it as a pupil, choosing exercises, where things are in the
// game window, and what a screenshot tells about a game.
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "tests/support/xsitzung.h"

constexpr QRgb kGelb = qRgb(255, 255, 0);  ///< discs of player 1, the name on turn
constexpr QRgb kGruen = qRgb(0, 255, 0);   ///< discs of player 2, the name on turn
constexpr QRgb kRot = qRgb(255, 0, 0);     ///< the solution after a wrong pass

enum class Brett { Links, Rechts };

/// A cell of a board: column k and row l, 1 to 5.
struct Feld {
  int k = 0, l = 0;
  friend bool operator==(const Feld&, const Feld&) = default;
};

/// The game window's client area as the game lays it out: boards in a paint
/// box at (16, 45), cells of the pitch the screen width gives (80 pixels on a
/// 1280 x 1024 screen, 6 pixels less wide and high), the right board 5 cells
/// and 50 pixels to the right; the nominal frame (3-pixel border, 22-pixel
/// caption) that the game counts with for its outer size.
namespace Spielfeld {
constexpr int kZelle = 80;
constexpr QSize kClient(880, 558);
constexpr QPoint kRahmen(3, 25);  ///< nominal outer corner to client corner
/// The cell pitch the game chooses for a screen width.
int ZelleFuer(int schirmbreite);
/// The client size of a game window with this pitch (a kind without pictures).
QSize Client(int zelle);
QRect Zelle(Brett brett, Feld feld, int zelle = kZelle);
QPoint Mitte(Brett brett, Feld feld, int zelle = kZelle);
QRect BeideBretter(int zelle = kZelle);
QRect Bretter(Brett brett, int zelle = kZelle);
QRect Namen(Brett brett, int zelle = kZelle);  ///< where the name over a board is drawn
QRect PassKnopf(int zelle = kZelle);           ///< "Ich &passe" / "&Nochmal"
}  // namespace Spielfeld

class Telvarin : public MitXSitzung {
 protected:
  explicit Telvarin(QStringList werkzeuge = {"Xvfb", "xdotool", "xwininfo", "import"},
                    Fenstermanager wm = Fenstermanager::Xfwm4, QSize schirm = QSize(1280, 1024))
      : MitXSitzung(schirm, std::move(werkzeuge), wm) {}

  static inline const QString kProgramm = QStringLiteral(TELVARIN_PROGRAMM);
  static inline const QString kTitel = QStringLiteral("Telvarin v1.0 probe");
  /// Where a click opens "&Programm" in the title window's menu bar (its
  /// letter P is Plus's first): after the exercise menus.
  static constexpr QPoint kProgrammMenue = QPoint(344, 10);
  static inline const QString kBruchInGemischt =
      QStringLiteral("Brüche in gemischte Zahlen umwandeln");

  /// Starts the program for the login "probe", who is called anzeigename in
  /// the user file (none: no entry, the player is "Mensch"); waits for the title window.
  XFenster Starten(const QStringList& argumente = {}, const QString& anzeigename = "Anna");
  /// Lines that Starten adds to the tessik.cfg it writes with a display name
  /// ("Fehlerhilfe=nein\r\n": the plain messages after a mistake).
  QByteArray konfigZusatz;
  /// Keys typed into the title window once it shows, then the game window with this caption.
  XFenster Waehlen(const QString& tasten, const QString& caption);

  /// Waits for the window with this caption until it is in front of the
  /// program's other windows and active: the window a pupil must act on.
  XFenster WarteAufVorn(const QString& caption) const;

  /// Whether the first player, the human one, is on turn: the name over the left
  /// board is highlighted yellow, the right one shows no green.
  bool MenschAmZug(const XFenster& spiel, int zelle = Spielfeld::kZelle) const;
  ::testing::AssertionResult WarteBisMenschAmZug(const XFenster& spiel,
                                                 int zelle = Spielfeld::kZelle) const;
  /// The pupil's practice log in the session's data folder (its XDG_DATA_HOME).
  QString Uebungsprotokolldatei() const;
  /// The sqlite3 command's answer to a query on that log, its rows one per line
  /// (and what it says on errors).
  QString Sqlite(const QString& sql) const;
  /// The pupil's three turns of a game against the computer, each answered by
  /// the pupil's next turn: a wrong press on the left board's first cell (the
  /// seed's first task must not be its answer), a pass (its solution's message
  /// confirmed where it was wrong), the help opened and closed ("&zurück zum
  /// Spiel") with its new task's message confirmed.
  ::testing::AssertionResult FalschGepasstHilfe(const XFenster& spiel);
  /// Cells of a board whose disc shows (the answer's place on the disc left out).
  static std::vector<Feld> Scheiben(const QImage& spielfoto, Brett brett, QRgb farbe);
  /// Pixels of a colour on both boards.
  static int Farbpunkte(const QImage& spielfoto, QRgb farbe);

  /// The pointer's positions while it moves, until it has rested for ruheMs.
  std::vector<QPoint> ZeigerWeg(int ruheMs = 400) const;

  /// Where the program writes its turn log (TELVARIN_PROTOKOLL), in the session's folder.
  QString Protokolldatei() const;
  /// The lines of the turn log so far.
  QStringList Protokoll() const;

  /// A wrong pass shows the solution in red: the cell that holds the answer.
  /// The pass costs the turn; the message is confirmed.
  std::optional<Feld> LoesungDurchPassen(const XFenster& spiel);

  QProcess* lauf = nullptr;
};
