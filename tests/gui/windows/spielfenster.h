// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixture of the game window's tests under the offscreen platform: a
// seeded game between two names on a screen of 1280 x 1024, shown, in the
// shared context of the window tests (doubles for dialogs, ticks and the
// pointer), and what the tests do to it (clicks, keys, waiting for the
// computer's move) and read from it.
#include "gui/windows/bingospiel.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/exercises/gesprochen.h"
#include "core/exercises/zufall.h"
#include "core/fractions/gesprochen.h"
#include "core/game/spielwerte.h"
#include "gui/drawing/bruchsatz.h"
#include "gui/drawing/zeichnebutton.h"
#include "gui/platform/bildschirm.h"
#include "gui/platform/palette.h"
#include "gui/windows/hilfe.h"
#include "tests/gui/windows/mitkontext.h"
#include "tests/support/kontrast.h"
#include "tests/support/pixel.h"

class Spielfenster : public MitKontext {
 protected:
  Spielfenster() { SetzeBildschirmGroesse(QSize(1280, 1024)); }

  enum class ErsteAufgabe { Nein, Ja };
  // A game of kind art between the two names, shown, and (by default) with its first task.
  std::unique_ptr<TBingoForm> spiel(std::int32_t art, std::string s1, std::string s2,
                                    ErsteAufgabe erste = ErsteAufgabe::Ja) {
    Einst.Aufgabenart = art;
    Einst.Spieler1 = std::move(s1);
    Einst.Spieler2 = std::move(s2);
    auto f = std::make_unique<TBingoForm>(kontext);
    f->Init();
    f->show();
    if (erste == ErsteAufgabe::Ja) {
      f->FormActivate();
      ZugAbwarten(*f);
    }
    return f;
  }

  // The computer moves from the event loop: serves it until the moves are
  // done (a whole game of two computers as well); a move that has not ended
  // within the deadline fails the test.
  static void ZugAbwarten(TBingoForm& f,
                          std::chrono::milliseconds frist = std::chrono::seconds(30)) {
    const QDeadlineTimer ende(frist);
    while (f.ComputerZieht() && !ende.hasExpired()) QCoreApplication::processEvents();
    if (f.ComputerZieht()) {
      ADD_FAILURE() << "the computer's move did not end within " << frist.count() << " ms";
    }
  }

  // The computer's move on board 2, with `waehrend` run once in its middle;
  // whether it ran.
  bool ComputerzugMit(TBingoForm& f, const std::function<void()>& waehrend) {
    bool einmal = false;
    takt.beimBedienen = [&] {
      if (!f.ComputerZieht() || einmal) return;
      einmal = true;
      waehrend();
    };
    Spiel.Spieler1AmZug = false;
    f.Ablauf().NeueAufgabe();
    ZugAbwarten(f);
    takt.beimBedienen = nullptr;
    return einmal;
  }

  // The board (1 or 2) a cell of the game record belongs to.
  int brettVon(const MyButton& z) {
    const MyButton* erste = Spiel.Brett1.Zellen.data();
    return &z >= erste && &z < erste + 25 ? 1 : 2;
  }
  // A cell of the game record as the window draws it now.
  Zellansicht ansicht(const TBingoForm& f, const MyButton& z) {
    return f.Ansicht(brettVon(z), z.Ort);
  }

  // Clicks the middle of a cell of the board paint box.
  void klick(TBingoForm& f, const MyButton& zelle) {
    const Zellansicht a = ansicht(f, zelle);
    QTest::mouseClick(f.PaintBox1, Qt::LeftButton, {},
                      QPoint(a.X + a.Breite / 2, a.Y + a.Hoehe / 2));
  }

  // A key on the board paint box.
  static void taste(TBingoForm& f, Qt::Key k, int mal = 1) {
    for (int i = 0; i < mal; ++i) QTest::keyClick(f.PaintBox1, k);
  }
  // The focus frame to a cell of the board on turn by keys: to the top-left
  // corner, then down and right.
  static void hin(TBingoForm& f, Feld ziel) {
    taste(f, Qt::Key_Home);
    taste(f, Qt::Key_Up, 5);
    taste(f, Qt::Key_Down, ziel.l - 1);
    taste(f, Qt::Key_Right, ziel.k - 1);
  }
  // Whether the focus frame shows on a cell (a pixel of its left strip).
  bool rahmen(TBingoForm& f, const MyButton& z) {
    const Zellansicht a = ansicht(f, z);
    return LogischesPixel(f.PaintBox1->flaeche().Bild(), a.X + 3, a.Y + a.Hoehe / 2) ==
           QFarbe(kFokusFarbe).rgb();
  }
  // The colour at a cell's middle, a little below its top: the disc's, when it has one.
  QRgb scheibe(TBingoForm& f, const MyButton& z) {
    const Zellansicht a = ansicht(f, z);
    return LogischesPixel(f.PaintBox1->flaeche().Bild(), a.X + a.Breite / 2, a.Y + 8);
  }

  // An open cell of the board whose answer fits (or does not fit) the answer on show.
  MyButton* zelle(TBrett& brett, bool passend) {
    for (MyButton& z : brett.Zellen) {
      const char v = BruchVergleich(z.Ergebnis, Spiel.AktErgebnis);
      if (z.Frei && (v == '=' || v == '~') == passend) return &z;
    }
    return nullptr;
  }
};

// Pixels of a colour on a retained image.
inline int Punkte(const QImage& bild, TColor farbe) {
  int n = 0;
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x)
      n += (bild.pixel(x, y) | 0xFF000000u) == QFarbe(farbe).rgb();
  }
  return n;
}
