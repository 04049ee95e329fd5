// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tasks of every kind as the game makes them, from a seed: what the tests of
// the help's explanations and worked examples go through.
#include <cstdint>
#include <vector>

#include "core/exercises/generator.h"
#include "core/exercises/hilfefall.h"
#include "core/exercises/katalog.h"

/// A task of kind art, from seed, with the reduce option as given, from the
/// number ranges of the stufe.
inline Hilfefall GezogeneAufgabe(std::int32_t art, std::uint32_t seed, bool kuerzen,
                                 Zahlenraumstufe stufe = Zahlenraumstufe::Mittel) {
  Zufall zufall(seed);
  bool bildErzeugt = false;
  const ErzeugerUmgebung umgebung{zufall, kuerzen, bildErzeugt, stufe};
  Hilfefall fall;
  fall.Art = art;
  fall.ErgebnisKuerzen = kuerzen;
  AufgabeErzeugen(art, {}, fall.Ergebnis, fall.Aufgabe, fall.Bild, umgebung);
  return fall;
}

/// Every code of the catalogue.
inline std::vector<std::int32_t> AlleArten() {
  std::vector<std::int32_t> codes;
  for (const Aufgabenart& art : Aufgabenarten()) codes.push_back(art.Code);
  return codes;
}
