// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/denkfehler.h"

#include <limits>
#include <numeric>

// Names the typical mistake behind a wrong answer by comparing exact values, so the form a
// fraction is written in plays no part. ErkannterDenkfehler lets each mistake compute its result
// for the task and compares it through GleicherWert, which relies on the unique lowest-terms pair
// from GenauerWert. Fehlerbruch turns 64-bit intermediate numbers into a fraction, or into none
// when they do not fit.
std::optional<Bruchwert> GenauerWert(const TBruch& F) {
  // A whole number: (g, 0, 0) as the game stores answers without a fraction part.
  if (F.Nenner == 0) {
    if (F.Zaehler != 0) return std::nullopt;
    return Bruchwert{F.Ganze, 1};
  }
  const std::int64_t n = F.Nenner;
  Bruchwert w{static_cast<std::int64_t>(F.Ganze) * n + F.Zaehler, n};
  if (w.nenner < 0) w = {-w.zaehler, -w.nenner};
  // Lowest terms: equal values have equal numbers.
  const std::int64_t t = std::gcd(w.zaehler, w.nenner);
  // The denominator is positive here, so t is at least 1. Zero in any form ends as 0/1 because
  // gcd(0, n) is n.
  return Bruchwert{w.zaehler / t, w.nenner / t};
}

bool GleicherWert(const TBruch& a, const TBruch& b) {
  const std::optional<Bruchwert> x = GenauerWert(a), y = GenauerWert(b);
  if (!x || !y) return false;
  return x->zaehler == y->zaehler && x->nenner == y->nenner;
}

std::optional<TBruch> Fehlerbruch(std::int64_t zaehler, std::int64_t nenner) {
  return Fehlerbruch(0, zaehler, nenner);
}

std::optional<TBruch> Fehlerbruch(std::int64_t ganze, std::int64_t zaehler, std::int64_t nenner) {
  constexpr std::int64_t kGroesste = std::numeric_limits<std::int32_t>::max();
  if (ganze < 0 || zaehler < 0 || nenner <= 0) return std::nullopt;
  // Must come before the narrowing casts, which would otherwise change a larger number silently.
  if (ganze > kGroesste || zaehler > kGroesste || nenner > kGroesste) return std::nullopt;
  TBruch F;
  BruchSetzen(F, static_cast<std::int32_t>(ganze), static_cast<std::int32_t>(zaehler),
              static_cast<std::int32_t>(nenner));
  return F;
}

std::optional<Denkfehler> ErkannterDenkfehler(const std::vector<Denkfehler>& fehler,
                                              const Hilfefall& fall, const TBruch& gedrueckt) {
  if (!GenauerWert(gedrueckt) || GleicherWert(gedrueckt, fall.Ergebnis)) return std::nullopt;
  const Denkfehler* gefunden = nullptr;
  for (const Denkfehler& f : fehler) {
    const std::optional<TBruch> e = f.Ergebnis ? f.Ergebnis(fall) : std::nullopt;
    // Results equal to the right answer are skipped first, so they never count as a second match
    // below.
    if (!e || GleicherWert(*e, fall.Ergebnis) || !GleicherWert(*e, gedrueckt)) continue;
    // Two mistakes that give this value: it is not certain which one was made.
    if (gefunden) return std::nullopt;
    gefunden = &f;
  }
  if (!gefunden) return std::nullopt;
  return *gefunden;
}
