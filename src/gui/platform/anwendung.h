// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look every window of the game shares: Fusion style with the fixed light
// palette, the default dialog font, and German texts for Qt's own widgets.
class QApplication;

void AnwendungEinrichten(QApplication& app);

/// Ends the program at once, with exit status 0, whatever it is doing: every
/// window is hidden, every event loop returns (modal ones too, also a message
/// shown before the main loop), and no message is shown any more. No window is
/// asked whether it may close, as a quit of the application would: one that
/// refuses (the help window, the game window during the computer's move) would
/// keep the program alive.
void AnwendungBeenden();
