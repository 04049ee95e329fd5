// SPDX-License-Identifier: GPL-3.0-or-later
// How much of a pizza has been eaten (123): a pizza in a number of slices
// that divides 360, some of them eaten.
#include <optional>
#include <string>

#include "core/exercises/aufgabenart.h"
#include "core/exercises/beispielbau.h"
#include "core/fractions/gesprochen.h"

namespace {

using namespace baukasten;

/// The numbers the kind draws from: slices (only those that divide 360 count:
/// 2 to 9 are 30 answers, 2 to 8 would be 22, too few for a board).
constexpr Zahlenraeume<Bereich> kStuecke{{2, 9}, {2, 11}, {2, 20}};

constexpr std::string_view kFrage = "Wie viel Pizza wurde schon gegessen?";

class Pizza final : public Aufgabenart {
 public:
  explicit Pizza(const Katalogdaten& daten)
      : Aufgabenart(daten, {.darstellung = Darstellung::Bild}), stuecke_(kStuecke) {}

  void Ziehen(TBruch& Ergebnis, TBrAufgabe&, TBruchBild& Bild,
              const ErzeugerUmgebung& u) const override {
    std::int32_t d = 0;
    do {
      d = u.zufall.Aus(stuecke_[u.stufe]);
    } while (360 % d != 0);
    const std::int32_t z = u.zufall.Aus({1, d - 1});
    BruchSetzen(Bild, 0, z, d);
    Bild.Bildart = kPizza;
    BruchSetzen(Ergebnis, 0, z, d);
  }

  std::vector<Zahlangabe> Zahlbereiche(Zahlenraumstufe stufe) const override {
    std::vector<std::int32_t> stuecke;
    for (std::int32_t d = stuecke_[stufe].Von; d <= stuecke_[stufe].Bis; ++d) {
      if (360 % d == 0) stuecke.push_back(d);
    }
    return {{"Stücke der Pizza", {}, stuecke}};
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

  /// The other parts counted; the marked parts over the others instead of over all.
  std::vector<Denkfehler> Fehlerbilder() const override {
    return {
        {"rest-gezaehlt", "Vorsicht: Gefragt ist, was schon gegessen wurde, nicht was übrig ist.",
         [](const Hilfefall& fall) {
           const std::int64_t z = fall.Bild.Zaehler, n = fall.Bild.Nenner;
           return Fehlerbruch(n - z, n);
         }},
        {"gegessen-durch-rest",
         "Vorsicht: In den Nenner kommen alle Stücke der Pizza, auch die gegessenen.",
         [](const Hilfefall& fall) {
           const std::int64_t z = fall.Bild.Zaehler, n = fall.Bild.Nenner;
           return Fehlerbruch(z, n - z);
         }}};
  }

 private:
  Zahlenraeume<Bereich> stuecke_;
};

}  // namespace

const Aufgabenart& ArtPizza() {
  static const Pizza art({123, Menue::Grundlagen, "&Pizza", "Pizza", "", kFrage, false, kFrage});
  return art;
}
