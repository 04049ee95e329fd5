// SPDX-License-Identifier: GPL-3.0-or-later
// Typesetting of fractions and task lines: positions fixed to the pixel by
// the font metrics of "Arial" at the process-wide heights.
#include "gui/drawing/bruchsatz.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "core/exercises/katalog.h"

#include "gui/platform/paintbox.h"
#include "gui/platform/palette.h"
#include "tests/support/pixel.h"
#include "tests/support/satzmasse.h"

namespace {

// Text cells are drawn on the yellow background colour, so their extent shows
// against the box's own button-face background.
constexpr TColor kTextGrund = clYellow;

class SatzTest : public ::testing::Test {
 protected:
  SatzTest() : box(nullptr) { box.resize(600, 120); }
  QRgb px(int x, int y) { return LogischesPixel(box.flaeche().Bild(), x, y); }
  bool leer(int x, int y) { return px(x, y) == grund; }
  bool textGrund(int x, int y) { return px(x, y) == QFarbe(kTextGrund).rgb(); }
  bool schwarz(int x, int y) { return px(x, y) == qRgb(0, 0, 0); }
  // The text cell of width w whose top-left corner is (x, y): its top row lies
  // in the internal leading and shows the background colour from x to x + w - 1.
  void zelleBeginntBei(int x, int y, int w, const std::string& was) {
    EXPECT_TRUE(textGrund(x, y)) << was << " top-left at " << x << "," << y;
    EXPECT_TRUE(textGrund(x + w - 1, y)) << was << " top-right";
    EXPECT_TRUE(leer(x - 1, y)) << was << " starts at " << x;
    EXPECT_TRUE(leer(x + w, y)) << was << " ends at " << x + w - 1;
    EXPECT_TRUE(leer(x, y - 1)) << was << " top row " << y;
  }

  PaintBox box;
  Canvas& c = box.canvas();
  const QRgb grund = QFarbe(clBtnFace).rgb();
};

TEST_F(SatzTest, FractionIsSetAroundATwoPixelBarFiveLongerThanTheWiderText) {
  const TBruch faelle[] = {Bruch(0, 3, 4), Bruch(0, 1, 12), Bruch(0, 11, 3), Bruch(2, 1, 3),
                           Bruch(17, 5, 8)};
  const int x = 30, y = 60;
  for (const TBruch& F : faelle) {
    SCOPED_TRACE(std::string(F.GanzeText) + " " + std::string(F.ZaehlerText) + "/" +
                 std::string(F.NennerText));
    box.flaeche().Loeschen();
    const SatzMasse m = MasseVon(F);
    BruchZeichnen(F, x, y, box, kTextGrund);

    // A whole part first, centred two pixels above the axis, then 2 pixels gap.
    const int xb = F.Ganze != 0 ? x + m.wG + 2 : x;
    if (F.Ganze != 0) zelleBeginntBei(x, y - 2 - m.hG / 2, m.wG, "whole part");
    // The bar: columns xb .. xb + wB - 1 on rows y - 1 and y, nothing above or below.
    for (int bx : {xb, xb + m.wB / 2, xb + m.wB - 1}) {
      EXPECT_TRUE(schwarz(bx, y - 1)) << bx;
      EXPECT_TRUE(schwarz(bx, y)) << bx;
      EXPECT_TRUE(leer(bx, y - 2)) << bx;
      EXPECT_TRUE(leer(bx, y + 1)) << bx;
    }
    EXPECT_TRUE(leer(xb - 1, y));
    EXPECT_TRUE(leer(xb + m.wB, y));
    EXPECT_TRUE(leer(xb + m.wB, y - 1));
    // Numerator centred above with its bottom 3 pixels above the axis,
    // denominator centred below starting 3 pixels under it.
    zelleBeginntBei(xb + (m.wB - m.wZ) / 2, y - 3 - m.hN, m.wZ, "numerator");
    EXPECT_TRUE(textGrund(xb + (m.wB - m.wZ) / 2, y - 4));
    EXPECT_TRUE(leer(xb + (m.wB - m.wZ) / 2, y - 3));
    zelleBeginntBei(xb + (m.wB - m.wN) / 2, y + 3, m.wN, "denominator");
    EXPECT_EQ(c.PenPos, (Punkt{xb + m.wB, y - 1}));
  }
}

TEST_F(SatzTest, MeasuredSizeIsTheDrawnExtentWhateverFontTheCanvasHeld) {
  struct Fall {
    TBruch F;
    int breite, hoehe;
  };
  const int hG = TextHoehe(box.Satz.GanzHoehe), hN = TextHoehe(box.Satz.BruchHoehe);
  const auto wG = [this](const char* s) { return TextBreite(s, box.Satz.GanzHoehe); };
  const int wB34 =
      std::max(TextBreite("3", box.Satz.BruchHoehe), TextBreite("4", box.Satz.BruchHoehe)) + 5;
  const int wB13 =
      std::max(TextBreite("1", box.Satz.BruchHoehe), TextBreite("3", box.Satz.BruchHoehe)) + 5;
  const Fall faelle[] = {
      {Bruch(0, 0, 1), 2, 6},                                          // empty: draws nothing
      {Bruch(0, 0, 0), 2, 6},                                          //
      {Bruch(25, 0, 0), wG("25") + 2, std::max(6, hG)},                // whole number
      {Bruch(0, 3, 4), wB34 + 2, 2 * hN + 6},                          // proper fraction
      {Bruch(2, 1, 3), wG("2") + 2 + wB13, std::max(2 * hN + 6, hG)},  // mixed
  };
  for (Fall f : faelle) {
    // Whatever was set before, measuring uses the face of the drawing.
    c.Font.Name = "DejaVu Serif";
    c.Font.Bold = true;
    const Bruchmass m = BruchMessen(f.F, box);
    EXPECT_EQ(m.Breite, f.breite) << f.F.Ganze << " " << f.F.Zaehler << "/" << f.F.Nenner;
    EXPECT_EQ(m.Hoehe, f.hoehe) << f.F.Ganze << " " << f.F.Zaehler << "/" << f.F.Nenner;
  }
}

TEST_F(SatzTest, EmptyFractionDrawsNothingAndKeepsTheDrawingPosition) {
  const QImage vorher = box.flaeche().Bild().copy();
  for (const TBruch& F : {Bruch(0, 0, 1), Bruch(0, 0, 0)}) {
    c.MoveTo(7, 9);
    BruchZeichnen(F, 40, 60, box, kTextGrund);
    EXPECT_EQ(c.PenPos, (Punkt{7, 9}));
  }
  EXPECT_EQ(box.flaeche().Bild(), vorher);
}

TEST_F(SatzTest, WholeNumberEndsAtTheEndOfItsText) {
  const TBruch F = Bruch(12, 0, 0);
  BruchZeichnen(F, 40, 60, box, kTextGrund);
  const int wG = TextBreite("12", box.Satz.GanzHoehe);
  EXPECT_EQ(c.PenPos.x, 40 + wG);
  zelleBeginntBei(40, 60 - 2 - TextHoehe(box.Satz.GanzHoehe) / 2, wG, "whole part");
}

TBrAufgabe Aufgabe(const TBruch& links, std::string op, const TBruch& rechts,
                   const TBruch& ergebnis) {
  TBrAufgabe T;
  T.Bruch1 = links;
  T.OpText = std::move(op);
  T.Bruch2 = rechts;
  T.RechteSeite = ergebnis;
  return T;
}

// The task line: pieces 5 pixels apart on one axis, texts 13 pixels above it.
struct AufgabeFall {
  const char* name;
  TBruch links;
  const char* op;
  TBruch rechts;
  TBruch ergebnis;
  MitErgebnis mit;
  friend void PrintTo(const AufgabeFall& f, std::ostream* os) { *os << f.name; }
};

class AufgabeTest : public SatzTest, public ::testing::WithParamInterface<AufgabeFall> {};

// Where the drawing position ends after F is drawn from x: the end of the bar,
// of the whole part when there is no fraction part, x when nothing is drawn.
int ende(const TBruch& F, int x) {
  const SatzMasse m = MasseVon(F);
  if (F.Zaehler == 0) return x + m.wG;
  return x + (F.Ganze != 0 ? m.wG + 2 : 0) + m.wB;
}

TEST_P(AufgabeTest, PiecesFollowEachOtherAndTheWidthEndsAtTheLastOne) {
  const AufgabeFall& f = GetParam();
  const int x = 10, y = 45, h = box.Satz.BruchHoehe;
  const TBrAufgabe T = Aufgabe(f.links, f.op, f.rechts, f.ergebnis);
  const int breite = AufgabeZeichnen(T, x, y, box, kTextGrund, Loeschen::Nein, f.mit);

  const bool linksLeer = f.links.Ganze == 0 && f.links.Zaehler == 0;
  const int xOp = linksLeer ? x : ende(f.links, x) + 5;
  zelleBeginntBei(xOp, y - 13, TextBreite(f.op, h), "operator text");
  const int x2 = xOp + TextBreite(f.op, h) + 5;
  const int xGleich = ende(f.rechts, x2) + 5;
  zelleBeginntBei(xGleich, y - 13, TextBreite(" = ", h), "\" = \"");
  int rechtesEnde = xGleich + TextBreite(" = ", h);
  const bool mitRechts =
      f.mit == MitErgebnis::Ja && (f.ergebnis.Ganze != 0 || f.ergebnis.Zaehler != 0);
  if (mitRechts) rechtesEnde = ende(f.ergebnis, rechtesEnde + 5);
  EXPECT_EQ(breite, rechtesEnde - x);
}

INSTANTIATE_TEST_SUITE_P(
    Zeilen, AufgabeTest,
    ::testing::Values(AufgabeFall{"Addition", Bruch(0, 1, 4), "+", Bruch(0, 2, 3), Bruch(0, 0, 0),
                                  MitErgebnis::Nein},
                      AufgabeFall{"MixedWithResult", Bruch(2, 1, 3), "+", Bruch(1, 1, 4),
                                  Bruch(3, 7, 12), MitErgebnis::Ja},
                      AufgabeFall{"ResultAskedButEmpty", Bruch(0, 1, 4), "+", Bruch(0, 2, 3),
                                  Bruch(0, 0, 0), MitErgebnis::Ja},
                      AufgabeFall{"ResultNotAsked", Bruch(0, 1, 4), "+", Bruch(0, 2, 3),
                                  Bruch(0, 11, 12), MitErgebnis::Nein},
                      AufgabeFall{"ExpandWithEmptyLeft", Bruch(0, 0, 1), "Erweitere mit 3: ",
                                  Bruch(0, 2, 5), Bruch(0, 6, 15), MitErgebnis::Ja},
                      AufgabeFall{"ConvertWithEmptyLeft", Bruch(0, 0, 1), "   ", Bruch(2, 3, 4),
                                  Bruch(0, 11, 4), MitErgebnis::Nein},
                      AufgabeFall{"PartOfWhole", Bruch(0, 3, 4), " von ", Bruch(20, 0, 1),
                                  Bruch(15, 0, 1), MitErgebnis::Ja}),
    ::testing::PrintToStringParamName());

TEST_F(SatzTest, LoeschenFillsTheWholeBoxWithTheColourFirst) {
  for (Loeschen loeschen : {Loeschen::Nein, Loeschen::Ja}) {
    box.flaeche().Loeschen();
    c.Brush = {clRed, PinselArt::Solid};
    c.FillRect(0, 0, box.Width(), box.Height());
    TBrAufgabe T = Aufgabe(Bruch(0, 1, 4), "+", Bruch(0, 2, 3), Bruch(0, 0, 0));
    AufgabeZeichnen(T, 10, 45, box, clBtnFace, loeschen, MitErgebnis::Nein);
    const QRgb erwartet = loeschen == Loeschen::Ja ? grund : qRgb(255, 0, 0);
    for (auto [x, y] : {std::pair{0, 0},
                        {box.Width() - 1, 0},
                        {0, box.Height() - 1},
                        {box.Width() - 1, box.Height() - 1}}) {
      EXPECT_EQ(px(x, y), erwartet) << x << "," << y;
    }
  }
}

// Zahlenraum=groß: no answer of any kind is wider in a cell than the widest
// answer of "mittel" already is, so the cells hold them as they hold today's.
TEST(Zahlenraumbreite, GrossAnswersAreNoWiderThanTheWidestOfMittel) {
  PaintBox box(nullptr);
  // The widest of n answers of each kind, with and without reduced results.
  const auto breiteste = [&box](const Aufgabenart& art, Zahlenraumstufe stufe) {
    constexpr int kAnzahl = 5000;
    Zufall zufall(4711);
    bool bildErzeugt = false;
    std::pair<int, std::string> breiteste{0, ""};
    for (int i = 0; i < kAnzahl; ++i) {
      const ErzeugerUmgebung u{zufall, i % 2 == 1, bildErzeugt, stufe};
      TBruch E;
      TBrAufgabe A;
      TBruchBild B;
      AufgabeErzeugen(art.Code, {}, E, A, B, u);
      const int breite = AntwortMessen(E, art.anzeige.antwort, box).Breite;
      if (breite > breiteste.first) {
        breiteste = {breite, std::string(E.GanzeText) + " " + std::string(E.ZaehlerText) + "/" +
                                 std::string(E.NennerText)};
      }
    }
    return breiteste;
  };
  int mittel = 0;
  for (const Aufgabenart& art : Aufgabenarten()) {
    mittel = std::max(mittel, breiteste(art, Zahlenraumstufe::Mittel).first);
  }
  for (const Aufgabenart& art : Aufgabenarten()) {
    const auto [breite, antwort] = breiteste(art, Zahlenraumstufe::Gross);
    EXPECT_LE(breite, mittel) << art.Code << ": " << antwort;
  }
}

}  // namespace
