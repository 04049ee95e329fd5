// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worked example of the help window: lines of numbers, signs and words,
// built from the numbers of the task on show, step by step down to its answer
// in the very form the game expects. Plain records; the help window typesets
// them (whole parts large, numerator over denominator), one line under the other.
#include <cstdint>
#include <string>
#include <vector>

#include "core/exercises/aufgabe.h"
#include "core/exercises/hilfefall.h"
#include "core/fractions/bruch.h"

/// One piece of an example line.
struct TGlied {
  enum class Art : std::uint8_t {
    Zahl,       ///< a number, meant as its texts show it: a text may write a step out ("2 * 3");
                ///< or its value in a one-line form (Form)
    Wortbruch,  ///< words over and under a fraction bar ("gefärbt" over "alle")
    Zeichen,    ///< an operator or "="
    Wort,       ///< a label at the start of a line ("alle Teile:")
  };
  Art art = Art::Zahl;
  TBruch Bruch;            ///< Zahl, Wortbruch: drawn with its texts, by its numbers' rules
  char Rechenzeichen = 0;  ///< Zeichen: '=', '+', '-', '*' or ':'
  std::string Text;        ///< Zeichen, Wort: what is drawn
  /// Zahl: written as its texts show it (Bruch), or its value as a decimal or
  /// a percentage on one line, as the cells write an answer of that form.
  Antwortform Form = Antwortform::Bruch;
};

/// One line of an example. A line that starts with "=" goes on from the value
/// the line before ended with.
struct TBeispielzeile {
  std::vector<TGlied> Glieder;
};

/// The lines of an example; none where the task gives nothing to work with
/// (an empty task record, a code outside the catalogue).
using TBeispiel = std::vector<TBeispielzeile>;

/// The worked example of the task on show, as its kind builds it; none for a
/// code outside the catalogue.
TBeispiel BeispielErzeugen(const Hilfefall& fall);

/// The product of two fractions written out: numerator times numerator over
/// denominator times denominator (kind 303), with the product's numbers.
TBruch Produktbruch(const TBrAufgabe& Aufgabe);

/// Columns and rows of a bar of rows and columns of Nenner pieces, Zaehler of
/// them filled, as the picture kind Bildart draws it.
struct TafelMass {
  std::int32_t Spalten = 0;
  std::int32_t Zeilen = 0;
};
TafelMass TafelGitter(std::int32_t zaehler, std::int32_t nenner, std::int32_t bildart);
