// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/drawing/bilder.h"

#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/exercises/zufall.h"
#include "gui/platform/canvas.h"
#include "gui/platform/paintbox.h"

namespace {

// The box of a picture with the measures every picture is laid out by.
struct Ziel {
  explicit Ziel(PaintBox& b)
      : box(b),
        c(b.canvas()),
        W(b.Width()),
        H(b.Height()),
        S(std::min(W, H)),
        C(b.flaeche().Hintergrund()) {}
  PaintBox& box;
  Canvas& c;
  int W, H;
  int S;     ///< side of the square the picture sits in
  TColor C;  ///< the box's own background colour
};

// The pictures need at least one part; pies and pizzas also whole degrees per part.
bool zeichenbar(const TBruchBild& B) { return B.Nenner >= 1; }
bool kreisZeichenbar(const TBruchBild& B) { return zeichenbar(B) && 360 % B.Nenner == 0; }

double bogenmass(int grad) { return grad * std::numbers::pi / 180.0; }

// The outer end of the i-th of the black radii that cut a circle of radius r
// around (r, r) into teile slices: i * 360/teile degrees counter-clockwise
// from 3 o'clock, y upwards on the screen. Radius 0 (and teile) is (2r, r).
Punkt speiche(int r, int teile, int i) {
  const double a = i * bogenmass(360 / teile);
  return {r + static_cast<int>(r * std::cos(a)), r - static_cast<int>(r * std::sin(a))};
}

// The circle of radius r around (r, r), given by its bounding rectangle.
struct Kreis {
  int x1, y1, x2, y2;
  int r;
};

// The slices run between the black radii: a pie's rays go through the ends of
// the radii themselves, so the canvas puts its edges on the very pixels of the
// black lines drawn there.
void torte(Canvas& c, const Kreis& k, int teile, int von, int bis) {
  const Punkt a = speiche(k.r, teile, von), b = speiche(k.r, teile, bis);
  c.Pie(k.x1, k.y1, k.x2, k.y2, a.x, a.y, b.x, b.y);
}

// anzahl slices of 360/teile degrees, one after the other counter-clockwise
// from 3 o'clock, each drawn with the brush that pinsel(i) sets up for slice
// i (1-based).
template <class Pinselwahl>
void stuecke(Canvas& c, const Kreis& k, int teile, int anzahl, Pinselwahl pinsel) {
  for (int i = 1; i <= anzahl; ++i) {
    pinsel(i);
    torte(c, k, teile, i - 1, i);
  }
}

// anzahl slices of 360/teile degrees from 3 o'clock clockwise (below the
// 3 o'clock line first) as one sector, with the current pen and brush.
// Nothing for none: equal rays would make it the whole circle.
void sektorImUhrzeigersinn(Canvas& c, const Kreis& k, int teile, int anzahl) {
  if (anzahl <= 0) return;
  torte(c, k, teile, teile - anzahl, teile);
}

// Black lines from the centre (r, r) to the ends of the radii von .. bis.
void radien(Canvas& c, int r, int teile, int von, int bis) {
  c.Pen.Color = clBlack;
  for (int i = von; i <= bis; ++i) {
    const Punkt ende = speiche(r, teile, i);
    c.MoveTo(r, r);
    c.LineTo(ende.x, ende.y);
  }
}

void linie(Canvas& c, TColor farbe, int x1, int y1, int x2, int y2) {
  c.Pen.Color = farbe;
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

void zufallsfarbe(Canvas& c, Zufall& farben) {
  c.Brush = {Bildfarben[farben.R(7)], PinselArt::Solid};
}

// Loaded once per process; an invalid picture (missing resource) draws nothing.
QSvgRenderer& pizzaBild() {
  static QSvgRenderer bild(QStringLiteral(":/pizza.svg"));
  return bild;
}

}  // namespace

void BildZeichnen(const TBruchBild& Bild, PaintBox& box, Zufall& farben) {
  switch (Bild.Bildart) {
    case kTorteVerteilt: TorteZeichnen(Bild, Modus::Verteilt, box); break;
    case kTorteAmStueck: TorteZeichnen(Bild, Modus::AmStueck, box); break;
    case kStreifenVerteilt: StreifenZeichnen(Bild, Modus::Verteilt, box, farben); break;
    case kStreifenAmStueck: StreifenZeichnen(Bild, Modus::AmStueck, box, farben); break;
    case kTafelVerteilt: TafelZeichnen(Bild, Modus::Verteilt, box, farben); break;
    case kTafelAmStueck: TafelZeichnen(Bild, Modus::AmStueck, box, farben); break;
    case kZahlenstrahlBis1:
    case kZahlenstrahlBis2:
    case kZahlenstrahlBis3: ZahlenstrahlZeichnen(Bild, box); break;
    case kPizza: PizzaZeichnen(Bild, box); break;
    default: break;  // no picture of that kind
  }
}

void BildLoeschen(PaintBox& box) {
  Ziel z(box);
  z.c.Pen.Color = z.C;
  z.c.MoveTo(0, 0);
  z.c.LineTo(z.W, 0);
  z.c.LineTo(z.W, z.H);
  z.c.LineTo(0, z.H);
  z.c.LineTo(0, 0);
  z.c.Brush = {z.C, PinselArt::Solid};
  z.c.FillRect(0, 0, z.W, z.H);
  z.c.Pen = {clBlack, 1};
}

void GitterSetzen(TGitter& G, std::int32_t spalten, std::int32_t zeilen, std::int32_t zellBreite,
                  std::int32_t zellHoehe) {
  G.Spalten = spalten;
  G.Zeilen = zeilen;
  G.ZellBreite = zellBreite;
  G.ZellHoehe = zellHoehe;
}

void GitterZeichnen(const TGitter& G, std::int32_t x0, std::int32_t y0, PaintBox& box) {
  Canvas& c = box.canvas();
  c.Pen.Width = 1;
  const int breite = G.ZellBreite * G.Spalten;
  const int hoehe = G.ZellHoehe * G.Zeilen;
  for (int i = 1; i <= G.Spalten; ++i) {
    const int x = (i - 1) * G.ZellBreite;
    linie(c, clWhite, x + 1, y0, x + 1, y0 + hoehe - 1);
    linie(c, cl3DLight, x + 2, y0, x + 2, y0 + hoehe - 1);
  }
  for (int j = 1; j <= G.Zeilen; ++j) {
    const int y = (j - 1) * G.ZellHoehe;
    linie(c, clWhite, x0, y + 1, x0 + breite - 1, y + 1);
    linie(c, cl3DLight, x0 + 1, y + 2, x0 + breite - 1, y + 2);
    linie(c, clBlack, x0 - 2, j * G.ZellHoehe, x0 + breite - 1, j * G.ZellHoehe);
  }
  for (int i = 1; i <= G.Spalten; ++i) {
    const int x = i * G.ZellBreite;
    linie(c, cl3DDkShadow, x, y0 - 1, x, y0 + hoehe - 1);
  }
}

void TorteZeichnen(const TBruchBild& Bild, Modus modus, PaintBox& box) {
  if (!kreisZeichenbar(Bild)) return;
  const int N = Bild.Nenner, Z = Bild.Zaehler;
  BildLoeschen(box);
  Ziel z(box);
  Canvas& c = z.c;
  const int r = z.S / 2 - 2;
  const Kreis k{1, 1, 2 * r + 1, 2 * r + 1, r};
  // The shaded slices are outlined in black: their outlines lie exactly on the
  // black radii and circle drawn last (see torte), so only those show as
  // lines. An outline in the background colour would show as a light dot
  // where a radius ends short of the circle.
  c.Pen = {clBlack, 1};
  if (Z > N / 2) modus = Modus::AmStueck;
  c.Brush = {clRed, PinselArt::Solid};
  if (modus == Modus::Verteilt) {
    // Slices 1, 3, 5, ... hatched, the ones between left clear: Z hatched in all.
    stuecke(c, k, N, 2 * Z - 1,
            [&c](int i) { c.Brush.Style = i % 2 == 1 ? PinselArt::Cross : PinselArt::Clear; });
  } else {
    sektorImUhrzeigersinn(c, k, N, Z);
  }
  radien(c, r, N, 1, N);
  // The circle as two half arcs.
  c.Arc(k.x1, k.y1, k.x2, k.y2, 2 * r, r, 0, r);
  c.Arc(k.x1, k.y1, k.x2, k.y2, 0, r, 2 * r, r);
}

void StreifenZeichnen(const TBruchBild& Bild, Modus modus, PaintBox& box, Zufall& farben) {
  if (!zeichenbar(Bild)) return;
  const int N = Bild.Nenner, Z = Bild.Zaehler;
  BildLoeschen(box);
  Ziel z(box);
  Canvas& c = z.c;
  const int w = z.S / N;
  const int h = std::max(w, z.H / 3);
  const int oben = (z.H - h) / 2;
  const int unten = oben + h;
  // Neighbouring pieces share their border column.
  for (int i = 0, x = 0; i < N; ++i, x += w - 1) c.Rectangle(x, oben, x + w, unten);
  zufallsfarbe(c, farben);
  if (Z > N / 2) modus = Modus::AmStueck;
  const int schritt = modus == Modus::AmStueck ? w - 1 : 2 * w - 2;
  for (int i = 0, x = 0; i < Z; ++i, x += schritt) c.Rectangle(x, oben, x + w, unten);
  // A raised top and left edge on every piece, like the squares of a chocolate bar.
  for (int i = 1; i <= N; ++i) {
    const int x = (i - 1) * (w - 1);
    linie(c, clWhite, x + 1, oben + 1, x + w - 1, oben + 1);
    linie(c, cl3DLight, x + 2, oben + 2, x + w - 2, oben + 2);
    linie(c, clWhite, x + 1, oben + 1, x + 1, unten - 1);
    linie(c, cl3DLight, x + 2, oben + 2, x + 2, unten - 2);
  }
}

TGitter TafelRaster(std::int32_t nenner, Modus modus, std::int32_t S) {
  // The largest divisor f of N with f * f <= N: N div f columns of f rows,
  // lying wide; spread out the other way round, standing tall.
  const std::int32_t N = nenner;
  std::int32_t f = 1;
  for (std::int32_t i = 1; i * i <= N; ++i) {
    if (N % i == 0) f = i;
  }
  std::int32_t spalten = N / f, zeilen = f;
  if (modus == Modus::Verteilt) std::swap(spalten, zeilen);
  TGitter gitter;
  GitterSetzen(gitter, spalten, zeilen, S / spalten - 1, S / zeilen - 1);
  return gitter;
}

void TafelZeichnen(const TBruchBild& Bild, Modus modus, PaintBox& box, Zufall& farben) {
  if (!zeichenbar(Bild)) return;
  const int N = Bild.Nenner, Z = Bild.Zaehler;
  BildLoeschen(box);
  Ziel z(box);
  Canvas& c = z.c;
  if (Z > N / 2) modus = Modus::AmStueck;
  const TGitter gitter = TafelRaster(N, modus, z.S);
  const int spalten = gitter.Spalten, zeilen = gitter.Zeilen;
  const int cw = gitter.ZellBreite, ch = gitter.ZellHoehe;

  c.Pen = {clBlack, 1};
  c.Brush = {z.C, PinselArt::Solid};
  for (int j = 0; j < zeilen; ++j) {
    for (int i = 0; i < spalten; ++i) c.Rectangle(i * cw, j * ch, i * cw + cw, j * ch + ch);
  }

  zufallsfarbe(c, farben);
  int x = 0, y = 0;
  if (modus == Modus::AmStueck) {
    // The first Z pieces, row by row from the top left.
    for (int k = 1; k <= Z; ++k) {
      c.Rectangle(x, y, x + cw, y + ch);
      x += cw;
      if (k % spalten == 0) {
        y += ch;
        x = 0;
      }
    }
  } else {
    // A checkerboard: even rows start in the first column, odd rows in the second.
    int zeile = 0;
    for (int k = 1; k <= Z; ++k) {
      c.Rectangle(x, y, x + cw, y + ch);
      x += 2 * cw;
      if ((2 * k) % spalten < 2) {
        ++zeile;
        y = zeile * ch;
        x = zeile % 2 == 1 ? cw : 0;
      }
    }
  }
  GitterZeichnen(gitter, 1, 1, z.box);
}

void ZahlenstrahlZeichnen(const TBruchBild& Bild, PaintBox& box) {
  const int ganze = ZahlenstrahlGanze(Bild.Bildart);
  const int N = Bild.Nenner, Z = Bild.Zaehler;
  if (ganze == 0 || N < 1 || Z < 0 || Z > ganze * N) return;
  BildLoeschen(box);
  Ziel z(box);
  Canvas& c = z.c;
  const int S = z.S;
  const int teile = ganze * N;
  // A whole number of pixels between two ticks, the line centred in the square.
  const int rand = std::max(6, S / 16);
  const int schritt = std::max(1, (S - 2 * rand) / teile);
  const int x0 = (S - teile * schritt) / 2;
  const auto strich = [&](int i) { return x0 + i * schritt; };
  const int y = S / 2;
  const int kurz = std::max(3, S / 24);  // a part's tick reaches this far above and below
  const int lang = 2 * kurz;             // a whole's tick
  const int schrift = std::clamp(S / 8, 11, 22);

  c.Pen = {clBlack, 1};
  linie(c, clBlack, strich(0), y, strich(teile) + 1, y);
  for (int i = 0; i <= teile; ++i) {
    const int h = i % N == 0 ? lang : kurz;
    linie(c, clBlack, strich(i), y - h, strich(i), y + h + 1);
  }
  // The wholes, centred under their ticks.
  c.Font.Name = "Arial";
  c.Font.Bold = false;
  c.Font.Height = schrift;
  c.Font.Color = clBlack;
  c.Brush = {z.C, PinselArt::Solid};
  for (int g = 0; g <= ganze; ++g) {
    const std::string text = std::to_string(g);
    c.TextOut(strich(g * N) - c.TextWidth(text) / 2, y + lang + 2, text);
  }
  // The point: its tick in red, from above the wholes' ticks down through the
  // line, and a red triangle standing on it.
  const int x = strich(Z);
  const int spitze = y - lang - 2;
  const int dreieck = std::max(6, S / 10);
  linie(c, clRed, x, spitze, x, y + kurz + 1);
  c.Pen = {clRed, 1};
  c.Brush = {clRed, PinselArt::Solid};
  c.Polygon(
      {{x - dreieck / 2, spitze - dreieck}, {x + dreieck / 2, spitze - dreieck}, {x, spitze}});
  c.Pen = {clBlack, 1};
}

void PizzaZeichnen(const TBruchBild& Bild, PaintBox& box) {
  if (!kreisZeichenbar(Bild)) return;
  const int N = Bild.Nenner, Z = Bild.Zaehler;
  Ziel z(box);
  Canvas& c = z.c;
  // An even radius whose circle, 2r + 1 pixels across, fits into the square;
  // the picture fills the inside of the circle, one pixel within its rim.
  int r = (z.S - 1) / 2;
  if (r % 2 != 0) --r;
  const Kreis k{0, 0, 2 * r + 1, 2 * r + 1, r};
  if (QSvgRenderer& bild = pizzaBild(); bild.isValid()) c.StretchDraw(bild, 1, 1, 2 * r, 2 * r);
  c.Pen = {clBlack, 1};
  c.Brush.Style = PinselArt::Clear;
  c.Ellipse(k.x1, k.y1, k.x2, k.y2);
  stuecke(c, k, N, N, [](int) {});
  // The eaten slices, clockwise from 3 o'clock, in the background colour.
  c.Brush = {z.C, PinselArt::Solid};
  sektorImUhrzeigersinn(c, k, N, Z);
  c.Brush.Style = PinselArt::Clear;
  radien(c, r, N, 0, N);
}
