// SPDX-License-Identifier: GPL-3.0-or-later
// Only the kinds know their codes: outside the kind objects (exercises/arten/)
// no source decides by an exercise kind's code, so a new kind is its object
// and its line in the catalogue, and nothing else has to learn of it. Read
// from the sources of the program, its tools and its benchmarks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/exercises/katalog.h"

namespace fs = std::filesystem;

namespace {

// The lines of text that decide by one of the codes: a case label, or a
// comparison of something named as a kind with the code.
std::vector<std::string> Entscheidungen(const std::string& text,
                                        const std::set<std::int32_t>& codes) {
  static const std::regex fall(R"(\bcase\s+(\d+)\s*:)");
  static const std::regex vergleich(
      R"((?:Aufgabenart|\b[Aa]rt\b|\bCode\b|\bkind\b)\s*[!=<>]=?\s*(\d+)|(\d+)\s*[!=<>]=?\s*(?:Einst\.Aufgabenart|\b[Aa]rt\b|\bCode\b))");
  std::vector<std::string> treffer;
  std::istringstream zeilen(text);
  std::string zeile;
  while (std::getline(zeilen, zeile)) {
    for (const std::regex* muster : {&fall, &vergleich}) {
      for (std::sregex_iterator it(zeile.begin(), zeile.end(), *muster), ende; it != ende; ++it) {
        const std::string zahl = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
        if (codes.contains(std::stoi(zahl))) treffer.push_back(zeile);
      }
    }
  }
  return treffer;
}

std::set<std::int32_t> Codes() {
  std::set<std::int32_t> codes;
  for (const Aufgabenart& art : Aufgabenarten()) codes.insert(art.Code);
  return codes;
}

TEST(Artcodes, NoSourceOutsideTheKindsDecidesByAKindsCode) {
  const fs::path wurzel(TELVARIN_QUELLEN);
  const fs::path arten = wurzel / "src" / "core" / "exercises" / "arten";
  const std::set<std::int32_t> codes = Codes();
  int gelesen = 0;
  for (const char* ordner : {"src", "tools", "bench"}) {
    for (const auto& e : fs::recursive_directory_iterator(wurzel / ordner)) {
      const std::string endung = e.path().extension().string();
      if (!e.is_regular_file() || (endung != ".cpp" && endung != ".h")) continue;
      if (e.path().parent_path() == arten) continue;
      std::ifstream ein(e.path());
      std::stringstream text;
      text << ein.rdbuf();
      ++gelesen;
      for (const std::string& zeile : Entscheidungen(text.str(), codes)) {
        ADD_FAILURE() << fs::relative(e.path(), wurzel).string() << ": " << zeile;
      }
    }
  }
  EXPECT_GT(gelesen, 50) << "sources not found";
}

// The search above is only as good as what it sees.
TEST(Artcodes, TheSearchSeesCasesAndComparisonsOfKinds) {
  const std::set<std::int32_t> codes = {110, 131, 303};
  const std::string text =
      "switch (Einst.Aufgabenart) {\n"
      "  case 110: InUnechtenBruch(x); break;\n"
      "  case 7: break;\n"
      "}\n"
      "if (Einst.Aufgabenart == 131 || Einst.Aufgabenart == 132) BeispielZeigen();\n"
      "if (303 == art) Produkt();\n"
      "if (art.Code != 303) {}\n"
      "const int y = 131;  // a height, not a kind\n"
      "if (x == 110) {}\n";
  EXPECT_EQ(Entscheidungen(text, codes),
            (std::vector<std::string>{"  case 110: InUnechtenBruch(x); break;",
                                      "if (Einst.Aufgabenart == 131 || Einst.Aufgabenart == 132) "
                                      "BeispielZeigen();",
                                      "if (303 == art) Produkt();", "if (art.Code != 303) {}"}));
}

}  // namespace
