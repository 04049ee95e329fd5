// SPDX-License-Identifier: GPL-3.0-or-later
// The game window by keyboard and for screen readers: the focus frame, the
// keys that move and press it, and the accessible boards, cells, task, clock
// and turn.
#include "tests/gui/windows/spielfenster.h"

namespace {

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
      {Qt::Key_Left, 1, {2, 3}},  {Qt::Key_Left, 4, {1, 3}}, {Qt::Key_Up, 7, {1, 1}},
      {Qt::Key_Right, 2, {3, 1}}, {Qt::Key_End, 1, {5, 1}},  {Qt::Key_Right, 3, {5, 1}},
      {Qt::Key_Down, 9, {5, 5}},  {Qt::Key_Home, 1, {1, 5}}, {Qt::Key_Up, 1, {1, 4}},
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
    hin(*f, falsch->Ort);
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
    hin(*f, richtig->Ort);
    taste(*f, druck);
    EXPECT_FALSE(richtig->Frei);
    EXPECT_EQ(richtig->Treffer, 1);
    EXPECT_EQ(dialoge.gezeigt.size(), 1u);
    EXPECT_TRUE(Spiel.Spieler1AmZug);
    EXPECT_EQ(scheibe(*f, *richtig), QFarbe(clLime).rgb());
  }
}

TEST_F(Spielfenster, ReturnOnATakenCellFollowsTheRulesOfAClick) {
  auto f = spiel(110, "Anna", "Ben");
  // A taken cell whose answer does not fit: wrong, the turn is lost.
  MyButton* z = zelle(Spiel.Brett1, false);
  Nehmen(*z);
  hin(*f, z->Ort);
  taste(*f, Qt::Key_Return);
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_FALSE(Spiel.Spieler1AmZug);
  // A taken cell whose answer fits: it stays taken, the turn passes.
  MyButton* t = zelle(Spiel.Brett2, true);
  Nehmen(*t);
  hin(*f, t->Ort);
  taste(*f, Qt::Key_Space);
  EXPECT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_FALSE(t->Frei);
  EXPECT_EQ(t->Treffer, 2);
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
  EXPECT_TRUE(ComputerzugMit(f, [&] {
    EXPECT_EQ(f.FokusGezeichnet(), std::nullopt) << "no frame while the computer moves";
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Return, Qt::Key_Space, Qt::Key_P, Qt::Key_H,
                      Qt::Key_E}) {
      taste(f, k);
    }
    EXPECT_TRUE(f.isVisible()) << "closing waits for the move";
  }));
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
  Nehmen(genommen);
  f->FormPaint();
  for (Feld feld : {Feld{2, 2}, Feld{2, 3}}) {
    hin(*f, feld);
    const Zellansicht z = f->Ansicht(1, feld);
    const QImage bild = f->PaintBox1->flaeche().Bild();
    for (QPoint p : {QPoint(z.X + 2, z.Y + 30), QPoint(z.X + z.Breite - 1, z.Y + 30),
                     QPoint(z.X + 30, z.Y + 2), QPoint(z.X + 30, z.Y + z.Hoehe - 1)}) {
      EXPECT_EQ(LogischesPixel(bild, p.x(), p.y()), QFarbe(kFokusFarbe).rgb())
          << feld.k << "," << feld.l << " at " << p.x() << "," << p.y();
    }
  }
  // After leaving the taken cell, its disc is whole again.
  const Zellansicht g = ansicht(*f, genommen);
  EXPECT_EQ(LogischesPixel(f->PaintBox1->flaeche().Bild(), g.X + 4, g.Y + g.Hoehe / 2),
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
  const Zellansicht a32 = f->Ansicht(1, {3, 2});
  EXPECT_EQ(z->rect().topLeft(), f->PaintBox1->mapToGlobal(QPoint(a32.X, a32.Y)));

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
  const Feld feld = richtig->Ort;
  klick(*f, *richtig);
  ZugAbwarten(*f);
  EXPECT_TRUE(links->child((feld.l - 1) * 5 + feld.k - 1)
                  ->text(QAccessible::Name)
                  .endsWith(QStringLiteral(", belegt von Anna")));

  // The task as spoken text, who is on turn with it, the clock.
  QAccessibleInterface* aufgabe = QAccessible::queryAccessibleInterface(f->PaintBox2);
  EXPECT_EQ(aufgabe->text(QAccessible::Name),
            QStringLiteral("Aufgabe: ") + QString::fromStdString(AufgabeGesprochen(
                                              {Einst.Aufgabenart, Spiel.AktAufgabe,
                                               Spiel.AktErgebnis, Spiel.AktBild, false})));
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
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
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
