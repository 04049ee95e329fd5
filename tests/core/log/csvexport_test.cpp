// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV export read back as a spreadsheet reads it (RFC 4180 with
// semicolons): the byte-order mark, the German headers, a field per column,
// quotes, semicolons and line breaks in names, the decimal comma, and a name
// that a spreadsheet would take for a formula.
#include "core/log/csvexport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/log/sqlitespeicher.h"
#include "tests/core/log/speicherhilfe.h"

namespace {

using namespace protokolltest;
using Zeilen = std::vector<std::vector<std::string>>;

// Reads CSV as RFC 4180 says, with ';' between fields; fails on a stray quote.
::testing::AssertionResult CsvLesen(const std::string& text, Zeilen& zeilen) {
  // One row with one empty field stands ready from the start, so the back().back() below is valid
  // even for the first character. The assign also drops what an earlier call left behind.
  zeilen.assign(1, {std::string()});
  // warZitiert holds from a field's closing quote until the next semicolon or line end: nothing
  // else may follow that quote.
  bool zitiert = false, warZitiert = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    std::string& feld = zeilen.back().back();
    if (zitiert) {
      // Only the next character tells a doubled quote from a closing one. The pair adds one quote
      // and the field stays open, so this test has to come before the closing branch.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        feld += '"';
        ++i;
      } else if (c == '"') {
        zitiert = false;
        warZitiert = true;
      } else {
        feld += c;
      }
    } else if (c == '"') {
      if (!feld.empty() || warZitiert) return ::testing::AssertionFailure() << "quote inside a field at " << i;
      zitiert = true;
    } else if (c == ';') {
      zeilen.back().emplace_back();
      warZitiert = false;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      zeilen.push_back({std::string()});
      warZitiert = false;
    } else if (c == '\r' || c == '\n') {
      return ::testing::AssertionFailure() << "a bare line break outside quotes at " << i;
    } else {
      if (warZitiert) return ::testing::AssertionFailure() << "text after a closing quote at " << i;
      feld += c;
    }
  }
  if (zitiert) return ::testing::AssertionFailure() << "an open quote at the end";
  // The line end after the last record has already opened another row. It holds one empty field
  // and goes, so "a;b\r\n" gives one row, and an empty text none.
  if (zeilen.back() == std::vector<std::string>{""}) zeilen.pop_back();
  return ::testing::AssertionSuccess();
}

TEST(CsvExport, ReadBackFieldForField) {
  Arbeitsordner ordner;
  const std::string datei = (ordner.Pfad() / "p.sqlite").string();
  SqliteSpeicher speicher(datei);
  const Spielsatz spiel = EinSpiel();
  speicher.SpielSchreiben(spiel);
  std::vector<Zugsatz> zuege;
  const std::vector<std::string> namen = {"Mia Muster", "Ben; \"der Kleine\"", "Zoë\r\nZwei Zeilen",
                                          "=SUMME(A1)", "-Kai", "@Lea", "+1"};
  for (std::size_t i = 0; i < namen.size(); ++i) {
    // Even i are pressed and odd ones passed; i = 0, 3 and 6 are wrong. The times to think run 5,
    // 1005, 2005 ms and so on.
    zuege.push_back(EinZug(spiel, static_cast<int>(i) + 1, spiel.beginn.utcMs + 1000 * static_cast<int>(i),
                           i % 2 ? Handlung::Gepasst : Handlung::Gedrueckt, i % 3 != 0,
                           static_cast<int>(1000 * i + 5)));
    zuege.back().anzeigename = namen[i];
    speicher.ZugSchreiben(zuege.back());
  }
  // Number 20 at 20 s puts the help after the seven named turns, which end at number 7 and 6 s.
  Zugsatz hilfe = EinZug(spiel, 20, spiel.beginn.utcMs + 20000, Handlung::Hilfe, std::nullopt, 42);
  zuege.push_back(hilfe);
  speicher.ZugSchreiben(hilfe);

  const std::string export_ = (ordner.Pfad() / "protokoll.csv").string();
  ASSERT_TRUE(CsvExportieren(speicher, export_));
  std::ostringstream roh;
  // Binary keeps each \r\n as written, which the reader insists on.
  roh << std::ifstream(export_, std::ios::binary).rdbuf();
  const std::string text = roh.str();
  ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF")) << "UTF-8 with its byte-order mark";
  EXPECT_FALSE(std::filesystem::exists(export_ + ".entsteht"));
  Zeilen zeilen;
  // Without skipping the three bytes of the mark, they would count as part of the first header.
  ASSERT_TRUE(CsvLesen(text.substr(3), zeilen));
  ASSERT_EQ(zeilen.size(), zuege.size() + 1);
  EXPECT_EQ(zeilen[0], CsvSpalten());
  EXPECT_EQ(zeilen[0][0], "Datum");
  EXPECT_EQ(zeilen[0][12], "Gedrückter Wert");
  for (std::size_t i = 0; i < zuege.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<std::string> erwartet = CsvFelder(zuege[i]);
    ASSERT_EQ(zeilen[i + 1].size(), CsvSpalten().size());
    const std::string& name = zuege[i].anzeigename;
    // The file must carry an apostrophe before such a name, while the turn itself keeps the name
    // as entered.
    if (name[0] == '=' || name[0] == '+' || name[0] == '-' || name[0] == '@') erwartet[5] = "'" + name;
    EXPECT_EQ(zeilen[i + 1], erwartet);
  }
  // Row 2: 1005 ms, pressed right; the last: the help, neither right nor wrong.
  EXPECT_EQ(zeilen[2][14], "1,005");
  // Row 0 is the header, so row 1 is the turn with i = 0: pressed and, as 0 % 3 is 0, wrong.
  EXPECT_EQ(zeilen[1][0], "2027-01-15");
  EXPECT_EQ(zeilen[1][1], "09:00:00");
  EXPECT_EQ(zeilen[1][9], "3/4 + 1 1/2");
  EXPECT_EQ(zeilen[1][10], "2 1/4");
  EXPECT_EQ(zeilen[1][11], "gedrückt");
  EXPECT_EQ(zeilen[1][13], "nein");
  EXPECT_EQ(zeilen[2][11], "gepasst");
  EXPECT_EQ(zeilen[2][13], "ja");
  EXPECT_EQ(zeilen.back()[11], "Hilfe");
  EXPECT_EQ(zeilen.back()[13], "");
  // 42 ms in seconds, with three places after the comma.
  EXPECT_EQ(zeilen.back()[14], "0,042");
}

TEST(CsvExport, TheReaderOfTheTestSeesBrokenQuoting) {
  Zeilen z;
  EXPECT_FALSE(CsvLesen("a\"b;c\r\n", z));
  EXPECT_FALSE(CsvLesen("\"a\"b\r\n", z));
  EXPECT_FALSE(CsvLesen("a\nb\r\n", z));
  // Inside quotes the semicolon and the line break belong to the field, so this is one row of two
  // fields.
  ASSERT_TRUE(CsvLesen("\"a;\"\"b\"\"\r\nc\";d\r\n", z));
  EXPECT_EQ(z, (Zeilen{{"a;\"b\"\r\nc", "d"}}));
}

}  // namespace
