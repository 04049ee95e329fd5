// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tasks and answers as German speech, for screen readers: the operands as
// spoken fractions, the operator as a word, and what is asked for.
#include <string>
#include <string_view>

#include "core/exercises/aufgabe.h"
#include "core/exercises/aufgabenart.h"
#include "core/exercises/hilfefall.h"

/// The task on show as its kind speaks it: "ein Viertel plus zwei Drittel
/// gleich", "drei Viertel von zwanzig gleich", "Erweitere mit drei: zwei
/// Drittel", "elf Viertel als gemischte Zahl", "Kreis mit acht Teilen, drei
/// davon gefärbt". Empty for a code outside the catalogue.
std::string AufgabeGesprochen(const Hilfefall& fall);

/// An answer on a cell as spoken, in the form its kind writes it.
std::string AntwortGesprochen(const TBruch& antwort, Antwortform form);

namespace baukasten {

/// An operand as spoken; nothing for one the task line draws as nothing.
std::string OperandGesprochen(const TBruch& operand);
/// "links wort rechts gleich", leaving out an operand drawn as nothing.
std::string RechnungGesprochen(const TBrAufgabe& aufgabe, std::string_view wort);
/// The text with its numbers as words: "Erweitere mit 3:" -> "Erweitere mit drei:".
std::string ZahlenGesprochen(std::string_view text);
/// The text without its leading and trailing blanks.
std::string_view Getrimmt(std::string_view s);

}  // namespace baukasten
