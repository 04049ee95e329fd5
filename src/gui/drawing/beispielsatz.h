// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Typesetting of a worked example in an area of a paint box. The lines stand
// one under the other from the top, the pieces of a line one after the other
// with the gaps of a task line, fractions as the task line sets them. A line
// too long for the area goes on in a further, indented row from one of its
// "=" signs; where the rows still do not fit, the whole example is set in
// smaller font heights. Nothing is ever drawn outside the area.
#include <cstddef>
#include <vector>

#include "core/exercises/beispiel.h"
#include "gui/drawing/bruchsatz.h"
#include "gui/platform/farben.h"

class PaintBox;

/// A rectangle of pixels: columns Links .. Rechts - 1, rows Oben .. Unten - 1.
struct Rechteck {
  int Links = 0, Oben = 0, Rechts = 0, Unten = 0;
  bool Enthaelt(const Rechteck& r) const {
    return r.Links >= Links && r.Oben >= Oben && r.Rechts <= Rechts && r.Unten <= Unten;
  }
};

/// Where one piece of the example is drawn.
struct TPlatz {
  std::size_t Zeile = 0;  ///< index of its line in the example
  std::size_t Glied = 0;  ///< index of the piece in its line
  int X = 0;              ///< left edge
  int Achse = 0;          ///< the row of its fraction bar (the axis of its row)
  int Reihe = 0;          ///< the row of the area it stands in, from 0
  Rechteck Umriss;        ///< the cells of everything it draws
};

/// An example laid out in an area.
struct TBeispielsatz {
  Schriftmasse Masse;           ///< the font heights it is set in
  std::vector<TPlatz> Plaetze;  ///< every piece that draws something, in drawing order
  int Reihen = 0;               ///< rows used
  bool Passt = true;            ///< everything lies inside the area (false: even the
                                ///< smallest heights did not fit; what does not fit is left out)
};

/// Lays B out in the area of box: in the process-wide font heights, or the
/// largest smaller ones in which it fits. Measures on the box's canvas.
TBeispielsatz BeispielSetzen(const TBeispiel& B, PaintBox& box, const Rechteck& bereich);
/// Draws B as laid out, in black on the background colour.
void BeispielZeichnen(const TBeispiel& B, const TBeispielsatz& satz, PaintBox& box, TColor farbe);
