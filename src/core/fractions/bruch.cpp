// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fractions/bruch.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <numeric>
#include <string_view>

namespace {

// The game's integers are 32-bit and wrap around; sums and products are
// computed wide and the 32-bit value is kept, so an overflow is never
// undefined behaviour.
std::int32_t auf32(std::int64_t v) { return static_cast<std::int32_t>(v); }
std::int32_t mal(std::int32_t a, std::int32_t b) { return auf32(std::int64_t{a} * b); }
std::int32_t plus(std::int32_t a, std::int32_t b) { return auf32(std::int64_t{a} + b); }
std::int32_t minus(std::int32_t a, std::int32_t b) { return auf32(std::int64_t{a} - b); }
// Truncating division and remainder (INT_MIN / -1 wraps to INT_MIN); a zero
// divisor, which no caller passes, gives 0 instead of a trap.
std::int32_t durch(std::int32_t a, std::int32_t b) {
  return b == 0 ? 0 : auf32(std::int64_t{a} / b);
}
std::int32_t rest(std::int32_t a, std::int32_t b) {
  return b == 0 ? 0 : auf32(std::int64_t{a} % b);
}

void ZahlAlsText(BruchText& text, std::int32_t zahl) {
  std::array<char, 12> ziffern{};  // "-2147483648" fits
  const char* ende = std::to_chars(ziffern.data(), ziffern.data() + ziffern.size(), zahl).ptr;
  text = std::string_view(ziffern.data(), static_cast<std::size_t>(ende - ziffern.data()));
}

// Wide enough for (Ganze * Nenner + Zaehler) * Nenner of any 32-bit numbers.
__extension__ typedef __int128 Breit;

// The number BruchVergleich compares: the improper numerator scaled by the
// other fraction's denominator, or the whole part when there is no numerator.
Breit Vergleichswert(const TBruch& F, const TBruch& anderer) {
  if (F.Zaehler == 0) return F.Ganze;
  return (Breit{F.Ganze} * F.Nenner + F.Zaehler) * anderer.Nenner;
}

}  // namespace

std::int32_t ggT(std::int32_t a, std::int32_t b) {
  // The largest i <= min(a, b) dividing both, or 1 when either is <= 0; found
  // by Euclid's algorithm, so that large numbers cost no time.
  if (a <= 0 || b <= 0) return 1;
  while (b != 0) {
    const std::int32_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

std::int32_t kgV(std::int32_t a, std::int32_t b) {
  // The smallest m with max(a, b) <= m <= a*b that both divide; a*b when that
  // range is empty (one argument 0, or the signs differ).
  const std::int64_t produkt = std::int64_t{a} * b;
  if (std::max(a, b) > produkt) return auf32(produkt);
  if (a > 0 && b > 0) return auf32(produkt / ggT(a, b));
  return 0;  // both <= 0: 0 is the smallest common multiple in the range
}

void BruchTexte(TBruch& F) {
  ZahlAlsText(F.GanzeText, F.Ganze);
  ZahlAlsText(F.ZaehlerText, F.Zaehler);
  ZahlAlsText(F.NennerText, F.Nenner);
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

void InGemischteZahl(TBruch& F) {
  if (F.Zaehler >= F.Nenner) {
    F.Ganze = plus(F.Ganze, durch(F.Zaehler, F.Nenner));
    F.Zaehler = rest(F.Zaehler, F.Nenner);
  }
  if (F.Zaehler == 0) F.Nenner = 0;
  BruchTexte(F);
}

void InUnechtenBruch(TBruch& F) {
  if (F.Ganze > 0) {
    F.Zaehler = plus(F.Zaehler, mal(F.Ganze, F.Nenner));
  } else if (F.Ganze < 0) {
    // -(|Ganze| * Nenner + Zaehler); |INT_MIN| * Nenner still fits in 64 bits.
    F.Zaehler = auf32(-(-std::int64_t{F.Ganze} * F.Nenner + F.Zaehler));
  }
  F.Ganze = 0;
  BruchTexte(F);
}

void BruchErweitern(TBruch& F, std::int32_t k) {
  F.Zaehler = mal(F.Zaehler, k);
  F.Nenner = mal(F.Nenner, k);
  BruchTexte(F);
}

void BruchRechnen(TBruch A, TBruch B, TBruch& E, char op) {
  std::int32_t zA = plus(mal(A.Ganze, A.Nenner), A.Zaehler);
  std::int32_t zB = plus(mal(B.Ganze, B.Nenner), B.Zaehler);
  std::int32_t nA = A.Nenner;
  std::int32_t nB = B.Nenner;
  E.Ganze = 0;
  if (op == '+' || op == '-') {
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
    default: break;
  }
  BruchTexte(E);
}

char BruchVergleich(TBruch X, TBruch Y) {
  if (X.Ganze == Y.Ganze && X.Zaehler == Y.Zaehler && X.Nenner == Y.Nenner) return '=';
  BruchKuerzen(X);
  BruchKuerzen(Y);
  // Compared exactly rather than in wrapped 32-bit values, so that large
  // numbers are never put in the wrong order.
  const Breit a = Vergleichswert(X, Y);
  const Breit b = Vergleichswert(Y, X);
  if (X.Nenner == 0 || Y.Nenner == 0) return '#';
  return a < b ? '<' : (a > b ? '>' : '~');
}

namespace {

// z/n (n > 0) as a decimal with the fewest places: reduced, n must have no
// prime factors but 2 and 5, and at most six of either; empty otherwise.
std::string Dezimal(std::int64_t z, std::int64_t n) {
  if (n <= 0) return {};
  const bool negativ = z < 0;
  // |INT64_MIN| does not fit; no record of 32-bit numbers comes near it.
  if (z == std::numeric_limits<std::int64_t>::min()) return {};
  if (negativ) z = -z;
  const std::int64_t t = std::gcd(z, n);
  z /= t;
  n /= t;
  int zweien = 0, fuenfen = 0;
  std::int64_t m = n;
  while (m % 2 == 0) m /= 2, ++zweien;
  while (m % 5 == 0) m /= 5, ++fuenfen;
  const int stellen = std::max(zweien, fuenfen);
  if (m != 1 || stellen > 6) return {};
  std::int64_t zehner = 1;
  for (int i = 0; i < stellen; ++i) zehner *= 10;
  // The part after the comma: (z mod n)/n = ((z mod n) * (10^p / n)) / 10^p.
  std::string s = std::to_string(z / n);
  if (stellen > 0) {
    const std::string rest = std::to_string((z % n) * (zehner / n));
    s.push_back(',');
    s.append(static_cast<std::size_t>(stellen) - rest.size(), '0');
    s.append(rest);
  }
  if (negativ) s.insert(s.begin(), '-');
  return s;
}

// The value of a record as numerator and denominator, in 64 bits; false for
// a denominator 0 with a numerator.
bool Wert(const TBruch& F, std::int64_t& z, std::int64_t& n) {
  if (F.Zaehler == 0) {
    z = F.Ganze;
    n = 1;
    return true;
  }
  if (F.Nenner <= 0) return false;
  z = std::int64_t{F.Ganze} * F.Nenner + F.Zaehler;
  n = F.Nenner;
  return true;
}

}  // namespace

std::string DezimalText(const TBruch& F) {
  std::int64_t z = 0, n = 1;
  return Wert(F, z, n) ? Dezimal(z, n) : std::string();
}

std::string ProzentText(const TBruch& F) {
  std::int64_t z = 0, n = 1;
  if (!Wert(F, z, n)) return {};
  if (z > std::numeric_limits<std::int64_t>::max() / 100 ||
      z < std::numeric_limits<std::int64_t>::min() / 100) {
    return {};
  }
  const std::string s = Dezimal(z * 100, n);
  return s.empty() ? s : s + " %";
}
