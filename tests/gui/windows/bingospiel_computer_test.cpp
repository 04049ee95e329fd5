// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's computer opponent and the moments around a turn: its
// glide and choice, the win and "&Nochmal", automatic play, and input that
// arrives while the computer moves, a message is up or the window is closed.
#include "tests/gui/windows/spielfenster.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace {

TEST_F(Spielfenster, TheComputerTakesTheFirstFittingCellColumnByColumn) {
  // Picture tasks never come fresh, so the answer on show is one of the board's.
  auto fenster = spiel(120, "Anna", "PC", ErsteAufgabe::Nein);
  TBingoForm& f = *fenster;
  for (MyButton& z : Spiel.Brett2.Zellen) BruchSetzen(z.Ergebnis, 0, 1, 2);
  BruchSetzen(Spiel.Brett2(1, 1).Ergebnis, 0, 1, 3);
  BruchSetzen(Spiel.Brett2(1, 2).Ergebnis, 0, 2, 4);  // same value, other form
  Spiel.Spieler1AmZug = false;
  f.Ablauf().NeueAufgabe();
  ZugAbwarten(f);
  if (BruchVergleich(Spiel.AktErgebnis, Spiel.Brett2(1, 1).Ergebnis) == '=') {
    EXPECT_FALSE(Spiel.Brett2(1, 1).Frei);
  } else {
    EXPECT_TRUE(Spiel.Brett2(1, 1).Frei);
    EXPECT_FALSE(Spiel.Brett2(1, 2).Frei) << "column 1, row 2 comes before column 2";
  }
  EXPECT_TRUE(Spiel.Spieler1AmZug) << "then it is the human's turn";
  ASSERT_FALSE(zeiger.wege.empty());
  EXPECT_EQ(zeiger.hand, 0) << "the pointer shape is restored";
}

TEST_F(Spielfenster, TheComputerGlidesToTheCellItTakes) {
  Einst.Aufgabenart = 120;
  auto f = spiel(120, "PC", "Ben");
  MyButton* genommen = nullptr;
  for (MyButton& z : Spiel.Brett1.Zellen) {
    if (!z.Frei) genommen = &z;
  }
  ASSERT_NE(genommen, nullptr);
  const Zellansicht a = ansicht(*f, *genommen);
  const QPoint ziel = f->mapToGlobal(QPoint(0, 0)) - ClientVersatz() + f->PaintBox1->pos() +
                      QPoint(a.X + a.Breite / 2 + 4, a.Y + a.Hoehe / 2 + 23);
  const Punkt ende = zeiger.wege.back();
  EXPECT_LE(std::abs(ende.x - ziel.x()), Einst.Cursortempo + 5);
  EXPECT_LE(std::abs(ende.y - ziel.y()), Einst.Cursortempo + 5);
}

TEST_F(Spielfenster, ComputerWithoutAFittingCellPressesPassVisibly) {
  auto f = spiel(101, "Anna", "PC");
  bool gedrueckt = false;
  takt.beimBedienen = [&] { gedrueckt = gedrueckt || f->PassButton->isChecked(); };
  // Twenty taken cells without a full line; the five open ones hold an answer
  // no addition task has. The computer finds a fitting cell unless a fresh
  // task came up, which some seed soon brings.
  bool gepasst = false;
  for (std::uint32_t seed = 1; seed <= 100 && !gepasst; ++seed) {
    for (int k = 1; k <= 5; ++k) {
      for (int l = 1; l <= 5; ++l) {
        MyButton& z = Spiel.Brett2(k, l);
        z.Frei = k == (2 * l) % 5 + 1;
        if (z.Frei) BruchSetzen(z.Ergebnis, 9, 0, 0);
      }
    }
    Spiel.Spieler1AmZug = false;
    Spiel.SpielAus = false;
    kontext.Aufgabenzufall.Seed(seed);
    f->Ablauf().NeueAufgabe();
    ZugAbwarten(*f);
    gepasst = Spiel.Brett2(5, 2).Frei && Spiel.Brett2(3, 1).Frei && Spiel.Brett2(1, 5).Frei &&
              Spiel.Brett2(2, 3).Frei && Spiel.Brett2(4, 4).Frei;
  }
  ASSERT_TRUE(gepasst);
  EXPECT_TRUE(gedrueckt) << "the press is shown";
  EXPECT_FALSE(f->PassButton->isChecked());
  EXPECT_FALSE(f->PassButton->isCheckable());
  EXPECT_TRUE(Spiel.Spieler1AmZug) << "then it is the human's turn";
  const Punkt ende = zeiger.wege.back();
  const QPoint ziel = f->mapToGlobal(QPoint(0, 0)) - ClientVersatz() + f->PassButton->pos() +
                      QPoint(f->PassButton->width() / 2, f->PassButton->height() / 2 + 20);
  EXPECT_LE(std::abs(ende.x - ziel.x()), Einst.Cursortempo + 5);
  EXPECT_LE(std::abs(ende.y - ziel.y()), Einst.Cursortempo + 5);
}

TEST_F(Spielfenster, AFullLineWinsAndNochmalStartsANewGame) {
  auto f = spiel(110, "Anna", "Ben");
  for (int l = 1; l <= 4; ++l) Spiel.Brett1(2, l).Frei = false;
  MyButton& letzte = Spiel.Brett1(2, 5);
  Spiel.AktErgebnis = letzte.Ergebnis;
  klick(*f, letzte);
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].caption, QStringLiteral("Gratulation!"));
  EXPECT_EQ(dialoge.gezeigt[0].text, QStringLiteral("Anna hat gewonnen!"));
  EXPECT_EQ(dialoge.gezeigt[0].symbol, Symbol::Ausruf);
  EXPECT_TRUE(Spiel.SpielAus);
  EXPECT_EQ(f->PassButton->text(), QStringLiteral("&Nochmal"));

  // After the end: presses and ticks change nothing.
  klick(*f, Spiel.Brett1(4, 4));
  f->Timer1Timer();
  EXPECT_TRUE(Spiel.Brett1(4, 4).Frei);

  f->PassButton->click();
  EXPECT_FALSE(Spiel.SpielAus);
  EXPECT_TRUE(Spiel.Spieler1AmZug);
  EXPECT_EQ(f->PassButton->text(), QStringLiteral("Ich &passe"));
  for (const MyButton& z : Spiel.Brett1.Zellen) EXPECT_TRUE(z.Frei);
}

// With "BingoZeit=ja" the win message tells the time of day in two more lines.
TEST_F(Spielfenster, WinMessageWithTheTimeOfDay) {
  Einst.Aufgabenart = 110;
  Einst.Spieler1 = "Anna";
  Einst.Spieler2 = "Ben";
  TBingoForm f(kontext);
  f.ZeitAnzeigen = true;
  f.Init();
  f.show();
  f.FormActivate();
  for (int l = 1; l <= 4; ++l) Nehmen(Spiel.Brett1(2, l));
  Spiel.AktErgebnis = Spiel.Brett1(2, 5).Ergebnis;
  klick(f, Spiel.Brett1(2, 5));
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].caption, QStringLiteral("Gratulation!"));
  EXPECT_EQ(dialoge.gezeigt[0].symbol, Symbol::Ausruf);
  const QStringList zeilen = dialoge.gezeigt[0].text.split(QLatin1Char('\r'));
  ASSERT_EQ(zeilen.size(), 4);
  EXPECT_EQ(zeilen[0], QStringLiteral("Anna hat gewonnen!"));
  EXPECT_EQ(zeilen[1], QString());
  EXPECT_EQ(zeilen[2], QStringLiteral("Genaue Zeit:"));
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d Uhr (1 Sekunde|([02-9]|\\d\\d) Sekunden)$"))
          .match(zeilen[3])
          .hasMatch())
      << zeilen[3].toStdString();
}

TEST_F(Spielfenster, DauerLetsTheComputerPlayAWholeGame) {
  kontext.ErstesArgument = "dauer";
  auto f = spiel(101, "Anna", "Ben");
  EXPECT_EQ(Einst.Spieler1, "PC");
  EXPECT_EQ(Einst.Spieler2, "PC");
  EXPECT_EQ(Einst.Bedenkzeit, 15);
  EXPECT_EQ(Einst.Cursortempo, 9);
  EXPECT_TRUE(Spiel.SpielAus);
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].text, QStringLiteral("Der PC hat gewonnen!"));
  EXPECT_EQ(dialoge.gezeigt[0].caption, QStringLiteral("Schade!"));
  EXPECT_EQ(dialoge.gezeigt[0].symbol, Symbol::Stopp);
  EXPECT_TRUE(Gewonnen(Spiel.Brett1) || Gewonnen(Spiel.Brett2));
}

TEST_F(Spielfenster, TestMakesOnlyPlayerTwoTheComputer) {
  kontext.ErstesArgument = "test";
  Einst.Aufgabenart = 101;
  Einst.Spieler1 = "Anna";
  Einst.Spieler2 = "Ben";
  TBingoForm f(kontext);
  f.Init();
  EXPECT_EQ(Einst.Spieler1, "Anna");
  EXPECT_EQ(Einst.Spieler2, "PC");
  EXPECT_EQ(Einst.Bedenkzeit, 60);
  EXPECT_EQ(Einst.Cursortempo, 9);
  EXPECT_TRUE(f.Timer1->isActive());
}

TEST_F(Spielfenster, ATimeOutDuringTheComputersMoveDoesNotSwitchBoards) {
  Einst.Bedenkzeit = 1;
  auto fenster = spiel(120, "Anna", "PC");
  TBingoForm& f = *fenster;
  int ticks = 0;
  bool gewechselt = false;
  takt.beimBedienen = [&] {
    if (!f.ComputerZieht() || ticks++ >= 30) return;
    f.Timer1Timer();
    gewechselt = gewechselt || Spiel.Spieler1AmZug;
  };
  Spiel.Spieler1AmZug = false;
  f.Ablauf().NeueAufgabe();
  ZugAbwarten(f);
  EXPECT_FALSE(gewechselt) << "the turn stays with the computer until its move is done";
  int genommenLinks = 0, genommenRechts = 0;
  for (const MyButton& z : Spiel.Brett1.Zellen) genommenLinks += z.Frei ? 0 : 1;
  for (const MyButton& z : Spiel.Brett2.Zellen) genommenRechts += z.Frei ? 0 : 1;
  EXPECT_GT(ticks, 11) << "the clock ran out during the glide";
  EXPECT_EQ(genommenLinks, 0);
  EXPECT_EQ(genommenRechts, 1);
  EXPECT_TRUE(Spiel.Spieler1AmZug);
}

TEST_F(Spielfenster, PressesDuringTheComputersMoveAreDroppedAndEndeWaitsForIt) {
  auto fenster = spiel(120, "Anna", "PC", ErsteAufgabe::Nein);
  TBingoForm& f = *fenster;
  EXPECT_TRUE(ComputerzugMit(f, [&] {
    f.PassButton->click();
    f.HilfeButton->click();
    f.EndeButton->click();
    EXPECT_TRUE(f.isVisible()) << "closing waits for the move";
  }));
  EXPECT_TRUE(dialoge.gezeigt.empty()) << "pass and help were dropped";
  EXPECT_FALSE(f.isVisible()) << "closed right after the move";
  int genommen = 0;
  for (const MyButton& z : Spiel.Brett2.Zellen) genommen += z.Frei ? 0 : 1;
  EXPECT_EQ(genommen, 1);
}

// "&Nochmal" with the computer first: the new boards, the cleared task area
// and the full clock are on the screen before its first glide, not the old
// game's discs and line.
TEST_F(Spielfenster, NochmalShowsTheNewGameBeforeTheComputersFirstGlide) {
  auto f = spiel(101, "PC", "Ben", ErsteAufgabe::Nein);
  for (int i = 1; i <= 5; ++i) Spiel.Brett1(i, i).Frei = false;
  Nehmen(Spiel.Brett1(1, 1));
  Nehmen(Spiel.Brett2(2, 3));
  f->FormPaint();
  Spiel.SpielAus = true;
  ASSERT_GT(Punkte(f->PaintBox1->flaeche().Bild(), clYellow), 0);

  int schritte = 0, alteScheiben = -1;
  bool uhrVoll = false;
  takt.beimBedienen = [&] {
    if (schritte++ > 0) return;
    const QImage bretter = f->PaintBox1->flaeche().Bild();
    alteScheiben = Punkte(bretter, clYellow) + Punkte(bretter, clLime);
    uhrVoll = LogischesPixel(f->flaeche().Bild(), f->AussenBreite() / 2 + 20,
                             f->AussenHoehe() - 120) == QFarbe(clBlue).rgb();
  };
  f->PassButton->click();
  ZugAbwarten(*f);
  EXPECT_GT(schritte, 1) << "the computer glided";
  EXPECT_EQ(alteScheiben, 0) << "discs of the old game on the screen during the first glide";
  EXPECT_TRUE(uhrVoll);
}

// After the end nothing promises a new task: the help brings none (and no
// "Es kommt eine neue Aufgabe!"), and no clock disc is drawn.
TEST_F(Spielfenster, AfterTheEndNoHelpPromiseAndNoClock) {
  THelpForm hilfe(kontext);
  auto f = spiel(110, "Anna", "Ben");
  f->SetzeHilfefenster(&hilfe);
  for (int l = 1; l <= 4; ++l) Spiel.Brett1(2, l).Frei = false;
  Spiel.AktErgebnis = Spiel.Brett1(2, 5).Ergebnis;
  klick(*f, Spiel.Brett1(2, 5));
  ASSERT_TRUE(Spiel.SpielAus);
  const std::size_t meldungen = dialoge.gezeigt.size();
  f->HilfeButton->click();
  f->HilfeButtonClick();
  EXPECT_EQ(dialoge.gezeigt.size(), meldungen);
  EXPECT_FALSE(hilfe.isVisible());
  f->FormActivate();
  const QRgb mitte =
      LogischesPixel(f->flaeche().Bild(), f->AussenBreite() / 2 + 10, f->AussenHoehe() - 120);
  EXPECT_EQ(mitte, QFarbe(clBtnFace).rgb());
  EXPECT_FALSE(f->Timer1->isActive());
}

// Every input is judged when it is handled: a pass or help that arrives after
// the window closed, or while a message is up (an accelerator clicks its
// button about 100 ms after the key), is dropped; turns stay in order.
TEST_F(Spielfenster, InputArrivingAtTheWrongMomentIsDropped) {
  auto f = spiel(110, "Anna", "PC");
  dialoge.waehrend = [&](const AufgezeichneterDialog&) {
    f->PassButton->click();
    f->HilfeButton->click();
    f->PassButtonClick();
  };
  klick(*f, *zelle(Spiel.Brett1, false));
  EXPECT_EQ(dialoge.gezeigt.size(), 1u) << "one message, none nested in it";
  ZugAbwarten(*f);
  EXPECT_TRUE(Spiel.Spieler1AmZug) << "the computer moved once, then it is Anna's turn";
  int genommen = 0;
  for (const MyButton& z : Spiel.Brett2.Zellen) genommen += z.Frei ? 0 : 1;
  EXPECT_LE(genommen, 1);

  dialoge.waehrend = nullptr;
  f->close();
  ASSERT_FALSE(f->isVisible());
  const bool amZug = Spiel.Spieler1AmZug;
  f->PassButtonClick();
  f->HilfeButtonClick();
  f->PaintBox1MouseDown(Qt::LeftButton, f->Ansicht(1, {1, 1}).X + 10, f->Ansicht(1, {1, 1}).Y + 10);
  f->Timer1Timer();
  EXPECT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(Spiel.Spieler1AmZug, amZug);
  EXPECT_FALSE(f->Timer1->isActive()) << "no clock for a game that is not shown";
}

// A game window shown but not yet activated has no task on show: a click, a
// pass, help or a key that comes before the activation is dropped, and the
// first task, when it comes, is player 1's as ever.
TEST_F(Spielfenster, InputBeforeTheFirstTaskIsDropped) {
  auto f = spiel(110, "Anna", "PC", ErsteAufgabe::Nein);
  ASSERT_TRUE(f->isVisible());
  // The answer of some earlier task, which fits a cell of this board.
  Spiel.AktErgebnis = Spiel.Brett1(2, 2).Ergebnis;
  klick(*f, *zelle(Spiel.Brett1, false));
  klick(*f, Spiel.Brett1(2, 2));
  f->PassButton->click();
  f->HilfeButtonClick();
  QTest::keyClick(f->PaintBox1, Qt::Key_Return);
  EXPECT_TRUE(dialoge.gezeigt.empty()) << "nothing judged, no help";
  EXPECT_TRUE(Spiel.Spieler1AmZug) << "the turn has not passed";
  for (const MyButton& z : Spiel.Brett1.Zellen) EXPECT_TRUE(z.Frei);
  f->FormActivate();
  EXPECT_TRUE(Spiel.Spieler1AmZug);
  EXPECT_TRUE(Spiel.AufgabeGezeigt);
  klick(*f, *zelle(Spiel.Brett1, false));
  EXPECT_EQ(dialoge.gezeigt.size(), 1u) << "now a press counts";
  ZugAbwarten(*f);
}

// The fixture's wait for the computer's move gives up at its deadline with a
// failure that says so, rather than silently: here the clock never moves on,
// so the glide never ends.
TEST_F(Spielfenster, WaitingForAMoveThatNeverEndsFailsWithAMessage) {
  class StehenderTakt final : public Takt {
   public:
    std::uint32_t Ticks() override { return 0; }
    void Nach(std::uint32_t, QObject*, std::function<void()>) override { ++verlangt; }
    int verlangt = 0;
  } stehend;
  Kontext mitStehendemTakt({&dialoge, &stehend, &zeiger});
  mitStehendemTakt.Einst = Spieleinstellungen{"PC", "Ben"};
  mitStehendemTakt.Einst.Aufgabenart = 120;
  auto f = std::make_unique<TBingoForm>(mitStehendemTakt);
  f->Init();
  f->show();
  f->FormActivate();
  QCoreApplication::processEvents();
  ASSERT_TRUE(f->ComputerZieht());
  ::testing::TestPartResultArray fehler;
  {
    const ::testing::ScopedFakeTestPartResultReporter abfangen(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fehler);
    ZugAbwarten(*f, std::chrono::milliseconds(200));
  }
  EXPECT_GT(stehend.verlangt, 0) << "the glide asked for its first step";
  ASSERT_EQ(fehler.size(), 1);
  EXPECT_TRUE(fehler.GetTestPartResult(0).nonfatally_failed());
  EXPECT_THAT(fehler.GetTestPartResult(0).message(),
              ::testing::HasSubstr("the computer's move did not end within 200 ms"));
}

}  // namespace
