// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the help window's tests share: tasks of every kind from a seed, and
// the font heights of the smallest and the largest cells.
#include "gui/drawing/bruchsatz.h"
#include "tests/support/aufgaben.h"

/// The game's font heights at 46- and at 80-pixel cells.
inline const Schriftmasse kKleinsteSchrift{24, 14};
inline const Schriftmasse kGroessteSchrift{38, 22};

