// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fraction pictures: pies, one-row bars, bars of rows and columns, number
// lines and the pizza, drawn from a TBruchBild's numbers into a paint box. Every picture
// sits at the top-left of its box inside a square of side S = min(W, H).
#include <array>
#include <cstdint>

#include "core/fractions/bruchbild.h"
#include "gui/platform/farben.h"

class PaintBox;
class Zufall;

/// Fill colours of the bar pictures; each drawing picks one at random.
inline constexpr std::array<TColor, 7> Bildfarben = {clNavy,   clPurple, clFuchsia, clTeal,
                                                     clYellow, clRed,    clBlue};

/// The grid of a bar of rows and columns, in pixels.
struct TGitter {
  std::int32_t Spalten = 0;
  std::int32_t Zeilen = 0;
  std::int32_t ZellBreite = 0;
  std::int32_t ZellHoehe = 0;
};

/// How the shaded parts lie: spread out (every other part) or in one piece
/// from the start. A picture with more than half of its parts shaded is always
/// drawn in one piece.
enum class Modus { Verteilt = 1, AmStueck = 2 };

/// The grid of a bar of rows and columns with nenner pieces in a square of
/// side S: spread out it stands tall, in one piece it lies wide.
TGitter TafelRaster(std::int32_t nenner, Modus modus, std::int32_t S);

/// Draws Bild into box by its Bildart (12 and above: nothing). The bars take
/// their fill colour at random from farben: a colour source of its own, since
/// repaints come at moments that vary from run to run and must not shift the
/// tasks of a seeded game.
void BildZeichnen(const TBruchBild& Bild, PaintBox& box, Zufall& farben);
/// Fills the box with its background colour; leaves the pen black and the
/// brush solid in that colour.
void BildLoeschen(PaintBox& box);
void GitterSetzen(TGitter& G, std::int32_t spalten, std::int32_t zeilen, std::int32_t zellBreite,
                  std::int32_t zellHoehe);
/// The raised bevel lines of the grid G (which starts at (0, 0)); x0 and y0 set
/// where the lines begin along their length.
void GitterZeichnen(const TGitter& G, std::int32_t x0, std::int32_t y0, PaintBox& box);
/// Pie in Nenner slices, Zaehler of them red. Nothing when Nenner does not divide 360.
void TorteZeichnen(const TBruchBild& Bild, Modus modus, PaintBox& box);
/// One row of Nenner pieces, Zaehler of them filled.
void StreifenZeichnen(const TBruchBild& Bild, Modus modus, PaintBox& box, Zufall& farben);
/// Rows and columns of Nenner pieces, Zaehler of them filled: standing tall
/// when spread out (checkerboard), lying wide in one piece (row by row).
void TafelZeichnen(const TBruchBild& Bild, Modus modus, PaintBox& box, Zufall& farben);
/// A number line from 0 to 1, 2 or 3 (by the Bildart) whose wholes are cut
/// into Nenner equal parts, the wholes labelled below it, the point Zaehler
/// parts after 0 marked in red: its tick and a triangle pointing down to it.
/// Every tick lies on a whole pixel column, all the same distance apart.
void ZahlenstrahlZeichnen(const TBruchBild& Bild, PaintBox& box);
/// A pizza in Nenner slices of which Zaehler are eaten. Nothing when Nenner
/// does not divide 360. The box is not erased first.
void PizzaZeichnen(const TBruchBild& Bild, PaintBox& box);
