// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts by the game's face names. "Arial" is Liberation Sans (the same
// metrics); "MS Sans Serif" is a plain sans face.
#include <QFont>
#include <string_view>

/// The font whose character cell (ascent + descent, internal leading
/// included) is zellHoehe pixels high.
QFont SchriftMitZellHoehe(std::string_view name, int zellHoehe, bool fett = false);
/// The font whose character height (internal leading excluded) is pixel pixels.
QFont SchriftMitPixelHoehe(std::string_view name, int pixel, bool fett = false);
/// The font of size punkte points (at 96 dots per inch).
QFont SchriftMitPunkten(std::string_view name, int punkte, bool fett = false);

/// The advance width of text in a font, in pixels. Remembered per font and
/// text: measuring shapes the text, which costs as much as drawing it, and the
/// game measures the same few texts again at every repaint.
int TextBreite(const QFont& schrift, const QString& text);
