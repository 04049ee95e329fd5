// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The explanation texts of the help window, one per exercise kind, some with
// the task's own numbers in them. UTF-8, CR characters as line breaks.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/exercises/hilfefall.h"

/// The German plural words that name parts of a size after a denominator
/// ("4 Vierteln"), index 0 to 19.
inline constexpr std::array<std::string_view, 20> NennerWoerter = {
    "",
    "ein",
    "Halben",
    "Dritteln",
    "Vierteln",
    "Fünfteln",
    "Sechsteln",
    "Siebteln",
    "Achteln",
    "Neunteln",
    "Zehnteln",
    "Elfteln",
    "Zwölfteln",
    "Dreizehnteln",
    "Vierzehnteln",
    "Fünfzehnteln",
    "Sechzehnteln",
    "Siebzehnteln",
    "Achtzehnteln",
    "Neunzehnteln",
};

/// NennerWoerter[n] for n from 0 to 19; an empty text for any other n.
std::string_view NennerWort(std::int32_t n);

/// The explanation of the task on show, as its kind gives it; empty for a
/// code outside the catalogue.
std::string Erklaerung(const Hilfefall& fall);

namespace baukasten {

/// The advice for a result that may come out improper.
inline constexpr std::string_view kInGemischteZahl =
    "Ist der Zähler größer als der Nenner, wandle das Ergebnis in eine gemischte Zahl um.";
/// The advice where the game reduces its answers.
inline constexpr std::string_view kErgebnisKuerzen = "Kürze das Ergebnis so weit wie möglich!";

/// The last paragraph of an explanation: converting where the result can be
/// improper, reducing where the game reduces; empty where neither applies.
std::string Schluss(bool kannUnechtSein, bool kuerzen);

}  // namespace baukasten
