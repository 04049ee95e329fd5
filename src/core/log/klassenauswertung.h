// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's side of the school's server: what the logged-in teacher may
// read of her classes (the server's rules decide; this only asks), per pupil
// and kind over a span of days, every turn of a class for one CSV file, and
// the admin's deletions. Blocking: for the teacher's window, never the game.
// Classes, names and dates go to the server as bound parameters only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/log/postgresspeicher.h"

/// Days in the pupils' local time, "YYYY-MM-DD", both included; empty: open.
struct Zeitraum {
  std::string von;
  std::string bis;
};

/// One cell of the table pupils x kinds.
struct Auswertungszelle {
  std::string anmeldung;       ///< the pupil's login on the server
  std::int32_t art = 0;        ///< exercise kind code
  std::int32_t aufgaben = 0;   ///< turns with a result (pressed, passed, time ran out)
  std::int32_t richtig = 0;    ///< of them right
  std::int32_t hilfen = 0;     ///< help opened
  std::optional<std::int32_t> medianMs;  ///< of the pressed and passed turns
  bool operator==(const Auswertungszelle&) const = default;
};

/// One day of a pupil or a class: the trend of the share right and the thinking time.
struct Tagesverlauf {
  std::string tag;            ///< "YYYY-MM-DD"
  std::int32_t aufgaben = 0;  ///< as in Auswertungszelle
  std::int32_t richtig = 0;
  std::optional<std::int32_t> medianMs;
  bool operator==(const Tagesverlauf&) const = default;
};

/// Who made a turn: the login, else (a second person in a pupil's file) the name shown.
std::string Person(const Zugsatz& zug);
/// Whether a turn's local day lies in the span.
bool ImZeitraum(const Zugsatz& zug, const Zeitraum& zeitraum);
/// The table's cells from turns (a pupil's own file), by the server's rules:
/// per person (Person) and kind, persons and kinds ascending.
std::vector<Auswertungszelle> ZellenAus(const std::vector<Zugsatz>& zuege);
/// Per day, days ascending, by the same rules.
std::vector<Tagesverlauf> VerlaufAus(const std::vector<Zugsatz>& zuege);

class Klassenauswertung {
 public:
  /// angabe as Protokoll= gives it (a password in it is left out).
  explicit Klassenauswertung(const std::string& angabe);
  ~Klassenauswertung();
  Klassenauswertung(const Klassenauswertung&) = delete;
  Klassenauswertung& operator=(const Klassenauswertung&) = delete;

  /// Whether the connection stands; else Fehler() says why (the server's words).
  bool Verbunden() const;
  const std::string& Fehler() const { return fehler_; }

  /// The classes this login may read, by name.
  std::vector<std::string> Klassen();
  /// The pupils of a class, by login.
  std::vector<std::string> Schueler(const std::string& klasse);
  /// Per pupil and kind (pupils by login, kinds by code) in the span.
  std::vector<Auswertungszelle> Tabelle(const std::string& klasse, const Zeitraum& zeitraum);
  /// Every turn of the class in the span, by pupil and time.
  void Zuege(const std::string& klasse, const Zeitraum& zeitraum,
             const std::function<void(const Zugsatz&)>& zug);
  /// One pupil's turns in the span, oldest first.
  std::vector<Zugsatz> SchuelerZuege(const std::string& anmeldung, const Zeitraum& zeitraum);
  /// Per day in the span: the whole class, or one pupil of it (anmeldung not empty).
  std::vector<Tagesverlauf> Verlauf(const std::string& klasse, const std::string& anmeldung,
                                    const Zeitraum& zeitraum);
  /// The class's turns as one CSV file (as the pupil's export, one line per
  /// turn); whether it was written.
  bool CsvExportieren(const std::string& klasse, const Zeitraum& zeitraum,
                      const std::string& datei);

  /// The admin's deletions (telvarin_admin alone may): the turns deleted, or
  /// none with Fehler() saying why.
  std::optional<long> SchuelerLoeschen(const std::string& anmeldung);
  std::optional<long> KlasseLoeschen(const std::string& klasse);
  /// Everything before a day ("YYYY-MM-DD", local midnight of the server).
  std::optional<long> AelteresLoeschen(const std::string& tag);

 private:
  std::optional<long> Loeschen(const char* sql, const std::string& wert);
  Serverziel ziel_;
  pg_conn* conn_ = nullptr;
  std::string fehler_;
};
