// The game window under the offscreen platform: layout, the turn flow with
// real clicks, the computer opponent and the thinking-time clock. Dialogs,
// ticks and the pointer are doubles; games are seeded.
#include "gui/windows/bingospiel.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/exercises/gesprochen.h"
#include "core/exercises/zufall.h"
#include "core/fractions/gesprochen.h"
#include "core/game/spielwerte.h"
#include "gui/drawing/bruchsatz.h"
#include "gui/platform/bildschirm.h"
#include "gui/platform/palette.h"
#include "gui/windows/hilfe.h"
#include "gui/drawing/zeichnebutton.h"
#include "tests/support/doubles.h"
#include "tests/support/kontrast.h"
#include "tests/support/pixel.h"

namespace {

class Spielfenster : public ::testing::Test {
 protected:
  Spielfenster() {
    ::setenv("TELVARIN_SEED", "4711", 1);
    SetzeBildschirmGroesse(QSize(1280, 1024));
    SetzeErstesArgument("");
    Einst = Spieleinstellungen{};
    Spiel = Spielzustand{};
  }
  ~Spielfenster() override {
    SetzeBildschirmGroesse(std::nullopt);
    SetzeErstesArgument("");
    ::unsetenv("TELVARIN_SEED");
  }

  enum class ErsteAufgabe { Nein, Ja };
  // A game of kind art between the two names, shown, and (by default) with its first task.
  std::unique_ptr<TBingoForm> spiel(std::int32_t art, std::string s1, std::string s2,
                                    ErsteAufgabe erste = ErsteAufgabe::Ja) {
    Einst.Aufgabenart = art;
    Einst.Spieler1 = std::move(s1);
    Einst.Spieler2 = std::move(s2);
    auto f = std::make_unique<TBingoForm>();
    f->Init();
    f->show();
    if (erste == ErsteAufgabe::Ja) {
      f->FormActivate();
      ZugAbwarten(*f);
    }
    return f;
  }

  // The computer moves from the event loop: serves it until the moves are done.
  static void ZugAbwarten(TBingoForm& f) {
    for (int i = 0; i < 1000000 && f.ComputerZieht(); ++i) QCoreApplication::processEvents();
  }

  // Clicks the middle of a cell of the board paint box.
  static void klick(TBingoForm& f, const MyButton& zelle) {
    QTest::mouseClick(f.PaintBox1, Qt::LeftButton, {},
                      QPoint(zelle.X + zelle.Breite / 2, zelle.Y + zelle.Hoehe / 2));
  }

  // A key on the board paint box.
  static void taste(TBingoForm& f, Qt::Key k, int mal = 1) {
    for (int i = 0; i < mal; ++i) QTest::keyClick(f.PaintBox1, k);
  }
  // The focus frame to a cell of the board on turn by keys: to the top-left
  // corner, then down and right.
  static void hin(TBingoForm& f, Feld ziel) {
    taste(f, Qt::Key_Home);
    taste(f, Qt::Key_Up, 5);
    taste(f, Qt::Key_Down, ziel.l - 1);
    taste(f, Qt::Key_Right, ziel.k - 1);
  }
  // Where a cell lies on its board.
  static Feld feldVon(const TBrett& brett, const MyButton& z) {
    const auto i = static_cast<int>(&z - brett.Zellen.data());
    return {i / 5 + 1, i % 5 + 1};
  }
  // Whether the focus frame shows on a cell (a pixel of its left strip).
  static bool rahmen(TBingoForm& f, const MyButton& z) {
    return LogischesPixel(f.PaintBox1->flaeche().Bild(), z.X + 3, z.Y + z.Hoehe / 2) ==
           QFarbe(kFokusFarbe).rgb();
  }

  // An open cell of the board whose answer fits (or does not fit) the answer on show.
  static MyButton* zelle(TBrett& brett, bool passend) {
    for (MyButton& z : brett.Zellen) {
      const char v = BruchVergleich(z.Ergebnis, Spiel.AktErgebnis);
      if (z.Frei && (v == '=' || v == '~') == passend) return &z;
    }
    return nullptr;
  }

  DialogDouble dialoge;
  TaktDouble takt;
  ZeigerDouble zeiger;
};

TEST(Spielmasse, SizesByScreenWidth) {
  struct Fall {
    int breite, zelle, ganz, bruch;
  } const faelle[] = {{640, 46, 24, 14},  {641, 53, 26, 15},  {720, 53, 26, 15}, {800, 60, 29, 17},
                      {1024, 70, 34, 20}, {1025, 80, 38, 22}, {1280, 80, 38, 22}};
  for (const Fall& f : faelle) {
    const Spielmasse m = MasseFuerBildschirmbreite(f.breite);
    EXPECT_EQ(m.Zellgroesse, f.zelle) << f.breite;
    EXPECT_EQ(m.GanzHoehe, f.ganz) << f.breite;
    EXPECT_EQ(m.BruchHoehe, f.bruch) << f.breite;
  }
}

TEST_F(Spielfenster, LayoutFollowsTheCellSize) {
  SetzeBildschirmGroesse(QSize(640, 480));
  Einst.Aufgabenart = 101;
  TBingoForm f;
  EXPECT_EQ(f.PaintBox1->Satz.BruchHoehe, 14);
  f.Init();
  EXPECT_EQ(f.PaintBox1->geometry(), QRect(16, 45, 520, 231));
  EXPECT_EQ(f.AussenBreite(), 546);
  EXPECT_EQ(f.PaintBox2->geometry(), QRect(10, 286, 546 / 4, 100));
  EXPECT_EQ(f.AussenHoehe(), 231 + 100 + 85);
  for (QPushButton* k : {f.PassButton, f.EndeButton, f.HilfeButton}) {
    EXPECT_EQ(k->geometry().bottom() + 1, f.height() - 17) << k->text().toStdString();
  }
  EXPECT_EQ(f.HilfeButton->x(), 546 / 2 - 56 / 2);
  EXPECT_EQ(f.PassButton->x(), 546 / 2 - 57 / 2 - 100);
  EXPECT_EQ(f.EndeButton->x(), 546 / 2 - 57 / 2 + 100);
}

// Every kind has its help, the pies and bars of 120 as well.
TEST_F(Spielfenster, PictureKindsHaveATallTaskBoxAndEveryKindAHelpButton) {
  struct Fall {
    int schirm, art, hoehe;
    bool hilfe;
  } const faelle[] = {{1280, 120, 190, true},
                      {1024, 123, 190, true},
                      {800, 123, 150, true},
                      {1280, 101, 100, true}};
  for (const Fall& fall : faelle) {
    SetzeBildschirmGroesse(QSize(fall.schirm, 768));
    Einst.Aufgabenart = fall.art;
    TBingoForm f;
    f.Init();
    EXPECT_EQ(f.PaintBox2->height(), fall.hoehe) << fall.art << " at " << fall.schirm;
    EXPECT_EQ(f.HilfeButton->isVisibleTo(&f), fall.hilfe) << fall.art;
  }
}

// A picture fills its task box; the whole pizza lies in the box, and the box
// keeps from the window's bottom edge the 10 pixels it keeps from the left or
// right edge: the pizza does not touch the edge.
TEST_F(Spielfenster, ThePizzaLiesInItsTaskBoxClearOfTheBottomEdge) {
  for (int schirm : {1280, 1024, 800, 640}) {
    SCOPED_TRACE("screen width " + std::to_string(schirm));
    SetzeBildschirmGroesse(QSize(schirm, 1024));
    auto f = spiel(123, "Anna", "Ben");
    const QImage bild = f->grab().toImage();
    const QRect box = f->PaintBox2->geometry();
    ASSERT_EQ(box.left(), 10) << "under player 1's board";
    // The pizza: what is not button face below the boards, left of the buttons.
    const QRgb grund = QFarbe(clBtnFace).rgb();
    QRect pizza;
    for (int y = box.top() - 5; y < f->height(); ++y) {
      for (int x = 0; x < f->PassButton->x(); ++x) {
        if (LogischesPixel(bild, x, y) != grund) pizza |= QRect(x, y, 1, 1);
      }
    }
    ASSERT_FALSE(pizza.isEmpty());
    EXPECT_TRUE(box.contains(pizza)) << "the pizza lies in the task box";
    EXPECT_GE(f->height() - 1 - pizza.bottom(), 10) << "rows clear below the pizza";
    EXPECT_EQ(f->height() - 1 - box.bottom(), 10) << "the task box's margin";
  }
}

TEST_F(Spielfenster, InitFillsBoardsWithUniqueAnswersAndPlayerOneBegins) {
  Einst.Aufgabenart = 203;
  TBingoForm f;
  f.Init();
  EXPECT_TRUE(Spiel.Spieler1AmZug);
  EXPECT_EQ(f.PassButton->text(), QStringLiteral("Ich &passe"));
  for (const TBrett* b : {&Spiel.Brett1, &Spiel.Brett2}) {
    for (std::size_t i = 0; i < 25; ++i) {
      const MyButton& z = b->Zellen[i];
      EXPECT_TRUE(z.Frei);
      EXPECT_EQ(z.Zustand, 1);
      EXPECT_GT(z.Ergebnis.Breite, 2) << "measured for centring";
      for (std::size_t j = 0; j < i; ++j) {
        const TBruch& a = b->Zellen[j].Ergebnis;
        EXPECT_FALSE(a.Ganze == z.Ergebnis.Ganze && a.Zaehler == z.Ergebnis.Zaehler &&
                     a.Nenner == z.Ergebnis.Nenner);
      }
    }
  }
  EXPECT_EQ(Spiel.Brett1(2, 3).X, 80);
  EXPECT_EQ(Spiel.Brett1(2, 3).Y, 160);
  EXPECT_EQ(Spiel.Brett2(1, 1).X, 5 * 80 + 50);
  EXPECT_EQ(Spiel.Brett2(1, 1).Farbe, clLime);
  EXPECT_EQ(Spiel.Brett1(1, 1).Breite, 74);
}

TEST_F(Spielfenster, ARightPressTakesTheCellAndPassesTheTurn) {
  auto f = spiel(110, "Anna", "Ben");
  MyButton* z = zelle(Spiel.Brett1, true);
  ASSERT_NE(z, nullptr);
  klick(*f, *z);
  EXPECT_FALSE(z->Frei);
  EXPECT_EQ(z->Zustand, 2);
  EXPECT_FALSE(Spiel.Spieler1AmZug);
  EXPECT_TRUE(dialoge.gezeigt.empty());
  // The disc in yellow is drawn at the cell's middle.
  EXPECT_EQ(LogischesPixel(f->PaintBox1->flaeche().Bild(), z->X + z->Breite / 2, z->Y + 8),
            QFarbe(clYellow).rgb());
}

TEST_F(Spielfenster, AWrongPressIsToldAndCostsTheTurn) {
  auto f = spiel(110, "Anna", "Ben");
  MyButton* z = zelle(Spiel.Brett1, false);
  ASSERT_NE(z, nullptr);
  bool meldungOffen = false;
  dialoge.waehrend = [&](const AufgezeichneterDialog&) { meldungOffen = Spiel.MeldungOffen; };
  klick(*f, *z);
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  const AufgezeichneterDialog& d = dialoge.gezeigt[0];
  EXPECT_EQ(d.typ, DialogTyp::Fehler);
  EXPECT_EQ(d.text, QStringLiteral("Schade! Das war leider falsch!"));
  EXPECT_EQ(d.pos, QPoint(f->AussenBreite() / 2, f->AussenHoehe() / 2));
  EXPECT_TRUE(meldungOffen);
  EXPECT_FALSE(Spiel.MeldungOffen);
  EXPECT_TRUE(z->Frei);
  EXPECT_FALSE(Spiel.Spieler1AmZug);
}

TEST_F(Spielfenster, AWrongPressIsShownUntilConfirmedWithOk) {
  auto f = spiel(110, "Anna", "Ben");
  dialoge.antworten = {Antwort::Abgebrochen, Antwort::Abgebrochen, Antwort::Ok};
  klick(*f, *zelle(Spiel.Brett1, false));
  EXPECT_EQ(dialoge.gezeigt.size(), 3u);
}

TEST_F(Spielfenster, PressesOnTheOtherBoardOrOnACellBorderDoNothing) {
  auto f = spiel(110, "Anna", "Ben");
  const MyButton& links = Spiel.Brett1(2, 2);
  const MyButton& rechts = Spiel.Brett2(2, 2);
  for (QPoint p : {QPoint(rechts.X + 10, rechts.Y + 10), QPoint(links.X, links.Y + 10),
                   QPoint(links.X + links.Breite, links.Y + 10), QPoint(links.X + 10, links.Y),
                   QPoint(links.X + links.Breite + 3, links.Y + 10)}) {
    QTest::mouseClick(f->PaintBox1, Qt::LeftButton, {}, p);
  }
  EXPECT_TRUE(Spiel.Spieler1AmZug);
  EXPECT_TRUE(dialoge.gezeigt.empty());
  for (const TBrett* b : {&Spiel.Brett1, &Spiel.Brett2}) {
    for (const MyButton& z : b->Zellen) EXPECT_TRUE(z.Frei);
  }
}

TEST_F(Spielfenster, AWrongPassShowsTheSolutionInRedAndRestoresTheCell) {
  auto f = spiel(110, "Anna", "Ben");
  // The task on show is always from the board here unless a fresh one came up.
  MyButton* loesung = nullptr;
  for (MyButton& z : Spiel.Brett1.Zellen) {
    if (BruchVergleich(z.Ergebnis, Spiel.AktErgebnis) == '=') loesung = &z;
  }
  ASSERT_NE(loesung, nullptr);
  dialoge.waehrend = [&](const AufgezeichneterDialog& d) {
    EXPECT_EQ(d.text, QStringLiteral("Das ist die Lösung!"));
    EXPECT_EQ(d.typ, DialogTyp::Fehler);
    EXPECT_FALSE(loesung->Frei);
    EXPECT_EQ(loesung->Farbe, clRed);
    EXPECT_EQ(loesung->Zustand, 4);
    EXPECT_EQ(LogischesPixel(f->PaintBox1->flaeche().Bild(), loesung->X + loesung->Breite / 2,
                             loesung->Y + 8),
              QFarbe(clRed).rgb());
  };
  f->PassButton->click();
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  const QPoint ecke = f->mapToGlobal(QPoint(0, 0)) - ClientVersatz() + f->PaintBox1->pos() +
                      QPoint(Spiel.Brett2(1, 1).X, Spiel.Brett2(1, 1).Y);
  EXPECT_EQ(dialoge.gezeigt[0].pos, ecke) << "over the other board's corner";
  EXPECT_TRUE(loesung->Frei);
  EXPECT_EQ(loesung->Farbe, clYellow);
  EXPECT_EQ(loesung->Zustand, 1);
  EXPECT_FALSE(Spiel.Spieler1AmZug);
}

TEST_F(Spielfenster, SameValueInAnotherFormIsARightPressAndARightPass) {
  auto f = spiel(110, "Anna", "Ben");
  MyButton& z = Spiel.Brett1(3, 3);
  BruchSetzen(z.Ergebnis, 0, 1, 2);
  for (MyButton& andere : Spiel.Brett1.Zellen) {
    if (&andere != &z && BruchVergleich(andere.Ergebnis, z.Ergebnis) != '#') {
      BruchSetzen(andere.Ergebnis, 7, 0, 0);  // no other cell fits 1/2
    }
  }
  BruchSetzen(Spiel.AktErgebnis, 0, 2, 4);
  f->PassButton->click();
  EXPECT_TRUE(dialoge.gezeigt.empty()) << "the pass looks for the identical form only";
  Spiel.Spieler1AmZug = true;
  BruchSetzen(Spiel.AktErgebnis, 0, 2, 4);
  klick(*f, z);
  EXPECT_FALSE(z.Frei) << "the press accepts the same value";
  EXPECT_TRUE(dialoge.gezeigt.empty());
}

TEST_F(Spielfenster, TheComputerTakesTheFirstFittingCellColumnByColumn) {
  // Picture tasks never come fresh, so the answer on show is one of the board's.
  auto fenster = spiel(120, "Anna", "PC", ErsteAufgabe::Nein);
  TBingoForm& f = *fenster;
  for (MyButton& z : Spiel.Brett2.Zellen) BruchSetzen(z.Ergebnis, 0, 1, 2);
  BruchSetzen(Spiel.Brett2(1, 1).Ergebnis, 0, 1, 3);
  BruchSetzen(Spiel.Brett2(1, 2).Ergebnis, 0, 2, 4);  // same value, other form
  Spiel.Spieler1AmZug = false;
  f.NeueAufgabe();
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
  const QPoint ziel =
      f->mapToGlobal(QPoint(0, 0)) - ClientVersatz() + f->PaintBox1->pos() +
      QPoint(genommen->X + genommen->Breite / 2 + 4, genommen->Y + genommen->Hoehe / 2 + 23);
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
    Zufallsgenerator().Seed(seed);
    f->NeueAufgabe();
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

TEST_F(Spielfenster, WinMessageWithTheTimeOfDay) {
  Einst.Aufgabenart = 110;
  Einst.Spieler1 = "PC";
  Einst.Spieler2 = "Ben";
  TBingoForm f;
  f.ZeitAnzeigen = true;
  f.Init();
  for (int i = 1; i <= 5; ++i) Spiel.Brett1(i, i).Frei = false;
  f.SpielEnde();
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].caption, QStringLiteral("Schade!"));
  EXPECT_EQ(dialoge.gezeigt[0].symbol, Symbol::Stopp);
  const QStringList zeilen = dialoge.gezeigt[0].text.split(QLatin1Char('\r'));
  ASSERT_EQ(zeilen.size(), 4);
  EXPECT_EQ(zeilen[0], QStringLiteral("Der PC hat gewonnen!"));
  EXPECT_EQ(zeilen[1], QString());
  EXPECT_EQ(zeilen[2], QStringLiteral("Genaue Zeit:"));
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d Uhr (1 Sekunde|([02-9]|\\d\\d) Sekunden)$"))
          .match(zeilen[3])
          .hasMatch())
      << zeilen[3].toStdString();
}

TEST_F(Spielfenster, DauerLetsTheComputerPlayAWholeGame) {
  SetzeErstesArgument("dauer");
  auto f = spiel(101, "Anna", "Ben");
  EXPECT_EQ(Einst.Spieler1, "PC");
  EXPECT_EQ(Einst.Spieler2, "PC");
  EXPECT_EQ(Einst.Bedenkzeit, 15);
  EXPECT_EQ(Einst.Cursortempo, 9);
  EXPECT_TRUE(Spiel.SpielAus);
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].text, QStringLiteral("Der PC hat gewonnen!"));
  EXPECT_TRUE(Gewonnen(Spiel.Brett1) || Gewonnen(Spiel.Brett2));
}

TEST_F(Spielfenster, TestMakesOnlyPlayerTwoTheComputer) {
  SetzeErstesArgument("test");
  Einst.Aufgabenart = 101;
  Einst.Spieler1 = "Anna";
  Einst.Spieler2 = "Ben";
  TBingoForm f;
  f.Init();
  EXPECT_EQ(Einst.Spieler1, "Anna");
  EXPECT_EQ(Einst.Spieler2, "PC");
  EXPECT_EQ(Einst.Bedenkzeit, 60);
  EXPECT_EQ(Einst.Cursortempo, 9);
  EXPECT_TRUE(f.Timer1->isActive());
}

// The thinking time over its whole range: the step is computed in floating point,
// so the largest time gives a tiny positive step (no 32-bit overflow) and the
// turn does not pass for a long while; a time of 1 passes it on the 11th tick
// (ten steps of 36 degrees reach exactly 360, which is not yet over); no time
// limit draws no disc and never passes the turn.
TEST_F(Spielfenster, ThinkingTimeOverItsWholeRange) {
  // With 30, the turn passes on the 301st tick: 1.2 is not exact in binary, and
  // after 300 steps the sum is just under 360.
  struct Fall {
    std::int32_t zeit;
    int wechselBeiTick;  ///< 0: not within the ticks
  } const faelle[] = {{1, 11}, {30, 301}, {INT32_MAX, 0}, {0, 0}, {-5, 0}, {INT32_MIN, 0}};
  constexpr int kTicks = 1000;
  for (const Fall& fall : faelle) {
    Spiel = Spielzustand{};
    Einst.Bedenkzeit = fall.zeit;
    auto f = spiel(110, "Anna", "Ben");
    const QPoint mitte(f->AussenBreite() / 2, f->AussenHoehe() - 120);
    const auto scheibe = [&] {
      return LogischesPixel(f->flaeche().Bild(), mitte.x() + 10, mitte.y() + 5) ==
             QFarbe(clBlue).rgb();
    };
    if (fall.zeit > 0) {
      EXPECT_TRUE(std::isfinite(f->WinkelSchritt())) << fall.zeit;
      EXPECT_GT(f->WinkelSchritt(), 0.0) << fall.zeit;
      EXPECT_DOUBLE_EQ(f->WinkelSchritt(), 360.0 / (10.0 * fall.zeit)) << fall.zeit;
    }
    EXPECT_EQ(scheibe(), fall.zeit > 0) << fall.zeit;

    int wechsel = 0;
    for (int tick = 1; tick <= kTicks && wechsel == 0; ++tick) {
      f->Timer1Timer();
      if (!Spiel.Spieler1AmZug) wechsel = tick;
    }
    EXPECT_EQ(wechsel, fall.wechselBeiTick) << fall.zeit;
    if (fall.zeit > 0 && wechsel == 0) {
      const double summe = kTicks * f->WinkelSchritt();
      EXPECT_NEAR(f->Verstrichen(), summe, 1e-12 * summe) << fall.zeit;
    } else {
      EXPECT_DOUBLE_EQ(f->Verstrichen(), 0.0) << "a new turn restarts the clock, none never runs";
    }
    EXPECT_EQ(scheibe(), fall.zeit > 0) << "the disc is not wiped before its time: " << fall.zeit;
  }
}

// Names of any length and script are drawn in the band above the boards and
// nowhere else: very long ones (centred, so their middle shows), right-to-left
// Arabic, emoji with skin tones and joiners, combining accents.
TEST_F(Spielfenster, NamesOfAnyLengthAndScriptStayInTheirBand) {
  auto vorlage = spiel(110, "A", "B");
  const QImage bezug = vorlage->flaeche().Bild();
  const int oben = vorlage->PaintBox1->y() * static_cast<int>(bezug.devicePixelRatio());
  vorlage.reset();
  const QRect unten(0, oben, bezug.width(), bezug.height() - oben);

  std::string lang2;
  for (int i = 0; i < 5000; ++i) lang2 += "ä€";
  const std::pair<std::string, std::string> faelle[] = {
      {std::string(10000, 'W'), lang2},
      {"مريم", "عبد الله"},
      {"Anna \U0001F600\U0001F44D\U0001F3FD",
       "\U0001F469\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466\U0001F3F3\uFE0F\u200D"
       "\U0001F308"},
      {"Zoe\u0308 Ame\u0301lie", "n\u0303\u0323o\u0302\u0301\u0300"},
  };
  // Counts the band's pixels in a colour.
  const auto imBand = [&](const QImage& bild, TColor farbe) {
    int n = 0;
    for (int y = 0; y < oben; ++y) {
      for (int x = 0; x < bild.width(); ++x) {
        n += (bild.pixel(x, y) | 0xFF000000u) == QFarbe(farbe).rgb();
      }
    }
    return n;
  };
  for (const auto& [name1, name2] : faelle) {
    Spiel = Spielzustand{};
    auto f = spiel(110, name1, name2);
    f->FormPaint();
    EXPECT_GT(imBand(f->flaeche().Bild(), clYellow), 0) << name1.substr(0, 40);
    Spiel.Spieler1AmZug = false;
    f->NamenZeigen();
    const QImage bild = f->flaeche().Bild();
    EXPECT_GT(imBand(bild, clLime), 0) << name2.substr(0, 40);
    EXPECT_TRUE(bild.copy(unten) == bezug.copy(unten)) << name1.substr(0, 40);
  }
}

TEST_F(Spielfenster, NoTimeOutWhileAMessageIsUp) {
  Einst.Bedenkzeit = 1;
  auto f = spiel(110, "Anna", "Ben");
  dialoge.waehrend = [&](const AufgezeichneterDialog&) {
    for (int i = 0; i < 20; ++i) f->Timer1Timer();
  };
  klick(*f, *zelle(Spiel.Brett1, false));
  EXPECT_FALSE(Spiel.Spieler1AmZug) << "one switch for the wrong press, none for ticks";
}

TEST_F(Spielfenster, TheClockDiscIsDrawnOnlyWithAThinkingTime) {
  for (int zeit : {30, 0}) {
    Einst.Bedenkzeit = zeit;
    auto f = spiel(110, "Anna", "Ben");
    const QRgb mitte =
        LogischesPixel(f->flaeche().Bild(), f->AussenBreite() / 2 - 1, f->AussenHoehe() - 120 + 10);
    EXPECT_EQ(mitte, QFarbe(zeit > 0 ? clBlue : clBtnFace).rgb()) << "Bedenkzeit " << zeit;
  }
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
  f.NeueAufgabe();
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
  bool einmal = false;
  takt.beimBedienen = [&] {
    if (!f.ComputerZieht() || einmal) return;
    einmal = true;
    f.PassButton->click();
    f.HilfeButton->click();
    f.EndeButton->click();
    EXPECT_TRUE(f.isVisible()) << "closing waits for the move";
  };
  Spiel.Spieler1AmZug = false;
  f.NeueAufgabe();
  ZugAbwarten(f);
  EXPECT_TRUE(einmal);
  EXPECT_TRUE(dialoge.gezeigt.empty()) << "pass and help were dropped";
  EXPECT_FALSE(f.isVisible()) << "closed right after the move";
  int genommen = 0;
  for (const MyButton& z : Spiel.Brett2.Zellen) genommen += z.Frei ? 0 : 1;
  EXPECT_EQ(genommen, 1);
}

// Pixels of a colour on a retained image.
int Punkte(const QImage& bild, TColor farbe) {
  int n = 0;
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x)
      n += (bild.pixel(x, y) | 0xFF000000u) == QFarbe(farbe).rgb();
  }
  return n;
}

// "&Nochmal" with the computer first: the new boards, the cleared task area
// and the full clock are on the screen before its first glide, not the old
// game's discs and line.
TEST_F(Spielfenster, NochmalShowsTheNewGameBeforeTheComputersFirstGlide) {
  auto f = spiel(101, "PC", "Ben", ErsteAufgabe::Nein);
  for (int i = 1; i <= 5; ++i) Spiel.Brett1(i, i).Frei = false;
  Spiel.Brett1(1, 1).Zustand = 2;
  Spiel.Brett2(2, 3).Frei = false;
  Spiel.Brett2(2, 3).Zustand = 2;
  f->FormPaint();
  f->SpielEnde();
  ASSERT_TRUE(Spiel.SpielAus);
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
  THelpForm hilfe;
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
  f->PaintBox1MouseDown(Qt::LeftButton, Spiel.Brett1(1, 1).X + 10, Spiel.Brett1(1, 1).Y + 10);
  f->Timer1Timer();
  EXPECT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(Spiel.Spieler1AmZug, amZug);
  EXPECT_FALSE(f->Timer1->isActive()) << "no clock for a game that is not shown";
}

// ---------------------------------------------------------------- keyboard

// The frame starts on the centre of the board on turn; arrows move it and stop
// at the edges, Home and End go to the row's first and last cell. Only the
// framed cell shows it.
TEST_F(Spielfenster, ArrowsHomeAndEndMoveTheFocusFrameWithinTheBoard) {
  auto f = spiel(110, "Anna", "Ben");
  ASSERT_EQ(f->FokusGezeichnet(), (std::pair{1, Feld{3, 3}}));
  EXPECT_TRUE(rahmen(*f, Spiel.Brett1(3, 3)));
  struct Schritt {
    Qt::Key taste;
    int mal;
    Feld danach;
  } const schritte[] = {
      {Qt::Key_Left, 1, {2, 3}},  {Qt::Key_Left, 4, {1, 3}},  {Qt::Key_Up, 7, {1, 1}},
      {Qt::Key_Right, 2, {3, 1}}, {Qt::Key_End, 1, {5, 1}},   {Qt::Key_Right, 3, {5, 1}},
      {Qt::Key_Down, 9, {5, 5}},  {Qt::Key_Home, 1, {1, 5}},  {Qt::Key_Up, 1, {1, 4}},
  };
  for (const Schritt& s : schritte) {
    taste(*f, s.taste, s.mal);
    EXPECT_EQ(f->FokusFeld(1), s.danach) << s.danach.k << "," << s.danach.l;
    EXPECT_EQ(f->FokusGezeichnet(), (std::pair{1, s.danach}));
  }
  int gerahmt = 0;
  for (const TBrett* b : {&Spiel.Brett1, &Spiel.Brett2}) {
    for (const MyButton& z : b->Zellen) gerahmt += rahmen(*f, z);
  }
  EXPECT_EQ(gerahmt, 1);
  EXPECT_TRUE(rahmen(*f, Spiel.Brett1(1, 4)));
  EXPECT_TRUE(Spiel.Spieler1AmZug) << "moving the frame is no move";
  EXPECT_TRUE(dialoge.gezeigt.empty());
}

// Return and Space press the framed cell as a click at its middle would: a
// right answer takes it, a wrong one is told and costs the turn; on a taken
// cell the same rules as for a click hold.
TEST_F(Spielfenster, ReturnAndSpacePressTheFramedCellAsAClick) {
  for (Qt::Key druck : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
    SCOPED_TRACE(druck);
    Spiel = Spielzustand{};
    dialoge.gezeigt.clear();
    auto f = spiel(110, "Anna", "Ben");
    MyButton* falsch = zelle(Spiel.Brett1, false);
    ASSERT_NE(falsch, nullptr);
    hin(*f, feldVon(Spiel.Brett1, *falsch));
    taste(*f, druck);
    ASSERT_EQ(dialoge.gezeigt.size(), 1u);
    EXPECT_EQ(dialoge.gezeigt[0].text, QStringLiteral("Schade! Das war leider falsch!"));
    EXPECT_EQ(dialoge.gezeigt[0].pos, QPoint(f->AussenBreite() / 2, f->AussenHoehe() / 2));
    EXPECT_TRUE(falsch->Frei);
    EXPECT_FALSE(Spiel.Spieler1AmZug);

    // Ben's turn: his board, his frame in its centre.
    EXPECT_EQ(f->FokusGezeichnet(), (std::pair{2, Feld{3, 3}}));
    MyButton* richtig = zelle(Spiel.Brett2, true);
    ASSERT_NE(richtig, nullptr);
    hin(*f, feldVon(Spiel.Brett2, *richtig));
    taste(*f, druck);
    EXPECT_FALSE(richtig->Frei);
    EXPECT_EQ(richtig->Zustand, 2);
    EXPECT_EQ(dialoge.gezeigt.size(), 1u);
    EXPECT_TRUE(Spiel.Spieler1AmZug);
    EXPECT_EQ(LogischesPixel(f->PaintBox1->flaeche().Bild(), richtig->X + richtig->Breite / 2,
                             richtig->Y + 8),
              QFarbe(clLime).rgb());
  }
}

TEST_F(Spielfenster, ReturnOnATakenCellFollowsTheRulesOfAClick) {
  auto f = spiel(110, "Anna", "Ben");
  // A taken cell whose answer does not fit: wrong, the turn is lost.
  MyButton* z = zelle(Spiel.Brett1, false);
  z->Frei = false;
  z->Zustand = 2;
  hin(*f, feldVon(Spiel.Brett1, *z));
  taste(*f, Qt::Key_Return);
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_FALSE(Spiel.Spieler1AmZug);
  // A taken cell whose answer fits: it stays taken, the turn passes.
  MyButton* t = zelle(Spiel.Brett2, true);
  t->Frei = false;
  t->Zustand = 2;
  hin(*f, feldVon(Spiel.Brett2, *t));
  taste(*f, Qt::Key_Space);
  EXPECT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_FALSE(t->Frei);
  EXPECT_EQ(t->Zustand, 3);
  EXPECT_TRUE(Spiel.Spieler1AmZug);
}

// With two people the frame is on the board of the player on turn; each board
// keeps where its player left it. Keys never act on the other board.
TEST_F(Spielfenster, EachBoardKeepsItsFrameAndKeysActOnlyOnTheBoardOnTurn) {
  auto f = spiel(110, "Anna", "Ben");
  hin(*f, {1, 2});
  f->PassButton->click();
  ASSERT_FALSE(Spiel.Spieler1AmZug);
  EXPECT_EQ(f->FokusGezeichnet(), (std::pair{2, Feld{3, 3}}));
  EXPECT_FALSE(rahmen(*f, Spiel.Brett1(1, 2)));
  taste(*f, Qt::Key_Down);
  EXPECT_EQ(f->FokusFeld(2), (Feld{3, 4}));
  EXPECT_EQ(f->FokusFeld(1), (Feld{1, 2})) << "Anna's board is not moved by Ben's keys";
  f->PassButton->click();
  ASSERT_TRUE(Spiel.Spieler1AmZug);
  EXPECT_EQ(f->FokusGezeichnet(), (std::pair{1, Feld{1, 2}}));
  EXPECT_TRUE(rahmen(*f, Spiel.Brett1(1, 2)));
  EXPECT_FALSE(rahmen(*f, Spiel.Brett2(3, 4)));
  for (const TBrett* b : {&Spiel.Brett1, &Spiel.Brett2}) {
    for (const MyButton& z : b->Zellen) EXPECT_TRUE(z.Frei);
  }
}

// P passes, H asks for help, E ends, as their buttons; after the end the pass
// button reads "&Nochmal": then P does nothing and N starts a new game, whose
// frame starts in the centre again.
TEST_F(Spielfenster, LettersWorkTheButtonsFromTheBoard) {
  auto f = spiel(110, "Anna", "Ben");
  taste(*f, Qt::Key_P);
  EXPECT_FALSE(Spiel.Spieler1AmZug) << "P passed";
  const std::size_t vorher = dialoge.gezeigt.size();  // a wrong pass shows the solution
  taste(*f, Qt::Key_H);
  ASSERT_EQ(dialoge.gezeigt.size(), vorher + 1);
  EXPECT_EQ(dialoge.gezeigt.back().text, QStringLiteral("Es kommt eine neue Aufgabe!"));
  EXPECT_FALSE(Spiel.Spieler1AmZug) << "help keeps the player";

  // Ben wins with a column.
  for (int l = 1; l <= 4; ++l) Spiel.Brett2(4, l).Frei = false;
  Spiel.AktErgebnis = Spiel.Brett2(4, 5).Ergebnis;
  hin(*f, {4, 5});
  taste(*f, Qt::Key_Return);
  ASSERT_TRUE(Spiel.SpielAus);
  EXPECT_EQ(f->FokusGezeichnet(), std::nullopt) << "no frame after the end";
  taste(*f, Qt::Key_P);
  taste(*f, Qt::Key_Return);
  EXPECT_TRUE(Spiel.SpielAus);
  taste(*f, Qt::Key_N);
  EXPECT_FALSE(Spiel.SpielAus);
  EXPECT_EQ(f->PassButton->text(), QStringLiteral("Ich &passe"));
  EXPECT_EQ(f->FokusFeld(2), (Feld{3, 3}));
  EXPECT_EQ(f->FokusGezeichnet(), (std::pair{1, Feld{3, 3}}));
  taste(*f, Qt::Key_E);
  EXPECT_FALSE(f->isVisible());
}

// Tab takes the keyboard to the buttons, and the frame goes with it; the
// board's keys then are not taken. Back on the board, the frame is back.
TEST_F(Spielfenster, TheFrameShowsOnlyWhileTheBoardHasTheKeyboard) {
  auto f = spiel(110, "Anna", "Ben");
  f->activateWindow();
  f->PassButton->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_EQ(f->FokusGezeichnet(), std::nullopt);
  EXPECT_FALSE(rahmen(*f, Spiel.Brett1(3, 3)));
  f->PaintBox1->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_EQ(f->FokusGezeichnet(), (std::pair{1, Feld{3, 3}}));
}

// During the computer's move keys are ignored as presses are: no frame moves,
// no cell is pressed, pass and help are dropped; E ends the game right after
// the move, as "&Ende" does.
TEST_F(Spielfenster, KeysDuringTheComputersMoveAreIgnored) {
  auto fenster = spiel(120, "Anna", "PC", ErsteAufgabe::Nein);
  TBingoForm& f = *fenster;
  bool einmal = false;
  takt.beimBedienen = [&] {
    if (!f.ComputerZieht() || einmal) return;
    einmal = true;
    EXPECT_EQ(f.FokusGezeichnet(), std::nullopt) << "no frame while the computer moves";
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Return, Qt::Key_Space, Qt::Key_P,
                      Qt::Key_H, Qt::Key_E}) {
      taste(f, k);
    }
    EXPECT_TRUE(f.isVisible()) << "closing waits for the move";
  };
  Spiel.Spieler1AmZug = false;
  f.NeueAufgabe();
  ZugAbwarten(f);
  EXPECT_TRUE(einmal);
  EXPECT_TRUE(dialoge.gezeigt.empty());
  EXPECT_EQ(f.FokusFeld(2), (Feld{3, 3}));
  EXPECT_EQ(f.FokusFeld(1), (Feld{3, 3}));
  for (const MyButton& z : Spiel.Brett1.Zellen) EXPECT_TRUE(z.Frei);
  EXPECT_FALSE(f.isVisible()) << "closed right after the move";
}

// The frame on the board in each kind of cell: open, taken, and the pupil's
// own disc right after a right press moved the turn on (then no frame).
TEST_F(Spielfenster, TheFrameIsDrawnOverOpenAndTakenCells) {
  auto f = spiel(110, "Anna", "Ben");
  MyButton& genommen = Spiel.Brett1(2, 2);
  genommen.Frei = false;
  genommen.Zustand = 2;
  f->FormPaint();
  for (Feld feld : {Feld{2, 2}, Feld{2, 3}}) {
    hin(*f, feld);
    const MyButton& z = Spiel.Brett1(feld.k, feld.l);
    const QImage bild = f->PaintBox1->flaeche().Bild();
    for (QPoint p : {QPoint(z.X + 2, z.Y + 30), QPoint(z.X + z.Breite - 1, z.Y + 30),
                     QPoint(z.X + 30, z.Y + 2), QPoint(z.X + 30, z.Y + z.Hoehe - 1)}) {
      EXPECT_EQ(LogischesPixel(bild, p.x(), p.y()), QFarbe(kFokusFarbe).rgb())
          << feld.k << "," << feld.l << " at " << p.x() << "," << p.y();
    }
  }
  // After leaving the taken cell, its disc is whole again.
  EXPECT_EQ(LogischesPixel(f->PaintBox1->flaeche().Bild(), genommen.X + 4,
                           genommen.Y + genommen.Hoehe / 2),
            QFarbe(clYellow).rgb());
}

// ---------------------------------------------------------------- screen readers

// Each cell is a child of its board with its answer spoken and its state; the
// framed cell is focused; the task, the clock and who is on turn are told.
TEST_F(Spielfenster, ScreenReadersSeeCellsTaskClockAndTurn) {
  auto f = spiel(101, "Anna", "PC");
  f->activateWindow();
  QCoreApplication::processEvents();
  QAccessibleInterface* bretter = QAccessible::queryAccessibleInterface(f->PaintBox1);
  ASSERT_NE(bretter, nullptr);
  ASSERT_EQ(bretter->childCount(), 2);
  QAccessibleInterface* links = bretter->child(0);
  EXPECT_EQ(links->text(QAccessible::Name), QStringLiteral("Brett von Anna"));
  EXPECT_EQ(bretter->child(1)->text(QAccessible::Name), QStringLiteral("Brett vom PC"));
  ASSERT_EQ(links->childCount(), 25);
  EXPECT_EQ(links->parent(), bretter);
  // Row by row: the 8th is column 3 of row 2.
  QAccessibleInterface* z = links->child(7);
  EXPECT_EQ(z->parent(), links);
  EXPECT_EQ(links->indexOfChild(z), 7);
  const MyButton& c32 = Spiel.Brett1(3, 2);
  EXPECT_EQ(z->text(QAccessible::Name),
            QString::fromStdString(BruchGesprochen(c32.Ergebnis)) + QStringLiteral(", frei"));
  EXPECT_EQ(z->text(QAccessible::Description), QStringLiteral("Zeile 2, Spalte 3"));
  EXPECT_EQ(z->rect().topLeft(), f->PaintBox1->mapToGlobal(QPoint(c32.X, c32.Y)));

  // The centre is framed and focused; the frame moves, so does the focus.
  ASSERT_TRUE(f->PaintBox1->hasFocus());
  EXPECT_TRUE(links->child(12)->state().focused);
  taste(*f, Qt::Key_Up);
  EXPECT_TRUE(links->child(7)->state().focused);
  EXPECT_FALSE(links->child(12)->state().focused);
  EXPECT_EQ(bretter->focusChild(), links->child(7));
  // A taken cell says whose it is.
  MyButton* richtig = zelle(Spiel.Brett1, true);
  ASSERT_NE(richtig, nullptr);
  const Feld feld = feldVon(Spiel.Brett1, *richtig);
  klick(*f, *richtig);
  ZugAbwarten(*f);
  EXPECT_TRUE(links->child((feld.l - 1) * 5 + feld.k - 1)
                  ->text(QAccessible::Name)
                  .endsWith(QStringLiteral(", belegt von Anna")));

  // The task as spoken text, who is on turn with it, the clock.
  QAccessibleInterface* aufgabe = QAccessible::queryAccessibleInterface(f->PaintBox2);
  EXPECT_EQ(aufgabe->text(QAccessible::Name),
            QStringLiteral("Aufgabe: ") +
                QString::fromStdString(AufgabeGesprochen(Spiel.AktAufgabe)));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(f->Ansage)->text(QAccessible::Name),
            QStringLiteral("Anna ist am Zug. ") + aufgabe->text(QAccessible::Name));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(f->UhrText)->text(QAccessible::Name),
            QStringLiteral("Bedenkzeit: noch 30 Sekunden"));
  for (int i = 0; i < 100; ++i) f->Timer1Timer();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(f->UhrText)->text(QAccessible::Name),
            QStringLiteral("Bedenkzeit: noch 20 Sekunden"));
}

// A picture task is described; a message is told while it is up.
TEST_F(Spielfenster, PictureTasksAreDescribedAndMessagesTold) {
  auto f = spiel(123, "Anna", "Ben");
  const QString bild = QString::fromStdString(BildBeschreibung(Spiel.AktBild));
  EXPECT_TRUE(bild.startsWith(QStringLiteral("Pizza mit ")));
  QAccessibleInterface* aufgabe = QAccessible::queryAccessibleInterface(f->PaintBox2);
  EXPECT_EQ(aufgabe->text(QAccessible::Name), QStringLiteral("Aufgabe: ") + bild);
  EXPECT_EQ(aufgabe->text(QAccessible::Description), bild);
  QString waehrend;
  dialoge.waehrend = [&](const AufgezeichneterDialog&) {
    waehrend = QAccessible::queryAccessibleInterface(f->Ansage)->text(QAccessible::Name);
  };
  klick(*f, *zelle(Spiel.Brett1, false));
  EXPECT_EQ(waehrend, QStringLiteral("Schade! Das war leider falsch!"));
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(f->Ansage)
                  ->text(QAccessible::Name)
                  .startsWith(QStringLiteral("Ben ist am Zug. Aufgabe: Pizza mit ")));
}

// The name on turn, yellow or green on button face, reads clearly: on every
// way out of its face the glyph has an edge that stands out from the button
// face by at least 3:1, and the face stands out from that edge.
TEST_F(Spielfenster, TheNameOnTurnHasAnEdgeOfEnoughContrast) {
  for (bool eins : {true, false}) {
    Spiel = Spielzustand{};
    auto f = spiel(110, "Anna Maria", "Ben Wolf");
    Spiel.Spieler1AmZug = eins;
    f->NamenZeigen();
    const QImage bild = f->flaeche().Bild();
    const int r = static_cast<int>(bild.devicePixelRatio());
    const QRgb grund = QFarbe(clBtnFace).rgb();
    const QRgb gesicht = QFarbe(eins ? clYellow : clLime).rgb();
    const auto px = [&](int x, int y) { return bild.pixel(x, y) | 0xFF000000u; };
    double randMin = 100, gesichtMin = 100;
    int wege = 0;
    for (int y = 0; y < f->PaintBox1->y() * r; ++y) {
      for (int x = 0; x < bild.width(); ++x) {
        if (px(x, y) != gesicht) continue;
        for (const auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          // Outward until the button face: the edge is the strongest pixel on the way.
          double rand = 0;
          QRgb dunkelster = gesicht;
          int n = 1;
          for (; n <= 4 * r; ++n) {
            const int qx = x + n * dx, qy = y + n * dy;
            if (qx < 0 || qy < 0 || qx >= bild.width() || px(qx, qy) == grund) break;
            if (px(qx, qy) == gesicht) break;
            if (Kontrast(px(qx, qy), grund) > rand) {
              rand = Kontrast(px(qx, qy), grund);
              dunkelster = px(qx, qy);
            }
          }
          const bool amGrund = n <= 4 * r && px(x + n * dx, y + n * dy) == grund;
          if (!amGrund) continue;
          ++wege;
          randMin = std::min(randMin, rand);
          gesichtMin = std::min(gesichtMin, Kontrast(gesicht, dunkelster));
        }
      }
    }
    SCOPED_TRACE(eins ? "yellow" : "green");
    EXPECT_GT(wege, 0);
    EXPECT_GE(randMin, 3.0);
    EXPECT_GE(gesichtMin, 3.0);
    RecordProperty(eins ? "rand_gelb" : "rand_gruen", std::to_string(randMin));
    RecordProperty(eins ? "gesicht_gelb" : "gesicht_gruen", std::to_string(gesichtMin));
  }
}

}  // namespace
