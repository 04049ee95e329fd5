// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the windows of one run of the program share, handed to each of them
// when it is made: the game settings, the game record, the random sources,
// the first command-line word and the platform's services (dialogs, tick
// counter, mouse pointer). Start-up makes one; a test makes its own, with
// doubles of the services.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/config/konfiguration.h"
#include "core/exercises/zufall.h"
#include "core/game/brett.h"
#include "core/game/spielwerte.h"

class Dialoge;
class Protokollspeicher;
class Takt;
class Zeiger;

/// The services a window uses; where one is not given, the platform's real one. Not owned.
struct Dienste {
  Dialoge* dialoge = nullptr;
  Takt* takt = nullptr;
  Zeiger* zeiger = nullptr;
};

class Kontext {
 public:
  explicit Kontext(Dienste dienste = {});
  ~Kontext();
  Kontext(const Kontext&) = delete;
  Kontext& operator=(const Kontext&) = delete;

  /// The game settings: they live for the whole run and are never saved.
  Spieleinstellungen Einst;
  /// The teacher's choices (tessik.cfg), read once by start-up before the
  /// windows are made; without the keys nothing is chosen.
  Vorgaben Lehrkraft;
  /// The game record; only the game's engine writes it.
  Spielzustand Spiel;
  /// The tasks and turns of a game, reseeded at every game from Saat.
  Zufall Aufgabenzufall;
  /// The colours of the bar pictures, drawn anew at every repaint: a source of
  /// its own, so repaints never shift the tasks of a seeded game.
  Zufall Farbzufall;
  /// Where each game's seed comes from: TELVARIN_SEED when set, else the clock.
  std::function<std::uint32_t()> Saat = SaatAusUhrOderUmgebung;
  /// The first command-line word as given, before Qt looked at the list; "" when none.
  std::string ErstesArgument;
  /// The practice log: the pupil's file (set by start-up; empty: none can be
  /// kept), and its store while the log is kept (see protokollschalter.h):
  /// the file's, or the school's server with the file as its spool.
  std::string Protokolldatei;
  std::unique_ptr<Protokollspeicher> Uebungsprotokoll;
  /// A fault of the log has been told this run (it is told once).
  bool ProtokollstoerungGezeigt = false;

  Dialoge& Dialogdienst() const { return *dienste_.dialoge; }
  Takt& Taktgeber() const { return *dienste_.takt; }
  Zeiger& Mauszeiger() const { return *dienste_.zeiger; }

 private:
  Dienste dienste_;
};
