// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/spieler.h"

#include "core/game/spielablauf.h"

// Picks a cell, announces the move, then ends it at once or through the callback, which needs
// ablauf still alive.
void Computer::ZugBeginnt(Spielablauf& ablauf) {
  const std::optional<Feld> wahl = ablauf.ComputerWahl();
  ablauf.ComputerBeginnt(wahl);
  if (!vorfuehrung_) {
    ablauf.ComputerEndet();
    return;
  }
  vorfuehrung_->Vorfuehren(ablauf.AktuellerZug().brett, wahl,
                           [&ablauf] { ablauf.ComputerEndet(); });
}
