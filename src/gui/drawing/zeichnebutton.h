// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing a board cell: a raised (open) or sunken (taken) frame, and the
// answer, a disc, or the answer on a disc, by the cell's Zustand.
#include "core/game/farben.h"
#include "core/game/mybuttons.h"

class PaintBox;

/// Draws the cell on the board paint box. The inside is not filled: the box
/// lies on the button-face background.
void ZeichneButton(const MyButton& B, PaintBox& box);

/// Colour and width of the keyboard's focus frame: navy, three pixels, just
/// inside the cell's 3D frame. Clearly visible on button face, on white, on
/// the yellow, green and red discs (contrast 4:1 and more).
constexpr TColor kFokusFarbe = clNavy;
constexpr int kFokusBreite = 3;

/// Draws the focus frame on the cell: columns X+2 .. X+Breite-1 and rows
/// Y+2 .. Y+Hoehe-1 round the inside of the cell's 3D frame, kFokusBreite wide.
void ZeichneFokus(const MyButton& B, PaintBox& box);
/// The cell as ZeichneButton draws it, without a focus frame: the frame's
/// place gets the box's background first, since a cell's inside is not filled.
void FokusEntfernen(const MyButton& B, PaintBox& box);
