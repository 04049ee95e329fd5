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

/// The explanation of the task on show; empty for a code outside the catalogue.
std::string Erklaerung(const Hilfefall& fall);
