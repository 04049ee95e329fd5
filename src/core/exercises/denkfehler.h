// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Typical mistakes with a kind's tasks: each kind lists its own (a row per
// mistake in its family's file under arten/). After a wrong press the value
// pressed is compared with what each mistake gives for the missed task; only
// a certain match names its mistake.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/exercises/hilfefall.h"
#include "core/fractions/bruch.h"

/// The exact value of a fraction in lowest terms: zaehler / nenner, nenner > 0.
struct Bruchwert {
  std::int64_t zaehler = 0;
  std::int64_t nenner = 1;
};
/// The value of a fraction in any of the game's forms (mixed, improper, a whole
/// number with denominator 0 or 1); none where it has none (a numerator over 0).
std::optional<Bruchwert> GenauerWert(const TBruch& F);
/// Whether two fractions have the same value, in whatever form.
bool GleicherWert(const TBruch& a, const TBruch& b);

struct Denkfehler {
  std::string_view Id;    ///< stable, for the practice log: "nenner-addiert"
  std::string_view Satz;  ///< what the message says: "Vorsicht: ..."
  /// What a pupil who makes the mistake gets for the task; none where the
  /// mistake gives no number for it (a denominator of 0, a negative number).
  std::function<std::optional<TBruch>(const Hilfefall&)> Ergebnis;
};

/// z/n as a result of a mistake; none unless z >= 0 and n > 0.
std::optional<TBruch> Fehlerbruch(std::int64_t zaehler, std::int64_t nenner);
/// g + z/n; none unless g, z >= 0 and n > 0.
std::optional<TBruch> Fehlerbruch(std::int64_t ganze, std::int64_t zaehler, std::int64_t nenner);

/// The one mistake the value pressed shows for certain: it equals (as a value)
/// what exactly one of the mistakes gives for the task, and the right answer
/// is another value. A mistake that gives the right answer for this task
/// tells nothing; a value that two mistakes give names neither.
std::optional<Denkfehler> ErkannterDenkfehler(const std::vector<Denkfehler>& fehler,
                                              const Hilfefall& fall, const TBruch& gedrueckt);
