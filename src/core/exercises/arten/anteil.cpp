// SPDX-License-Identifier: GPL-3.0-or-later
// Shares (122): a of b as the fraction a/b, not reduced.
#include <optional>
#include <string>

#include "core/exercises/aufgabenart.h"
#include "core/exercises/beispielbau.h"
#include "core/exercises/gesprochen.h"
#include "core/exercises/ziehen.h"

namespace {

using namespace baukasten;

/// The numbers the kind draws from.
struct Zahlenraum {
  Bereich Teil;  ///< a
  Bereich Mehr;  ///< b - a
};
// One row per level, picked by indexing with the Zahlenraumstufe. Mehr starts at 1 in each row,
// which keeps the whole larger than the part.
constexpr Zahlenraeume<Zahlenraum> kRaeume{
    {{2, 10}, {1, 20}}, {{2, 20}, {1, 100}}, {{2, 50}, {1, 200}}};

// Ziehen puts a and b into the whole parts of the task's two operands, and the example and the
// error patterns read them back from there.
class Anteil final : public Aufgabenart {
 public:
  explicit Anteil(const Katalogdaten& daten) : Aufgabenart(daten, {}), raeume_(kRaeume) {}

  void Ziehen(TBruch& Ergebnis, TBrAufgabe& Aufgabe, TBruchBild&,
              const ErzeugerUmgebung& u) const override {
    const Zahlenraum& raum = raeume_[u.stufe];
    const std::int32_t a = u.zufall.Aus(raum.Teil);
    // b is drawn relative to a, so a has to come first. With a = 7 in the first row, b lies in 8
    // .. 27, and a/b is a proper fraction.
    const std::int32_t b = u.zufall.Aus({a + raum.Mehr.Von, a + raum.Mehr.Bis});
    BruchSetzen(Ergebnis, 0, a, b);
    AufgabeSetzen(Aufgabe, BruchAus(a, 0, 0), BruchAus(b, 0, 0), " von ");
  }

  std::vector<Zahlangabe> Zahlbereiche(Zahlenraumstufe stufe) const override {
    const Zahlenraum& raum = raeume_[stufe];
    // The second range is that of b - a, because the limits of b itself move with the a drawn.
    return {{"Teil", raum.Teil, {}}, {"Ganzes minus Teil", raum.Mehr, {}}};
  }

  std::string Erklaerung(const Hilfefall&) const override {
    return "Im Nenner steht, aus wie vielen Teilen das Ganze besteht. Im Zähler steht, wie viele "
           "Teile davon vorhanden sind.\r\rDer Nenner ist die Zahl unter dem Bruchstrich, der "
           "Zähler ist die Zahl über dem Bruchstrich.";
  }

  /// a of b is the share a/b.
  TBeispiel Beispiel(const Hilfefall& fall) const override {
    const TBruch &P = fall.Aufgabe.Bruch1, &Q = fall.Aufgabe.Bruch2;
    // No example unless both numbers are positive; b becomes the denominator of the share shown.
    if (P.Ganze <= 0 || Q.Ganze <= 0) return {};
    return {
        (Zeile() << Zahl(P) << Zeichen(':', "von") << Zahl(Q) << '=' << Zahl(0, P.Ganze, Q.Ganze))
            .fertig()};
  }

  std::string Gesprochen(const Hilfefall& fall) const override {
    return RechnungGesprochen(fall.Aufgabe, "von");
  }

  /// Part and whole swapped; the rest counted instead of the part.
  std::vector<Denkfehler> Fehlerbilder() const override {
    // For 3 of 8 the first row yields 8/3 and the second 5/8.
    return {{"teil-und-ganzes-vertauscht",
             "Vorsicht: Das Ganze kommt in den Nenner, der Teil in den Zähler.",
             [](const Hilfefall& fall) {
               return Fehlerbruch(fall.Aufgabe.Bruch2.Ganze, fall.Aufgabe.Bruch1.Ganze);
             }},
            {"rest-gezaehlt", "Vorsicht: In den Zähler kommt der Teil, nicht der Rest.",
             [](const Hilfefall& fall) {
               // Widened to 64 bits before the subtraction in the next line.
               const std::int64_t a = fall.Aufgabe.Bruch1.Ganze, b = fall.Aufgabe.Bruch2.Ganze;
               return Fehlerbruch(b - a, b);
             }}};
  }

 private:
  Zahlenraeume<Zahlenraum> raeume_;
};

}  // namespace

const Aufgabenart& ArtAnteile() {
  // Built on the first call and kept until the program ends, so callers get a reference to the
  // same object each time.
  static const Anteil art({122, Menue::Grundlagen, "&Anteile bestimmen", "Anteilebestimmen", "",
                           "Anteile bestimmen", false, ""});
  return art;
}
