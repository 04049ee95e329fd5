// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The turn log: one line per event of a game (game started, task, press,
// pass, the computer's move, time-out, message up and down, help, game
// over), for tests that watch the real program from outside. Written only
// when the environment variable TELVARIN_PROTOKOLL names a file; the program
// itself never reads it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/game/spielereignisse.h"

class Protokoll {
 public:
  virtual ~Protokoll() = default;
  virtual void Zeile(std::string_view zeile) = 0;
};

/// Appends each line to a file at once (unbuffered), so that a reader sees it
/// even when the program is killed right after. The log never stops the
/// program: a FIFO that nobody reads is not opened, a line that a full FIFO
/// cannot take is dropped, and a FIFO whose reader went away is given up.
class DateiProtokoll final : public Protokoll {
 public:
  explicit DateiProtokoll(const std::string& datei);
  ~DateiProtokoll() override;
  DateiProtokoll(const DateiProtokoll&) = delete;
  DateiProtokoll& operator=(const DateiProtokoll&) = delete;

  bool Offen() const { return fd_ >= 0; }
  /// Why it could not be opened (errno; ENXIO: a FIFO that nobody reads).
  int Fehler() const { return fehler_; }
  void Zeile(std::string_view zeile) override;

 private:
  int fd_ = -1;
  int fehler_ = 0;
};

/// The log that TELVARIN_PROTOKOLL names, or none when it is unset; when it
/// cannot be opened, none and one line on standard error that says why.
std::unique_ptr<Protokoll> ProtokollAusUmgebung();

/// Writes the events of a game as the turn log's lines:
///   spiel art=<kind> computer1=<0|1> computer2=<0|1>
///   aufgabe brett=<b> feld=<k>,<l> frisch=<0|1> computer=<0|1>
///   druck brett=<b> feld=<k>,<l> richtig|falsch [fehler=<id of the typical mistake>]
///   pass brett=<b> richtig | pass brett=<b> falsch feld=<k>,<l>
///   computer-beginnt brett=<b> feld=<k>,<l>|passt, computer brett=<b> feld=<k>,<l>|passt
///   zeit brett=<b>, meldung-auf <text on one line>, meldung-zu, hilfe-auf, hilfe-zu,
///   loesungsweg-auf brett=<b>, loesungsweg-zu brett=<b> (the help of a mistake's message),
///   ende brett=<winner>
class Zugprotokoll final : public Spielbeobachter {
 public:
  explicit Zugprotokoll(Protokoll& ziel) : ziel_(ziel) {}

  void SpielBegonnen(const Spieleinstellungen& einst) override;
  void AufgabeGestellt(const Zug& zug) override;
  void Gedrueckt(const Zug& zug, Feld feld, const TBruch& wert, bool richtig,
                 const std::string& fehler) override;
  void Gepasst(const Zug& zug, std::optional<Feld> loesung) override;
  void ZeitAbgelaufen(const Zug& zug) override;
  void HilfeAuf(const Zug& zug) override;
  void HilfeZu(const Zug& zug) override;
  void LoesungswegAuf(const Zug& zug) override;
  void LoesungswegZu(const Zug& zug) override;
  void ComputerBeginnt(const Zug& zug, std::optional<Feld> wahl) override;
  void ComputerEndet(const Zug& zug, std::optional<Feld> wahl) override;
  void MeldungAuf(const Spielmeldung& meldung) override;
  void MeldungZu(const Spielmeldung& meldung) override;
  void SpielBeendet(int sieger) override;

 private:
  Protokoll& ziel_;
};
