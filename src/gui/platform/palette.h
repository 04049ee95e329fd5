// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed light palette of the game and the conversion of its colours to Qt.
#include <QColor>
#include <QPalette>

#include "gui/platform/farben.h"

QColor QFarbe(TColor farbe);
/// Window, button, text colours etc. from the fixed light system colours.
QPalette FestePalette();
