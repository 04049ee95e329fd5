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

/// How an answer is written on a cell and spoken: a typeset fraction, mixed
/// number or whole number (Bruch), a decimal with the decimal comma ("0,75"),
/// or a percentage ("15 %"). The value is the answer's fraction in every form;
/// the cells' drawing, the worked examples and the screen readers' names
/// follow the form.
enum class Antwortform { Bruch, Dezimalzahl, Prozent };

/// Whether an answer (or the last step of an example) is reduced.
enum class Kuerzen { Nein, Ja };
