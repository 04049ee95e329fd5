// SPDX-License-Identifier: GPL-3.0-or-later
// The help window under the offscreen platform: explanation texts built from
// known tasks, the solution's place, showing it twice, leaving the window, and
// the game window's help button. The worked examples: hilfe_beispiel_test.cpp.
#include "gui/windows/hilfe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "gui/drawing/bilder.h"
#include "gui/platform/bildschirm.h"
#include "gui/windows/bingospiel.h"
#include "tests/gui/windows/hilfefenster.h"
#include "tests/support/hilfefaelle.h"

namespace {

// Table test: each row puts a known task into the fixture, opens the window, compares the text and
// closes it again. One window serves all rows, so this also covers that each showing replaces the
// explanation of the one before.
TEST_F(Hilfefenster, ExplanationOfEachKindFromTheTasksOwnNumbers) {
  // Shared closing sentence of 101, 102, 301, 302, 402 and 403. The row of 201 leaves it out, and
  // its text goes straight to reducing.
  const QString gemischt = QStringLiteral(
      "Ist der Zähler größer als der Nenner, wandle das Ergebnis in eine gemischte Zahl um.");
  // Ends in two CRs, so that the closing sentence can be appended to it directly as a paragraph of
  // its own.
  const QString kehrbruch = QStringLiteral(
      "Durch einen Bruch teilst du, indem du mit seinem Kehrbruch multiplizierst. Den Kehrbruch "
      "erhältst du, wenn du Zähler und Nenner vertauschst.\r\r");
  // Numbers in the texts come from the row's own task: for 3/4 of 20 in 121 the text works out 20
  // : 4 = 5 and leaves 5 * 3 open, and for 1/2 and 1/4 in 202 it names the common denominator 4.
  // With kuerzen set, 102 and 201 end in the sentence about reducing, while the text of 401 has
  // none although the flag is set. The rows of 120 and 123 have no task line, as their explanation
  // is about a picture.
  const struct {
    std::int32_t art;
    TBruch b1;
    std::string op;
    TBruch b2;
    TBruch ergebnis;
    QString text;
    bool kuerzen = false;
  } faelle[] = {
      {110, Bruch(0, 0, 1), "   ", Bruch(2, 3, 4), Bruch(0, 11, 4),
       QStringLiteral("\rEin Ganzes besteht aus 4 Vierteln.\r\r2 Ganze bestehen aus 2 * 4 "
                      "Vierteln.\r\rNun kommt noch der Bruchanteil hinzu.")},
      // One whole: singular.
      {110, Bruch(0, 0, 1), "   ", Bruch(1, 1, 2), Bruch(0, 3, 2),
       QStringLiteral("\rEin Ganzes besteht aus 2 Halben.\r\r1 Ganzes besteht aus 1 * 2 "
                      "Halben.\r\rNun kommt noch der Bruchanteil hinzu.")},
      {111, Bruch(0, 0, 1), "   ", Bruch(0, 11, 4), Bruch(2, 3, 4),
       QStringLiteral("Wie oft passt der Nenner in den Zähler?\r11 : 4 = ?\rDas Ergebnis gibt "
                      "an, wie viele Ganze du erhältst.\r\rWie groß ist der Rest?")},
      {121, Bruch(0, 3, 4), " von ", Bruch(20, 0, 1), Bruch(15, 0, 1),
       QStringLiteral("Teile das Ganze durch den Nenner des Bruches.\r20 : 4 = 5\r\rAnschließend "
                      "multipliziere das Ergebnis mit dem Zähler des Bruches!\r5 * 3 = ?")},
      {122, Bruch(5, 0, 0), " von ", Bruch(37, 0, 0), Bruch(0, 5, 37),
       QStringLiteral("Im Nenner steht, aus wie vielen Teilen das Ganze besteht. Im Zähler steht, "
                      "wie viele Teile davon vorhanden sind.\r\rDer Nenner ist die Zahl unter dem "
                      "Bruchstrich, der Zähler ist die Zahl über dem Bruchstrich.")},
      {123,
       {},
       "",
       {},
       Bruch(0, 3, 8),
       QStringLiteral("Aus wie vielen Teilen bestand die ganze Pizza? Diese Zahl kommt in den "
                      "Nenner!\r\rWie viele Stücke wurden schon gegessen? Diese Zahl kommt in den "
                      "Zähler!")},
      {131, Bruch(0, 0, 1), "Erweitere mit 3: ", Bruch(0, 2, 5), Bruch(0, 6, 15),
       QStringLiteral("Man erweitert einen Bruch, indem man Zähler und Nenner mit derselben Zahl "
                      "multipliziert.\r\rDer Wert des Bruches ändert sich dabei nicht!")},
      {132, Bruch(0, 0, 1), "Kürze mit 3: ", Bruch(0, 6, 15), Bruch(0, 2, 5),
       QStringLiteral("Man kürzt einen Bruch, indem man Zähler und Nenner durch dieselbe Zahl "
                      "teilt.\r\rDer Wert des Bruches ändert sich dabei nicht!")},
      {303, Bruch(0, 2, 3), "*", Bruch(0, 3, 4), Bruch(0, 1, 2),
       QStringLiteral("Rechne so:\rZähler mal Zähler, Nenner mal Nenner!\r\rFalls möglich, kürze "
                      "vor dem Ausrechnen!"),
       true},
      // The kinds that had no explanation before.
      {101, Bruch(0, 1, 5), "+", Bruch(0, 2, 5), Bruch(0, 3, 5),
       QStringLiteral("Gleichnamige Brüche haben denselben Nenner.\rAddiere die Zähler, der "
                      "Nenner bleibt gleich!\r\r") +
           gemischt},
      {102, Bruch(0, 2, 3), "+", Bruch(0, 1, 6), Bruch(0, 5, 6),
       QStringLiteral("Mache die Brüche zuerst gleichnamig: Erweitere beide auf den Hauptnenner, "
                      "das kgV der Nenner, hier 6.\rDann addiere die Zähler, der Nenner bleibt "
                      "gleich!\r\r") +
           gemischt + QStringLiteral(" Kürze das Ergebnis so weit wie möglich!"),
       true},
      {104, Bruch(2, 1, 2), "+", Bruch(1, 1, 4), Bruch(3, 3, 4),
       QStringLiteral("Addiere die Ganzen und die Brüche getrennt. Mache die Brüche dazu "
                      "gleichnamig, hier mit dem Hauptnenner 4.\r\rErgeben die Brüche zusammen "
                      "ein Ganzes oder mehr, zähle diese Ganzen zu den anderen dazu.")},
      {201, Bruch(0, 4, 6), "-", Bruch(0, 1, 6), Bruch(0, 1, 2),
       QStringLiteral("Gleichnamige Brüche haben denselben Nenner.\rSubtrahiere die Zähler, der "
                      "Nenner bleibt gleich!\r\rKürze das Ergebnis so weit wie möglich!"),
       true},
      {202, Bruch(0, 1, 2), "-", Bruch(0, 1, 4), Bruch(0, 1, 4),
       QStringLiteral("Mache die Brüche zuerst gleichnamig: Erweitere beide auf den Hauptnenner, "
                      "das kgV der Nenner, hier 4.\rDann subtrahiere die Zähler, der Nenner "
                      "bleibt gleich!")},
      {203, Bruch(2, 1, 2), "-", Bruch(1, 1, 4), Bruch(1, 1, 4),
       QStringLiteral("Subtrahiere die Ganzen und die Brüche getrennt. Mache die Brüche dazu "
                      "gleichnamig, hier mit dem Hauptnenner 4.\r\rIst der erste Bruch kleiner als "
                      "der zweite, mache aus einem Ganzen 4 Viertel und zähle sie zum ersten Bruch "
                      "dazu.")},
      {301, Bruch(3, 0, 1), "*", Bruch(0, 1, 4), Bruch(0, 3, 4),
       QStringLiteral("Multipliziere die Zahl mit dem Zähler des Bruches. Der Nenner bleibt "
                      "gleich!\r\r") +
           gemischt},
      {302, Bruch(0, 1, 4), "*", Bruch(3, 0, 1), Bruch(0, 3, 4),
       QStringLiteral("Multipliziere den Zähler des Bruches mit der Zahl. Der Nenner bleibt "
                      "gleich!\r\r") +
           gemischt},
      {401, Bruch(0, 1, 3), ":", Bruch(2, 0, 1), Bruch(0, 1, 6),
       QStringLiteral("Teile einen Bruch durch eine Zahl, indem du den Nenner mit der Zahl "
                      "multiplizierst. Der Zähler bleibt gleich!"),
       true},
      {402, Bruch(3, 0, 1), ":", Bruch(0, 1, 4), Bruch(12, 0, 0), kehrbruch + gemischt},
      {403, Bruch(0, 1, 2), ":", Bruch(0, 1, 4), Bruch(2, 0, 0), kehrbruch + gemischt},
      {120,
       {},
       "",
       {},
       Bruch(0, 1, 6),
       QStringLiteral("Zähle, in wie viele gleich große Teile das Ganze geteilt ist. Diese Zahl "
                      "kommt in den Nenner!\r\rZähle dann die gefärbten Teile. Diese Zahl kommt "
                      "in den Zähler!")},
  };
  // The checks in the loop are EXPECTs, so a wrong text in one kind does not keep the later rows
  // from running, and the trace names the kind that failed.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.art);
    Aufgabe(f.art, f.b1, f.op, f.b2, f.ergebnis);
    // Has to come after Aufgabe(), which starts from a fresh Hilfefall and would clear the flag
    // and the picture again.
    fall.ErgebnisKuerzen = f.kuerzen;
    BruchSetzen(fall.Bild, 0, f.ergebnis.Zaehler, f.ergebnis.Nenner);
    fall.Bild.Bildart = f.art == 123 ? kPizza : kTorteVerteilt;
    oeffnen();
    // Erklaerung() keeps the CR breaks of the text as it was built; only the label gets them as
    // line feeds, which is why the two are compared separately.
    EXPECT_EQ(hilfe.Erklaerung(), f.text);
    // QString::replace changes the string it is called on, and the table row is const, so the
    // conversion needs a copy.
    QString gezeigt = f.text;
    EXPECT_EQ(hilfe.Label3->text(), gezeigt.replace(QLatin1Char('\r'), QLatin1Char('\n')))
        << "CR line breaks are shown as line breaks";
    // The window sets itself up once per showing. Without closing it here, the next row would be
    // compared with the text of this one.
    schliessen();
  }
}

TEST_F(Hilfefenster, Label3IsMovedInFrontOfTheExampleBoxAndBehindTheButtons) {
  for (QLabel* ueberschrift : {hilfe.Label1, hilfe.Label2}) {
    EXPECT_GE(ueberschrift->width(),
              ueberschrift->fontMetrics().horizontalAdvance(ueberschrift->text()))
        << "the whole heading shows";
  }
  // State before the first showing: placeholder text and the geometry from construction. The new
  // place and stacking checked below are therefore the work of the showing.
  EXPECT_EQ(hilfe.Label3->text(), QStringLiteral("Label3"));
  EXPECT_EQ(hilfe.Label3->geometry(), QRect(13, 150, 345, 187));
  Aufgabe(101, Bruch(0, 1, 5), "+", Bruch(0, 2, 5), Bruch(0, 3, 5));
  oeffnen();
  EXPECT_EQ(hilfe.Label3->geometry(), QRect(16, 185, 425, 230));
  // Qt keeps child widgets in stacking order in the children list, the later ones in front, so
  // comparing indexes tells which widget covers which.
  const QObjectList kinder = hilfe.children();
  EXPECT_GT(kinder.indexOf(hilfe.Label3), kinder.indexOf(hilfe.BeispielBox)) << "in front";
  EXPECT_LT(kinder.indexOf(hilfe.Label3), kinder.indexOf(hilfe.LoesButton));
  EXPECT_LT(kinder.indexOf(hilfe.Label3), kinder.indexOf(hilfe.Button1));
  // The label reaches over the buttons: a click there still presses them.
  ASSERT_TRUE(hilfe.Label3->geometry().contains(hilfe.LoesButton->geometry().center()));
  // The click goes to the window handle and not to the button, so that Qt itself looks up the
  // widget under the point. Sent to the button directly, it would arrive even if the label covered
  // it. The geometries can be used as window positions because the buttons are direct children of
  // the window.
  QTest::mouseClick(hilfe.windowHandle(), Qt::LeftButton, {},
                    hilfe.LoesButton->geometry().center());
  // Something is drawn right of the task line now, so the click did reach the solution button. The
  // task line starts at x 10, hence 10 plus its width as the first column to look at, in a box of
  // 404 by 124.
  EXPECT_NE(ErsteSpalteAb(aufgabenbild(), 10 + aufgabenbreite(), 404, 124), -1);
  QTest::mouseClick(hilfe.windowHandle(), Qt::LeftButton, {}, hilfe.Button1->geometry().center());
  EXPECT_FALSE(hilfe.isVisible());
}

// The paint handler redraws the task, and the example of 131 and 132 only.
TEST_F(Hilfefenster, FormPaintRedrawsTheExampleOf131ButNotOf110) {
  for (std::int32_t art : {131, 110}) {
    SCOPED_TRACE(art);
    if (art == 131) {
      Aufgabe(131, Bruch(0, 0, 1), "Erweitere mit 3: ", Bruch(0, 2, 5), Bruch(0, 6, 15));
    } else {
      Aufgabe(110, Bruch(0, 0, 1), "   ", Bruch(2, 3, 4), Bruch(0, 11, 4));
    }
    oeffnen();
    // Kept before the boxes are wiped, as the picture that the paint handler has to restore for
    // 131.
    const QImage beispiel = beispielbild();
    hilfe.PaintBox1->flaeche().Loeschen();
    hilfe.BeispielBox->flaeche().Loeschen();
    // Called directly on the wiped boxes, so whatever they show afterwards was drawn by this one
    // call.
    hilfe.FormPaint();
    EXPECT_TRUE(aufgabenbild() == aufgabenzeile(*hilfe.PaintBox1));
    // For 110 the pictures must differ: the box stays blank after the wipe, which also proves that
    // opening the window had drawn an example there.
    EXPECT_EQ(beispielbild() == beispiel, art == 131);
    EXPECT_EQ(beispielLeer(), art == 110);
    schliessen();
  }
}

// The answer starts 5 pixels after the task line's " = ", that is 10 further
// than the task's width plus 5: the first column drawn right of the task line.
TEST_F(Hilfefenster, TheSolutionStartsFivePixelsAfterTheTaskLine) {
  // danach is the form in which the answer must stand after the press. 110 turns 2 3/4 into 11/4,
  // since 2 * 4 + 3 = 11, and 111 turns 3/2 into 1 1/2; an answer of 110 that already is 11/4
  // stays as it is.
  const struct {
    std::int32_t art;
    TBruch b1;
    std::string op;
    TBruch b2, ergebnis, danach;
  } faelle[] = {
      {101, Bruch(0, 1, 5), "+", Bruch(0, 2, 5), Bruch(0, 3, 5), Bruch(0, 3, 5)},
      {401, Bruch(0, 1, 3), ":", Bruch(2, 0, 1), Bruch(0, 1, 6), Bruch(0, 1, 6)},
      {122, Bruch(5, 0, 0), " von ", Bruch(37, 0, 0), Bruch(0, 5, 37), Bruch(0, 5, 37)},
      {131, Bruch(0, 0, 1), "Erweitere mit 3: ", Bruch(0, 2, 5), Bruch(0, 6, 15), Bruch(0, 6, 15)},
      // 110 and 111 convert the answer in place, into the form it has from the generator.
      {110, Bruch(0, 0, 1), "   ", Bruch(2, 3, 4), Bruch(0, 11, 4), Bruch(0, 11, 4)},
      {110, Bruch(0, 0, 1), "   ", Bruch(2, 3, 4), Bruch(2, 3, 4), Bruch(0, 11, 4)},
      {111, Bruch(0, 0, 1), "   ", Bruch(0, 3, 2), Bruch(0, 3, 2), Bruch(1, 1, 2)},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.art);
    Aufgabe(f.art, f.b1, f.op, f.b2, f.ergebnis);
    oeffnen();
    const int ende = 10 + aufgabenbreite();
    // Before the press the space right of the task line is blank, so what is found there later
    // belongs to the solution.
    EXPECT_EQ(ErsteSpalteAb(aufgabenbild(), ende, 404, 124), -1);
    hilfe.LoesButton->click();
    // Read through gezeigt(), the window's record, because that is where the answer is converted
    // when the button is pressed.
    EXPECT_EQ(gezeigt().Ergebnis.Ganze, f.danach.Ganze);
    EXPECT_EQ(gezeigt().Ergebnis.Zaehler, f.danach.Zaehler);
    EXPECT_EQ(gezeigt().Ergebnis.Nenner, f.danach.Nenner);
    // Builds the expected box from the same drawing routines in the same order. The answer's x is
    // the line's start 10 plus its width plus 5, hence width + 15.
    const QImage erwartet = Referenz(*hilfe.PaintBox1, [&](PaintBox& b) {
      AufgabeZeichnen(fall.Aufgabe, 10, 45, b, clBtnFace, Loeschen::Ja, MitErgebnis::Nein);
      BruchZeichnen(f.danach, aufgabenbreite() + 15, 45, b, clBtnFace);
    });
    EXPECT_TRUE(aufgabenbild() == erwartet);
    // Left out for 1 1/2: there the first ink is the digit of the whole part, and a glyph need not
    // begin exactly at its x.
    if (f.danach.Ganze == 0) {
      // A proper fraction starts with its bar, exactly at its x.
      EXPECT_EQ(ErsteSpalteAb(aufgabenbild(), ende, 404, 124), aufgabenbreite() + 15);
    }
    // A second press draws the answer again at the same place.
    hilfe.LoesButton->click();
    // For 110 and 111 this also shows that the conversion is stable: 11/4 is still 11/4 after the
    // second press.
    EXPECT_TRUE(aufgabenbild() == erwartet);
    schliessen();
  }
}

TEST_F(Hilfefenster, Kind303SolutionShowsProductEqualsAndAnswerAndASecondPressChangesNothing) {
  Aufgabe(303, Bruch(0, 2, 3), "*", Bruch(0, 3, 4), Bruch(0, 1, 2));
  oeffnen();
  // Every x of the solution is counted from this width: the product stands at width + 15, the
  // equals sign 10 after the product's fraction.
  const int breite = aufgabenbreite();
  hilfe.LoesButton->click();
  // Product 5 pixels after " = ", then "=" 10 after it at y 32, then the answer 10 further.
  const QImage erwartet = Referenz(*hilfe.PaintBox1, [&](PaintBox& b) {
    AufgabeZeichnen(fall.Aufgabe, 10, 45, b, clBtnFace, Loeschen::Ja, MitErgebnis::Nein);
    const TBruch produkt = Produktbruch(fall.Aufgabe);
    BruchZeichnen(produkt, breite + 15, 45, b, clBtnFace);
    // The order of these two draws matters: TextOut leaves the pen at the end of the sign, and the
    // answer's x on the next line is taken from that pen position.
    b.canvas().TextOut(breite + 15 + MasseVon(produkt).wB + 10, 32, "=");
    BruchZeichnen(fall.Ergebnis, b.canvas().PenPos.x + 10, 45, b, clBtnFace);
  });
  EXPECT_TRUE(aufgabenbild() == erwartet);
  EXPECT_EQ(ErsteSpalteAb(aufgabenbild(), 10 + breite, 404, 124), breite + 15);

  hilfe.LoesButton->click();
  EXPECT_TRUE(aufgabenbild() == erwartet) << "no second product after the first answer";
}

// Showing the solution twice looks exactly like showing it once, in every
// kind: the whole window, task box, example and explanation.
TEST_F(Hilfefenster, PressingTheSolutionTwiceLooksLikePressingItOnce) {
  for (const std::int32_t art : AlleArten()) {
    // Three draws per kind, because drawn tasks differ in width and form. The last argument of
    // GezogeneAufgabe is true for seed 2 only, so each kind runs with both of its values.
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(testing::Message() << "kind " << art << ", seed " << seed);
      // This local hides the fixture's member of the same name. Aufgabe() copies it into the
      // member, and that is what oeffnen() hands to the window.
      const Hilfefall fall = GezogeneAufgabe(art, seed, seed == 2);
      Aufgabe(fall);
      oeffnen();
      hilfe.LoesButton->click();
      // Grabs the window with all its children, so a change in any box or label would show, not
      // only one in the task box.
      const QImage einmal = hilfe.grab().toImage();
      hilfe.LoesButton->click();
      EXPECT_TRUE(hilfe.grab().toImage() == einmal);
      schliessen();
    }
  }
}

TEST_F(Hilfefenster, PizzaKindShowsThePizzaAndTheSolutionRightOfIt) {
  fall.Art = 123;
  BruchSetzen(fall.Bild, 0, 3, 8);
  fall.Bild.Bildart = kPizza;
  BruchSetzen(fall.Ergebnis, 0, 3, 8);
  // An empty task record, as this kind has no task line; the reference below is the picture alone.
  fall.Aufgabe = TBrAufgabe{};
  oeffnen();
  const QImage pizza = Referenz(*hilfe.PaintBox1, [&](PaintBox& b) {
    // Drawn from a copy, so that the drawing cannot change the fixture's record.
    TBruchBild bild = fall.Bild;
    BildZeichnen(bild, b, kontext.Farbzufall);
  });
  EXPECT_TRUE(aufgabenbild() == pizza) << "the pizza, no task line";
  // The box is 124 high, and the picture must end before column 134. The solution starts at 124 +
  // 20 = 144, so at least ten columns stay free between them.
  EXPECT_LT(LetzteSpalte(aufgabenbild(), 404, 124), 124 + 10) << "left of the solution's place";
  EXPECT_FALSE(beispielLeer()) << "the slices counted";

  hilfe.LoesButton->click();
  // The fraction starts at the box height + 20, its bar exactly there.
  EXPECT_EQ(ErsteSpalteAb(aufgabenbild(), 124 + 10, 404, 124), 144);
  // y 45 is the axis of the fraction, the height at which its bar lies.
  EXPECT_EQ(LogischesPixel(aufgabenbild(), 144, 45), qRgb(0, 0, 0));
  // The sentence follows, and at this font size it breaks before the box's edge
  // instead of being cut off: a second line lies below the first.
  const int satz = 144 + MasseVon(fall.Ergebnis).wB + 5;
  // Looks only from satz on, the x 5 pixels after the fraction, so that the fraction itself cannot
  // pass for the sentence.
  EXPECT_NE(ErsteSpalteAb(aufgabenbild(), satz, 404, 124), -1);
  const int zeile = TextHoehe(hilfe.PaintBox1->Satz.BruchHoehe);
  // The sentence's first line starts at y 30, so the second takes the rows from 30 + zeile on.
  // They are cut out as an image of their own because ErsteSpalteAb scans from row 0.
  QImage zweiteZeile = aufgabenbild().copy(0, 30 + zeile, 404, zeile);
  EXPECT_NE(ErsteSpalteAb(zweiteZeile, satz, 404, zeile), -1);
}

TEST_F(Hilfefenster, PizzaSentenceStaysOnOneLineWhereItFits) {
  // Set before the window opens, so that the task box is drawn at these heights from the start;
  // Referenz copies them from the box.
  hilfe.SetzeSchriftmasse({24, 14});  // the font heights of a 640-pixel screen
  fall.Art = 123;
  BruchSetzen(fall.Bild, 0, 3, 8);
  fall.Bild.Bildart = kPizza;
  BruchSetzen(fall.Ergebnis, 0, 3, 8);
  oeffnen();
  hilfe.LoesButton->click();
  const QImage erwartet = Referenz(*hilfe.PaintBox1, [&](PaintBox& b) {
    TBruchBild bild = fall.Bild;
    BildZeichnen(bild, b, kontext.Farbzufall);
    BruchZeichnen(fall.Ergebnis, 144, 45, b, clBtnFace);
    // The sentence begins 5 pixels after the pen position the fraction left behind, and a single
    // TextOut draws it whole. A line break in the window would make the pictures differ.
    b.canvas().TextOut(b.canvas().PenPos.x + 5, 30, "der Pizza wurde schon gegessen.");
  });
  EXPECT_TRUE(aufgabenbild() == erwartet);
}

// Before any task was on show the task record is empty: every kind still
// opens, divides by no zero denominator and draws its answer.
TEST_F(Hilfefenster, EveryKindOpensWithAnEmptyTaskRecord) {
  for (const std::int32_t art : AlleArten()) {
    SCOPED_TRACE(art);
    // Reset in each round, so that nothing but the kind is set: all fractions have their default
    // values and there is no task line or picture.
    fall = Hilfefall{};
    fall.Art = art;
    oeffnen();
    hilfe.LoesButton->click();
    EXPECT_TRUE(hilfe.isVisible());
    // The text of 121 divides the whole by the denominator. With an empty record the quotient must
    // come out as 0 in the text.
    if (art == 121) {
      EXPECT_TRUE(hilfe.Erklaerung().contains(QStringLiteral(" = 0\r")));
    }
    schliessen();
  }
}

// The window comes up once per showing: by its activation, or where no
// activation comes (no window manager), by the showing itself.
TEST_F(Hilfefenster, ComesUpOncePerShowingByItsActivationOrByTheShowing) {
  Aufgabe(303, Bruch(0, 2, 3), "*", Bruch(0, 3, 4), Bruch(0, 1, 2));
  hilfe.SetzeFall(fall);
  hilfe.show();
  // Activated before any queued event is delivered, so the activation is what brings the window up
  // here, ahead of what the showing has queued.
  QApplication::setActiveWindow(&hilfe);
  EXPECT_FALSE(hilfe.Erklaerung().isEmpty()) << "at the activation";
  hilfe.LoesButton->click();
  const QImage mitLoesung = aufgabenbild();
  // Now the queued part of the showing arrives. If it set the window up a second time, the
  // solution just drawn would be lost.
  QCoreApplication::processEvents();
  EXPECT_TRUE(aufgabenbild() == mitLoesung) << "the showing does not start it again";
  // Leaving for another program and coming back keeps what is shown.
  QWidget anderes;
  anderes.show();
  QApplication::setActiveWindow(&anderes);
  QApplication::setActiveWindow(&hilfe);
  QCoreApplication::processEvents();
  EXPECT_TRUE(aufgabenbild() == mitLoesung);
  schliessen();

  // No activation yet: the window system's events are not delivered, only
  // what the window queued itself.
  Aufgabe(101, Bruch(0, 1, 5), "+", Bruch(0, 2, 5), Bruch(0, 3, 5));
  // Not oeffnen(), which would process the window system's events too and let an activation
  // through.
  hilfe.SetzeFall(fall);
  hilfe.show();
  QCoreApplication::sendPostedEvents();
  // A precondition: were the window active, the checks below would no longer tell which of the two
  // ways had brought it up.
  ASSERT_FALSE(hilfe.isActiveWindow());
  EXPECT_TRUE(hilfe.Label3->text().startsWith(QStringLiteral("Gleichnamige Brüche"))) << "init ran";
  EXPECT_TRUE(aufgabenbild() == aufgabenzeile(*hilfe.PaintBox1)) << "and FormPaint";
}

// The window is left through "&zurück zum Spiel" only: Esc and close requests
// (Alt+F4, the window manager) leave it open.
TEST_F(Hilfefenster, OnlyItsButtonClosesTheWindow) {
  EXPECT_EQ(hilfe.windowTitle(), QStringLiteral("Wie geht das?"));
  const Qt::WindowFlags flags = hilfe.windowFlags();
  EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_EQ(hilfe.size(), QSize(631, 384));

  Aufgabe(101, Bruch(0, 1, 5), "+", Bruch(0, 2, 5), Bruch(0, 3, 5));
  // Noted inside the timer's callback and checked after exec(), which returns only when the window
  // has closed.
  bool offenNachEsc = false, offenNachClose = false;
  // Queued before exec() and run by its event loop, so the keys and the close request meet the
  // window while it is open as a dialog.
  QTimer::singleShot(0, &hilfe, [&] {
    QTest::keyClick(&hilfe, Qt::Key_Escape);
    offenNachEsc = hilfe.isVisible();
    // close() returns false when the window refuses the close event.
    EXPECT_FALSE(hilfe.close());
    offenNachClose = hilfe.isVisible();
    hilfe.Button1->click();
  });
  QTimer wache;  // a window that would not close fails here instead of hanging
  wache.setSingleShot(true);
  // done() ends exec() without going through the button or a close request, both of which are
  // under test here.
  QObject::connect(&wache, &QTimer::timeout, &hilfe, [&] { hilfe.done(QDialog::Rejected); });
  wache.start(5000);
  hilfe.exec();
  // A single-shot timer is no longer active once it has fired, so this tells the two ways of
  // closing apart.
  EXPECT_TRUE(wache.isActive()) << "closed by its button, not by the watchdog";
  EXPECT_TRUE(offenNachEsc);
  EXPECT_TRUE(offenNachClose);
  EXPECT_FALSE(hilfe.isVisible());
}

// ------------------------------------------------- the game window's help button

class HilfeImSpiel : public MitKontext {
 protected:
  // Runs before the test bodies build their windows, so these find the screen size already set.
  HilfeImSpiel() { SetzeBildschirmGroesse(QSize(1280, 1024)); }
};

TEST_F(HilfeImSpiel, HelpStopsTheClockThenANewTaskForTheSamePlayer) {
  Einst.Aufgabenart = 131;
  Einst.Spieler1 = "Anna";
  Einst.Spieler2 = "Ben";
  TBingoForm spiel(kontext);
  THelpForm hilfe(kontext);
  // Each window gets the other: the game needs the help for its button, and the help needs the
  // game window to return to.
  spiel.SetzeHilfefenster(&hilfe);
  hilfe.SetzeSpielfenster(&spiel);
  spiel.Init();
  spiel.show();
  QCoreApplication::processEvents();  // its activation shows the first task
  // Shows the first task by hand where no activation came. The condition keeps a second task from
  // being drawn where one did.
  if (!Spiel.AufgabeGezeigt) spiel.FormActivate();
  // Ben is on turn; the task on show is marked so that a new one is seen.
  Spiel.Spieler1AmZug = false;
  Spiel.AktAufgabe.OpText = "alt";
  // Ticks by hand make the thinking time greater than zero without waiting; otherwise the check
  // for 0.0 at the end would prove nothing.
  for (int tick = 0; tick < 5; ++tick) spiel.Timer1Timer();
  ASSERT_GT(spiel.Verstrichen(), 0.0);
  ASSERT_TRUE(spiel.Timer1->isActive());

  bool uhrStand = false, modal = false, erklaert = false;
  // Has to be queued before the button is pressed: the click returns only when the help is closed,
  // so everything about the open window is observed from in here.
  QTimer::singleShot(0, &hilfe, [&] {
    // Lets the help window finish coming up first, so that its explanation is there to be looked
    // at.
    QCoreApplication::processEvents();
    uhrStand = !spiel.Timer1->isActive();
    modal = QApplication::activeModalWidget() == &hilfe;
    erklaert = !hilfe.Erklaerung().isEmpty();
    EXPECT_TRUE(dialoge.gezeigt.empty());
    hilfe.Button1->click();
  });
  // Runs while the message is up, which fixes the order: help closed, message, new task.
  dialoge.waehrend = [&](const AufgezeichneterDialog&) {
    EXPECT_FALSE(hilfe.isVisible()) << "the message comes after the help is closed";
    EXPECT_EQ(Spiel.AktAufgabe.OpText, "alt") << "and before the new task";
  };
  spiel.HilfeButton->click();

  EXPECT_TRUE(uhrStand) << "the clock stands while the help is open";
  EXPECT_TRUE(modal);
  EXPECT_TRUE(erklaert);
  // ASSERT, because the next lines read the first entry.
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].art, AufgezeichneterDialog::Art::Meldung);
  EXPECT_EQ(dialoge.gezeigt[0].text, QStringLiteral("Es kommt eine neue Aufgabe!"));
  EXPECT_FALSE(Spiel.Spieler1AmZug) << "the same player";
  EXPECT_NE(Spiel.AktAufgabe.OpText, "alt") << "a new task";
  EXPECT_DOUBLE_EQ(spiel.Verstrichen(), 0.0) << "with a new thinking time";
  EXPECT_TRUE(spiel.Timer1->isActive());
}

TEST_F(HilfeImSpiel, LeavingTheHelpBringsTheGameWindowToTheFront) {
  Einst.Aufgabenart = 101;
  TBingoForm spiel(kontext);
  THelpForm hilfe(kontext);
  // Only the way back is set. The help is shown directly here, not through the game's button, so
  // closing it has to activate the game window by itself.
  hilfe.SetzeSpielfenster(&spiel);
  spiel.Init();
  spiel.show();
  hilfe.show();
  QCoreApplication::processEvents();
  hilfe.activateWindow();
  QCoreApplication::processEvents();
  // Without this the last check could pass merely because the game window had been active all
  // along.
  ASSERT_EQ(QApplication::activeWindow(), &hilfe);
  hilfe.Button1->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &spiel);
}

}  // namespace
