// SPDX-License-Identifier: GPL-3.0-or-later
// Converting between mixed numbers and improper fractions (110, 111).
#include <optional>
#include <string>

#include "core/exercises/aufgabenart.h"
#include "core/exercises/beispielbau.h"
#include "core/exercises/gesprochen.h"
#include "core/exercises/hilfetexte.h"
#include "core/exercises/ziehen.h"

namespace {

using namespace baukasten;

/// The task shows the one form, the answer is the other.
enum class Richtung { InBruch, InGemischteZahl };

/// The numbers a kind draws from.
struct Zahlenraum {
  Bereich Nenner;
  Bereich Ganze;
};
// Rows stand in the order Klein, Mittel, Gross, and inside a row Nenner comes before Ganze: at
// Mittel the denominators run from 2 to 12 and the whole parts from 1 to 9.
constexpr Zahlenraeume<Zahlenraum> kRaeume{{{2, 6}, {1, 5}}, {{2, 12}, {1, 9}}, {{2, 20}, {1, 20}}};

// One class serves both kinds; the direction given at construction decides which form Ziehen shows
// and which it asks for, and which explanation, worked example and typical mistakes belong to it.
// The help methods take the numbers from Aufgabe.Bruch2, where Ziehen puts the task, so the two
// must stay in step.
class Umwandeln final : public Aufgabenart {
 public:
  // The solution form follows the direction, so that the help window shows the answer in the form
  // the task asks for.
  Umwandeln(const Katalogdaten& daten, Richtung richtung)
      : Aufgabenart(daten,
                    {.loesung = richtung == Richtung::InBruch ? Loesungsform::UnechterBruch
                                                              : Loesungsform::GemischteZahl}),
        richtung_(richtung),
        raeume_(kRaeume) {}

  /// A mixed number g z/d and its improper form; the task shows the one, the
  /// answer is the other.
  void Ziehen(TBruch& Ergebnis, TBrAufgabe& Aufgabe, TBruchBild&,
              const ErzeugerUmgebung& u) const override {
    const Zahlenraum& raum = raeume_[u.stufe];
    // The fraction is drawn before the whole parts; swapping the two draws would give other tasks
    // for the same seed.
    const TBruch b = EchterBruch(u.zufall, raum.Nenner);
    const std::int32_t g = u.zufall.Aus(raum.Ganze);
    const TBruch gemischt = BruchAus(g, b.Zaehler, b.Nenner);
    // InUnechtenBruch converts in place, so it works on a copy and the mixed form stays available.
    // With g = 2 and 3/4, gemischt is 2 3/4 and unecht is 11/4.
    TBruch unecht = gemischt;
    InUnechtenBruch(unecht);
    const bool inBruch = richtung_ == Richtung::InBruch;
    const TBruch& antwort = inBruch ? unecht : gemischt;
    BruchSetzen(Ergebnis, antwort.Ganze, antwort.Zaehler, antwort.Nenner);
    // The task has a single operand: the left one stays empty, blanks stand in for the operator,
    // and the form not chosen as the answer goes to the right.
    AufgabeSetzen(Aufgabe, LeererOperand(), inBruch ? gemischt : unecht, "   ");
  }

  std::vector<Zahlangabe> Zahlbereiche(Zahlenraumstufe stufe) const override {
    const Zahlenraum& raum = raeume_[stufe];
    return {{"Nenner", raum.Nenner, {}}, {"Ganze", raum.Ganze, {}}};
  }

  std::string Erklaerung(const Hilfefall& fall) const override {
    const TBruch& B2 = fall.Aufgabe.Bruch2;
    // Only the division is set up here, for 11/4 as "11 : 4 = ?"; quotient and remainder are left
    // to the pupil.
    if (richtung_ == Richtung::InGemischteZahl) {
      return "Wie oft passt der Nenner in den Zähler?\r" + B2.ZaehlerText.str() + " : " +
             B2.NennerText.str() +
             " = ?\rDas Ergebnis gibt an, wie viele Ganze du erhältst.\r\rWie groß ist der Rest?";
    }
    // How many parts of size 1/D make the whole parts of W N/D.
    const std::string Wt = B2.GanzeText.str(), Dt = B2.NennerText.str();
    const std::string wort(NennerWort(B2.Nenner));
    // Singular for one whole, plural otherwise: "1 Ganzes besteht aus 1 * 4", but "2 Ganze
    // bestehen aus 2 * 4".
    const std::string bestehen = B2.Ganze == 1 ? " Ganzes besteht aus " : " Ganze bestehen aus ";
    return "\rEin Ganzes besteht aus " + Dt + " " + wort + ".\r\r" + Wt + bestehen + Wt + " * " +
           Dt + " " + wort + ".\r\rNun kommt noch der Bruchanteil hinzu.";
  }

  TBeispiel Beispiel(const Hilfefall& fall) const override {
    const TBruch& B = fall.Aufgabe.Bruch2;
    return richtung_ == Richtung::InBruch ? GemischtInBruch(B) : BruchInGemischt(B);
  }

  std::string Gesprochen(const Hilfefall& fall) const override {
    return OperandGesprochen(fall.Aufgabe.Bruch2) +
           (richtung_ == Richtung::InBruch ? " als unechter Bruch" : " als gemischte Zahl");
  }

  /// Into a fraction: the whole parts added to the numerator instead of
  /// multiplied by the denominator, or forgotten. Into a mixed number: the
  /// numerator kept beside the whole parts, or whole parts and remainder
  /// swapped.
  std::vector<Denkfehler> Fehlerbilder() const override {
    if (richtung_ == Richtung::InBruch) {
      return {{"ganze-zum-zaehler",
               "Vorsicht: Jedes Ganze hat so viele Teile, wie der Nenner sagt: Multipliziere die "
               "Ganzen mit dem Nenner.",
               [](const Hilfefall& fall) {
                 const TBruch& B = fall.Aufgabe.Bruch2;
                 // Widened before adding, so the sum is formed in 64 bits. 2 3/4 gives 5/4 here
                 // instead of 11/4.
                 return Fehlerbruch(std::int64_t{B.Ganze} + B.Zaehler, B.Nenner);
               }},
              {"ganze-vergessen", "Vorsicht: Vergiss die Ganzen nicht!", [](const Hilfefall& fall) {
                 const TBruch& B = fall.Aufgabe.Bruch2;
                 return Fehlerbruch(B.Zaehler, B.Nenner);
               }}};
    }
    return {{"zaehler-behalten", "Vorsicht: In den Zähler kommt nur der Rest, der übrig bleibt.",
             [](const Hilfefall& fall) -> std::optional<TBruch> {
               const TBruch& B = fall.Aufgabe.Bruch2;
               // Must come before the division and the remainder below, which are undefined for a
               // zero denominator.
               if (B.Nenner <= 0) return std::nullopt;
               // The quotient is right but the numerator is not reduced to the remainder: 11/4
               // becomes 2 11/4.
               return Fehlerbruch(B.Zaehler / B.Nenner, B.Zaehler, B.Nenner);
             }},
            {"ganze-und-rest-vertauscht",
             "Vorsicht: Wie oft der Nenner in den Zähler passt, gibt die Ganzen; der Rest kommt "
             "in den Zähler.",
             [](const Hilfefall& fall) -> std::optional<TBruch> {
               const TBruch& B = fall.Aufgabe.Bruch2;
               if (B.Nenner <= 0) return std::nullopt;
               // For 11/4 the remainder 3 lands in front and the quotient 2 in the numerator: 3
               // 2/4 instead of 2 3/4.
               return Fehlerbruch(B.Zaehler % B.Nenner, B.Zaehler / B.Nenner, B.Nenner);
             }}};
  }

 private:
  /// 1 = D/D; W = (W * D)/D = WD/D; WD/D + N/D = (WD + N)/D.
  static TBeispiel GemischtInBruch(const TBruch& B) {
    const std::int32_t W = B.Ganze, N = B.Zaehler, D = B.Nenner;
    // Without a whole part there is nothing to convert, so the example stays empty. N = 0 is let
    // through; the last step then leaves out the addition.
    if (W <= 0 || N < 0 || D <= 0) return {};
    TBeispiel b;
    b.push_back((Zeile() << Ganz(1) << '=' << Zahl(0, D, D)).fertig());
    // For 2 3/4 this step reads 2 = (2 * 4)/4 = 8/4, after 1 = 4/4 in the line before.
    b.push_back((Zeile() << Ganz(W) << '='
                         << Ausgeschrieben(0, W * D, D, Rechnung(W, '*', D), std::to_string(D))
                         << '=' << Zahl(0, W * D, D))
                    .fertig());
    Zeile drei;
    drei << Zahl(0, W * D, D);
    // Completes 8/4 + 3/4 = 11/4; with N = 0 the line shows W * D over D alone.
    if (N > 0) drei << '+' << Zahl(0, N, D) << '=' << Zahl(0, W * D + N, D);
    b.push_back(drei.fertig());
    return b;
  }

  /// Z/D = (q * D)/D + r/D, then = q + r/D = q r/D.
  static TBeispiel BruchInGemischt(const TBruch& B) {
    const std::int32_t Z = B.Zaehler, D = B.Nenner;
    // Only an improper fraction without a whole part is worked through. Z = D passes and gives one
    // whole; the check on D also protects the division below.
    if (B.Ganze != 0 || Z < D || D <= 0) return {};
    const std::int32_t q = Z / D, r = Z % D;
    // When the division leaves no remainder, as in 8/4 with q = 2, one line is enough and no zero
    // fraction is added.
    if (r == 0) return {(Zeile() << Zahl(B) << '=' << Gemischt(q, 0, D)).fertig()};
    // 11/4 has q = 2 and r = 3: first 11/4 = 8/4 + 3/4, then = 2 + 3/4 = 2 3/4. The second line
    // opens with the equals sign because it carries on the first.
    return {(Zeile() << Zahl(B) << '=' << Zahl(0, q * D, D) << '+' << Zahl(0, r, D)).fertig(),
            (Zeile() << '=' << Ganz(q) << '+' << Zahl(0, r, D) << '=' << Zahl(q, r, D)).fertig()};
  }

  // Set once by the constructor; the two accessors below each build their object with one of the
  // values.
  Richtung richtung_;
  Zahlenraeume<Zahlenraum> raeume_;
};

using enum Menue;

}  // namespace

const Aufgabenart& ArtGemischtInBruch() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers.
  static const Umwandeln art({110, Grundlagen, "&gemischte Zahl -> Bruch", "gemischteZahlBruch",
                              "N6", "gemischte Zahlen in Brüche umwandeln", false, ""},
                             Richtung::InBruch);
  return art;
}
const Aufgabenart& ArtBruchInGemischt() {
  static const Umwandeln art({111, Grundlagen, "B&ruch -> gemischte Zahl", "BruchgemischteZahl", "",
                              "Brüche in gemischte Zahlen umwandeln", false, ""},
                             Richtung::InGemischteZahl);
  return art;
}
