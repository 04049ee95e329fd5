// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil plays: a seeded game against the computer ("test": player 2 is the
// computer with the fastest pointer), right and wrong presses on the board,
// the computer's visible glide, the win, "&Nochmal" and "&Ende"; the help
// window from a running game. The messages after a mistake are the plain ones
// (Fehlerhilfe=nein).
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "tests/e2e/telvarin.h"

namespace {

// With this seed the first task of "B&ruch -> gemischte Zahl" is the task of a
// cell of the pupil's board, and neither (5, 5) nor (1, 1) holds its answer.
constexpr const char* kSaat = "1194";
constexpr int kCursortempo = 9;  // pixels per step of the glide in "test"

class Spiel : public Telvarin {
 protected:
  // The game's plain messages after a mistake (the help after a mistake:
  // fehlerhilfe_test.cpp).
  Spiel() { konfigZusatz = "Fehlerhilfe=nein\r\n"; }

  // The game of the seed, from the title window.
  XFenster SeedSpiel() {
    const XFenster spiel = Waehlen("alt+g r", kBruchInGemischt);
    EXPECT_EQ(spiel.rechteck.size(), Spielfeld::kClient);
    EXPECT_TRUE(WarteBisMenschAmZug(spiel));
    return spiel;
  }

  // "&Ende" leads back to the title window; the game window is gone.
  void Beenden(const XFenster& spiel) {
    X().Taste(spiel, "alt+e");
    ASSERT_TRUE(X().FensterWerden(*lauf, {kTitel}));
  }

  // The computer's move from the pupil's board: the pointer glides in steps
  // toward its target, a cell of its board or its pass button, and rests there.
  void ComputerGleitet(const XFenster& spiel) {
    const std::vector<QPoint> weg = ZeigerWeg();
    ASSERT_GE(weg.size(), 5u) << "the pointer jumped or stood still";
    const QPoint ziel = weg.back();
    const auto abstand = [&](QPoint p) { return std::hypot(p.x() - ziel.x(), p.y() - ziel.y()); };
    EXPECT_GT(abstand(weg.front()), 100.0);
    for (std::size_t i = 1; i < weg.size(); ++i) {
      // Toward the target; near it a step of the fast axis may swing past it.
      EXPECT_LE(abstand(weg[i]), abstand(weg[i - 1]) + kCursortempo + 5) << "step " << i;
    }
    const QPoint imFenster = ziel - spiel.rechteck.topLeft();
    const int rand = kCursortempo + 5;  // the glide stops this close to its target
    EXPECT_TRUE(
        Spielfeld::Bretter(Brett::Rechts).adjusted(-rand, -rand, rand, rand).contains(imFenster) ||
        Spielfeld::PassKnopf().adjusted(-rand, -rand, rand, rand).contains(imFenster))
        << "the pointer rests at " << imFenster.x() << "," << imFenster.y();
  }
};

// Seeded games are the same each time: the first game's wrong pass shows where
// the answer of the first task is; the next games of the seed begin with the
// same task, so a press there is right and a press elsewhere wrong.
TEST_F(Spiel, SeededGamesRightAndWrongPressesAndTheComputersGlide) {
  X().Umgebung().insert("TELVARIN_SEED", kSaat);
  Starten({"test"});

  // First game: a fresh board; passing shows the solution; the computer moves.
  XFenster spiel = SeedSpiel();
  const QImage frisch = X().Foto(spiel);
  EXPECT_EQ(Farbpunkte(frisch, kGelb), 0);
  EXPECT_EQ(Farbpunkte(frisch, kGruen), 0);
  // The pointer waits on the pupil's board, so the computer's glide is long.
  X().ZeigerSetzen(spiel, Spielfeld::Mitte(Brett::Links, {1, 3}));
  const std::optional<Feld> loesung = LoesungDurchPassen(spiel);
  ASSERT_TRUE(loesung) << "the first task of the seed has its answer on the board";
  ComputerGleitet(spiel);
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  Beenden(spiel);

  // Second game: a press on another cell is wrong. The message's corner is the
  // screen point of half the window's outer width and height.
  spiel = SeedSpiel();
  const Feld falsch = *loesung == Feld{1, 1} ? Feld{5, 5} : Feld{1, 1};
  X().Klick(spiel, Spielfeld::Mitte(Brett::Links, falsch));
  const XFenster fehler = X().WarteAufFenster("Fehler");
  ASSERT_FALSE(fehler.id.isEmpty());
  const QSize aussen = Spielfeld::kClient + QSize(6, 28);
  EXPECT_EQ(fehler.rahmen.topLeft(), QPoint(aussen.width() / 2, aussen.height() / 2));
  EXPECT_TRUE(Scheiben(X().Foto(spiel), Brett::Links, kGelb).empty());
  X().Taste(fehler, "Return");
  ASSERT_TRUE(X().WarteBisWeg("Fehler"));
  ComputerGleitet(spiel);
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  Beenden(spiel);

  // Third game: the press on the solution takes the cell: a yellow disc.
  spiel = SeedSpiel();
  X().Klick(spiel, Spielfeld::Mitte(Brett::Links, *loesung));
  ASSERT_TRUE(WarteBis([&] {
    const QImage foto = X().Foto(spiel);
    return foto.pixel(Spielfeld::Mitte(Brett::Links, *loesung)) == kGelb;
  }));
  EXPECT_EQ(Scheiben(X().Foto(spiel), Brett::Links, kGelb), std::vector<Feld>{*loesung});
  EXPECT_TRUE(WarteBisMenschAmZug(spiel));
}

// The pupil passes until the computer has a full line: "Schade!". "&Nochmal"
// then starts a fresh game, which the pupil begins; "&Ende" leads back to the
// title window. How many turns that takes depends on when the window gets
// activated again after each message, which gives the pupil a new task: some
// 10 to 30 turns of about a second.
TEST_F(Spiel, PassingUntilTheComputerWinsThenNochmalAndEnde) {
  X().Umgebung().insert("TELVARIN_SEED", kSaat);
  Starten({"test"});
  const XFenster spiel = SeedSpiel();

  std::optional<XFenster> schade;
  ASSERT_TRUE(WarteBis(
      [&] {
        if ((schade = X().Fenster("Schade!"))) return true;
        if (const auto f = X().Fenster("Fehler")) {
          X().Taste(*f, "Return");
          EXPECT_TRUE(X().WarteBisWeg("Fehler")) << "the solution stays after OK";
        } else if (MenschAmZug(spiel)) {
          X().Taste(spiel, "alt+p");
          // Until the solution, the computer's turn or the end shows.
          EXPECT_TRUE(WarteBis([&] {
            return X().Fenster("Fehler") || X().Fenster("Schade!") || !MenschAmZug(spiel);
          })) << "Alt+P brought neither the solution nor the computer's turn";
        }
        return false;
      },
      90000));
  EXPECT_FALSE(X().Fenster("Gratulation!"));
  X().Taste(*schade, "Return");
  ASSERT_TRUE(X().WarteBisWeg("Schade!"));
  const QImage ende = X().Foto(spiel);
  EXPECT_GE(Scheiben(ende, Brett::Rechts, kGruen).size(), 5u);
  EXPECT_TRUE(Scheiben(ende, Brett::Links, kGelb).empty());

  X().Taste(spiel, "alt+n");
  ASSERT_TRUE(WarteBis([&] {
    const QImage foto = X().Foto(spiel);
    return Farbpunkte(foto, kGelb) == 0 && Farbpunkte(foto, kGruen) == 0;
  }));
  EXPECT_TRUE(WarteBisMenschAmZug(spiel));
  Beenden(spiel);
}

// The help button stops the game for the help window; leaving it gives the
// same player a new task, announced in a plain message.
TEST_F(Spiel, HelpWindowFromARunningGameAndBack) {
  Starten();
  const XFenster spiel = Waehlen("alt+g r", kBruchInGemischt);
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));

  X().Taste(spiel, "alt+h");
  const XFenster hilfe = X().WarteAufFenster("Wie geht das?");
  ASSERT_FALSE(hilfe.id.isEmpty());
  EXPECT_EQ(hilfe.rahmen.topLeft(), QPoint(192, 116));
  EXPECT_EQ(hilfe.rechteck.size(), QSize(631, 384));
  // "&Lösung zeigen" writes the answer into the task box beside the task.
  const QRect aufgabenBox(221, 13, 404, 124);
  const auto dunkel = [&] {
    return ZaehlePunkte(X().Foto(hilfe), aufgabenBox, [](QRgb c) { return qGray(c) < 100; });
  };
  const int vorher = dunkel();
  EXPECT_GT(vorher, 0) << "the task is shown";
  X().Taste(hilfe, "alt+l");
  EXPECT_TRUE(WarteBis([&] { return dunkel() > vorher + 50; }));

  X().Taste(hilfe, "alt+z");
  const XFenster meldung = X().WarteAufFenster("Morla-Vi");
  ASSERT_FALSE(meldung.id.isEmpty());
  EXPECT_FALSE(X().Fenster("Wie geht das?"));
  X().Taste(meldung, "Return");
  EXPECT_TRUE(X().FensterWerden(*lauf, {kBruchInGemischt}));
  EXPECT_TRUE(WarteBisMenschAmZug(spiel));
}

}  // namespace
