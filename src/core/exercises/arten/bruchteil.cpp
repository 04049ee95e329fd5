// SPDX-License-Identifier: GPL-3.0-or-later
// Parts of a quantity (121): z/d of a whole number w that d divides; the
// answer is the whole number (w div d) * z.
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
  Bereich Nenner;
  Bereich Vielfaches;  ///< the quantity is this many times the denominator
};
constexpr Zahlenraeume<Zahlenraum> kRaeume{
    {{2, 8}, {2, 10}}, {{2, 12}, {2, 12}}, {{2, 20}, {2, 25}}};

class Bruchteil final : public Aufgabenart {
 public:
  explicit Bruchteil(const Katalogdaten& daten) : Aufgabenart(daten, {}), raeume_(kRaeume) {}

  void Ziehen(TBruch& Ergebnis, TBrAufgabe& Aufgabe, TBruchBild&,
              const ErzeugerUmgebung& u) const override {
    const Zahlenraum& raum = raeume_[u.stufe];
    const TBruch A = EchterBruch(u.zufall, raum.Nenner);
    const std::int32_t w = u.zufall.Aus(raum.Vielfaches) * A.Nenner;
    BruchSetzen(Ergebnis, w / A.Nenner * A.Zaehler, 0, 1);
    AufgabeSetzen(Aufgabe, A, BruchAus(w, 0, 1), " von ");
  }

  std::vector<Zahlangabe> Zahlbereiche(Zahlenraumstufe stufe) const override {
    const Zahlenraum& raum = raeume_[stufe];
    return {{"Nenner", raum.Nenner, {}},
            {"Ganzes als Vielfaches des Nenners", raum.Vielfaches, {}}};
  }

  std::string Erklaerung(const Hilfefall& fall) const override {
    const TBruch &B1 = fall.Aufgabe.Bruch1, &B2 = fall.Aufgabe.Bruch2;
    // A divisor 0, which no task of the generator has, gives 0.
    const std::string q = std::to_string(B1.Nenner == 0 ? 0 : B2.Ganze / B1.Nenner);
    return "Teile das Ganze durch den Nenner des Bruches.\r" + B2.GanzeText.str() + " : " +
           B1.NennerText.str() + " = " + q +
           "\r\rAnschließend multipliziere das Ergebnis mit dem Zähler des Bruches!\r" + q + " * " +
           B1.ZaehlerText.str() + " = ?";
  }

  /// 1/D of W = W : D, then Z/D of W = (W : D) * Z.
  TBeispiel Beispiel(const Hilfefall& fall) const override {
    const TBruch &P = fall.Aufgabe.Bruch1, &Q = fall.Aufgabe.Bruch2;
    if (!IstEchterBruch(P) || !IstGanz(Q) || Q.Ganze % P.Nenner != 0) return {};
    const std::int32_t q = Q.Ganze / P.Nenner;
    return {(Zeile() << Zahl(0, 1, P.Nenner) << Zeichen('*', "von") << Zahl(Q) << '=' << Zahl(Q)
                     << ':' << Ganz(P.Nenner) << '=' << Ganz(q))
                .fertig(),
            (Zeile() << Zahl(P) << Zeichen('*', "von") << Zahl(Q) << '=' << Ganz(q) << '*'
                     << Ganz(P.Zaehler) << '=' << Ganz(q * P.Zaehler))
                .fertig()};
  }

  std::string Gesprochen(const Hilfefall& fall) const override {
    return RechnungGesprochen(fall.Aufgabe, "von");
  }

  /// Only divided, or only multiplied; divided by the numerator and
  /// multiplied by the denominator.
  std::vector<Denkfehler> Fehlerbilder() const override {
    return {Fehlerzeile("nur-geteilt", "Vorsicht: Multipliziere das Ergebnis noch mit dem Zähler!",
                        [](std::int64_t, std::int64_t n, std::int64_t w) {
                          return w % n == 0 ? Fehlerbruch(w / n, 1) : std::nullopt;
                        }),
            Fehlerzeile(
                "nur-multipliziert", "Vorsicht: Teile das Ganze zuerst durch den Nenner!",
                [](std::int64_t z, std::int64_t, std::int64_t w) { return Fehlerbruch(w * z, 1); }),
            Fehlerzeile("zaehler-und-nenner-vertauscht",
                        "Vorsicht: Teile durch den Nenner und multipliziere mit dem Zähler, nicht "
                        "umgekehrt.",
                        [](std::int64_t z, std::int64_t n, std::int64_t w) {
                          return w % z == 0 ? Fehlerbruch(w / z * n, 1) : std::nullopt;
                        })};
  }

 private:
  /// A row from the task's z/n and its whole number w.
  template <typename Rechnen>
  static Denkfehler Fehlerzeile(std::string_view id, std::string_view satz, Rechnen rechnen) {
    return {id, satz, [rechnen](const Hilfefall& fall) -> std::optional<TBruch> {
              const TBruch &P = fall.Aufgabe.Bruch1, &Q = fall.Aufgabe.Bruch2;
              if (!IstEchterBruch(P) || !IstGanz(Q)) return std::nullopt;
              return rechnen(std::int64_t{P.Zaehler}, std::int64_t{P.Nenner},
                             std::int64_t{Q.Ganze});
            }};
  }

  Zahlenraeume<Zahlenraum> raeume_;
};

}  // namespace

const Aufgabenart& ArtBruchteile() {
  static const Bruchteil art({121, Menue::Grundlagen, "&Bruchteile bestimmen",
                              "Bruchteilebestimmen", "", "Bruchteile bestimmen", false, ""});
  return art;
}
