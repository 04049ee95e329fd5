// SPDX-License-Identifier: GPL-3.0-or-later
// What the documents say about the exercise kinds is what the catalogue
// holds: the manual pages and the AppStream metadata as the build fills them.
// The texts written by hand (README, the Debian package's description and
// changelog) state no number of kinds at all, so that a new kind leaves them
// true; README's guide for teachers names the menus, and names them all.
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

std::string Lesen(const fs::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  std::stringstream text;
  text << ein.rdbuf();
  return text.str();
}

// The text with its lines joined by blanks: a phrase may break across lines.
std::string EineZeile(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

const std::string kAnzahl = std::to_string(Aufgabenarten().size());

// Every count of kinds in a text, in digits or (from eleven on) in words.
std::vector<std::string> Anzahlen(const std::string& roh) {
  const std::string text = EineZeile(roh);
  static const std::regex anzahl(
      R"((\d+|\S*(?:eleven|twelve|teen|ty(?:-[a-z]+)?|elf|zwölf|zehn|zig|ßig)) )"
      R"((?:kinds of exercise|Aufgabenarten))",
      std::regex::icase);
  std::vector<std::string> gefunden;
  for (std::sregex_iterator it(text.begin(), text.end(), anzahl), ende; it != ende; ++it) {
    gefunden.push_back((*it)[1].str());
  }
  return gefunden;
}

// What is wrong with the counts of kinds in a text that the build filled:
// none, or one that is not the catalogue's number in digits.
std::vector<std::string> AnzahlFehler(const std::string& text) {
  const std::vector<std::string> gefunden = Anzahlen(text);
  std::vector<std::string> fehler;
  if (gefunden.empty()) fehler.push_back("no count of kinds");
  for (const std::string& a : gefunden) {
    if (a != kAnzahl) fehler.push_back(a + ", not " + kAnzahl);
  }
  return fehler;
}

void AnzahlPruefen(const fs::path& datei) {
  const std::string text = Lesen(datei);
  ASSERT_FALSE(text.empty()) << datei;
  for (const std::string& f : AnzahlFehler(text)) ADD_FAILURE() << datei.string() << ": " << f;
}

TEST(Dokumente, ManualPagesAndMetadataCountTheKindsOfTheCatalogue) {
  const fs::path bau(TELVARIN_BAU);
  for (const fs::path& datei :
       {bau / "docs/man/telvarin.6", bau / "docs/man/de/telvarin.6",
        bau / "packaging" / (std::string(TELVARIN_APP_ID) + ".metainfo.xml")}) {
    AnzahlPruefen(datei);
    EXPECT_EQ(Lesen(datei).find('@'), std::string::npos) << datei << ": a placeholder is left";
  }
}

TEST(Dokumente, TheGermanManualPageListsEveryKindInItsMenu) {
  const std::string seite = Lesen(fs::path(TELVARIN_BAU) / "docs/man/de/telvarin.6");
  ASSERT_FALSE(seite.empty());
  for (const Aufgabenart& art : Aufgabenarten()) {
    std::string eintrag;
    for (std::size_t i = 0; i < art.Eintrag.size(); ++i) {
      if (art.Eintrag[i] == '&') continue;
      if (art.Eintrag.substr(i, 2) == "->") {
        eintrag += "\\(->";
        ++i;
      } else {
        eintrag += art.Eintrag[i];
      }
    }
    const std::string zeile = eintrag + " (" + std::to_string(art.Code) + ")";
    const std::size_t wo = seite.find(zeile);
    ASSERT_NE(wo, std::string::npos) << zeile;
    // Under the paragraph of its own menu: the last ".B" heading before it.
    const std::size_t kopf = seite.rfind("\n.B ", wo);
    ASSERT_NE(kopf, std::string::npos) << zeile;
    const std::string menue = seite.substr(kopf + 4, seite.find('\n', kopf + 4) - kopf - 4);
    for (const Menuetitel& m : Menues()) {
      if (m.menue != art.menue) continue;
      std::string text(m.Text);
      std::erase(text, '&');
      EXPECT_EQ(menue, text) << zeile;
    }
  }
}

TEST(Dokumente, HandWrittenTextsCountNoKinds) {
  const fs::path quellen(TELVARIN_QUELLEN);
  for (const char* datei : {"README.md", "debian/control", "debian/changelog"}) {
    const std::string text = Lesen(quellen / datei);
    ASSERT_FALSE(text.empty()) << datei;
    EXPECT_EQ(Anzahlen(text), std::vector<std::string>{}) << datei;
  }
}

// README's guide for teachers names the exercise menus: all of them, and only those.
TEST(Dokumente, TheReadmeNamesTheMenusOfTheCatalogue) {
  const std::string text = EineZeile(Lesen(fs::path(TELVARIN_QUELLEN) / "README.md"));
  std::smatch satz;
  ASSERT_TRUE(std::regex_search(text, satz, std::regex("In den Menüs (.*?) wählen die Kinder")));
  std::set<std::string> genannt, katalog;
  const std::string liste = satz[1].str();
  static const std::regex name("„([^“]+)“");
  for (std::sregex_iterator it(liste.begin(), liste.end(), name), ende; it != ende; ++it) {
    genannt.insert((*it)[1].str());
  }
  for (const Menuetitel& m : Menues()) {
    std::string t(m.Text);
    std::erase(t, '&');
    katalog.insert(t);
  }
  EXPECT_EQ(genannt, katalog);
}

// The table of number ranges in docs/ is the one the kinds give: the build
// makes it from docs/zahlenraeume.md.in with each kind's ranges.
TEST(Dokumente, TheTableOfNumberRangesIsTheKindsOwn) {
  const std::string gebaut = Lesen(fs::path(TELVARIN_BAU) / "docs/zahlenraeume.md");
  ASSERT_FALSE(gebaut.empty());
  EXPECT_EQ(Lesen(fs::path(TELVARIN_QUELLEN) / "docs/zahlenraeume.md"), gebaut)
      << "docs/zahlenraeume.md is out of date: copy the build's docs/zahlenraeume.md there";
  // A row per kind, with its caption, in the catalogue's order.
  std::size_t ab = 0;
  for (const Aufgabenart& art : Aufgabenarten()) {
    const std::string zeile = "| " + std::to_string(art.Code) + " | " + std::string(art.Caption);
    const std::size_t wo = gebaut.find(zeile, ab);
    ASSERT_NE(wo, std::string::npos) << zeile;
    ab = wo;
  }
}

// The German manual page gives each kind's ranges at klein, mittel and groß.
TEST(Dokumente, TheGermanManualPageGivesTheNumberRangesOfEveryKind) {
  const std::string seite = Lesen(fs::path(TELVARIN_BAU) / "docs/man/de/telvarin.6");
  for (const Aufgabenart& art : Aufgabenarten()) {
    const std::string kopf = ".B " + std::to_string(art.Code) + " ";
    const std::size_t wo = seite.find(kopf);
    ASSERT_NE(wo, std::string::npos) << kopf;
    const std::string absatz = seite.substr(wo, seite.find(".TP", wo) - wo);
    for (const char* stufe : {"\nklein: ", "\n.br\nmittel: ", "\n.br\ngroß: "}) {
      EXPECT_NE(absatz.find(stufe), std::string::npos) << art.Code << stufe;
    }
  }
}

// The checks above see a count in digits and in words, across a line break.
TEST(Dokumente, TheCountsAreFoundInDigitsAndWords) {
  EXPECT_TRUE(AnzahlFehler("offers " + kAnzahl + " kinds of exercise").empty());
  EXPECT_FALSE(AnzahlFehler("offers kinds of exercise").empty());
  EXPECT_EQ(Anzahlen("offers 21 kinds of exercise, bietet zweiundzwanzig\nAufgabenarten; "
                     "Twenty-two kinds of exercise, the kinds of exercise"),
            (std::vector<std::string>{"21", "zweiundzwanzig", "Twenty-two"}));
}

}  // namespace
