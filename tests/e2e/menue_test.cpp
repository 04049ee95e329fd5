// SPDX-License-Identifier: GPL-3.0-or-later
// Exercises chosen through the title window's menu, by keyboard and by mouse:
// each starts a game window with the exercise's caption; the addition,
// subtraction and multiplication entries ask first whether to reduce, the
// pizza tells what to look for.
#include <gtest/gtest.h>

#include "tests/e2e/telvarin.h"

namespace {

using Menue = Telvarin;

enum class Vorher { Nichts, Kuerzfrage, Pizzameldung };

// Answers what comes before the game window, waits for it and goes back with "&Ende".
void Spielen(XSitzung& x, const QProcess& lauf, Vorher vorher, const QString& caption) {
  if (vorher != Vorher::Nichts) {
    const QString box = vorher == Vorher::Kuerzfrage ? "Bestätigung" : "Morla-Vi";
    const XFenster frage = x.WarteAufFenster(box);
    ASSERT_FALSE(frage.id.isEmpty());
    x.Taste(frage, "Return");
  }
  ASSERT_TRUE(x.FensterWerden(lauf, {caption}));
  x.Taste(caption, "alt+e");
  ASSERT_TRUE(x.FensterWerden(lauf, {QStringLiteral("Telvarin v1.0 probe")}));
}

TEST_F(Menue, EntriesChosenByAcceleratorKeys) {
  struct Fall {
    QString tasten;
    Vorher vorher;
    QString caption;
  };
  const Fall faelle[] = {
      {"alt+g e", Vorher::Nichts, "Erweitern"},
      {"alt+g k", Vorher::Nichts, "Kürzen"},
      {"alt+g p", Vorher::Pizzameldung, "Wie viel Pizza wurde schon gegessen?"},
      {"alt+p g", Vorher::Kuerzfrage, "gleichnamige Brüche addieren"},
      {"alt+m u", Vorher::Kuerzfrage, "ungleichnamige Brüche subtrahieren"},
      {"alt+a b", Vorher::Kuerzfrage, "Bruch mal Bruch"},
      {"alt+g z", Vorher::Kuerzfrage, "Brüche am Zahlenstrahl"},
      {"alt+d d", Vorher::Nichts, "Dezimalzahlen als Brüche schreiben"},
      {"alt+d r", Vorher::Nichts, "Brüche als Prozente schreiben"},
  };
  Starten();
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.tasten.toStdString());
    X().Taste(kTitel, fall.tasten);
    Spielen(X(), *lauf, fall.vorher, fall.caption);
  }
}

// A click on the menu title opens it, a click on an entry chooses it. "&Geteilt"
// shares its letter with "&Grundlagen", so the mouse is its quickest way.
TEST_F(Menue, EntriesChosenByMouse) {
  struct Fall {
    int titelX;   ///< middle of the menu title in the menu bar, 10 pixels down
    int eintrag;  ///< entries counted from 0, none of them below a separator
    QString caption;
  };
  const Fall faelle[] = {
      {38, 3, "Anteile bestimmen"},
      {207, 0, "Bruch durch natürliche Zahl"},
      {207, 2, "Bruch durch Bruch"},
  };
  const XFenster titel = Starten();
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.caption.toStdString());
    X().Klick(titel, QPoint(fall.titelX, 10));
    std::optional<XFenster> menue;
    ASSERT_TRUE(WarteBis([&] { return (menue = X().Menue(*lauf)).has_value(); }));
    // Entries are 20 pixels apart, the first centred 10 pixels below the menu's top.
    X().Klick(*menue, QPoint(menue->rechteck.width() / 2, 10 + 20 * fall.eintrag));
    Spielen(X(), *lauf, Vorher::Nichts, fall.caption);
  }
}

}  // namespace
