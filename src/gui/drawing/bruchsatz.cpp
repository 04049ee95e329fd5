// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/drawing/bruchsatz.h"

#include <algorithm>
#include <string>

#include "gui/platform/canvas.h"
#include "gui/platform/paintbox.h"

namespace {

// Texts of a task line stand this far above the axis: a BruchHoehe text is
// then about centred on the fraction bar.
constexpr int kTextUeberAchse = 13;
// Gap between the pieces of a task line.
constexpr int kLuecke = 5;

struct GanzMass {
  int breite = 0;
  int hoehe = 0;
};

struct BruchMass {
  int zaehler = 0;  ///< width of the numerator text
  int nenner = 0;   ///< width of the denominator text
  int hoehe = 0;    ///< height of the denominator text
  int balken = 0;   ///< bar length: 5 more than the wider of the two texts
};

// Measuring and drawing select the same face, so a measured width is the
// drawn width whatever the canvas showed before.
void arialWaehlen(Canvas& c) {
  c.Font.Name = "Arial";
  c.Font.Bold = false;
}

GanzMass ganzMessen(const TBruch& F, Canvas& c, const Schriftmasse& masse) {
  c.Font.Height = masse.GanzHoehe;
  return {c.TextWidth(F.GanzeText), c.TextHeight(F.GanzeText)};
}

BruchMass bruchMessen(const TBruch& F, Canvas& c, const Schriftmasse& masse) {
  c.Font.Height = masse.BruchHoehe;
  BruchMass m;
  m.zaehler = c.TextWidth(F.ZaehlerText);
  m.nenner = c.TextWidth(F.NennerText);
  m.hoehe = c.TextHeight(F.NennerText);
  m.balken = std::max(m.zaehler, m.nenner) + 5;
  return m;
}

Bruchmass messen(const TBruch& F, PaintBox& box, const Schriftmasse& masse) {
  Canvas& c = box.canvas();
  arialWaehlen(c);
  GanzMass g;
  BruchMass b;
  if (F.Ganze != 0) g = ganzMessen(F, c, masse);
  if (F.Zaehler != 0) b = bruchMessen(F, c, masse);
  return {g.breite + 2 + b.balken, std::max(2 * b.hoehe + 6, g.hoehe)};
}

}  // namespace

Bruchmass BruchMessen(const TBruch& F, PaintBox& box) { return messen(F, box, box.Satz); }

void BruchZeichnen(const TBruch& F, std::int32_t x, std::int32_t y, PaintBox& box, TColor farbe) {
  BruchZeichnen(F, x, y, box, farbe, box.Satz);
}

void BruchZeichnen(const TBruch& F, std::int32_t x, std::int32_t y, PaintBox& box, TColor farbe,
                   const Schriftmasse& masse) {
  Canvas& c = box.canvas();
  arialWaehlen(c);
  c.Font.Color = clBlack;
  c.Pen.Color = clBlack;
  c.Pen.Width = 1;
  c.Brush = {farbe, PinselArt::Solid};
  if (F.Ganze != 0) {
    const GanzMass g = ganzMessen(F, c, masse);
    // Centred two pixels above the axis.
    c.TextOut(x, y - 2 - g.hoehe / 2, F.GanzeText);
    x += g.breite + 2;
  }
  if (F.Zaehler != 0) {
    const BruchMass b = bruchMessen(F, c, masse);
    c.TextOut(x + (b.balken - b.zaehler) / 2, y - 3 - b.hoehe, F.ZaehlerText);
    c.TextOut(x + (b.balken - b.nenner) / 2, y + 3, F.NennerText);
    // The bar: rows y - 1 and y, columns x .. x + balken - 1.
    c.MoveTo(x, y);
    c.LineTo(x + b.balken, y);
    c.MoveTo(x, y - 1);
    c.LineTo(x + b.balken, y - 1);
  }
}

std::int32_t AufgabeZeichnen(const TBrAufgabe& T, std::int32_t x, std::int32_t y, PaintBox& box,
                             TColor farbe, Loeschen loeschen, MitErgebnis mitErgebnis) {
  Canvas& c = box.canvas();
  const std::int32_t x0 = x;
  c.Brush = {farbe, PinselArt::Solid};
  c.Pen.Color = farbe;
  if (loeschen == Loeschen::Ja) c.FillRect(0, 0, box.Width(), box.Height());
  c.Pen.Color = clBlack;
  c.MoveTo(0, 0);

  BruchZeichnen(T.Bruch1, x, y, box, farbe);
  // An empty left operand leaves the drawing position at 0: the line starts at x.
  if (c.PenPos.x != 0) x = c.PenPos.x + kLuecke;

  c.Font.Height = box.Satz.BruchHoehe;
  c.TextOut(x, y - kTextUeberAchse, T.OpText);
  x = c.PenPos.x + kLuecke;

  BruchZeichnen(T.Bruch2, x, y, box, farbe);
  x = c.PenPos.x + kLuecke;

  c.Font.Height = box.Satz.BruchHoehe;
  c.TextOut(x, y - kTextUeberAchse, " = ");
  x = c.PenPos.x + kLuecke;

  const TBruch& R = T.RechteSeite;
  if (mitErgebnis == MitErgebnis::Ja && (R.Ganze != 0 || R.Zaehler != 0)) {
    BruchZeichnen(T.RechteSeite, x, y, box, farbe);
  }
  return c.PenPos.x - x0;
}

Bruchmass AntwortMessen(const TBruch& antwort, Antwortform form, PaintBox& box) {
  return AntwortMessen(antwort, form, box, box.Satz);
}

Bruchmass AntwortMessen(const TBruch& antwort, Antwortform form, PaintBox& box,
                        const Schriftmasse& masse) {
  const std::string text = AntwortText(antwort, form);
  if (text.empty()) {
    // Bruch, or a value the form cannot write: typeset as a fraction.
    return messen(antwort, box, masse);
  }
  Canvas& c = box.canvas();
  arialWaehlen(c);
  c.Font.Height = masse.BruchHoehe;
  return {c.TextWidth(text), c.TextHeight(text)};
}

void AntwortZeichnen(const TBruch& antwort, Antwortform form, std::int32_t x, std::int32_t y,
                     PaintBox& box, TColor farbe) {
  AntwortZeichnen(antwort, form, x, y, box, farbe, box.Satz);
}

void AntwortZeichnen(const TBruch& antwort, Antwortform form, std::int32_t x, std::int32_t y,
                     PaintBox& box, TColor farbe, const Schriftmasse& masse) {
  const std::string text = AntwortText(antwort, form);
  if (text.empty()) {
    BruchZeichnen(antwort, x, y, box, farbe, masse);
    return;
  }
  Canvas& c = box.canvas();
  arialWaehlen(c);
  c.Font.Height = masse.BruchHoehe;
  c.Font.Color = clBlack;
  c.Brush = {farbe, PinselArt::Solid};
  c.TextOut(x, y - 2 - c.TextHeight(text) / 2, text);
}
