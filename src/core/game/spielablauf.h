// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game of fraction bingo, without any window: the engine owns the whole
// turn cycle. It sets up the boards, begins each turn with a task, judges a
// person's press, pass and help and the computer's move, runs the
// thinking-time clock, decides the win or the change of turn, and starts
// "&Nochmal"'s new game. It alone writes the game record. What changed it
// tells its listeners (Spielbeobachter) as events; the game window draws
// them, the turn log writes them down.
//
// Every entry judges against the engine's own state at the moment it is
// called: a press, pass, help or tick that comes while a message or the help
// is up, while the computer moves, before a turn's task or after the end
// changes nothing.
//
// The engine waits for the window in three states, each ended by one call:
// a game message is up (MeldungBestaetigt once it is confirmed, or
// Loesungsweg for the help of a mistake's message), the help is up
// (HilfeGeschlossen), the computer's move is shown (ComputerEndet, from the
// computer player).
//
// With the mistake help on (SetzeFehlerhilfe), a wrong press, a wrong pass
// and a person's time-out each put up a message that shows the missed task
// with its right answer (Spielmeldung::hinweis), the right cell marked where
// it is open; its "&So geht's" opens the help for that task, after which the
// turn passes as after the message. A run of computer turns is a loop, never a chain of
// nested calls, also when the computer moves at once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/exercises/generator.h"
#include "core/exercises/hilfefall.h"
#include "core/exercises/zufall.h"
#include "core/game/brett.h"
#include "core/game/spieler.h"
#include "core/game/spielereignisse.h"
#include "core/game/spielwerte.h"

/// The automatic play that the first command-line word switches on at every game.
enum class Automatik { Keine, Test, Dauer };
Automatik AutomatikAus(std::string_view erstesArgument);

/// A person's press on a cell of the board on turn.
struct Druck {
  enum class Art {
    Ignoriert,  ///< not now: no person's turn with its task, or something else is up
    Richtig,    ///< the cell's answer fits: the cell is taken
    Falsch,     ///< it does not: the message, then the turn is lost
  } art = Art::Ignoriert;
  Feld feld;
};

/// A tick of the thinking-time clock.
enum class Tick {
  Ignoriert,   ///< the clock does not run, a message or the help is up, or the game is over
  Weiter,      ///< the disc is wiped a step further
  Abgelaufen,  ///< the time is up: the turn has passed to the other player (with the
               ///< mistake help it passes once its message is confirmed)
};

class Spielablauf {
 public:
  /// Works on the given game record and settings (the context's in the
  /// program, own ones in tests) with the given random numbers.
  Spielablauf(Spielzustand& spiel, Spieleinstellungen& einst, Zufall& zufall);
  Spielablauf(const Spielablauf&) = delete;
  Spielablauf& operator=(const Spielablauf&) = delete;

  // ------------------------------------------------------------ who takes part
  /// A listener hears every event from now on, after those registered before it.
  void Anmelden(Spielbeobachter& beobachter);
  /// Who plays the people's sides and who the computer's (by default a person
  /// who answers through the entries, and a computer that moves at once).
  void SetzeSpieler(Spieler& mensch, Spieler& computer);
  /// Where each new game's seed comes from; none: the random numbers go on as they are.
  void SetzeSaat(std::function<std::uint32_t()> saat) { saat_ = std::move(saat); }
  /// The automatic play of every new game.
  void SetzeAutomatik(Automatik automatik) { automatik_ = automatik; }
  /// The time of day the win message tells; none: it tells none.
  void SetzeUhrzeit(std::function<Uhrzeit()> uhrzeit) { uhrzeit_ = std::move(uhrzeit); }
  /// The mistake help (tessik.cfg's Fehlerhilfe=): off, the messages are the
  /// plain ones and a time-out passes the turn silently.
  void SetzeFehlerhilfe(bool an) { fehlerhilfe_ = an; }
  bool Fehlerhilfe() const { return fehlerhilfe_; }

  // ------------------------------------------------------------ a game
  /// A new game: seeded anew, placeholder answers, player 1 on turn, not over,
  /// no message; both boards' cells open and filled with tasks whose answers
  /// are new on their board; then the automatic play's settings, under which
  /// the clock runs from the start. No task yet: the first comes with
  /// NeueAufgabe.
  void NeuesSpiel();
  /// "&Nochmal": after the end, with no message up and the game on show, a
  /// new game and its first turn. Whether it was taken.
  bool Nochmal();
  /// The game is on show, or no longer: turns begin only on show, and the
  /// clock stops when it goes.
  void Gezeigt();
  void Verborgen();
  /// "&Ende" or the close box: whether the game may leave the screen now. Not
  /// during the computer's move, whose end then begins no new turn (a win it
  /// makes is still told): ask again after it.
  bool Verlassen();

  // ------------------------------------------------------------ turns
  /// A new task for the player on turn (the game window became active, or its
  /// first turn): a cell drawn by lot, its task on show, now and then a fresh
  /// task instead, the clock restarted; the computer then moves. Nothing while
  /// the game is not on show, a message or the help is up, the computer moves
  /// or the game is over.
  void NeueAufgabe();

  /// A person's press on a cell of the board on turn. A right one takes the
  /// cell and ends the turn (the win, or the other player's turn); a wrong one
  /// puts up its message, after which the turn passes.
  Druck Druecken(Feld feld);
  /// A person's pass. Right (no open cell of the board holds the answer in the
  /// identical form): the turn passes. Wrong: that cell is shown as the
  /// solution under its message, after which the turn passes. Whether it was taken.
  bool Passen();
  /// A person asks for help: the clock stops until HilfeGeschlossen, which
  /// gives the same player a new task. Whether it was taken.
  bool HilfeOeffnen();
  /// "&So geht's" in the message of a mistake that is up: the message closes
  /// and the help for the missed task comes up instead; the clock stands until
  /// HilfeGeschlossen, after which the turn passes as the message would have
  /// had it. Whether it was taken (only while such a message is up).
  bool Loesungsweg();
  /// The help window was closed: after HilfeOeffnen the same player's new
  /// task, after Loesungsweg the change of turn.
  void HilfeGeschlossen();
  /// The game message that is up has been confirmed: it closes, and what it
  /// announced follows (the turn passes, or the game is over).
  void MeldungBestaetigt();

  /// The computer's choice on the board on turn: the first open cell, column
  /// by column from the left and top down, whose answer fits; none: it passes.
  std::optional<Feld> ComputerWahl() const;
  /// The computer's move begins with its choice: input is held off until it ends.
  void ComputerBeginnt(std::optional<Feld> wahl);
  /// The computer's move ends: it takes its cell, if it chose one; then the
  /// win, or the other player's turn.
  void ComputerEndet();

  // ------------------------------------------------------------ clock
  /// Restarts the thinking time with a full disc (every repaint of the game
  /// does): only with a thinking time and before the end.
  void UhrStarten();
  /// The game lost the activation: the clock stops until it is restarted.
  void UhrAnhalten();
  /// One tick of 100 ms: the disc is wiped further; above 360 degrees the time
  /// is up and the turn passes. Not during the computer's move.
  Tick Ticken();
  double Verstrichen() const { return verstrichen_; }
  double WinkelSchritt() const { return winkelSchritt_; }

  // ------------------------------------------------------------ what is now
  /// The game record (tests set situations up through it; windows only read it).
  Spielzustand& Zustand() { return spiel_; }
  const Spielzustand& Zustand() const { return spiel_; }
  /// Whether a person's press, pass or help is taken now: only on a person's
  /// turn whose task has been given, on show, with nothing else going on.
  bool NimmtEingabe() const;
  bool ComputerZieht() const { return computerZieht_; }
  bool HilfeOffen() const { return hilfeOffen_; }
  /// The help is up for a missed task (after Loesungsweg).
  bool LoesungswegOffen() const { return hilfeOffen_ && wegOffen_; }
  /// The game message that is up, if any.
  const Spielmeldung* OffeneMeldung() const { return meldung_ ? &*meldung_ : nullptr; }
  /// The solution shown while a message is up (a wrong pass's; with the
  /// mistake help also a wrong press's and a time-out's, where it is open):
  /// board and cell.
  std::optional<std::pair<int, Feld>> Loesung() const { return loesung_; }
  /// The turn in play (or the last one).
  const Zug& AktuellerZug() const { return zug_; }
  /// The task on show as the help explains it.
  Hilfefall HilfeFall() const;

  bool Spieler1AmZug() const { return spiel_.Spieler1AmZug; }
  const std::string& NameAmZug() const;
  bool ComputerAmZug() const { return IstComputer(NameAmZug()); }
  TBrett& BrettAmZug();
  const TBrett& BrettAmZug() const;
  MyButton& Zelle(Feld feld) { return BrettAmZug()(feld.k, feld.l); }
  /// Whether the board on turn has a full line.
  bool Gewonnen() const;

 private:
  /// What follows a game message once it is confirmed.
  enum class Folge {
    ZugBeenden,  ///< the win check, then the change of turn
    Wechseln,    ///< the change of turn (passing never wins)
    Ende,        ///< the game is over
  };

  template <typename... Parameter, typename... Argumente>
  void Senden(void (Spielbeobachter::*ereignis)(Parameter...), const Argumente&... argumente) {
    for (Spielbeobachter* b : beobachter_) (b->*ereignis)(argumente...);
  }
  int BrettNummer() const { return spiel_.Spieler1AmZug ? 1 : 2; }
  Spieler& SpielerAmZug() const;
  /// Begins the next turn, and the turns after it that the computer plays at
  /// once, one after the other in a loop.
  void Zugfolge();
  void ZugBeginnen();
  /// After a move that may have won: the win message, or the change of turn.
  void ZugBeenden();
  /// The other player's turn: handed over, and begun.
  void Wechseln();
  void MeldungZeigen(Meldungsart art, Feld feld, Folge folge,
                     std::optional<Fehlerhinweis> hinweis = std::nullopt);
  /// The message closes (and the solution it showed); then what follows it.
  void MeldungSchliessen();
  void Folgen();
  /// With the mistake help: the right cell shown where it is open on the
  /// board on turn (the identical answer first, else the same value), and
  /// what the message shows besides its text.
  void LoesungMarkieren();
  Fehlerhinweis Hinweis(Meldungsart art, const std::optional<TBruch>& gewaehlt) const;

  Spielzustand& spiel_;
  Spieleinstellungen& einst_;
  Zufall& zufall_;
  std::vector<Spielbeobachter*> beobachter_;
  Mensch standardMensch_;
  Computer standardComputer_;
  Spieler* mensch_ = &standardMensch_;
  Spieler* computer_ = &standardComputer_;
  std::function<std::uint32_t()> saat_;
  Automatik automatik_ = Automatik::Keine;
  std::function<Uhrzeit()> uhrzeit_;

  bool gezeigt_ = false;    ///< the game is on show
  bool verlassen_ = false;  ///< to leave the screen right after the computer's move
  bool zugLaeuft_ = false;  ///< the player on turn has a task: from its start to the change
  bool computerZieht_ = false;
  std::optional<Feld> computerWahl_;
  bool hilfeOffen_ = false;
  bool wegOffen_ = false;  ///< the help is for a missed task: the turn passes after it
  bool fehlerhilfe_ = false;
  std::optional<Spielmeldung> meldung_;
  Folge folge_ = Folge::Wechseln;
  std::optional<std::pair<int, Feld>> loesung_;
  bool zugFaellig_ = false;  ///< a turn is to begin
  bool inZugfolge_ = false;  ///< the loop that begins turns runs
  bool uhrLaeuft_ = false;
  double verstrichen_ = 0;    ///< degrees of the disc wiped since the clock's restart
  double winkelSchritt_ = 0;  ///< degrees per tick
  Zug zug_;
};

/// A cell's answer fits the answer on show: the same number in the same or another form.
bool Passt(const TBruch& zelle, const TBruch& aktErgebnis);
