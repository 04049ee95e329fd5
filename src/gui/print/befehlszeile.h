// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line for printing without a window, for teachers who script:
//   telvarin --arbeitsblatt ART[,ART…] [--anzahl N] [--saat S] [--kuerzen]
//            [--ohne-loesungen] --pdf DATEI
//   telvarin --bingokarten ART [--anzahl N] [--saat S] [--kuerzen] --pdf DATEI
//   telvarin --help
// Any other command line starts the game as before (its first word: test,
// dauer, -bkg).
#include <optional>
#include <string>
#include <vector>

#include "gui/print/druckplan.h"

struct Druckbefehl {
  enum class Was { Spiel, Hilfe, Arbeitsblatt, Bingokarten, Fehler };
  Was was = Was::Spiel;
  Blattauftrag blatt;
  Kartenauftrag karten;
  std::string pdf;
  std::string fehler;  ///< Fehler: the one German line that says what is wrong
};

/// Reads the arguments after the program's name. saat: the seed when none is given.
Druckbefehl BefehlLesen(const std::vector<std::string>& argumente, std::uint32_t saat);

/// The text of --help, with the kinds of the catalogue.
std::string Hilfetext();

/// Runs a print command of the process's command line without a window or a
/// display (Qt's offscreen platform): the exit status (0; 2 for bad
/// arguments or a file that cannot be written, with one line on standard
/// error). Nothing when the command line starts the game.
std::optional<int> DruckbefehlAusfuehren(int& argc, char** argv);
