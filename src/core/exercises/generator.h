// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The task generator: for one exercise kind it draws random operands, computes
// the answer, fills the task line and, for the picture kinds, the picture. It
// repeats the whole drawing until the answer is new on a given board.
#include <array>
#include <cstdint>
#include <string>

#include "core/exercises/aufgabe.h"
#include "core/exercises/zufall.h"
#include "core/fractions/bruch.h"
#include "core/fractions/bruchbild.h"

/// The answers of the 25 cells of one board.
using TAntworten = std::array<TBruch, 25>;

/// Denominators of the bars of rows and columns.
inline constexpr std::array<std::int32_t, 9> TafelNenner = {12, 15, 16, 20, 24, 25, 27, 28, 30};

/// Sets a fraction's typeset size (Breite, Hoehe) so that a cell can centre it.
/// The game measures on the board paint box; the generator itself stays free of
/// any drawing.
class BruchMesser {
 public:
  virtual ~BruchMesser() = default;
  virtual void Messen(TBruch& F) = 0;
};

/// What the generator takes from its caller. The game passes the process-wide
/// random generator, a measurer on its board paint box, Einst.ErgebnisKuerzen
/// and its game state's BildErzeugt.
struct ErzeugerUmgebung {
  Zufall& zufall;        ///< every draw, in the order the kind's rules make them
  BruchMesser& messer;   ///< measures each finished answer
  bool ergebnisKuerzen;  ///< reduce the answers of +, - and * tasks
  bool& bildErzeugt;     ///< set to true by the picture kinds 120 and 123; never cleared here
};

/// Fills T's operands from the numbers of A and B (texts rebuilt) and its
/// operator text. RechteSeite, Breite and the operands' sizes stay.
void AufgabeSetzen(TBrAufgabe& T, TBruch A, TBruch B, const std::string& text);

/// True unless one of the answers has the same whole part, numerator and
/// denominator (1/2 and 2/4 differ).
bool ErgebnisNeu(const TBruch& antwort, const TAntworten& Antworten);

/// Makes a task of kind art whose answer is new on Antworten (see ErgebnisNeu),
/// drawing again as often as needed. Antworten is a copy, so Ergebnis may be the
/// answer field of one of the board's own cells: the check sees its old answer.
///
/// Writes Ergebnis (measured) always; Aufgabe for every kind but 120 and 123;
/// Aufgabe.RechteSeite only for addition and subtraction, to (0, 0, 0); the
/// picture's fraction and Bildart only for 120 and 123. What a kind does not
/// write keeps the caller's contents.
///
/// A code outside the kind table makes no task: Ergebnis becomes (0, 0, 0)
/// (measured), Aufgabe, Bild and bildErzeugt stay, no random number is drawn,
/// and the call returns at once, without the board check: there is nothing to
/// draw again.
void AufgabeErzeugen(std::int32_t art, TAntworten Antworten, TBruch& Ergebnis, TBrAufgabe& Aufgabe,
                     TBruchBild& Bild, const ErzeugerUmgebung& umgebung);
