// SPDX-License-Identifier: GPL-3.0-or-later
// Rules for the tests themselves. Qt Test's checking macros report to Qt
// Test's own log, which a GoogleTest run never reads: a failed check (or a
// wait that timed out) returns from the test without a word, and the test
// passes. The tests check with GoogleTest and wait with QTest::qWaitFor inside
// EXPECT_TRUE or ASSERT_TRUE, with a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(Testregeln, NoTestChecksWithQtTestsMacrosWhichGoogleTestNeverHears) {
  const fs::path wurzel(TELVARIN_QUELLEN);
  const std::regex qtPruefung(R"(\b(QVERIFY|QCOMPARE|QFAIL|QTRY_[A-Z_]+)\w*\s*\()");
  int gelesen = 0;
  for (const auto& e : fs::recursive_directory_iterator(wurzel / "tests")) {
    const fs::path& datei = e.path();
    if (!e.is_regular_file() || (datei.extension() != ".cpp" && datei.extension() != ".h") ||
        datei.filename() == "testregeln_test.cpp") {
      continue;
    }
    std::ifstream ein(datei);
    std::stringstream text;
    text << ein.rdbuf();
    const std::string inhalt = text.str();
    std::smatch fund;
    EXPECT_FALSE(std::regex_search(inhalt, fund, qtPruefung))
        << fs::relative(datei, wurzel).string() << ": " << fund.str();
    ++gelesen;
  }
  EXPECT_GT(gelesen, 50) << "the test sources were not found";
}

}  // namespace
