// SPDX-License-Identifier: GPL-3.0-or-later
// telvarin-katalog: fills the documents that speak of the exercise kinds from
// the catalogue itself, at build time, so that the manual pages and the
// AppStream metadata always name the kinds the title window offers.
//
//   telvarin-katalog --anzahl                          the number of kinds
//   telvarin-katalog VORLAGE AUSGABE [NAME=WERT ...]   VORLAGE with @NAME@ replaced
//
// Besides the pairs given, VORLAGE may use @ARTEN_ANZAHL@ (the number of
// kinds), @ARTEN_MAN@ (the menus and their entries with their codes, as
// man(7) paragraphs), and the number ranges of each kind at each Zahlenraum=
// of tessik.cfg: @ZAHLENRAEUME_MAN@ (man(7) paragraphs) and
// @ZAHLENRAEUME_MD@ (a Markdown table). A @NAME@ that is none of these is an
// error, so a misspelt placeholder never reaches a page. AUSGABE is written
// whole or not at all.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "core/exercises/katalog.h"

namespace {

int gebrauch() {
  std::fprintf(stderr,
               "Aufruf:\n  telvarin-katalog --anzahl\n"
               "  telvarin-katalog VORLAGE AUSGABE [NAME=WERT ...]\n");
  return 2;
}

// A menu or entry text as the pupil reads it: without the accelerator's "&",
// in groff's escapes (an arrow for "->").
std::string FuerMan(std::string_view text) {
  std::string s;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') continue;
    if (text.substr(i, 2) == "->") {
      s += "\\(->";
      ++i;
    } else if (text[i] == '\\') {
      s += "\\e";
    } else if (text[i] == '-') {
      s += "\\-";
    } else {
      s += text[i];
    }
  }
  return s;
}

// Each menu as a tagged paragraph: its entries in menu order, each with its code.
std::string MenuesFuerMan() {
  std::string s;
  for (const Menuetitel& m : Menues()) {
    s += ".TP\n.B " + FuerMan(m.Text) + "\n";
    std::string eintraege;
    for (const Aufgabenart& art : Aufgabenarten()) {
      if (art.menue != m.menue) continue;
      if (!eintraege.empty()) eintraege += ",\n";
      eintraege += FuerMan(art.Eintrag) + " (" + std::to_string(art.Code) + ")";
    }
    s += eintraege + "\n";
  }
  s.pop_back();  // the template's own line break follows
  return s;
}

constexpr Zahlenraumstufe kStufen[] = {Zahlenraumstufe::Klein, Zahlenraumstufe::Mittel,
                                       Zahlenraumstufe::Gross};

// The numbers of a kind at a stufe, "Ganze 0–3; Nenner 2–6", with the dash
// and the words as the document writes them.
std::string Zahlen(const Aufgabenart& art, Zahlenraumstufe stufe, std::string_view strich,
                   std::string (*wort)(std::string_view)) {
  std::string s;
  for (const Zahlangabe& z : art.Zahlbereiche(stufe)) {
    if (!s.empty()) s += "; ";
    s += wort(z.Was) + " ";
    if (z.Werte.empty()) {
      s += std::to_string(z.bereich.Von) + std::string(strich) + std::to_string(z.bereich.Bis);
      continue;
    }
    for (std::size_t i = 0; i < z.Werte.size(); ++i) {
      if (i > 0) s += ", ";
      s += std::to_string(z.Werte[i]);
    }
  }
  return s;
}

std::string WieGeschrieben(std::string_view text) { return std::string(text); }

// Each kind as a tagged paragraph: its code and caption, then its numbers at
// each stufe.
std::string ZahlenraeumeFuerMan() {
  static constexpr const char* kNamen[] = {"klein", "mittel", "groß"};
  std::string s;
  for (const Aufgabenart& art : Aufgabenarten()) {
    s += ".TP\n.B " + std::to_string(art.Code) + " " + FuerMan(art.Caption) + "\n";
    for (std::size_t i = 0; i < std::size(kStufen); ++i) {
      if (i > 0) s += ".br\n";
      s += std::string(kNamen[i]) + ": " + Zahlen(art, kStufen[i], "\\(en", FuerMan) + "\n";
    }
  }
  s.pop_back();  // the template's own line break follows
  return s;
}

// A Markdown table: a row per kind, a column per stufe.
std::string ZahlenraeumeAlsTabelle() {
  std::string s = "| Nr. | Aufgabenart | klein | mittel | groß |\n|---|---|---|---|---|\n";
  for (const Aufgabenart& art : Aufgabenarten()) {
    s += "| " + std::to_string(art.Code) + " | " + std::string(art.Caption) + " |";
    for (const Zahlenraumstufe stufe : kStufen) {
      s += ' ';
      s += Zahlen(art, stufe, "–", WieGeschrieben) + " |";
    }
    s += "\n";
  }
  s.pop_back();
  return s;
}

int Fuellen(const std::filesystem::path& vorlage, const std::filesystem::path& ausgabe,
            std::map<std::string, std::string> werte) {
  werte["ARTEN_ANZAHL"] = std::to_string(Aufgabenarten().size());
  werte["ARTEN_MAN"] = MenuesFuerMan();
  werte["ZAHLENRAEUME_MAN"] = ZahlenraeumeFuerMan();
  werte["ZAHLENRAEUME_MD"] = ZahlenraeumeAlsTabelle();
  std::ifstream ein(vorlage, std::ios::binary);
  if (!ein) {
    std::fprintf(stderr, "telvarin-katalog: %s kann nicht gelesen werden\n", vorlage.c_str());
    return 1;
  }
  std::stringstream text;
  text << ein.rdbuf();
  const std::string quelle = text.str();
  static const std::regex platzhalter("@([A-Z_]+)@");
  std::string ziel;
  std::size_t bis = 0;
  for (std::sregex_iterator it(quelle.begin(), quelle.end(), platzhalter), ende; it != ende; ++it) {
    const auto wert = werte.find((*it)[1].str());
    if (wert == werte.end()) {
      std::fprintf(stderr, "telvarin-katalog: %s: unbekannter Platzhalter %s\n", vorlage.c_str(),
                   it->str().c_str());
      return 1;
    }
    ziel += quelle.substr(bis, static_cast<std::size_t>(it->position()) - bis) + wert->second;
    bis = static_cast<std::size_t>(it->position() + it->length());
  }
  ziel += quelle.substr(bis);

  std::filesystem::create_directories(ausgabe.parent_path());
  const std::filesystem::path neu = ausgabe.string() + ".neu";
  {
    std::ofstream aus(neu, std::ios::binary | std::ios::trunc);
    aus << ziel;
    if (!aus.flush()) {
      std::fprintf(stderr, "telvarin-katalog: %s kann nicht geschrieben werden\n", neu.c_str());
      std::filesystem::remove(neu);
      return 1;
    }
  }
  std::filesystem::rename(neu, ausgabe);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--anzahl") {
    std::printf("%zu\n", Aufgabenarten().size());
    return 0;
  }
  if (argc < 3) return gebrauch();
  std::map<std::string, std::string> werte;
  for (int i = 3; i < argc; ++i) {
    const std::string paar = argv[i];
    const std::size_t gleich = paar.find('=');
    if (gleich == std::string::npos || gleich == 0) return gebrauch();
    werte[paar.substr(0, gleich)] = paar.substr(gleich + 1);
  }
  try {
    return Fuellen(argv[1], argv[2], werte);
  } catch (const std::filesystem::filesystem_error& e) {
    std::fprintf(stderr, "telvarin-katalog: %s\n", e.what());
    return 1;
  }
}
