// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one fixture every window test starts from: a context of its own for the
// windows it makes (fresh settings and game record, a fixed seed for every
// game and for the pictures' colours, doubles of the dialogs, the clock and
// the pointer, the mistake help off), and the little that stays process-wide reset before and after
// (the screen a test pretends, the application's end).
#include <gtest/gtest.h>

#include <optional>

#include "core/game/brett.h"
#include "core/game/spielwerte.h"
#include "gui/platform/bildschirm.h"
#include "gui/platform/dialoge.h"
#include "gui/windows/kontext.h"
#include "tests/support/doubles.h"

class MitKontext : public ::testing::Test {
 protected:
  MitKontext() {
    Zuruecksetzen();
    kontext.Saat = [] { return 4711u; };
    kontext.Farbzufall.Seed(4711);
    // The plain messages after a mistake; the tests of the mistake help turn it on.
    kontext.Lehrkraft.Fehlerhilfe = false;
  }
  ~MitKontext() override { Zuruecksetzen(); }

  static void Zuruecksetzen() {
    SetzeBildschirmGroesse(std::nullopt);
    SetzeAnwendungEndet(false);
  }

  DialogDouble dialoge;
  TaktDouble takt;
  ZeigerDouble zeiger;
  Kontext kontext{{&dialoge, &takt, &zeiger}};
  /// The context's settings and game record, under the names the game gives them.
  Spieleinstellungen& Einst = kontext.Einst;
  Spielzustand& Spiel = kontext.Spiel;
};
