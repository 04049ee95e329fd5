// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the help window's tests share: pixel helpers, example rows drawn piece
// by piece as a reference, and the fixture that shows the window for a task.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "core/exercises/generator.h"
#include "core/exercises/hilfefall.h"
#include "gui/drawing/bruchsatz.h"
#include "gui/platform/paintbox.h"
#include "gui/platform/palette.h"
#include "gui/windows/hilfe.h"
#include "tests/gui/windows/mitkontext.h"
#include "tests/support/pixel.h"
#include "tests/support/satzmasse.h"

inline const QRgb kGrund = QFarbe(clBtnFace).rgb();

// The first column at or right of x0 with a pixel other than button face; -1 if none.
inline int ErsteSpalteAb(const QImage& bild, int x0, int breite, int hoehe) {
  for (int x = x0; x < breite; ++x) {
    for (int y = 0; y < hoehe; ++y) {
      if (LogischesPixel(bild, x, y) != kGrund) return x;
    }
  }
  return -1;
}

// The last column with a pixel other than button face; -1 if none.
inline int LetzteSpalte(const QImage& bild, int breite, int hoehe) {
  for (int x = breite - 1; x >= 0; --x) {
    for (int y = 0; y < hoehe; ++y) {
      if (LogischesPixel(bild, x, y) != kGrund) return x;
    }
  }
  return -1;
}

// What a box of the size of vorbild shows after zeichnen drew into a blank one.
inline QImage Referenz(const PaintBox& vorbild, const std::function<void(PaintBox&)>& zeichnen) {
  PaintBox box(nullptr);
  box.resize(vorbild.size());
  box.Satz = vorbild.Satz;
  zeichnen(box);
  return box.flaeche().Bild();
}

// A piece of an example row: a fraction, or a sign or word.
struct Stueck {
  TBruch bruch;
  std::string text;
};
inline Stueck S(const TBruch& F) { return {F, {}}; }
inline Stueck S(const std::string& text) { return {{}, text}; }

// One row of an example as the example box sets it at the box's own
// heights: the pieces from x 10 on, 5 pixels apart, on the axis given; a text
// centred two pixels above the axis, as the whole parts are.
inline void ReiheZeichnen(PaintBox& b, const std::vector<Stueck>& reihe, int achse) {
  int x = 10;
  for (const Stueck& s : reihe) {
    if (!s.text.empty()) {
      Canvas& c = b.canvas();
      c.Font.Name = "Arial";
      c.Font.Height = b.Satz.BruchHoehe;
      c.Font.Color = clBlack;
      c.Brush = {clBtnFace, PinselArt::Solid};
      c.TextOut(x, achse - 2 - TextHoehe(b.Satz.BruchHoehe) / 2, s.text);
      x += TextBreite(s.text, b.Satz.BruchHoehe) + 5;
    } else {
      BruchZeichnen(s.bruch, x, achse, b, clBtnFace);
      const SatzMasse m = MasseVon(s.bruch, b.Satz);
      x += m.wG + (m.wG > 0 && m.wB > 0 ? 2 : 0) + m.wB + 5;
    }
  }
}

// The axes of the first rows of an example whose rows all hold fractions: the
// numerators of the first row at the box's top, 8 free rows between rows.
inline int Achse(int reihe, const Schriftmasse& Satz = Schriftmasse{}) {
  const int halb = 3 + TextHoehe(Satz.BruchHoehe);
  return halb + reihe * (2 * halb + 8);
}

// A fraction whose numerator and denominator show the texts given.
inline TBruch Ausgeschrieben(const TBruch& F, const std::string& zaehler,
                             const std::string& nenner) {
  TBruch A = F;
  A.ZaehlerText = zaehler;
  A.NennerText = nenner;
  return A;
}

class Hilfefenster : public MitKontext {
 protected:
  // The task to explain: kind, task line and answer.
  void Aufgabe(std::int32_t art, const TBruch& b1, const std::string& op, const TBruch& b2,
               const TBruch& ergebnis) {
    fall = Hilfefall{};
    fall.Art = art;
    AufgabeSetzen(fall.Aufgabe, b1, b2, op);
    fall.Ergebnis = ergebnis;
  }

  // The task as the game made it, with the reduce setting it was made with.
  void Aufgabe(const Hilfefall& gezogen) { fall = gezogen; }

  // Hands the window the task, shows it and lets it come up (activation, or
  // the showing itself).
  void oeffnen() {
    hilfe.SetzeFall(fall);
    hilfe.show();
    QCoreApplication::processEvents();
  }
  // The task as the window holds it: drawn (its width measured), and its
  // answer in the form the solution showed it.
  const Hilfefall& gezeigt() const { return hilfe.Fall(); }
  void schliessen() { hilfe.Button1->click(); }

  QImage aufgabenbild() { return hilfe.PaintBox1->flaeche().Bild(); }
  QImage beispielbild() { return hilfe.BeispielBox->flaeche().Bild(); }
  bool beispielLeer() { return LetzteSpalte(beispielbild(), 254, 187) == -1; }
  // The task line as the task box starts it, at (10, 45).
  QImage aufgabenzeile(PaintBox& box) const {
    return Referenz(box, [this](PaintBox& b) {
      AufgabeZeichnen(fall.Aufgabe, 10, 45, b, clBtnFace, Loeschen::Ja, MitErgebnis::Nein);
    });
  }
  // The width of that task line in the task box, from its x of 10.
  int aufgabenbreite() {
    int breite = 0;
    Referenz(*hilfe.PaintBox1, [&](PaintBox& b) {
      breite = AufgabeZeichnen(fall.Aufgabe, 10, 45, b, clBtnFace, Loeschen::Ja, MitErgebnis::Nein);
    });
    return breite;
  }

  Hilfefall fall;  ///< the task the next showing explains
  THelpForm hilfe{kontext};
};
