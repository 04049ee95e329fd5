// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game engine tells those who follow a game: the game window draws
// it, the turn log writes it down. Each listener hears every event in the
// order it happened, right when it happens; a listener only looks and
// records, it never calls back into the engine from an event.
#include <cstdint>
#include <optional>
#include <string>

#include "core/exercises/aufgabe.h"
#include "core/exercises/hilfefall.h"
#include "core/fractions/bruch.h"
#include "core/fractions/bruchbild.h"
#include "core/game/mybuttons.h"
#include "core/game/spielwerte.h"

/// The turn in play: who is on turn, the cell drawn by lot and the task on show.
struct Zug {
  int brett = 1;          ///< 1 or 2: the board, and the player, on turn
  std::string name;       ///< that player's name
  bool computer = false;  ///< the player is the computer
  Feld gezogen;           ///< the open cell drawn by lot
  bool frisch = false;    ///< a fresh task replaced that cell's task: its answer is on
                          ///< no cell in the same form
  bool bildNeu = false;   ///< the picture on show was made just now by the generator
                          ///< (the first of a game), not taken from the cell
  TBrAufgabe aufgabe;     ///< the task on show
  TBruch ergebnis;        ///< its answer: cells are compared with it
  TBruchBild bild;        ///< its picture (picture kinds)
};

/// The game messages, each shown until it is confirmed.
enum class Meldungsart {
  Falsch,    ///< a wrong press: "Schade! Das war leider falsch!"
  Loesung,   ///< a wrong pass: "Das ist die Lösung!", the solution shown meanwhile
  Gewonnen,  ///< the board on turn has a full line: the win message
  Zeit,      ///< with the mistake help: the thinking time ran out, "Die Zeit ist um!"
};

/// The texts of the mistake help's lines around what it typesets.
inline constexpr const char* kDuHast = "Du hast";
inline constexpr const char* kGewaehlt = "gewählt.";
inline constexpr const char* kRichtigIst = "Richtig ist:";
/// The button of a mistake's message that opens the help for the missed task.
inline constexpr const char* kSoGehts = "&So geht's";

/// What a message after a mistake shows besides its text when the mistake
/// help is on: the missed task with its right answer, the value pressed, the
/// typical mistake it shows for certain; and the way to it ("&So geht's").
struct Fehlerhinweis {
  Hilfefall fall;                  ///< the missed task and its right answer
  std::optional<TBruch> gewaehlt;  ///< the value pressed (a wrong press only)
  std::string fehler;              ///< the id of the typical mistake named; "" for none
  std::string satz;                ///< its sentence; "" for none
  std::string vorgelesen;          ///< the whole message as screen readers read it
};

struct Spielmeldung {
  Meldungsart art = Meldungsart::Falsch;
  int brett = 1;                         ///< the board on turn (the winner's for Gewonnen)
  bool computer = false;                 ///< the player on turn is the computer
  std::string text;                      ///< as shown; line breaks are single CRs
  Feld feld;                             ///< the cell pressed (Falsch), or the solution (Loesung)
  std::optional<Fehlerhinweis> hinweis;  ///< after a mistake, with the mistake help on
};

/// The time of day a win message may tell.
struct Uhrzeit {
  std::int32_t stunde = 0, minute = 0, sekunde = 0;
};

/// The text of a game message. The winner's name is "Der PC" for the
/// computer; with a time of day the win text tells it on two more lines.
std::string Meldungstext(Meldungsart art, const std::string& name, bool computer,
                         std::optional<Uhrzeit> uhrzeit);

class Spielbeobachter {
 public:
  virtual ~Spielbeobachter() = default;

  /// A new game: both boards filled, player 1 on turn, the settings as the
  /// game plays them (the automatic play's already applied).
  virtual void SpielBegonnen(const Spieleinstellungen& /*einst*/) {}
  /// A turn has begun: its task is on show. The clock was restarted before.
  virtual void AufgabeGestellt(const Zug& /*zug*/) {}

  /// A person pressed a cell of the board on turn: its answer wert fits the
  /// task's (the cell is taken) or not (a message follows). fehler: the id of
  /// the typical mistake the wrong value shows for certain, "" for none.
  virtual void Gedrueckt(const Zug& /*zug*/, Feld /*feld*/, const TBruch& /*wert*/,
                         bool /*richtig*/, const std::string& /*fehler*/) {}
  /// A person passed: right when no open cell of the board holds the task's
  /// answer in the identical form; wrong (loesung is that cell) otherwise.
  virtual void Gepasst(const Zug& /*zug*/, std::optional<Feld> /*loesung*/) {}
  /// The thinking time of a person's turn ran out: the turn passes, silently
  /// (with the mistake help after its message).
  virtual void ZeitAbgelaufen(const Zug& /*zug*/) {}
  /// The person on turn opened the help for the task on show, and closed it
  /// again (the same player gets a new task next).
  virtual void HilfeAuf(const Zug& /*zug*/) {}
  virtual void HilfeZu(const Zug& /*zug*/) {}
  /// "&So geht's" in a mistake's message: the help for the missed task is
  /// up (the message closed before), and closed again; then the turn passes.
  virtual void LoesungswegAuf(const Zug& /*zug*/) {}
  virtual void LoesungswegZu(const Zug& /*zug*/) {}
  /// The computer's move: it chose a cell (wahl) or passes (none), and its
  /// move is shown; at its end it takes the cell.
  virtual void ComputerBeginnt(const Zug& /*zug*/, std::optional<Feld> /*wahl*/) {}
  virtual void ComputerEndet(const Zug& /*zug*/, std::optional<Feld> /*wahl*/) {}

  /// A cell was taken, by a right press or the computer.
  virtual void ZelleGenommen(int /*brett*/, Feld /*feld*/) {}
  /// The solution of a wrong pass is shown while its message is up, and
  /// withdrawn after; the cell stays open all the time.
  virtual void LoesungGezeigt(int /*brett*/, Feld /*feld*/) {}
  virtual void LoesungZurueckgenommen(int /*brett*/, Feld /*feld*/) {}
  /// A game message is up: until it is confirmed (Spielablauf::MeldungBestaetigt)
  /// no turn begins and no press, pass, help or tick counts. Then it is closed.
  virtual void MeldungAuf(const Spielmeldung& /*meldung*/) {}
  virtual void MeldungZu(const Spielmeldung& /*meldung*/) {}
  /// The turn passed to the player of board brett.
  virtual void ZugGewechselt(int /*brett*/) {}
  /// The game is over: board sieger won (its message has been confirmed).
  virtual void SpielBeendet(int /*sieger*/) {}

  /// The thinking-time clock: restarted with its full disc (it runs), wiped
  /// further by a tick (degrees since the restart), stopped.
  virtual void UhrGestartet() {}
  virtual void UhrGewischt(double /*verstrichen*/) {}
  virtual void UhrAngehalten() {}
};
