// SPDX-License-Identifier: GPL-3.0-or-later
// Reading fractions off pies and bars (120): a pie or a one-row bar of up to
// eleven parts, or a bar of rows and columns.
#include <optional>
#include <span>
#include <string>

#include "core/exercises/aufgabenart.h"
#include "core/exercises/beispielbau.h"
#include "core/fractions/gesprochen.h"

namespace {

using namespace baukasten;

/// The numbers the kind draws from.
struct Zahlenraum {
  Bereich Nenner;  ///< pies and one-row bars (pies only where it divides 360)
  double Torte;    ///< a draw of F() below this gives a pie, where one can be
  double Tafel;    ///< a draw of F() below this gives rows and columns instead
  std::span<const std::int32_t> Tafeln;  ///< the denominators of rows and columns
};
constexpr std::int32_t kKleineTafeln[] = {6, 8, 9, 10, 12};
constexpr std::int32_t kGrosseTafeln[] = {20, 24, 25, 27, 28, 30, 32, 36, 40, 48};
constexpr Zahlenraeume<Zahlenraum> kRaeume{{{2, 8}, 0.8, 0.4, kKleineTafeln},
                                           {{2, 11}, 0.8, 0.4, TafelNenner},
                                           {{2, 12}, 0.8, 0.4, kGrosseTafeln}};

class TortenUndTafeln final : public Aufgabenart {
 public:
  explicit TortenUndTafeln(const Katalogdaten& daten)
      : Aufgabenart(daten, {.darstellung = Darstellung::Bild}), raeume_(kRaeume) {}

  void Ziehen(TBruch& Ergebnis, TBrAufgabe&, TBruchBild& Bild,
              const ErzeugerUmgebung& u) const override {
    const Zahlenraum& raum = raeume_[u.stufe];
    std::int32_t d = u.zufall.Aus(raum.Nenner);
    std::int32_t z = u.zufall.Aus({1, d - 1});
    bool torte = false;
    if (360 % d == 0) torte = u.zufall.F() < raum.Torte;
    // d div z >= 2: at most half is shaded, so the shaded parts are spread out.
    if (d / z >= 2) {
      Bild.Bildart = torte ? kTorteVerteilt : kStreifenVerteilt;
    } else {
      Bild.Bildart = torte ? kTorteAmStueck : kStreifenAmStueck;
    }
    if (u.zufall.F() < raum.Tafel) {
      const auto anzahl = static_cast<std::int32_t>(raum.Tafeln.size());
      d = raum.Tafeln[static_cast<std::size_t>(u.zufall.R(anzahl))];
      z = u.zufall.Aus({1, d - 1});
      Bild.Bildart = d / z >= 2 ? kTafelVerteilt : kTafelAmStueck;
    }
    BruchSetzen(Bild, 0, z, d);
    BruchSetzen(Ergebnis, 0, z, d);
  }

  std::vector<Zahlangabe> Zahlbereiche(Zahlenraumstufe stufe) const override {
    const Zahlenraum& raum = raeume_[stufe];
    return {{"Nenner der Torten (wo er 360 teilt) und Streifen", raum.Nenner, {}},
            {"Nenner der Tafeln", {}, {raum.Tafeln.begin(), raum.Tafeln.end()}}};
  }

  std::string Erklaerung(const Hilfefall&) const override {
    return "Zähle, in wie viele gleich große Teile das Ganze geteilt ist. Diese Zahl kommt in den "
           "Nenner!\r\rZähle dann die gefärbten Teile. Diese Zahl kommt in den Zähler!";
  }

  TBeispiel Beispiel(const Hilfefall& fall) const override {
    return TeileZaehlen(fall.Bild, "alle Teile:", "gefärbt");
  }

  std::string Gesprochen(const Hilfefall& fall) const override {
    return BildBeschreibung(fall.Bild);
  }

  /// The other parts counted; the marked parts over the others instead of over all.
  std::vector<Denkfehler> Fehlerbilder() const override {
    return {{"ungefaerbte-gezaehlt", "Vorsicht: In den Zähler kommen die gefärbten Teile.",
             [](const Hilfefall& fall) {
               const std::int64_t z = fall.Bild.Zaehler, n = fall.Bild.Nenner;
               return Fehlerbruch(n - z, n);
             }},
            {"gefaerbte-durch-ungefaerbte",
             "Vorsicht: In den Nenner kommen alle Teile, auch die gefärbten.",
             [](const Hilfefall& fall) {
               const std::int64_t z = fall.Bild.Zaehler, n = fall.Bild.Nenner;
               return Fehlerbruch(z, n - z);
             }}};
  }

 private:
  Zahlenraeume<Zahlenraum> raeume_;
};

}  // namespace

const Aufgabenart& ArtTortenUndTafeln() {
  static const TortenUndTafeln art({120, Menue::Grundlagen, "&Torten und Tafeln", "TortenundTafeln",
                                    "", "Torten und Tafeln", false, ""});
  return art;
}
