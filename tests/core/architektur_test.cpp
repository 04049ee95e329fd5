// SPDX-License-Identifier: GPL-3.0-or-later
// The folders of src/ show the layers: the Qt-free core never includes a file
// of the GUI, the platform layer knows nothing of the game, the game's core
// knows no pixels and no colours, and no two folders depend on each other,
// directly or round a longer circle. Read from the sources themselves, so a
// new include or name that breaks the layering fails here before anyone has
// to find it by reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Abhaengigkeiten = std::map<std::string, std::set<std::string>>;

const fs::path& Quellen() {
  static const fs::path src = fs::path(TELVARIN_QUELLEN) / "src";
  return src;
}

// Folder (relative to src/) -> the folders its files include from.
Abhaengigkeiten OrdnerGraph() {
  const fs::path& src = Quellen();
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

// The platform layer (canvas, dialogs, pointer, glide) serves any program:
// it takes what it needs as arguments, never the game's cells, record or
// settings. The game needs nothing of the screen's geometry.
TEST(Architektur, ThePlatformKnowsNothingOfTheGameNorTheGameOfScreenGeometry) {
  const Abhaengigkeiten graph = OrdnerGraph();
  const std::pair<std::string, std::string> verboten[] = {{"gui/platform", "core/game"},
                                                          {"core/game", "core/geometrie"}};
  for (const auto& [ordner, ziel] : verboten) {
    const auto it = graph.find(ordner);
    ASSERT_NE(it, graph.end()) << ordner << " includes nothing at all";
    for (const std::string& z : it->second) {
      EXPECT_FALSE(z.starts_with(ziel)) << ordner << " includes from " << z;
    }
  }
}

// Printing (gui/print) lays out and draws with the game's drawing code on
// the platform's canvas; only the windows (the print dialog, start-up's
// command line) use it, and it uses no window.
TEST(Architektur, PrintingUsesTheDrawingAndOnlyTheWindowsUsePrinting) {
  const Abhaengigkeiten graph = OrdnerGraph();
  const auto druck = graph.find("gui/print");
  ASSERT_NE(druck, graph.end()) << "gui/print includes nothing at all";
  for (const std::string& ziel : druck->second) {
    EXPECT_TRUE(ziel.starts_with("core/") || ziel == "gui/platform" || ziel == "gui/drawing")
        << "gui/print includes from " << ziel;
  }
  for (const auto& [ordner, ziele] : graph) {
    if (ordner == "gui/windows") continue;
    EXPECT_FALSE(ziele.contains("gui/print")) << ordner << " includes from gui/print";
  }
  EXPECT_TRUE(graph.at("gui/windows").contains("gui/print"));
}

// The practice log (core/log) stands on the game: it may use config,
// fractions, exercises and game, and none of them knows it; the GUI uses it.
TEST(Architektur, ThePracticeLogStandsOnTheGame) {
  const Abhaengigkeiten graph = OrdnerGraph();
  const std::set<std::string> erlaubt = {"core/config", "core/fractions", "core/exercises",
                                         "core/game"};
  const auto it = graph.find("core/log");
  ASSERT_NE(it, graph.end()) << "core/log includes nothing at all";
  for (const std::string& z : it->second) {
    EXPECT_TRUE(erlaubt.contains(z)) << "core/log includes from " << z;
  }
  for (const auto& [ordner, ziele] : graph) {
    if (!ordner.starts_with("core/") || ordner == "core/log") continue;
    EXPECT_FALSE(ziele.contains("core/log")) << ordner << " includes from core/log";
  }
}

// A source's code without its comments and its string and character literals.
std::string OhneKommentare(const std::string& text) {
  std::string code;
  enum class In { Code, Zeile, Block, Text, Zeichen } in = In::Code;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char n = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (in) {
      case In::Code:
        if (c == '/' && n == '/') {
          in = In::Zeile;
        } else if (c == '/' && n == '*') {
          in = In::Block;
          ++i;
        } else if (c == '"') {
          in = In::Text;
          code += ' ';
        } else if (c == '\'') {
          in = In::Zeichen;
          code += ' ';
        } else {
          code += c;
        }
        break;
      case In::Zeile:
        if (c == '\n') {
          in = In::Code;
          code += c;
        }
        break;
      case In::Block:
        if (c == '*' && n == '/') {
          in = In::Code;
          ++i;
        }
        break;
      case In::Text:
      case In::Zeichen:
        if (c == '\\') {
          ++i;
        } else if (c == (in == In::Text ? '"' : '\'')) {
          in = In::Code;
        }
        break;
    }
  }
  return code;
}

// Names of the screen in the code of the game's core (not in its comments).
std::set<std::string> BildschirmNamen(const std::string& code) {
  static const std::regex namen(
      R"re(\b(TColor|PaintBox|Canvas|Zellgroesse|Breite|Hoehe|RGB|cl[A-Z0-9]\w*|Q[A-Z]\w*)\b|#\s*include\s*<Q)re");
  std::set<std::string> gefunden;
  for (auto it = std::sregex_iterator(code.begin(), code.end(), namen);
       it != std::sregex_iterator(); ++it) {
    gefunden.insert(it->str());
  }
  return gefunden;
}

TEST(Architektur, TheCheckForScreenNamesSeesThemInCodeOnly) {
  // The check below is only as good as this reading.
  EXPECT_EQ(BildschirmNamen(OhneKommentare("TColor Farbe = clRed; // a PaintBox\n")),
            (std::set<std::string>{"TColor", "clRed"}));
  EXPECT_EQ(BildschirmNamen(OhneKommentare("#include <QString>\nint Breite; /* Hoehe */")),
            (std::set<std::string>{"#include <Q", "Breite"}));
  EXPECT_TRUE(
      BildschirmNamen(OhneKommentare("s = \"QPoint \\\" Canvas\"; c = '\"'; // RGB")).empty());
  EXPECT_TRUE(BildschirmNamen("Quersumme clear Hoehenmeter TBreite").empty());
}

// A cell is a position and a state, a task a task: pixel sizes, colours,
// canvases and Qt's types live in the GUI. The screen geometry of the glide
// (core/geometrie) is Qt-free but of the screen, and stays out of this rule.
TEST(Architektur, TheGamesCoreKnowsNoPixelsAndNoColours) {
  int dateien = 0;
  for (const auto& eintrag : fs::recursive_directory_iterator(Quellen() / "core")) {
    const std::string endung = eintrag.path().extension().string();
    if (!eintrag.is_regular_file() || (endung != ".h" && endung != ".cpp")) continue;
    const std::string name = fs::relative(eintrag.path(), Quellen()).generic_string();
    if (name.starts_with("core/geometrie/")) continue;
    std::ifstream datei(eintrag.path());
    const std::string text((std::istreambuf_iterator<char>(datei)),
                           std::istreambuf_iterator<char>());
    for (const std::string& n : BildschirmNamen(OhneKommentare(text))) {
      ADD_FAILURE() << name << " uses " << n;
    }
    ++dateien;
  }
  EXPECT_GT(dateien, 20);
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
