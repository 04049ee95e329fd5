// SPDX-License-Identifier: GPL-3.0-or-later
// Adding and subtracting fractions (101 to 104, 201 to 204): with one
// denominator, with denominators of which one divides the other, and mixed
// numbers. A difference is always positive.
#include <algorithm>
#include <numeric>
#include <optional>
#include <string>

#include "core/exercises/aufgabenart.h"
#include "core/exercises/beispielbau.h"
#include "core/exercises/gesprochen.h"
#include "core/exercises/hilfetexte.h"
#include "core/exercises/ziehen.h"

namespace {

using namespace baukasten;

/// The operands of a kind.
enum class Summanden {
  Gleichnamig,    ///< proper fractions, one denominator, not reduced
  Ungleichnamig,  ///< proper fractions, each reduced
  Gemischt,       ///< whole parts and fraction parts, the fraction parts reduced
};

/// The numbers a kind draws from.
struct Zahlenraum {
  Bereich Nenner;  ///< denominators of the fraction parts
  Bereich Ganze;   ///< whole parts of mixed numbers
};
// Proper fractions: sums and differences of small denominators are few, and
// fewer once reduced; a difference of one denominator needs them up to 11 for
// 35 different reduced answers.
constexpr Zahlenraeume<Zahlenraum> kSummen{{{2, 8}, {0, 0}}, {{2, 12}, {0, 0}}, {{2, 20}, {0, 0}}};
constexpr Zahlenraeume<Zahlenraum> kDifferenzen{
    {{2, 11}, {0, 0}}, {{2, 12}, {0, 0}}, {{2, 20}, {0, 0}}};
// Mixed numbers: the whole parts alone make answers enough.
constexpr Zahlenraeume<Zahlenraum> kGemischte{
    {{2, 6}, {0, 3}}, {{2, 12}, {0, 8}}, {{2, 20}, {0, 20}}};

class Strichrechnung final : public Aufgabenart {
 public:
  Strichrechnung(const Katalogdaten& daten, Summanden summanden, char op,
                 const Zahlenraeume<Zahlenraum>& raeume)
      : Aufgabenart(daten, {}), summanden_(summanden), op_(op), raeume_(raeume) {}

  // Rejection sampling: a pair that fails the test is dropped whole and both operands are drawn
  // afresh. Rejected pairs use up random numbers too, so a changed condition or draw order gives
  // other tasks for the same seed.
  void Ziehen(TBruch& Ergebnis, TBrAufgabe& Aufgabe, TBruchBild&,
              const ErzeugerUmgebung& u) const override {
    TBruch A, B;
    do {
      OperandenZiehen(u.zufall, raeume_[u.stufe], A, B);
    } while (!NennerPassen(A, B) || (op_ == '-' && BruchVergleich(A, B) != '>'));
    Ausrechnen(A, B, op_, u.ergebnisKuerzen ? Kuerzen::Ja : Kuerzen::Nein, Ergebnis);
    AufgabeSetzen(Aufgabe, A, B, std::string(1, op_));
    // The result part is cleared explicitly, since whatever Ziehen leaves unwritten keeps the
    // caller's old contents.
    BruchSetzen(Aufgabe.RechteSeite, 0, 0, 0);
  }

  std::vector<Zahlangabe> Zahlbereiche(Zahlenraumstufe stufe) const override {
    const Zahlenraum& raum = raeume_[stufe];
    // With denominator 2 the only proper fraction is 1/2, so the range 2 to 11 is reported as 3 to
    // 11. Unlike denominators keep the 2, since 1/2 - 1/4 is a valid task.
    if (summanden_ == Summanden::Gleichnamig && op_ == '-') {
      // Halves are drawn, but 1/2 - 1/2 is no task: they are drawn again.
      return {{"Nenner", {std::max(raum.Nenner.Von, 3), raum.Nenner.Bis}, {}}};
    }
    if (summanden_ != Summanden::Gemischt) return {{"Nenner", raum.Nenner, {}}};
    // Whole parts come first because OperandenZiehen draws them before the denominator.
    return {{"Ganze", raum.Ganze, {}}, {"Nenner", raum.Nenner, {}}};
  }

  std::string Erklaerung(const Hilfefall& fall) const override {
    const TBrAufgabe& A = fall.Aufgabe;
    const bool k = fall.ErgebnisKuerzen;
    const bool plus = op_ == '+';
    switch (summanden_) {
      case Summanden::Gleichnamig: return Gleichnamig(plus ? "Addiere" : "Subtrahiere", plus, k);
      // The verb is passed twice: capitalised to open a sentence, and in lower case to follow
      // "Dann". The flag says whether the result can be improper: 3/4 + 2/4 gives 5/4, but a
      // difference of proper fractions stays below one whole.
      case Summanden::Ungleichnamig:
        return plus ? Ungleichnamig(A, "Addiere", "addiere", true, k)
                    : Ungleichnamig(A, "Subtrahiere", "subtrahiere", false, k);
      case Summanden::Gemischt: return plus ? GemischteSumme(A, k) : GemischteDifferenz(A, k);
    }
    // Reached only for a value outside the enumeration; each named case has returned by then.
    return {};
  }

  TBeispiel Beispiel(const Hilfefall& fall) const override {
    return Rechenweg(fall.Aufgabe, fall.ErgebnisKuerzen ? Kuerzen::Ja : Kuerzen::Nein);
  }

  std::string Gesprochen(const Hilfefall& fall) const override {
    return RechnungGesprochen(fall.Aufgabe, op_ == '+' ? "plus" : "minus");
  }

  /// The other sign; denominators added or subtracted like numerators; numerators left as
  /// they were when the denominators are made alike; with mixed numbers the
  /// whole parts forgotten, and a smaller first fraction swapped with the
  /// second instead of borrowing a whole.
  std::vector<Denkfehler> Fehlerbilder() const override {
    std::vector<Denkfehler> f;
    if (op_ == '+') {
      f.push_back({"nenner-addiert", "Vorsicht: Nenner werden beim Addieren nicht addiert.",
                   [](const Hilfefall& fall) {
                     return MitOperanden(fall, [](const Teile& p, const Teile& q) {
                       return Fehlerbruch(p.g + q.g, p.z + q.z, p.n + q.n);
                     });
                   }});
    } else if (summanden_ != Summanden::Gleichnamig) {
      // (One denominator less itself gives no number.)
      f.push_back({"nenner-subtrahiert",
                   "Vorsicht: Nenner werden beim Subtrahieren nicht subtrahiert.",
                   [](const Hilfefall& fall) {
                     return MitOperanden(fall, [](const Teile& p, const Teile& q) {
                       return Fehlerbruch(p.g - q.g, p.z - q.z, p.n - q.n);
                     });
                   }});
    }
    const bool plus = op_ == '+';
    f.push_back({"rechenzeichen-vertauscht",
                 plus ? "Vorsicht: Hier wird addiert, nicht subtrahiert."
                      : "Vorsicht: Hier wird subtrahiert, nicht addiert.",
                 [plus](const Hilfefall& fall) {
                   return MitOperanden(fall, [plus](const Teile& p, const Teile& q) {
                     return plus ? Ganzes(p.g - q.g, Minus(p, q)) : Ganzes(p.g + q.g, Plus(p, q));
                   });
                 }});
    if (summanden_ != Summanden::Gleichnamig) {
      f.push_back(
          {"zaehler-nicht-erweitert",
           "Vorsicht: Beim Erweitern auf den Hauptnenner wird auch der Zähler "
           "multipliziert.",
           [plus](const Hilfefall& fall) {
             return MitOperanden(fall, [plus](const Teile& p, const Teile& q) {
               const std::int64_t L = std::lcm(p.n, q.n);
               return Ganzes(plus ? p.g + q.g : p.g - q.g, {plus ? p.z + q.z : p.z - q.z, L});
             });
           }});
    }
    if (summanden_ == Summanden::Gemischt) {
      f.push_back(
          {"ganze-vergessen", "Vorsicht: Vergiss die Ganzen nicht!", [plus](const Hilfefall& fall) {
             return MitOperanden(fall, [plus](const Teile& p, const Teile& q) {
               return Ganzes(0, plus ? Plus(p, q) : Minus(p, q));
             });
           }});
      if (!plus) {
        f.push_back({"brueche-vertauscht",
                     "Vorsicht: Ist der erste Bruch kleiner als der zweite, mache aus einem "
                     "Ganzen Bruchteile, statt die Brüche zu vertauschen.",
                     [](const Hilfefall& fall) {
                       return MitOperanden(
                           fall, [](const Teile& p, const Teile& q) -> std::optional<TBruch> {
                             // Only where the first fraction is the smaller one.
                             if (p.z * q.n >= q.z * p.n) return std::nullopt;
                             return Ganzes(p.g - q.g, Minus(q, p));
                           });
                     }});
      }
    }
    return f;
  }

 private:
  /// An operand's parts: g z/n.
  struct Teile {
    std::int64_t g, z, n;
  };
  /// What a mistake gives, from the task's two operands; none for a task
  /// that is no sum or difference of fractions.
  template <typename Rechnen>
  static std::optional<TBruch> MitOperanden(const Hilfefall& fall, Rechnen rechnen) {
    const TBruch &P = fall.Aufgabe.Bruch1, &Q = fall.Aufgabe.Bruch2;
    if (!IstBruch(P) || !IstBruch(Q)) return std::nullopt;
    return rechnen(Teile{P.Ganze, P.Zaehler, P.Nenner}, Teile{Q.Ganze, Q.Zaehler, Q.Nenner});
  }
  /// The fraction parts added or subtracted rightly, as z/n (z may be negative).
  static Bruchwert Plus(const Teile& p, const Teile& q) {
    return {p.z * q.n + q.z * p.n, p.n * q.n};
  }
  static Bruchwert Minus(const Teile& p, const Teile& q) {
    return {p.z * q.n - q.z * p.n, p.n * q.n};
  }
  /// g + z/n; none where it is negative.
  static std::optional<TBruch> Ganzes(std::int64_t g, Bruchwert b) {
    const std::int64_t z = g * b.nenner + b.zaehler;
    return Fehlerbruch(z, b.nenner);
  }

  // Draws in a fixed order: whole part and fraction of A, then whole part, denominator and
  // numerator of B. Whole parts are drawn only for mixed numbers, so the other kinds use no random
  // number for them.
  void OperandenZiehen(Zufall& zufall, const Zahlenraum& raum, TBruch& A, TBruch& B) const {
    const bool mitGanzen = summanden_ == Summanden::Gemischt;
    const bool gleichnamig = summanden_ == Summanden::Gleichnamig;
    const std::int32_t g1 = mitGanzen ? zufall.Aus(raum.Ganze) : 0;
    const TBruch a = EchterBruch(zufall, raum.Nenner);
    A = BruchAus(g1, a.Zaehler, a.Nenner);
    // Turns 2/4 into 1/2, for example. With one common denominator this must not happen, because B
    // takes over A.Nenner below and both fractions would lose the denominator that was drawn.
    if (!gleichnamig) BruchKuerzen(A);
    const std::int32_t g2 = mitGanzen ? zufall.Aus(raum.Ganze) : 0;
    const std::int32_t d2 = gleichnamig ? A.Nenner : zufall.Aus(raum.Nenner);
    // The numerator runs from 1 to d2 - 1, so the fraction is neither zero nor a whole. This needs
    // d2 to be at least 2, which is why the ranges start there.
    const std::int32_t z2 = zufall.Aus({1, d2 - 1});
    B = BruchAus(g2, z2, d2);
    if (!gleichnamig) BruchKuerzen(B);
  }

  /// Unlike denominators are only paired when one divides the other.
  bool NennerPassen(const TBruch& A, const TBruch& B) const {
    // Denominators 3 and 6 pass, 4 and 6 do not, although they have a common multiple. Equal
    // denominators pass too, so a kind with unlike denominators can still show a task whose
    // fractions are already alike.
    return summanden_ == Summanden::Gleichnamig || A.Nenner % B.Nenner == 0 ||
           B.Nenner % A.Nenner == 0;
  }

  // ------------------------------------------------------------ explanation

  // The common denominator of the task; 0 where it has none.
  static std::int32_t Hauptnenner(const TBrAufgabe& A) {
    const std::int32_t d1 = A.Bruch1.Nenner, d2 = A.Bruch2.Nenner;
    // Both denominators are checked before kgV is called. For drawn tasks the result is simply the
    // larger denominator, as one divides the other: 3 and 6 give 6.
    return d1 > 0 && d2 > 0 ? kgV(d1, d2) : 0;
  }

  // ", hier mit dem Hauptnenner 6" and the like; "" where the task has none.
  static std::string Hier(std::string_view vorher, std::int32_t L) {
    return L > 0 ? ", hier " + std::string(vorher) + std::to_string(L) : std::string();
  }

  // Needed even for the kinds with unlike denominators, because NennerPassen lets equal ones
  // through; the help must not advise expanding then.
  static bool SchonGleichnamig(const TBrAufgabe& A) { return A.Bruch1.Nenner == A.Bruch2.Nenner; }

  // Mixed numbers: the advice to make the fractions alike, where they are not.
  static std::string GleichnamigMachen(const TBrAufgabe& A) {
    if (SchonGleichnamig(A)) return {};
    // The text starts with a space because it is appended directly to a finished sentence.
    return " Mache die Brüche dazu gleichnamig" + Hier("mit dem Hauptnenner ", Hauptnenner(A)) +
           ".";
  }

  static std::string Gleichnamig(const char* rechne, bool kannUnechtSein, bool kuerzen) {
    return std::string("Gleichnamige Brüche haben denselben Nenner.\r") + rechne +
           " die Zähler, der Nenner bleibt gleich!" + Schluss(kannUnechtSein, kuerzen);
  }

  static std::string Ungleichnamig(const TBrAufgabe& A, const char* Rechne, const char* rechne,
                                   bool kannUnechtSein, bool kuerzen) {
    // Falls back to the simpler explanation when the drawn fractions happen to share a
    // denominator. Only the capitalised verb is needed there.
    if (SchonGleichnamig(A)) return Gleichnamig(Rechne, kannUnechtSein, kuerzen);
    return "Mache die Brüche zuerst gleichnamig: Erweitere beide auf den Hauptnenner, das kgV der "
           "Nenner" +
           Hier("", Hauptnenner(A)) + ".\rDann " + rechne +
           " die Zähler, der Nenner bleibt gleich!" + Schluss(kannUnechtSein, kuerzen);
  }

  static std::string KuerzenZusatz(bool kuerzen) {
    return kuerzen ? " " + std::string(kErgebnisKuerzen) : std::string();
  }

  static std::string GemischteSumme(const TBrAufgabe& A, bool kuerzen) {
    return "Addiere die Ganzen und die Brüche getrennt." + GleichnamigMachen(A) +
           "\r\rErgeben die Brüche zusammen ein Ganzes oder mehr, zähle diese Ganzen zu den "
           "anderen dazu." +
           KuerzenZusatz(kuerzen);
  }

  static std::string GemischteDifferenz(const TBrAufgabe& A, bool kuerzen) {
    const std::int32_t L = Hauptnenner(A);
    // The parts a whole is made of, in the accusative ("4 Viertel"): the dative
    // word without its last letter.
    std::string_view wort = L >= 2 ? NennerWort(L) : std::string_view();
    // This general wording stands when there is no usable denominator or no word for it. Both
    // variants must fit between "mache aus einem Ganzen" and "zum ersten Bruch dazu", including
    // the pronoun: "ihn" for one fraction, "sie" for several parts.
    std::string teile = "einen Bruch und zähle ihn";
    if (!wort.empty()) {
      // Removes a single byte, so the word must be non-empty and end in a one-byte letter:
      // "Vierteln" becomes "Viertel".
      wort.remove_suffix(1);
      teile = std::to_string(L) + " " + std::string(wort) + " und zähle sie";
    }
    return "Subtrahiere die Ganzen und die Brüche getrennt." + GleichnamigMachen(A) +
           "\r\rIst der erste Bruch kleiner als der zweite, mache aus einem Ganzen " + teile +
           " zum ersten Bruch dazu." + KuerzenZusatz(kuerzen);
  }

  // ------------------------------------------------------------ example

  /// Unlike denominators made alike first; mixed numbers by whole parts and
  /// fractions separately, borrowing a whole where the first fraction is the
  /// smaller one.
  TBeispiel Rechenweg(const TBrAufgabe& A, Kuerzen kuerzen) const {
    const char op = op_;
    const TBruch &P = A.Bruch1, &Q = A.Bruch2;
    // Leaves the example empty for operands it cannot work with, before kgV and the divisions
    // below use the denominators.
    if (!IstBruch(P) || !IstBruch(Q) || P.Ganze < 0 || Q.Ganze < 0) return {};
    const std::int32_t L = kgV(P.Nenner, Q.Nenner);
    // The factors that expand each fraction to L. For 1/2 + 1/6, L is 6, k1 is 3 and k2 is 1, so a
    // becomes 3 and b becomes 1.
    const std::int32_t k1 = L / P.Nenner, k2 = L / Q.Nenner;
    std::int32_t g1 = P.Ganze, a = P.Zaehler * k1;
    const std::int32_t g2 = Q.Ganze, b = Q.Zaehler * k2;
    Zeile z;
    z << Zahl(P) << op << Zahl(Q);
    // Mixed kinds come here too when both whole parts were drawn as 0, since their ranges start at
    // 0.
    if (g1 == 0 && g2 == 0) {
      // The expansion is written in two steps, first as a multiplication and then worked out. With
      // both factors 1 it would only repeat the task.
      if (k1 > 1 || k2 > 1) {
        z << '=' << Erweitert(0, P.Zaehler, P.Nenner, k1) << op
          << Erweitert(0, Q.Zaehler, Q.Nenner, k2);
        z << '=' << Zahl(0, a, L) << op << Zahl(0, b, L);
      }
      const std::int32_t s = op == '+' ? a + b : a - b;
      z << '=' << Ausgeschrieben(0, s, L, Rechnung(a, op, b), std::to_string(L)) << '='
        << Zahl(0, s, L);
      Abschliessen(z, 0, s, L, false, kuerzen);
    } else if (op == '+') {
      // For 2 3/4 + 1 1/2, G is 3 and s is 3 + 2 = 5, so the line reads 3 + 5/4. The fraction sum
      // may exceed a whole here; carrying it over is left to Abschliessen.
      const std::int32_t G = g1 + g2, s = a + b;
      z << '=' << Ganz(G) << '+' << Zahl(0, a, L) << '+' << Zahl(0, b, L);
      z << '=' << Ganz(G) << '+' << Zahl(0, s, L);
      Abschliessen(z, G, s, L, true, kuerzen);
    } else {
      // Skipped for equal denominators, where it would repeat the task line.
      if (k1 > 1 || k2 > 1) z << '=' << Zahl(g1, a, L) << '-' << Zahl(g2, b, L);
      // Borrows one whole as L parts: 3 1/4 - 1 1/2 is 3 1/4 - 1 2/4, then 2 5/4 - 1 2/4, which
      // gives 1 3/4. One borrow is enough because b is below L for proper fraction parts. In drawn
      // tasks g1 is at least 1 here, since the first operand is the larger one.
      if (a < b) {
        g1 -= 1;
        a += L;
        z << '=' << Zahl(g1, a, L) << '-' << Zahl(g2, b, L);
      }
      // Equal fraction parts pass a numerator of 0, as in 3 1/2 - 1 1/2.
      z << '=' << Gemischt(g1 - g2, a - b, L);
      Abschliessen(z, g1 - g2, a - b, L, false, kuerzen);
    }
    return {z.fertig()};
  }

  Summanden summanden_;
  char op_;  ///< '+' or '-'
  Zahlenraeume<Zahlenraum> raeume_;
};

using enum Menue;

}  // namespace

// The object is built on the first call and lives until the program ends, so the returned
// reference stays valid and each call yields the same kind. The functions below follow the same
// pattern.
const Aufgabenart& ArtPlusGleichnamig() {
  static const Strichrechnung art({101, Plus, "&gleichnamige Brüche", "Plus_gleichnamig", "",
                                   "gleichnamige Brüche addieren", true, ""},
                                  Summanden::Gleichnamig, '+', kSummen);
  return art;
}
const Aufgabenart& ArtPlusUngleichnamig() {
  static const Strichrechnung art({102, Plus, "&ungleichnamige Brüche", "Plus_ungleichnamige", "",
                                   "ungleichnamige Brüche addieren", true, ""},
                                  Summanden::Ungleichnamig, '+', kSummen);
  return art;
}
const Aufgabenart& ArtPlusGemischt() {
  static const Strichrechnung art({103, Plus, "ge&mischte Zahlen", "Plus_gemischteZ", "N2",
                                   "gemischte Zahlen addieren", true, ""},
                                  Summanden::Gemischt, '+', kGemischte);
  return art;
}
// Draws and explains exactly like 103; only the catalogue data differ.
const Aufgabenart& ArtPlusGemischteAufgaben() {
  static const Strichrechnung art({104, Plus, "gemischte &Aufgaben", "Plus_gemischteAufgaben", "",
                                   "gemischte Additionsaufgaben", true, ""},
                                  Summanden::Gemischt, '+', kGemischte);
  return art;
}
// Uses kDifferenzen, whose smallest stage reaches denominator 11 instead of 8, because the strict
// order of the operands leaves fewer tasks.
const Aufgabenart& ArtMinusGleichnamig() {
  static const Strichrechnung art({201, Minus, "&gleichnamige Brüche", "Minus_gleichnami", "",
                                   "gleichnamige Brüche subtrahieren", true, ""},
                                  Summanden::Gleichnamig, '-', kDifferenzen);
  return art;
}
const Aufgabenart& ArtMinusUngleichnamig() {
  static const Strichrechnung art({202, Minus, "&ungleichnamige Brüche", "Minus_ungleichnamig", "",
                                   "ungleichnamige Brüche subtrahieren", true, ""},
                                  Summanden::Ungleichnamig, '-', kDifferenzen);
  return art;
}
const Aufgabenart& ArtMinusGemischt() {
  static const Strichrechnung art({203, Minus, "ge&mischte Zahlen", "Minus_gemischteZ", "N3",
                                   "gemischte Zahlen subtrahieren", true, ""},
                                  Summanden::Gemischt, '-', kGemischte);
  return art;
}
// Shares its operands, operator and ranges with 203 and differs from it in catalogue data alone.
const Aufgabenart& ArtMinusGemischteAufgaben() {
  static const Strichrechnung art({204, Minus, "gemischte &Aufgaben", "gemischteAufgabem1", "",
                                   "gemischte Subtraktionsaufgaben", true, ""},
                                  Summanden::Gemischt, '-', kGemischte);
  return art;
}
