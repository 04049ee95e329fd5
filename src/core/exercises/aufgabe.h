// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The task record: left operand, the text between the operands, right operand,
// an optional result part, and the width the task line was drawn with.
#include <cstdint>
#include <string>

#include "core/fractions/bruch.h"

struct TBrAufgabe {
  TBruch Bruch1;            ///< left operand; (0, 0, x) draws as nothing
  TBruch Bruch2;            ///< right operand
  TBruch RechteSeite;       ///< result part, drawn after " = " only when asked for
  std::string OpText;       ///< operator or phrase between the operands (UTF-8)
  std::int32_t Breite = 0;  ///< width in pixels of the task line as last drawn
};
