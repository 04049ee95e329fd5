// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice log (Übungsprotokoll): what is kept of a pupil's games and
// turns, and the one interface every store of it sits behind.
//
// Writing never waits for the disk: SpielSchreiben and ZugSchreiben hand the
// record over and return at once; the store writes it on its own thread, a
// finished turn in its own commit right away. Faults never stop the game: the
// store keeps what it could not write and tries again with the next record,
// and tells the fault once through Stoerung(), which the window asks between
// games. The queries wait for what was handed over before them.
//
// What a second store (a school's server, such as PostgreSQL) must provide:
//  - the same records and fields, the turn's id (128 bits, hex) unique in its
//    table, so that a turn sent twice is stored once (insert, ignore a
//    duplicate id) and a pupil's machine can resend what it is not sure of;
//  - a game's record written twice (start, then end) under its id: the
//    second replaces the first;
//  - asynchronous writing that never blocks the caller, a fault told as a
//    Stoerung (with its own kinds if need be), and the turns it could not
//    write kept and sent again;
//  - the queries below with the same meaning (days in the pupil's local
//    time as each turn recorded it), and Loeschen deleting every record of
//    this pupil.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// A number as the game holds it: whole part, numerator, denominator
/// (0: a whole number), without its short texts.
struct Protokollzahl {
  std::int32_t ganze = 0;
  std::int32_t zaehler = 0;
  std::int32_t nenner = 0;
  bool operator==(const Protokollzahl&) const = default;
};

/// A moment as the pupil's machine saw it.
struct Zeitpunkt {
  std::int64_t utcMs = 0;             ///< milliseconds since 1970-01-01 UTC
  std::int32_t versatzMinuten = 0;    ///< local time minus UTC at that moment
  std::string zeitzone;               ///< the local zone's abbreviation, such as "CET"
  bool operator==(const Zeitpunkt&) const = default;
};

enum class Gegnerart { Person, Computer };

/// One game: written when it begins and again when it ends.
struct Spielsatz {
  std::string id;  ///< 32 hex digits, made on the pupil's machine
  Zeitpunkt beginn;
  std::optional<Zeitpunkt> ende;  ///< none while it runs, or when it was left
  std::int32_t art = 0;           ///< exercise kind code
  Gegnerart gegner = Gegnerart::Computer;
  bool kuerzen = false;            ///< answers of +, - and * tasks are reduced
  std::int32_t bedenkzeitS = 0;    ///< thinking time per turn; 0: no limit
  std::optional<std::int32_t> sieger;  ///< board 1 or 2; none: not won
  bool operator==(const Spielsatz&) const = default;
};

/// What the player on turn did.
enum class Handlung {
  Gedrueckt,  ///< pressed a cell (wert is its value)
  Gepasst,    ///< passed
  Zeit,       ///< the thinking time ran out
  Hilfe,      ///< opened the help (the same player then gets a new task)
};

/// One turn of a person: its task and what came of it.
struct Zugsatz {
  std::string id;      ///< 32 hex digits, made on the pupil's machine, unique
  std::string spiel;   ///< the game's id
  std::int32_t nr = 0; ///< the turn's place in its game, from 1
  Zeitpunkt zeit;      ///< when it ended
  std::string anmeldename;  ///< the login name (the first person); empty for a second person
  std::string anzeigename;  ///< the name shown in the game
  std::int32_t brett = 1;
  std::int32_t art = 0;     ///< exercise kind code
  std::string aufgabe;      ///< the task as text, such as "3/4 + 1 1/2"
  Protokollzahl zahl1;      ///< the task's numbers: left operand (or the picture's fraction),
  std::string op;           ///< the text between the operands (empty for a picture),
  Protokollzahl zahl2;      ///< right operand
  std::optional<std::int32_t> bildart;  ///< the picture's kind (picture kinds)
  Protokollzahl loesung;    ///< the right answer, as the game expects it
  Handlung handlung = Handlung::Gedrueckt;
  std::optional<Protokollzahl> wert;  ///< the value pressed
  /// The typical mistake the value pressed shows for certain (its id in the
  /// kind's table, such as "nenner-addiert"); empty for none.
  std::string fehler;
  std::optional<bool> richtig;        ///< none for the help
  std::int32_t bedenkzeitMs = 0;      ///< from the task on show to the action
  bool operator==(const Zugsatz&) const = default;
};

/// Per day (the pupil's local date, "YYYY-MM-DD") and kind.
struct Tageswert {
  std::string tag;
  std::int32_t art = 0;
  std::int32_t aufgaben = 0;   ///< turns with a result: pressed, passed, time ran out
  std::int32_t fehler = 0;     ///< of them wrong (a wrong press or pass, time ran out)
  std::int32_t hilfen = 0;     ///< help opened
  /// Median thinking time of the pressed and passed turns; none without such a turn.
  std::optional<std::int32_t> medianMs;
  bool operator==(const Tageswert&) const = default;
};

/// What went wrong with the log, once per kind of fault.
enum class Stoerungsart {
  OrdnerNichtSchreibbar,  ///< the folder cannot be made or written
  NurLesbar,              ///< the file may not be written
  Voll,                   ///< the disk (or the file system's quota) is full
  Gesperrt,               ///< another copy of the program holds the file
  Beschaedigt,            ///< the file was damaged: moved aside, a fresh one begun
  OhneSperren,            ///< a network drive whose locks do not reach the server: not written
  Fehler,                 ///< anything else the store reported
  // The school's server (PostgresSpeicher); datei is then "host/database".
  ServerNichtErreichbar,  ///< down, slow or no network: the records wait in the file
  AnmeldungAbgelehnt,     ///< the server answered and refused this login
  AdresseFalsch,          ///< Protokoll= is no valid address
  PasswortInKonfiguration,  ///< Protokoll= names a password: not used
};

struct Stoerung {
  Stoerungsart art = Stoerungsart::Fehler;
  std::string datei;        ///< the log file
  std::string beiseite;     ///< Beschaedigt: where the damaged file went
  std::string technisch;    ///< the store's own words, for the program information
};

/// The German message for a fault: what happened and what to do.
std::string StoerungsText(const Stoerung& stoerung);

class Protokollspeicher {
 public:
  virtual ~Protokollspeicher() = default;

  /// Hands a game's record over (its start, and later its end under the same id).
  virtual void SpielSchreiben(const Spielsatz& spiel) = 0;
  /// Hands a finished turn over.
  virtual void ZugSchreiben(const Zugsatz& zug) = 0;
  /// Waits until what was handed over is written or has failed.
  virtual void Abwarten() = 0;
  /// The first fault not yet told, once; none when all is well.
  virtual std::optional<Stoerung> NeueStoerung() = 0;

  /// Per day and kind, days ascending, kinds by code.
  virtual std::vector<Tageswert> ProTagUndArt() = 0;
  /// The last n turns, newest first.
  virtual std::vector<Zugsatz> LetzteZuege(int n) = 0;
  /// Every turn, oldest first, one call per turn (for the export).
  virtual void AlleZuege(const std::function<void(const Zugsatz&)>& zug) = 0;
  virtual std::vector<Spielsatz> AlleSpiele() = 0;
  /// Deletes the whole log; whether it is gone.
  virtual bool Loeschen() = 0;
};

/// A fresh id: 128 random bits as 32 lower-case hex digits.
std::string NeueId();
/// Now, on this machine's clock and in its local time zone.
Zeitpunkt ZeitpunktJetzt();
/// The local date of a moment, "YYYY-MM-DD".
std::string Tag(const Zeitpunkt& zeit);
/// "2027-01-04T18:40:30.123Z" and its local form "2027-01-04 19:40:30".
std::string UtcText(std::int64_t utcMs);
std::string Ortszeit(const Zeitpunkt& zeit);
/// A number as text: "3/4", "1 1/2", "2", "-1/3".
std::string ZahlText(const Protokollzahl& zahl);
/// The words of an action in the export and the window: "gedrückt", "gepasst",
/// "Zeit abgelaufen", "Hilfe".
std::string HandlungText(Handlung handlung);
