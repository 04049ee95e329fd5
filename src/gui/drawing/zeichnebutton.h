#pragma once
// Drawing a board cell: a raised (open) or sunken (taken) frame, and the
// answer, a disc, or the answer on a disc, by the cell's Zustand.
#include "core/game/mybuttons.h"

class PaintBox;

/// Draws the cell on the board paint box. The inside is not filled: the box
/// lies on the button-face background.
void ZeichneButton(const MyButton& B, PaintBox& box);
