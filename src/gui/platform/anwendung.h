// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look every window of the game shares: Fusion style with the fixed light
// palette, the default dialog font, and German texts for Qt's own widgets.
class QApplication;

void AnwendungEinrichten(QApplication& app);
