// SPDX-License-Identifier: GPL-3.0-or-later
// "Mein Übungsprotokoll" from outside, under xfwm4: three weeks of invented
// practice in the pupil's file, the window opened from "Programm" with its
// letter M, the table and the charts shown (screenshots kept under
// uebungsprotokoll/ in the build's e2e folder), and Escape closes it.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "core/log/sqlitespeicher.h"
#include "tests/e2e/telvarin.h"

namespace {

class Protokollfenster : public Telvarin {
 protected:
  // Weekdays of three weeks, two games of 12 turns a day, fewer mistakes and
  // shorter thinking times as the weeks go by.
  void Ueben() const {
    SqliteSpeicher speicher(
        (X().Ordner() + "/daten/telvarin/uebungsprotokoll.sqlite").toStdString());
    const std::int64_t beginn = 1797260400000;  // 2026-12-14 15:00 UTC
    for (int tag = 0; tag < 21; ++tag) {
      if (tag % 7 >= 5) continue;
      for (int spiel = 0; spiel < 2; ++spiel) {
        Spielsatz s;
        s.id = NeueId();
        s.beginn = Zeitpunkt{beginn + tag * 86400000LL + spiel * 1200000LL, 60, "CET"};
        s.art = spiel == 0 ? 101 : 301;
        speicher.SpielSchreiben(s);
        for (int nr = 1; nr <= 12; ++nr) {
          Zugsatz z;
          z.id = NeueId();
          z.spiel = s.id;
          z.nr = nr;
          z.zeit = Zeitpunkt{s.beginn.utcMs + nr * 25000LL, 60, "CET"};
          z.anmeldename = "anna";
          z.anzeigename = "Anna";
          z.art = s.art;
          z.aufgabe = "1/8 + 5/8";
          z.zahl1 = {0, 1, 8};
          z.op.assign(1, '+');  // assigning "+" trips a false -Wrestrict of GCC 12
          z.zahl2 = {0, 5, 8};
          z.loesung = {0, 6, 8};
          const bool richtig = (nr * 7 + tag) % 12 >= 4 - tag / 7 + spiel;
          z.wert = richtig ? z.loesung : Protokollzahl{0, 5, 8};
          z.richtig = richtig;
          z.bedenkzeitMs = 9000 - tag * 250 + (nr % 4) * 700 + spiel * 2500;
          speicher.ZugSchreiben(z);
        }
      }
    }
  }

  static void Ablegen(const QImage& bild, const QString& name) {
    const QDir ordner(QStringLiteral(TELVARIN_ARTEFAKTE "/uebungsprotokoll"));
    QDir().mkpath(ordner.path());
    EXPECT_TRUE(bild.save(ordner.filePath(name), "PNG")) << name.toStdString();
  }

  // How many pixels of an image are of a saturated colour (the charts' lines).
  static int Bunt(const QImage& bild) {
    int n = 0;
    for (int y = 0; y < bild.height(); ++y) {
      for (int x = 0; x < bild.width(); ++x) n += QColor(bild.pixel(x, y)).hsvSaturation() > 120;
    }
    return n;
  }
};

TEST_F(Protokollfenster, OpensFromTheProgramMenuShowsTheLogAndEscapeClosesIt) {
  Ueben();
  Starten();
  const XFenster titel = X().WarteAufFenster(kTitel);
  ASSERT_FALSE(titel.id.isEmpty());
  X().Klick(titel, kProgrammMenue);
  ASSERT_TRUE(WarteBis([&] { return X().Menue(*lauf).has_value(); }));
  X().TastenAnDenFokus("m");
  const XFenster fenster = X().WarteAufFenster("Mein Übungsprotokoll");
  ASSERT_FALSE(fenster.id.isEmpty());
  const QImage tabelle = X().Foto(fenster);
  Ablegen(tabelle, "fenster-tabelle.png");

  // The charts: their lines in colour, which the table page has none of.
  X().Taste(fenster, "alt+d");
  QImage diagramme;
  ASSERT_TRUE(WarteBis([&] {
    diagramme = X().Foto(fenster);
    return Bunt(diagramme) > 2000;
  })) << "no chart lines after Alt+D";
  Ablegen(diagramme, "fenster-diagramme.png");
  X().Taste(fenster, "alt+5");
  Ablegen(X().Foto(fenster), "fenster-letzte.png");

  X().Taste(fenster, "Escape");
  EXPECT_TRUE(X().WarteBisWeg("Mein Übungsprotokoll"));
  EXPECT_TRUE(X().WarteAufFenster(kTitel).id.size() > 0) << "the title window stays";
}

}  // namespace
