// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's start-up: module defaults, the single-instance guard, the
// application title, the windows (created once, hidden, in a fixed order) and
// the message loop.
#include <optional>
#include <string>

#include "core/config/nichtdoppelt.h"

class Dialoge;

/// Runs the program with the process's command line; returns the exit code: 0,
/// or 1 when the screen shows too few colours for the game.
int ProgrammStarten(int& argc, char** argv);

/// Takes the single-instance lock of the program file (in ordner, see
/// InstanzSperre::Nehmen). A second start of the same file is told so in a plain
/// message box and refused: false. When the lock fails for any other reason the
/// program runs on without it, silently.
bool EinzigeInstanz(InstanzSperre& sperre, Dialoge& dialoge, const std::string& programmPfad,
                    std::optional<std::string> ordner = std::nullopt);
