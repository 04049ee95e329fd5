// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/nichtdoppelt.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/umgebung.h"

namespace fs = std::filesystem;

namespace {

// Checks the guard that lets a program file run only once at a time. `Nehmen` answers that the
// lock was obtained, that another holder has it, or that no guard is possible; a held lock ends
// with its `InstanzSperre` object or with the process. The fixture supplies a private folder that
// holds a dummy program file and also takes the lock files, so its tests pass that folder
// explicitly. The last test leaves the folder out and lets the environment decide where the lock
// goes.
class InstanzSperreTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time apart. Tests within one process
  // reuse the same name, so the destructor has to clear the folder. The permissions are replaced
  // because the umask could leave the folder open to others, and such a folder can be refused.
  InstanzSperreTest() {
    ordner = fs::temp_directory_path() / ("telvarin-sperre-test-" + std::to_string(::getpid()));
    fs::create_directories(ordner);
    fs::permissions(ordner, fs::perms::owner_all, fs::perm_options::replace);
    programm = (ordner / "telvarin").string();
    std::ofstream(programm) << "x";
  }
  ~InstanzSperreTest() override { fs::remove_all(ordner); }
  fs::path ordner;
  std::string programm;
};

TEST_F(InstanzSperreTest, SameProgramFileIsRefusedWhileTheFirstHoldsIt) {
  // Held by pointer so that the first lock can be destroyed in the middle of the test while
  // `zweite` lives on.
  auto erste = std::make_unique<InstanzSperre>();
  ASSERT_EQ(erste->Nehmen(programm, ordner.string()), Sperre::Erhalten);
  InstanzSperre zweite;
  EXPECT_EQ(zweite.Nehmen(programm, ordner.string()), Sperre::LaeuftBereits);
  // The same file reached through another spelling of its path is the same program.
  EXPECT_EQ(zweite.Nehmen((ordner / "." / "telvarin").string(), ordner.string()),
            Sperre::LaeuftBereits);
  // Destroying the holder is what frees the lock. The object refused twice before can then take
  // it, so a refusal leaves it usable.
  erste.reset();
  EXPECT_EQ(zweite.Nehmen(programm, ordner.string()), Sperre::Erhalten);
}

TEST_F(InstanzSperreTest, CopiesInOtherPlacesRunSideBySide) {
  const std::string kopie = (ordner / "kopie").string();
  std::ofstream(kopie) << "x";
  InstanzSperre a, b;
  EXPECT_EQ(a.Nehmen(programm, ordner.string()), Sperre::Erhalten);
  EXPECT_EQ(b.Nehmen(kopie, ordner.string()), Sperre::Erhalten);
  // Both files hold the same single byte, so the name of the lock file cannot come from the
  // content alone.
  EXPECT_NE(InstanzSperre::DateiName(programm), InstanzSperre::DateiName(kopie));
}

TEST_F(InstanzSperreTest, AKilledHolderNeverBlocksANewStart) {
  int rohr[2];
  ASSERT_EQ(::pipe(rohr), 0);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    InstanzSperre s;
    // The child reports its result as one byte through the pipe, then pauses with the lock still
    // held. The parent's blocking read thus also makes sure that the lock is taken before it tries
    // itself.
    const char ok = s.Nehmen(programm, ordner.string()) == Sperre::Erhalten ? '1' : '0';
    (void)!::write(rohr[1], &ok, 1);
    ::pause();
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(rohr[0], &ok, 1), 1);
  ASSERT_EQ(ok, '1');
  InstanzSperre hier;
  EXPECT_EQ(hier.Nehmen(programm, ordner.string()), Sperre::LaeuftBereits);
  ::kill(kind, SIGKILL);
  ::waitpid(kind, nullptr, 0);
  // SIGKILL runs no destructor, so only the system can have released the lock. The wait comes
  // first because the signal alone does not mean that the child is already gone.
  EXPECT_EQ(hier.Nehmen(programm, ordner.string()), Sperre::Erhalten);
  ::close(rohr[0]);
  ::close(rohr[1]);
}

TEST_F(InstanzSperreTest, UnsafeOrMissingFolderMeansNoGuard) {
  InstanzSperre s;
  EXPECT_EQ(s.Nehmen(programm, (ordner / "fehlt").string()), Sperre::Fehlgeschlagen);
  const fs::path offen = ordner / "offen";
  fs::create_directory(offen);
  fs::permissions(offen, fs::perms::all, fs::perm_options::replace);  // writable by others
  EXPECT_EQ(s.Nehmen(programm, offen.string()), Sperre::Fehlgeschlagen);
}

TEST_F(InstanzSperreTest, ASymbolicLinkInPlaceOfTheLockFileIsNotFollowed) {
  const fs::path ziel = ordner / "ziel";
  // The link must stand exactly where `Nehmen` would put its lock file, so the name is built from
  // the resolved path. Its target does not exist: following the link while creating the lock would
  // make `ziel` appear.
  fs::create_symlink(ziel, ordner / InstanzSperre::DateiName(fs::weakly_canonical(programm)));
  InstanzSperre s;
  EXPECT_EQ(s.Nehmen(programm, ordner.string()), Sperre::Fehlgeschlagen);
  EXPECT_FALSE(fs::exists(ziel));
}

// Without a folder given, the lock lives in XDG_RUNTIME_DIR when that is an
// absolute, private folder, else in a folder of the user's own in the temporary
// folder. Whatever the environment names, finding no usable folder means no
// guard, never an abort; a relative folder counts as none (it would depend on
// the working directory, here a private folder that would otherwise pass).
TEST(InstanzSperreUmgebung, AnUnusableEnvironmentMeansNoGuardNeverAnAbort) {
  const Arbeitsordner arbeit;
  const fs::path hier = arbeit.Pfad();
  arbeit.Schreiben("telvarin", "x");
  arbeit.Schreiben("datei", "x");
  fs::create_directory(hier / "tmp");
  fs::create_directory(hier / "lauf");
  fs::permissions(hier / "lauf", fs::perms::owner_all, fs::perm_options::replace);
  const std::string programm = (hier / "telvarin").string();
  const std::string tmp = (hier / "tmp").string(), lauf = (hier / "lauf").string();
  const std::string datei = (hier / "datei").string();
  const std::string eigenerTmp = "telvarin-" + std::to_string(::geteuid());
  const std::string sperrDatei = InstanzSperre::DateiName(fs::weakly_canonical(programm));

  struct Fall {
    const char* xdg;  // nullptr: unset
    std::string tmpdir;
    Sperre erwartet;
    fs::path sperre;  // where the lock file is then
  };
  // The row with "lauf" names a private folder that does exist in the working directory, so it
  // fails for being relative. The last two rows show the fallback to TMPDIR, then an XDG folder
  // that suffices although TMPDIR is unusable.
  const Fall faelle[] = {
      {nullptr, "/nonexistent-tmp", Sperre::Fehlgeschlagen, {}},
      {nullptr, "", Sperre::Fehlgeschlagen, {}},
      {nullptr, datei, Sperre::Fehlgeschlagen, {}},
      {nullptr, ".", Sperre::Fehlgeschlagen, {}},
      {"", datei, Sperre::Fehlgeschlagen, {}},
      {".", datei, Sperre::Fehlgeschlagen, {}},
      {"lauf", "/nonexistent-tmp", Sperre::Fehlgeschlagen, {}},
      {datei.c_str(), "", Sperre::Fehlgeschlagen, {}},
      {".", tmp, Sperre::Erhalten, hier / "tmp" / eigenerTmp / sperrDatei},
      {lauf.c_str(), "/nonexistent-tmp", Sperre::Erhalten, hier / "lauf" / sperrDatei},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string("XDG_RUNTIME_DIR=") + (f.xdg ? f.xdg : "(unset)") +
                 " TMPDIR=" + f.tmpdir);
    const Umgebung xdg("XDG_RUNTIME_DIR", f.xdg);
    const Umgebung tmpdir("TMPDIR", f.tmpdir.c_str());
    InstanzSperre s;
    // Starts with an answer that no row expects, so a call that throws cannot pass the comparison
    // below by chance.
    Sperre ergebnis = Sperre::LaeuftBereits;
    EXPECT_NO_THROW(ergebnis = s.Nehmen(programm));
    EXPECT_EQ(ergebnis, f.erwartet);
    if (!f.sperre.empty()) {
      EXPECT_TRUE(fs::exists(f.sperre));
    }
    // Nothing was made in the working directory.
    EXPECT_FALSE(fs::exists(hier / eigenerTmp));
    EXPECT_FALSE(fs::exists(hier / sperrDatei));
  }
}

}  // namespace
