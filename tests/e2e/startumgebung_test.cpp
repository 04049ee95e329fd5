// The real program started in environments a pupil's desktop may give it: no
// usable folder for the single-instance lock. It starts; it never aborts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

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

}  // namespace
