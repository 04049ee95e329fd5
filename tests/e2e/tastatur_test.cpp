// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil plays by keyboard alone: a whole game against the computer ("test":
// player 2 is the computer), with a pass, the help window and its way back,
// to the win; then "&Nochmal" by N and the end by E. No mouse: only keys. The
// turn log tells which cell holds the answer of each task.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QThread>

#include "tests/e2e/telvarin.h"

namespace {

// A seed with which the pupil, answering every task right, wins before the
// computer under xfwm4, where the game window's activation after each message
// (the manager gives it the focus back) starts the pupil's turn anew.
constexpr const char* kSaat = "4711";

class Tastatur : public Telvarin {
 protected:
  // The lines of the log from line ab on that start with this word.
  QStringList Zeilen(const QString& wort, qsizetype ab = 0) const {
    QStringList z;
    const QStringList alle = Protokoll();
    for (qsizetype i = ab; i < alle.size(); ++i) {
      if (alle[i] == wort || alle[i].startsWith(wort + ' ')) z << alle[i];
    }
    return z;
  }
  // The keys that take the focus frame from one cell to another.
  static QString Weg(Feld von, Feld nach) {
    QStringList tasten;
    for (int i = von.k; i < nach.k; ++i) tasten << "Right";
    for (int i = von.k; i > nach.k; --i) tasten << "Left";
    for (int i = von.l; i < nach.l; ++i) tasten << "Down";
    for (int i = von.l; i > nach.l; --i) tasten << "Up";
    return tasten.join(' ');
  }
};

TEST_F(Tastatur, AWholeGameAgainstTheComputerByKeysAlone) {
  X().Umgebung().insert("TELVARIN_SEED", kSaat);
  X().Umgebung().insert("TELVARIN_PROTOKOLL", Protokolldatei());
  Starten({"test"});
  const XFenster spiel = Waehlen("alt+g r", kBruchInGemischt);
  ASSERT_FALSE(spiel.id.isEmpty());
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));

  static const QRegularExpression aufgabe(
      "^aufgabe brett=1 feld=(\\d),(\\d) frisch=(\\d) computer=0$");
  Feld rahmen{3, 3};       // where the frame starts
  qsizetype erledigt = 0;  // the pupil's turns answered so far
  bool gepasst = false, hilfe = false;
  std::optional<XFenster> ende;
  ASSERT_TRUE(WarteBis(
      [&] {
        if ((ende = X().Fenster("Gratulation!")) || (ende = X().Fenster("Schade!"))) return true;
        if (const auto f = X().Fenster("Fehler")) {  // the solution after a wrong pass
          X().Taste(*f, "Return");
          EXPECT_TRUE(X().WarteBisWeg("Fehler")) << "the solution stays after OK";
          return false;
        }
        const QStringList zuege = Zeilen("aufgabe");
        QStringList meine;
        for (const QString& z : zuege) {
          if (aufgabe.match(z).hasMatch()) meine << z;
        }
        if (meine.size() <= erledigt) return false;
        erledigt = meine.size();
        const QRegularExpressionMatch m = aufgabe.match(meine.back());
        if (!hilfe && erledigt == 2) {
          // The help window by H, left by its button's accelerator; the same
          // pupil gets a new task after the message.
          hilfe = true;
          X().Taste(spiel, "h");
          const XFenster fenster = X().WarteAufFenster("Wie geht das?");
          EXPECT_FALSE(fenster.id.isEmpty());
          X().Taste(fenster, "alt+z");
          const XFenster meldung = X().WarteAufFenster("Morla-Vi");
          EXPECT_FALSE(meldung.id.isEmpty());
          X().Taste(meldung, "Return");
          EXPECT_TRUE(X().WarteBisWeg("Morla-Vi")) << "the message stays after OK";
          return false;
        }
        if (!gepasst || m.captured(3) == "1") {
          // The first turn passes by P; a fresh task has its answer on no cell.
          gepasst = true;
          X().Taste(spiel, "p");
          return false;
        }
        const Feld ziel{m.captured(1).toInt(), m.captured(2).toInt()};
        const QString weg = Weg(rahmen, ziel);
        X().Taste(spiel, weg.isEmpty() ? "Return" : weg + " Return");
        rahmen = ziel;
        return false;
      },
      100000));
  ASSERT_TRUE(ende);
  EXPECT_EQ(ende->name, QStringLiteral("Gratulation!")) << "every answer was right";
  EXPECT_TRUE(hilfe);
  EXPECT_TRUE(gepasst);
  EXPECT_FALSE(Zeilen("pass").isEmpty());
  EXPECT_TRUE(Zeilen("meldung-auf").filter("falsch").isEmpty()) << "no wrong press";
  EXPECT_FALSE(Zeilen("hilfe-auf").isEmpty());
  const QStringList drucke = Zeilen("druck");
  ASSERT_GE(drucke.size(), 5);
  for (const QString& d : drucke) EXPECT_TRUE(d.endsWith(" richtig")) << d.toStdString();
  X().Taste(*ende, "Return");
  ASSERT_TRUE(X().WarteBisWeg(ende->name));
  EXPECT_GE(Scheiben(X().Foto(spiel), Brett::Links, kGelb).size(), 5u);

  // N: a new game (the pass button reads "&Nochmal"); E: back to the title window.
  const qsizetype spiele = Zeilen("spiel").size();
  X().Taste(spiel, "n");
  ASSERT_TRUE(WarteBis([&] { return Zeilen("spiel").size() == spiele + 1; }));
  EXPECT_TRUE(WarteBis([&] { return Farbpunkte(X().Foto(spiel), kGelb) == 0; }));
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  X().Taste(spiel, "e");
  EXPECT_TRUE(X().FensterWerden(*lauf, {kTitel}));
}

}  // namespace
