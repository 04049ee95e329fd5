// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game settings: values that live for the whole run and are never saved,
// held by the windows' context. A test resets all of them in one line
// (Einst = Spieleinstellungen{}).
#include <cstdint>
#include <string>

#include "core/config/konfiguration.h"

struct Spieleinstellungen {
  std::string Spieler1;          ///< name of player 1 (left board), at most 80 characters
  std::string Spieler2;          ///< name of player 2 (right board); "PC" is the computer
  std::int32_t Bedenkzeit = 30;  ///< thinking time of a turn in seconds; <= 0: no limit
  std::int32_t Cursortempo = 1;  ///< pixels per step of the computer's pointer glide
  bool ErgebnisKuerzen = false;  ///< reduce results of +, - and * tasks
  std::int32_t Aufgabenart = 0;  ///< exercise kind code (101 .. 403)
  /// The number ranges the tasks are drawn from (the teacher's Zahlenraum=).
  Zahlenraumstufe Zahlenraum = Zahlenraumstufe::Mittel;
};

/// A player is the computer exactly when its name is "PC" (case-sensitive).
inline bool IstComputer(const std::string& name) { return name == "PC"; }
/// "Mensch" is the placeholder of a human player without a name.
inline bool IstPlatzhalter(const std::string& name) { return name == "Mensch"; }

/// Longest stored player name, in characters.
constexpr std::size_t kNamenLaenge = 80;

/// The settings as the teacher's choices start them, once the players' names
/// are set (player 2 the computer): the start values of the thinking time and
/// the pointer's speed where given, the number range, the reduce decision
/// where it is not asked, and player 2 a pupil still to be named where the
/// opponent is to be a person. What is not chosen stays.
inline void VorgabenAnwenden(const Vorgaben& v, Spieleinstellungen& einst) {
  if (v.Bedenkzeit) einst.Bedenkzeit = *v.Bedenkzeit;
  if (v.Cursortempo) einst.Cursortempo = *v.Cursortempo;
  einst.Zahlenraum = v.Zahlenraum;
  if (v.Kuerzen != Kuerzvorgabe::Fragen) einst.ErgebnisKuerzen = v.Kuerzen == Kuerzvorgabe::Ja;
  if (v.Gegner == Gegnervorgabe::Mensch) einst.Spieler2 = "Mensch";
}
