// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is printed, before it is laid out: the tasks of a worksheet, and the
// calling list and the cards of a round of bingo for a class. Made by the
// game's own generator from a seed, so the same seed prints the same again.
// Without Qt: numbers and tasks only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/config/konfiguration.h"
#include "core/exercises/aufgabe.h"
#include "core/fractions/bruch.h"
#include "core/fractions/bruchbild.h"

/// How many tasks a worksheet has.
inline constexpr int kBlattMindestens = 8;
inline constexpr int kBlattHoechstens = 40;
/// How many bingo cards one run prints.
inline constexpr int kKartenMindestens = 1;
inline constexpr int kKartenHoechstens = 60;
/// The tasks of a round of bingo: the calling list holds this many when the
/// kind has that many different answers (each kind has at least 30).
inline constexpr int kAufrufHoechstens = 40;
inline constexpr int kAufrufMindestens = 26;

/// A worksheet: its kinds (in catalogue codes; a mix takes them in turn),
/// the number of tasks, the seed, and what goes with it.
struct Blattauftrag {
  std::vector<std::int32_t> Arten;
  int Anzahl = 20;
  std::uint32_t Saat = 1;
  bool Loesungen = true;  ///< the answer key on pages of its own
  bool Kuerzen = false;   ///< the answers of the kinds that ask it are reduced
  Zahlenraumstufe Stufe = Zahlenraumstufe::Mittel;
  /// With the key, the worked example of each kind's first task, as the help shows it.
  bool Beispiele = true;
};

/// Bingo cards for a class: one kind, the number of cards, the seed.
struct Kartenauftrag {
  std::int32_t Art = 0;
  int Anzahl = 30;
  std::uint32_t Saat = 1;
  bool Kuerzen = false;
  Zahlenraumstufe Stufe = Zahlenraumstufe::Mittel;
  bool Folien = false;  ///< after the call sheet, each task large on a page of its own
};

/// One task as the generator made it.
struct Druckaufgabe {
  std::int32_t Art = 0;
  TBrAufgabe Aufgabe;
  TBruch Ergebnis;  ///< the answer as the game stores it
  TBruchBild Bild;
};

/// The tasks of a worksheet, in order: kind i mod k for task i, each with an
/// answer new on the sheet where the kind can give one.
std::vector<Druckaufgabe> BlattAufgaben(const Blattauftrag& auftrag);

/// A card: the indices into the calling list of its 25 cells, row by row.
using Karte = std::array<int, 25>;

struct Bingoplan {
  std::vector<Druckaufgabe> Aufruf;  ///< in the order the teacher reads them out; answers unique
  std::vector<Karte> Karten;         ///< pairwise different, 25 different answers each
  /// For each task of the calling list, the numbers (from 1) of the cards that hold its answer.
  std::vector<std::vector<int>> AufKarten;
};

Bingoplan BingoPlanen(const Kartenauftrag& auftrag);

/// The seed when none is given: from the clock, a number a teacher can type again.
std::uint32_t NeueSaat();
