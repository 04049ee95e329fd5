// SPDX-License-Identifier: GPL-3.0-or-later
// The help window as the game's help button opens it: the task on show in
// a seeded game of one exercise kind, its explanation and example, and on
// request the solution.
#include <QCoreApplication>
#include <QPushButton>

#include "blaetter.h"
#include "core/game/spielwerte.h"
#include "gui/platform/bildschirm.h"
#include "gui/windows/bingospiel.h"
#include "gui/windows/hilfe.h"
#include "stille.h"

namespace {

enum class Loesung { Nein, Ja };

QImage HilfeZeigen(const QStringList& argumente, Loesung loesung) {
  StilleDienste still;
  Kontext kontext(still.Alle());
  if (qEnvironmentVariableIsEmpty("TELVARIN_SEED")) qputenv("TELVARIN_SEED", "2011");
  // The game window chooses its font heights by the screen's width.
  const bool klein = argumente.contains(QStringLiteral("--klein"));
  SetzeBildschirmGroesse(klein ? QSize(640, 480) : QSize(1280, 1024));
  if (argumente.contains(QStringLiteral("--loesung"))) loesung = Loesung::Ja;
  kontext.Einst.ErgebnisKuerzen = argumente.contains(QStringLiteral("--kuerzen"));
  kontext.Einst.Aufgabenart = argumente.value(0).toInt();
  kontext.Einst.Spieler1 = "Anna";
  kontext.Einst.Spieler2 = "Ben";

  // The game's first turn puts the task of one of Anna's cells on show. Its
  // activation comes now, before the help window opens over it.
  TBingoForm spiel(kontext);
  spiel.Init();
  spiel.show();
  QCoreApplication::processEvents();
  if (!kontext.Spiel.AufgabeGezeigt) spiel.FormActivate();

  THelpForm hilfe(kontext);
  hilfe.SetzeSpielfenster(&spiel);
  hilfe.SetzeFall(spiel.Ablauf().HilfeFall());
  hilfe.show();
  QCoreApplication::processEvents();  // the showing starts the window: init and FormPaint
  if (loesung == Loesung::Ja) hilfe.LoesButton->click();
  return hilfe.grab().toImage();
}

}  // namespace

QImage HilfeBlatt(const QStringList& argumente) { return HilfeZeigen(argumente, Loesung::Nein); }

QImage HilfeLoesungBlatt(const QStringList& argumente) {
  return HilfeZeigen(argumente, Loesung::Ja);
}
