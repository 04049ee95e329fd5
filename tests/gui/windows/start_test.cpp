// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the single-instance guard in the process, then the real program
// started as its own processes in an X session of the test's own.
#include "gui/windows/start.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "tests/support/doubles.h"
#include "tests/support/xsitzung.h"

namespace {

// ---------------------------------------------------------------- in the process

TEST(EinzigeInstanz, ASecondStartOfTheSameFileIsToldAndRefused) {
  QTemporaryDir ordner;
  ASSERT_TRUE(ordner.isValid());
  const std::string sperrOrdner = ordner.path().toStdString();
  DialogDouble dialoge;
  InstanzSperre erste, zweite, kopie;
  EXPECT_TRUE(EinzigeInstanz(erste, dialoge, "/opt/a/telvarin", sperrOrdner));
  EXPECT_TRUE(dialoge.gezeigt.empty());
  EXPECT_FALSE(EinzigeInstanz(zweite, dialoge, "/opt/a/telvarin", sperrOrdner));
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].art, AufgezeichneterDialog::Art::Meldung);
  EXPECT_EQ(dialoge.gezeigt[0].text, "Das Programm läuft bereits!");
  // A copy of the program in another place has a lock of its own.
  EXPECT_TRUE(EinzigeInstanz(kopie, dialoge, "/opt/b/telvarin", sperrOrdner));
  EXPECT_EQ(dialoge.gezeigt.size(), 1u);
}

TEST(EinzigeInstanz, ALockThatCannotBeTakenLetsTheProgramRunSilently) {
  QTemporaryDir ordner;
  ASSERT_TRUE(ordner.isValid());
  DialogDouble dialoge;
  InstanzSperre sperre;
  EXPECT_TRUE(
      EinzigeInstanz(sperre, dialoge, "/opt/a/telvarin", (ordner.path() + "/fehlt").toStdString()));
  EXPECT_TRUE(dialoge.gezeigt.empty());
}

// ---------------------------------------------------------------- real processes

class Programmlauf : public MitXSitzung {
 protected:
  Programmlauf() : MitXSitzung(QSize(1024, 768), {"Xvfb", "xdotool", "import"}) {}
  void SetUp() override {
    MitXSitzung::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    X().Anmelden("probe");
  }

  QProcess& Starten(const QString& programm = kProgramm, const QStringList& argumente = {}) {
    return X().Starten(programm, argumente);
  }
  ::testing::AssertionResult FensterWerden(QProcess& p, const QStringList& erwartet) {
    return X().FensterWerden(p, erwartet);
  }
  static bool Beendet(QProcess& p) {
    return p.waitForFinished(kXWarteMs) && p.exitStatus() == QProcess::NormalExit;
  }

  static inline const QString kProgramm = QStringLiteral(TELVARIN_PROGRAMM);
  static inline const QString kTitel = QStringLiteral("Telvarin v1.0 probe");
};

// The refusal looks like every other message of the program: the caption is
// the application title and style, palette and font are the program's (its
// "OK" corner shows the same pixels as the first copy's name prompt); no
// window of the program appears; the exit code is 0.
TEST_F(Programmlauf, ASecondStartIsRefusedWithAMessageLikeEveryOtherAndExitCode0) {
  QProcess& erster = Starten();
  ASSERT_TRUE(FensterWerden(erster, QStringList{kTitel}));
  // A plain message of the first copy: without a name, the settings ask for one.
  X().Taste(kTitel, "alt+g e");
  ASSERT_TRUE(FensterWerden(erster, {"Einstellungen", "Morla-Vi", kTitel}));
  std::optional<XFenster> frage;
  for (const XFenster& f : X().FensterVon(erster)) {
    if (f.name == "Morla-Vi") frage = f;
  }
  ASSERT_TRUE(frage);
  ASSERT_TRUE(X().WarteBisAktiv(*frage));
  const QImage frageBild = X().Foto(frage);

  QProcess& zweiter = Starten();
  ASSERT_TRUE(FensterWerden(zweiter, QStringList{"Morla-Vi"}));
  const XFenster bereits = X().FensterVon(zweiter).front();
  ASSERT_TRUE(X().WarteBisAktiv(bereits));
  const QImage bereitsBild = X().Foto(bereits);
  const auto ecke = [](const QImage& bild) {
    const QSize groesse(100, 45);
    return bild
        .copy(QRect(QPoint(bild.width(), bild.height()) - QPoint(groesse.width(), groesse.height()),
                    groesse))
        .convertToFormat(QImage::Format_RGB32);
  };
  ASSERT_FALSE(frageBild.isNull());
  ASSERT_FALSE(bereitsBild.isNull());
  EXPECT_TRUE(ecke(frageBild) == ecke(bereitsBild)) << "the OK corners differ";
  X().Taste(bereits, "Return");
  ASSERT_TRUE(Beendet(zweiter));
  EXPECT_EQ(zweiter.exitCode(), 0);

  EXPECT_EQ(erster.state(), QProcess::Running);
  EXPECT_EQ(X().Captions(erster), QStringList({"Einstellungen", "Morla-Vi", kTitel}));
}

// The lock goes with the process, however it ends; "&Ende" ends the program
// with exit code 0.
TEST_F(Programmlauf, AfterTheFirstIsKilledANewStartRunsAndEndeEndsIt) {
  QProcess& erster = Starten();
  ASSERT_TRUE(FensterWerden(erster, QStringList{kTitel}));
  erster.kill();
  ASSERT_TRUE(erster.waitForFinished(kXWarteMs));

  QProcess& neuer = Starten();
  ASSERT_TRUE(FensterWerden(neuer, QStringList{kTitel}));
  X().Taste(kTitel, "alt+e");
  ASSERT_TRUE(Beendet(neuer));
  EXPECT_EQ(neuer.exitCode(), 0);
}

TEST_F(Programmlauf, CopiesInTwoFoldersRunTogether) {
  std::vector<QProcess*> kopien;
  for (const QString unter : {"a", "b"}) {
    ASSERT_TRUE(QDir(X().Ordner()).mkdir(unter));
    const QString kopie = X().Ordner() + "/" + unter + "/telvarin";
    ASSERT_TRUE(QFile::copy(kProgramm, kopie));
    kopien.push_back(&Starten(kopie));
  }
  for (QProcess* p : kopien) {
    EXPECT_TRUE(FensterWerden(*p, QStringList{kTitel}));
  }
}

// The title is set after the guard: the program's plain message boxes carry it,
// and it names the program to the desktop (the window class). A player without
// a name gets the settings window before the first game, over the title window.
TEST_F(Programmlauf, PlainMessagesCarryTheApplicationTitle) {
  QProcess& lauf = Starten();
  ASSERT_TRUE(FensterWerden(lauf, QStringList{kTitel}));
  const QString klasse = X().Ausgabe("xprop", {"-id", X().Fenster(kTitel)->id, "WM_CLASS"});
  EXPECT_TRUE(klasse.endsWith("\"Morla-Vi\"")) << klasse.toStdString();

  X().Taste(kTitel, "alt+g t");  // "&Torten und Tafeln"
  EXPECT_TRUE(FensterWerden(lauf, {"Einstellungen", "Morla-Vi", kTitel}));
}

// "-bkg" lays the backdrop over the whole screen and shows the title window
// over it; "&Ende" in the title window ends the program as without it.
TEST_F(Programmlauf, BackdropWithBkgAndEndeEndsTheProgram) {
  QProcess& lauf = Starten(kProgramm, {"-bkg"});
  ASSERT_TRUE(FensterWerden(lauf, QStringList({"BackGround", kTitel})));
  EXPECT_EQ(X().Fenster("BackGround")->rechteck, QRect(0, 0, 1024, 768));
  X().Taste(kTitel, "alt+e");
  ASSERT_TRUE(Beendet(lauf));
  EXPECT_EQ(lauf.exitCode(), 0);
}

// Only an exact "-bkg" as the first argument lays the backdrop.
TEST_F(Programmlauf, OtherFirstArgumentsStartWithoutBackdrop) {
  for (const QStringList& argumente : {QStringList{"-BKG"}, QStringList{"x", "-bkg"}}) {
    QProcess& lauf = Starten(kProgramm, argumente);
    EXPECT_TRUE(FensterWerden(lauf, QStringList{kTitel})) << argumente.join(' ').toStdString();
    lauf.kill();
    lauf.waitForFinished(kXWarteMs);
  }
}

}  // namespace
