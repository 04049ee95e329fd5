// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Typesetting of fractions and task lines on a paint box: the whole part in a
// large font, the numerator centred over the denominator in a smaller one, a
// fraction bar two pixels thick between them. The y given to the drawing
// routines is the row of the bar (the axis of the line), x the left edge.
#include <cstdint>

#include "core/exercises/aufgabe.h"
#include "core/exercises/aufgabenart.h"
#include "core/fractions/bruch.h"
#include "gui/platform/farben.h"

#include "gui/platform/paintbox.h"

/// Whether AufgabeZeichnen first fills the whole paint box with the background colour.
enum class Loeschen { Nein, Ja };
/// Whether AufgabeZeichnen also draws the result part after " = ".
enum class MitErgebnis { Nein, Ja };

/// The typeset size of a fraction, in pixels.
struct Bruchmass {
  std::int32_t Breite = 0;  ///< whole part's width + 2 + the bar's length
  std::int32_t Hoehe = 0;   ///< the larger of the whole part and numerator over denominator
};

/// F's size as it would be drawn ("Arial"). Leaves the canvas with the font
/// height last needed.
Bruchmass BruchMessen(const TBruch& F, PaintBox& box);
/// Draws F in black on the background colour; the drawing position ends at the
/// end of what was drawn and stays where it was when nothing is drawn.
void BruchZeichnen(const TBruch& F, std::int32_t x, std::int32_t y, PaintBox& box, TColor farbe);
/// The same in other font heights than the box's own.
void BruchZeichnen(const TBruch& F, std::int32_t x, std::int32_t y, PaintBox& box, TColor farbe,
                   const Schriftmasse& masse);
/// Draws the task line: left operand, OpText, right operand, " = " and, when
/// asked for and not empty, the result part. Returns the drawn width, from x
/// to where the drawing position ends.
std::int32_t AufgabeZeichnen(const TBrAufgabe& T, std::int32_t x, std::int32_t y, PaintBox& box,
                             TColor farbe, Loeschen loeschen, MitErgebnis mitErgebnis);

/// An answer's size as a cell writes it, in the form its kind gives: a
/// fraction typeset, a decimal or a percentage on one line in the task line's
/// font (BruchHoehe), centred two pixels above the axis as a whole part is.
Bruchmass AntwortMessen(const TBruch& antwort, Antwortform form, PaintBox& box);
Bruchmass AntwortMessen(const TBruch& antwort, Antwortform form, PaintBox& box,
                        const Schriftmasse& masse);
/// Draws an answer in the form its kind gives, as BruchZeichnen draws a fraction.
void AntwortZeichnen(const TBruch& antwort, Antwortform form, std::int32_t x, std::int32_t y,
                     PaintBox& box, TColor farbe);
/// The same in other font heights than the box's own.
void AntwortZeichnen(const TBruch& antwort, Antwortform form, std::int32_t x, std::int32_t y,
                     PaintBox& box, TColor farbe, const Schriftmasse& masse);
