// The help window under the offscreen platform: explanation texts and worked
// examples built from known tasks, the solution's place, leaving the window,
// and the game window's help button.
#include "gui/windows/hilfe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "core/exercises/generator.h"
#include "core/game/spielwerte.h"
#include "gui/drawing/bilder.h"
#include "gui/drawing/bruchsatz.h"
#include "gui/platform/bildschirm.h"
#include "gui/platform/paintbox.h"
#include "gui/platform/palette.h"
#include "gui/windows/bingospiel.h"
#include "tests/support/doubles.h"
#include "tests/support/hilfefaelle.h"
#include "tests/support/pixel.h"
#include "tests/support/satzmasse.h"

namespace {

const QRgb kGrund = QFarbe(clBtnFace).rgb();

// The first column at or right of x0 with a pixel other than button face; -1 if none.
int ErsteSpalteAb(const QImage& bild, int x0, int breite, int hoehe) {
  for (int x = x0; x < breite; ++x) {
    for (int y = 0; y < hoehe; ++y) {
      if (LogischesPixel(bild, x, y) != kGrund) return x;
    }
  }
  return -1;
}

// The last column with a pixel other than button face; -1 if none.
int LetzteSpalte(const QImage& bild, int breite, int hoehe) {
  for (int x = breite - 1; x >= 0; --x) {
    for (int y = 0; y < hoehe; ++y) {
      if (LogischesPixel(bild, x, y) != kGrund) return x;
    }
  }
  return -1;
}

// What a box of the size of vorbild shows after zeichnen drew into a blank one.
QImage Referenz(const PaintBox& vorbild, const std::function<void(PaintBox&)>& zeichnen) {
  PaintBox box(nullptr);
  box.resize(vorbild.size());
  zeichnen(box);
  return box.flaeche().Bild();
}

// A piece of an example row: a fraction, or a sign or word.
struct Stueck {
  TBruch bruch;
  std::string text;
};
Stueck S(const TBruch& F) { return {F, {}}; }
Stueck S(const std::string& text) { return {{}, text}; }

// One row of an example as the example box sets it at the process-wide
// heights: the pieces from x 10 on, 5 pixels apart, on the axis given; a text
// centred two pixels above the axis, as the whole parts are.
void ReiheZeichnen(PaintBox& b, const std::vector<Stueck>& reihe, int achse) {
  int x = 10;
  for (const Stueck& s : reihe) {
    if (!s.text.empty()) {
      Canvas& c = b.canvas();
      c.Font.Name = "Arial";
      c.Font.Height = Satz.BruchHoehe;
      c.Font.Color = clBlack;
      c.Brush = {clBtnFace, PinselArt::Solid};
      c.TextOut(x, achse - 2 - TextHoehe(Satz.BruchHoehe) / 2, s.text);
      x += TextBreite(s.text, Satz.BruchHoehe) + 5;
    } else {
      BruchZeichnen(s.bruch, x, achse, b, clBtnFace);
      const SatzMasse m = MasseVon(s.bruch);
      x += m.wG + (m.wG > 0 && m.wB > 0 ? 2 : 0) + m.wB + 5;
    }
  }
}

// The axes of the first rows of an example whose rows all hold fractions: the
// numerators of the first row at the box's top, 8 free rows between rows.
int Achse(int reihe) {
  const int halb = 3 + TextHoehe(Satz.BruchHoehe);
  return halb + reihe * (2 * halb + 8);
}

// A fraction whose numerator and denominator show the texts given.
TBruch Ausgeschrieben(const TBruch& F, const std::string& zaehler, const std::string& nenner) {
  TBruch A = F;
  A.ZaehlerText = zaehler;
  A.NennerText = nenner;
  return A;
}

class Hilfefenster : public ::testing::Test {
 protected:
  Hilfefenster() {
    Satz = Schriftmasse{};
    Einst = Spieleinstellungen{};
    Spiel = Spielzustand{};
  }

  // The task on show: kind, task line and answer.
  static void Aufgabe(std::int32_t art, const TBruch& b1, const std::string& op, const TBruch& b2,
                      const TBruch& ergebnis) {
    Einst.Aufgabenart = art;
    AufgabeSetzen(Spiel.AktAufgabe, b1, b2, op);
    Spiel.AktErgebnis = ergebnis;
  }

  // Shows the window and lets it come up (activation, or the showing itself).
  void oeffnen() {
    hilfe.show();
    QCoreApplication::processEvents();
  }
  void schliessen() { hilfe.Button1->click(); }

  QImage aufgabenbild() { return hilfe.PaintBox1->flaeche().Bild(); }
  QImage beispielbild() { return hilfe.BeispielBox->flaeche().Bild(); }
  bool beispielLeer() { return LetzteSpalte(beispielbild(), 254, 187) == -1; }
  // The task line as the task box starts it, at (10, 45).
  static QImage aufgabenzeile(PaintBox& box) {
    return Referenz(box, [](PaintBox& b) {
      TBrAufgabe T = Spiel.AktAufgabe;
      AufgabeZeichnen(T, 10, 45, b, clBtnFace, Loeschen::Ja, MitErgebnis::Nein);
    });
  }

  DialogDouble dialoge;
  THelpForm hilfe;
};

TEST_F(Hilfefenster, ExplanationOfEachKindFromTheTasksOwnNumbers) {
  const QString gemischt = QStringLiteral(
      "Ist der Zähler größer als der Nenner, wandle das Ergebnis in eine gemischte Zahl um.");
  const QString kehrbruch = QStringLiteral(
      "Durch einen Bruch teilst du, indem du mit seinem Kehrbruch multiplizierst. Den Kehrbruch "
      "erhältst du, wenn du Zähler und Nenner vertauschst.\r\r");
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
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.art);
    Aufgabe(f.art, f.b1, f.op, f.b2, f.ergebnis);
    Einst.ErgebnisKuerzen = f.kuerzen;
    BruchSetzen(Spiel.AktBild, 0, f.ergebnis.Zaehler, f.ergebnis.Nenner);
    Spiel.AktBild.Bildart = f.art == 123 ? kPizza : kTorteVerteilt;
    oeffnen();
    EXPECT_EQ(hilfe.Erklaerung(), f.text);
    QString gezeigt = f.text;
    EXPECT_EQ(hilfe.Label3->text(), gezeigt.replace(QLatin1Char('\r'), QLatin1Char('\n')))
        << "CR line breaks are shown as line breaks";
    schliessen();
  }
}

TEST_F(Hilfefenster, Label3IsMovedInFrontOfTheExampleBoxAndBehindTheButtons) {
  for (QLabel* ueberschrift : {hilfe.Label1, hilfe.Label2}) {
    EXPECT_GE(ueberschrift->width(),
              ueberschrift->fontMetrics().horizontalAdvance(ueberschrift->text()))
        << "the whole heading shows";
  }
  EXPECT_EQ(hilfe.Label3->text(), QStringLiteral("Label3"));
  EXPECT_EQ(hilfe.Label3->geometry(), QRect(13, 150, 345, 187));
  Aufgabe(101, Bruch(0, 1, 5), "+", Bruch(0, 2, 5), Bruch(0, 3, 5));
  oeffnen();
  EXPECT_EQ(hilfe.Label3->geometry(), QRect(16, 185, 425, 230));
  const QObjectList kinder = hilfe.children();
  EXPECT_GT(kinder.indexOf(hilfe.Label3), kinder.indexOf(hilfe.BeispielBox)) << "in front";
  EXPECT_LT(kinder.indexOf(hilfe.Label3), kinder.indexOf(hilfe.LoesButton));
  EXPECT_LT(kinder.indexOf(hilfe.Label3), kinder.indexOf(hilfe.Button1));
  // The label reaches over the buttons: a click there still presses them.
  ASSERT_TRUE(hilfe.Label3->geometry().contains(hilfe.LoesButton->geometry().center()));
  QTest::mouseClick(hilfe.windowHandle(), Qt::LeftButton, {},
                    hilfe.LoesButton->geometry().center());
  EXPECT_NE(ErsteSpalteAb(aufgabenbild(), 10 + Spiel.AktAufgabe.Breite, 404, 124), -1);
  QTest::mouseClick(hilfe.windowHandle(), Qt::LeftButton, {}, hilfe.Button1->geometry().center());
  EXPECT_FALSE(hilfe.isVisible());
}

// Where the moved label lies over the example box, the window shows the example
// unchanged: the label draws no background, and its longest lines end before the box.
class HilfefensterLage : public Hilfefenster {
 protected:
  int abweichendUnterDemText() {
    const QImage fenster = hilfe.grab().toImage();
    const QRect ueber = hilfe.Label3->geometry().intersected(hilfe.BeispielBox->geometry());
    EXPECT_FALSE(ueber.isEmpty());
    int abweichend = 0;
    for (int y = ueber.top(); y <= ueber.bottom(); ++y) {
      for (int x = ueber.left(); x <= ueber.right(); ++x) {
        const QPoint p = QPoint(x, y) - hilfe.BeispielBox->pos();
        if (LogischesPixel(fenster, x, y) != LogischesPixel(beispielbild(), p.x(), p.y())) {
          ++abweichend;
        }
      }
    }
    return abweichend;
  }
};

TEST_F(HilfefensterLage, TheExplanationNeverCoversTheExample) {
  const struct {
    std::int32_t art;
    TBruch b1;
    std::string op;
    TBruch b2, ergebnis;
  } faelle[] = {
      {122, Bruch(5, 0, 0), " von ", Bruch(37, 0, 0), Bruch(0, 5, 37)},
      {131, Bruch(0, 0, 1), "Erweitere mit 3: ", Bruch(0, 2, 5), Bruch(0, 6, 15)},
      {110, Bruch(0, 0, 1), "   ", Bruch(2, 3, 4), Bruch(0, 11, 4)},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.art);
    Aufgabe(f.art, f.b1, f.op, f.b2, f.ergebnis);
    oeffnen();
    EXPECT_EQ(abweichendUnterDemText(), 0);
    schliessen();
  }
}

// Every kind at the smallest and the largest font heights of the game: the
// explanation ends above the buttons and left of the example, which it never
// covers; the example fits its box; the task line with its solution stays
// whole inside the task box.
TEST_F(HilfefensterLage, EveryKindFitsTheWindowAtTheSmallestAndTheLargestSize) {
  const QRgb grund = QFarbe(clBtnFace).rgb();
  for (const Schriftmasse& masse : {kKleinsteSchrift, kGroessteSchrift}) {
    Satz = masse;
    for (const std::int32_t art : AlleArten()) {
      for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(testing::Message() << "kind " << art << ", seed " << seed << ", heights "
                                        << masse.GanzHoehe << "/" << masse.BruchHoehe);
        const Hilfefall fall = GezogeneAufgabe(art, seed, seed % 2 == 0);
        Einst.Aufgabenart = art;
        Einst.ErgebnisKuerzen = fall.ErgebnisKuerzen;
        Spiel.AktAufgabe = fall.Aufgabe;
        Spiel.AktErgebnis = fall.Ergebnis;
        Spiel.AktBild = fall.Bild;
        oeffnen();
        QLabel& text = *hilfe.Label3;
        EXPECT_LE(text.y() + text.heightForWidth(text.width()), hilfe.LoesButton->y())
            << "the explanation ends above the buttons";
        EXPECT_LE(text.x() + text.contentsRect().right(), hilfe.BeispielBox->x() - 1);
        EXPECT_EQ(abweichendUnterDemText(), 0);
        EXPECT_TRUE(hilfe.Beispielsatz().Passt);
        EXPECT_FALSE(beispielLeer());

        hilfe.LoesButton->click();
        const QImage bild = aufgabenbild();
        int amRand = 0;
        for (int y = 0; y < 124; ++y) {
          for (int x = 401; x < 404; ++x) amRand += LogischesPixel(bild, x, y) != grund;
        }
        // The pictures sit at the top-left corner of the box; a task line stays off the edges.
        for (int x = 0; x < 404 && !IstBildart(art); ++x) {
          for (const int y : {0, 1, 122, 123}) amRand += LogischesPixel(bild, x, y) != grund;
        }
        EXPECT_EQ(amRand, 0) << "nothing cut at the task box's edges";
        schliessen();
      }
    }
  }
}

// 110: 1 = D/D, then W = (W * D)/D = WD/D, then WD/D + N/D = (WD + N)/D, the
// task's answer, one row each from the top of the box.
TEST_F(Hilfefenster, Kind110ExampleBuildsTheImproperFractionInThreeLines) {
  const struct {
    TBruch aufgabe;
    std::string produkt;  // written-out numerator of the second line
  } faelle[] = {{Bruch(2, 3, 4), "2 * 4"}, {Bruch(1, 1, 2), "1 * 2"}};
  for (const auto& f : faelle) {
    const std::int32_t W = f.aufgabe.Ganze, N = f.aufgabe.Zaehler, D = f.aufgabe.Nenner;
    SCOPED_TRACE(f.produkt);
    Aufgabe(110, Bruch(0, 0, 1), "   ", f.aufgabe, Bruch(0, W * D + N, D));
    oeffnen();
    ASSERT_EQ(hilfe.Beispiel().size(), 3u);
    const TBruch& ausgeschrieben = hilfe.Beispiel()[1].Glieder[2].Bruch;
    EXPECT_EQ(ausgeschrieben.ZaehlerText, f.produkt);
    EXPECT_EQ(ausgeschrieben.NennerText, std::to_string(D));
    const QImage erwartet = Referenz(*hilfe.BeispielBox, [&](PaintBox& b) {
      ReiheZeichnen(b, {S(Bruch(1, 0, 1)), S("="), S(Bruch(0, D, D))}, Achse(0));
      ReiheZeichnen(b,
                    {S(Bruch(W, 0, 1)), S("="),
                     S(Ausgeschrieben(Bruch(0, W * D, D), f.produkt, std::to_string(D))), S("="),
                     S(Bruch(0, W * D, D))},
                    Achse(1));
      ReiheZeichnen(
          b, {S(Bruch(0, W * D, D)), S("+"), S(Bruch(0, N, D)), S("="), S(Bruch(0, W * D + N, D))},
          Achse(2));
    });
    EXPECT_TRUE(beispielbild() == erwartet);
    EXPECT_TRUE(aufgabenbild() == aufgabenzeile(*hilfe.PaintBox1));
    schliessen();
  }
}

TEST_F(Hilfefenster, Kind122ShowsTaskAndAnswerInTheExampleBox) {
  Aufgabe(122, Bruch(5, 0, 0), " von ", Bruch(37, 0, 0), Bruch(0, 5, 37));
  oeffnen();
  const QImage erwartet = Referenz(*hilfe.BeispielBox, [](PaintBox& b) {
    ReiheZeichnen(b, {S(Bruch(5, 0, 0)), S("von"), S(Bruch(37, 0, 0)), S("="), S(Bruch(0, 5, 37))},
                  Achse(0));
  });
  EXPECT_TRUE(beispielbild() == erwartet);
}

// 111 and 121 had an explanation only; now their example works the task out too.
TEST_F(Hilfefenster, Kinds111And121ShowTheirStepsToTheAnswer) {
  Aufgabe(111, Bruch(0, 0, 1), "   ", Bruch(0, 11, 4), Bruch(2, 3, 4));
  oeffnen();
  EXPECT_FALSE(beispielLeer());
  ASSERT_EQ(hilfe.Beispiel().size(), 2u);
  const QImage erwartet111 = Referenz(*hilfe.BeispielBox, [](PaintBox& b) {
    ReiheZeichnen(b, {S(Bruch(0, 11, 4)), S("="), S(Bruch(0, 8, 4)), S("+"), S(Bruch(0, 3, 4))},
                  Achse(0));
  });
  // The second line, "= 2 + 3/4 = 2 3/4", is indented below the first.
  EXPECT_TRUE(beispielbild().copy(0, 0, 254, Achse(0) + 3 + TextHoehe(Satz.BruchHoehe) + 1) ==
              erwartet111.copy(0, 0, 254, Achse(0) + 3 + TextHoehe(Satz.BruchHoehe) + 1));
  EXPECT_EQ(hilfe.Beispielsatz().Reihen, 2);
  schliessen();

  Aufgabe(121, Bruch(0, 3, 4), " von ", Bruch(20, 0, 1), Bruch(15, 0, 1));
  oeffnen();
  EXPECT_FALSE(beispielLeer());
  ASSERT_EQ(hilfe.Beispiel().size(), 2u);
  const TBruch& ende = hilfe.Beispiel()[1].Glieder.back().Bruch;
  EXPECT_EQ(ende.Ganze, 15);
  EXPECT_EQ(ende.Nenner, 1);
}

// 131 and 132: the task fraction, "=", the same with both parts written out
// with the factor, "=" and the answer, from (10, 25); a whole part shows on
// every fraction.
TEST_F(Hilfefenster, ExpandingAndReducingWriteTheFactorOutInBothParts) {
  const struct {
    std::int32_t art;
    std::string op;
    TBruch aufgabe, ergebnis;
    std::string zaehler, nenner;
  } faelle[] = {
      {131, "Erweitere mit 3: ", Bruch(0, 2, 5), Bruch(0, 6, 15), "2 * 3", "5 * 3"},
      {131, "Erweitere mit 2: ", Bruch(1, 1, 3), Bruch(1, 2, 6), "1 * 2", "3 * 2"},
      {132, "Kürze mit 3: ", Bruch(0, 6, 15), Bruch(0, 2, 5), "6 : 3", "15 : 3"},
      {131, "Erweitere mit 12: ", Bruch(0, 11, 12), Bruch(0, 132, 144), "11 * 12", "12 * 12"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.zaehler);
    Aufgabe(f.art, Bruch(0, 0, 1), f.op, f.aufgabe, f.ergebnis);
    oeffnen();
    ASSERT_EQ(hilfe.Beispiel().size(), 1u);
    const auto& zeile = hilfe.Beispiel()[0].Glieder;
    ASSERT_EQ(zeile.size(), 5u);
    const TBruch& links = zeile[0].Bruch;
    const TBruch& rechts = zeile[2].Bruch;
    EXPECT_EQ(zeile[1].Text, "=");
    EXPECT_EQ(zeile[3].Text, "=");
    EXPECT_EQ(links.GanzeText, f.aufgabe.GanzeText);
    EXPECT_EQ(links.ZaehlerText, f.aufgabe.ZaehlerText);
    EXPECT_EQ(rechts.GanzeText, f.aufgabe.GanzeText);
    EXPECT_EQ(rechts.ZaehlerText, f.zaehler);
    EXPECT_EQ(rechts.NennerText, f.nenner);
    const QImage erwartet = Referenz(*hilfe.BeispielBox, [&](PaintBox& b) {
      ReiheZeichnen(b,
                    {S(f.aufgabe), S("="), S(Ausgeschrieben(f.ergebnis, f.zaehler, f.nenner)),
                     S("="), S(f.ergebnis)},
                    25);
    });
    EXPECT_EQ(Achse(0), 25);
    EXPECT_TRUE(beispielbild() == erwartet);
    schliessen();
  }
}

TEST_F(Hilfefenster, Kind303WritesTheProductOutNextToTheTask) {
  Aufgabe(303, Bruch(0, 2, 3), "*", Bruch(0, 3, 4), Bruch(0, 6, 12));
  oeffnen();
  EXPECT_EQ(Produktbruch(Spiel.AktAufgabe).ZaehlerText, "2 * 3");
  EXPECT_EQ(Produktbruch(Spiel.AktAufgabe).NennerText, "3 * 4");
  const QImage erwartet = Referenz(*hilfe.BeispielBox, [](PaintBox& b) {
    ReiheZeichnen(
        b,
        {S(Bruch(0, 2, 3)), S("*"), S(Bruch(0, 3, 4)), S("="),
         S(Ausgeschrieben(Bruch(0, 6, 12), "2 * 3", "3 * 4")), S("="), S(Bruch(0, 6, 12))},
        Achse(0));
  });
  EXPECT_TRUE(beispielbild() == erwartet);
}

// Each showing starts from blank boxes: nothing of the last opening stays,
// neither its example nor its solution.
TEST_F(Hilfefenster, EachShowingStartsFromBlankBoxes) {
  Aufgabe(131, Bruch(0, 0, 1), "Erweitere mit 3: ", Bruch(0, 2, 5), Bruch(0, 6, 15));
  oeffnen();
  EXPECT_NE(ErsteSpalteAb(beispielbild(), 10, 254, 187), -1) << "the example is drawn";
  EXPECT_EQ(ErsteSpalteAb(beispielbild(), 0, 254, 187), 10) << "starting at x 10";
  hilfe.LoesButton->click();
  schliessen();

  Aufgabe(101, Bruch(0, 1, 5), "+", Bruch(0, 2, 5), Bruch(0, 3, 5));
  oeffnen();
  THelpForm neu;
  neu.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(beispielbild() == neu.BeispielBox->flaeche().Bild()) << "only 101's example";
  EXPECT_TRUE(aufgabenbild() == aufgabenzeile(*hilfe.PaintBox1)) << "no solution of the last one";
  neu.Button1->click();

  // Nothing to work with: the box stays blank.
  schliessen();
  Spiel = Spielzustand{};
  oeffnen();
  EXPECT_TRUE(beispielLeer());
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
    const QImage beispiel = beispielbild();
    hilfe.PaintBox1->flaeche().Loeschen();
    hilfe.BeispielBox->flaeche().Loeschen();
    hilfe.FormPaint();
    EXPECT_TRUE(aufgabenbild() == aufgabenzeile(*hilfe.PaintBox1));
    EXPECT_EQ(beispielbild() == beispiel, art == 131);
    EXPECT_EQ(beispielLeer(), art == 110);
    schliessen();
  }
}

// The answer starts 5 pixels after the task line's " = ", that is 10 further
// than the task's width plus 5: the first column drawn right of the task line.
TEST_F(Hilfefenster, TheSolutionStartsFivePixelsAfterTheTaskLine) {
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
    const int ende = 10 + Spiel.AktAufgabe.Breite;
    EXPECT_EQ(ErsteSpalteAb(aufgabenbild(), ende, 404, 124), -1);
    hilfe.LoesButton->click();
    EXPECT_EQ(Spiel.AktErgebnis.Ganze, f.danach.Ganze);
    EXPECT_EQ(Spiel.AktErgebnis.Zaehler, f.danach.Zaehler);
    EXPECT_EQ(Spiel.AktErgebnis.Nenner, f.danach.Nenner);
    const QImage erwartet = Referenz(*hilfe.PaintBox1, [&](PaintBox& b) {
      TBrAufgabe T = Spiel.AktAufgabe;
      AufgabeZeichnen(T, 10, 45, b, clBtnFace, Loeschen::Ja, MitErgebnis::Nein);
      BruchZeichnen(f.danach, Spiel.AktAufgabe.Breite + 15, 45, b, clBtnFace);
    });
    EXPECT_TRUE(aufgabenbild() == erwartet);
    if (f.danach.Ganze == 0) {
      // A proper fraction starts with its bar, exactly at its x.
      EXPECT_EQ(ErsteSpalteAb(aufgabenbild(), ende, 404, 124), Spiel.AktAufgabe.Breite + 15);
    }
    // A second press draws the answer again at the same place.
    hilfe.LoesButton->click();
    EXPECT_TRUE(aufgabenbild() == erwartet);
    schliessen();
  }
}

TEST_F(Hilfefenster, Kind303SolutionShowsProductEqualsAndAnswerAndASecondPressChangesNothing) {
  Aufgabe(303, Bruch(0, 2, 3), "*", Bruch(0, 3, 4), Bruch(0, 1, 2));
  oeffnen();
  const int breite = Spiel.AktAufgabe.Breite;
  hilfe.LoesButton->click();
  // Product 5 pixels after " = ", then "=" 10 after it at y 32, then the answer 10 further.
  const QImage erwartet = Referenz(*hilfe.PaintBox1, [&](PaintBox& b) {
    TBrAufgabe T = Spiel.AktAufgabe;
    AufgabeZeichnen(T, 10, 45, b, clBtnFace, Loeschen::Ja, MitErgebnis::Nein);
    const TBruch produkt = Produktbruch(Spiel.AktAufgabe);
    BruchZeichnen(produkt, breite + 15, 45, b, clBtnFace);
    b.canvas().TextOut(breite + 15 + MasseVon(produkt).wB + 10, 32, "=");
    BruchZeichnen(Spiel.AktErgebnis, b.canvas().PenPos.x + 10, 45, b, clBtnFace);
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
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(testing::Message() << "kind " << art << ", seed " << seed);
      const Hilfefall fall = GezogeneAufgabe(art, seed, seed == 2);
      Einst.Aufgabenart = art;
      Einst.ErgebnisKuerzen = fall.ErgebnisKuerzen;
      Spiel.AktAufgabe = fall.Aufgabe;
      Spiel.AktErgebnis = fall.Ergebnis;
      Spiel.AktBild = fall.Bild;
      oeffnen();
      hilfe.LoesButton->click();
      const QImage einmal = hilfe.grab().toImage();
      hilfe.LoesButton->click();
      EXPECT_TRUE(hilfe.grab().toImage() == einmal);
      schliessen();
    }
  }
}

TEST_F(Hilfefenster, PizzaKindShowsThePizzaAndTheSolutionRightOfIt) {
  Einst.Aufgabenart = 123;
  BruchSetzen(Spiel.AktBild, 0, 3, 8);
  Spiel.AktBild.Bildart = kPizza;
  BruchSetzen(Spiel.AktErgebnis, 0, 3, 8);
  Spiel.AktAufgabe = TBrAufgabe{};
  oeffnen();
  const QImage pizza = Referenz(*hilfe.PaintBox1, [](PaintBox& b) {
    TBruchBild bild = Spiel.AktBild;
    BildZeichnen(bild, b);
  });
  EXPECT_TRUE(aufgabenbild() == pizza) << "the pizza, no task line";
  EXPECT_LT(LetzteSpalte(aufgabenbild(), 404, 124), 124 + 10) << "left of the solution's place";
  EXPECT_FALSE(beispielLeer()) << "the slices counted";

  hilfe.LoesButton->click();
  // The fraction starts at the box height + 20, its bar exactly there.
  EXPECT_EQ(ErsteSpalteAb(aufgabenbild(), 124 + 10, 404, 124), 144);
  EXPECT_EQ(LogischesPixel(aufgabenbild(), 144, 45), qRgb(0, 0, 0));
  // The sentence follows, and at this font size it breaks before the box's edge
  // instead of being cut off: a second line lies below the first.
  const int satz = 144 + MasseVon(Spiel.AktErgebnis).wB + 5;
  EXPECT_NE(ErsteSpalteAb(aufgabenbild(), satz, 404, 124), -1);
  const int zeile = TextHoehe(Satz.BruchHoehe);
  QImage zweiteZeile = aufgabenbild().copy(0, 30 + zeile, 404, zeile);
  EXPECT_NE(ErsteSpalteAb(zweiteZeile, satz, 404, zeile), -1);
}

TEST_F(Hilfefenster, PizzaSentenceStaysOnOneLineWhereItFits) {
  Satz = {24, 14};  // the font heights of a 640-pixel screen
  Einst.Aufgabenart = 123;
  BruchSetzen(Spiel.AktBild, 0, 3, 8);
  Spiel.AktBild.Bildart = kPizza;
  BruchSetzen(Spiel.AktErgebnis, 0, 3, 8);
  oeffnen();
  hilfe.LoesButton->click();
  const QImage erwartet = Referenz(*hilfe.PaintBox1, [](PaintBox& b) {
    TBruchBild bild = Spiel.AktBild;
    BildZeichnen(bild, b);
    BruchZeichnen(Spiel.AktErgebnis, 144, 45, b, clBtnFace);
    b.canvas().TextOut(b.canvas().PenPos.x + 5, 30, "der Pizza wurde schon gegessen.");
  });
  EXPECT_TRUE(aufgabenbild() == erwartet);
}

// Before any task was on show the task record is empty: every kind still
// opens, divides by no zero denominator and draws its answer.
TEST_F(Hilfefenster, EveryKindOpensWithAnEmptyTaskRecord) {
  for (std::int32_t art : {101, 102, 103, 104, 110, 111, 120, 121, 122, 123, 131,
                           132, 201, 202, 203, 204, 301, 302, 303, 401, 402, 403}) {
    SCOPED_TRACE(art);
    Spiel = Spielzustand{};
    Einst.Aufgabenart = art;
    oeffnen();
    hilfe.LoesButton->click();
    EXPECT_TRUE(hilfe.isVisible());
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
  hilfe.show();
  QApplication::setActiveWindow(&hilfe);
  EXPECT_FALSE(hilfe.Erklaerung().isEmpty()) << "at the activation";
  hilfe.LoesButton->click();
  const QImage mitLoesung = aufgabenbild();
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
  hilfe.show();
  QCoreApplication::sendPostedEvents();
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
  bool offenNachEsc = false, offenNachClose = false;
  QTimer::singleShot(0, &hilfe, [&] {
    QTest::keyClick(&hilfe, Qt::Key_Escape);
    offenNachEsc = hilfe.isVisible();
    EXPECT_FALSE(hilfe.close());
    offenNachClose = hilfe.isVisible();
    hilfe.Button1->click();
  });
  QTimer wache;  // a window that would not close fails here instead of hanging
  wache.setSingleShot(true);
  QObject::connect(&wache, &QTimer::timeout, &hilfe, [&] { hilfe.done(QDialog::Rejected); });
  wache.start(5000);
  hilfe.exec();
  EXPECT_TRUE(wache.isActive()) << "closed by its button, not by the watchdog";
  EXPECT_TRUE(offenNachEsc);
  EXPECT_TRUE(offenNachClose);
  EXPECT_FALSE(hilfe.isVisible());
}

// ------------------------------------------------- the game window's help button

class HilfeImSpiel : public ::testing::Test {
 protected:
  HilfeImSpiel() {
    ::setenv("TELVARIN_SEED", "4711", 1);
    SetzeBildschirmGroesse(QSize(1280, 1024));
    SetzeErstesArgument("");
    Satz = Schriftmasse{};
    Einst = Spieleinstellungen{};
    Spiel = Spielzustand{};
  }
  ~HilfeImSpiel() override {
    SetzeBildschirmGroesse(std::nullopt);
    ::unsetenv("TELVARIN_SEED");
  }

  DialogDouble dialoge;
  TaktDouble takt;
  ZeigerDouble zeiger;
};

TEST_F(HilfeImSpiel, HelpStopsTheClockThenANewTaskForTheSamePlayer) {
  Einst.Aufgabenart = 131;
  Einst.Spieler1 = "Anna";
  Einst.Spieler2 = "Ben";
  TBingoForm spiel;
  THelpForm hilfe;
  spiel.SetzeHilfefenster(&hilfe);
  hilfe.SetzeSpielfenster(&spiel);
  spiel.Init();
  spiel.show();
  QCoreApplication::processEvents();  // its activation shows the first task
  if (!Spiel.AufgabeGezeigt) spiel.FormActivate();
  // Ben is on turn; the task on show is marked so that a new one is seen.
  Spiel.Spieler1AmZug = false;
  Spiel.AktAufgabe.OpText = "alt";
  for (int tick = 0; tick < 5; ++tick) spiel.Timer1Timer();
  ASSERT_GT(spiel.Verstrichen(), 0.0);
  ASSERT_TRUE(spiel.Timer1->isActive());

  bool uhrStand = false, modal = false, erklaert = false;
  QTimer::singleShot(0, &hilfe, [&] {
    QCoreApplication::processEvents();
    uhrStand = !spiel.Timer1->isActive();
    modal = QApplication::activeModalWidget() == &hilfe;
    erklaert = !hilfe.Erklaerung().isEmpty();
    EXPECT_TRUE(dialoge.gezeigt.empty());
    hilfe.Button1->click();
  });
  dialoge.waehrend = [&](const AufgezeichneterDialog&) {
    EXPECT_FALSE(hilfe.isVisible()) << "the message comes after the help is closed";
    EXPECT_EQ(Spiel.AktAufgabe.OpText, "alt") << "and before the new task";
  };
  spiel.HilfeButton->click();

  EXPECT_TRUE(uhrStand) << "the clock stands while the help is open";
  EXPECT_TRUE(modal);
  EXPECT_TRUE(erklaert);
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
  TBingoForm spiel;
  THelpForm hilfe;
  hilfe.SetzeSpielfenster(&spiel);
  spiel.Init();
  spiel.show();
  hilfe.show();
  QCoreApplication::processEvents();
  hilfe.activateWindow();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &hilfe);
  hilfe.Button1->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &spiel);
}

}  // namespace
