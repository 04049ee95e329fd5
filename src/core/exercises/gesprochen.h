// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A task line as German speech, for screen readers: the operands as spoken
// fractions, the operator as a word, and what is asked for.
#include <string>

#include "core/exercises/aufgabe.h"

/// "ein Viertel plus zwei Drittel gleich", "drei Viertel von zwanzig gleich",
/// "Erweitere mit drei: zwei Drittel", "elf Viertel als gemischte Zahl". An
/// operand that the task line draws as nothing is not spoken.
std::string AufgabeGesprochen(const TBrAufgabe& aufgabe);
