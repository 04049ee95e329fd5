// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the generator's tests check answers with, independently of the
// fraction routines: the three numbers of a fraction, exact rational values,
// the forms of answers, and the value a kind's task asks for.
#include <gtest/gtest.h>

#include <compare>
#include <cstdint>
#include <numeric>
#include <ostream>

#include "core/exercises/generator.h"
#include "core/fractions/bruch.h"
#include "tests/support/geschrieben.h"

namespace antworten {

/// A fraction's whole part, numerator and denominator.
struct Zahlen {
  std::int32_t ganze, zaehler, nenner;
  auto operator<=>(const Zahlen&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Zahlen& z) {
    return os << "(" << z.ganze << ", " << z.zaehler << ", " << z.nenner << ")";
  }
};

inline Zahlen Von(const TBruch& F) { return {F.Ganze, F.Zaehler, F.Nenner}; }

inline TBruch Bruch(Zahlen z) {
  TBruch F;
  BruchSetzen(F, z.ganze, z.zaehler, z.nenner);
  return F;
}

/// An exact rational value, for checking answers independently of the fraction routines.
struct Wert {
  std::int64_t z, n;  // n > 0
  friend bool operator==(const Wert& a, const Wert& b) { return a.z * b.n == b.z * a.n; }
  friend Wert operator+(Wert a, Wert b) { return {a.z * b.n + b.z * a.n, a.n * b.n}; }
  friend Wert operator-(Wert a, Wert b) { return {a.z * b.n - b.z * a.n, a.n * b.n}; }
  friend Wert operator*(Wert a, Wert b) { return {a.z * b.z, a.n * b.n}; }
  friend Wert operator/(Wert a, Wert b) { return {a.z * b.n, a.n * b.z}; }
  friend std::ostream& operator<<(std::ostream& os, const Wert& w) {
    return os << w.z << "/" << w.n;
  }
};

/// The value of a fraction in any of the game's forms; (n, 0, 0) is the whole number n.
inline Wert WertVon(const TBruch& F) {
  if (F.Nenner == 0) return {F.Ganze, 1};
  return {static_cast<std::int64_t>(F.Ganze) * F.Nenner + F.Zaehler, F.Nenner};
}

/// In lowest terms; a whole number in marker form (n, 0, 0) counts as reduced.
inline bool Gekuerzt(const TBruch& F) {
  return F.Zaehler == 0 || std::gcd(F.Zaehler, F.Nenner) == 1;
}

/// A proper fraction with no whole part: 0 < Zaehler < Nenner.
inline bool EchterBruch(const TBruch& F) {
  return F.Ganze == 0 && 0 < F.Zaehler && F.Zaehler < F.Nenner;
}

/// Mixed form as the arithmetic answers are stored: g z/d with 0 < z < d, or (g, 0, 0).
inline ::testing::AssertionResult GemischteForm(const TBruch& F) {
  const bool bruch = F.Ganze >= 0 && 0 < F.Zaehler && F.Zaehler < F.Nenner;
  const bool ganz = F.Ganze > 0 && F.Zaehler == 0 && F.Nenner == 0;
  if (bruch || ganz) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Von(F) << " is not in mixed form";
}

/// What one drawing wrote.
struct Erzeugt {
  TBruch Ergebnis;
  TBrAufgabe Aufgabe;
  TBruchBild Bild;
};

/// The answers of a board at the start of a game: placeholders (1, 1, 1), which
/// no kind produces.
inline TAntworten LeeresBrett() {
  TAntworten a;
  a.fill(Bruch({1, 1, 1}));
  return a;
}

/// The value that the task (or picture) of kind art asks for, worked out from
/// its operands with exact rationals.
inline Wert VerlangterWert(std::int32_t art, const Erzeugt& e) {
  const Wert a = WertVon(e.Aufgabe.Bruch1);
  const Wert b = WertVon(e.Aufgabe.Bruch2);
  if (art < 110) return a + b;
  if (art == 120 || art == 123) return WertVon(e.Bild);
  if (art == 121) return a * b;
  if (art == 122) return Wert{e.Aufgabe.Bruch1.Ganze, e.Aufgabe.Bruch2.Ganze};
  if (art == 124) return WertVon(e.Bild);
  // A decimal or a percentage in the task's text: what it says (nothing: 0/1, a wrong answer).
  if (art == 150 || art == 152) {
    const auto w = GeschriebenerWert(e.Aufgabe.OpText);
    return w ? Wert{w->first, w->second} : Wert{0, 1};
  }
  // conversions, expanding, reducing, fractions as decimals or percentages: the
  // same value in another form
  if (art < 200) return b;
  if (art < 300) return a - b;
  if (art < 400) return a * b;
  return a / b;
}

}  // namespace antworten
