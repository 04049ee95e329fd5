// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a game without any window: whole games of two computers,
// presses, passes and ticks at every moment of a turn, and the turn log.
#include "core/game/spielablauf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exercises/katalog.h"

namespace {

// Sizes are no matter to the rules.
class OhneMass final : public BruchMesser {
 public:
  void Messen(TBruch&) override {}
};

class Mitschrift final : public Protokoll {
 public:
  void Zeile(std::string_view zeile) override { zeilen.emplace_back(zeile); }
  std::vector<std::string> zeilen;
};

// The full lines of a board: columns, rows, the two main diagonals.
std::vector<std::vector<Feld>> VolleLinien(const TBrett& brett) {
  std::vector<std::vector<Feld>> linien;
  for (int i = 1; i <= 5; ++i) {
    std::vector<Feld> spalte, zeile;
    for (int j = 1; j <= 5; ++j) {
      spalte.push_back({i, j});
      zeile.push_back({j, i});
    }
    linien.push_back(spalte);
    linien.push_back(zeile);
  }
  std::vector<Feld> d1, d2;
  for (int i = 1; i <= 5; ++i) {
    d1.push_back({i, i});
    d2.push_back({6 - i, i});
  }
  linien.push_back(d1);
  linien.push_back(d2);
  std::vector<std::vector<Feld>> voll;
  for (const auto& linie : linien) {
    bool alle = true;
    for (Feld f : linie) alle = alle && !brett(f.k, f.l).Frei;
    if (alle) voll.push_back(linie);
  }
  return voll;
}

class Ablauf : public ::testing::Test {
 protected:
  Ablauf() {
    einst.Spieler1 = "Anna";
    einst.Spieler2 = "Ben";
    einst.Aufgabenart = 110;
  }
  void Neu(std::uint32_t seed = 1) {
    zufall.Seed(seed);
    ablauf.Init(Automatik::Keine, messer);
  }
  Feld Passendes(bool passt) const {
    for (int k = 1; k <= 5; ++k) {
      for (int l = 1; l <= 5; ++l) {
        const MyButton& z = ablauf.BrettAmZug()(k, l);
        if (z.Frei && Passt(z.Ergebnis, spiel.AktErgebnis) == passt) return {k, l};
      }
    }
    return {};
  }

  Spielzustand spiel;
  Spieleinstellungen einst;
  Zufall zufall;
  OhneMass messer;
  Spielablauf ablauf{spiel, einst, zufall};
};

// Thousands of seeded games of two computers through the rules alone: each
// ends with the move that made the winner's first full line(s), every full
// line holds that last cell, the loser has none, and the turns alternate.
TEST_F(Ablauf, ComputerGamesEndWithTheFirstFullLineOfTheWinner) {
  einst.Spieler1 = "PC";
  einst.Spieler2 = "PC";
  int spiele = 0;
  for (const Aufgabenart& art : Aufgabenarten()) {
    einst.Aufgabenart = art.Code;
    einst.ErgebnisKuerzen = art.Code % 2 == 0;
    for (std::uint32_t seed = 1; seed <= 100; ++seed, ++spiele) {
      Neu(seed);
      int zuege = 0;
      bool letzterSpieler1 = false;
      Feld zuletzt;
      while (!spiel.SpielAus) {
        ASSERT_LT(zuege, 1000) << art.Code << " seed " << seed;
        const std::optional<Zugbeginn> zug = ablauf.ZugBeginnen(messer);
        ASSERT_TRUE(zug && zug->computer);
        if (zuege > 0) {
          EXPECT_NE(ablauf.Spieler1AmZug(), letzterSpieler1) << "turns alternate";
        }
        letzterSpieler1 = ablauf.Spieler1AmZug();
        const std::optional<Feld> wahl = ablauf.ComputerWahl();
        ablauf.ComputerBeginnt(wahl);
        EXPECT_FALSE(ablauf.ZugBeginnen(messer)) << "no turn inside the computer's move";
        ablauf.ComputerEndet(wahl);
        if (wahl) zuletzt = *wahl;
        ++zuege;
        if (ablauf.Gewonnen()) {
          ASSERT_TRUE(wahl) << "passing never wins";
          ablauf.SpielBeenden();
        } else {
          ablauf.ZugWechseln();
        }
      }
      const TBrett& sieger = ablauf.BrettAmZug();
      const TBrett& verlierer = ablauf.Spieler1AmZug() ? spiel.Brett2 : spiel.Brett1;
      const auto linien = VolleLinien(sieger);
      ASSERT_FALSE(linien.empty());
      for (const auto& linie : linien) {
        EXPECT_NE(std::find(linie.begin(), linie.end(), zuletzt), linie.end())
            << art.Code << " seed " << seed << ": a line was full before the last move";
      }
      EXPECT_TRUE(VolleLinien(verlierer).empty()) << art.Code << " seed " << seed;
      EXPECT_GE(zuege, 9) << "five cells of one player need nine moves at least";
    }
  }
  EXPECT_EQ(spiele, 2200);
}

TEST_F(Ablauf, PressesCountOnlyWhenAPersonIsOnTurnAndNothingElseIsUp) {
  Neu();
  ASSERT_TRUE(ablauf.ZugBeginnen(messer));
  const Feld richtig = Passendes(true);
  const MyButton& zelle = ablauf.BrettAmZug()(richtig.k, richtig.l);

  spiel.MeldungOffen = true;
  EXPECT_EQ(ablauf.Druecken(richtig).art, Druck::Art::Ignoriert);
  EXPECT_FALSE(ablauf.PassenMoeglich());
  spiel.MeldungOffen = false;
  ablauf.ComputerBeginnt(std::nullopt);
  EXPECT_EQ(ablauf.Druecken(richtig).art, Druck::Art::Ignoriert) << "during the computer's move";
  ablauf.ComputerEndet(std::nullopt);
  spiel.SpielAus = true;
  EXPECT_EQ(ablauf.Druecken(richtig).art, Druck::Art::Ignoriert) << "after the end";
  spiel.SpielAus = false;
  einst.Spieler1 = "PC";
  EXPECT_EQ(ablauf.Druecken(richtig).art, Druck::Art::Ignoriert) << "the computer's board";
  einst.Spieler1 = "Anna";
  EXPECT_TRUE(zelle.Frei);

  const Druck d = ablauf.Druecken(richtig);
  EXPECT_EQ(d.art, Druck::Art::Richtig);
  EXPECT_EQ(d.feld, richtig);
  EXPECT_FALSE(zelle.Frei);
  EXPECT_EQ(zelle.Treffer, 1);
}

// Between a game's start or a turn's end and the next task (the window shown
// but not yet active, a turn handed over), nothing is judged: there is no task
// to judge against, and a time-out would end a turn that never began.
TEST_F(Ablauf, NothingIsJudgedBeforeTheTurnsTaskIsGiven) {
  einst.Bedenkzeit = 1;
  Mitschrift log;
  ablauf.SetzeProtokoll(&log);
  Neu();
  const auto nichtsGenommen = [&](const char* wann) {
    EXPECT_FALSE(ablauf.NimmtEingabe()) << wann;
    EXPECT_FALSE(ablauf.PassenMoeglich()) << wann;
    EXPECT_EQ(ablauf.Druecken(Feld{3, 3}).art, Druck::Art::Ignoriert) << wann;
    EXPECT_EQ(ablauf.Druecken(Feld{2, 2}).art, Druck::Art::Ignoriert) << wann;
    ablauf.UhrStarten();
    for (int tick = 1; tick <= 12; ++tick) EXPECT_NE(ablauf.Ticken(), Tick::Abgelaufen) << wann;
  };
  nichtsGenommen("after the game's set-up");
  ASSERT_TRUE(ablauf.ZugBeginnen(messer));
  EXPECT_TRUE(ablauf.NimmtEingabe());
  ablauf.ZugWechseln();
  nichtsGenommen("after the turn was handed over");
  EXPECT_TRUE(ablauf.ZugBeginnen(messer)) << "the next turn is given as ever";
  EXPECT_TRUE(ablauf.NimmtEingabe());
  ASSERT_EQ(log.zeilen.size(), 3u) << "a game and two tasks, nothing else";
  ablauf.UhrStarten();
  for (int tick = 1; tick <= 10; ++tick) EXPECT_EQ(ablauf.Ticken(), Tick::Weiter) << tick;
  EXPECT_EQ(ablauf.Ticken(), Tick::Abgelaufen) << "the turn's own time runs out";
}

TEST_F(Ablauf, AWrongPressLeavesTheCellAndAPassLooksForTheIdenticalFormOnly) {
  Neu();
  ASSERT_TRUE(ablauf.ZugBeginnen(messer));
  const Feld falsch = Passendes(false);
  const Druck d = ablauf.Druecken(falsch);
  EXPECT_EQ(d.art, Druck::Art::Falsch);
  EXPECT_TRUE(ablauf.Zelle(falsch).Frei);

  // 1/2 on the board, 2/4 on show: a press is right, a pass is right as well.
  MyButton& halb = ablauf.Zelle({3, 3});
  for (MyButton& z : ablauf.BrettAmZug().Zellen) BruchSetzen(z.Ergebnis, 7, 0, 0);
  BruchSetzen(halb.Ergebnis, 0, 1, 2);
  BruchSetzen(spiel.AktErgebnis, 0, 2, 4);
  EXPECT_EQ(ablauf.Passen(), std::nullopt);
  BruchSetzen(spiel.AktErgebnis, 0, 1, 2);
  EXPECT_EQ(ablauf.Passen(), (Feld{3, 3}));
  BruchSetzen(spiel.AktErgebnis, 0, 2, 4);
  EXPECT_EQ(ablauf.ComputerWahl(), (Feld{3, 3})) << "the computer takes the same value";
}

TEST_F(Ablauf, TheClockRunsOutOnlyForAPersonsTurn) {
  einst.Bedenkzeit = 1;
  Neu();
  ASSERT_TRUE(ablauf.ZugBeginnen(messer));
  ablauf.UhrStarten();
  for (int tick = 1; tick <= 10; ++tick) EXPECT_EQ(ablauf.Ticken(), Tick::Weiter) << tick;
  spiel.MeldungOffen = true;
  EXPECT_EQ(ablauf.Ticken(), Tick::Ignoriert);
  spiel.MeldungOffen = false;
  ablauf.ComputerBeginnt(std::nullopt);
  EXPECT_EQ(ablauf.Ticken(), Tick::Weiter) << "the disc goes on, the turn stays";
  ablauf.ComputerEndet(std::nullopt);
  EXPECT_TRUE(ablauf.Spieler1AmZug());
  EXPECT_EQ(ablauf.Ticken(), Tick::Abgelaufen);
  EXPECT_FALSE(ablauf.Spieler1AmZug());
  einst.Bedenkzeit = 0;
  EXPECT_EQ(ablauf.Ticken(), Tick::Ignoriert) << "no limit, no time-out";
}

TEST_F(Ablauf, TestAndDauerReplaceTheSettingsAtEveryGame) {
  struct Fall {
    Automatik automatik;
    const char* spieler1;
    const char* spieler2;
    std::int32_t bedenkzeit, tempo;
  } const faelle[] = {{Automatik::Keine, "Anna", "Ben", 30, 1},
                      {Automatik::Test, "Anna", "PC", 60, 9},
                      {Automatik::Dauer, "PC", "PC", 15, 9}};
  for (const Fall& f : faelle) {
    einst = Spieleinstellungen{"Anna", "Ben"};
    einst.Aufgabenart = 101;
    ablauf.Init(f.automatik, messer);
    EXPECT_EQ(einst.Spieler1, f.spieler1);
    EXPECT_EQ(einst.Spieler2, f.spieler2);
    EXPECT_EQ(einst.Bedenkzeit, f.bedenkzeit);
    EXPECT_EQ(einst.Cursortempo, f.tempo);
  }
  EXPECT_EQ(AutomatikAus("dauer"), Automatik::Dauer);
  EXPECT_EQ(AutomatikAus("Test"), Automatik::Keine);
  EXPECT_EQ(AutomatikAus("-bkg"), Automatik::Keine);
}

TEST_F(Ablauf, TheTurnLogTellsEachEventInOrder) {
  Mitschrift log;
  ablauf.SetzeProtokoll(&log);
  einst.Spieler2 = "PC";
  Neu(3);
  ASSERT_TRUE(ablauf.ZugBeginnen(messer));
  ablauf.Druecken(Passendes(false));
  ablauf.MeldungAuf("Schade!\rDas war leider falsch!");
  ablauf.MeldungZu();
  ablauf.ZugWechseln();
  ASSERT_TRUE(ablauf.ZugBeginnen(messer));
  const auto wahl = ablauf.ComputerWahl();
  ablauf.ComputerBeginnt(wahl);
  ablauf.ComputerEndet(wahl);
  ASSERT_EQ(log.zeilen.size(), 8u);
  EXPECT_EQ(log.zeilen[0], "spiel art=110 computer1=0 computer2=1");
  EXPECT_TRUE(log.zeilen[1].starts_with("aufgabe brett=1 feld=")) << log.zeilen[1];
  EXPECT_TRUE(log.zeilen[2].starts_with("druck brett=1 feld=")) << log.zeilen[2];
  EXPECT_TRUE(log.zeilen[2].ends_with(" falsch")) << log.zeilen[2];
  EXPECT_EQ(log.zeilen[3], "meldung-auf Schade! Das war leider falsch!");
  EXPECT_EQ(log.zeilen[4], "meldung-zu");
  EXPECT_TRUE(log.zeilen[5].starts_with("aufgabe brett=2 ")) << log.zeilen[5];
  EXPECT_TRUE(log.zeilen[5].ends_with(" computer=1")) << log.zeilen[5];
  EXPECT_TRUE(log.zeilen[6].starts_with("computer-beginnt brett=2")) << log.zeilen[6];
  EXPECT_TRUE(log.zeilen[7].starts_with("computer brett=2")) << log.zeilen[7];
}

}  // namespace
