// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fractions and pictures as German speech, for screen readers: what a pupil
// would say reading the numbers aloud ("drei Viertel", "zwei Ganze und ein
// Drittel", "fünf"). Only the numbers count, never the drawn texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/fractions/bruch.h"
#include "core/fractions/bruchbild.h"

/// Numbers from this size on are spoken as digits.
constexpr std::int64_t kZahlwortGrenze = 1000000;

/// How a number stands: alone ("eins", "hunderteins") or before a noun ("ein
/// Viertel", "hundertein Drittel").
enum class Zahlform { Allein, VorNomen };

/// A whole number in German words, below kZahlwortGrenze; digits beyond.
std::string ZahlGesprochen(std::int64_t n, Zahlform form = Zahlform::Allein);

/// The noun of a denominator: "Halb" ("Halbe" in the plural), "Drittel",
/// "Zwanzigstel", "Hundertzweitel"; digits with "stel" beyond the limit.
std::string NennerGesprochen(std::int64_t nenner, bool mehrzahl);

/// The value of a fraction record as spoken: a whole number in either marker
/// form ("fünf"), zero ("null"), a fraction ("drei Viertel", "sieben Halbe"),
/// a mixed number ("ein Ganzes und ein Halb", "zwei Ganze und drei Viertel").
std::string BruchGesprochen(const TBruch& bruch);

/// A decimal as DezimalText writes it, spoken as one reads it aloud: the whole
/// part as a number, the places after the comma digit by digit ("0,75" ->
/// "null Komma sieben fünf", "12,5" -> "zwölf Komma fünf").
std::string DezimalzahlGesprochen(std::string_view text);

/// What a fraction picture shows: "Kreis mit acht Teilen, drei davon gefärbt",
/// likewise "Streifen", "Tafel", and "Pizza mit acht Stücken, drei davon gegessen";
/// a number line: "Zahlenstrahl von null bis zwei, jedes Ganze in fünf Teile
/// geteilt, markiert ist der siebte Teilstrich nach der Null".
std::string BildBeschreibung(const TBruchBild& bild);
