// SPDX-License-Identifier: GPL-3.0-or-later
// The real program started in environments a pupil's desktop may give it: no
// usable folder for the single-instance lock, a turn log that would block, no
// display (also on a Wayland desktop without XWayland), a display of 256
// colours. It either starts or says in one German and one English line what is
// missing and ends with exit status 1; it never aborts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "tests/e2e/telvarin.h"

namespace {

using StartUmgebung = Telvarin;

// With no usable lock folder the program runs without its guard: the title
// window shows. A relative XDG_RUNTIME_DIR counts as unset, even when it names
// a private folder; TMPDIR missing, empty or a file leaves no folder at all.
TEST_F(StartUmgebung, NoUsableLockFolderStartsWithoutGuard) {
  X().Anmelden("probe");
  ASSERT_TRUE(QDir(X().Ordner()).mkdir("laufzeit"));
  ASSERT_TRUE(QFile::setPermissions(X().Ordner() + "/laufzeit", QFile::ReadOwner |
                                                                     QFile::WriteOwner |
                                                                     QFile::ExeOwner));
  X().DateiSchreiben("datei", "x");
  const QString datei = X().Ordner() + "/datei";
  struct Fall {
    QString xdg;  // empty: unset
    QString tmpdir;
  };
  // The missing TMPDIR comes with a relative XDG_RUNTIME_DIR that Qt can use:
  // Qt itself would otherwise make its runtime folder in the root folder.
  for (const Fall& f : {Fall{{}, ""}, Fall{{}, datei}, Fall{".", datei},
                        Fall{"laufzeit", X().Ordner() + "/fehlt"}}) {
    SCOPED_TRACE(("XDG_RUNTIME_DIR=" + f.xdg + " TMPDIR=" + f.tmpdir).toStdString());
    if (f.xdg.isEmpty()) {
      X().Umgebung().remove("XDG_RUNTIME_DIR");
    } else {
      X().Umgebung().insert("XDG_RUNTIME_DIR", f.xdg);
    }
    X().Umgebung().insert("TMPDIR", f.tmpdir);
    QProcess& p = X().Starten(kProgramm);
    EXPECT_TRUE(X().FensterWerden(p, {kTitel}));
    EXPECT_FALSE(X().Fehlerausgabe(p).contains("terminate")) << X().Fehlerausgabe(p).toStdString();
    p.kill();
    p.waitForFinished(kXWarteMs);
  }
}

// A turn log (TELVARIN_PROTOKOLL) that is a FIFO nobody reads would stop the
// start before any window: the program starts without its log and says so in
// one line.
TEST_F(StartUmgebung, AFifoAsTurnLogThatNobodyReadsDoesNotStopTheStart) {
  X().Anmelden("probe");
  const QString fifo = X().Ordner() + "/zuege.fifo";
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  X().Umgebung().insert("TELVARIN_PROTOKOLL", fifo);
  QProcess& p = X().Starten(kProgramm, {"test"});
  EXPECT_TRUE(X().FensterWerden(p, {kTitel}));
  EXPECT_EQ(X().Fehlerausgabe(p),
            "telvarin: TELVARIN_PROTOKOLL: " + fifo + ": a FIFO that nobody reads\n");
  p.kill();
  p.waitForFinished(kXWarteMs);
}

// ---------------------------------------------------------------- no usable display

void MitElternSterben(QProcess& p) {
  p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

struct Ende {
  bool beendet = false;
  int status = -1;
  QStringList zeilen;  ///< what it wrote to standard error
};

// Runs the program in a folder of its own with this environment to its end.
Ende Lauf(QProcessEnvironment umgebung) {
  QTemporaryDir ordner;
  umgebung.insert("XDG_RUNTIME_DIR", ordner.path());
  QProcess p;
  p.setProcessEnvironment(umgebung);
  p.setWorkingDirectory(ordner.path());
  MitElternSterben(p);
  p.start(QStringLiteral(TELVARIN_PROGRAMM), {});
  Ende ende;
  ende.beendet = p.waitForFinished(kXWarteMs) && p.exitStatus() == QProcess::NormalExit;
  if (!ende.beendet) p.kill();
  p.waitForFinished(kXWarteMs);
  ende.status = p.exitCode();
  ende.zeilen = QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
  return ende;
}

QProcessEnvironment OhneAnzeige() {
  QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
  for (const char* weg : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
    u.remove(weg);
  }
  return u;
}

// A display number no X server is running on.
QString FreieAnzeige() {
  int n = 999;
  while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
         QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
    ++n;
  }
  return QStringLiteral(":%1").arg(n);
}

// Without DISPLAY, or with one no server answers on, the program says in
// German and in English that it needs a display, and ends with exit status 1:
// no abort, no advice to reinstall it; also with the xcb platform asked for.
// On a Wayland desktop (WAYLAND_DISPLAY set) it needs X11 or XWayland, and says so.
TEST(OhneAnzeige, NoDisplayIsToldInTwoLinesWithExitStatus1) {
  const QString frei = FreieAnzeige();
  struct Fall {
    QString anzeige, plattform, wayland;  // empty: unset
    QString grund_de, grund_en;
  };
  const Fall faelle[] = {
      {{}, {}, {}, "DISPLAY ist nicht gesetzt", "DISPLAY is not set"},
      {frei, {}, {}, "DISPLAY=" + frei, "DISPLAY=" + frei},
      {frei, "xcb", {}, "DISPLAY=" + frei, "DISPLAY=" + frei},
      {{}, {}, "wayland-x", "DISPLAY ist nicht gesetzt", "DISPLAY is not set"},
      {frei, {}, "wayland-x", "DISPLAY=" + frei, "DISPLAY=" + frei},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(("DISPLAY=" + f.anzeige + " QT_QPA_PLATFORM=" + f.plattform +
                  " WAYLAND_DISPLAY=" + f.wayland)
                     .toStdString());
    QProcessEnvironment u = OhneAnzeige();
    if (!f.anzeige.isEmpty()) u.insert("DISPLAY", f.anzeige);
    if (!f.plattform.isEmpty()) u.insert("QT_QPA_PLATFORM", f.plattform);
    if (!f.wayland.isEmpty()) u.insert("WAYLAND_DISPLAY", f.wayland);
    const bool wayland = !f.wayland.isEmpty();
    const Ende ende = Lauf(u);
    ASSERT_TRUE(ende.beendet);
    EXPECT_EQ(ende.status, 1);
    EXPECT_EQ(ende.zeilen,
              QStringList({"telvarin: Keine Verbindung zum Bildschirm (" + f.grund_de +
                               "). Das Programm braucht " +
                               (wayland ? "X11 oder XWayland." : "eine grafische Oberfläche."),
                           "telvarin: cannot connect to the display (" + f.grund_en +
                               "). The program needs " +
                               (wayland ? "X11 or XWayland." : "a graphical desktop.")}));
  }
}

// A screen of 8 bits a pixel (256 colours) cannot show the game: instead of a
// flood of painter warnings over empty windows, two lines and exit status 1.
TEST(AchtBitAnzeige, TooFewColoursAreToldInTwoLinesWithExitStatus1) {
  if (!XSitzung::FehlendeWerkzeuge({"Xvfb"}).isEmpty()) GTEST_SKIP() << "needs Xvfb";
  QProcess xvfb;
  xvfb.setStandardErrorFile(QProcess::nullDevice());
  MitElternSterben(xvfb);
  xvfb.start("Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", "1024x768x8", "-nolisten",
                      "tcp"});
  QByteArray nummer;
  while (!nummer.contains('\n') && xvfb.waitForReadyRead(kXWarteMs)) {
    nummer += xvfb.readAllStandardOutput();
  }
  ASSERT_TRUE(nummer.contains('\n')) << "Xvfb did not start";

  QProcessEnvironment u = OhneAnzeige();
  u.insert("DISPLAY", ":" + QString::fromLatin1(nummer.trimmed()));
  const Ende ende = Lauf(u);
  xvfb.kill();
  xvfb.waitForFinished(kXWarteMs);
  ASSERT_TRUE(ende.beendet);
  EXPECT_EQ(ende.status, 1);
  EXPECT_EQ(ende.zeilen,
            QStringList({"telvarin: Der Bildschirm zeigt nur 256 Farben (8 Bit Farbtiefe). Das "
                         "Programm braucht mindestens 15 Bit, besser 24.",
                         "telvarin: the screen shows only 256 colours (8-bit colour depth). The "
                         "program needs at least 15 bits, better 24."}));
}

}  // namespace
