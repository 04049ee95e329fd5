// SPDX-License-Identifier: GPL-3.0-or-later
// The help after a mistake in the game window under the offscreen platform:
// a wrong press, a wrong pass and a time-out each show the task with its
// right answer typeset, the right cell in red while the message is up;
// "&So geht's" opens the help window for the missed task with its solution,
// after which the turn passes once; with Fehlerhilfe=nein the messages are
// the plain ones, pixel for pixel.
#include <QApplication>
#include <QMessageBox>

#include "core/exercises/generator.h"
#include "core/exercises/ziehen.h"
#include "tests/gui/windows/spielfenster.h"

namespace {

class Fehlerhilfe : public Spielfenster {
 protected:
  Fehlerhilfe() { kontext.Lehrkraft.Fehlerhilfe = true; }

  // The open cell of the board on turn with the identical answer.
  MyButton* loesung(TBrett& brett) {
    for (MyButton& z : brett.Zellen) {
      if (z.Frei && BruchVergleich(z.Ergebnis, Spiel.AktErgebnis) == '=') return &z;
    }
    return nullptr;
  }

  // The answer as the cells typeset it, alone, on a line of the game's heights.
  QImage antwortAllein(const TBingoForm& f, const TBruch& antwort, int hoehe) {
    PaintBox box(nullptr);
    box.Satz = f.PaintBox2->Satz;
    box.resize(600, hoehe);
    AntwortZeichnen(antwort, Antwortform::Bruch, 0, hoehe / 2, box, clBtnFace);
    const int breite = box.canvas().PenPos.x;
    const QImage& bild = box.flaeche().Bild();
    const int r = static_cast<int>(bild.devicePixelRatio());
    return bild.copy(0, 0, breite * r, hoehe * r);
  }

  // Whether a typeset line ends with the answer exactly as drawn alone (the
  // picture ends 2 pixels after it).
  ::testing::AssertionResult endetMit(const QImage& zeile, const QImage& antwort) {
    if (zeile.isNull()) return ::testing::AssertionFailure() << "no picture";
    const int r = static_cast<int>(zeile.devicePixelRatio());
    const QImage ende =
        zeile.copy(zeile.width() - 2 * r - antwort.width(), 0, antwort.width(), zeile.height());
    if (ende.convertToFormat(QImage::Format_RGB32) == antwort.convertToFormat(QImage::Format_RGB32))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the line does not end with the answer";
  }

  // The corner of the other board, where every message of the mistake help lies.
  QPoint ecke(const TBingoForm& f, int andere) {
    const Zellansicht a = f.Ansicht(andere, {1, 1});
    return f.mapToGlobal(QPoint(0, 0)) - ClientVersatz() + f.PaintBox1->pos() + QPoint(a.X, a.Y);
  }
};

// A wrong press: the text, "Du hast" with the value pressed, "Richtig ist:"
// with the task and its answer typeset; the right cell red while it is up;
// screen readers hear the answer spoken; then the turn passes once.
TEST_F(Fehlerhilfe, AWrongPressShowsTheRightAnswerAndTheValuePressed) {
  auto f = spiel(110, "Anna", "Ben");
  MyButton* falsch = zelle(Spiel.Brett1, false);
  MyButton* richtig = loesung(Spiel.Brett1);
  ASSERT_NE(falsch, nullptr);
  ASSERT_NE(richtig, nullptr);
  const TBruch antwort = Spiel.AktErgebnis, gedrueckt = falsch->Ergebnis;
  bool gesehen = false;
  dialoge.waehrend = [&](const AufgezeichneterDialog& d) {
    gesehen = true;
    ASSERT_EQ(d.art, AufgezeichneterDialog::Art::Satzdialog);
    ASSERT_TRUE(d.satz);
    const std::vector<Satzzeile>& z = d.satz->zeilen;
    ASSERT_GE(z.size(), 3u);
    EXPECT_EQ(d.typ, DialogTyp::Fehler);
    EXPECT_EQ(z[0].vor, QStringLiteral("Schade! Das war leider falsch!"));
    EXPECT_EQ(z[1].vor, QStringLiteral("Du hast"));
    EXPECT_EQ(z[1].nach, QStringLiteral("gewählt."));
    EXPECT_EQ(z[1].bildGesprochen, QString::fromStdString(BruchGesprochen(gedrueckt)));
    EXPECT_TRUE(endetMit(
        z[1].bild,
        antwortAllein(*f, gedrueckt,
                      z[1].bild.height() / static_cast<int>(z[1].bild.devicePixelRatio()))));
    EXPECT_EQ(z[2].vor, QStringLiteral("Richtig ist:"));
    EXPECT_TRUE(endetMit(
        z[2].bild,
        antwortAllein(*f, antwort,
                      z[2].bild.height() / static_cast<int>(z[2].bild.devicePixelRatio()))));
    EXPECT_GT(z[2].bild.width(), z[1].bild.width()) << "the task before the answer";
    EXPECT_EQ(d.satz->weg, QStringLiteral("&So geht's"));
    EXPECT_EQ(d.pos, ecke(*f, 2)) << "over the other board, not over the red cell";
    EXPECT_EQ(scheibe(*f, *richtig), QFarbe(clRed).rgb()) << "the right cell marked";
    EXPECT_TRUE(richtig->Frei);
    const QString gehoert = f->Ansage->Text();
    EXPECT_TRUE(gehoert.contains(QStringLiteral("Richtig ist: ") +
                                 QString::fromStdString(BruchGesprochen(antwort))))
        << gehoert.toStdString();
    EXPECT_FALSE(f->Timer1->isActive()) << "the clock stands";
  };
  klick(*f, *falsch);
  ASSERT_TRUE(gesehen);
  EXPECT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_NE(scheibe(*f, *richtig), QFarbe(clRed).rgb());
  EXPECT_TRUE(falsch->Frei);
  EXPECT_FALSE(Spiel.Spieler1AmZug);
  EXPECT_EQ(f->Ablauf().AktuellerZug().brett, 2) << "Ben's turn has begun";
}

// A typical mistake of a decimal kind: 3/4 pressed as 0,34 names it in a
// line of its own after the right answer, and screen readers hear it after
// the value pressed, spoken as a decimal.
TEST_F(Fehlerhilfe, AWrongPressOfADecimalKindNamesItsTypicalMistake) {
  auto f = spiel(151, "Anna", "Ben");
  TBruch dreiViertel, nebeneinander;
  BruchSetzen(dreiViertel, 0, 3, 4);
  BruchSetzen(nebeneinander, 0, 17, 50);
  AufgabeSetzen(Spiel.AktAufgabe, baukasten::LeererOperand(), dreiViertel, "   ");
  Spiel.AktErgebnis = dreiViertel;
  MyButton* falsch = nullptr;
  for (MyButton& z : Spiel.Brett1.Zellen) {
    if (z.Frei && !Passt(z.Ergebnis, dreiViertel)) falsch = &z;
  }
  ASSERT_NE(falsch, nullptr);
  falsch->Ergebnis = nebeneinander;
  const QString satz = QStringLiteral(
      "Vorsicht: Schreibe nicht Zähler und Nenner hinter das Komma, sondern erweitere auf 10, "
      "100 oder 1000.");
  bool gesehen = false;
  dialoge.waehrend = [&](const AufgezeichneterDialog& d) {
    gesehen = true;
    ASSERT_TRUE(d.satz);
    const std::vector<Satzzeile>& z = d.satz->zeilen;
    ASSERT_EQ(z.size(), 4u) << "the text, the value pressed, the right answer, the mistake";
    EXPECT_EQ(z[1].vor, QStringLiteral("Du hast"));
    EXPECT_EQ(z[1].bildGesprochen, QStringLiteral("null Komma drei vier"));
    EXPECT_EQ(z[2].vor, QStringLiteral("Richtig ist:"));
    EXPECT_EQ(z[3].vor, satz);
    EXPECT_TRUE(z[3].bild.isNull()) << "words only";
    const QString gehoert = f->Ansage->Text();
    EXPECT_TRUE(gehoert.endsWith(QStringLiteral("Richtig ist: null Komma sieben fünf. ") + satz))
        << gehoert.toStdString();
  };
  klick(*f, *falsch);
  ASSERT_TRUE(gesehen);
  EXPECT_EQ(dialoge.gezeigt.size(), 1u);
}

// A wrong pass: "Das ist die Lösung!" with the right answer under it; a
// time-out: "Die Zeit ist um!" with it. Neither has a value pressed.
TEST_F(Fehlerhilfe, AWrongPassAndATimeOutShowTheRightAnswer) {
  struct Fall {
    const char* was;
    const char* text;
    std::function<void(TBingoForm&)> fehler;
  } const faelle[] = {
      {"a wrong pass", "Das ist die Lösung!", [](TBingoForm& f) { f.PassButton->click(); }},
      {"a time-out", "Die Zeit ist um!",
       [](TBingoForm& f) {
         for (int t = 0; t < 11; ++t) f.Timer1Timer();
       }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    Spiel = Spielzustand{};
    dialoge.gezeigt.clear();
    Einst.Bedenkzeit = 1;
    auto f = spiel(110, "Anna", "Ben");
    MyButton* richtig = loesung(Spiel.Brett1);
    ASSERT_NE(richtig, nullptr);
    const TBruch antwort = Spiel.AktErgebnis;
    int rot = 0;
    dialoge.waehrend = [&](const AufgezeichneterDialog& d) {
      ASSERT_TRUE(d.satz);
      const std::vector<Satzzeile>& z = d.satz->zeilen;
      ASSERT_EQ(z.size(), 2u) << "the text and the right answer";
      EXPECT_EQ(z[0].vor, QString::fromUtf8(fall.text));
      EXPECT_EQ(z[1].vor, QStringLiteral("Richtig ist:"));
      EXPECT_TRUE(endetMit(
          z[1].bild,
          antwortAllein(*f, antwort,
                        z[1].bild.height() / static_cast<int>(z[1].bild.devicePixelRatio()))));
      EXPECT_EQ(d.pos, ecke(*f, 2));
      rot += scheibe(*f, *richtig) == QFarbe(clRed).rgb();
      // Ticks under the message change nothing.
      for (int t = 0; t < 20; ++t) f->Timer1Timer();
    };
    fall.fehler(*f);
    EXPECT_EQ(dialoge.gezeigt.size(), 1u);
    EXPECT_EQ(rot, 1) << "the right cell red while the message is up";
    EXPECT_NE(scheibe(*f, *richtig), QFarbe(clRed).rgb());
    EXPECT_FALSE(Spiel.Spieler1AmZug) << "the turn passed once";
    EXPECT_EQ(f->Ablauf().AktuellerZug().brett, 2);
  }
}

// "&So geht's" in the message: the help window comes up for the missed task
// (not a new one) with its solution shown, as "&Lösung zeigen" shows it; the
// clock stands and no input of the game counts; closing it passes the turn
// once, without "Es kommt eine neue Aufgabe!", and the computer moves as usual.
TEST_F(Fehlerhilfe, SoGehtsOpensTheHelpWithTheSolutionThenTheTurnPassesOnce) {
  THelpForm hilfe(kontext);
  auto f = spiel(110, "Anna", "PC");
  f->SetzeHilfefenster(&hilfe);
  hilfe.SetzeSpielfenster(f.get());
  MyButton* falsch = zelle(Spiel.Brett1, false);
  ASSERT_NE(falsch, nullptr);
  const TBrAufgabe aufgabe = Spiel.AktAufgabe;
  const TBruch antwort = Spiel.AktErgebnis;
  dialoge.antworten = {Antwort::Weg};
  bool imFenster = false;
  QImage mitLoesung;
  QTimer::singleShot(0, &hilfe, [&] {
    QCoreApplication::processEvents();
    imFenster = hilfe.isVisible();
    EXPECT_EQ(hilfe.Fall().Aufgabe.OpText, aufgabe.OpText);
    EXPECT_EQ(BruchVergleich(hilfe.Fall().Aufgabe.Bruch2, aufgabe.Bruch2), '=')
        << "the missed task";
    EXPECT_EQ(BruchVergleich(hilfe.Fall().Ergebnis, antwort), '=');
    mitLoesung = hilfe.PaintBox1->flaeche().Bild();
    EXPECT_TRUE(f->Ablauf().LoesungswegOffen());
    EXPECT_FALSE(Spiel.MeldungOffen) << "the message closed for the help";
    EXPECT_FALSE(f->Timer1->isActive()) << "the clock stands";
    for (int t = 0; t < 20; ++t) f->Timer1Timer();
    f->PaintBox1MouseDown(Qt::LeftButton, f->Ansicht(1, {1, 1}).X + 10,
                          f->Ansicht(1, {1, 1}).Y + 10);
    f->PassButtonClick();
    f->HilfeButtonClick();
    EXPECT_TRUE(Spiel.Spieler1AmZug) << "nothing of the game counted";
    hilfe.Button1->click();
  });
  QTimer wache;  // a help that would not close fails here instead of hanging
  wache.setSingleShot(true);
  QObject::connect(&wache, &QTimer::timeout, &hilfe, [&] { hilfe.done(QDialog::Rejected); });
  wache.start(5000);
  klick(*f, *falsch);
  EXPECT_TRUE(wache.isActive()) << "closed by its button";
  ASSERT_TRUE(imFenster);
  ASSERT_EQ(dialoge.gezeigt.size(), 1u) << "the message only: no \"Es kommt eine neue Aufgabe!\"";
  EXPECT_EQ(dialoge.gezeigt[0].art, AufgezeichneterDialog::Art::Satzdialog);

  // The solution as the help window's own button shows it for that task.
  THelpForm bezug(kontext);
  bezug.SetzeFall(Hilfefall{110, aufgabe, antwort, {}, Einst.ErgebnisKuerzen});
  QTimer::singleShot(0, &bezug, [&] {
    QCoreApplication::processEvents();
    bezug.LoesButtonClick();
    EXPECT_TRUE(mitLoesung == bezug.PaintBox1->flaeche().Bild()) << "the solution shown";
    bezug.Button1->click();
  });
  bezug.exec();

  // The turn passed once: the computer's, then Anna's again.
  ZugAbwarten(*f);
  EXPECT_TRUE(Spiel.Spieler1AmZug);
  int genommen = 0;
  for (const MyButton& z : Spiel.Brett2.Zellen) genommen += z.Frei ? 0 : 1;
  EXPECT_LE(genommen, 1) << "one move of the computer";
  EXPECT_TRUE(falsch->Frei);
}

// The real message boxes, grabbed while they are up and confirmed.
class Meldungsbilder : public Spielfenster {
 protected:
  QImage zeigenUndFotografieren(const std::function<void()>& ausloesen) {
    QImage foto;
    QTimer::singleShot(0, [&] {
      QCoreApplication::processEvents();
      QWidget* box = QApplication::activeModalWidget();
      if (!box) box = QApplication::activeWindow();
      if (!box) return;
      foto = box->grab().toImage();
      for (QPushButton* k : box->findChildren<QPushButton*>()) {
        if (k->text() == QStringLiteral("OK")) k->click();
      }
    });
    ausloesen();
    return foto;
  }
};

// With Fehlerhilfe=nein the wrong press and the wrong pass show the plain
// message boxes: their renders equal those of the plain boxes shown directly.
// With the help on, the message is another (the typeset lines).
TEST_F(Meldungsbilder, WithoutTheMistakeHelpTheMessagesArePixelForPixelThePlainOnes) {
  Kontext echt{{nullptr, &takt, &zeiger}};
  echt.Saat = [] { return 4711u; };
  echt.Einst.Aufgabenart = 110;
  echt.Einst.Spieler1 = "Anna";
  echt.Einst.Spieler2 = "Ben";
  struct Fall {
    const char* text;
    bool passen;
  } const faelle[] = {{"Schade! Das war leider falsch!", false}, {"Das ist die Lösung!", true}};
  for (const Fall& fall : faelle) {
    for (const bool hilfe : {false, true}) {
      SCOPED_TRACE(std::string(fall.text) + (hilfe ? " with the help" : " without"));
      echt.Spiel = Spielzustand{};
      echt.Lehrkraft.Fehlerhilfe = hilfe;
      TBingoForm f(echt);
      f.Init();
      f.show();
      f.FormActivate();
      MyButton* falsch = nullptr;
      for (MyButton& z : echt.Spiel.Brett1.Zellen) {
        if (z.Frei && !Passt(z.Ergebnis, echt.Spiel.AktErgebnis)) falsch = &z;
      }
      ASSERT_NE(falsch, nullptr);
      const QImage imSpiel = zeigenUndFotografieren([&] {
        if (fall.passen) {
          f.PassButton->click();
        } else {
          const Zellansicht a = f.Ansicht(1, falsch->Ort);
          f.PaintBox1MouseDown(Qt::LeftButton, a.X + a.Breite / 2, a.Y + a.Hoehe / 2);
        }
      });
      ASSERT_FALSE(imSpiel.isNull()) << "a message came up";
      const QImage schlicht = zeigenUndFotografieren([&] {
        EchterDialogdienst().TypDialog(DialogTyp::Fehler, QString::fromUtf8(fall.text), Knoepfe::Ok,
                                       QPoint(0, 0));
      });
      ASSERT_FALSE(schlicht.isNull());
      EXPECT_EQ(imSpiel == schlicht, !hilfe);
      if (hilfe) {
        EXPECT_GT(imSpiel.height(), schlicht.height()) << "the typeset lines";
      }
      f.close();
    }
  }
}

}  // namespace
