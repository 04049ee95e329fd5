// SPDX-License-Identifier: GPL-3.0-or-later
// Every source, script and build file says its licence in its first lines, so
// a file that is copied out of the project keeps it. Art files and texts are
// covered by debian/copyright.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Whether a file of the tree is a source, script or build file.
bool Quelle(const fs::path& datei) {
  static const std::set<std::string> endungen = {".cpp", ".h",   ".in",  ".sh",
                                                 ".py",  ".qrc", ".supp"};
  static const std::set<std::string> namen = {"CMakeLists.txt", "dev", "run", "rules", "control"};
  return endungen.contains(datei.extension().string()) || namen.contains(datei.filename().string());
}

// Whether one of the first four lines carries the licence identifier.
bool MitLizenz(const fs::path& datei) {
  std::ifstream ein(datei);
  std::string zeile;
  for (int i = 0; i < 4 && std::getline(ein, zeile); ++i) {
    if (zeile.find("SPDX-License-Identifier: ") != std::string::npos) return true;
  }
  return false;
}

TEST(Lizenz, EverySourceScriptAndBuildFileNamesItsLicence) {
  const fs::path wurzel(TELVARIN_QUELLEN);
  std::vector<fs::path> dateien = {wurzel / "CMakeLists.txt", wurzel / "dev",
                                   wurzel / ".ci" / "run"};
  for (const char* ordner :
       {"src", "tests", "tools", "bench", "fuzz", "packaging", "resources", "debian", "docs"}) {
    for (const auto& e : fs::recursive_directory_iterator(wurzel / ordner)) {
      // The fuzzers' seed inputs are data.
      if (e.is_regular_file() && Quelle(e.path()) &&
          e.path().string().find("/fuzz/corpus/") == std::string::npos) {
        dateien.push_back(e.path());
      }
    }
  }
  ASSERT_GT(dateien.size(), 200u);
  for (const fs::path& datei : dateien) {
    EXPECT_TRUE(MitLizenz(datei)) << fs::relative(datei, wurzel).string();
  }
}

}  // namespace
