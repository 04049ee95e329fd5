// SPDX-License-Identifier: GPL-3.0-or-later
// The game window with the practice log: a log that cannot be written never
// holds the game up; its one message comes after the game (never between its
// turns), once per run, and the turns wait to be written; a log that can be
// written gets the game's turns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/log/sqlitespeicher.h"
#include "gui/windows/protokollschalter.h"
#include "tests/gui/windows/spielfenster.h"
#include "tests/support/umgebung.h"

namespace {

class Protokollspiel : public Spielfenster {
 protected:
  // The store goes before its folder: what it still writes at its end lands
  // in the test's folder, not in one made anew after the folder was removed.
  ~Protokollspiel() override { kontext.Uebungsprotokoll.reset(); }

  // Wins the game for Anna on board 1: a column full but for its last cell, pressed.
  void Gewinnen(TBingoForm& f) {
    for (int l = 1; l <= 4; ++l) Spiel.Brett1(2, l).Frei = false;
    MyButton& letzte = Spiel.Brett1(2, 5);
    Spiel.AktErgebnis = letzte.Ergebnis;
    klick(f, letzte);
    ASSERT_TRUE(Spiel.SpielAus);
  }
  int Warnungen() const {
    int n = 0;
    for (const auto& d : dialoge.gezeigt) n += d.typ == DialogTyp::Warnung;
    return n;
  }
  Arbeitsordner ordner;
};

TEST_F(Protokollspiel, AFaultIsToldOnceAfterTheGameAndNeverBetweenItsTurns) {
  // A folder that cannot be made: a file is where it should be.
  ordner.Schreiben("keinordner", "");
  kontext.Protokolldatei = (ordner.Pfad() / "keinordner/telvarin/uebungsprotokoll.sqlite").string();
  kontext.Uebungsprotokoll = std::make_unique<SqliteSpeicher>(kontext.Protokolldatei);
  auto f = spiel(110, "Anna", "Ben");
  MyButton* falsch = zelle(Spiel.Brett1, false);
  ASSERT_NE(falsch, nullptr);
  klick(*f, *falsch);
  // The store has tried and failed by now; the game went on without a word of it.
  kontext.Uebungsprotokoll->Abwarten();
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].text, "Schade! Das war leider falsch!");
  MyButton* richtig = zelle(Spiel.Brett2, true);
  ASSERT_NE(richtig, nullptr);
  klick(*f, *richtig);
  kontext.Uebungsprotokoll->Abwarten();
  EXPECT_EQ(Warnungen(), 0) << "not between turns";
  EXPECT_TRUE(Spiel.Spieler1AmZug) << "Ben's right press passed the turn back";

  Gewinnen(*f);
  ASSERT_EQ(Warnungen(), 1) << "after the win message";
  const AufgezeichneterDialog& w = dialoge.gezeigt.back();
  EXPECT_EQ(dialoge.gezeigt[dialoge.gezeigt.size() - 2].caption, "Gratulation!");
  EXPECT_TRUE(w.text.startsWith("Das Übungsprotokoll kann nicht geschrieben werden.\r"));
  EXPECT_TRUE(w.text.contains(QString::fromStdString(kontext.Protokolldatei).section('/', 0, -2)));
  EXPECT_TRUE(w.text.endsWith("Du kannst weiterspielen; was nicht geschrieben werden konnte, "
                              "schreibt das Programm, sobald es wieder geht."));

  f->PassButton->click();  // "&Nochmal"
  ASSERT_FALSE(Spiel.SpielAus);
  Gewinnen(*f);
  f->close();
  EXPECT_EQ(Warnungen(), 1) << "once per run";
}

TEST_F(Protokollspiel, AGameOfTheWindowIsInTheLog) {
  kontext.Protokolldatei = (ordner.Pfad() / "telvarin/uebungsprotokoll.sqlite").string();
  kontext.Uebungsprotokoll = std::make_unique<SqliteSpeicher>(kontext.Protokolldatei);
  auto f = spiel(110, "Anna", "Ben");
  MyButton* falsch = zelle(Spiel.Brett1, false);
  ASSERT_NE(falsch, nullptr);
  klick(*f, *falsch);
  f->PassButtonClick();  // Ben passes
  Gewinnen(*f);
  const std::vector<Zugsatz> zuege = kontext.Uebungsprotokoll->LetzteZuege(10);
  ASSERT_EQ(zuege.size(), 3u);
  EXPECT_EQ(zuege[2].anzeigename, "Anna");
  EXPECT_EQ(zuege[2].richtig, false);
  EXPECT_EQ(zuege[1].anzeigename, "Ben");
  EXPECT_EQ(zuege[1].anmeldename, "") << "the second person has no login here";
  EXPECT_EQ(zuege[1].handlung, Handlung::Gepasst);
  EXPECT_EQ(zuege[0].richtig, true);
  const std::vector<Spielsatz> spiele = kontext.Uebungsprotokoll->AlleSpiele();
  ASSERT_EQ(spiele.size(), 1u);
  EXPECT_EQ(spiele[0].gegner, Gegnerart::Person);
  EXPECT_EQ(spiele[0].sieger, 1);
  EXPECT_EQ(Warnungen(), 0);
}

}  // namespace
