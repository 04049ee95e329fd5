// SPDX-License-Identifier: GPL-3.0-or-later
// Decimals and percentages (150 to 153): a reduced fraction whose decimal
// ends, shown as a decimal ("0,75 =") or a percentage ("25 % =") and asked
// for as the reduced fraction, or shown as the fraction and asked for as the
// decimal or the percentage, which the cells then write.
#include <algorithm>
#include <numeric>
#include <optional>
#include <span>
#include <string>

#include "core/exercises/aufgabenart.h"
#include "core/exercises/beispielbau.h"
#include "core/exercises/gesprochen.h"
#include "core/exercises/ziehen.h"
#include "core/fractions/gesprochen.h"

namespace {

using namespace baukasten;

/// How the other side of the fraction is written.
enum class Schreibweise { Dezimalzahl, Prozent };
/// The task shows the decimal or percentage and asks for the fraction, or the other way round.
enum class Richtung { InBruch, AusBruch };

/// The numbers a kind draws from.
struct Zahlenraum {
  std::span<const std::int32_t> Nenner;  ///< of the reduced fraction: 2s and 5s only
  Bereich Ganze;                         ///< whole parts, in the tasks that have one
  double MitGanzen;                      ///< a draw of F() below this gives a whole part
};

// Decimals with one to three places; percentages whole (and with a comma at groß).
constexpr std::int32_t kDezimalKlein[] = {2, 4, 5, 10, 20};
constexpr std::int32_t kDezimalMittel[] = {2, 4, 5, 8, 10, 20, 25, 50, 100};
constexpr std::int32_t kDezimalGross[] = {2,  4,   5,   8,   10,  20,  25,  40,
                                          50, 100, 125, 200, 250, 500, 1000};
constexpr std::int32_t kProzentKlein[] = {2, 4, 5, 10, 20, 25};
constexpr std::int32_t kProzentMittel[] = {2, 4, 5, 10, 20, 25, 50, 100};
constexpr std::int32_t kProzentGross[] = {2, 4, 5, 8, 10, 20, 25, 40, 50, 100};

constexpr Zahlenraeume<Zahlenraum> kDezimalRaeume{
    {kDezimalKlein, {1, 2}, 0.4}, {kDezimalMittel, {1, 3}, 0.4}, {kDezimalGross, {1, 4}, 0.4}};
constexpr Zahlenraeume<Zahlenraum> kProzentRaeume{
    {kProzentKlein, {1, 1}, 0.0}, {kProzentMittel, {1, 1}, 0.2}, {kProzentGross, {1, 2}, 0.2}};

/// 10, 100 or 1000: the power of ten that nenner divides (nenner from the
/// tables). A denominator with another prime factor has no such power: then
/// 10^9, which it does not divide (the callers check), instead of no end.
std::int32_t Zehnerpotenz(std::int32_t nenner) {
  std::int32_t p = 10;
  while (nenner > 0 && p % nenner != 0 && p < 1'000'000'000) p *= 10;
  return p;
}

/// 10 to the power p.
std::int64_t Zehnhoch(std::int64_t p) {
  std::int64_t r = 1;
  for (; p > 0; --p) r *= 10;
  return r;
}
/// How many digits a number has: 3 for 375.
std::int64_t Ziffern(std::int64_t x) {
  std::int64_t n = 1;
  for (; x >= 10; x /= 10) ++n;
  return n;
}

/// A value's decimal: the whole part, the digits after the comma read as one
/// number and how many places they fill (1,05: 1, 5 and 2).
struct Kommastellen {
  std::int64_t ganze, ziffern, stellen;
};
/// None for a value that is no fraction, has no fraction part or whose
/// decimal does not end within six places.
std::optional<Kommastellen> NachDemKomma(const TBruch& F) {
  const std::optional<Bruchwert> w = GenauerWert(F);
  if (!w || w->zaehler <= 0 || w->zaehler % w->nenner == 0) return std::nullopt;
  for (std::int64_t p = 1; p <= 6; ++p) {
    const std::int64_t zehner = Zehnhoch(p);
    if (zehner % w->nenner == 0) {
      return Kommastellen{w->zaehler / w->nenner, w->zaehler % w->nenner * (zehner / w->nenner), p};
    }
  }
  return std::nullopt;
}

/// The task's fraction of 151 and 153, g z/d with 0 < z; none for another task.
std::optional<TBruch> Aufgabenbruch(const Hilfefall& fall) {
  const TBruch& B = fall.Aufgabe.Bruch2;
  if (!IstBruch(B) || B.Ganze < 0 || B.Zaehler <= 0) return std::nullopt;
  return B;
}

constexpr std::string_view kGanzeVergessen = "Vorsicht: Vergiss die Ganzen nicht!";
// A no-break space keeps "100" and its "%" on one line.
constexpr std::string_view kHundertProzent =
    "Vorsicht: Vergiss die Ganzen nicht: 100\u00a0% sind ein Ganzes.";
constexpr std::string_view kHundertstel = "Vorsicht: Prozent heißt Hundertstel, nicht Zehntel.";

/// The whole part forgotten: z/d of g z/d (a whole part there).
std::optional<TBruch> OhneGanze(const TBruch& F) {
  const std::optional<Bruchwert> w = GenauerWert(F);
  if (!w || w->zaehler < w->nenner) return std::nullopt;
  return Fehlerbruch(w->zaehler % w->nenner, w->nenner);
}

class DezimalUndProzent final : public Aufgabenart {
 public:
  DezimalUndProzent(const Katalogdaten& daten, Schreibweise weise, Richtung richtung)
      : Aufgabenart(daten,
                    {.antwort = richtung == Richtung::InBruch
                                    ? Antwortform::Bruch
                                    : (weise == Schreibweise::Dezimalzahl ? Antwortform::Dezimalzahl
                                                                          : Antwortform::Prozent)}),
        weise_(weise),
        richtung_(richtung),
        raeume_(weise == Schreibweise::Dezimalzahl ? kDezimalRaeume : kProzentRaeume) {}

  /// d from the table, then z in 1 .. d-1 drawn again until z/d is reduced,
  /// then F for a whole part (and the whole part).
  void Ziehen(TBruch& Ergebnis, TBrAufgabe& Aufgabe, TBruchBild&,
              const ErzeugerUmgebung& u) const override {
    const Zahlenraum& raum = raeume_[u.stufe];
    const auto anzahl = static_cast<std::int32_t>(raum.Nenner.size());
    const std::int32_t d = raum.Nenner[static_cast<std::size_t>(u.zufall.R(anzahl))];
    std::int32_t z = 0;
    do {
      z = u.zufall.Aus({1, d - 1});
    } while (std::gcd(z, d) != 1);
    std::int32_t g = 0;
    if (u.zufall.F() < raum.MitGanzen) g = u.zufall.Aus(raum.Ganze);
    const TBruch wert = BruchAus(g, z, d);
    BruchSetzen(Ergebnis, g, z, d);
    if (richtung_ == Richtung::InBruch) {
      AufgabeSetzen(Aufgabe, LeererOperand(), LeererOperand(), Geschrieben(wert));
    } else {
      AufgabeSetzen(Aufgabe, LeererOperand(), wert, "   ");
    }
  }

  std::vector<Zahlangabe> Zahlbereiche(Zahlenraumstufe stufe) const override {
    const Zahlenraum& raum = raeume_[stufe];
    return {
        {"Nenner des gekürzten Bruches", {}, {raum.Nenner.begin(), raum.Nenner.end()}},
        {weise_ == Schreibweise::Dezimalzahl ? "Ganze (in etwa zwei von fünf Aufgaben)"
                                             : "Ganze, über 100 % (in etwa jeder fünften Aufgabe)",
         {0, raum.MitGanzen > 0 ? raum.Ganze.Bis : 0},
         {}}};
  }

  std::string Erklaerung(const Hilfefall& fall) const override {
    const bool dezimal = weise_ == Schreibweise::Dezimalzahl;
    const std::string kuerzen = "\r\rKürze den Bruch so weit wie möglich.";
    if (richtung_ == Richtung::InBruch && dezimal) {
      // "0,75 hat 2 Stellen nach dem Komma: In den Zähler kommt 75, in den Nenner 100."
      const std::string text(Getrimmt(fall.Aufgabe.OpText));
      const std::size_t komma = text.find(',');
      std::string s =
          "Die Zahl vor dem Komma gibt die Ganzen. Die Stellen nach dem Komma sind Zehntel, "
          "Hundertstel und Tausendstel.";
      if (komma != std::string::npos && komma > 0) {
        const std::size_t n = text.size() - komma - 1;
        std::string zaehler = text.substr(komma + 1);
        zaehler.erase(0, std::min(zaehler.find_first_not_of('0'), zaehler.size() - 1));
        s += "\r\r" + text + " hat " + std::to_string(n) + (n == 1 ? " Stelle" : " Stellen") +
             " nach dem Komma: In den Zähler kommt " + zaehler + ", in den Nenner 1" +
             std::string(n, '0') + ".";
      }
      return s + kuerzen;
    }
    // A no-break space keeps a number and its "%" on one line.
    const std::string prozent = "\u00a0%";
    if (richtung_ == Richtung::InBruch) {
      // "Prozent heißt Hundertstel: 6 % sind 6/100."; "12,5 % sind 125/1000."
      const std::string text(Getrimmt(fall.Aufgabe.OpText));
      std::string zahl = text.substr(0, text.find(' '));
      std::string beispiel = "25" + prozent + " sind 25/100";
      if (!zahl.empty()) {
        const std::size_t komma = zahl.find(',');
        std::string nenner = "100";
        if (komma != std::string::npos) {
          nenner += std::string(zahl.size() - komma - 1, '0');
          zahl.erase(komma, 1);
          zahl.erase(0, std::min(zahl.find_first_not_of('0'), zahl.size() - 1));
        }
        beispiel = text.substr(0, text.find(' ')) + prozent + " sind " + zahl + "/" + nenner;
      }
      return "Prozent heißt Hundertstel: " + beispiel + "." + kuerzen + " Sind es mehr als 100" +
             prozent + ", wandle ihn in eine gemischte Zahl um.";
    }
    // The factor the task's fraction is expanded by, where it has one.
    const TBruch& B = fall.Aufgabe.Bruch2;
    std::string faktor;
    std::int32_t zehner = dezimal ? 10 : 100;
    if (B.Nenner > 0 && B.Zaehler > 0) {
      zehner = dezimal ? Zehnerpotenz(B.Nenner) : (100 % B.Nenner == 0 ? 100 : 1000);
      faktor = zehner % B.Nenner != 0 ? ""
               : zehner == B.Nenner
                   ? " Hier steht schon " + std::to_string(zehner) + " im Nenner."
                   : " Hier erweitere mit " + std::to_string(zehner / B.Nenner) + ".";
    }
    if (dezimal) {
      return "Erweitere den Bruch so, dass im Nenner 10, 100 oder 1000 steht." + faktor +
             "\r\rDer Zähler gibt die Stellen nach dem Komma: so viele, wie der Nenner Nullen "
             "hat.";
    }
    if (zehner == 1000) {
      return "Erweitere den Bruch so, dass im Nenner 1000 steht (100 geht hier nicht)." + faktor +
             " Zehn Tausendstel sind ein Prozent.\r\rEin Ganzes sind 100" + prozent + ".";
    }
    return "Erweitere den Bruch so, dass im Nenner 100 steht." + faktor +
           " Hundertstel sind Prozent.\r\rEin Ganzes sind 100" + prozent + ".";
  }

  TBeispiel Beispiel(const Hilfefall& fall) const override {
    const TBruch& E = fall.Ergebnis;
    if (!IstBruch(E) || E.Zaehler <= 0 || E.Ganze < 0) return {};
    const std::int32_t d = E.Nenner;
    if (Geschrieben(E).empty()) return {};
    // Percentages over 100, or over 1000 where they have a comma (3/8 = 375/1000 = 37,5 %).
    const std::int32_t zehner =
        weise_ == Schreibweise::Prozent ? (100 % d == 0 ? 100 : 1000) : Zehnerpotenz(d);
    if (zehner % d != 0) return {};
    const std::int32_t k = zehner / d;
    const TGlied geschrieben = Zahl(E, form());
    Zeile z;
    if (richtung_ == Richtung::InBruch) {
      // 1,25 = 1 25/100 = 1 (25 : 25)/(100 : 25) = 1 1/4; 125 % = 125/100 = 1 25/100 = 1 1/4
      z << geschrieben << '=';
      if (weise_ == Schreibweise::Prozent) {
        z << Zahl(0, (E.Ganze * d + E.Zaehler) * k, zehner);
        Abschliessen(z, 0, (E.Ganze * d + E.Zaehler) * k, zehner, false, Kuerzen::Ja);
      } else {
        z << Zahl(E.Ganze, E.Zaehler * k, zehner);
        Abschliessen(z, E.Ganze, E.Zaehler * k, zehner, false, Kuerzen::Ja);
      }
      return {z.fertig()};
    }
    // 3/4 = (3 * 25)/(4 * 25) = 75/100 = 0,75; 1 1/4 = 1 25/100 = 125/100 = 125 %
    z << Zahl(E);
    if (k > 1) z << '=' << Erweitert(E.Ganze, E.Zaehler, d, k);
    if (weise_ == Schreibweise::Prozent && E.Ganze > 0) {
      z << '=' << Zahl(0, (E.Ganze * d + E.Zaehler) * k, zehner);
    } else if (k > 1) {
      z << '=' << Zahl(E.Ganze, E.Zaehler * k, zehner);
    }
    z << '=' << geschrieben;
    return {z.fertig()};
  }

  std::string Gesprochen(const Hilfefall& fall) const override {
    if (richtung_ == Richtung::InBruch) {
      const std::string text(Getrimmt(fall.Aufgabe.OpText));
      return (weise_ == Schreibweise::Dezimalzahl
                  ? DezimalzahlGesprochen(text)
                  : DezimalzahlGesprochen(text.substr(0, text.find(' '))) + " Prozent") +
             " als Bruch";
    }
    return OperandGesprochen(fall.Aufgabe.Bruch2) +
           (weise_ == Schreibweise::Dezimalzahl ? " als Dezimalzahl" : " in Prozent");
  }

  /// 150: the digits after the comma over a power of ten with a zero too few
  /// or too many (0,75 as 75/10, 0,5 as 5/100), the whole part forgotten.
  /// 151: numerator and denominator written after the comma (3/4 as 0,34), the
  /// fraction bar taken for the comma (3/4 as 3,4), hundredths and thousandths
  /// without their leading zeros (1/20 = 5/100 as 0,5), the whole part
  /// forgotten. 152: the percentage over 10 (5 % as 5/10), the whole of 100 %
  /// forgotten (125 % as 1/4). 153: the numerator as the percentage (3/20 as
  /// 3 %), tenths taken for percent (1/2 = 5/10 as 5 %), the whole forgotten.
  std::vector<Denkfehler> Fehlerbilder() const override {
    if (weise_ == Schreibweise::Dezimalzahl && richtung_ == Richtung::InBruch) {
      constexpr std::string_view nullen =
          "Vorsicht: Der Nenner hat so viele Nullen, wie die Zahl Stellen nach dem Komma hat.";
      return {{"zu-wenig-nullen", nullen,
               [](const Hilfefall& fall) -> std::optional<TBruch> {
                 const std::optional<Kommastellen> k = NachDemKomma(fall.Ergebnis);
                 if (!k || k->stellen < 2) return std::nullopt;
                 return Fehlerbruch(k->ganze, k->ziffern, Zehnhoch(k->stellen - 1));
               }},
              {"zu-viele-nullen", nullen,
               [](const Hilfefall& fall) -> std::optional<TBruch> {
                 const std::optional<Kommastellen> k = NachDemKomma(fall.Ergebnis);
                 if (!k) return std::nullopt;
                 return Fehlerbruch(k->ganze, k->ziffern, Zehnhoch(k->stellen + 1));
               }},
              {"ganze-vergessen", kGanzeVergessen,
               [](const Hilfefall& fall) { return OhneGanze(fall.Ergebnis); }}};
    }
    if (weise_ == Schreibweise::Dezimalzahl) {
      return {
          {"zaehler-und-nenner-hinters-komma",
           "Vorsicht: Schreibe nicht Zähler und Nenner hinter das Komma, sondern erweitere auf "
           "10, 100 oder 1000.",
           [](const Hilfefall& fall) -> std::optional<TBruch> {
             const std::optional<TBruch> B = Aufgabenbruch(fall);
             if (!B) return std::nullopt;
             const std::int64_t z = B->Zaehler, d = B->Nenner;
             const std::int64_t zd = Ziffern(d);
             return Fehlerbruch(B->Ganze, z * Zehnhoch(zd) + d, Zehnhoch(Ziffern(z) + zd));
           }},
          {"bruchstrich-als-komma", "Vorsicht: Der Bruchstrich ist kein Komma.",
           [](const Hilfefall& fall) -> std::optional<TBruch> {
             // With a whole part it is not certain where the pupil put the comma.
             const std::optional<TBruch> B = Aufgabenbruch(fall);
             if (!B || B->Ganze != 0) return std::nullopt;
             return Fehlerbruch(B->Zaehler, B->Nenner, Zehnhoch(Ziffern(B->Nenner)));
           }},
          {"nullen-vergessen",
           "Vorsicht: Hundertstel brauchen zwei Stellen nach dem Komma, Tausendstel drei: Fülle "
           "vorne mit Nullen auf.",
           [](const Hilfefall& fall) -> std::optional<TBruch> {
             const std::optional<TBruch> B = Aufgabenbruch(fall);
             const std::optional<Kommastellen> k = B ? NachDemKomma(*B) : std::nullopt;
             if (!k || Ziffern(k->ziffern) == k->stellen) return std::nullopt;
             return Fehlerbruch(k->ganze, k->ziffern, Zehnhoch(Ziffern(k->ziffern)));
           }},
          {"ganze-vergessen", kGanzeVergessen, [](const Hilfefall& fall) -> std::optional<TBruch> {
             const std::optional<TBruch> B = Aufgabenbruch(fall);
             return B ? OhneGanze(*B) : std::nullopt;
           }}};
    }
    if (richtung_ == Richtung::InBruch) {
      return {{"zehntel-statt-hundertstel", kHundertstel,
               [](const Hilfefall& fall) -> std::optional<TBruch> {
                 // Only a whole percentage: 12,5 over 10 is no fraction a pupil writes.
                 const std::optional<Bruchwert> w = GenauerWert(fall.Ergebnis);
                 if (!w || 100 % w->nenner != 0) return std::nullopt;
                 return Fehlerbruch(10 * w->zaehler, w->nenner);
               }},
              {"ganze-vergessen", kHundertProzent,
               [](const Hilfefall& fall) { return OhneGanze(fall.Ergebnis); }}};
    }
    return {
        {"zaehler-als-prozent",
         "Vorsicht: Der Zähler ist noch nicht der Prozentsatz: Erweitere den Bruch zuerst auf "
         "Hundertstel.",
         [](const Hilfefall& fall) -> std::optional<TBruch> {
           const std::optional<TBruch> B = Aufgabenbruch(fall);
           if (!B || B->Ganze != 0) return std::nullopt;
           return Fehlerbruch(B->Zaehler, 100);
         }},
        {"zehntel-statt-hundertstel", kHundertstel,
         [](const Hilfefall& fall) -> std::optional<TBruch> {
           const std::optional<TBruch> B = Aufgabenbruch(fall);
           const std::optional<Bruchwert> w = B ? GenauerWert(*B) : std::nullopt;
           if (!w) return std::nullopt;
           return Fehlerbruch(w->zaehler, 10 * w->nenner);
         }},
        {"ganze-vergessen", kHundertProzent, [](const Hilfefall& fall) -> std::optional<TBruch> {
           const std::optional<TBruch> B = Aufgabenbruch(fall);
           return B ? OhneGanze(*B) : std::nullopt;
         }}};
  }

 private:
  Antwortform form() const {
    return weise_ == Schreibweise::Dezimalzahl ? Antwortform::Dezimalzahl : Antwortform::Prozent;
  }
  /// The value as the task or the cells write it: "0,75", "25 %".
  std::string Geschrieben(const TBruch& wert) const { return AntwortText(wert, form()); }

  Schreibweise weise_;
  Richtung richtung_;
  Zahlenraeume<Zahlenraum> raeume_;
};

using enum Menue;
using enum Schreibweise;
using enum Richtung;

}  // namespace

const Aufgabenart& ArtDezimalzahlAlsBruch() {
  static const DezimalUndProzent art({150, Dezimal, "&Dezimalzahl als Bruch", "DezimalzahlalsBruch",
                                      "", "Dezimalzahlen als Brüche schreiben", false, ""},
                                     Dezimalzahl, InBruch);
  return art;
}
const Aufgabenart& ArtBruchAlsDezimalzahl() {
  static const DezimalUndProzent art({151, Dezimal, "&Bruch als Dezimalzahl", "BruchalsDezimalzahl",
                                      "", "Brüche als Dezimalzahlen schreiben", false, ""},
                                     Dezimalzahl, AusBruch);
  return art;
}
const Aufgabenart& ArtProzentAlsBruch() {
  static const DezimalUndProzent art({152, Dezimal, "&Prozent als Bruch", "ProzentalsBruch", "N10",
                                      "Prozente als Brüche schreiben", false, ""},
                                     Prozent, InBruch);
  return art;
}
const Aufgabenart& ArtBruchAlsProzent() {
  static const DezimalUndProzent art({153, Dezimal, "B&ruch als Prozent", "BruchalsProzent", "",
                                      "Brüche als Prozente schreiben", false, ""},
                                     Prozent, AusBruch);
  return art;
}
