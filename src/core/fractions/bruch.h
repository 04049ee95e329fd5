// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fraction value of the whole game: a number in mixed form with the three
// short texts that are drawn for it. Plain record, copied by value.
#include <cstdint>
#include <string>

#include "core/fractions/kurztext.h"

using BruchText = KurzText<10>;

struct TBruch {
  std::int32_t Ganze = 0;    ///< whole part
  std::int32_t Zaehler = 0;  ///< numerator
  std::int32_t Nenner = 0;   ///< denominator; 0 marks a whole number in mixed form
  BruchText GanzeText;       ///< drawn for the whole part
  BruchText ZaehlerText;     ///< drawn for the numerator
  BruchText NennerText;      ///< drawn for the denominator
};

/// Greatest common divisor; 1 when either argument is <= 0.
std::int32_t ggT(std::int32_t a, std::int32_t b);
/// Least common multiple of two positive integers (its 32-bit value when it does not fit);
/// a*b when max(a,b) > a*b, 0 when both are <= 0.
std::int32_t kgV(std::int32_t a, std::int32_t b);

/// Refreshes the three texts from the numbers (plain decimal, first 10 characters).
void BruchTexte(TBruch& F);
/// Stores the three numbers and refreshes the texts.
void BruchSetzen(TBruch& F, std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner);
/// Reduces numerator and denominator; the whole part is not involved.
void BruchKuerzen(TBruch& F);
/// Mixed form: whole part takes Zaehler div Nenner; a zero remainder sets Nenner 0.
void InGemischteZahl(TBruch& F);
/// Improper form: whole part moves into the numerator (sign kept in Zaehler).
void InUnechtenBruch(TBruch& F);
/// Multiplies numerator and denominator by k.
void BruchErweitern(TBruch& F, std::int32_t k);
/// E := A op B for op in '+', '-', '*', ':'; improper, not reduced. E may alias A or B.
void BruchRechnen(TBruch A, TBruch B, TBruch& E, char op);
/// '=' same numbers, '~' same value in another form, '<', '>', or '#' (not comparable).
char BruchVergleich(TBruch X, TBruch Y);

/// The value as a decimal with the German decimal comma: "0,75", "1,5", "2";
/// empty when its decimal does not end within six places (1/3) or the
/// record is no fraction (denominator 0 with a numerator).
std::string DezimalText(const TBruch& F);
/// The value in percent, a decimal likewise with a comma: "15 %", "12,5 %",
/// "125 %"; empty where DezimalText of a hundred times the value is.
std::string ProzentText(const TBruch& F);
