// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/katalog.h"

#include <algorithm>
#include <array>

namespace {

using enum Menue;
using enum Darstellung;
using enum Hilfe;

constexpr std::array<Menuetitel, 5> kMenues = {{
    {Grundlagen, "&Grundlagen", "Grundlagen1"},
    {Plus, "&Plus", "Plus1"},
    {Minus, "&Minus", "Minus1"},
    {Mal, "M&al", "Mal1"},
    {Geteilt, "&Geteilt", "Geteilt1"},
}};

constexpr std::string_view kPizzaFrage = "Wie viel Pizza wurde schon gegessen?";

// clang-format off
constexpr std::array<Aufgabenart, 22> kArten = {{
//  Code menu        entry                            item name                 separator caption                                  asks   shown as        message      help
  {120, Grundlagen, "&Torten und Tafeln",            "TortenundTafeln",        "",  "Torten und Tafeln",                      false, TorteOderTafel, "",          ErklaerungMitBeispiel},
  {123, Grundlagen, "&Pizza",                        "Pizza",                  "",  kPizzaFrage,                              false, Pizza,          kPizzaFrage, ErklaerungMitBeispiel},
  {122, Grundlagen, "&Anteile bestimmen",            "Anteilebestimmen",       "",  "Anteile bestimmen",                      false, Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {121, Grundlagen, "&Bruchteile bestimmen",         "Bruchteilebestimmen",    "",  "Bruchteile bestimmen",                   false, Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {110, Grundlagen, "&gemischte Zahl -> Bruch",      "gemischteZahlBruch",     "N6", "gemischte Zahlen in Brüche umwandeln",  false, Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {111, Grundlagen, "B&ruch -> gemischte Zahl",      "BruchgemischteZahl",     "",  "Brüche in gemischte Zahlen umwandeln",   false, Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {131, Grundlagen, "&Erweitern",                    "Erweitern",              "N8", "Erweitern",                             false, Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {132, Grundlagen, "&Kürzen",                       "Kuerzen",                "",  "Kürzen",                                 false, Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {101, Plus,       "&gleichnamige Brüche",          "Plus_gleichnamig",       "",  "gleichnamige Brüche addieren",           true,  Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {102, Plus,       "&ungleichnamige Brüche",        "Plus_ungleichnamige",    "",  "ungleichnamige Brüche addieren",         true,  Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {103, Plus,       "ge&mischte Zahlen",             "Plus_gemischteZ",        "N2", "gemischte Zahlen addieren",             true,  Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {104, Plus,       "gemischte &Aufgaben",           "Plus_gemischteAufgaben", "",  "gemischte Additionsaufgaben",            true,  Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {201, Minus,      "&gleichnamige Brüche",          "Minus_gleichnami",       "",  "gleichnamige Brüche subtrahieren",       true,  Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {202, Minus,      "&ungleichnamige Brüche",        "Minus_ungleichnamig",    "",  "ungleichnamige Brüche subtrahieren",     true,  Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {203, Minus,      "ge&mischte Zahlen",             "Minus_gemischteZ",       "N3", "gemischte Zahlen subtrahieren",         true,  Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {204, Minus,      "gemischte &Aufgaben",           "gemischteAufgabem1",     "",  "gemischte Subtraktionsaufgaben",         true,  Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {301, Mal,        "B&ruch mal natürliche Zahl",    "BruchMalZahl",           "",  "Bruch mal natürliche Zahl",              true,  Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {302, Mal,        "&natürliche Zahl mal Bruch",    "ZahlMalBruch",           "",  "natürliche Zahl mal Bruch",              true,  Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {303, Mal,        "&Bruch mal Bruch",              "BruchMalBruch",          "",  "Bruch mal Bruch",                        true,  Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {401, Geteilt,    "B&ruch durch natürliche Zahl",  "BruchdurchN",            "",  "Bruch durch natürliche Zahl",            false, Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {402, Geteilt,    "&natürliche Zahl durch Bruch",  "NdurchBruch",            "",  "natürliche Zahl durch Bruch",            false, Aufgabenzeile,  "",          ErklaerungMitBeispiel},
  {403, Geteilt,    "&Bruch durch Bruch",            "BruchdurchBruch",        "",  "Bruch durch Bruch",                      false, Aufgabenzeile,  "",          ErklaerungMitBeispiel},
}};
// clang-format on

}  // namespace

std::span<const Menuetitel> Menues() { return kMenues; }
std::span<const Aufgabenart> Aufgabenarten() { return kArten; }

const Aufgabenart* ArtZuCode(std::int32_t code) {
  const auto it = std::ranges::find(kArten, code, &Aufgabenart::Code);
  return it == kArten.end() ? nullptr : &*it;
}

bool IstBildart(std::int32_t code) {
  const Aufgabenart* art = ArtZuCode(code);
  return art && art->IstBildart();
}
