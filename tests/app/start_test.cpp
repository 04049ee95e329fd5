// Start-up: the single-instance guard in the process, then the real program
// started as its own processes on a virtual X display of the test's own
// (Xvfb), its windows found by their captions with xdotool.
#include "app/start.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <vector>

#include "tests/support/doubles.h"

namespace {

// ---------------------------------------------------------------- in the process

TEST(EinzigeInstanz, ASecondStartOfTheSameFileIsToldAndRefused) {
  QTemporaryDir ordner;
  ASSERT_TRUE(ordner.isValid());
  const std::string sperrOrdner = ordner.path().toStdString();
  DialogDouble dialoge;
  InstanzSperre erste, zweite, kopie;
  EXPECT_TRUE(EinzigeInstanz(erste, "/opt/a/telvarin", sperrOrdner));
  EXPECT_TRUE(dialoge.gezeigt.empty());
  EXPECT_FALSE(EinzigeInstanz(zweite, "/opt/a/telvarin", sperrOrdner));
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].art, AufgezeichneterDialog::Art::Meldung);
  EXPECT_EQ(dialoge.gezeigt[0].text, "Das Programm läuft bereits!");
  // A copy of the program in another place has a lock of its own.
  EXPECT_TRUE(EinzigeInstanz(kopie, "/opt/b/telvarin", sperrOrdner));
  EXPECT_EQ(dialoge.gezeigt.size(), 1u);
}

TEST(EinzigeInstanz, ALockThatCannotBeTakenLetsTheProgramRunSilently) {
  QTemporaryDir ordner;
  ASSERT_TRUE(ordner.isValid());
  DialogDouble dialoge;
  InstanzSperre sperre;
  EXPECT_TRUE(EinzigeInstanz(sperre, "/opt/a/telvarin", (ordner.path() + "/fehlt").toStdString()));
  EXPECT_TRUE(dialoge.gezeigt.empty());
}

// ---------------------------------------------------------------- real processes

// Longest wait for a process or a window; a start takes well under a second,
// the margin is for a loaded machine.
constexpr int kWarteMs = 15000;

// Runs a helper program to its end; its standard output, or nothing when it failed.
QString Ausgabe(const QString& programm, const QStringList& argumente,
                const QProcessEnvironment& umgebung) {
  QProcess p;
  p.setProcessEnvironment(umgebung);
  p.start(programm, argumente);
  if (!p.waitForFinished(kWarteMs) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Waits until bedingung holds, serving nothing else; false after kWarteMs.
bool WarteBis(const std::function<bool()>& bedingung) {
  QElapsedTimer uhr;
  uhr.start();
  while (!bedingung()) {
    if (uhr.elapsed() > kWarteMs) return false;
    QThread::msleep(30);
  }
  return true;
}

class Programmlauf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty()) {
      GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    ASSERT_TRUE(ordner.isValid());
    // A display of its own: Xvfb picks a free number and writes it once it accepts
    // clients. Without -noreset it would reset whenever its last client (one of the
    // short xdotool runs) goes, and a program connecting just then could hang.
    xvfb.start("Xvfb",
               {"-displayfd", "1", "-noreset", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    QByteArray nummer;
    while (!nummer.contains('\n') && xvfb.waitForReadyRead(kWarteMs)) {
      nummer += xvfb.readAllStandardOutput();
    }
    ASSERT_TRUE(nummer.contains('\n')) << "Xvfb did not start";
    umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert("DISPLAY", ":" + QString::fromLatin1(nummer.trimmed()));
    umgebung.insert("QT_QPA_PLATFORM", "xcb");
    umgebung.remove("WAYLAND_DISPLAY");
    umgebung.insert("LOGINNAME", "probe");
    // The locks live in the runtime folder: one of the test's own, so that no other
    // run of the program on this machine is in the way.
    umgebung.insert("XDG_RUNTIME_DIR", ordner.path());
  }
  void TearDown() override {
    for (auto& lauf : laeufe) {
      lauf->kill();
      lauf->waitForFinished(kWarteMs);
    }
    xvfb.terminate();
    xvfb.waitForFinished(kWarteMs);
  }

  QProcess& Starten(const QString& programm = kProgramm, const QStringList& argumente = {}) {
    auto& p = *laeufe.emplace_back(std::make_unique<QProcess>());
    p.setProcessEnvironment(umgebung);
    p.setWorkingDirectory(ordner.path());
    p.start(programm, argumente);
    EXPECT_TRUE(p.waitForStarted(kWarteMs));
    return p;
  }

  // The captions of the visible windows of a process.
  QStringList Fenster(const QProcess& p) const {
    const QString ids = Ausgabe(
        "xdotool", {"search", "--onlyvisible", "--pid", QString::number(p.processId())}, umgebung);
    QStringList namen;
    for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
      namen << Ausgabe("xdotool", {"getwindowname", id}, umgebung);
    }
    namen.sort();
    return namen;
  }
  QString FensterId(const QString& caption) const {
    return Ausgabe("xdotool", {"search", "--onlyvisible", "--name", "^" + caption + "$"}, umgebung)
        .section('\n', 0, 0);
  }
  // A key typed into the window with that caption.
  void Taste(const QString& caption, const QString& taste) const {
    const QString id = FensterId(caption);
    ASSERT_FALSE(id.isEmpty()) << caption.toStdString();
    Ausgabe("xdotool", {"windowfocus", "--sync", id}, umgebung);
    Ausgabe("xdotool", {"key", "--clearmodifiers", taste}, umgebung);
  }
  // Waits until the process shows exactly these windows (captions in sorted order).
  ::testing::AssertionResult FensterWerden(QProcess& p, const QStringList& erwartet) const {
    QStringList zuletzt;
    if (WarteBis([&] { return (zuletzt = Fenster(p)) == erwartet; })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "windows: [" << zuletzt.join(" | ").toStdString()
                                         << "], running: " << (p.state() == QProcess::Running)
                                         << ", stderr: " << p.readAllStandardError().toStdString();
  }
  static bool Beendet(QProcess& p) {
    return p.waitForFinished(kWarteMs) && p.exitStatus() == QProcess::NormalExit;
  }

  static inline const QString kProgramm = QStringLiteral(TELVARIN_PROGRAMM);
  static inline const QString kTitel = QStringLiteral("Telvarin v1.0 probe");
  QTemporaryDir ordner;
  QProcess xvfb;
  QProcessEnvironment umgebung;
  std::vector<std::unique_ptr<QProcess>> laeufe;
};

// The refusal comes before the application has its title: the message box
// carries the program file's name; no window of the program appears.
TEST_F(Programmlauf, ASecondStartIsRefusedWithAMessageAndExitCode0) {
  QProcess& erster = Starten();
  ASSERT_TRUE(FensterWerden(erster, QStringList{kTitel}));

  QProcess& zweiter = Starten();
  ASSERT_TRUE(WarteBis([&] { return !Fenster(zweiter).isEmpty(); }));
  QThread::msleep(200);
  EXPECT_EQ(Fenster(zweiter), QStringList{"telvarin"});
  Taste("telvarin", "Return");
  ASSERT_TRUE(Beendet(zweiter));
  EXPECT_EQ(zweiter.exitCode(), 0);

  EXPECT_EQ(erster.state(), QProcess::Running);
  EXPECT_EQ(Fenster(erster), QStringList{kTitel});
}

// The lock goes with the process, however it ends; "&Ende" ends the program
// with exit code 0.
TEST_F(Programmlauf, AfterTheFirstIsKilledANewStartRunsAndEndeEndsIt) {
  QProcess& erster = Starten();
  ASSERT_TRUE(FensterWerden(erster, QStringList{kTitel}));
  erster.kill();
  ASSERT_TRUE(erster.waitForFinished(kWarteMs));

  QProcess& neuer = Starten();
  ASSERT_TRUE(FensterWerden(neuer, QStringList{kTitel}));
  Taste(kTitel, "alt+e");
  ASSERT_TRUE(Beendet(neuer));
  EXPECT_EQ(neuer.exitCode(), 0);
}

TEST_F(Programmlauf, CopiesInTwoFoldersRunTogether) {
  std::vector<QProcess*> kopien;
  for (const QString unter : {"a", "b"}) {
    ASSERT_TRUE(QDir(ordner.path()).mkdir(unter));
    const QString kopie = ordner.path() + "/" + unter + "/telvarin";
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
  const QString klasse = Ausgabe("xprop", {"-id", FensterId(kTitel), "WM_CLASS"}, umgebung);
  EXPECT_TRUE(klasse.endsWith("\"Morla-Vi\"")) << klasse.toStdString();

  Taste(kTitel, "alt+g");
  Taste(kTitel, "t");  // "&Torten und Tafeln"
  EXPECT_TRUE(FensterWerden(lauf, {"Einstellungen", "Morla-Vi", kTitel}));
}

// "-bkg" lays the backdrop over the whole screen and shows the title window
// over it; "&Ende" in the title window ends the program as without it.
TEST_F(Programmlauf, BackdropWithBkgAndEndeEndsTheProgram) {
  QProcess& lauf = Starten(kProgramm, {"-bkg"});
  ASSERT_TRUE(FensterWerden(lauf, QStringList({"BackGround", kTitel})));
  const QString geometrie =
      Ausgabe("xdotool", {"getwindowgeometry", FensterId("BackGround")}, umgebung);
  EXPECT_TRUE(geometrie.contains("Position: 0,0")) << geometrie.toStdString();
  EXPECT_TRUE(geometrie.contains("Geometry: 1024x768")) << geometrie.toStdString();
  Taste(kTitel, "alt+e");
  ASSERT_TRUE(Beendet(lauf));
  EXPECT_EQ(lauf.exitCode(), 0);
}

// Only an exact "-bkg" as the first argument lays the backdrop.
TEST_F(Programmlauf, OtherFirstArgumentsStartWithoutBackdrop) {
  for (const QStringList& argumente : {QStringList{"-BKG"}, QStringList{"x", "-bkg"}}) {
    QProcess& lauf = Starten(kProgramm, argumente);
    EXPECT_TRUE(FensterWerden(lauf, QStringList{kTitel})) << argumente.join(' ').toStdString();
    lauf.kill();
    lauf.waitForFinished(kWarteMs);
  }
}

}  // namespace
