// SPDX-License-Identifier: GPL-3.0-or-later
// How much of a pizza has been eaten (123): a pizza in a number of slices
// that divides 360, some of them eaten.
#include <string>

#include "core/exercises/aufgabenart.h"
#include "core/exercises/beispielbau.h"
#include "core/fractions/gesprochen.h"

namespace {

using namespace baukasten;

/// The numbers the kind draws from: slices (only those that divide 360 count).
constexpr Bereich kMittel{2, 11};

constexpr std::string_view kFrage = "Wie viel Pizza wurde schon gegessen?";

class Pizza final : public Aufgabenart {
 public:
  explicit Pizza(const Katalogdaten& daten)
      : Aufgabenart(daten, {.darstellung = Darstellung::Bild}), stuecke_(kMittel) {}

  void Ziehen(TBruch& Ergebnis, TBrAufgabe&, TBruchBild& Bild,
              const ErzeugerUmgebung& u) const override {
    std::int32_t d = 0;
    do {
      d = u.zufall.Aus(stuecke_);
    } while (360 % d != 0);
    const std::int32_t z = u.zufall.Aus({1, d - 1});
    BruchSetzen(Bild, 0, z, d);
    Bild.Bildart = kPizza;
    BruchSetzen(Ergebnis, 0, z, d);
  }

  std::string Erklaerung(const Hilfefall&) const override {
    return "Aus wie vielen Teilen bestand die ganze Pizza? Diese Zahl kommt in den Nenner!\r\r"
           "Wie viele Stücke wurden schon gegessen? Diese Zahl kommt in den Zähler!";
  }

  TBeispiel Beispiel(const Hilfefall& fall) const override {
    return TeileZaehlen(fall.Bild, "alle Stücke:", "gegessen");
  }

  std::string Gesprochen(const Hilfefall& fall) const override {
    return BildBeschreibung(fall.Bild);
  }

  /// The answer and what it means: "3/8 der Pizza wurde schon gegessen."
  std::vector<TGlied> Loesung(const Hilfefall& fall) const override {
    std::vector<TGlied> glieder = Aufgabenart::Loesung(fall);
    glieder.push_back(Wort("der Pizza wurde schon gegessen."));
    return glieder;
  }

 private:
  Bereich stuecke_;
};

}  // namespace

const Aufgabenart& ArtPizza() {
  static const Pizza art({123, Menue::Grundlagen, "&Pizza", "Pizza", "", kFrage, false, kFrage});
  return art;
}
