// SPDX-License-Identifier: GPL-3.0-or-later
// The help after a mistake in the real program under openbox: a seeded game
// against the computer ("test"), a wrong press, its message with the right
// answer and the right cell in red, "&So geht's" to the help window with the
// solution, back to the game, the computer's move; the turn log in order.
// The screenshots stay in the build folder (fehlerhilfe/).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>

#include "tests/e2e/telvarin.h"
#include "tests/e2e/zugfolge.h"

namespace {

// With this seed the first task of "B&ruch -> gemischte Zahl" is the task of a
// cell of the pupil's board, and (1, 1) does not hold its answer.
constexpr const char* kSaat = "1194";

class Fehlerhilfe : public Telvarin {
 protected:
  Fehlerhilfe()
      : Telvarin({"Xvfb", "xdotool", "xwininfo", "import", "xprop"}, Fenstermanager::Openbox) {}

  static void Ablegen(const QImage& bild, const QString& name) {
    const QDir ordner(QStringLiteral(TELVARIN_ARTEFAKTE "/fehlerhilfe"));
    ASSERT_TRUE(ordner.mkpath("."));
    EXPECT_TRUE(bild.save(ordner.filePath(name))) << name.toStdString();
  }
};

TEST_F(Fehlerhilfe, AWrongPressSoGehtsBackToTheGameAndTheComputersMove) {
  X().Umgebung().insert("TELVARIN_SEED", kSaat);
  X().Umgebung().insert("TELVARIN_PROTOKOLL", Protokolldatei());
  Starten({"test"});
  const XFenster spiel = Waehlen("alt+g r", kBruchInGemischt);
  ASSERT_FALSE(spiel.id.isEmpty());
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));

  // The wrong press: its message in front, the right cell of the pupil's board in red.
  X().Klick(spiel, Spielfeld::Mitte(Brett::Links, {1, 1}));
  const XFenster meldung = WarteAufVorn("Fehler");
  ASSERT_FALSE(meldung.id.isEmpty());
  std::vector<Feld> rot;
  EXPECT_TRUE(WarteBis([&] {
    rot = Scheiben(X().Foto(spiel), Brett::Links, kRot);
    return rot.size() == 1;
  })) << rot.size()
      << " red cells";
  EXPECT_TRUE(std::find(rot.begin(), rot.end(), Feld{1, 1}) == rot.end());
  Ablegen(X().Foto(), "meldung.png");
  Ablegen(X().Foto(meldung), "meldung_allein.png");
  // Taller than the plain message: the typeset lines under the text.
  EXPECT_GT(meldung.rechteck.height(), 100);

  // "&So geht's": the help window with the missed task's solution.
  X().Taste(meldung, "alt+s");
  const XFenster hilfe = WarteAufVorn("Wie geht das?");
  ASSERT_FALSE(hilfe.id.isEmpty());
  EXPECT_FALSE(X().Fenster("Fehler")) << "the message closed for the help";
  const QRect aufgabenBox(221, 13, 404, 124);
  EXPECT_TRUE(WarteBis([&] {
    // The task and after it the solution: dark pixels right of the task line too.
    return ZaehlePunkte(X().Foto(hilfe), aufgabenBox.adjusted(80, 0, 0, 0),
                        [](QRgb c) { return qGray(c) < 100; }) > 50;
  })) << "the solution is shown";
  Ablegen(X().Foto(), "hilfe.png");
  EXPECT_TRUE(Scheiben(X().Foto(spiel), Brett::Links, kRot).empty())
      << "the red cell went with its message";

  // Back to the game: no "new task" message, the computer moves, then the pupil.
  X().Taste(hilfe, "alt+z");
  ASSERT_TRUE(X().WarteBisWeg("Wie geht das?"));
  const QRegularExpression computerzug("computer brett=2 .*");
  const bool gezogen = WarteBis([&] { return Protokoll().indexOf(computerzug) >= 0; }, 30000);
  if (!gezogen) Ablegen(X().Foto(), "haengt.png");
  ASSERT_TRUE(gezogen) << Protokoll().join('\n').toStdString();
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  EXPECT_FALSE(X().Fenster("Morla-Vi")) << "the turn passed: no new task for the pupil";
  Ablegen(X().Foto(), "zurueck.png");

  const QStringList log = Protokoll();
  const Zugfolge z = ZugfolgePruefen(log);
  EXPECT_TRUE(z.fehler.isEmpty()) << z.fehler.join('\n').toStdString();
  EXPECT_EQ(z.loesungswege, 1);
  const QStringList erwartet = {"druck brett=1 feld=1,1 falsch",
                                "meldung-auf Schade! Das war leider falsch!",
                                "meldung-zu",
                                "loesungsweg-auf brett=1",
                                "loesungsweg-zu brett=1",
                                "aufgabe brett=2",
                                "computer-beginnt brett=2",
                                "computer brett=2",
                                "aufgabe brett=1"};
  qsizetype i = log.indexOf(QRegularExpression("druck .*"));
  ASSERT_GE(i, 0) << log.join('\n').toStdString();
  for (const QString& anfang : erwartet) {
    ASSERT_LT(i, log.size()) << "missing: " << anfang.toStdString();
    EXPECT_TRUE(log[i].startsWith(anfang))
        << log[i].toStdString() << " instead of " << anfang.toStdString();
    ++i;
  }
}

}  // namespace
