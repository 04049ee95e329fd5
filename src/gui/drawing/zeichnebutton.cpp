// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/drawing/zeichnebutton.h"

#include "gui/drawing/bruchsatz.h"
#include "gui/platform/canvas.h"
#include "gui/platform/paintbox.h"

namespace {

// Pen colours of the frame, from the outer top-left to the outer bottom-right lines.
struct Rahmenfarben {
  // The order of the fields matters: kErhaben and kVertieft fill them by position.
  TColor aussenObenLinks, innenObenLinks, innenUntenRechts, aussenUntenRechts;
};
constexpr Rahmenfarben kErhaben{clWhite, cl3DLight, clGray, cl3DDkShadow};
constexpr Rahmenfarben kVertieft{clGray, clBtnFace, clWhite, clBtnFace};

// Two one-pixel lines from the corner (x, y), to (x1, y1) and to (x2, y2).
void winkel(Canvas& c, TColor farbe, int x, int y, int x1, int y1, int x2, int y2) {
  // LineTo moves the pen, so the second arm needs its own MoveTo back to the corner.
  c.Pen.Color = farbe;
  c.MoveTo(x, y);
  c.LineTo(x1, y1);
  c.MoveTo(x, y);
  c.LineTo(x2, y2);
}

void antwortZeichnen(const Zellansicht& B, PaintBox& box, TColor hintergrund) {
  // Measured first with the same form and box that draw it: half the width comes off the cell's
  // middle column to centre the answer.
  const Bruchmass m = AntwortMessen(B.Ergebnis, B.Form, box);
  AntwortZeichnen(B.Ergebnis, B.Form, B.X + B.Breite / 2 - m.Breite / 2, B.Y + B.Hoehe / 2, box,
                  hintergrund);
}

}  // namespace

void SetzeButton(Zellansicht& B, std::int32_t X, std::int32_t Y, std::int32_t Breite,
                 std::int32_t Hoehe, std::int32_t Zustand, bool Frei, TColor Farbe) {
  B.X = X;
  B.Y = Y;
  B.Breite = Breite;
  B.Hoehe = Hoehe;
  B.Zustand = Zustand;
  B.Frei = Frei;
  B.Farbe = Farbe;
}

// With X = 0 and Breite = 44 the columns 1 to 43 hit; 0 and 44 carry frame lines and miss.
bool ImButton(const Zellansicht& B, std::int32_t px, std::int32_t py) {
  return B.X < px && px < B.X + B.Breite && B.Y < py && py < B.Y + B.Hoehe;
}

Zellansicht ZellansichtVon(const MyButton& zelle, int brett, std::int32_t zellgroesse,
                           Antwortform form) {
  const std::int32_t Z = zellgroesse;
  // With Z = 50 board 2 starts at 300; a brett other than 1 is placed and coloured as board 2.
  const std::int32_t links = brett == 1 ? 0 : 5 * Z + 50;
  Zellansicht B;
  SetzeButton(B, links + (zelle.Ort.k - 1) * Z, (zelle.Ort.l - 1) * Z, Z - 6, Z - 6,
              1 + zelle.Treffer, zelle.Frei, brett == 1 ? kBrettFarbe1 : kBrettFarbe2);
  B.Ergebnis = zelle.Ergebnis;
  B.Form = form;
  return B;
}

void ZeichneButton(const Zellansicht& B, PaintBox& box) {
  Canvas& c = box.canvas();
  const int x = B.X, y = B.Y, w = B.Breite, h = B.Hoehe;
  c.Brush.Color = clBtnFace;
  c.Pen.Width = 1;
  const Rahmenfarben& f = B.Frei ? kErhaben : kVertieft;
  // LineTo leaves out its end pixel, so the target x + w + 1 paints up to x + w. For w = 44 the
  // whole frame spans x to x + 45, which still fits a pitch of 50.
  winkel(c, f.aussenObenLinks, x, y, x + w + 1, y, x, y + h + 1);
  winkel(c, f.innenObenLinks, x + 1, y + 1, x + w, y + 1, x + 1, y + h);
  winkel(c, f.innenUntenRechts, x + w, y + h, x + 1, y + h, x + w, y + 1);
  winkel(c, f.aussenUntenRechts, x + w + 1, y + h + 1, x, y + h + 1, x + w + 1, y);

  if (B.Zustand < 2) {
    antwortZeichnen(B, box, clBtnFace);
    return;
  }
  c.Brush = {B.Farbe, PinselArt::Solid};
  c.Pen.Color = B.Farbe;
  c.Ellipse(x + 3, y + 3, x + w - 2, y + h - 2);
  if (B.Zustand >= 4) antwortZeichnen(B, box, B.Farbe);
}

namespace {

// The four strips of the focus frame, in one colour.
void fokusStreifen(const Zellansicht& B, Canvas& c, TColor farbe) {
  c.Brush = {farbe, PinselArt::Solid};
  // FillRect excludes right and bottom, so the strips end at X + Breite - 1, just short of the
  // inner frame line at X + Breite.
  const int x1 = B.X + 2, y1 = B.Y + 2, x2 = B.X + B.Breite, y2 = B.Y + B.Hoehe;
  const int d = kFokusBreite;
  c.FillRect(x1, y1, x2, y1 + d);
  c.FillRect(x1, y2 - d, x2, y2);
  c.FillRect(x1, y1, x1 + d, y2);
  c.FillRect(x2 - d, y1, x2, y2);
}

}  // namespace

void ZeichneFokus(const Zellansicht& B, PaintBox& box) {
  fokusStreifen(B, box.canvas(), kFokusFarbe);
}

void FokusEntfernen(const Zellansicht& B, PaintBox& box) {
  // The background must go first: the strips reach into the disc, which ZeichneButton then paints
  // again.
  fokusStreifen(B, box.canvas(), box.flaeche().Hintergrund());
  ZeichneButton(B, box);
}
