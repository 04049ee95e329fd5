// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil starts the program: the title window with its caption, picture and
// menu bar; without a name of the pupil's own, the settings come first.
#include <gtest/gtest.h>

#include <QImage>

#include "tests/e2e/telvarin.h"

namespace {

using Start = Telvarin;

// The caption ends with the login name, also when there is none (a space is
// left); the window is centred by the screen size; under the menu bar the
// picture: a red octahedron over a blue floor on black; the menu bar opens.
TEST_F(Start, TitleWindowWithCaptionPictureAndMenuBar) {
  struct Fall {
    const char* login;
    QString caption;
  };
  for (const Fall& fall : {Fall{"probe", kTitel}, Fall{nullptr, "Telvarin v1.0 "}}) {
    SCOPED_TRACE(fall.caption.toStdString());
    if (fall.login) {
      X().Anmelden(fall.login);
    } else {
      X().Umgebung().remove("LOGINNAME");
    }
    QProcess& p = X().Starten(kProgramm);
    ASSERT_TRUE(X().FensterWerden(p, {fall.caption}));
    const XFenster titel = *X().Fenster(fall.caption);
    // Outer size 586 x 440 with the nominal frame; centred: 1280 / 2 - 293, 1024 / 2 - 260.
    EXPECT_EQ(titel.rahmen.topLeft(), QPoint(347, 252));
    EXPECT_EQ(titel.rechteck.size(), QSize(580, 412));

    const QImage foto = X().Foto(titel);
    ASSERT_EQ(foto.size(), QSize(580, 412));
    const auto hell = [](QRgb c) { return qGray(c) > 200; };
    const auto schwarz = [](QRgb c) { return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40; };
    const auto rot = [](QRgb c) {
      return qRed(c) > 60 && qRed(c) > 2 * qGreen(c) && qRed(c) > 2 * qBlue(c);
    };
    const auto blau = [](QRgb c) { return qBlue(c) > qRed(c) + 30 && qBlue(c) > qGreen(c) + 30; };
    // The menu bar right of "&Ende" is plain button face.
    EXPECT_EQ(ZaehlePunkte(foto, QRect(400, 2, 170, 16), hell), 170 * 16);
    // Black sky above the octahedron, its lit and shaded red faces in the middle, the
    // blue floor below.
    EXPECT_GT(ZaehlePunkte(foto, QRect(0, 25, 580, 60), schwarz), 580 * 60 * 9 / 10);
    EXPECT_GT(ZaehlePunkte(foto, QRect(240, 165, 100, 100), rot), 100 * 100 * 9 / 10);
    EXPECT_GT(ZaehlePunkte(foto, QRect(0, 340, 580, 72), blau), 580 * 72 / 2);

    // alt+g opens "&Grundlagen" right under the menu bar.
    X().Taste(titel, "alt+g");
    std::optional<XFenster> menue;
    ASSERT_TRUE(WarteBis([&] { return (menue = X().Menue(p)).has_value(); }));
    EXPECT_NEAR(menue->rechteck.top(), titel.rechteck.top() + 20, 2);
    EXPECT_NEAR(menue->rechteck.left(), titel.rechteck.left(), 10);
    X().Taste(titel, "Escape Escape");
    EXPECT_TRUE(WarteBis([&] { return !X().Menue(p); }));

    p.kill();
    p.waitForFinished(kXWarteMs);
  }
}

// No entry in the user file: the player is "Mensch"; choosing an exercise shows
// the settings window, which asks for a name; the name typed and "&OK" start
// the game, the title window hides.
TEST_F(Start, APupilWithoutNameTypesItInTheSettingsAndTheGameStarts) {
  Starten({}, QString());
  X().Taste(kTitel, "alt+g r");
  ASSERT_TRUE(X().FensterWerden(*lauf, {"Einstellungen", "Morla-Vi", kTitel}));
  X().Taste("Morla-Vi", "Return");
  ASSERT_TRUE(X().FensterWerden(*lauf, {"Einstellungen", kTitel}));

  const XFenster einstellungen = *X().Fenster("Einstellungen");
  EXPECT_EQ(einstellungen.rahmen.topLeft(), QPoint(192, 109));
  EXPECT_EQ(einstellungen.rechteck.size(), QSize(506, 321));
  // The name field has the focus with "Mensch" selected: typing replaces it.
  X().Tippen(einstellungen, "Tom");
  X().Taste(einstellungen, "Return");
  ASSERT_TRUE(X().FensterWerden(*lauf, {kBruchInGemischt}));
  const XFenster spiel = *X().Fenster(kBruchInGemischt);
  EXPECT_EQ(spiel.rechteck.size(), Spielfeld::kClient);
  EXPECT_TRUE(WarteBisMenschAmZug(spiel));

  // The name is kept: the next exercise starts without the settings.
  X().Taste(spiel, "alt+e");
  ASSERT_TRUE(X().FensterWerden(*lauf, {kTitel}));
  X().Taste(kTitel, "alt+g e");
  EXPECT_TRUE(X().FensterWerden(*lauf, {"Erweitern"}));
}

}  // namespace
