// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/konfiguration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "core/config/texte.h"
#include "tests/support/umgebung.h"
#include "tests/support/utf8.h"

namespace fs = std::filesystem;

namespace {

TEST(Umgebungsvariable, LoginNameReadsLongValuesWhole) {
  const std::string lang(5000, 'x');
  {
    Umgebung u("LOGINNAME", lang.c_str());
    EXPECT_EQ(LoginName(), lang);
  }
  {
    Umgebung u("LOGINNAME", "");
    EXPECT_EQ(LoginName(), "");
  }
  {
    Umgebung u("LOGINNAME", nullptr);
    EXPECT_EQ(LoginName(), "");
  }
}

// Each test runs in a fresh temporary folder that is its working directory,
// as the game finds "tessik.cfg" there.
class Dateien : public ::testing::Test {
 protected:
  void Schreiben(const std::string& name, std::string_view bytes) const {
    ordner_.Schreiben(name, bytes);
  }

  Arbeitsordner ordner_;
};

TEST_F(Dateien, CfgWertFindsTheLastLineOfAKey) {
  struct Fall {
    std::string text;  // Windows-1252 bytes
    std::string_view key, wert;
  };
  const std::string langeZeile(1 << 20, 'x');
  std::string muell;
  for (int i = 1; i < 256; ++i) muell += static_cast<char>(i);
  const Fall faelle[] = {
      {"BingoZeit = ja\r\n", "BingoZeit", "ja"},
      {"bingoZEIT=JA", "BingoZeit", "JA"},
      {"(Bingo Zeit)=JA\r\n", "BingoZeit", "JA"},
      {"BingoZeit=+  007,50 \r\n", "BingoZeit", "7,5"},
      {"BingoZeit= + 007,50\r\n", "BingoZeit", "+007,5"},  // "+" only goes at the start
      {"BingoZeit==JA=\r\n", "BingoZeit", "=JA="},
      {"BingoZeit=JA\r\nUserFile=x\r\n", "UserFile", "x"},
      // A comment starts with ";" at the first character only.
      {";Schalter=JA\r\n", ";Schalter", ""},
      {" ;Schalter=JA\r\n", ";Schalter", "JA"},
      {"=Schalter=JA\r\n", "Schalter", ""},  // an "=" at the first character does not count
      {"BingoZeit=JA\r\nBingoZeit=\r\n", "BingoZeit", ""},
      // Without "=", the key is the line without its last character.
      {"BingoZeit=JA\r\nBingoZeit\r\n", "BingoZeit", "JA"},
      {"BingoZeit=JA\r\nBingoZeitX\r\n", "BingoZeit", ""},
      {"X=1\rBingoZeit=JA\rY=2\r", "BingoZeit", "JA"},
      {"X=1\nBingoZeit=JA\nY=2", "BingoZeit", "JA"},
      {std::string("BingoZeit=JA\0\r\nBingoZeit=NEIN\r\n", 31), "BingoZeit", "JA"},
      {"UserFile=Sch\xfcler\x80\x81\x9f.txt", "UserFile", "Schüler€\u0081Ÿ.txt"},
      {"m\xfcll=3", "MüLL", "3"},  // only the letters a to z are compared without case
      {"M\xdcLL=3", "MüLL", ""},
      {langeZeile + "=1\n" + muell + "\nBingoZeit=JA", "BingoZeit", "JA"},
      // Long lines: skipped only when they cannot count.
      {";" + langeZeile + "=1\r\nBingoZeit=JA", "BingoZeit", "JA"},
      {"BingoZeit=JA\r\nBingoZeit" + std::string(1 << 20, ' ') + "X\r\n", "BingoZeit", ""},
      {"BingoZeit=JA\r\n" + std::string(1 << 20, '0') + "BingoZeit=7", "BingoZeit", "7"},
      {"", "BingoZeit", ""},
  };
  for (const Fall& f : faelle) {
    Schreiben("tessik.cfg", f.text);
    EXPECT_EQ(CfgWert("tessik.cfg", f.key), f.wert) << f.text.substr(0, 60);
  }
  EXPECT_EQ(CfgWert("fehlt.cfg", "BingoZeit"), "");
}

// A value longer than any file name or word can be (kLaengsterWert, once
// cleaned) cannot count: it reads as empty, without being held, and it is
// still the key's last line, so an earlier line of the key does not count
// instead. A value that cleans to a short one counts, however long it stands
// in the file; the rules of the reader are otherwise those of any value.
TEST_F(Dateien, AValueLongerThanAnyPathReadsAsEmpty) {
  constexpr std::size_t kMB = 1 << 20;
  const std::string genau(kLaengsterWert, 'a');
  struct Fall {
    std::string text;
    std::string wert;
  };
  const Fall faelle[] = {
      {"BingoZeit=" + std::string(kMB, 'a') + "\r\n", ""},
      {"BingoZeit=JA\r\nBingoZeit=" + std::string(kMB, 'a'), ""},
      {"BingoZeit=" + std::string(kMB, '7') + "\r\nX=1\r\n", ""},
      {"BingoZeit=JA\r\nBingoZeit=" + std::string(kMB, 'a') + "\r\nBingoZeit=ja", "ja"},
      {"BingoZeit=" + genau, genau},
      {"BingoZeit=" + genau + "a", ""},
      {"BingoZeit=" + genau + ",000" + std::string(kMB, '0') + "\r\n", genau},
      {"BingoZeit=" + genau + std::string(kMB, ' ') + "\r\n", genau},
      {"BingoZeit=" + std::string(kMB, '0') + "JA", "JA"},
  };
  for (const Fall& f : faelle) {
    Schreiben("tessik.cfg", f.text);
    const std::string wert = CfgWert("tessik.cfg", "BingoZeit");
    EXPECT_EQ(wert.size(), f.wert.size()) << f.text.substr(0, 30);
    EXPECT_TRUE(wert == f.wert) << f.text.substr(0, 30);
  }
  // A user file's name as long: no name, though an earlier line names a user file.
  Schreiben("user.txt", "max\tMax\r\n");
  Schreiben("tessik.cfg", "UserFile=user.txt\r\nUserFile=" + std::string(kMB, 'a') + "\r\n");
  EXPECT_EQ(CfgWert("tessik.cfg", "UserFile"), "");
  EXPECT_EQ(BenutzerName("tessik.cfg", "max"), "");
}

// The display name is held only as far as it is shown: its first hoechstens
// characters, control characters not counted. Trailing spaces go where
// nothing but spaces follows; a name of control characters still ends the
// search. As BenutzerName's whole name cut to hoechstens characters.
TEST_F(Dateien, BenutzerNameHoldsOnlyTheCharactersShown) {
  constexpr std::size_t kMB = 1 << 20;
  struct Fall {
    std::string name;  // Windows-1252 bytes
    std::size_t hoechstens;
    std::string_view gezeigt;
  };
  const Fall faelle[] = {
      {std::string(kMB, 'a'), 3, "aaa"},
      {"Anna" + std::string(kMB, ' '), 80, "Anna"},
      {"A  " + std::string(kMB, ' ') + "b", 3, "A  "},
      {"A  " + std::string(kMB, '\x01'), 3, "A"},
      {"\x01\x02Max\x81Muster", 6, "MaxMus"},
      {"Max\tMuster", 4, "Max "},  // the TAB's space counts among them
      {"Max\t" + std::string(kMB, '\t') + "Muster", 3, "Max"},
      {"Max\t" + std::string(kMB, '\t'), 80, "Max"},
      {"  Max", 3, "  M"},
      {"M\xfcller" + std::string(kMB, 'r'), 2, "Mü"},
      {std::string(kMB, '\x02'), 3, ""},
  };
  Schreiben("tessik.cfg", "UserFile=user.txt\r\n");
  for (const Fall& f : faelle) {
    Schreiben("user.txt", "max\t" + f.name + "\r\nmax\tZweiter\r\n");
    EXPECT_EQ(BenutzerName("tessik.cfg", "max", f.hoechstens), f.gezeigt) << f.name.substr(0, 12);
    const std::string ganz = BenutzerName("tessik.cfg", "max");
    EXPECT_TRUE(ErsteZeichen(ganz, f.hoechstens) == f.gezeigt) << f.name.substr(0, 12);
  }
}

TEST_F(Dateien, BenutzerNameTakesTheFirstNonEmptyNameOfTheLogin) {
  struct Fall {
    std::string cfg, userDatei, user;  // Windows-1252 bytes
    std::string_view login, name;
  };
  const std::string cfg = "UserFile=user.txt\r\n";
  const Fall faelle[] = {
      {cfg, "user.txt", "anna\tAnna\r\nmax\tMax Muster\r\n", "max", "Max Muster"},
      {cfg, "user.txt", "MaX\tMax\r\n", "mAx", "Max"},
      {cfg, "user.txt", "j\xfcrgen\tJ\xfcrgen\r\n", "JüRGEN", "Jürgen"},
      {cfg, "user.txt", "s7b\tSch\xfcler 7b\r\n", "S7B", "Schüler 7b"},
      {cfg, "user.txt", "max\t\r\nmax\tZweiter\r\n", "max", "Zweiter"},
      {cfg, "user.txt", "max\t   \r\nmax\tZweiter\r\n", "max", ""},  // spaces end the search
      {cfg, "user.txt", "max\t  Max  \r\n", "max", "  Max"},
      {cfg, "user.txt", "max \tMax\r\n", "max", ""},  // no cleaning: the space counts
      {cfg, "user.txt", "max Max\r\nmax\r\n", "max", ""},
      {cfg, "user.txt", "\tmax\tMax\r\n", "\tmax", "Max"},  // the first character is key
      // A TAB between characters is one space (first and last name in two
      // columns), a run of them too; before the name and at its end it is not shown.
      {cfg, "user.txt", "max\tMax\tMuster\r\n", "max", "Max Muster"},
      {cfg, "user.txt", "max\tMax\t\t\x01\tMuster\r\n", "max", "Max Muster"},
      {cfg, "user.txt", "max\t\t\tMax\t\r\n", "max", "Max"},
      {cfg, "user.txt", "max\tMax \tMuster\t \t\r\n", "max", "Max  Muster"},
      {cfg, "user.txt", "max\t\t\r\nmax\tZweiter\r\n", "max", ""},  // a name of TABs
      {cfg, "user.txt", "a\tA\rmax\tMax\r", "max", "Max"},
      {cfg, "user.txt", std::string("max\tMa\0x\r\n", 10), "max", "Ma"},
      {cfg, "user.txt", "max\tMax\r\n", "moritz", ""},
      {"UserFile = my users.txt\r\n", "myusers.txt", "max\tMax\r\n", "max", "Max"},
      {"BingoZeit=JA\r\n", "user.txt", "max\tMax\r\n", "max", ""},
      {cfg, "anders.txt", "max\tMax\r\n", "max", ""},
      {cfg, "user.txt", "max" + std::string(1 << 20, 'x') + "\tX\r\nmax\tMax\r\n", "max", "Max"},
  };
  for (const Fall& f : faelle) {
    Schreiben("tessik.cfg", f.cfg);
    Schreiben(f.userDatei, f.user);
    EXPECT_EQ(BenutzerName("tessik.cfg", f.login), f.name) << f.cfg << f.user;
    fs::remove(f.userDatei);
  }
}

// A directory or a FIFO in place of a file reads as missing; opening the FIFO
// must not wait for a writer (the test would hang).
TEST_F(Dateien, FilesThatAreNoRegularFilesReadAsMissing) {
  const auto verzeichnis = [](const char* name) { fs::create_directory(name); };
  const auto fifo = [](const char* name) { ASSERT_EQ(::mkfifo(name, 0600), 0); };
  for (void (*anlegen)(const char*) : {+verzeichnis, +fifo}) {
    anlegen("tessik.cfg");
    EXPECT_EQ(CfgWert("tessik.cfg", "BingoZeit"), "");
    fs::remove("tessik.cfg");
    Schreiben("tessik.cfg", "UserFile=user.txt\r\n");
    anlegen("user.txt");
    EXPECT_EQ(BenutzerName("tessik.cfg", "max"), "");
    fs::remove("tessik.cfg");
    fs::remove("user.txt");
  }
}

// 50 MB of random bytes are read whole as text: the lines at its end count,
// read as configuration file and as user file. The bytes hold no NUL, which
// would end the text.
TEST_F(Dateien, FiftyMegabytesOfRandomBytesAreReadWhole) {
  std::string text(50 << 20, '\0');
  std::mt19937 zufall(4711);
  for (std::size_t i = 0; i < text.size(); i += sizeof(std::uint32_t)) {
    const std::uint32_t r = zufall();
    std::memcpy(&text[i], &r, sizeof r);
  }
  std::replace(text.begin(), text.end(), '\0', '\x01');
  Schreiben("tessik.cfg", text.append("\r\nBingoZeit=JA\r\nmax\tMax\r\n"));
  EXPECT_EQ(CfgWert("tessik.cfg", "BingoZeit"), "JA");
  Schreiben("benutzer.cfg", "UserFile=tessik.cfg\r\n");
  EXPECT_EQ(BenutzerName("benutzer.cfg", "MAX"), "Max");
}

// A file is read in blocks: a key line, its line end and a NUL after it read
// the same at every place, also across the places where a block of 4 to
// 128 KiB would end.
TEST_F(Dateien, ALineReadsTheSameWhereverItStandsInTheFile) {
  const std::string_view schluss[] = {"", "\r", "\n", "\r\n", "\r\n\r\n",
                                      std::string_view("\0BingoZeit=NEIN\r\n", 17)};
  for (const std::size_t grenze : {4096u, 65536u, 131072u}) {
    for (std::size_t vor = grenze - 16; vor <= grenze + 2; ++vor) {
      for (const std::string_view ende : schluss) {
        // A line of "x" up to the place, then the key line.
        const std::string anfang = std::string(vor - 2, 'x') + "\r\n";
        Schreiben("tessik.cfg", anfang + "BingoZeit=JA" + std::string(ende));
        ASSERT_EQ(CfgWert("tessik.cfg", "BingoZeit"), "JA") << vor << " " << ende.size();
        Schreiben("user.txt", anfang + "max\tMax Muster" + std::string(ende));
        Schreiben("benutzer.cfg", "UserFile=user.txt");
        ASSERT_EQ(BenutzerName("benutzer.cfg", "max"), "Max Muster") << vor << " " << ende.size();
      }
    }
  }
}

// Lines of a megabyte: a key padded with spaces and parentheses, a value with a
// megabyte of leading zeros, a line of "+-" pairs, a long login and a long name.
TEST_F(Dateien, LinesOfAMegabyteAreReadAndCleaned) {
  constexpr std::size_t kMB = 1 << 20;
  std::string plusMinus;
  for (std::size_t i = 0; i < kMB / 2; ++i) plusMinus += "+-";
  Schreiben("tessik.cfg", "(" + std::string(kMB, ' ') + "Bingo Zeit)=+" + std::string(kMB, '0') +
                              "JA\r\n" + plusMinus + "\r\nUserFile=user.txt\r\n");
  const std::string login(kMB, 'm');
  Schreiben("user.txt", "max\t" + std::string(kMB, '\xfc') + "   \r\n" + login + "\tLang\r\n");
  EXPECT_EQ(CfgWert("tessik.cfg", "BingoZeit"), "JA");
  std::string ue;
  for (std::size_t i = 0; i < kMB; ++i) ue += "ü";
  EXPECT_EQ(BenutzerName("tessik.cfg", "max"), ue);
  EXPECT_EQ(BenutzerName("tessik.cfg", std::string(kMB, 'M')), "Lang");
}

// Every byte from 0x80 up decodes to valid UTF-8. The five the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 control codes of
// the same number: the login name matches with them, the display name drops them.
TEST_F(Dateien, UserFileBytesOfEveryKindDecodeToValidUtf8) {
  std::string hoch;
  for (int b = 0x80; b <= 0xFF; ++b) hoch += static_cast<char>(b);
  Schreiben("tessik.cfg", "UserFile=user.txt\r\n");
  Schreiben("user.txt", "\x81\x8d\x8f\x90\x9d\tx" + hoch + "\r\n");
  const std::string name = BenutzerName("tessik.cfg", "\u0081\u008d\u008f\u0090\u009d");
  EXPECT_TRUE(GueltigesUtf8(name));
  const auto zeichen = std::count_if(name.begin(), name.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  EXPECT_EQ(zeichen, 1 + 128 - 5);
  EXPECT_TRUE(name.starts_with("x€‚")) << name;
  EXPECT_NE(name.find("ŒŽ‘"), std::string::npos) << name;
  EXPECT_NE(name.find("œžŸ\u00a0¡"), std::string::npos) << name;
  EXPECT_TRUE(name.ends_with("þÿ")) << name;
}

// The display name is shown: its control characters (C0, DEL, C1 and the five
// undefined bytes) go, before trailing spaces are cut. The search itself is
// unchanged: a name of control characters only ends it, as one of spaces does.
TEST_F(Dateien, DisplayNamesLoseTheirControlCharacters) {
  struct Fall {
    std::string user;  // Windows-1252 bytes
    std::string_view name;
  };
  const Fall faelle[] = {
      {"max\tM\x01" "a\x1bx\x7f\r\n", "Max"},
      {"max\t\x81M\x8d" "a\x8f\x90x\x9d\r\n", "Max"},
      {"max\t Max \x0b\x0c\r\n", " Max"},
      {"max\tMax\x85\x80\xa0\r\n", "Max…€\u00a0"},  // defined bytes stay
      {"max\t\x01\x9d\r\nmax\tZweiter\r\n", ""},
  };
  Schreiben("tessik.cfg", "UserFile=user.txt\r\n");
  for (const Fall& f : faelle) {
    Schreiben("user.txt", f.user);
    EXPECT_EQ(BenutzerName("tessik.cfg", "max"), f.name) << f.user;
  }
}

// LOGINNAME of 5 000 characters is read whole and looked up whole: a line with
// only its first 1 024 characters (a common buffer size) does not match.
TEST_F(Dateien, ALoginNameOf5000CharactersIsLookedUpWhole) {
  const std::string login = std::string(4999, 'x') + "Y";
  Umgebung u("LOGINNAME", login.c_str());
  Schreiben("tessik.cfg", "UserFile=user.txt\r\n");
  Schreiben("user.txt",
            login.substr(0, 1024) + "\tGekuerzt\r\n" + std::string(4999, 'X') + "y\tGanz\r\n");
  EXPECT_EQ(BenutzerName("tessik.cfg", LoginName()), "Ganz");
}

TEST_F(Dateien, UnreadableFileReadsAsEmpty) {
  if (::geteuid() == 0) GTEST_SKIP() << "root can read a file without permissions";
  Schreiben("tessik.cfg", "BingoZeit=JA\r\n");
  fs::permissions("tessik.cfg", fs::perms::none);
  EXPECT_EQ(CfgWert("tessik.cfg", "BingoZeit"), "");
}

}  // namespace
