// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/drawing/beispielsatz.h"

#include <algorithm>
#include <string>

#include "gui/platform/canvas.h"
#include "gui/platform/paintbox.h"

namespace {

constexpr int kLuecke = 5;   // between the pieces of a row, as in a task line
constexpr int kLinks = 10;   // rows start this far right of the area's left edge
constexpr int kEinzug = 20;  // a row that goes on from "=" starts this much further right
constexpr int kRechts = 4;   // columns left free at the area's right edge
constexpr int kAbstand = 8;  // rows left free between two rows
// Below this fraction height the digits would no longer read well.
constexpr int kKleinsteBruchHoehe = 9;

// A piece's width and how far it reaches above and below the axis.
struct Mass {
  int breite = 0;
  int oben = 0;
  int unten = 0;
};

void arialWaehlen(Canvas& c, int hoehe) {
  c.Font.Name = "Arial";
  c.Font.Bold = false;
  c.Font.Height = hoehe;
}

bool IstText(const TGlied& g) {
  return g.art == TGlied::Art::Zeichen || g.art == TGlied::Art::Wort;
}
bool IstGleich(const TGlied& g) { return g.art == TGlied::Art::Zeichen && g.Rechenzeichen == '='; }

// A text of a task line's font, centred two pixels above the axis (as the
// whole parts are); a fraction as BruchZeichnen draws it.
Mass Messen(const TGlied& g, Canvas& c, const Schriftmasse& m) {
  Mass r;
  if (IstText(g)) {
    arialWaehlen(c, m.BruchHoehe);
    const int h = c.TextHeight(g.Text);
    r.breite = c.TextWidth(g.Text);
    r.oben = 2 + h / 2;
    r.unten = h - r.oben;
    return r;
  }
  const TBruch& F = g.Bruch;
  if (const std::string text = AntwortText(F, g.Form); !text.empty()) {
    // A decimal or a percentage on one line, as AntwortZeichnen writes it.
    arialWaehlen(c, m.BruchHoehe);
    const int h = c.TextHeight(text);
    r.breite = c.TextWidth(text);
    r.oben = 2 + h / 2;
    r.unten = h - r.oben;
    return r;
  }
  if (F.Ganze != 0) {
    arialWaehlen(c, m.GanzHoehe);
    const int h = c.TextHeight(F.GanzeText);
    r.breite = c.TextWidth(F.GanzeText);
    r.oben = 2 + h / 2;
    r.unten = h - r.oben;
  }
  if (F.Zaehler != 0) {
    arialWaehlen(c, m.BruchHoehe);
    const int balken = std::max(c.TextWidth(F.ZaehlerText), c.TextWidth(F.NennerText)) + 5;
    const int h = c.TextHeight(F.NennerText);
    r.breite += (F.Ganze != 0 ? 2 : 0) + balken;
    r.oben = std::max(r.oben, 3 + h);
    r.unten = std::max(r.unten, 3 + h);
  }
  return r;
}

struct Reihe {
  std::vector<TPlatz> plaetze;
  int oben = 0, unten = 0;  // the most any piece reaches above and below the axis
  int ende = 0;             // right edge of its last piece
};

class Setzer {
 public:
  Setzer(Canvas& c, const Schriftmasse& m, const Rechteck& bereich)
      : c_(c), m_(m), bereich_(bereich) {}

  // Lays B out; false where something sticks out of the area.
  bool Setzen(const TBeispiel& B) {
    for (std::size_t i = 0; i < B.size(); ++i) zeileSetzen(B[i].Glieder, i);
    return senkrecht() && passt_;
  }

  TBeispielsatz Satz() const {
    TBeispielsatz s;
    s.Masse = m_;
    s.Reihen = static_cast<int>(reihen_.size());
    for (const Reihe& r : reihen_)
      s.Plaetze.insert(s.Plaetze.end(), r.plaetze.begin(), r.plaetze.end());
    return s;
  }

 private:
  // One line, segment by segment: a segment starts at an "=" and runs to the next.
  void zeileSetzen(const std::vector<TGlied>& G, std::size_t zeile) {
    bool neueZeile = true;
    for (std::size_t j = 0; j < G.size();) {
      std::size_t ende = j + 1;
      while (ende < G.size() && !IstGleich(G[ende])) ++ende;
      std::vector<std::pair<std::size_t, Mass>> teile;
      int breite = 0;
      for (std::size_t k = j; k < ende; ++k) {
        const Mass mk = Messen(G[k], c_, m_);
        if (mk.breite == 0) continue;  // draws nothing
        breite += (teile.empty() ? 0 : kLuecke) + mk.breite;
        teile.emplace_back(k, mk);
      }
      const bool einzug = IstGleich(G[j]);
      j = ende;
      if (teile.empty()) continue;
      const int rechts = bereich_.Rechts - kRechts;
      if (neueZeile || reihen_.back().ende + kLuecke + breite > rechts) reihen_.emplace_back();
      neueZeile = false;
      Reihe& r = reihen_.back();
      int x =
          r.plaetze.empty() ? bereich_.Links + kLinks + (einzug ? kEinzug : 0) : r.ende + kLuecke;
      if (x + breite > rechts) passt_ = false;
      for (const auto& [k, mk] : teile) {
        TPlatz p;
        p.Zeile = zeile;
        p.Glied = k;
        p.X = x;
        p.Reihe = static_cast<int>(reihen_.size()) - 1;
        p.Umriss = {x, -mk.oben, x + mk.breite, mk.unten};
        r.plaetze.push_back(p);
        r.oben = std::max(r.oben, mk.oben);
        r.unten = std::max(r.unten, mk.unten);
        r.ende = x + mk.breite;
        x = r.ende + kLuecke;
      }
    }
  }

  // The rows one under the other from the top of the area.
  bool senkrecht() {
    int y = bereich_.Oben;
    for (Reihe& r : reihen_) {
      const int achse = y + r.oben;
      for (TPlatz& p : r.plaetze) {
        p.Achse = achse;
        p.Umriss.Oben += achse;
        p.Umriss.Unten += achse;
      }
      y = achse + r.unten + kAbstand;
    }
    return reihen_.empty() || y - kAbstand <= bereich_.Unten;
  }

  Canvas& c_;
  Schriftmasse m_;
  Rechteck bereich_;
  std::vector<Reihe> reihen_;
  bool passt_ = true;
};

}  // namespace

TBeispielsatz BeispielSetzen(const TBeispiel& B, PaintBox& box, const Rechteck& bereich) {
  // The box's own heights first, then ever smaller ones of the same proportion.
  const Schriftmasse gross = box.Satz;
  const int kleinste = std::min(kKleinsteBruchHoehe, gross.BruchHoehe);
  for (int bh = gross.BruchHoehe;; --bh) {
    const Schriftmasse m{(bh * gross.GanzHoehe + gross.BruchHoehe / 2) / gross.BruchHoehe, bh};
    Setzer setzer(box.canvas(), m, bereich);
    if (setzer.Setzen(B)) return setzer.Satz();
    if (bh > kleinste) continue;
    // Even the smallest heights do not fit: what sticks out is left out.
    TBeispielsatz s = setzer.Satz();
    s.Passt = false;
    std::erase_if(s.Plaetze, [&](const TPlatz& p) { return !bereich.Enthaelt(p.Umriss); });
    return s;
  }
}

void BeispielZeichnen(const TBeispiel& B, const TBeispielsatz& satz, PaintBox& box, TColor farbe) {
  Canvas& c = box.canvas();
  for (const TPlatz& p : satz.Plaetze) {
    const TGlied& g = B[p.Zeile].Glieder[p.Glied];
    if (IstText(g)) {
      arialWaehlen(c, satz.Masse.BruchHoehe);
      c.Font.Color = clBlack;
      c.Brush = {farbe, PinselArt::Solid};
      c.TextOut(p.X, p.Umriss.Oben, g.Text);
    } else {
      AntwortZeichnen(g.Bruch, g.Form, p.X, p.Achse, box, farbe, satz.Masse);
    }
  }
}
