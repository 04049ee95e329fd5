// SPDX-License-Identifier: GPL-3.0-or-later
// The tasks every kind makes from a seed, recorded once: a seed must give the
// same tasks, bit for bit, in every later version (a game replayed, a worksheet
// printed again, the same tasks in every number range of today's size). The
// table holds, per kind and reduce option, a fingerprint of the boards of many
// seeds and the first tasks of one seed in plain text; tasks are made as a
// new game makes them (both boards cell by cell, then fresh tasks for the
// first board), so the draws of the board check are part of what is compared.
// A second fingerprint covers what the help window and the screen readers say
// about those tasks: explanation, worked example and the task as speech.
//
// A kind of the catalogue without rows fails here and prints its rows: once
// its generator is settled, they go into aufgabentabelle.txt.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/exercises/beispiel.h"
#include "core/exercises/generator.h"
#include "core/exercises/gesprochen.h"
#include "core/exercises/hilfetexte.h"
#include "core/exercises/katalog.h"

namespace {

constexpr std::uint32_t kSeeds = 200;      ///< seeds 1 .. kSeeds in each fingerprint
constexpr int kKlartext = 6;               ///< tasks of seed 1 kept as text
constexpr int kFrische = 3;                ///< fresh tasks after the boards, as turns make them
constexpr std::uint32_t kHilfeSeeds = 40;  ///< seeds whose tasks' help and speech are compared

std::string Zahlen(const TBruch& F) {
  return std::to_string(F.Ganze) + "," + std::to_string(F.Zaehler) + "," + std::to_string(F.Nenner);
}

/// Everything a kind writes, as one line.
std::string Zeile(const TBruch& ergebnis, const TBrAufgabe& a, const TBruchBild& bild,
                  bool bildErzeugt) {
  return "E=" + Zahlen(ergebnis) + " A=" + Zahlen(a.Bruch1) + "|" + a.OpText + "|" +
         Zahlen(a.Bruch2) + " R=" + Zahlen(a.RechteSeite) + " B=" + Zahlen(bild) + "," +
         std::to_string(bild.Bildart) + " P=" + (bildErzeugt ? "1" : "0");
}

/// The tasks of one seed, line by line: the 50 cells in the order a new game
/// fills them, the fresh tasks, and the next random number.
std::vector<std::string> Aufgaben(std::int32_t art, bool kuerzen, std::uint32_t seed) {
  Zufall zufall(seed);
  bool bildErzeugt = false;
  const ErzeugerUmgebung u{zufall, kuerzen, bildErzeugt};
  struct Brett {
    TAntworten antworten;
    std::array<TBrAufgabe, 25> aufgaben;
    std::array<TBruchBild, 25> bilder;
  } bretter[2];
  for (Brett& b : bretter) {
    for (TBruch& a : b.antworten) BruchSetzen(a, 1, 1, 1);
  }
  std::vector<std::string> zeilen;
  for (std::size_t i = 0; i < 25; ++i) {
    for (Brett& b : bretter) {
      bildErzeugt = false;
      AufgabeErzeugen(art, b.antworten, b.antworten[i], b.aufgaben[i], b.bilder[i], u);
      zeilen.push_back(Zeile(b.antworten[i], b.aufgaben[i], b.bilder[i], bildErzeugt));
    }
  }
  TBruch ergebnis;
  TBrAufgabe aufgabe;
  TBruchBild bild;
  for (int i = 0; i < kFrische; ++i) {
    bildErzeugt = false;
    AufgabeErzeugen(art, bretter[0].antworten, ergebnis, aufgabe, bild, u);
    zeilen.push_back(Zeile(ergebnis, aufgabe, bild, bildErzeugt));
  }
  zeilen.push_back("weiter=" + std::to_string(zufall.R(1 << 30)));
  return zeilen;
}

/// FNV-1a, 64 bits: the same on every machine.
std::uint64_t Fingerabdruck(std::uint64_t h, const std::string& s) {
  for (const unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return (h ^ '\n') * 1099511628211ull;
}

std::string Hex(std::uint64_t h) {
  std::ostringstream os;
  os << std::hex << h;
  return os.str();
}

/// One piece of a worked example, as one line.
std::string Glied(const TGlied& g) {
  return std::to_string(static_cast<int>(g.art)) + " " + Zahlen(g.Bruch) + " " +
         g.Bruch.GanzeText.str() + "|" + g.Bruch.ZaehlerText.str() + "|" +
         g.Bruch.NennerText.str() + " " + std::string(1, g.Rechenzeichen ? g.Rechenzeichen : ' ') +
         " " + g.Text;
}

/// What the help and the screen readers say about the cells' tasks of a
/// seed: explanation, worked example and the task as speech, line by line.
std::vector<std::string> HilfeZeilen(std::int32_t art, bool kuerzen, std::uint32_t seed) {
  Zufall zufall(seed);
  bool bildErzeugt = false;
  const ErzeugerUmgebung u{zufall, kuerzen, bildErzeugt};
  TAntworten antworten;
  for (TBruch& a : antworten) BruchSetzen(a, 1, 1, 1);
  std::vector<std::string> zeilen;
  for (std::size_t i = 0; i < 25; ++i) {
    Hilfefall fall;
    fall.Art = art;
    fall.ErgebnisKuerzen = kuerzen;
    AufgabeErzeugen(art, antworten, antworten[i], fall.Aufgabe, fall.Bild, u);
    fall.Ergebnis = antworten[i];
    zeilen.push_back(Erklaerung(fall));
    for (const TBeispielzeile& z : BeispielErzeugen(fall)) {
      zeilen.push_back("zeile");
      for (const TGlied& g : z.Glieder) zeilen.push_back(Glied(g));
    }
    zeilen.push_back(AufgabeGesprochen(fall));
  }
  return zeilen;
}

/// The rows of one kind, in the table's form.
std::vector<std::string> Zeilen(std::int32_t art) {
  std::vector<std::string> zeilen;
  for (const bool kuerzen : {false, true}) {
    const std::string kopf = std::to_string(art) + " " + (kuerzen ? "1" : "0");
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
      for (const std::string& z : Aufgaben(art, kuerzen, seed)) h = Fingerabdruck(h, z);
    }
    zeilen.push_back("seeds " + kopf + " " + Hex(h));
    h = 14695981039346656037ull;
    for (std::uint32_t seed = 1; seed <= kHilfeSeeds; ++seed) {
      for (const std::string& z : HilfeZeilen(art, kuerzen, seed)) h = Fingerabdruck(h, z);
    }
    zeilen.push_back("hilfe " + kopf + " " + Hex(h));
    const std::vector<std::string> erste = Aufgaben(art, kuerzen, 1);
    for (int i = 0; i < kKlartext; ++i) {
      zeilen.push_back("seed1 " + kopf + " " + erste[static_cast<std::size_t>(i)]);
    }
  }
  return zeilen;
}

const std::string kDatei =
    std::string(TELVARIN_QUELLEN) + "/tests/core/exercises/aufgabentabelle.txt";

/// The recorded rows by kind; comments and empty lines skipped.
std::map<std::int32_t, std::vector<std::string>> Tabelle() {
  std::ifstream ein(kDatei);
  std::map<std::int32_t, std::vector<std::string>> tabelle;
  std::string zeile;
  while (std::getline(ein, zeile)) {
    if (zeile.empty() || zeile[0] == '#') continue;
    std::istringstream felder(zeile);
    std::string wort;
    std::int32_t art = 0;
    felder >> wort >> art;
    tabelle[art].push_back(zeile);
  }
  return tabelle;
}

TEST(Aufgabentabelle, EveryKindMakesTheRecordedTasksFromTheSameSeeds) {
  ASSERT_TRUE(std::ifstream(kDatei).is_open()) << kDatei;
  const auto tabelle = Tabelle();
  for (const Aufgabenart& art : Aufgabenarten()) {
    SCOPED_TRACE(art.Code);
    const std::vector<std::string> jetzt = Zeilen(art.Code);
    const auto it = tabelle.find(art.Code);
    if (it == tabelle.end()) {
      std::string neu;
      for (const std::string& z : jetzt) neu += z + "\n";
      ADD_FAILURE() << "kind " << art.Code << " has no rows in aufgabentabelle.txt; its rows:\n"
                    << neu;
      continue;
    }
    EXPECT_EQ(jetzt, it->second);
  }
  for (const auto& [art, zeilen] : tabelle) {
    EXPECT_NE(ArtZuCode(art), nullptr) << "rows of kind " << art << ", which the catalogue lacks";
  }
}

// The fingerprint sees a single changed task among thousands.
TEST(Aufgabentabelle, TheFingerprintSeesOneChangedCharacter) {
  std::uint64_t a = 14695981039346656037ull, b = a;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    for (const std::string& z : Aufgaben(101, false, seed)) {
      a = Fingerabdruck(a, z);
      b = Fingerabdruck(b, seed == 13 && z.starts_with("weiter") ? z + "0" : z);
    }
  }
  EXPECT_NE(a, b);
  // Line ends count: "ab" + "c" is not "a" + "bc".
  const std::uint64_t s = 14695981039346656037ull;
  EXPECT_NE(Fingerabdruck(Fingerabdruck(s, "ab"), "c"), Fingerabdruck(Fingerabdruck(s, "a"), "bc"));
}

}  // namespace
