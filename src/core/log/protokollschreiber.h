// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice log's listener: turns the engine's events into the records of
// a game and of each person's turn, and hands them to a store. It only looks
// (as every listener): it calls nothing of the engine and never waits.
//
// A turn's record is written when the person acted on its task: a press
// (right or wrong), a pass, the time running out, or opening the help (after
// which the same person gets a new task, a turn of its own). The computer's
// turns are not the pupil's practice and are not recorded; a game without a
// person (the automatic play) is not recorded at all. The thinking time runs
// from the task on show to the action, on a monotonic clock.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/game/spielereignisse.h"
#include "core/game/spielwerte.h"
#include "core/log/protokollspeicher.h"

/// The clocks the log reads: milliseconds on a monotonic clock for the
/// thinking time, and the moment with its time zone. Tests give their own.
struct Protokolluhren {
  std::function<std::int64_t()> monotonMs;
  std::function<Zeitpunkt()> jetzt;
};
Protokolluhren EchteUhren();

/// The login name of the pupil: LOGINNAME as the program reads it, else the
/// account's from the user database, else $USER.
std::string Anmeldename();

/// The task as the log writes it: its text and its numbers (left operand or
/// the picture's fraction, the text between, right operand, picture kind).
struct Aufgabentext {
  std::string text;
  Protokollzahl zahl1;
  std::string op;
  Protokollzahl zahl2;
  std::optional<std::int32_t> bildart;
};
Aufgabentext AufgabeAlsText(std::int32_t art, const Zug& zug);
Protokollzahl AlsProtokollzahl(const TBruch& bruch);

class Protokollschreiber final : public Spielbeobachter {
 public:
  /// anmeldename: the login of the pupil at the machine, who plays the first
  /// person's board (board 1, or board 2 where the computer plays board 1); a
  /// second person's turns carry no login.
  Protokollschreiber(Protokollspeicher& speicher, std::string anmeldename,
                     Protokolluhren uhren = EchteUhren());

  void SpielBegonnen(const Spieleinstellungen& einst) override;
  void AufgabeGestellt(const Zug& zug) override;
  void Gedrueckt(const Zug& zug, Feld feld, const TBruch& wert, bool richtig) override;
  void Gepasst(const Zug& zug, std::optional<Feld> loesung) override;
  void ZeitAbgelaufen(const Zug& zug) override;
  void HilfeAuf(const Zug& zug) override;
  void SpielBeendet(int sieger) override;

  /// The game in play (or the last), for tests.
  const std::optional<Spielsatz>& Spiel() const { return spiel_; }

 private:
  void Aufzeichnen(const Zug& zug, Handlung handlung, std::optional<TBruch> wert,
                   std::optional<bool> richtig);

  Protokollspeicher& speicher_;
  const std::string anmeldename_;
  Protokolluhren uhren_;
  std::optional<Spielsatz> spiel_;  ///< none: no game, or one without a person
  std::int32_t nr_ = 0;
  int anmeldeBrett_ = 1;  ///< the board of the pupil whose login it is
  std::optional<std::int64_t> gestellt_;  ///< when the person's task on show came
};
