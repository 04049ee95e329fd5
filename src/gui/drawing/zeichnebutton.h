// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A board cell on the screen: where it lies on the board paint box, how it is
// hit, and how it is drawn: a raised (open) or sunken (taken) frame, and the
// answer, a disc, or the answer on a disc, by its drawing state.
#include <cstdint>

#include "core/exercises/aufgabenart.h"
#include "core/fractions/bruch.h"
#include "core/game/mybuttons.h"
#include "gui/platform/farben.h"

class PaintBox;

/// A cell as it is drawn.
struct Zellansicht {
  std::int32_t X = 0;       ///< left edge in board paint-box coordinates
  std::int32_t Y = 0;       ///< top edge
  std::int32_t Breite = 0;  ///< width
  std::int32_t Hoehe = 0;   ///< height
  /// Below 2: the answer only; 2 and 3: a disc only; 4 and more: a disc with the answer.
  std::int32_t Zustand = 1;
  bool Frei = true;                       ///< drawn raised; sunken once taken
  TColor Farbe = clBlack;                 ///< colour of the disc
  TBruch Ergebnis;                        ///< the answer, centred by its typeset width
  Antwortform Form = Antwortform::Bruch;  ///< how the game's kind writes its answers
};

/// Stores place, size, drawing state, frame and disc colour; the answer stays.
void SetzeButton(Zellansicht& B, std::int32_t X, std::int32_t Y, std::int32_t Breite,
                 std::int32_t Hoehe, std::int32_t Zustand, bool Frei, TColor Farbe);

/// True when (px, py), in board paint-box coordinates, lies strictly inside the
/// cell: a point on a frame line is outside.
bool ImButton(const Zellansicht& B, std::int32_t px, std::int32_t py);

/// Colours of the discs: yellow on board 1 (left), green on board 2 (right).
constexpr TColor kBrettFarbe1 = clYellow;
constexpr TColor kBrettFarbe2 = clLime;

/// A cell of board 1 or 2 as the game shows it with cells of the given pitch Z:
/// column k, row l of board 1 at ((k-1)·Z, (l-1)·Z), board 2 after a gap of 50
/// pixels at 5·Z + 50, each Z - 6 wide and high; open cells raised with their
/// answer, taken ones sunken with a disc in the board's colour (drawing state
/// 1 and one more for each time the cell was taken); the answer in the form
/// of the game's kind.
Zellansicht ZellansichtVon(const MyButton& zelle, int brett, std::int32_t zellgroesse,
                           Antwortform form);

/// Draws the cell on the board paint box. The inside is not filled: the box
/// lies on the button-face background.
void ZeichneButton(const Zellansicht& B, PaintBox& box);

/// Colour and width of the keyboard's focus frame: navy, three pixels, just
/// inside the cell's 3D frame. Clearly visible on button face, on white, on
/// the yellow, green and red discs (contrast 4:1 and more).
constexpr TColor kFokusFarbe = clNavy;
constexpr int kFokusBreite = 3;

/// Draws the focus frame on the cell: columns X+2 .. X+Breite-1 and rows
/// Y+2 .. Y+Hoehe-1 round the inside of the cell's 3D frame, kFokusBreite wide.
void ZeichneFokus(const Zellansicht& B, PaintBox& box);
/// The cell as ZeichneButton draws it, without a focus frame: the frame's
/// place gets the box's background first, since a cell's inside is not filled.
void FokusEntfernen(const Zellansicht& B, PaintBox& box);
