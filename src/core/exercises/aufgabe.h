// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The task record: left operand, the text between the operands, right operand
// and an optional result part.
#include <string>

#include "core/fractions/bruch.h"

struct TBrAufgabe {
  TBruch Bruch1;       ///< left operand; (0, 0, x) draws as nothing
  TBruch Bruch2;       ///< right operand
  TBruch RechteSeite;  ///< result part, drawn after " = " only when asked for
  std::string OpText;  ///< operator or phrase between the operands (UTF-8)
};

/// Whether an answer (or the last step of an example) is reduced.
enum class Kuerzen { Nein, Ja };
