// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/drawing/spielanzeige.h"

#include <cmath>
#include <numbers>

#include "gui/platform/canvas.h"

namespace {

// The outline of the name on turn.
constexpr TColor kNamenUmriss = clBlack;

void UhrFlaeche(Canvas& c, TColor farbe) {
  c.Brush = {farbe, PinselArt::Solid};
  c.Pen.Color = farbe;
}

}  // namespace

void NamenZeichnen(Canvas& c, int W, const std::string& spieler1, const std::string& spieler2,
                   bool spieler1AmZug) {
  // The band anew: the outline of the last name on turn reaches beyond the
  // places of the engraved layers.
  c.Brush = {clBtnFace, PinselArt::Solid};
  c.FillRect(0, 0, W, kNamenBand);
  c.Brush.Style = PinselArt::Clear;
  c.Font.Name = "MS Sans Serif";
  c.Font.Punkte(14);
  c.Font.Bold = false;
  const int h1 = c.TextWidth(spieler1) / 2;
  const int h2 = c.TextWidth(spieler2) / 2;
  const int q = W / 4;
  const int x1 = q - 4 - h1;
  const int x2 = 3 * q - 4 - h2;
  // Engraved: a light layer below right, a dark one above left, the face on top.
  const struct {
    TColor farbe;
    int dx, dy;
  } schichten[] = {{clWhite, 1, 12}, {clGrayText, -1, 10}, {clInactiveCaptionText, 0, 11}};
  for (const auto& s : schichten) {
    c.Font.Color = s.farbe;
    c.TextOut(x1 + s.dx, s.dy, spieler1);
    c.TextOut(x2 + s.dx, s.dy, spieler2);
  }
  const int x = spieler1AmZug ? x1 : x2;
  const std::string& name = spieler1AmZug ? spieler1 : spieler2;
  c.Font.Color = clWhite;
  c.TextOut(x + 2, 13, name);
  c.Font.Color = kNamenUmriss;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx != 0 || dy != 0) c.TextOut(x + dx, 11 + dy, name);
    }
  }
  c.Font.Color = spieler1AmZug ? clYellow : clLime;
  c.TextOut(x, 11, name);
}

void UhrZeichnen(Canvas& c, int W, int H) {
  UhrFlaeche(c, clBlue);
  const int mx = W / 2, my = H - kUhrAbstandUnten;
  c.Ellipse(mx - kUhrRadius, my - kUhrRadius, mx + kUhrRadius, my + kUhrRadius);
}

void UhrWischen(Canvas& c, int W, int H, double verstrichen) {
  // -pi/2 points to 12 o'clock; as y grows downwards, a growing angle turns clockwise.
  const double a = verstrichen / 360.0 * 2.0 * std::numbers::pi - std::numbers::pi / 2.0;
  const int mx = W / 2, my = H - kUhrAbstandUnten;
  const int px = static_cast<int>(std::trunc(std::cos(a) * kUhrRadius)) + mx;
  const int py = static_cast<int>(std::trunc(std::sin(a) * kUhrRadius)) + my;
  UhrFlaeche(c, clBtnFace);
  // From the current angle counter-clockwise to straight above the centre, one
  // pixel to the left: the sector from 12 o'clock clockwise to the angle.
  c.Pie(mx - kUhrRadius, my - kUhrRadius, mx + kUhrRadius, my + kUhrRadius, px, py, mx - 1,
        H / 2 - 100);
}

void UhrLoeschen(Canvas& c, int W, int H) {
  UhrFlaeche(c, clBtnFace);
  const int mx = W / 2, my = H - kUhrAbstandUnten;
  c.Rectangle(mx - kUhrRadius, my - kUhrRadius, mx + kUhrRadius, my + kUhrRadius);
}
