#include "core/config/nichtdoppelt.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class InstanzSperreTest : public ::testing::Test {
 protected:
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
  auto erste = std::make_unique<InstanzSperre>();
  ASSERT_EQ(erste->Nehmen(programm, ordner.string()), Sperre::Erhalten);
  InstanzSperre zweite;
  EXPECT_EQ(zweite.Nehmen(programm, ordner.string()), Sperre::LaeuftBereits);
  // The same file reached through another spelling of its path is the same program.
  EXPECT_EQ(zweite.Nehmen((ordner / "." / "telvarin").string(), ordner.string()),
            Sperre::LaeuftBereits);
  erste.reset();
  EXPECT_EQ(zweite.Nehmen(programm, ordner.string()), Sperre::Erhalten);
}

TEST_F(InstanzSperreTest, CopiesInOtherPlacesRunSideBySide) {
  const std::string kopie = (ordner / "kopie").string();
  std::ofstream(kopie) << "x";
  InstanzSperre a, b;
  EXPECT_EQ(a.Nehmen(programm, ordner.string()), Sperre::Erhalten);
  EXPECT_EQ(b.Nehmen(kopie, ordner.string()), Sperre::Erhalten);
  EXPECT_NE(InstanzSperre::DateiName(programm), InstanzSperre::DateiName(kopie));
}

TEST_F(InstanzSperreTest, AKilledHolderNeverBlocksANewStart) {
  int rohr[2];
  ASSERT_EQ(::pipe(rohr), 0);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    InstanzSperre s;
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
  fs::create_symlink(ziel, ordner / InstanzSperre::DateiName(fs::weakly_canonical(programm)));
  InstanzSperre s;
  EXPECT_EQ(s.Nehmen(programm, ordner.string()), Sperre::Fehlgeschlagen);
  EXPECT_FALSE(fs::exists(ziel));
}

}  // namespace
