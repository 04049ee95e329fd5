// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/katalog.h"

#include <algorithm>
#include <array>

// The kinds' objects, each defined with its catalogue data in its family's
// file under arten/.
const Aufgabenart& ArtTortenUndTafeln();
// These functions are defined elsewhere and only declared here, so a kind listed in Arten without
// a definition fails at link time rather than when its menu is opened.
const Aufgabenart& ArtPizza();
const Aufgabenart& ArtZahlenstrahl();
const Aufgabenart& ArtAnteile();
const Aufgabenart& ArtBruchteile();
const Aufgabenart& ArtGemischtInBruch();
const Aufgabenart& ArtBruchInGemischt();
const Aufgabenart& ArtErweitern();
const Aufgabenart& ArtKuerzen();
const Aufgabenart& ArtPlusGleichnamig();
const Aufgabenart& ArtPlusUngleichnamig();
const Aufgabenart& ArtPlusGemischt();
const Aufgabenart& ArtPlusGemischteAufgaben();
const Aufgabenart& ArtMinusGleichnamig();
const Aufgabenart& ArtMinusUngleichnamig();
const Aufgabenart& ArtMinusGemischt();
const Aufgabenart& ArtMinusGemischteAufgaben();
const Aufgabenart& ArtBruchMalZahl();
const Aufgabenart& ArtZahlMalBruch();
const Aufgabenart& ArtBruchMalBruch();
const Aufgabenart& ArtBruchDurchZahl();
const Aufgabenart& ArtZahlDurchBruch();
const Aufgabenart& ArtBruchDurchBruch();
const Aufgabenart& ArtDezimalzahlAlsBruch();
const Aufgabenart& ArtBruchAlsDezimalzahl();
const Aufgabenart& ArtProzentAlsBruch();
const Aufgabenart& ArtBruchAlsProzent();

namespace {

using enum Menue;

// The row order is the menu-bar order, and the array size is fixed, so a further menu needs both a
// row and a larger count.
constexpr std::array<Menuetitel, 6> kMenues = {{
    {Grundlagen, "&Grundlagen", "Grundlagen1"},
    {Plus, "&Plus", "Plus1"},
    {Minus, "&Minus", "Minus1"},
    {Mal, "M&al", "Mal1"},
    {Geteilt, "&Geteilt", "Geteilt1"},
    {Dezimal, "&Dezimalzahlen", "Dezimal1"},
}};

// In menu order; each menu's entries follow one another.
std::span<const Aufgabenart* const> Arten() {
  // clang-format off
  static const auto arten = std::to_array<const Aufgabenart*>({
      &ArtTortenUndTafeln(),
      &ArtPizza(),
      &ArtZahlenstrahl(),
      &ArtAnteile(),
      &ArtBruchteile(),
      &ArtGemischtInBruch(),
      &ArtBruchInGemischt(),
      &ArtErweitern(),
      &ArtKuerzen(),
      &ArtPlusGleichnamig(),
      &ArtPlusUngleichnamig(),
      &ArtPlusGemischt(),
      &ArtPlusGemischteAufgaben(),
      &ArtMinusGleichnamig(),
      &ArtMinusUngleichnamig(),
      &ArtMinusGemischt(),
      &ArtMinusGemischteAufgaben(),
      &ArtBruchMalZahl(),
      &ArtZahlMalBruch(),
      &ArtBruchMalBruch(),
      &ArtBruchDurchZahl(),
      &ArtZahlDurchBruch(),
      &ArtBruchDurchBruch(),
      &ArtDezimalzahlAlsBruch(),
      &ArtBruchAlsDezimalzahl(),
      &ArtProzentAlsBruch(),
      &ArtBruchAlsProzent(),
  });
  // clang-format on
  return arten;
}

}  // namespace

std::span<const Menuetitel> Menues() { return kMenues; }
// The list is only a view of the static array in Arten, which is built on the first call, so
// copies of it stay valid while the program runs.
Artenliste Aufgabenarten() { return Artenliste(Arten()); }

// A linear search in which the first match wins: a second kind with the same code could never be
// reached through it. Callers must check for nullptr.
const Aufgabenart* ArtZuCode(std::int32_t code) {
  for (const Aufgabenart* art : Arten()) {
    if (art->Code == code) return art;
  }
  return nullptr;
}

bool IstBildart(std::int32_t code) {
  const Aufgabenart* art = ArtZuCode(code);
  // The null check comes first, so an unknown code counts as no picture kind instead of being
  // dereferenced.
  return art && art->IstBildart();
}

Artenverzeichnis KatalogVerzeichnis() {
  Artenverzeichnis verzeichnis;
  for (const Menuetitel& m : Menues()) {
    Artenverzeichnis::Menue menue;
    for (const char c : m.Text) {
      // Drops each accelerator mark, so "M&al" becomes "Mal", the name without its menu markup.
      if (c != '&') menue.Name += c;
    }
    // Going through the whole catalogue for each menu keeps its codes in catalogue order. A kind
    // whose menu has no row in kMenues would be missing here, yet still appear in the full code
    // list below.
    for (const Aufgabenart* art : Arten()) {
      if (art->menue == m.menue) menue.Codes.push_back(art->Code);
    }
    // Moving is fine because menue is created anew for the next title.
    verzeichnis.Menues.push_back(std::move(menue));
  }
  for (const Aufgabenart* art : Arten()) verzeichnis.Codes.push_back(art->Code);
  return verzeichnis;
}
