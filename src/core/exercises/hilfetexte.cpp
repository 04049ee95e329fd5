// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/hilfetexte.h"

#include <string>

#include "core/exercises/katalog.h"

// Supplies wording for the help window: denominator words with a range check, the explanation from
// the task's kind, and the closing advice.
std::string_view NennerWort(std::int32_t n) {
  if (n < 0 || n >= static_cast<std::int32_t>(NennerWoerter.size())) return {};
  return NennerWoerter[static_cast<std::size_t>(n)];
}

std::string Erklaerung(const Hilfefall& fall) {
  const Aufgabenart* art = ArtZuCode(fall.Art);
  return art ? art->Erklaerung(fall) : std::string();
}

namespace baukasten {

std::string Schluss(bool kannUnechtSein, bool kuerzen) {
  std::string s;
  if (kannUnechtSein) s = kInGemischteZahl;
  if (kuerzen) s += (s.empty() ? "" : " ") + std::string(kErgebnisKuerzen);
  // The paragraph brings its own blank line, so empty advice adds no gap.
  return s.empty() ? s : "\r\r" + s;
}

}  // namespace baukasten
