// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice log switched on and off: off until switched on. Start-up
// finds it kept where the pupil's file exists (and was not switched off
// without deleting it), or where the teacher's Protokoll=ja says so;
// Protokoll=nein keeps it off and writes nothing. The settings window
// switches it; the game window listens with Protokollweiche and tells a
// fault of the log once per run, after a game.
#include <memory>

#include "core/game/spielereignisse.h"
#include "core/log/protokollschreiber.h"

class Kontext;
class QWidget;

/// At start-up: the file's place and whether the log is kept.
void ProtokollEinrichten(Kontext& kontext);
/// Whether the pupil may switch it (the teacher did not decide).
bool ProtokollSchaltbar(const Kontext& kontext);
/// Switched on: the file is made now. Whether the log is kept.
bool ProtokollEinschalten(Kontext& kontext);
/// Switched off, the file deleted or kept (paused).
void ProtokollAusschalten(Kontext& kontext, bool loeschen);
/// A fault of the log not yet told this run, told now in one message.
void ProtokollstoerungZeigen(Kontext& kontext);

/// The game window's listener: hands each event to the log's writer while
/// the log is kept; the writer follows the store when the log is switched.
class Protokollweiche final : public Spielbeobachter {
 public:
  explicit Protokollweiche(Kontext& kontext) : kontext_(kontext) {}

  void SpielBegonnen(const Spieleinstellungen& einst) override;
  void AufgabeGestellt(const Zug& zug) override;
  void Gedrueckt(const Zug& zug, Feld feld, const TBruch& wert, bool richtig) override;
  void Gepasst(const Zug& zug, std::optional<Feld> loesung) override;
  void ZeitAbgelaufen(const Zug& zug) override;
  void HilfeAuf(const Zug& zug) override;
  void SpielBeendet(int sieger) override;

 private:
  Protokollschreiber* Schreiber();

  Kontext& kontext_;
  Protokollspeicher* fuer_ = nullptr;
  std::unique_ptr<Protokollschreiber> schreiber_;
};
