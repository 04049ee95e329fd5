// SPDX-License-Identifier: GPL-3.0-or-later
// The folders of src/ show the layers: the Qt-free core never includes a file
// of the GUI, and no two folders depend on each other, directly or round a
// longer circle. Read from the sources themselves, so a new include that
// breaks the layering fails here before anyone has to find it by reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Abhaengigkeiten = std::map<std::string, std::set<std::string>>;

// Folder (relative to src/) -> the folders its files include from.
Abhaengigkeiten OrdnerGraph() {
  const fs::path src = fs::path(TELVARIN_QUELLEN) / "src";
  const std::regex include(R"re(^\s*#\s*include\s+"((core|gui)/.+)/[^/"]+")re");
  Abhaengigkeiten graph;
  for (const auto& eintrag : fs::recursive_directory_iterator(src)) {
    const std::string endung = eintrag.path().extension().string();
    if (!eintrag.is_regular_file() || (endung != ".h" && endung != ".cpp")) continue;
    const std::string ordner = fs::relative(eintrag.path().parent_path(), src).generic_string();
    std::ifstream datei(eintrag.path());
    std::string zeile;
    std::smatch treffer;
    while (std::getline(datei, zeile)) {
      if (std::regex_search(zeile, treffer, include) && treffer[1] != ordner) {
        graph[ordner].insert(treffer[1]);
      }
    }
  }
  return graph;
}

// A circle through the graph, as the folders along it; empty when there is none.
std::vector<std::string> Kreis(const Abhaengigkeiten& graph) {
  enum class Stand { Offen, Unterwegs, Fertig };
  std::map<std::string, Stand> stand;
  std::vector<std::string> weg;
  std::vector<std::string> kreis;
  std::function<bool(const std::string&)> besuchen = [&](const std::string& ordner) {
    stand[ordner] = Stand::Unterwegs;
    weg.push_back(ordner);
    if (const auto it = graph.find(ordner); it != graph.end()) {
      for (const std::string& ziel : it->second) {
        if (stand[ziel] == Stand::Unterwegs) {
          kreis.assign(std::find(weg.begin(), weg.end(), ziel), weg.end());
          kreis.push_back(ziel);
          return true;
        }
        if (stand[ziel] == Stand::Offen && besuchen(ziel)) return true;
      }
    }
    weg.pop_back();
    stand[ordner] = Stand::Fertig;
    return false;
  };
  for (const auto& [ordner, ziele] : graph) {
    if (stand[ordner] == Stand::Offen && besuchen(ordner)) break;
  }
  return kreis;
}

TEST(Architektur, TheCoreIncludesNothingOfTheGui) {
  const Abhaengigkeiten graph = OrdnerGraph();
  ASSERT_TRUE(graph.contains("gui/windows")) << "no includes found under src/";
  for (const auto& [ordner, ziele] : graph) {
    if (!ordner.starts_with("core")) continue;
    for (const std::string& ziel : ziele) {
      EXPECT_FALSE(ziel.starts_with("gui")) << ordner << " includes from " << ziel;
    }
  }
}

TEST(Architektur, NoTwoFoldersDependOnEachOther) {
  const std::vector<std::string> kreis = Kreis(OrdnerGraph());
  std::string text;
  for (const std::string& ordner : kreis) text += (text.empty() ? "" : " -> ") + ordner;
  EXPECT_TRUE(kreis.empty()) << "circle: " << text;
}

TEST(Architektur, TheCircleFinderSeesACircle) {
  // The check above is only as good as this search.
  const Abhaengigkeiten mitKreis = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}};
  EXPECT_EQ(Kreis(mitKreis), (std::vector<std::string>{"a", "b", "c", "a"}));
  EXPECT_TRUE(Kreis({{"a", {"b"}}, {"b", {"c"}}, {"d", {"c"}}}).empty());
}

}  // namespace
