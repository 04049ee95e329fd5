// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Building blocks of the kinds' drawings (arten/): fractions from numbers,
// and draws several kinds make. Every draw is its own statement: the order of
// the draws is part of the rules (a seed gives the same tasks again).
#include <cstdint>

#include "core/exercises/aufgabe.h"
#include "core/exercises/zufall.h"
#include "core/fractions/bruch.h"

namespace baukasten {

/// ganze zaehler/nenner, its texts made from the numbers.
TBruch BruchAus(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner);
/// F reduced (whole part untouched).
TBruch Gekuerzt(TBruch F);
/// The empty operand (0, 0, 1): a task line draws it as nothing.
TBruch LeererOperand();

/// A proper fraction z/d: d from nenner, then z in 1 .. d-1.
TBruch EchterBruch(Zufall& zufall, Bereich nenner);

/// E := A op B in mixed form; reduced when asked.
void Ausrechnen(const TBruch& A, const TBruch& B, char op, Kuerzen kuerzen, TBruch& E);

}  // namespace baukasten
