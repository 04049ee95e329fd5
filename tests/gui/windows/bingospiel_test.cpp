// SPDX-License-Identifier: GPL-3.0-or-later
// The game window under the offscreen platform: layout, set-up, a person's
// presses and passes with real clicks, and the thinking-time clock.
#include "tests/gui/windows/spielfenster.h"

namespace {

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
  TBingoForm f(kontext);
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
    TBingoForm f(kontext);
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
  TBingoForm f(kontext);
  f.Init();
  EXPECT_TRUE(Spiel.Spieler1AmZug);
  EXPECT_EQ(f.PassButton->text(), QStringLiteral("Ich &passe"));
  for (const TBrett* b : {&Spiel.Brett1, &Spiel.Brett2}) {
    for (std::size_t i = 0; i < 25; ++i) {
      const MyButton& z = b->Zellen[i];
      EXPECT_TRUE(z.Frei);
      EXPECT_EQ(z.Treffer, 0);
      for (std::size_t j = 0; j < i; ++j) {
        const TBruch& a = b->Zellen[j].Ergebnis;
        EXPECT_FALSE(a.Ganze == z.Ergebnis.Ganze && a.Zaehler == z.Ergebnis.Zaehler &&
                     a.Nenner == z.Ergebnis.Nenner);
      }
    }
  }
  EXPECT_EQ(Spiel.Brett1(2, 3).Ort, (Feld{2, 3}));
  EXPECT_EQ(f.Ansicht(1, {2, 3}).X, 80);
  EXPECT_EQ(f.Ansicht(1, {2, 3}).Y, 160);
  EXPECT_EQ(f.Ansicht(2, {1, 1}).X, 5 * 80 + 50);
  EXPECT_EQ(f.Ansicht(2, {1, 1}).Farbe, clLime);
  EXPECT_EQ(f.Ansicht(1, {1, 1}).Breite, 74);
}

TEST_F(Spielfenster, ARightPressTakesTheCellAndPassesTheTurn) {
  auto f = spiel(110, "Anna", "Ben");
  MyButton* z = zelle(Spiel.Brett1, true);
  ASSERT_NE(z, nullptr);
  klick(*f, *z);
  EXPECT_FALSE(z->Frei);
  EXPECT_EQ(z->Treffer, 1);
  EXPECT_FALSE(Spiel.Spieler1AmZug);
  EXPECT_TRUE(dialoge.gezeigt.empty());
  // The disc in yellow is drawn at the cell's middle.
  EXPECT_EQ(scheibe(*f, *z), QFarbe(clYellow).rgb());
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
  const Zellansicht links = f->Ansicht(1, {2, 2});
  const Zellansicht rechts = f->Ansicht(2, {2, 2});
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

// Screen readers hear the cells' answers in the form the cells write them:
// decimals digit by digit after "Komma", percentages with "Prozent".
TEST_F(Spielfenster, ScreenReadersHearDecimalsAndPercentagesAsTheCellsWriteThem) {
  const struct {
    std::int32_t art;
    const char* wort;
  } faelle[] = {{151, " Komma "}, {153, " Prozent"}};
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.art);
    auto f = spiel(fall.art, "Anna", "Ben");
    QAccessibleInterface* links = QAccessible::queryAccessibleInterface(f->PaintBox1)->child(0);
    for (const MyButton& z : Spiel.Brett1.Zellen) {
      const QString name = links->child((z.Ort.l - 1) * 5 + z.Ort.k - 1)->text(QAccessible::Name);
      EXPECT_TRUE(name.contains(QString::fromUtf8(fall.wort))) << name.toStdString();
      EXPECT_TRUE(name.endsWith(QStringLiteral(", frei"))) << name.toStdString();
      EXPECT_FALSE(name.startsWith(QString::fromStdString(BruchGesprochen(z.Ergebnis))))
          << name.toStdString();
    }
  }
}

// A wrong pass shows the solution as a red disc with its answer on a sunken
// cell while "Das ist die Lösung!" is up; the cell stays open all the while,
// and screen readers hear it so. Afterwards the disc is gone and the answer
// shows on a raised cell again.
TEST_F(Spielfenster, AWrongPassShowsTheSolutionInRedAndRestoresTheCell) {
  auto f = spiel(110, "Anna", "Ben");
  // The task on show is always from the board here unless a fresh one came up.
  MyButton* loesung = nullptr;
  for (MyButton& z : Spiel.Brett1.Zellen) {
    if (BruchVergleich(z.Ergebnis, Spiel.AktErgebnis) == '=') loesung = &z;
  }
  ASSERT_NE(loesung, nullptr);
  // The focus frame elsewhere, so that only the pass changes the cell's pixels.
  if (loesung->Ort == f->FokusFeld(1)) taste(*f, loesung->Ort.k > 1 ? Qt::Key_Left : Qt::Key_Right);
  const Zellansicht a = ansicht(*f, *loesung);
  const QImage vorher = f->PaintBox1->flaeche().Bild();
  QAccessibleInterface* links = QAccessible::queryAccessibleInterface(f->PaintBox1)->child(0);
  QAccessibleInterface* zelleFuerLeser =
      links->child((loesung->Ort.l - 1) * 5 + loesung->Ort.k - 1);
  const QString gesprochen = QString::fromStdString(BruchGesprochen(loesung->Ergebnis));
  ASSERT_EQ(zelleFuerLeser->text(QAccessible::Name), gesprochen + QStringLiteral(", frei"));
  bool gesehen = false;
  dialoge.waehrend = [&](const AufgezeichneterDialog& d) {
    gesehen = true;
    EXPECT_EQ(d.text, QStringLiteral("Das ist die Lösung!"));
    EXPECT_EQ(d.typ, DialogTyp::Fehler);
    EXPECT_TRUE(loesung->Frei) << "the record keeps the cell open";
    EXPECT_EQ(loesung->Treffer, 0);
    EXPECT_EQ(scheibe(*f, *loesung), QFarbe(clRed).rgb());
    EXPECT_EQ(LogischesPixel(f->PaintBox1->flaeche().Bild(), a.X + 30, a.Y), QFarbe(clGray).rgb())
        << "drawn sunken";
    EXPECT_EQ(zelleFuerLeser->text(QAccessible::Name),
              gesprochen + QStringLiteral(", frei, die Lösung"));
  };
  f->PassButton->click();
  ASSERT_TRUE(gesehen);
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  const Zellansicht ecke2 = f->Ansicht(2, {1, 1});
  const QPoint ecke = f->mapToGlobal(QPoint(0, 0)) - ClientVersatz() + f->PaintBox1->pos() +
                      QPoint(ecke2.X, ecke2.Y);
  EXPECT_EQ(dialoge.gezeigt[0].pos, ecke) << "over the other board's corner";
  EXPECT_TRUE(loesung->Frei);
  EXPECT_FALSE(Spiel.Spieler1AmZug);
  EXPECT_EQ(zelleFuerLeser->text(QAccessible::Name), gesprochen + QStringLiteral(", frei"));
  // Raised again, no disc: the cell looks as before the pass. The boards' box
  // is transparent over the window's button face, where the disc is wiped.
  const QImage nachher = f->PaintBox1->flaeche().Bild();
  const int r = static_cast<int>(nachher.devicePixelRatio());
  const auto sichtbar = [](QRgb p) { return qAlpha(p) == 0 ? QFarbe(clBtnFace).rgb() : p; };
  int anders = 0;
  for (int y = a.Y * r; y < (a.Y + a.Hoehe + 2) * r; ++y) {
    for (int x = a.X * r; x < (a.X + a.Breite + 2) * r; ++x) {
      anders += sichtbar(nachher.pixel(x, y)) != sichtbar(vorher.pixel(x, y));
    }
  }
  EXPECT_EQ(anders, 0);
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

}  // namespace
