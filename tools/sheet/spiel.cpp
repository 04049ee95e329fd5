// SPDX-License-Identifier: GPL-3.0-or-later
// The game window of one exercise kind in the middle of a seeded game:
// some cells taken on both boards, a task on show, the clock part-wiped.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <cstdlib>

#include "blaetter.h"
#include "core/game/spielwerte.h"
#include "gui/platform/bildschirm.h"
#include "gui/windows/bingospiel.h"
#include "stille.h"

namespace {

// Presses the first open cell of the board on turn that fits the task, or passes.
void MenschZieht(TBingoForm& f) {
  const Spielzustand& spiel = f.Ablauf().Zustand();
  for (const MyButton& z : f.Ablauf().BrettAmZug().Zellen) {
    const char v = BruchVergleich(z.Ergebnis, spiel.AktErgebnis);
    if (z.Frei && (v == '=' || v == '~')) {
      const Zellansicht a = f.Ansicht(spiel.Spieler1AmZug ? 1 : 2, z.Ort);
      f.PaintBox1MouseDown(Qt::LeftButton, a.X + a.Breite / 2, a.Y + a.Hoehe / 2);
      return;
    }
  }
  f.PassButtonClick();
}

// The computer moves from the event loop; a move that does not end within a
// minute stops the sheet with a message.
void ComputerAbwarten(const TBingoForm& f) {
  const QDeadlineTimer frist(60000);
  while (f.ComputerZieht() && !frist.hasExpired()) QCoreApplication::processEvents();
  if (f.ComputerZieht()) qFatal("telvarin-sheet: the computer's move did not end within a minute");
}

}  // namespace

QImage SpielBlatt(const QStringList& argumente) {
  StilleDienste still;
  Kontext kontext(still.Alle());
  if (qEnvironmentVariableIsEmpty("TELVARIN_SEED")) qputenv("TELVARIN_SEED", "2011");
  SetzeBildschirmGroesse(QSize(1280, 1024));
  kontext.Einst.Aufgabenart = argumente.value(0).toInt();
  kontext.Einst.Spieler1 = "Anna";
  kontext.Einst.Spieler2 = "PC";
  kontext.Einst.Bedenkzeit = 30;
  kontext.Einst.Cursortempo = 7;

  TBingoForm f(kontext);
  f.setWindowTitle(QStringLiteral("Spiel %1").arg(kontext.Einst.Aufgabenart));
  f.Init();
  f.show();
  f.FormActivate();
  ComputerAbwarten(f);
  for (int zug = 0; zug < 5 && !kontext.Spiel.SpielAus; ++zug) {
    MenschZieht(f);
    ComputerAbwarten(f);
  }
  // A third of the thinking time gone.
  for (int tick = 0; tick < 100 && !kontext.Spiel.SpielAus; ++tick) f.Timer1Timer();
  return f.grab().toImage();
}
