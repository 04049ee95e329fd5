// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/druck.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <memory>
#include <set>

#include "core/exercises/katalog.h"
#include "core/exercises/zufall.h"
#include "core/exercises/beispiel.h"
#include "gui/drawing/beispielsatz.h"
#include "gui/drawing/bilder.h"
#include "gui/drawing/bruchsatz.h"
#include "gui/platform/paintbox.h"
#include "gui/platform/schrift.h"

namespace {

// Lays out worksheets and bingo cards as lists of parts on pages, and draws those parts onto any
// QPainter. Arbeitsblatt and Bingokarten fill a Druckstueck: they measure texts and typeset lines,
// break pages and put the feet on last, when the page count is known. Drucken scales the painter
// to page units and SeiteZeichnen draws each part through a Zeichner, which sends the game's
// drawing code to the page. Parts refer to tasks by index, so the task list must not be reordered
// after layout. Widths and gaps assumed in the layout come back in the drawing code and have to be
// changed together.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The font heights tasks and answers are set in on paper: the game's own at
// full-HD width (about 4.4 mm for numerators, 7.6 mm for whole parts).
constexpr Schriftmasse kSatz{38, 22};
// What a typeset line reaches above and below its axis at most (see bruchsatz.cpp).
constexpr double kUeberAchse = 3 + 22 + 2, kUnterAchse = 3 + 22 + 2;
// Positions on a page are in units of kMmJeEinheit millimetres from the paper's top left corner.
// The margins are part of the layout, which is why PdfSchreiben sets none of its own.
constexpr double kLinks = 75, kRechts = kSeitenBreite - 75;
constexpr double kOben = 60;
constexpr double kFussOben = kSeitenHoehe - 75;
// Rows are broken so that they end at or above this line, 15 units over the foot. The rule under a
// row of the call sheet lies 7 units below its row, so it still keeps clear of the foot.
constexpr double kInhaltUnten = kFussOben - 15;
// The side of a picture's box in the game's pixels.
constexpr int kBildSeite = 150;
// The help window's box of the worked example, in its pixels.
constexpr int kBeispielB = 254, kBeispielH = 187;

QFont Schrift(int zelle, bool fett) { return SchriftMitZellHoehe("Arial", zelle, fett); }

// Wraps at the given width in a rectangle of practically endless height, so the result is the full
// height of all lines. Drawing must use the same font and width, or the lines break differently.
double TextHoehe(const std::string& text, double breite, int zelle, bool fett) {
  const QFontMetricsF fm(Schrift(zelle, fett));
  return fm.boundingRect(QRectF(0, 0, breite, 1e6), Qt::TextWordWrap, Q(text)).height();
}

double TextBreite(const std::string& text, int zelle, bool fett) {
  return QFontMetricsF(Schrift(zelle, fett)).horizontalAdvance(Q(text));
}

const Aufgabenart& ArtVon(const Druckaufgabe& a) {
  // Every task on paper was made by a kind of the catalogue.
  return *ArtZuCode(a.Art);
}

// What the help window would explain for a task of the sheet.
Hilfefall Fall(const Druckaufgabe& a, bool kuerzen) {
  // The question of reducing counts only for kinds that have one, even when the whole sheet asks
  // for it. Layout and drawing both build the case here, so they get the same example.
  return {a.Art, a.Aufgabe, a.Ergebnis, a.Bild, kuerzen && ArtVon(a).Kuerzfrage};
}

// Measures what the game's drawing code draws, on a box of its own that is
// never shown.
class Messer {
 public:
  // The box gets the paper's font sizes, because widths measured with other sizes would not match
  // what Zeichner draws.
  Messer() : box_(nullptr, clWhite) {
    box_.resize(2000, 200);
    box_.Satz = kSatz;
  }
  /// The width of a task line in pixels.
  double Zeile(const TBrAufgabe& T) {
    // Draws from x = 0, so the position returned at the line's right end is its width.
    return AufgabeZeichnen(T, 0, 100, box_, clWhite, Loeschen::Nein, MitErgebnis::Nein) + 2;
  }
  double Antwort(const Druckaufgabe& a) {
    return AntwortMessen(a.Ergebnis, ArtVon(a).anzeige.antwort, box_).Breite + 2;
  }

 private:
  PaintBox box_;
};

// The height follows from the text, so callers can stack parts by reading kasten.y + kasten.h of
// the last one, also when a long title wraps.
Teil Text(double x, double y, double b, const std::string& text, int schrift, bool fett = false) {
  Teil t;
  t.art = Teilart::Text;
  t.text = text;
  t.schrift = schrift;
  t.fett = fett;
  t.kasten = {x, y, b, TextHoehe(text, b, schrift, fett)};
  return t;
}

// A line's box has no height: y is the line itself, and the drawing code runs from x to x + b.
Teil Linie(double x1, double x2, double y, bool gestrichelt = false) {
  Teil t;
  t.art = Teilart::Linie;
  t.kasten = {x1, y, x2 - x1, 0};
  t.gestrichelt = gestrichelt;
  return t;
}

// A typeset line (task, key entry or answer) of width breite pixels at
// axis achse from x, scaled down to fit into platz units.
Teil Zeile(Teilart art, int nr, double x, double achse, double breite, double platz) {
  // Lines are only ever shrunk. A task 460 wide with 230 units of room gets the factor 0.5; its
  // box is then 230 wide and 27 high instead of 54, starting 13.5 above the axis. The axis stays
  // where it was, so the line remains level with its number. breite must be above zero.
  Teil t;
  t.art = art;
  t.nr = nr;
  t.massstab = std::min(1.0, platz / breite);
  t.achse = achse;
  t.kasten = {x, achse - kUeberAchse * t.massstab, breite * t.massstab,
              (kUeberAchse + kUnterAchse) * t.massstab};
  return t;
}

// The factor relates the wanted side to the 150 pixels the game draws in: 75 gives 0.5, 750 gives
// 5.
Teil Bild(Teilart art, int nr, double x, double y, double seite) {
  Teil t;
  t.art = art;
  t.nr = nr;
  t.massstab = seite / kBildSeite;
  t.kasten = {x, y, seite, seite};
  t.achse = y + seite / 2;
  return t;
}

std::string Zahl(int n) { return std::to_string(n); }

// The pages' foot: the seed to print it again, and the page of how many.
void FuesseSetzen(Druckstueck& s, std::uint32_t saat) {
  // Has to run after the last page was added, as it counts the pages for "von" and gives a foot to
  // those present.
  const int n = static_cast<int>(s.seiten.size());
  for (int i = 0; i < n; ++i) {
    Teil fuss = Text(kLinks, kFussOben, kRechts - kLinks,
                     "Telvarin · Saat " + std::to_string(saat) + " · Seite " + Zahl(i + 1) +
                         " von " + Zahl(n),
                     14);
    fuss.rechts = true;
    s.seiten[static_cast<std::size_t>(i)].teile.push_back(fuss);
  }
}

// Names each kind once, in the order of first appearance: 101, 102, 101 gives two captions. The
// codes must be in the catalogue, since the pointer is dereferenced unchecked.
std::string Titelzeile(const std::vector<std::int32_t>& arten) {
  std::string zeile;
  std::set<std::int32_t> schon;
  for (std::int32_t code : arten) {
    if (!schon.insert(code).second) continue;
    if (!zeile.empty()) zeile += " · ";
    zeile += std::string(ArtZuCode(code)->Caption);
  }
  return zeile;
}

// The sheet asks for reduced results only when at least one of its kinds has that question.
bool Kuerzt(const Blattauftrag& a) {
  return a.Kuerzen && std::any_of(a.Arten.begin(), a.Arten.end(), [](std::int32_t code) {
           return ArtZuCode(code)->Kuerzfrage;
         });
}

// Tasks two to a row from y on: a row as high as its higher task (hoehe of
// a task), on a new page where it does not fit; legen(k, x, mitte, teile)
// puts task k's parts at its column's left edge and the row's middle.
// Returns y below the last row.
template <typename Hoehe, typename Legen>
double ZweiSpaltig(Druckstueck& s, double y, double luecke, double spalte, Hoehe hoehe,
                   Legen legen) {
  const std::size_t n = s.aufgaben.size();
  // With heights 150 and 85 in the first row, 85 in the second, a gap of 22 and y = 300, the first
  // row has its middle at 375 and the second starts at 472. An odd last task stands alone in the
  // left column.
  for (std::size_t i = 0; i < n; i += 2) {
    double zeilenHoehe = 0;
    for (std::size_t k = i; k < std::min(n, i + 2); ++k) {
      zeilenHoehe = std::max(zeilenHoehe, hoehe(s.aufgaben[k]));
    }
    // A row that ends exactly on the limit still fits. Both tasks move together, because the
    // height was taken over the pair before either was placed.
    if (y + zeilenHoehe > kInhaltUnten) {
      s.seiten.emplace_back();
      y = kOben;
    }
    // The page is looked up again for each task: adding a page can move the vector's elements, so
    // a reference kept from before the break would dangle.
    for (std::size_t k = i; k < std::min(n, i + 2); ++k) {
      legen(k, kLinks + static_cast<double>(k - i) * spalte, y + zeilenHoehe / 2,
            s.seiten.back().teile);
    }
    y += zeilenHoehe + luecke;
  }
  // The gap below the last row is included, so the next block can start right here.
  return y;
}

}  // namespace

Druckstueck Arbeitsblatt(const Blattauftrag& auftrag) {
  Druckstueck s;
  s.aufgaben = BlattAufgaben(auftrag);
  // Derived from the job's seed, so printing again with the same seed gives the same picture
  // colours. The constant is not zero, so the colour seed differs from the seed itself.
  s.farbsaat = auftrag.Saat ^ 0x9e3779b9u;
  s.titel = "Arbeitsblatt: " + Titelzeile(auftrag.Arten);
  Messer messer;
  const double breite = kRechts - kLinks;

  // The sheet: a header on the first page, then two columns of tasks.
  s.seiten.emplace_back();
  double y = 0;
  {
    auto& t = s.seiten.back().teile;
    t.push_back(Text(kLinks, kOben, breite, "Arbeitsblatt", 34, true));
    t.push_back(Text(kLinks, 100, breite, Titelzeile(auftrag.Arten), 20));
    // Taken from the measured box because a sheet with many kinds has a title of several lines,
    // which pushes everything below it down.
    y = t.back().kasten.y + t.back().kasten.h + 15;
    const struct {
      const char* wort;
      double x, bis;
    } felder[] = {{"Name:", kLinks, 560}, {"Klasse:", 580, 760}, {"Datum:", 780, kRechts}};
    for (const auto& f : felder) {
      // The rule begins 8 units after the word's own width and ends at bis, so a longer word
      // shortens the writing space and leaves the next field in place.
      const double w = TextBreite(f.wort, 20, false) + 8;
      t.push_back(Text(f.x, y, w, f.wort, 20));
      t.push_back(Linie(f.x + w, f.bis, y + 23));
    }
    std::string hinweis = "Schreibe jedes Ergebnis in sein Kästchen.";
    if (Kuerzt(auftrag)) hinweis += " Kürze die Ergebnisse so weit wie möglich.";
    t.push_back(Text(kLinks, y + 45, breite, hinweis, 18));
    y = t.back().kasten.y + t.back().kasten.h + 25;
  }
  constexpr double kSpalte = 435, kAbstand = 30, kNummer = 50;
  constexpr double kFeldB = 140, kFeldH = 85, kLuecke = 22;
  const std::size_t n = s.aufgaben.size();
  // The lambdas choose the row height and place the parts. In a column of 435 the number takes the
  // first 50 units and the answer box the last 140, from x + 295 on. A task line that keeps 15
  // units off the box has 230 units of room.
  y = ZweiSpaltig(
      s, y, kLuecke, kSpalte + kAbstand,
      [](const Druckaufgabe& a) { return ArtVon(a).IstBildart() ? kBildSeite : kFeldH; },
      [&](std::size_t k, double x, double mitte, std::vector<Teil>& t) {
        const Druckaufgabe& a = s.aufgaben[k];
        const int nr = static_cast<int>(k);
        t.push_back(Text(x, mitte - 12, kNummer, Zahl(nr + 1) + ".", 20, true));
        const double feldX = x + kSpalte - kFeldB;
        if (ArtVon(a).IstBildart()) {
          t.push_back(Bild(Teilart::Aufgabe, nr, x + kNummer, mitte - kBildSeite / 2.0, kBildSeite));
        } else {
          t.push_back(Zeile(Teilart::Aufgabe, nr, x + kNummer, mitte, messer.Zeile(a.Aufgabe),
                            feldX - 15 - (x + kNummer)));
        }
        Teil feld;
        feld.art = Teilart::Antwortfeld;
        feld.nr = nr;
        feld.kasten = {feldX, mitte - kFeldH / 2, kFeldB, kFeldH};
        t.push_back(feld);
      });

  // The answer key on pages of its own.
  if (auftrag.Loesungen) {
    // Starting a page here lets the key be separated from the sheets that are handed out.
    s.seiten.emplace_back();
    auto& t0 = s.seiten.back().teile;
    t0.push_back(Text(kLinks, kOben, breite, "Lösungen", 34, true));
    t0.push_back(Text(kLinks, 100, breite, Titelzeile(auftrag.Arten), 20));
    constexpr double kKlein = 75;  // a picture's side in the key
    // Read before ZweiSpaltig runs, since t0 refers into the page vector and may dangle once a
    // page is added.
    y = t0.back().kasten.y + t0.back().kasten.h + 20;
    y = ZweiSpaltig(
        s, y, 20, kSpalte + kAbstand,
        [](const Druckaufgabe& a) {
          return ArtVon(a).IstBildart() ? kKlein : kUeberAchse + kUnterAchse;
        },
        [&](std::size_t k, double x, double mitte, std::vector<Teil>& t) {
          const Druckaufgabe& a = s.aufgaben[k];
          const int nr = static_cast<int>(k);
          t.push_back(Text(x, mitte - 12, kNummer, Zahl(nr + 1) + ".", 20, true));
          const double platz = kSpalte - kNummer;
          if (ArtVon(a).IstBildart()) {
            t.push_back(Bild(Teilart::Aufgabe, nr, x + kNummer, mitte - kKlein / 2, kKlein));
            const double links = x + kNummer + kKlein + 10;
            // The extra 30 make room for the "=" and the 10 units that Teilzeichnen leaves after
            // it. The line starts at x + 135, so 300 units remain in the column.
            Teil antwort = Zeile(Teilart::Antwort, nr, links, mitte, messer.Antwort(a) + 30,
                                 x + kSpalte - links);
            antwort.text = "=";  // after the picture, as the task lines have it
            t.push_back(antwort);
          } else {
            // Task and answer form one line and shrink by one factor. The 5 between them is the
            // same gap that the Loesung case draws and must be changed there too.
            t.push_back(Zeile(Teilart::Loesung, nr, x + kNummer, mitte,
                              messer.Zeile(a.Aufgabe) + 5 + messer.Antwort(a), platz));
          }
        });
    // The worked example of each kind's first task, three to a row.
    std::vector<int> erste;
    std::set<std::int32_t> arten;
    for (std::size_t i = 0; i < n; ++i) {
      const Druckaufgabe& a = s.aufgaben[i];
      // The kind is marked as seen before the next two checks. If its first task yields no
      // example, later tasks of that kind are not tried.
      if (!auftrag.Beispiele || !arten.insert(a.Art).second) continue;
      if (ArtVon(a).anzeige.hilfe != Hilfe::ErklaerungMitBeispiel) continue;
      // Examples are made here only to find out whether there is anything to show; the drawing
      // makes them again. Without this check an empty one would take up a box.
      if (BeispielErzeugen(Fall(a, auftrag.Kuerzen)).empty()) continue;
      erste.push_back(static_cast<int>(i));
    }
    constexpr double kUeberschrift = 30, kB = kBeispielB, kH = kBeispielH;
    // Splits the rest of the width into two gaps, which puts the first box flush with the left
    // margin and the third flush with the right one.
    const double abstand = (breite - 3 * kB) / 2;
    for (std::size_t k = 0; k < erste.size(); ++k) {
      if (k == 0) {
        // The heading is kept together with the first row: 45 + 30 + 187 = 262 units must be free,
        // otherwise both go to a new page.
        if (y + 45 + kUeberschrift + kH > kInhaltUnten) {
          s.seiten.emplace_back();
          y = kOben;
        }
        s.seiten.back().teile.push_back(Text(kLinks, y + 10, breite, "So geht's", 26, true));
        y += 45;
      }
      // Moves down before boxes 3, 6 and so on, by 30 + 187 + 20 = 237 units. Within a row y stays
      // the same, so the page check after it gives no break between neighbours.
      if (k % 3 == 0 && k > 0) y += kUeberschrift + kH + 20;
      if (y + kUeberschrift + kH > kInhaltUnten) {
        s.seiten.emplace_back();
        y = kOben;
      }
      auto& t = s.seiten.back().teile;
      const double x = kLinks + static_cast<double>(k % 3) * (kB + abstand);
      const int nr = erste[k];
      t.push_back(Text(x, y, kB, "zu Aufgabe " + Zahl(nr + 1) + ":", 16, true));
      Teil b;
      b.art = Teilart::Beispiel;
      b.nr = nr;
      b.kasten = {x, y + kUeberschrift, kB, kH};
      t.push_back(b);
    }
  }
  FuesseSetzen(s, auftrag.Saat);
  // The drawing rebuilds each worked example with this value. It has to equal the one used in the
  // selection above, or an example could differ from the one that was checked.
  s.kuerzen = auftrag.Kuerzen;
  return s;
}

Druckstueck Bingokarten(const Kartenauftrag& auftrag) {
  Druckstueck s;
  // The plan's tasks are in calling order, and the numbers on the cards are indices into that
  // list.
  Bingoplan plan = BingoPlanen(auftrag);
  s.aufgaben = plan.Aufruf;
  s.karten = plan.Karten;
  s.farbsaat = auftrag.Saat ^ 0x9e3779b9u;
  const Aufgabenart& art = *ArtZuCode(auftrag.Art);
  s.titel = "Bingokarten: " + std::string(art.Caption);
  Messer messer;
  const double breite = kRechts - kLinks;
  const std::string regeln =
      "So wird gespielt: Die Lehrkraft liest eine Aufgabe nach der anderen vor. Wer das Ergebnis "
      "auf seiner Karte findet, kreuzt es an. Wer zuerst eine Reihe, eine Spalte oder eine "
      "Diagonale ganz angekreuzt hat, ruft „Bingo!“ und hat gewonnen.";

  constexpr double kZelle = 104, kKartenHoehe = 715;
  const double gitterX = (kSeitenBreite - 5 * kZelle) / 2;
  for (std::size_t k = 0; k < s.karten.size(); ++k) {
    // Two cards share a page: even k opens one and starts at 50, odd k starts 715 lower at 765.
    if (k % 2 == 0) s.seiten.emplace_back();
    auto& t = s.seiten.back().teile;
    const double y0 = 50 + static_cast<double>(k % 2) * kKartenHoehe;
    t.push_back(Text(kLinks, y0, 450, "Bingo · Karte " + Zahl(static_cast<int>(k) + 1), 30, true));
    Teil art_ = Text(kLinks + 450, y0 + 8, breite - 450, std::string(art.Caption), 18);
    art_.rechts = true;
    t.push_back(art_);
    const double gitterY = y0 + 50;
    // Cells run row by row: z = 7 is column 2 in row 1, so it lies 208 units right of and 104
    // below the grid's corner.
    for (int z = 0; z < 25; ++z) {
      const int nr = s.karten[k][static_cast<std::size_t>(z)];
      Teil zelle;
      zelle.art = Teilart::Zelle;
      zelle.nr = nr;
      zelle.karte = static_cast<int>(k);
      zelle.kasten = {gitterX + (z % 5) * kZelle, gitterY + (z / 5) * kZelle, kZelle, kZelle};
      zelle.achse = zelle.kasten.y + kZelle / 2;
      // Leaves 5 units free on either side of the answer. One that measures 188 is drawn at (104 -
      // 10) / 188 = 0.5, and a short one keeps its size.
      zelle.massstab =
          std::min(1.0, (kZelle - 10) / messer.Antwort(s.aufgaben[static_cast<std::size_t>(nr)]));
      t.push_back(zelle);
    }
    t.push_back(Text(kLinks, gitterY + 5 * kZelle + 15, breite, regeln, 16));
    // The dashed line between two cards, at 735. It is left out when the last card is alone on its
    // page.
    if (k % 2 == 0 && k + 1 < s.karten.size()) {
      t.push_back(Linie(kLinks - 30, kRechts + 30, 50 + kKartenHoehe - 30, true));
    }
  }

  // The call sheet: the tasks in calling order, each with its answer and its cards.
  s.seiten.emplace_back();
  {
    auto& t = s.seiten.back().teile;
    t.push_back(Text(kLinks, kOben, breite, "Bingo: Aufrufliste", 34, true));
    t.push_back(Text(kLinks, 100, breite,
                     std::string(art.Caption) + " · Karten 1 bis " +
                         Zahl(static_cast<int>(s.karten.size())),
                     20));
    t.push_back(Text(kLinks, 130, breite,
                     "Lesen Sie die Aufgaben der Reihe nach vor. Rechts steht, auf welchen Karten "
                     "das Ergebnis steht.",
                     16));
  }
  constexpr double kNr = 50, kAufgabe = 330, kErgebnis = 140;
  const double xAufgabe = kLinks + kNr, xErgebnis = xAufgabe + kAufgabe + 15;
  const double xKarten = xErgebnis + kErgebnis + 15;
  const double bildSeite = 90;
  double y = 175;
  for (std::size_t i = 0; i < s.aufgaben.size(); ++i) {
    const Druckaufgabe& a = s.aufgaben[i];
    const int nr = static_cast<int>(i);
    // These numbers are printed as the plan holds them, without the + 1 that the indices k and nr
    // get.
    std::string karten = "Karten ";
    for (std::size_t j = 0; j < plan.AufKarten[i].size(); ++j) {
      karten += (j ? ", " : "") + Zahl(plan.AufKarten[i][j]);
    }
    if (plan.AufKarten[i].empty()) karten = "auf keiner Karte";
    // Set at y = 0 first: its wrapped height is needed for the row's height, and only then is the
    // row's middle known. The copy below is moved there.
    const Teil kartenText = Text(xKarten, 0, kRechts - xKarten, karten, 15);
    // The highest part decides: 90 for a picture or 54 for a typeset line, unless a long list of
    // cards wraps to more.
    const double hoehe = std::max({art.IstBildart() ? bildSeite : kUeberAchse + kUnterAchse,
                                   kartenText.kasten.h});
    if (y + hoehe > kInhaltUnten) {
      s.seiten.emplace_back();
      y = kOben;
    }
    auto& t = s.seiten.back().teile;
    const double mitte = y + hoehe / 2;
    t.push_back(Text(kLinks, mitte - 12, kNr, Zahl(nr + 1) + ".", 20, true));
    if (art.IstBildart()) {
      t.push_back(Bild(Teilart::Aufgabe, nr, xAufgabe, mitte - bildSeite / 2, bildSeite));
    } else {
      t.push_back(Zeile(Teilart::Aufgabe, nr, xAufgabe, mitte, messer.Zeile(a.Aufgabe), kAufgabe));
    }
    t.push_back(Zeile(Teilart::Antwort, nr, xErgebnis, mitte, messer.Antwort(a), kErgebnis));
    Teil kt = kartenText;
    kt.kasten.y = mitte - kt.kasten.h / 2;
    t.push_back(kt);
    // For a row 54 high the rule lies at y + 61 and the next row starts at y + 69.
    t.push_back(Linie(kLinks, kRechts, y + hoehe + 7));
    y += hoehe + 15;
  }

  // Slides for a projector: each task alone and large, without its answer.
  for (std::size_t i = 0; auftrag.Folien && i < s.aufgaben.size(); ++i) {
    s.seiten.emplace_back();
    auto& t = s.seiten.back().teile;
    const int nr = static_cast<int>(i);
    t.push_back(Text(kLinks, 150, breite, "Aufgabe " + Zahl(nr + 1), 60, true));
    if (art.IstBildart()) {
      constexpr double kSeite = 750;
      t.push_back(Bild(Teilart::Aufgabe, nr, (kSeitenBreite - kSeite) / 2, 330, kSeite));
    } else {
      const double w = messer.Zeile(s.aufgaben[i].Aufgabe);
      Teil zeile = Zeile(Teilart::Aufgabe, nr, 0, 700, w, breite);
      // Zeile does not enlarge, so factor and box are worked out again, up to four times the size.
      // A task 100 wide at factor 4 gets a box 400 wide and 216 high, centred across the page and
      // starting at 592, with its axis still at 700.
      zeile.massstab = std::min(4.0, breite / w);
      zeile.kasten = {(kSeitenBreite - w * zeile.massstab) / 2, 700 - kUeberAchse * zeile.massstab,
                      w * zeile.massstab, (kUeberAchse + kUnterAchse) * zeile.massstab};
      t.push_back(zeile);
    }
  }
  // The slides count as pages too, so the feet come after them.
  FuesseSetzen(s, auftrag.Saat);
  return s;
}

namespace {

// Draws with the game's code on the page: a box that is never shown, its
// canvas turned onto the page's painter.
class Zeichner {
 public:
  // Keeps a reference to the painter, which must outlive this object. The diversion lasts from
  // here to the destructor.
  Zeichner(QPainter& p, std::uint32_t farbsaat) : p_(p), box_(nullptr, clWhite), farbsaat_(farbsaat) {
    box_.Satz = kSatz;
    box_.resize(kBildSeite, kBildSeite);
    box_.flaeche().Umlenken(&p_);
  }
  // Takes the painter away from the canvas before the box itself is destroyed.
  ~Zeichner() { box_.flaeche().Umlenken(nullptr); }

  // Draws one part in page units. What comes from the game's code is drawn in its own pixels under
  // a shifted and scaled painter, which is restored afterwards so that parts do not affect each
  // other's position.
  void Teilzeichnen(const Teil& t, const Druckstueck& s) {
    // An index outside the task list gives a null pointer. Parts that need a task then draw
    // nothing, except a bingo cell, which still gets its frame.
    const Druckaufgabe* a =
        t.nr >= 0 && t.nr < static_cast<int>(s.aufgaben.size()) ? &s.aufgaben[static_cast<std::size_t>(t.nr)]
                                                                : nullptr;
    switch (t.art) {
      case Teilart::Text: {
        p_.setFont(Schrift(t.schrift, t.fett));
        p_.setPen(Qt::black);
        const int fluss = Qt::TextWordWrap | (t.rechts ? Qt::AlignRight : Qt::AlignLeft);
        // The rectangle is 5 units higher than measured, which leaves some slack, since drawText
        // clips at the rectangle unless told otherwise.
        p_.drawText(QRectF(t.kasten.x, t.kasten.y, t.kasten.b, t.kasten.h + 5), fluss, Q(t.text));
        return;
      }
      case Teilart::Linie: {
        QPen stift(Qt::black, 1.5);
        if (t.gestrichelt) stift.setStyle(Qt::DashLine);
        p_.setPen(stift);
        p_.drawLine(QPointF(t.kasten.x, t.kasten.y), QPointF(t.kasten.x + t.kasten.b, t.kasten.y));
        return;
      }
      case Teilart::Antwortfeld:
        p_.setPen(QPen(Qt::black, 2));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(QRectF(t.kasten.x, t.kasten.y, t.kasten.b, t.kasten.h));
        return;
      case Teilart::Aufgabe:
        if (a == nullptr) return;
        if (ArtVon(*a).IstBildart()) {
          Bildzeichnen(t, *a);
        } else {
          // Drawn at 0, 0 because Zeilezeichnen has already moved the origin to the line's left
          // end on its axis.
          Zeilezeichnen(t, [&] {
            AufgabeZeichnen(a->Aufgabe, 0, 0, box_, clWhite, Loeschen::Nein, MitErgebnis::Nein);
          });
        }
        return;
      case Teilart::Loesung:
        if (a == nullptr) return;
        Zeilezeichnen(t, [&] {
          // The task's right end is where the answer goes on, so it continues the line whatever
          // the task's width.
          const int w =
              AufgabeZeichnen(a->Aufgabe, 0, 0, box_, clWhite, Loeschen::Nein, MitErgebnis::Nein);
          AntwortZeichnen(a->Ergebnis, ArtVon(*a).anzeige.antwort, w + 5, 0, box_, clWhite);
        });
        return;
      case Teilart::Antwort:
        if (a == nullptr) return;
        Zeilezeichnen(t, [&] {
          int x = 0;
          // Only the key's answers to picture tasks carry a text, the "=". It is written first and
          // the answer follows 10 pixels after the pen's position; without a text the answer
          // starts at 0.
          if (!t.text.empty()) {
            Canvas& c = box_.canvas();
            c.Font.Name = "Arial";
            c.Font.Bold = false;
            c.Font.Height = kSatz.BruchHoehe;
            c.Font.Color = clBlack;
            c.Brush = {clWhite, PinselArt::Solid};
            c.TextOut(0, -13, t.text);
            x = c.PenPos.x + 10;
          }
          AntwortZeichnen(a->Ergebnis, ArtVon(*a).anzeige.antwort, x, 0, box_, clWhite);
        });
        return;
      case Teilart::Beispiel: {
        if (a == nullptr) return;
        // Built again from the task rather than stored in the part, which holds just the index and
        // the box.
        const TBeispiel beispiel = BeispielErzeugen(Fall(*a, s.kuerzen));
        const Rechteck bereich{0, 0, kBeispielB, kBeispielH};
        // Moved but not scaled: the example's 254 by 187 pixels take up as many page units, the
        // size its box was given in the layout.
        p_.save();
        p_.translate(t.kasten.x, t.kasten.y);
        const TBeispielsatz satz = BeispielSetzen(beispiel, box_, bereich);
        BeispielZeichnen(beispiel, satz, box_, clWhite);
        p_.restore();
        return;
      }
      case Teilart::Zelle: {
        p_.setPen(QPen(Qt::black, 2));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(QRectF(t.kasten.x, t.kasten.y, t.kasten.b, t.kasten.h));
        if (a == nullptr) return;
        const Antwortform form = ArtVon(*a).anzeige.antwort;
        // Measured again to centre the answer: at 94 units wide after scaling it starts (104 - 94)
        // / 2 = 5 units inside the cell. Only the copy is shifted, as the frame has been drawn
        // from t.
        const double w = AntwortMessen(a->Ergebnis, form, box_).Breite * t.massstab;
        Teil mitte = t;
        mitte.kasten.x = t.kasten.x + (t.kasten.b - w) / 2;
        Zeilezeichnen(mitte, [&] { AntwortZeichnen(a->Ergebnis, form, 0, 0, box_, clWhite); });
        return;
      }
    }
  }

 private:
  template <class F>
  void Zeilezeichnen(const Teil& t, F zeichnen) {
    p_.save();
    // Shift first, then scale: the offset is in page units and must not shrink with the line. y =
    // 0 in the drawing code is thus the line's axis.
    p_.translate(t.kasten.x, t.achse);
    p_.scale(t.massstab, t.massstab);
    zeichnen();
    p_.restore();
  }

  // Unlike a typeset line, a picture hangs from its top left corner, so kasten.y is used and not
  // achse. The generator is made anew for each picture, which keeps its colours independent of how
  // many were drawn before.
  void Bildzeichnen(const Teil& t, const Druckaufgabe& a) {
    p_.save();
    p_.translate(t.kasten.x, t.kasten.y);
    p_.scale(t.massstab, t.massstab);
    // A task's picture takes the same colour wherever it is drawn (sheet and key).
    Zufall farben(farbsaat_ + static_cast<std::uint32_t>(t.nr));
    BildZeichnen(a.Bild, box_, farben);
    p_.restore();
  }

  QPainter& p_;
  PaintBox box_;
  std::uint32_t farbsaat_;
};

}  // namespace

// Expects a painter already scaled to page units. A page number outside the document throws
// std::out_of_range through at().
void SeiteZeichnen(const Druckstueck& stueck, std::size_t seite, QPainter& p) {
  Zeichner zeichner(p, stueck.farbsaat);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const Teil& t : stueck.seiten.at(seite).teile) zeichner.Teilzeichnen(t, stueck);
}

void Drucken(const Druckstueck& stueck, QPagedPaintDevice& geraet) {
  QPainter p;
  if (!p.begin(&geraet)) return;
  // Device dots per page unit: the resolution over 25.4 gives dots per millimetre, about 47.24 at
  // 1200 dpi, times the millimetres of a unit. The resolution must therefore be set before this is
  // called.
  const double faktor = geraet.logicalDpiX() / 25.4 * kMmJeEinheit;
  for (std::size_t i = 0; i < stueck.seiten.size(); ++i) {
    // The painter's begin has already opened the first page, so one more is requested only from
    // the second on.
    if (i > 0) geraet.newPage();
    // Without the reset the factor would be multiplied in again on every page.
    p.resetTransform();
    p.scale(faktor, faktor);
    SeiteZeichnen(stueck, i, p);
  }
  p.end();
}

// Finds a reason after an attempt has failed; it does not try to write. The order matters: a
// target that is a folder is named first, then a missing parent folder, then missing rights. If
// none of them fits, the general wording remains.
std::string Unschreibbar(const std::string& datei) {
  const QFileInfo info(QString::fromStdString(datei));
  // The absolute path lets a bare file name be checked against the working directory.
  const QFileInfo ordner(info.absolutePath());
  std::string grund = "sie lässt sich dort nicht anlegen";
  if (info.isDir()) {
    grund = "das ist ein Ordner";
  } else if (!ordner.isDir()) {
    grund = "den Ordner „" + ordner.filePath().toStdString() + "“ gibt es nicht";
  } else if (!ordner.isWritable() || (info.exists() && !info.isWritable())) {
    grund = "keine Schreibrechte";
  }
  return "Die Datei „" + datei + "“ kann nicht geschrieben werden: " + grund + ".";
}

// Returns an empty text on success, otherwise the line to show. On an early return the uncommitted
// QSaveFile drops its temporary file, and an existing target keeps its content.
std::string PdfSchreiben(const Druckstueck& stueck, const std::string& datei) {
  QSaveFile ziel(QString::fromStdString(datei));
  if (!ziel.open(QIODevice::WriteOnly)) return Unschreibbar(datei);
  {
    // The block ends the writer's life before the commit, while the file it writes to is still
    // open.
    QPdfWriter pdf(&ziel);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    pdf.setResolution(1200);
    pdf.setTitle(Q(stueck.titel));
    pdf.setCreator(QStringLiteral("Telvarin"));
    Drucken(stueck, pdf);
  }
  // Only here does the finished file take the target's place; errors while writing also surface at
  // this point.
  if (!ziel.commit()) return Unschreibbar(datei);
  return {};
}
