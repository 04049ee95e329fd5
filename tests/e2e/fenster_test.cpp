// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows on a real desktop: what each tells the window manager
// (fixed size, caption buttons and system menu, owner, type) and what xfwm4
// and openbox make of it (the actions they allow, stacking, the active
// window, the frame). The window a pupil must act on is in front and has the
// focus; a designed place is the frame's top-left corner.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <tuple>

#include "tests/e2e/telvarin.h"

namespace {

// What the Parts give a window: caption buttons and system menu.
enum Knopf : unsigned { kOhne = 0, kMenue = 1, kMinimieren = 2, kSchliessen = 4 };

// _MOTIF_WM_HINTS bits.
constexpr quint32 kFuncAlle = 1, kFuncGroesse = 2, kFuncBewegen = 4, kFuncMinimieren = 8,
                  kFuncMaximieren = 16, kFuncSchliessen = 32;
constexpr quint32 kDecoAlle = 1, kDecoRand = 2, kDecoGroesse = 4, kDecoTitel = 8, kDecoMenue = 16,
                  kDecoMinimieren = 32, kDecoMaximieren = 64;

struct Soll {
  QString caption;
  QString typ;                   ///< first _NET_WM_WINDOW_TYPE
  QString besitzer;              ///< caption of the window it is transient for; "" none
  unsigned knoepfe = kOhne;      ///< Knopf bits
  QSize client;                  ///< fixed client size; invalid: any fixed size
  std::optional<QPoint> rahmen;  ///< designed place of the frame's top-left corner
  bool ohneRahmen = false;       ///< no border, no caption (the backdrop)
};

QString Bits(quint32 wert, const std::vector<std::pair<quint32, const char*>>& namen) {
  if (wert & 1) return "all";
  QStringList teile;
  for (const auto& [bit, name] : namen) {
    if (wert & bit) teile << name;
  }
  return teile.join(' ');
}

class Fenster : public Telvarin, public ::testing::WithParamInterface<Fenstermanager> {
 protected:
  Fenster() : Telvarin({"Xvfb", "xdotool", "xwininfo", "import", "xprop"}, GetParam()) {}

  // Checks what the window tells the manager and what the manager made of it,
  // and prints one line for the record.
  void Pruefen(const XFenster& f, const Soll& s) {
    SCOPED_TRACE(s.caption.toStdString());
    ASSERT_FALSE(f.id.isEmpty());
    // The window a pupil must act on: in front of the program's windows, active.
    EXPECT_TRUE(X().WarteBisVorn(*lauf, f));
    // Where the window settled (the manager may still be framing it).
    XFenster da = f;
    if (s.rahmen) {
      WarteBis([&] {
        const auto jetzt = X().Fenster(s.caption);
        if (jetzt) da = *jetzt;
        return jetzt && jetzt->rahmen.topLeft() == *s.rahmen;
      });
      EXPECT_EQ(da.rahmen.topLeft(), *s.rahmen);
    }
    EXPECT_TRUE(QRect(QPoint(0, 0), X().Bildschirm()).contains(da.rahmen))
        << "the frame leaves the screen";

    const WmAngaben a = X().Angaben(da);
    EXPECT_TRUE(a.Fest()) << "minimum and maximum size differ";
    if (s.client.isValid()) {
      EXPECT_EQ(a.kleinste.value_or(QSize()), s.client);
      EXPECT_EQ(da.rechteck.size(), s.client);
    }
    ASSERT_FALSE(a.typen.isEmpty());
    EXPECT_EQ(a.typen.front(), s.typ);

    QString besitzer = "(none)";
    if (s.besitzer.isEmpty()) {
      // None, or Qt's default for a dialog: the program's group leader, which
      // is no managed window.
      const std::vector<quint32> stapel = X().Stapel();
      EXPECT_TRUE(a.transientFuer == 0 ||
                  std::find(stapel.begin(), stapel.end(), a.transientFuer) == stapel.end())
          << "transient for a window of the desktop";
    } else {
      const std::optional<XFenster> soll = X().Fenster(s.besitzer);
      ASSERT_TRUE(soll) << "no owner \"" << s.besitzer.toStdString() << "\"";
      EXPECT_EQ(a.transientFuer, soll->Nummer())
          << "not transient for \"" << s.besitzer.toStdString() << "\"";
      besitzer = "\"" + s.besitzer + "\"";
    }

    // The Motif hints say exactly what the Part gives: no resizing, no maximising.
    ASSERT_TRUE(a.motif) << "no _MOTIF_WM_HINTS";
    EXPECT_FALSE(a.motifFunktionen & kFuncAlle);
    EXPECT_TRUE(a.motifFunktionen & kFuncBewegen);
    EXPECT_FALSE(a.motifFunktionen & (kFuncGroesse | kFuncMaximieren));
    EXPECT_EQ(bool(a.motifFunktionen & kFuncMinimieren), bool(s.knoepfe & kMinimieren));
    EXPECT_EQ(bool(a.motifFunktionen & kFuncSchliessen), bool(s.knoepfe & kSchliessen));
    EXPECT_FALSE(a.motifDekoration & (kDecoAlle | kDecoGroesse | kDecoMaximieren));
    if (s.ohneRahmen) {
      EXPECT_EQ(a.motifDekoration, 0u);
    } else {
      EXPECT_EQ(a.motifDekoration & (kDecoRand | kDecoTitel), kDecoRand | kDecoTitel);
      EXPECT_EQ(bool(a.motifDekoration & kDecoMenue), bool(s.knoepfe & kMenue));
      EXPECT_EQ(bool(a.motifDekoration & kDecoMinimieren), bool(s.knoepfe & kMinimieren));
    }

    // What the manager allows. Both take the fixed size: no resizing and no
    // maximising. xfwm4 follows the Motif functions for minimising; openbox
    // offers minimise and close on every window whatever the hints say (its
    // rule: "don't let mwm hints kill any buttons"), so there the program
    // answers them (see the minimise tests).
    EXPECT_FALSE(a.aktionen.contains("RESIZE"));
    EXPECT_FALSE(a.aktionen.contains("MAXIMIZE_HORZ") || a.aktionen.contains("MAXIMIZE_VERT"));
    if (GetParam() == Fenstermanager::Xfwm4) {
      // xfwm4 lists closing for every window, and draws the close button only
      // where the Motif functions allow it.
      EXPECT_EQ(a.aktionen.contains("MINIMIZE"), bool(s.knoepfe & kMinimieren));
    }
    if (s.knoepfe & kMinimieren) {
      // A window that can be minimised stays in the task bar, the way back to it.
      EXPECT_FALSE(a.zustand.contains("SKIP_TASKBAR"));
    }

    std::printf(
        "%-8s | %-36s | %s, transient for %s, fixed %dx%d | Motif functions: %s; "
        "decorations: %s | allowed: %s | frame %d,%d,%d,%d at (%d,%d) | state: %s\n",
        Name(GetParam()), s.caption.toUtf8().constData(), a.typen.join('+').toUtf8().constData(),
        besitzer.toUtf8().constData(), a.kleinste.value_or(QSize()).width(),
        a.kleinste.value_or(QSize()).height(),
        Bits(a.motifFunktionen, {{kFuncGroesse, "resize"},
                                 {kFuncBewegen, "move"},
                                 {kFuncMinimieren, "minimise"},
                                 {kFuncMaximieren, "maximise"},
                                 {kFuncSchliessen, "close"}})
            .toUtf8()
            .constData(),
        Bits(a.motifDekoration, {{kDecoRand, "border"},
                                 {kDecoGroesse, "resize"},
                                 {kDecoTitel, "title"},
                                 {kDecoMenue, "menu"},
                                 {kDecoMinimieren, "minimise"},
                                 {kDecoMaximieren, "maximise"}})
            .toUtf8()
            .constData(),
        a.aktionen.join(' ').toUtf8().constData(), a.rahmen.left(), a.rahmen.top(),
        a.rahmen.right(), a.rahmen.bottom(), da.rahmen.x(), da.rahmen.y(),
        a.zustand.join(' ').toUtf8().constData());
    std::fflush(stdout);
  }

  // A window that must come up in front: waits for it, checks it.
  XFenster Pruefen(const Soll& s) {
    const XFenster f = X().WarteAufFenster(s.caption);
    Pruefen(f, s);
    return f;
  }

  // Opens an entry of "&Programm" with the mouse (its letter is also the one of "&Plus").
  void Programmmenue(const XFenster& titel, const QString& taste) {
    X().Klick(titel, QPoint(260, 10));
    ASSERT_TRUE(WarteBis([&] { return X().Menue(*lauf).has_value(); }));
    X().TastenAnDenFokus(taste);
  }
};

const QSize kGross(1280, 1024);
// Designed places on a 1280 x 1024 screen (frame's top-left corners).
const QPoint kTitelPlatz(347, 252);
const QPoint kSpielPlatz((1280 - 886) / 2, (1024 - 586) / 2 - 20);

// The title window and what opens over it: information, tips, settings, the
// reduce question, the pizza message.
TEST_P(Fenster, TheTitleWindowAndTheBoxesOverIt) {
  const XFenster titel = Starten();
  Pruefen(titel,
          {kTitel, "NORMAL", "", kMenue | kMinimieren | kSchliessen, QSize(580, 412), kTitelPlatz});

  Programmmenue(titel, "i");
  Pruefen({"Information", "DIALOG", kTitel, kMenue | kSchliessen, {}, QPoint(50, 50)});
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg("Information"));

  Programmmenue(titel, "t");
  Pruefen({"Information", "DIALOG", kTitel, kMenue | kSchliessen, {}, QPoint(50, 50)});
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg("Information"));

  Programmmenue(titel, "e");
  Pruefen(
      {"Einstellungen", "DIALOG", kTitel, kMenue | kSchliessen, QSize(506, 321), QPoint(192, 109)});
  X().TastenAnDenFokus("alt+a");
  ASSERT_TRUE(X().WarteBisWeg("Einstellungen"));
  EXPECT_TRUE(X().WarteBisVorn(*lauf, titel));

  X().TastenAnDenFokus("alt+p g");
  Pruefen({"Bestätigung", "DIALOG", kTitel, kMenue | kSchliessen, {}, {}});
  X().TastenAnDenFokus("Return");
  const XFenster addieren = WarteAufVorn("gleichnamige Brüche addieren");
  X().TastenAnDenFokus("alt+e");
  ASSERT_TRUE(X().FensterWerden(*lauf, {kTitel}));
  EXPECT_TRUE(X().WarteBisVorn(*lauf, titel));

  X().TastenAnDenFokus("alt+g p");
  Pruefen({"Morla-Vi", "DIALOG", kTitel, kMenue | kSchliessen, {}, {}});
  X().TastenAnDenFokus("Return");
  const XFenster pizza = WarteAufVorn("Wie viel Pizza wurde schon gegessen?");
  Pruefen(pizza, {pizza.name, "DIALOG", "", kMenue | kMinimieren | kSchliessen, {}, {}});
}

// The game window and what opens over it: the wrong press's message, the help
// window, the message after it, the solution of a pass.
TEST_P(Fenster, TheGameWindowAndTheWindowsOverIt) {
  X().Umgebung().insert("TELVARIN_SEED", "1194");
  const XFenster titel = Starten({"test"});
  X().Taste(titel, "alt+g r");
  const XFenster spiel = X().WarteAufFenster(kBruchInGemischt);
  Pruefen(spiel, {kBruchInGemischt, "DIALOG", "", kMenue | kMinimieren | kSchliessen,
                  Spielfeld::kClient, kSpielPlatz});
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));

  // The seed's first task has its answer neither in (1, 1) nor in (5, 5).
  X().Klick(spiel, Spielfeld::Mitte(Brett::Links, {1, 1}));
  const QSize aussen = Spielfeld::kClient + QSize(6, 28);
  Pruefen({"Fehler",
           "DIALOG",
           kBruchInGemischt,
           kMenue | kSchliessen,
           {},
           QPoint(aussen.width() / 2, aussen.height() / 2)});
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg("Fehler"));
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  EXPECT_TRUE(X().WarteBisVorn(*lauf, spiel));

  X().TastenAnDenFokus("alt+h");
  Pruefen({"Wie geht das?", "DIALOG", kBruchInGemischt, kOhne, QSize(631, 384), QPoint(192, 116)});
  X().TastenAnDenFokus("alt+z");
  Pruefen({"Morla-Vi", "DIALOG", kBruchInGemischt, kMenue | kSchliessen, {}, {}});
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg("Morla-Vi"));
  EXPECT_TRUE(X().WarteBisVorn(*lauf, spiel));

  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  X().TastenAnDenFokus("alt+p");
  Pruefen({"Fehler", "DIALOG", kBruchInGemischt, kMenue | kSchliessen, {}, {}});
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg("Fehler"));
  EXPECT_TRUE(X().WarteBisVorn(*lauf, spiel));
}

// The end of a game ("dauer": the computer against itself, a short game of the
// seed), the second start's message and the backdrop.
TEST_P(Fenster, TheWinMessageTheSecondStartAndTheBackdrop) {
  X().Umgebung().insert("TELVARIN_SEED", "1230");
  const XFenster titel = Starten({"dauer"});
  X().Taste(titel, "alt+g r");
  const XFenster spiel = WarteAufVorn(kBruchInGemischt);
  const XFenster schade = X().WarteAufFenster("Schade!");
  Pruefen(schade, {"Schade!", "DIALOG", kBruchInGemischt, kMenue | kSchliessen, {}, {}});

  // A second start while this one runs: its message stands alone, in front.
  QProcess& zweiter = X().Starten(kProgramm);
  ASSERT_TRUE(X().FensterWerden(zweiter, {"Morla-Vi"}));
  const XFenster bereits = X().FensterVon(zweiter).front();
  QProcess* erster = lauf;
  lauf = &zweiter;
  Pruefen(bereits, {"Morla-Vi", "DIALOG", "", kMenue | kSchliessen, {}, {}});
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(zweiter.waitForFinished(kXWarteMs));
  lauf = erster;

  lauf->kill();
  ASSERT_TRUE(lauf->waitForFinished(kXWarteMs));

  // "-bkg": the backdrop covers the screen, the title window lies over it.
  const XFenster ueber = Starten({"-bkg"});
  const XFenster hintergrund = X().WarteAufFenster("BackGround");
  const WmAngaben b = X().Angaben(hintergrund);
  EXPECT_EQ(hintergrund.rahmen, QRect(QPoint(0, 0), kGross));
  EXPECT_TRUE(b.motif && b.motifDekoration == 0) << "the backdrop has a frame";
  EXPECT_TRUE(b.typen.contains("NORMAL"));
  Pruefen(ueber,
          {kTitel, "NORMAL", "", kMenue | kMinimieren | kSchliessen, QSize(580, 412), kTitelPlatz});
  // A click on the backdrop does not bury the title window.
  X().Klick(hintergrund, QPoint(20, 1000));
  EXPECT_TRUE(X().WarteBisVorn(*lauf, ueber));
}

// ---------------------------------------------------------------- the name prompt

// A pupil without a name: the settings window comes first and asks for the
// name. The settings window lies in front of the title window, the prompt in
// front of it and owned by it; after OK the settings window is active with the
// name field focused: typed text is the name.
TEST_P(Fenster, TheNamePromptLiesOnTheSettingsWindowAndTheNameFieldHasTheFocus) {
  struct Fall {
    const char* wie;
    QStringList argumente;
    bool ausDemMenue;
  };
  for (const Fall& fall : {Fall{"exercise", {}, false}, Fall{"menu", {}, true},
                           Fall{"exercise with -bkg", {"-bkg"}, false}}) {
    SCOPED_TRACE(fall.wie);
    const XFenster titel = Starten(fall.argumente, QString());
    EXPECT_TRUE(X().WarteBisVorn(*lauf, titel));
    if (fall.ausDemMenue) {
      Programmmenue(titel, "e");
    } else {
      X().TastenAnDenFokus("alt+g r");
    }
    const XFenster frage = X().WarteAufFenster("Morla-Vi");
    const XFenster einstellungen = X().WarteAufFenster("Einstellungen");
    Pruefen(frage, {"Morla-Vi", "DIALOG", "Einstellungen", kMenue | kSchliessen, {}, {}});
    const std::vector<XFenster> stapel = X().StapelVon(*lauf);
    ASSERT_GE(stapel.size(), 3u);
    EXPECT_EQ(stapel[stapel.size() - 2].name, "Einstellungen") << "right behind the prompt";
    X().TastenAnDenFokus("Return");
    ASSERT_TRUE(X().WarteBisWeg("Morla-Vi"));
    EXPECT_TRUE(X().WarteBisVorn(*lauf, einstellungen));
    // "Mensch" is selected in the name field: typing replaces it.
    X().TippenAnDenFokus("Tom");
    X().TastenAnDenFokus("Return");
    if (fall.ausDemMenue) {
      ASSERT_TRUE(X().WarteBisWeg("Einstellungen"));
      EXPECT_TRUE(X().WarteBisVorn(*lauf, titel));
      X().TastenAnDenFokus("alt+g r");
    }
    WarteAufVorn(kBruchInGemischt);
    X().TastenAnDenFokus("alt+e");
    ASSERT_TRUE(X().WarteBisVorn(*lauf, X().WarteAufFenster(kTitel)));
    // The name was taken: the next exercise starts without the settings.
    X().TastenAnDenFokus("alt+g e");
    EXPECT_TRUE(X().WarteBisVorn(*lauf, X().WarteAufFenster("Erweitern")));
    EXPECT_FALSE(X().Fenster("Einstellungen"));
    lauf->kill();
    lauf->waitForFinished(kXWarteMs);
  }
}

// ---------------------------------------------------------------- minimising

// Whether a window (by its id) is on the screen.
bool Sichtbar(const XSitzung& x, const QProcess& p, const XFenster& f) {
  for (const XFenster& s : x.FensterVon(p)) {
    if (s.id == f.id) return true;
  }
  return false;
}

// A window without a minimise box (the help window, a message, the settings)
// that a window manager minimises anyway never leaves the window it blocks on
// the screen with nothing to press. Either it stays or comes back at once, or
// (openbox minimises a dialog together with the window it belongs to) both are
// gone and the owner stays in the task bar: activating it there brings both
// back, the blocking window in front and active.
void MinimierenUndZurueck(XSitzung& x, const QProcess& p, const XFenster& ziel,
                          const XFenster& modal, const XFenster& besitzer, bool ueberNetWmState) {
  SCOPED_TRACE((ziel.name + (ueberNetWmState ? " (_NET_WM_STATE)" : " (iconify)")).toStdString());
  if (ueberNetWmState) {
    x.VersteckenDurchNetWmState(ziel);
  } else {
    x.Minimieren(ziel);
  }
  // Once the manager and the program are done: both there, or both gone.
  QThread::msleep(500);
  bool ohne = false;
  ASSERT_TRUE(WarteBis(
      [&] {
        const bool m = Sichtbar(x, p, modal), b = Sichtbar(x, p, besitzer);
        ohne = !m && !b;
        return m == b;
      },
      5000))
      << "\"" << besitzer.name.toStdString() << "\" is left on the screen, blocked";
  if (ohne) {
    EXPECT_FALSE(x.Angaben(besitzer).zustand.contains("SKIP_TASKBAR"));
    x.AktivierenAnfordern(besitzer);
    EXPECT_TRUE(WarteBis([&] { return Sichtbar(x, p, modal) && Sichtbar(x, p, besitzer); }, 5000));
  }
  EXPECT_TRUE(x.WarteBisVorn(p, modal));
}

// The help window has no caption buttons; the game window has a minimise box.
// Minimising the help window (the iconify request of a minimise button, or the
// _NET_WM_STATE request) never leaves the game window blocked with nothing to
// press; minimising the game window under the help window takes both away and
// the task bar brings both back; the game window alone comes back from the
// task bar and plays on.
TEST_P(Fenster, MinimisingNeverLeavesABlockedWindowWithNothingToPress) {
  X().Umgebung().insert("TELVARIN_SEED", "1194");
  const XFenster titel = Starten({"test"});
  X().Taste(titel, "alt+g r");
  const XFenster spiel = WarteAufVorn(kBruchInGemischt);
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));

  X().TastenAnDenFokus("alt+h");
  const XFenster hilfe = WarteAufVorn("Wie geht das?");
  MinimierenUndZurueck(X(), *lauf, hilfe, hilfe, spiel, false);
  MinimierenUndZurueck(X(), *lauf, hilfe, hilfe, spiel, true);
  // The game window under the help window.
  MinimierenUndZurueck(X(), *lauf, spiel, hilfe, spiel, false);
  X().TastenAnDenFokus("alt+z");
  WarteAufVorn("Morla-Vi");
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg("Morla-Vi"));
  EXPECT_TRUE(X().WarteBisVorn(*lauf, spiel));

  // The game window alone: minimised and brought back from the task bar, it plays on.
  X().Minimieren(spiel);
  EXPECT_TRUE(WarteBis([&] { return X().FensterVon(*lauf).empty(); }, 5000))
      << "a window is left over the minimised game: "
      << X().Captions(*lauf).join(" | ").toStdString();
  EXPECT_FALSE(X().Angaben(spiel).zustand.contains("SKIP_TASKBAR"));
  X().AktivierenAnfordern(spiel);
  EXPECT_TRUE(X().WarteBisVorn(*lauf, spiel));
  X().TastenAnDenFokus("alt+e");
  EXPECT_TRUE(X().WarteBisVorn(*lauf, X().WarteAufFenster(kTitel)));
}

// The name prompt over the settings window over the title window: minimising
// either of the two dialogs leaves nothing blocked.
TEST_P(Fenster, MessagesAndSettingsNeverLeaveABlockedWindowWhenMinimised) {
  const XFenster titel = Starten({}, QString());
  X().Taste(titel, "alt+g r");
  const XFenster frage = WarteAufVorn("Morla-Vi");
  const XFenster einstellungen = X().WarteAufFenster("Einstellungen");
  MinimierenUndZurueck(X(), *lauf, frage, frage, einstellungen, false);
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg("Morla-Vi"));
  EXPECT_TRUE(X().WarteBisVorn(*lauf, einstellungen));
  MinimierenUndZurueck(X(), *lauf, einstellungen, einstellungen, titel, false);
}

INSTANTIATE_TEST_SUITE_P(, Fenster,
                         ::testing::Values(Fenstermanager::Xfwm4, Fenstermanager::Openbox),
                         [](const auto& info) { return std::string(Name(info.param)); });

// ---------------------------------------------------------------- destroyed from outside

// Where a window of the program is destroyed by another client (not closed:
// gone, as xkill or "xdotool windowclose" do it).
enum class Weg {
  Titelfenster,
  Hintergrund,                  ///< "-bkg"
  Namensfrage,                  ///< the prompt over the settings window
  Einstellungen,                ///< the settings window before a game
  Spielfenster,                 ///< a person on turn
  SpielfensterImComputerzug,    ///< the computer gliding to its cell
  Hilfefenster,                 ///< "Wie geht das?"
  SpielfensterUnterDerHilfe,    ///< the game window while the help is up
  Fehlermeldung,                ///< the message of a wrong pass
  SpielfensterUnterDerMeldung,  ///< the game window while that message is up
  NeueAufgabeMeldung,           ///< "Es kommt eine neue Aufgabe!" after the help
  Siegmeldung,                  ///< "Schade!", the computer has won
  ZweiterStart,                 ///< "Das Programm läuft bereits!" of a second start
};

const char* Name(Weg w) {
  switch (w) {
    case Weg::Titelfenster: return "TitleWindow";
    case Weg::Hintergrund: return "Backdrop";
    case Weg::Namensfrage: return "NamePrompt";
    case Weg::Einstellungen: return "SettingsWindow";
    case Weg::Spielfenster: return "GameWindow";
    case Weg::SpielfensterImComputerzug: return "GameWindowDuringTheComputersMove";
    case Weg::Hilfefenster: return "HelpWindow";
    case Weg::SpielfensterUnterDerHilfe: return "GameWindowWithTheHelpUp";
    case Weg::Fehlermeldung: return "GameMessage";
    case Weg::SpielfensterUnterDerMeldung: return "GameWindowWithAMessageUp";
    case Weg::NeueAufgabeMeldung: return "NewTaskMessage";
    case Weg::Siegmeldung: return "WinMessage";
    case Weg::ZweiterStart: return "SecondStartMessage";
  }
  return "";
}

void PrintTo(Weg w, std::ostream* os) { *os << Name(w); }

class Zerstoert : public Telvarin,
                  public ::testing::WithParamInterface<std::tuple<Fenstermanager, Weg>> {
 protected:
  Zerstoert() : Telvarin({"Xvfb", "xdotool", "xwininfo"}, std::get<0>(GetParam())) {}

  void SetUp() override {
    Telvarin::SetUp();
    if (IsSkipped()) return;
    protokoll = QDir(X().Ordner()).filePath("zuege.log");
    X().Umgebung().insert("TELVARIN_PROTOKOLL", protokoll);
  }

  QStringList Zeilen() const {
    QFile datei(protokoll);
    if (!datei.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(datei.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  int Anzahl(const QString& anfang) const {
    const QStringList z = Zeilen();
    return static_cast<int>(
        std::count_if(z.begin(), z.end(), [&](const QString& l) { return l.startsWith(anfang); }));
  }
  ::testing::AssertionResult WarteAufZeile(const QString& anfang, int ms = kXWarteMs) const {
    if (WarteBis([&] { return !Zeilen().isEmpty() && Zeilen().back().startsWith(anfang); }, ms)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the turn log never ended with \"" << anfang.toStdString() << "\"; it ends ["
           << Zeilen().mid(Zeilen().size() - 3).join(" | ").toStdString() << "]";
  }

  // A game against the computer ("test"), the pupil on turn with the seed's first task.
  XFenster Spiel() {
    Starten({"test"});
    const XFenster spiel = Waehlen("alt+g r", kBruchInGemischt);
    EXPECT_TRUE(WarteAufZeile("aufgabe brett=1"));
    return spiel;
  }

  // Brings the program to the moment of the case; the window to destroy.
  XFenster Hinfuehren(Weg w) {
    switch (w) {
      case Weg::Titelfenster: return Starten();
      case Weg::Hintergrund: Starten({"-bkg"}); return X().WarteAufFenster("BackGround");
      case Weg::Namensfrage:
      case Weg::Einstellungen: {
        X().Taste(Starten({}, QString()), "alt+g r");
        const XFenster frage = X().WarteAufFenster("Morla-Vi");
        if (w == Weg::Namensfrage) return frage;
        X().Taste(frage, "Return");
        EXPECT_TRUE(X().WarteBisWeg("Morla-Vi"));
        return X().WarteAufFenster("Einstellungen");
      }
      case Weg::Spielfenster: return Spiel();
      case Weg::SpielfensterImComputerzug: {
        // The computer against itself: after its first moves, the moment the
        // next one begins (a glide from board to board takes most of a second).
        Starten({"dauer"});
        const XFenster spiel = Waehlen("alt+g r", kBruchInGemischt);
        EXPECT_TRUE(WarteBis([&] { return Anzahl("computer-beginnt") >= 3; }));
        EXPECT_TRUE(WarteAufZeile("computer-beginnt"));
        return spiel;
      }
      case Weg::Hilfefenster:
      case Weg::SpielfensterUnterDerHilfe:
      case Weg::NeueAufgabeMeldung: {
        const XFenster spiel = Spiel();
        X().Taste(spiel, "alt+h");
        const XFenster hilfe = X().WarteAufFenster("Wie geht das?");
        EXPECT_TRUE(WarteAufZeile("hilfe-auf"));
        if (w == Weg::Hilfefenster) return hilfe;
        if (w == Weg::SpielfensterUnterDerHilfe) return spiel;
        X().Taste(hilfe, "alt+z");
        return X().WarteAufFenster("Morla-Vi");
      }
      case Weg::Fehlermeldung:
      case Weg::SpielfensterUnterDerMeldung: {
        // The seed's first task is the task of a cell of the pupil's board:
        // passing is wrong and shows the solution.
        const XFenster spiel = Spiel();
        X().Taste(spiel, "alt+p");
        const XFenster meldung = X().WarteAufFenster("Fehler");
        EXPECT_TRUE(WarteAufZeile("meldung-auf"));
        return w == Weg::Fehlermeldung ? meldung : spiel;
      }
      case Weg::Siegmeldung:
        X().Umgebung().insert("TELVARIN_SEED", "1230");  // a short game
        Starten({"dauer"});
        Waehlen("alt+g r", kBruchInGemischt);
        return X().WarteAufFenster("Schade!");
      case Weg::ZweiterStart: {
        // The message comes before the second program's event loop runs; the
        // first program goes on.
        Starten();
        erster = lauf;
        lauf = &X().Starten(kProgramm);
        return X().WarteAufFenster("Morla-Vi");
      }
    }
    return {};
  }

  QString protokoll;
  QProcess* erster = nullptr;  ///< the first program, when a second one is started
};

// Whatever window of the program another client destroys, at whatever moment,
// the program ends at once with exit status 0: it neither keeps a window that
// takes no input (the help's modal loop ran on for a window that was gone) nor
// plays on without a window (a hidden game whose computer moved the pupil's
// pointer). No turn begins or ends after the window went.
TEST_P(Zerstoert, TheProgramEndsCleanly) {
  const Weg weg = std::get<1>(GetParam());
  X().Umgebung().insert("TELVARIN_SEED", "1194");
  const XFenster ziel = Hinfuehren(weg);
  ASSERT_FALSE(ziel.id.isEmpty());
  const int aufgaben = Anzahl("aufgabe");
  const int zuege = Anzahl("computer ") + Anzahl("druck") + Anzahl("pass") + Anzahl("zeit");
  X().Ausgabe("xdotool", {"windowclose", ziel.id});
  ASSERT_TRUE(lauf->waitForFinished(10000))
      << "the program still runs; its windows: " << X().Captions(*lauf).join(" | ").toStdString();
  EXPECT_EQ(lauf->exitStatus(), QProcess::NormalExit) << X().Fehlerausgabe(*lauf).toStdString();
  EXPECT_EQ(lauf->exitCode(), 0);
  // Nothing of Qt's complaints about the end, either.
  EXPECT_EQ(X().Fehlerausgabe(*lauf), "");
  EXPECT_EQ(Anzahl("aufgabe"), aufgaben) << "a turn began after the window went";
  EXPECT_EQ(Anzahl("computer ") + Anzahl("druck") + Anzahl("pass") + Anzahl("zeit"), zuege)
      << "a turn ended after the window went";
  if (weg == Weg::SpielfensterImComputerzug) {
    // Destroyed in the middle of the glide, which never came to its end.
    EXPECT_TRUE(Zeilen().back().startsWith("computer-beginnt")) << Zeilen().back().toStdString();
  }
  if (erster) {
    EXPECT_TRUE(X().FensterWerden(*erster, {kTitel})) << "the first program went too";
  }
}

INSTANTIATE_TEST_SUITE_P(
    , Zerstoert,
    ::testing::Combine(::testing::Values(Fenstermanager::Openbox, Fenstermanager::Keiner),
                       ::testing::Values(Weg::Titelfenster, Weg::Hintergrund, Weg::Namensfrage,
                                         Weg::Einstellungen, Weg::Spielfenster,
                                         Weg::SpielfensterImComputerzug, Weg::Hilfefenster,
                                         Weg::SpielfensterUnterDerHilfe, Weg::Fehlermeldung,
                                         Weg::SpielfensterUnterDerMeldung, Weg::NeueAufgabeMeldung,
                                         Weg::Siegmeldung, Weg::ZweiterStart)),
    [](const auto& info) {
      const Fenstermanager wm = std::get<0>(info.param);
      return std::string(Name(std::get<1>(info.param))) +
             (wm == Fenstermanager::Openbox ? "_openbox" : "_nowm");
    });

}  // namespace
