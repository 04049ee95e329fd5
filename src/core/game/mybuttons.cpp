// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/mybuttons.h"

// Clears Frei unconditionally, so a repeated call only raises Treffer.
void Nehmen(MyButton& B) {
  B.Frei = false;
  ++B.Treffer;
}
