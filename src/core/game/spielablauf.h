// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of a game of fraction bingo, without any window: setting up the
// boards, whose turn it is, the task on show, what a press or a pass means,
// the computer's choice, the thinking-time clock, the win and the end of the
// game. The game window turns clicks, keys and ticks into these calls and
// shows what they decided (drawing, messages, the pointer's glide).
//
// Every call judges against the state at the moment it is made: a press, a
// pass or a tick that arrives while a message is up, while the computer moves
// or after the end changes nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/exercises/generator.h"
#include "core/exercises/zufall.h"
#include "core/game/brett.h"
#include "core/game/protokoll.h"
#include "core/game/spielwerte.h"

/// The automatic play that the first command-line word switches on at every game.
enum class Automatik { Keine, Test, Dauer };
Automatik AutomatikAus(std::string_view erstesArgument);

/// The start of a turn: the cell drawn by lot, whether a fresh task replaced
/// its task, and whether the computer is on turn (and moves now).
struct Zugbeginn {
  Feld gezogen;
  bool frisch = false;
  bool computer = false;
};

/// A press on a cell of the board on turn.
struct Druck {
  enum class Art {
    Ignoriert,  ///< not now (message up, computer moving, game over, no human on turn)
    Richtig,    ///< the cell's answer fits: the cell is taken
    Falsch,     ///< it does not: the turn is lost
  } art = Art::Ignoriert;
  Feld feld;
};

/// A tick of the thinking-time clock.
enum class Tick {
  Ignoriert,   ///< no game runs, a message is up, or the game is over
  Weiter,      ///< the disc is wiped a step further
  Abgelaufen,  ///< the time is up: the turn has passed to the other player
};

class Spielablauf {
 public:
  /// Works on the given game record and settings (the process-wide ones in the
  /// program, own ones in tests) with the given random numbers.
  Spielablauf(Spielzustand& spiel, Spieleinstellungen& einst, Zufall& zufall);

  Spielzustand& Zustand() { return spiel_; }
  const Spielzustand& Zustand() const { return spiel_; }
  void SetzeProtokoll(Protokoll* protokoll) { protokoll_ = protokoll; }

  // ------------------------------------------------------------ set-up
  /// A new game: placeholder answers, player 1 on turn, not over, no message;
  /// both boards' cells open and filled with tasks whose answers are new on
  /// their board; then the automatic play's settings. The caller seeds the
  /// random numbers first.
  void Init(Automatik automatik, BruchMesser& messer);

  // ------------------------------------------------------------ turns
  /// Starts the turn of the player on turn: a cell drawn by lot, its task on
  /// show, now and then a fresh task instead. Nothing while a message is up,
  /// the computer moves or the game is over.
  std::optional<Zugbeginn> ZugBeginnen(BruchMesser& messer);

  /// The computer's choice on the board on turn: the first open cell, column
  /// by column from the left and top down, whose answer fits; none: it passes.
  std::optional<Feld> ComputerWahl() const;
  /// The computer's move begins (its glide): input is held off until it ends.
  void ComputerBeginnt(std::optional<Feld> wahl);
  /// The computer's move ends: it takes its cell, if it chose one.
  void ComputerEndet(std::optional<Feld> wahl);
  bool ComputerZieht() const { return computerZieht_; }

  /// A human's press on a cell of the board on turn.
  Druck Druecken(Feld feld);
  /// Whether a human's pass is taken now.
  bool PassenMoeglich() const;
  /// A human's pass: the open cell of the board on turn that holds the
  /// identical answer (the pass was wrong), or none (it was right).
  std::optional<Feld> Passen();

  /// Whether the board on turn has a full line.
  bool Gewonnen() const;
  /// The player on turn hands over to the other one.
  void ZugWechseln();
  /// The game is over (its win message has been confirmed).
  void SpielBeenden();

  /// A game message is up, or down again: no turns, presses or ticks meanwhile.
  void MeldungAuf(std::string_view text);
  void MeldungZu();

  /// Whether a human's press, pass or help is taken now: only on a person's
  /// turn whose task has been given, with nothing else going on.
  bool NimmtEingabe() const;
  /// A line in the turn log for what happens around the rules (the help window).
  void Protokollieren(std::string_view ereignis) { Melden(ereignis); }

  // ------------------------------------------------------------ clock
  /// Restarts the thinking time; sets the degrees per tick from Bedenkzeit.
  void UhrStarten();
  /// One tick of 100 ms: the disc is wiped further; above 360 degrees the time
  /// is up and the turn passes. Not during the computer's move.
  Tick Ticken();
  double Verstrichen() const { return verstrichen_; }
  double WinkelSchritt() const { return winkelSchritt_; }

  // ------------------------------------------------------------ who
  bool Spieler1AmZug() const { return spiel_.Spieler1AmZug; }
  const std::string& NameAmZug() const;
  bool ComputerAmZug() const { return IstComputer(NameAmZug()); }
  TBrett& BrettAmZug();
  const TBrett& BrettAmZug() const;
  MyButton& Zelle(Feld feld) { return BrettAmZug()(feld.k, feld.l); }

 private:
  void Melden(std::string_view ereignis);
  int BrettNummer() const { return spiel_.Spieler1AmZug ? 1 : 2; }

  Spielzustand& spiel_;
  Spieleinstellungen& einst_;
  Zufall& zufall_;
  Protokoll* protokoll_ = nullptr;
  bool computerZieht_ = false;
  bool zugLaeuft_ = false;    ///< the player on turn has a task: from ZugBeginnen to ZugWechseln
  double verstrichen_ = 0;    ///< degrees of the disc wiped since the clock's restart
  double winkelSchritt_ = 0;  ///< degrees per tick
};

/// A cell's answer fits the answer on show: the same number in the same or another form.
bool Passt(const TBruch& zelle, const TBruch& aktErgebnis);
