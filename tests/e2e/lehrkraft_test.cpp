// SPDX-License-Identifier: GPL-3.0-or-later
// A class's tessik.cfg in the real program: the teacher offers only the menu
// "Plus" and fixes the thinking time at 7 seconds. The title window has no
// other exercise menu and no key reaches another kind; the settings window
// shows the time greyed with the teacher's hint; a game runs with that time.
// A value the program cannot use is told once on standard error and in the
// program information. Screenshots in the build folder's lehrkraft/.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>

#include "tests/e2e/telvarin.h"

namespace {

constexpr const char* kDatei =
    "; Klasse 6b: nur Addition, Bedenkzeit fest\r\n"
    "Aufgabenarten=Plus\r\n"
    "Bedenkzeit=7\r\n"
    "Festlegen=Bedenkzeit\r\n"
    "Kuerzen=nein\r\n"
    "Cursortempo=7\r\n"
    "Zahlenraum=riesig\r\n";
const QString kPlusGleichnamig = QStringLiteral("gleichnamige Brüche addieren");
const QString kHinweis = QStringLiteral(
    "telvarin: tessik.cfg: Zahlenraum=riesig: erlaubt sind klein, mittel und groß. Es gilt "
    "mittel.\n");

// Pixels darker than the dark grey that greyed text is drawn in.
int Schwarz(const QImage& bild, const QRect& bereich) {
  return ZaehlePunkte(bild, bereich, [](QRgb c) { return qGray(c) < 60; });
}

// Pixels of text of any shade on the button-face background.
int Schrift(const QImage& bild, const QRect& bereich) {
  return ZaehlePunkte(bild, bereich, [](QRgb c) { return qGray(c) < 180; });
}

class Lehrkraft : public Telvarin {
 protected:
  Lehrkraft() : Telvarin({"Xvfb", "xdotool", "xwininfo", "import", "xprop"}) {}

  // Saved for a look; the folder is made on the first.
  static void Ablegen(const QImage& bild, const QString& name) {
    const QDir ordner(QStringLiteral(TELVARIN_ARTEFAKTE "/lehrkraft"));
    ASSERT_TRUE(ordner.mkpath("."));
    EXPECT_TRUE(bild.save(ordner.filePath(name))) << name.toStdString();
  }
};

TEST_F(Lehrkraft, OnlyPlusAndAFixedThinkingTime) {
  X().Umgebung().insert("TELVARIN_PROTOKOLL", Protokolldatei());
  X().Anmelden("probe");  // no name: the settings window comes before the first game
  X().DateiSchreiben("tessik.cfg", kDatei);
  lauf = &X().Starten(kProgramm);
  const XFenster titel = X().WarteAufFenster(kTitel);
  ASSERT_FALSE(titel.id.isEmpty());
  EXPECT_EQ(X().Fehlerausgabe(*lauf), kHinweis);

  // The menu bar: "&Plus", "&Programm" and "&Ende", nothing to the right of
  // them where the other menus stood.
  const QImage titelFoto = X().Foto(titel);
  const QRect leiste(0, 0, titel.rechteck.width(), 19);
  EXPECT_GT(Schrift(titelFoto, leiste.adjusted(0, 0, -420, 0)), 50);
  EXPECT_EQ(Schrift(titelFoto, leiste.adjusted(180, 0, 0, 0)), 0);

  // The letters of the other menus and entries reach no kind: "&Grundlagen
  // -> &Erweitern", "&Minus -> &gleichnamige", "M&al -> &Bruch mal Bruch",
  // "&Geteilt -> B&ruch durch ...". An Alt letter without a menu leaves the
  // menu bar highlighted, as it always did; Escape takes that back. What
  // "&Plus -> &gleichnamige" then starts shows that they were handled first
  // and started nothing. (Alt+P opens "&Plus" first, "&Programm" next: the
  // two share the letter.)
  for (const char* tasten : {"alt+g e", "alt+m g", "alt+a b", "alt+g r"}) {
    X().Taste(titel, QString(tasten) + " Escape");
  }
  X().Taste(titel, "alt+p");
  std::optional<XFenster> menue;
  ASSERT_TRUE(WarteBis([&] { return (menue = X().Menue(*lauf)).has_value(); }));
  Ablegen(X().Foto(), "titel_menue.png");
  X().TastenAnDenFokus("g");
  ASSERT_TRUE(X().FensterWerden(*lauf, {"Einstellungen", "Morla-Vi", kTitel}));
  X().Taste("Morla-Vi", "Return");
  ASSERT_TRUE(X().FensterWerden(*lauf, {"Einstellungen", kTitel}));

  // The thinking time greyed, "7" in grey and nowhere black, the hint below
  // its box; the pointer's speed below is free, no hint under it.
  const XFenster einstellungen = *X().Fenster("Einstellungen");
  const QImage foto = X().Foto(einstellungen);
  Ablegen(foto, "einstellungen.png");
  const QRect zeitFeld(32, 160, 41, 21);
  EXPECT_GT(Schrift(foto, zeitFeld.adjusted(3, 3, -3, -3)), 5) << "the digit is drawn";
  EXPECT_EQ(Schwarz(foto, zeitFeld), 0) << "in grey";
  const QRect hinweisZeit(16, 219, 177, 18), hinweisSpeed(224, 219, 265, 18);
  EXPECT_GT(Schrift(foto, hinweisZeit), 100) << "von der Lehrkraft festgelegt";
  EXPECT_EQ(Schrift(foto, hinweisSpeed), 0);
  X().Tippen(einstellungen, "Tom");
  X().Taste(einstellungen, "Return");
  ASSERT_TRUE(X().FensterWerden(*lauf, {kPlusGleichnamig}));

  // A game with the teacher's time: the pupil does nothing, and after seven
  // seconds (not the usual thirty) the time is up.
  const XFenster spiel = *X().Fenster(kPlusGleichnamig);
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  QElapsedTimer uhr;
  uhr.start();
  Ablegen(X().Foto(spiel), "spiel.png");
  ASSERT_TRUE(WarteBis([&] { return Protokoll().contains("zeit brett=1"); }, 30000))
      << Protokoll().join('\n').toStdString();
  EXPECT_GE(uhr.elapsed(), 6000);
  EXPECT_LT(uhr.elapsed(), 20000);
  // The time-out's message with the right answer (the mistake help is on
  // without its key); the turn passes once it is confirmed.
  const XFenster zeit = WarteAufVorn("Fehler");
  ASSERT_FALSE(zeit.id.isEmpty());
  EXPECT_TRUE(Protokoll().contains("meldung-auf Die Zeit ist um!"));
  Ablegen(X().Foto(), "zeit.png");
  X().Taste(zeit, "Return");
  ASSERT_TRUE(X().WarteBisWeg("Fehler"));
  ASSERT_TRUE(WarteBis([&] { return Protokoll().contains("meldung-zu"); }));
  const QStringList zeilen = Protokoll();
  ASSERT_FALSE(zeilen.isEmpty());
  EXPECT_EQ(zeilen.front(), "spiel art=101 computer1=0 computer2=1");

  // Back in the title window, the program information names the value it
  // could not use; standard error still holds its one line.
  X().Taste(spiel, "alt+e");
  ASSERT_TRUE(X().FensterWerden(*lauf, {kTitel}));
  X().Klick(titel, QPoint(70, 10));  // "&Programm", the second title of the menu bar
  ASSERT_TRUE(WarteBis([&] { return (menue = X().Menue(*lauf)).has_value(); }));
  X().TastenAnDenFokus("i");
  const XFenster info = X().WarteAufFenster("Information");
  ASSERT_FALSE(info.id.isEmpty());
  Ablegen(X().Foto(info), "info.png");
  X().Taste(info, "Return");
  ASSERT_TRUE(X().WarteBisWeg("Information"));
  EXPECT_EQ(X().Fehlerausgabe(*lauf), kHinweis);
}

}  // namespace
