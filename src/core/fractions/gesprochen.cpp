// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fractions/gesprochen.h"

#include <array>
#include <string_view>

namespace {

// Builds German phrases for numbers, fraction records, decimal texts and pictures out of two
// constant word tables; no other state is shared, and each function returns a new string.
// ZahlGesprochen is the base: it splits off the thousands and has UnterTausend word each group
// below 1000. Ordinals and denominators add an ending to those words, but take a last part of 1 to
// 19 from OrdinalStamm, where the irregular stems are. BruchGesprochen and BildBeschreibung join
// these pieces into whole phrases.
constexpr std::array<std::string_view, 20> kEiner = {
    "null",     "eins",     "zwei",    "drei",     "vier",     "fünf",     "sechs",
    "sieben",   "acht",     "neun",    "zehn",     "elf",      "zwölf",    "dreizehn",
    "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
// Indexed by the tens digit. The first two entries stay empty because UnterTausend takes numbers
// below 20 whole from kEiner.
constexpr std::array<std::string_view, 10> kZehner = {
    "", "", "zwanzig", "dreißig", "vierzig", "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};

// 1 to 999; "eins" at the end only when the number stands alone.
std::string UnterTausend(std::int64_t n, Zahlform form) {
  std::string s;
  if (n >= 100) {
    if (n / 100 > 1) s += kEiner[n / 100];
    s += "hundert";
    n %= 100;
  }
  // Full hundreds end here; going on would append kEiner[0] and make 300 "dreihundertnull".
  if (n == 0) return s;
  if (n == 1) return s + (form == Zahlform::Allein ? "eins" : "ein");
  if (n < 20) return s + std::string(kEiner[n]);
  // The table's "eins" loses its s inside a number: 21 is "einundzwanzig".
  if (n % 10 == 1) {
    s += "einund";
  } else if (n % 10 != 0) {
    s += std::string(kEiner[n % 10]) + "und";
  }
  return s + std::string(kZehner[n / 10]);
}

// The ordinal stem of 1 to 19, as in "der dritte", "der siebte".
std::string OrdinalStamm(std::int64_t n) {
  switch (n) {
    case 1: return "erst";
    case 3: return "dritt";
    case 7: return "siebt";
    case 8: return "acht";
    // Regular stems add a t: 19 gives "neunzehnt". n must stay below 20, the size of kEiner.
    default: return std::string(kEiner[n]) + "t";
  }
}

// "erste", "siebte", "zwanzigste", "einunddreißigste": the ordinal of 1 to
// 999 as it stands after "der".
std::string OrdinalGesprochen(std::int64_t n) {
  // The last two digits choose the ending: 103 splits into "hundert" and "dritt" plus "e", while
  // 120 has rest 20 and becomes "hundertzwanzigste".
  const std::int64_t rest = n % 100;
  if (rest > 0 && rest < 20) {
    return (n >= 100 ? UnterTausend(n - rest, Zahlform::Allein) : "") + OrdinalStamm(rest) + "e";
  }
  return ZahlGesprochen(n) + "ste";
}

std::string GrossAmAnfang(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

}  // namespace

std::string ZahlGesprochen(std::int64_t n, Zahlform form) {
  if (n < 0) return "minus " + ZahlGesprochen(-n, form);
  // Must come before the split: below the limit n / 1000 is at most 999, which UnterTausend can
  // word.
  if (n >= kZahlwortGrenze) return std::to_string(n);
  if (n == 0) return "null";
  std::string s;
  if (n >= 1000) {
    // "tausend", "zweitausend", "einundzwanzigtausend", "hunderteintausend"
    if (n / 1000 > 1) s += UnterTausend(n / 1000, Zahlform::VorNomen);
    s += "tausend";
    n %= 1000;
  }
  if (n > 0) s += UnterTausend(n, form);
  return s;
}

std::string NennerGesprochen(std::int64_t nenner, bool mehrzahl) {
  if (nenner == 2) return mehrzahl ? "Halbe" : "Halb";
  if (nenner == 1) return "Eintel";
  if (nenner <= 0 || nenner >= kZahlwortGrenze) return std::to_string(nenner) + "stel";
  // An ordinal with "-el": 3 Drittel, 19 Neunzehntel, 20 Zwanzigstel; above a
  // hundred a last part below twenty keeps its own form: 102 Hundertzweitel.
  const std::int64_t rest = nenner % 100;
  if (nenner < 20) return GrossAmAnfang(OrdinalStamm(nenner) + "el");
  if (rest > 0 && rest < 20) {
    // Here nenner is at least 100, so nenner - rest is never 0 and no "null" gets in: 1003 gives
    // "Tausenddrittel".
    return GrossAmAnfang(ZahlGesprochen(nenner - rest) + OrdinalStamm(rest) + "el");
  }
  return GrossAmAnfang(ZahlGesprochen(nenner) + "stel");
}

std::string BruchGesprochen(const TBruch& bruch) {
  // Widened to 64 bits so that ZahlGesprochen can negate even the smallest 32-bit number.
  const std::int64_t ganze = bruch.Ganze;
  const std::int64_t zaehler = bruch.Zaehler;
  const std::int64_t nenner = bruch.Nenner;
  // Whole numbers: (n, 0, 0) and (n, 0, 1) alike, and zero.
  if (zaehler == 0) return ZahlGesprochen(ganze);
  // No fraction of the game has this; said as written.
  if (nenner == 0) return ZahlGesprochen(zaehler) + " durch null";
  const std::string teil = ZahlGesprochen(zaehler, Zahlform::VorNomen) + " " +
                           NennerGesprochen(nenner, zaehler < -1 || zaehler > 1);
  if (ganze == 0) return teil;
  const std::string ganzeWort = (ganze == 1 || ganze == -1)
                                    ? std::string(ganze < 0 ? "minus " : "") + "ein Ganzes"
                                    : ZahlGesprochen(ganze, Zahlform::VorNomen) + " Ganze";
  return ganzeWort + " und " + teil;
}

std::string DezimalzahlGesprochen(std::string_view text) {
  std::string s;
  // The sign is spoken separately because a whole part of 0 cannot carry it: "-0,5" is "minus null
  // Komma fünf".
  if (!text.empty() && text.front() == '-') {
    s = "minus ";
    text.remove_prefix(1);
  }
  const std::size_t komma = text.find(',');
  std::int64_t ganze = 0;
  for (const char c : text.substr(0, komma)) {
    // Digits are taken only while the value is below the limit, so a long text cannot overflow it.
    if (c >= '0' && c <= '9' && ganze < kZahlwortGrenze) ganze = ganze * 10 + (c - '0');
  }
  s += ZahlGesprochen(ganze);
  if (komma == std::string_view::npos) return s;
  s += " Komma";
  for (const char c : text.substr(komma + 1)) {
    // Skipping everything but digits also keeps the index into kEiner within 0 to 9.
    if (c < '0' || c > '9') continue;
    s.push_back(' ');
    s.append(kEiner[static_cast<std::size_t>(c - '0')]);
  }
  return s;
}

std::string BildBeschreibung(const TBruchBild& bild) {
  if (const std::int32_t laenge = ZahlenstrahlGanze(bild.Bildart); laenge > 0) {
    return "Zahlenstrahl von null bis " + ZahlGesprochen(laenge) + ", jedes Ganze in " +
           ZahlGesprochen(bild.Nenner, Zahlform::VorNomen) + " Teile geteilt, markiert ist der " +
           OrdinalGesprochen(bild.Zaehler) + " Teilstrich nach der Null";
  }
  const std::string teile = ZahlGesprochen(bild.Nenner, Zahlform::VorNomen);
  if (bild.Bildart == kPizza) {
    // "das Stück": one of them is "eines"
    const std::string davon = bild.Zaehler == 1 ? "eines" : ZahlGesprochen(bild.Zaehler);
    return "Pizza mit " + teile + " Stücken, " + davon + " davon gegessen";
  }
  // The fallback for every kind not handled above or below, so both pies need no test of their
  // own.
  std::string form = "Kreis";
  if (bild.Bildart == kStreifenVerteilt || bild.Bildart == kStreifenAmStueck) form = "Streifen";
  if (bild.Bildart == kTafelVerteilt || bild.Bildart == kTafelAmStueck) form = "Tafel";
  // "der Teil" (a share of the whole): one of them is "einer"
  const std::string davon = bild.Zaehler == 1 ? "einer" : ZahlGesprochen(bild.Zaehler);
  return form + " mit " + teile + " Teilen, " + davon + " davon gefärbt";
}
