// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The task generator: a task of one exercise kind whose answer is new on a
// given board. The kind (aufgabenart.h) draws its operands, computes the
// answer and fills the task line or the picture; the generator repeats the
// whole drawing until the answer is new.
#include <array>
#include <cstdint>
#include <string>

#include "core/config/konfiguration.h"
#include "core/exercises/aufgabe.h"
#include "core/exercises/zufall.h"
#include "core/fractions/bruch.h"
#include "core/fractions/bruchbild.h"

/// The answers of the 25 cells of one board.
using TAntworten = std::array<TBruch, 25>;

/// What a drawing takes from its caller. The game passes the process-wide
/// random generator, Einst.ErgebnisKuerzen, its game state's BildErzeugt and
/// Einst.Zahlenraum.
struct ErzeugerUmgebung {
  Zufall& zufall;        ///< every draw, in the order the kind's rules make them
  bool ergebnisKuerzen;  ///< reduce the answers of +, - and * tasks
  bool& bildErzeugt;     ///< set to true by a drawing of a picture kind; never cleared here
  /// Which of its number ranges the kind draws from; Mittel is the game's own.
  Zahlenraumstufe stufe = Zahlenraumstufe::Mittel;
};

/// Fills T's operands from the numbers of A and B (texts rebuilt) and its
/// operator text. RechteSeite stays.
void AufgabeSetzen(TBrAufgabe& T, TBruch A, TBruch B, const std::string& text);

/// True unless one of the answers has the same whole part, numerator and
/// denominator (1/2 and 2/4 differ).
bool ErgebnisNeu(const TBruch& antwort, const TAntworten& Antworten);

/// Makes a task of kind art whose answer is new on Antworten (see ErgebnisNeu),
/// drawing again as often as needed; returns how many drawings it took.
/// Antworten is a copy, so Ergebnis may be the answer field of one of the
/// board's own cells: the check sees its old answer.
///
/// What each drawing writes is the kind's (Aufgabenart::Ziehen); a drawing of
/// a picture kind sets bildErzeugt.
///
/// A code outside the catalogue makes no task: Ergebnis becomes (0, 0, 0),
/// Aufgabe, Bild and bildErzeugt stay, no random number is drawn, and the
/// call returns 0 at once, without the board check: there is nothing to draw
/// again.
int AufgabeErzeugen(std::int32_t art, TAntworten Antworten, TBruch& Ergebnis, TBrAufgabe& Aufgabe,
                    TBruchBild& Bild, const ErzeugerUmgebung& umgebung);
