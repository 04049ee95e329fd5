// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/zugfolge.h"

#include <QFile>
#include <QRegularExpression>
#include <array>
#include <optional>

namespace {

// The value of "name=..." in a line, or -1.
int Wert(const QString& zeile, const QString& name) {
  // The word boundary and the "=" pin the whole name: "computer" does not match "computer1=0".
  // Only digits count, so a negative value also gives -1.
  const QRegularExpression muster("\\b" + name + "=(\\d+)");
  const QRegularExpressionMatch m = muster.match(zeile);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The state of one game as the log tells it.
class Pruefer {
 public:
  // Keeps a reference and writes faults and counts straight into it, so z must outlive the
  // checker.
  explicit Pruefer(Zugfolge& z) : z_(z) {}

  // Moves the state on by one line. Once a game runs, a fault is noted but the line still takes
  // effect, so the check goes on; words not listed here are passed over.
  void Zeile(int nummer, const QString& zeile) {
    nummer_ = nummer;
    const QString art = zeile.section(' ', 0, 0);
    const int brett = Wert(zeile, "brett");
    if (art == "spiel") {
      Spiel(zeile);
    } else if (!laeuft_) {
      Fehler("\"" + art + "\" before any game");
    } else if (art == "aufgabe") {
      Aufgabe(brett);
    } else if (art == "druck" || art == "pass") {
      // The log holds presses that hit a cell: each ends the turn.
      Person(art, brett);
      ZugEnde(brett);
      if (zeile.contains(" falsch")) fehler_ = brett;
    } else if (art == "computer-beginnt") {
      if (computerZieht_) Fehler("a computer's move inside another");
      // Must come before computerZieht_ is set, while the state is still that of the line before.
      Belegt("the computer's move");
      if (!computer_[Index(brett)]) Fehler("the computer moves on a person's board");
      if (brett != amZug_) Fehler("the computer moves on the board not on turn");
      computerZieht_ = true;
    } else if (art == "computer") {
      if (!computerZieht_) Fehler("a computer's move ends that never began");
      computerZieht_ = false;
      ZugEnde(brett);
    } else if (art == "zeit") {
      if (brett != amZug_) Fehler("the time ran out for the board not on turn");
      if (meldung_) Fehler("the time ran out while a message was up");
      ZugEnde(brett);
      // A time-out counts as a mistake, so "loesungsweg-auf" may follow it just as after a wrong
      // press.
      fehler_ = brett;
    } else if (art == "meldung-auf") {
      if (meldung_) Fehler("a second game message while one is up");
      if (hilfe_) Fehler("a game message while the help window is up");
      meldung_ = true;
      ++z_.meldungen;
    } else if (art == "meldung-zu") {
      if (!meldung_) Fehler("a message closed that was not up");
      meldung_ = false;
    } else if (art == "hilfe-auf") {
      Belegt("the help window");
      if (computer_[Index(amZug_)]) Fehler("help opened on the computer's turn");
      hilfe_ = true;
    } else if (art == "hilfe-zu") {
      if (weg_) Fehler("the help closed as the help's, opened from a mistake's message");
      hilfe_ = false;
      // This help ends no turn: the next task must go to the same board.
      nachHilfe_ = amZug_;
    } else if (art == "loesungsweg-auf") {
      // Only from the message of the mistake that ended this turn, after it.
      Belegt("the help of a mistake");
      // After "druck brett=1 ... falsch" both values are 1, so "loesungsweg-auf brett=1" passes
      // and brett=2 is a fault. A right press sets only zugEnde_.
      if (!fehler_ || *fehler_ != brett || !zugEnde_ || *zugEnde_ != brett) {
        Fehler("the help of a mistake without its mistake");
      }
      if (computer_[Index(brett)]) Fehler("the help of a mistake on the computer's board");
      // Uses the mistake up: opening its help a second time before the next task is a fault.
      fehler_.reset();
      hilfe_ = weg_ = true;
      ++z_.loesungswege;
    } else if (art == "loesungsweg-zu") {
      if (!weg_) Fehler("the help of a mistake closed that was not up");
      if (brett != amZug_) Fehler("the help of a mistake closed on another board");
      // nachHilfe_ stays unset and zugEnde_ stays set, so the next task must go to the other
      // board.
      hilfe_ = weg_ = false;
    } else if (art == "ende") {
      if (brett != amZug_) Fehler("the game was won on the board not on turn");
      aus_ = true;
      ++z_.ende;
    }
  }

 private:
  void Fehler(const QString& was) {
    z_.fehler << QStringLiteral("line %1: %2").arg(nummer_).arg(was);
  }
  // Anything but 2, even the -1 of a line without a board, maps to 0, which keeps the array access
  // in range.
  static int Index(int brett) { return brett == 2 ? 1 : 0; }

  void Spiel(const QString& zeile) {
    if (meldung_) Fehler("a new game while a message is up");
    if (computerZieht_) Fehler("a new game during the computer's move");
    laeuft_ = true;
    aus_ = false;
    // A missing value reads as -1 and so counts as a person.
    computer_ = {Wert(zeile, "computer1") == 1, Wert(zeile, "computer2") == 1};
    amZug_ = 0;
    zugEnde_.reset();
    nachHilfe_.reset();
    fehler_.reset();
    weg_ = false;
    ++z_.spiele;
  }

  // Something of a game may only happen outside messages, moves and help.
  void Belegt(const QString& was) {
    if (aus_) Fehler(was + " after the end of the game");
    if (meldung_) Fehler(was + " while a message is up");
    // A computer's move inside another is already reported by Zeile, so it is left out here to
    // avoid a second fault for the same line.
    if (computerZieht_ && was != "the computer's move") Fehler(was + " during the computer's move");
    if (hilfe_) Fehler(was + " while the help window is up");
  }

  void Aufgabe(int brett) {
    Belegt("a new task");
    if (amZug_ == 0 && brett != 1) Fehler("player 2 begins");
    // With no turn ended, the same board may get another task. After a press on board 1, zugEnde_
    // is 1: a task for 2 passes, one for 1 is a fault.
    if (zugEnde_ && brett == *zugEnde_) Fehler("the same board twice in a row");
    if (nachHilfe_ && brett != *nachHilfe_) Fehler("another player after the help");
    amZug_ = brett;
    zugEnde_.reset();
    nachHilfe_.reset();
    fehler_.reset();
  }

  void Person(const QString& art, int brett) {
    Belegt("a person's " + art);
    if (computer_[Index(brett)]) Fehler("a person's " + art + " on the computer's board");
    if (brett != amZug_) Fehler("a " + art + " on the board not on turn");
  }

  // Leaves amZug_ alone: the board stays on turn until the next task, which lets "ende brett=2"
  // follow the winning move of board 2.
  void ZugEnde(int brett) {
    if (zugEnde_) Fehler("a turn ended twice without a new task");
    zugEnde_ = brett;
    ++z_.zuege;
  }

  Zugfolge& z_;
  int nummer_ = 0;
  bool laeuft_ = false, aus_ = false, meldung_ = false, computerZieht_ = false, hilfe_ = false;
  bool weg_ = false;  ///< the help is up from a mistake's message
  std::array<bool, 2> computer_{};
  int amZug_ = 0;                 ///< board of the task on show, 0 before the first
  std::optional<int> zugEnde_;    ///< the board whose turn has ended, until the next task
  std::optional<int> nachHilfe_;  ///< the board that gets the task after the help
  std::optional<int> fehler_;     ///< the board whose turn a mistake ended, until the next task
};

}  // namespace

Zugfolge ZugfolgePruefen(const QStringList& zeilen) {
  Zugfolge z;
  Pruefer p(z);
  for (int i = 0; i < zeilen.size(); ++i) {
    // Empty lines are skipped but still counted, so the numbers in the faults match the log,
    // counted from 1.
    if (!zeilen[i].isEmpty()) p.Zeile(i + 1, zeilen[i]);
  }
  return z;
}

Zugfolge ZugfolgeAusDatei(const QString& pfad) {
  QFile datei(pfad);
  // The result then has no faults and all counts at 0; only a count such as spiele tells it from a
  // log in good order.
  if (!datei.open(QIODevice::ReadOnly)) return {};
  return ZugfolgePruefen(QString::fromUtf8(datei.readAll()).split('\n'));
}
