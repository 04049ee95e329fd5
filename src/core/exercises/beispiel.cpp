// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/beispiel.h"

#include <string>
#include <utility>

#include "core/exercises/katalog.h"
#include "core/exercises/ziehen.h"
#include "core/fractions/bruchbild.h"

TBeispiel BeispielErzeugen(const Hilfefall& fall) {
  const Aufgabenart* art = ArtZuCode(fall.Art);
  return art ? art->Beispiel(fall) : TBeispiel{};
}

TBruch Produktbruch(const TBrAufgabe& Aufgabe) {
  const TBruch &P = Aufgabe.Bruch1, &Q = Aufgabe.Bruch2;
  TBruch F = baukasten::BruchAus(0, P.Zaehler * Q.Zaehler, P.Nenner * Q.Nenner);
  F.ZaehlerText = std::string(P.ZaehlerText) + " * " + std::string(Q.ZaehlerText);
  F.NennerText = std::string(P.NennerText) + " * " + std::string(Q.NennerText);
  // Drawn as a fraction whatever the numbers: the texts are what shows.
  if (F.Zaehler == 0) F.Zaehler = 1;
  return F;
}

TafelMass TafelGitter(std::int32_t zaehler, std::int32_t nenner, std::int32_t bildart) {
  // The largest divisor f of the denominator with f * f <= it: that many rows
  // of nenner div f columns, lying wide; spread out (at most half filled), the
  // other way round.
  std::int32_t f = 1;
  for (std::int32_t i = 1; i * i <= nenner; ++i) {
    if (nenner % i == 0) f = i;
  }
  TafelMass m{f > 0 ? nenner / f : 0, f};
  const bool verteilt = bildart == kTafelVerteilt && zaehler <= nenner / 2;
  if (verteilt) std::swap(m.Spalten, m.Zeilen);
  return m;
}
