// SPDX-License-Identifier: GPL-3.0-or-later
// Expanding and reducing (131, 132) by a given factor; a whole part in about
// one task of ten passes unchanged to the answer.
#include <optional>
#include <string>

#include "core/config/texte.h"
#include "core/exercises/aufgabenart.h"
#include "core/exercises/beispielbau.h"
#include "core/exercises/gesprochen.h"
#include "core/exercises/ziehen.h"

namespace {

using namespace baukasten;

enum class Umformung { Erweitern, Kuerzen };

/// The numbers a kind draws from.
struct Zahlenraum {
  Bereich Nenner;
  Bereich Ganze;     ///< a whole part, where there is one
  double OhneGanze;  ///< a draw of F() up to this gives no whole part
  Bereich Faktor;    ///< what the fraction is expanded or reduced by
};
// One row per level, in the order of the fields above; both directions draw from this same table.
// The largest expanded denominator is 20 * 12 = 240.
constexpr Zahlenraeume<Zahlenraum> kRaeume{{{2, 8}, {1, 3}, 0.9, {2, 5}},
                                           {{2, 12}, {1, 9}, 0.9, {2, 12}},
                                           {{2, 20}, {1, 9}, 0.9, {2, 12}}};

// One class serves both directions. The drawn factor is kept only inside the task's text, so
// Beispiel and Fehlerzeile recover it as the quotient of the task's and the answer's denominators
// instead of parsing the text.
class ErweiternOderKuerzen final : public Aufgabenart {
 public:
  ErweiternOderKuerzen(const Katalogdaten& daten, Umformung umformung)
      : Aufgabenart(daten, {.beispielBeimZeichnen = true}),
        umformung_(umformung),
        raeume_(kRaeume) {}

  /// g z/d and the same expanded by k: the task shows the one, the answer is the other.
  void Ziehen(TBruch& Ergebnis, TBrAufgabe& Aufgabe, TBruchBild&,
              const ErzeugerUmgebung& u) const override {
    const Zahlenraum& raum = raeume_[u.stufe];
    const TBruch b = EchterBruch(u.zufall, raum.Nenner);
    // F() is drawn for each task, the whole part only when F() exceeds the limit. The order
    // fraction, F(), whole part, factor decides which task a given random sequence yields.
    const std::int32_t g = u.zufall.F() <= raum.OhneGanze ? 0 : u.zufall.Aus(raum.Ganze);
    const TBruch gezogen = BruchAus(g, b.Zaehler, b.Nenner);
    // A copy, because both forms are needed below: one for the task, one for the answer.
    TBruch erweitert = gezogen;
    const std::int32_t k = u.zufall.Aus(raum.Faktor);
    // Reducing tasks are made backwards, by expanding first, so the factor is sure to divide both
    // parts: 2/3 with k = 4 gives 8/12, and "Kürze mit 4" leads back to 2/3.
    BruchErweitern(erweitert, k);
    const bool erweitern = umformung_ == Umformung::Erweitern;
    const TBruch& antwort = erweitern ? erweitert : gezogen;
    BruchSetzen(Ergebnis, antwort.Ganze, antwort.Zaehler, antwort.Nenner);
    // The first operand stays empty and the fraction goes into the second, which is why the other
    // methods read Bruch2.
    AufgabeSetzen(Aufgabe, LeererOperand(), erweitern ? gezogen : erweitert,
                  (erweitern ? "Erweitere mit " : "Kürze mit ") + ZahlFormat(k) + ": ");
  }

  std::vector<Zahlangabe> Zahlbereiche(Zahlenraumstufe stufe) const override {
    const Zahlenraum& raum = raeume_[stufe];
    // "etwa jede zehnte" is fixed text matching the 0.9 in the table; a changed OhneGanze needs a
    // changed wording here.
    return {{"Nenner", raum.Nenner, {}},
            {"Ganze (etwa jede zehnte Aufgabe)", raum.Ganze, {}},
            {"Faktor", raum.Faktor, {}}};
  }

  std::string Erklaerung(const Hilfefall&) const override {
    if (umformung_ == Umformung::Erweitern) {
      return "Man erweitert einen Bruch, indem man Zähler und Nenner mit derselben Zahl "
             "multipliziert.\r\rDer Wert des Bruches ändert sich dabei nicht!";
    }
    return "Man kürzt einen Bruch, indem man Zähler und Nenner durch dieselbe Zahl teilt.\r\r"
           "Der Wert des Bruches ändert sich dabei nicht!";
  }

  /// The fraction, both parts written out with the factor, the result.
  TBeispiel Beispiel(const Hilfefall& fall) const override {
    const TBruch &F = fall.Aufgabe.Bruch2, &Ergebnis = fall.Ergebnis;
    // Positive denominators keep the divisions below defined. The whole parts must agree because
    // neither direction touches them.
    if (F.Nenner <= 0 || Ergebnis.Nenner <= 0 || F.Ganze != Ergebnis.Ganze) return {};
    const bool erweitern = umformung_ == Umformung::Erweitern;
    const char op = erweitern ? '*' : ':';
    // The larger denominator belongs to the answer when expanding and to the task when reducing.
    // Ordered this way, 2/3 and 8/12 give k = 12 / 3 = 4 in both directions.
    const std::int32_t gross = erweitern ? Ergebnis.Nenner : F.Nenner;
    const std::int32_t klein = erweitern ? F.Nenner : Ergebnis.Nenner;
    // This also catches a gross smaller than klein, since the remainder is then gross itself. Past
    // this line k is at least 1.
    if (gross % klein != 0) return {};
    const std::int32_t k = gross / klein;
    if (!erweitern && F.Zaehler % k != 0) return {};
    // The result is worked out from the task's fraction and k; of the answer only the whole part
    // and the denominator have been used. 2/3 with k = 4 is written as 2/3, then 2 * 4 over 3 * 4,
    // then 8/12.
    const std::int32_t zaehler = erweitern ? F.Zaehler * k : F.Zaehler / k;
    const std::int32_t nenner = erweitern ? F.Nenner * k : F.Nenner / k;
    return {(Zeile() << Zahl(F) << '='
                     << Ausgeschrieben(F.Ganze, zaehler, nenner, Rechnung(F.Zaehler, op, k),
                                       Rechnung(F.Nenner, op, k))
                     << '=' << Zahl(F.Ganze, zaehler, nenner))
                .fertig()};
  }

  /// "Erweitere mit drei: zwei Drittel": the phrase with its factor, then the fraction.
  std::string Gesprochen(const Hilfefall& fall) const override {
    // The phrase ends in a colon and a space; trimming drops that space, and exactly one is put
    // back before the fraction.
    return ZahlenGesprochen(Getrimmt(fall.Aufgabe.OpText)) + " " +
           OperandGesprochen(fall.Aufgabe.Bruch2);
  }

  /// Only the numerator or only the denominator expanded (or reduced); the
  /// factor added (or subtracted) instead; in expanding, the whole part
  /// multiplied too.
  std::vector<Denkfehler> Fehlerbilder() const override {
    using T = Teile;
    if (umformung_ == Umformung::Erweitern) {
      // For 1 2/3 expanded by 4 the rows give 1 8/3, 1 2/12, 1 6/7 and 4 8/12.
      return {
          Fehlerzeile("nur-zaehler-erweitert",
                      "Vorsicht: Beim Erweitern wird auch der Nenner mit der Zahl multipliziert.",
                      [](T t) { return Fehlerbruch(t.g, t.z * t.k, t.n); }),
          Fehlerzeile("nur-nenner-erweitert",
                      "Vorsicht: Beim Erweitern wird auch der Zähler mit der Zahl multipliziert.",
                      [](T t) { return Fehlerbruch(t.g, t.z, t.n * t.k); }),
          Fehlerzeile("erweitert-mit-plus",
                      "Vorsicht: Beim Erweitern wird multipliziert, nicht addiert.",
                      [](T t) { return Fehlerbruch(t.g, t.z + t.k, t.n + t.k); }),
          Fehlerzeile("ganze-erweitert",
                      "Vorsicht: Die Ganzen bleiben beim Erweitern, wie sie sind.",
                      [](T t) { return Fehlerbruch(t.g * t.k, t.z * t.k, t.n * t.k); }),
      };
    }
    // For 8/12 reduced by 4 the rows give 2/12, 8/3 and 4/8. The divisions leave no remainder,
    // because Fehlerzeile calls these functions only when k divides both parts.
    return {
        Fehlerzeile("nur-zaehler-gekuerzt",
                    "Vorsicht: Beim Kürzen wird auch der Nenner durch die Zahl geteilt.",
                    [](T t) { return Fehlerbruch(t.g, t.z / t.k, t.n); }),
        Fehlerzeile("nur-nenner-gekuerzt",
                    "Vorsicht: Beim Kürzen wird auch der Zähler durch die Zahl geteilt.",
                    [](T t) { return Fehlerbruch(t.g, t.z, t.n / t.k); }),
        Fehlerzeile("gekuerzt-mit-minus", "Vorsicht: Beim Kürzen wird geteilt, nicht subtrahiert.",
                    [](T t) { return Fehlerbruch(t.g, t.z - t.k, t.n - t.k); }),
    };
  }

 private:
  /// The task's fraction g z/n and its factor k (from the answer).
  struct Teile {
    // 64 bits wide, so the products and sums in the rows are not computed in the 32 bits of the
    // factor.
    std::int64_t g, z, n, k;
  };
  // Wraps a row's formula with the checks and the recovery of k that the rows share, so a formula
  // can rely on n > 0, z > 0 and k >= 1.
  template <typename Rechnen>
  Denkfehler Fehlerzeile(std::string_view id, std::string_view satz, Rechnen rechnen) const {
    const bool erweitern = umformung_ == Umformung::Erweitern;
    // The direction is copied into the closure instead of capturing this, so the closure does not
    // depend on the lifetime of the object that made it.
    return {id, satz, [erweitern, rechnen](const Hilfefall& fall) -> std::optional<TBruch> {
              const TBruch &F = fall.Aufgabe.Bruch2, &E = fall.Ergebnis;
              // Stricter than Beispiel in asking for a positive numerator, but the whole parts are
              // not compared here.
              if (F.Nenner <= 0 || E.Nenner <= 0 || F.Zaehler <= 0) return std::nullopt;
              const std::int32_t gross = erweitern ? E.Nenner : F.Nenner;
              const std::int32_t klein = erweitern ? F.Nenner : E.Nenner;
              if (gross % klein != 0) return std::nullopt;
              const std::int32_t k = gross / klein;
              // Needed only when reducing: there the formulas divide z by k, while expanding only
              // multiplies and adds.
              if (!erweitern && F.Zaehler % k != 0) return std::nullopt;
              return rechnen(Teile{F.Ganze, F.Zaehler, F.Nenner, k});
            }};
  }

  Umformung umformung_;
  Zahlenraeume<Zahlenraum> raeume_;
};

using enum Menue;

}  // namespace

const Aufgabenart& ArtErweitern() {
  // Number, menu texts and direction are what set the two objects apart; each is created on the
  // first call of its function and then reused.
  static const ErweiternOderKuerzen art(
      {131, Grundlagen, "&Erweitern", "Erweitern", "N8", "Erweitern", false, ""},
      Umformung::Erweitern);
  return art;
}
const Aufgabenart& ArtKuerzen() {
  static const ErweiternOderKuerzen art(
      {132, Grundlagen, "&Kürzen", "Kuerzen", "", "Kürzen", false, ""}, Umformung::Kuerzen);
  return art;
}
