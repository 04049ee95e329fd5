// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/ziehen.h"

namespace baukasten {

TBruch BruchAus(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner) {
  TBruch F;
  BruchSetzen(F, ganze, zaehler, nenner);
  return F;
}

TBruch Gekuerzt(TBruch F) {
  BruchKuerzen(F);
  return F;
}

TBruch LeererOperand() { return BruchAus(0, 0, 1); }

TBruch EchterBruch(Zufall& zufall, Bereich nenner) {
  const std::int32_t d = zufall.Aus(nenner);
  // The range must start at 2 or more: d = 1 would give 1/1, which is not proper.
  const std::int32_t z = zufall.Aus({1, d - 1});
  return BruchAus(0, z, d);
}

void Ausrechnen(const TBruch& A, const TBruch& B, char op, Kuerzen kuerzen, TBruch& E) {
  BruchRechnen(A, B, E, op);
  // Whole parts come out before reducing: 3/4 + 3/4 gives 6/4, then 1 2/4, then 1 1/2.
  InGemischteZahl(E);
  if (kuerzen == Kuerzen::Ja) BruchKuerzen(E);
}

}  // namespace baukasten
