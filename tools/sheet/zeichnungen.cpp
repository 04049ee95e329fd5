// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing sheet: typeset fractions, task lines, every picture kind and
// the looks of a board cell, at the game's largest sizes.
#include <QStringList>

#include "blaetter.h"
#include "blatt.h"
#include "core/exercises/zufall.h"
#include "core/game/mybuttons.h"
#include "gui/drawing/bilder.h"
#include "gui/drawing/bruchsatz.h"
#include "gui/drawing/zeichnebutton.h"
#include "gui/platform/paintbox.h"

namespace {

// Builds one image from fixed tables of cases. Each section routine writes its heading on the
// shared Blatt and then adds its tiles, so the order of calls in ZeichnungenBlatt is the order in
// which the sheet is filled, and Bild() comes last. Every tile goes through kachel, which runs a
// drawing lambda on a box of its own, so no tile draws over another. A new case is one more table
// row.
TBruch bruch(int ganze, int zaehler, int nenner) {
  TBruch F;
  BruchSetzen(F, ganze, zaehler, nenner);
  return F;
}

// A fresh paint box of the given size, drawn by zeichnen and placed on the sheet.
template <class Zeichnen>
void kachel(Blatt& blatt, int breite, int hoehe, const QString& beschriftung, Zeichnen zeichnen) {
  // The box lives only for this call. It gets its size before zeichnen runs because a drawing may
  // read it back, as brueche does to centre its fraction.
  PaintBox box(nullptr);
  box.resize(breite, hoehe);
  zeichnen(box);
  blatt.Kachel(box, beschriftung);
}

void brueche(Blatt& blatt) {
  blatt.Ueberschrift(QStringLiteral("Brüche"));
  struct Fall {
    TBruch F;
    QString name;
  };
  // A whole number comes here as (5, 0, 0), while aufgaben writes one as (20, 0, 1); both forms
  // are drawn. The last row has no value to name, so its raw triple is the caption.
  const Fall faelle[] = {
      {bruch(0, 3, 4), "3/4"},       {bruch(0, 11, 12), "11/12"}, {bruch(2, 1, 3), "2 1/3"},
      {bruch(17, 5, 8), "17 5/8"},   {bruch(5, 0, 0), "5"},       {bruch(0, 1, 100), "1/100"},
      {bruch(0, 0, 1), "(0, 0, 1)"},
  };
  // A copy of the row, so that f.F is not const although the table is.
  for (Fall f : faelle) {
    // Capturing f by reference is sound because kachel calls the lambda before it returns.
    kachel(blatt, 130, 100, f.name, [&f](PaintBox& box) {
      // Centred across by the measured width: a fraction 40 wide starts at (130 - 40) / 2 = 45.
      // The 50 is half the tile's height.
      BruchZeichnen(f.F, (box.Width() - BruchMessen(f.F, box).Breite) / 2, 50, box, clBtnFace);
    });
  }
}

void aufgaben(Blatt& blatt) {
  blatt.Ueberschrift(QStringLiteral("Aufgaben"));
  struct Fall {
    TBruch links;
    const char* op;
    TBruch rechts;
    TBruch ergebnis;
    MitErgebnis mit;
    QString name;
  };
  // Stands in for the left operand where the line begins with its operator text, as in "Erweitere
  // mit 3: ".
  const TBruch leer = bruch(0, 0, 1);
  // The results are typed in, not computed, so a new row must bring its own: 2 1/3 + 1 1/4 = 28/12
  // + 15/12 = 43/12 = 3 7/12. Rows with MitErgebnis::Nein carry (0, 0, 0).
  const Fall faelle[] = {
      {bruch(0, 1, 4), "+", bruch(0, 2, 3), bruch(0, 0, 0), MitErgebnis::Nein, "Addition"},
      {bruch(2, 1, 3), "+", bruch(1, 1, 4), bruch(3, 7, 12), MitErgebnis::Ja,
       "gemischt, mit Ergebnis"},
      {leer, "Erweitere mit 3: ", bruch(0, 2, 5), bruch(0, 6, 15), MitErgebnis::Ja, "Erweitern"},
      {bruch(0, 3, 4), " von ", bruch(20, 0, 1), bruch(15, 0, 1), MitErgebnis::Ja, "Bruchteil"},
      {leer, "   ", bruch(2, 3, 4), bruch(0, 0, 0), MitErgebnis::Nein, "Umwandeln (leer links)"},
      {bruch(7, 0, 1), "*", bruch(0, 2, 5), bruch(2, 4, 5), MitErgebnis::Ja, "mal"},
  };
  for (const Fall& f : faelle) {
    kachel(blatt, 520, 90, f.name, [&f](PaintBox& box) {
      TBrAufgabe T;
      T.Bruch1 = f.links;
      T.OpText = f.op;
      T.Bruch2 = f.rechts;
      T.RechteSeite = f.ergebnis;
      AufgabeZeichnen(T, 10, 45, box, clBtnFace, Loeschen::Ja, f.mit);
    });
  }
}

void bilder(Blatt& blatt) {
  blatt.Ueberschrift(QStringLiteral("Bilder"));
  struct Fall {
    int zaehler, nenner;
    std::uint8_t art;
    int breite, hoehe;
  };
  const Fall faelle[] = {
      {1, 4, kTorteVerteilt, 221, 190},
      {2, 5, kTorteVerteilt, 221, 190},
      {3, 10, kTorteVerteilt, 221, 190},
      {3, 4, kTorteAmStueck, 221, 190},
      {5, 8, kTorteAmStueck, 221, 190},
      {2, 5, kTorteVerteilt, 404, 124},
      {3, 7, kStreifenVerteilt, 221, 190},
      {3, 7, kStreifenAmStueck, 221, 190},
      {5, 9, kStreifenAmStueck, 256, 150},
      {5, 24, kTafelVerteilt, 221, 190},
      {17, 24, kTafelAmStueck, 221, 190},
      {7, 15, kTafelVerteilt, 256, 150},
      {3, 8, kPizza, 404, 124},
      {3, 8, kPizza, 256, 190},
      {5, 12, kPizza, 221, 190},
      // The largest pictures of Zahlenraum=groß, the smallest bar of rows and
      // columns of "klein".
      {7, 20, kPizza, 256, 150},
      {13, 18, kPizza, 221, 190},
      {5, 12, kStreifenVerteilt, 256, 150},
      {7, 12, kTorteAmStueck, 256, 150},
      {29, 48, kTafelAmStueck, 256, 150},
      {11, 40, kTafelVerteilt, 221, 190},
      {5, 6, kTafelAmStueck, 256, 150},
      {2, 9, kTafelVerteilt, 256, 150},
      // Number lines in every box they are drawn in: the game's task box at
      // each screen width (221 x 190 down to 136 x 150), the help's task box
      // (404 x 124), with the most ticks each Zahlenraum draws.
      {3, 4, kZahlenstrahlBis1, 221, 190},
      {11, 12, kZahlenstrahlBis1, 404, 124},
      {7, 5, kZahlenstrahlBis2, 196, 150},
      {13, 10, kZahlenstrahlBis2, 171, 150},
      {23, 12, kZahlenstrahlBis2, 404, 124},
      {17, 8, kZahlenstrahlBis3, 154, 150},
      {5, 8, kZahlenstrahlBis3, 136, 150},
      {19, 8, kZahlenstrahlBis3, 221, 190},
  };
  for (const Fall& f : faelle) {
    // Each arg fills the lowest marker still open, so the calls must keep the order of the text.
    const QString name = QStringLiteral("%1/%2 Art %3 (%4 × %5)")
                             .arg(f.zaehler)
                             .arg(f.nenner)
                             .arg(f.art)
                             .arg(f.breite)
                             .arg(f.hoehe);
    kachel(blatt, f.breite, f.hoehe, name, [&f](PaintBox& box) {
      TBruchBild bild;
      // The whole part is always 0, so a value above 1 is handed over as an improper fraction:
      // 17/8, not 2 1/8.
      BruchSetzen(bild, 0, f.zaehler, f.nenner);
      bild.Bildart = f.art;
      // Seeded anew for every tile, so that what one picture draws from it cannot shift the next;
      // rows can be added or moved without changing the others' random numbers.
      Zufall farben(2011);
      BildZeichnen(bild, box, farben);
    });
  }
}

// All cells share one tile, unlike the other sections, and one caption names them from left to
// right. The rows and the caption must therefore change together.
void zellen(Blatt& blatt) {
  blatt.Ueberschrift(QStringLiteral("Zellen"));
  constexpr int kZelle = 80;  // cell pitch at the largest size
  struct Fall {
    TBruch antwort;
    std::int32_t zustand;
    bool frei;
    TColor farbe;
    // Rows that leave the form out are shown as fractions.
    Antwortform form = Antwortform::Bruch;
  };
  // The decimal and percent rows come out even: 3/8 = 0.375, 2 7/8 = 2.875, 3/20 = 15 % and 1 1/4
  // = 125 %.
  const Fall faelle[] = {
      {bruch(0, 5, 12), 1, true, clYellow},  {bruch(3, 1, 2), 1, true, clYellow},
      {bruch(12, 0, 0), 1, true, clYellow},  {bruch(0, 2, 3), 2, false, clYellow},
      {bruch(0, 2, 3), 3, false, clLime},    {bruch(1, 7, 9), 4, true, clRed},
      {bruch(1, 7, 9), 4, false, clBtnFace},
      {bruch(0, 3, 8), 1, true, clYellow, Antwortform::Dezimalzahl},
      {bruch(2, 7, 8), 1, true, clYellow, Antwortform::Dezimalzahl},
      {bruch(0, 3, 20), 1, true, clYellow, Antwortform::Prozent},
      {bruch(1, 1, 4), 2, false, clYellow, Antwortform::Prozent},
  };
  const int anzahl = static_cast<int>(std::size(faelle));
  // With 11 rows the tile is 11 * 80 + 1 = 881 wide and 81 high; it grows with the table.
  kachel(blatt, anzahl * kZelle + 1, kZelle + 1,
         QStringLiteral("offen, offen, offen, genommen (2), genommen (3), Lösung rot (4), "
                        "Lösung Knopffarbe (4), Dezimalzahlen, Prozente"),
         [&](PaintBox& box) {
           for (int i = 0; i < anzahl; ++i) {
             Zellansicht B;
             B.X = i * kZelle;
             // Six less than the pitch leaves a gap between neighbours: the cell at 80 is 74 wide
             // and ends at 154, the next starts at 160.
             B.Breite = B.Hoehe = kZelle - 6;
             B.Zustand = faelle[i].zustand;
             B.Frei = faelle[i].frei;
             B.Farbe = faelle[i].farbe;
             B.Ergebnis = faelle[i].antwort;
             B.Form = faelle[i].form;
             ZeichneButton(B, box);
           }
         });
}

}  // namespace

// The parameter is there because kModi needs this signature; the default sheet takes no words.
QImage ZeichnungenBlatt(const QStringList& /*argumente*/) {
  Blatt blatt;
  brueche(blatt);
  aufgaben(blatt);
  bilder(blatt);
  zellen(blatt);
  return blatt.Bild();
}
