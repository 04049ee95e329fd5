/*
 * Does the arithmetic on mixed fractions for the game: reducing, converting, expanding,
 * calculating and comparing. The functions that change a fraction work in place and finish through
 * BruchTexte, so its text fields match its numbers again. Calculating brings both operands to
 * improper form and leaves the result unreduced; a caller who wants it reduced or mixed applies
 * BruchKuerzen or InGemischteZahl afterwards.
 */
#include "fractions/bruch.h"

#include <algorithm>
#include <string>

namespace {

// 32-bit arithmetic with wrap-around, as the game's integers behave; computed
// wide so that an overflow is never undefined behaviour.
std::int32_t mal(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(a) * b));
}
std::int32_t plus(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t minus(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
// Truncating division; a zero divisor or INT_MIN / -1 gives 0 instead of a trap.
std::int32_t durch(std::int32_t a, std::int32_t b) {
  if (b == 0) return 0;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(a) / b);
}
// The remainder takes the dividend's sign: -7 and 3 give -1.
std::int32_t rest(std::int32_t a, std::int32_t b) {
  if (b == 0) return 0;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(a) % b);
}

}  // namespace

// Tries every number up to the smaller argument and keeps the last common divisor: 12 and 18 give
// 6. If either argument is zero or negative the loop never runs and the result is 1, so
// BruchKuerzen leaves such a fraction as it is.
std::int32_t ggT(std::int32_t a, std::int32_t b) {
  std::int32_t ergebnis = 1;
  // A 64-bit bound and counter let the loop end even when the smaller argument is the largest
  // 32-bit value.
  const std::int64_t m = std::min(a, b);
  for (std::int64_t i = 1; i <= m; ++i) {
    if (a % i == 0 && b % i == 0) ergebnis = static_cast<std::int32_t>(i);
  }
  return ergebnis;
}

std::int32_t kgV(std::int32_t a, std::int32_t b) {
  const std::int64_t produkt = static_cast<std::int64_t>(a) * b;
  const std::int64_t groesser = std::max(a, b);
  // Together with the check below, this returns before a zero argument could reach the remainder
  // operations.
  if (groesser > produkt) return static_cast<std::int32_t>(produkt);
  // The smallest common multiple at or above max(a, b); found upward from the
  // larger argument in steps of it, which visits every candidate that it divides.
  if (groesser <= 0) return static_cast<std::int32_t>(produkt);
  // For 4 and 6, 6 fails because 4 does not divide it, then 12 fits.
  for (std::int64_t m = groesser; m <= produkt; m += groesser) {
    if (m % a == 0 && m % b == 0) return static_cast<std::int32_t>(m);
  }
  return static_cast<std::int32_t>(produkt);
}

void BruchTexte(TBruch& F) {
  F.GanzeText = std::to_string(F.Ganze);
  F.ZaehlerText = std::to_string(F.Zaehler);
  F.NennerText = std::to_string(F.Nenner);
}

void BruchSetzen(TBruch& F, std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner) {
  F.Ganze = ganze;
  F.Zaehler = zaehler;
  F.Nenner = nenner;
  BruchTexte(F);
}

void BruchKuerzen(TBruch& F) {
  const std::int32_t g = ggT(F.Zaehler, F.Nenner);
  if (g > 1) {
    F.Zaehler /= g;
    F.Nenner /= g;
  }
  BruchTexte(F);
}

// Moves whole units out of the numerator: 7/3 becomes 2 1/3. A negative numerator over a positive
// denominator stays as it is.
void InGemischteZahl(TBruch& F) {
  if (F.Zaehler >= F.Nenner) {
    F.Ganze = plus(F.Ganze, durch(F.Zaehler, F.Nenner));
    F.Zaehler = rest(F.Zaehler, F.Nenner);
  }
  // A missing fraction part is stored as 0/0, so 6/3 becomes 2 with 0/0.
  if (F.Zaehler == 0) F.Nenner = 0;
  BruchTexte(F);
}

void InUnechtenBruch(TBruch& F) {
  if (F.Ganze > 0) {
    F.Zaehler = plus(F.Zaehler, mal(F.Ganze, F.Nenner));
  } else if (F.Ganze < 0) {
    // With a negative whole part the sign covers the fraction too: -2 1/3 becomes -7/3. Widening
    // first lets even INT_MIN be negated.
    const std::int64_t betrag = -static_cast<std::int64_t>(F.Ganze);
    F.Zaehler = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(-(betrag * F.Nenner + F.Zaehler)));
  }
  F.Ganze = 0;
  BruchTexte(F);
}

void BruchErweitern(TBruch& F, std::int32_t k) {
  F.Zaehler = mal(F.Zaehler, k);
  F.Nenner = mal(F.Nenner, k);
  BruchTexte(F);
}

// A and B are copies, so E may be the same object as either operand. An unknown op clears only E's
// whole part and keeps its numerator and denominator.
void BruchRechnen(TBruch A, TBruch B, TBruch& E, char op) {
  std::int32_t zA = plus(mal(A.Ganze, A.Nenner), A.Zaehler);
  std::int32_t zB = plus(mal(B.Ganze, B.Nenner), B.Zaehler);
  std::int32_t nA = A.Nenner;
  std::int32_t nB = B.Nenner;
  E.Ganze = 0;
  if (op == '+' || op == '-') {
    // 1/2 + 1/3 gets the common denominator 6, the numerators become 3 and 2, and the sum is 5/6.
    const std::int32_t L = kgV(A.Nenner, B.Nenner);
    zA = durch(mal(zA, L), A.Nenner);
    zB = durch(mal(zB, L), B.Nenner);
    nA = L;
    nB = L;
  }
  switch (op) {
    case '*':
      E.Zaehler = mal(zA, zB);
      E.Nenner = mal(nA, nB);
      break;
    case '+':
      E.Zaehler = plus(zA, zB);
      E.Nenner = nA;
      break;
    case '-':
      E.Zaehler = minus(zA, zB);
      E.Nenner = nA;
      break;
    case ':':
      E.Zaehler = mal(zA, nB);
      E.Nenner = mal(nA, zB);
      break;
    default:
      break;
  }
  BruchTexte(E);
}

char BruchVergleich(TBruch X, TBruch Y) {
  // Identical form must be tested before reducing, which would hide the difference between '=' and
  // '~': 1/2 against 2/4 gives '~'.
  if (X.Ganze == Y.Ganze && X.Zaehler == Y.Zaehler && X.Nenner == Y.Nenner) return '=';
  BruchKuerzen(X);
  BruchKuerzen(Y);
  // Compared wide: the products are exact for any 32-bit inputs.
  const std::int64_t a = X.Zaehler != 0
                             ? (static_cast<std::int64_t>(X.Ganze) * X.Nenner + X.Zaehler) * Y.Nenner
                             : X.Ganze;
  const std::int64_t b = Y.Zaehler != 0
                             ? (static_cast<std::int64_t>(Y.Ganze) * Y.Nenner + Y.Zaehler) * X.Nenner
                             : Y.Ganze;
  char ergebnis = a < b ? '<' : (a > b ? '>' : '~');
  // A zero denominator overrides the comparison, so a 0/0 fraction part matches only its identical
  // form.
  if (X.Nenner == 0 || Y.Nenner == 0) ergebnis = '#';
  return ergebnis;
}
