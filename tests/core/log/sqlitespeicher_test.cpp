// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's SQLite log: what goes in comes out, the file and its folder are
// the pupil's alone and made only by the first record, the schema comes from
// every older version, the day figures, and the faults: a folder or a file
// that may not be written, a full file, a file another process holds, a
// damaged file, a kill -9 right after a turn was written.
#include "core/log/sqlitespeicher.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/log/speicherhilfe.h"

namespace {

namespace fs = std::filesystem;
using namespace protokolltest;

constexpr std::int64_t kTag = 86'400'000;

std::string Inhalt(const fs::path& datei) {
  std::ostringstream s;
  s << std::ifstream(datei, std::ios::binary).rdbuf();
  return s.str();
}

// Runs schritt in a child process as a user without rights to the files (the
// tests may run as root, whom no file's rights stop); its text, empty when all
// was as expected, comes back.
std::string OhneRechte(const std::function<std::string()>& schritt) {
  int rohr[2];
  if (::pipe(rohr) != 0) return "pipe";
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::close(rohr[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(3);
    const std::string text = schritt();
    if (!text.empty() && ::write(rohr[1], text.data(), text.size()) < 0) _exit(4);
    _exit(0);
  }
  ::close(rohr[1]);
  std::string text;
  char puffer[512];
  for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) text.append(puffer, n);
  ::close(rohr[0]);
  int status = 0;
  ::waitpid(kind, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += " (child status " + std::to_string(status) + ")";
  return text;
}

class Speicher : public ::testing::Test {
 protected:
  std::string Datei() const { return (ordner_.Pfad() / "daten" / "telvarin" / "uebungsprotokoll.sqlite").string(); }
  Arbeitsordner ordner_;
};

TEST_F(Speicher, WhatIsWrittenIsReadBackAndNothingIsMadeBeforeTheFirstRecord) {
  SqliteSpeicher speicher(Datei());
  EXPECT_TRUE(speicher.LetzteZuege(50).empty());
  EXPECT_TRUE(speicher.ProTagUndArt().empty());
  EXPECT_FALSE(fs::exists(ordner_.Pfad() / "daten")) << "queries make no file";

  Spielsatz spiel = EinSpiel();
  speicher.SpielSchreiben(spiel);
  std::vector<Zugsatz> zuege = {
      EinZug(spiel, 1, spiel.beginn.utcMs + 5000),
      EinZug(spiel, 2, spiel.beginn.utcMs + 9000, Handlung::Gedrueckt, false, 800),
      EinZug(spiel, 3, spiel.beginn.utcMs + 12000, Handlung::Gepasst, true, 1200),
      EinZug(spiel, 4, spiel.beginn.utcMs + 15000, Handlung::Hilfe, std::nullopt, 300),
      EinZug(spiel, 5, spiel.beginn.utcMs + 47000, Handlung::Zeit, false, 30000)};
  zuege[1].brett = 2;
  zuege[1].anmeldename = "";
  zuege[1].anzeigename = "Ben Beispiel";
  zuege[2].bildart = 4;
  zuege[2].op = "";
  for (const Zugsatz& z : zuege) speicher.ZugSchreiben(z);
  spiel.ende = Um(spiel.beginn.utcMs + 60000);
  spiel.sieger = 2;
  speicher.SpielSchreiben(spiel);

  std::vector<Zugsatz> gelesen;
  speicher.AlleZuege([&](const Zugsatz& z) { gelesen.push_back(z); });
  EXPECT_EQ(gelesen, zuege);
  const std::vector<Zugsatz> letzte = speicher.LetzteZuege(2);
  ASSERT_EQ(letzte.size(), 2u);
  EXPECT_EQ(letzte[0], zuege[4]) << "newest first";
  EXPECT_EQ(letzte[1], zuege[3]);
  EXPECT_EQ(speicher.AlleSpiele(), std::vector<Spielsatz>{spiel}) << "the end replaced the start";
  EXPECT_EQ(speicher.NeueStoerung(), std::nullopt);

  EXPECT_EQ(Rechte(Datei()), 0600u);
  EXPECT_EQ(Rechte(fs::path(Datei()).parent_path()), 0700u);
  // SQLite gives its journal files the database's rights.
  ASSERT_TRUE(fs::exists(Datei() + "-wal"));
  EXPECT_EQ(Rechte(Datei() + "-wal"), 0600u);
  EXPECT_EQ(Rechte(Datei() + "-shm"), 0600u);
  EXPECT_EQ(Abfrage(Datei(), "PRAGMA user_version"), std::to_string(kSchemaVersion));
  EXPECT_EQ(Abfrage(Datei(), "SELECT zeit_utc || ' ' || tag FROM zug WHERE nr = 1"),
            "2027-01-15T08:00:05.000Z 2027-01-15");
}

// A folder and a file that were there before, readable by others: the pupil's alone now.
TEST_F(Speicher, AnOpenFolderAndFileBecomeThePupilsAlone) {
  fs::create_directories(fs::path(Datei()).parent_path());
  ::chmod(fs::path(Datei()).parent_path().c_str(), 0755);
  std::ofstream(Datei()).flush();
  ::chmod(Datei().c_str(), 0644);
  SqliteSpeicher speicher(Datei());
  speicher.SpielSchreiben(EinSpiel());
  speicher.Abwarten();
  EXPECT_EQ(Rechte(Datei()), 0600u);
  EXPECT_EQ(Rechte(fs::path(Datei()).parent_path()), 0700u);
}

TEST_F(Speicher, ATurnSentTwiceIsStoredOnce) {
  SqliteSpeicher speicher(Datei());
  const Spielsatz spiel = EinSpiel();
  const Zugsatz zug = EinZug(spiel, 1, spiel.beginn.utcMs);
  speicher.SpielSchreiben(spiel);
  speicher.ZugSchreiben(zug);
  speicher.ZugSchreiben(zug);
  EXPECT_EQ(speicher.LetzteZuege(10).size(), 1u);
}

TEST_F(Speicher, PerDayAndKindTasksMistakesHelpAndTheMedianThinkingTime) {
  SqliteSpeicher speicher(Datei());
  Spielsatz a = EinSpiel(), b = EinSpiel(a.beginn.utcMs + kTag);
  b.art = 205;
  speicher.SpielSchreiben(a);
  speicher.SpielSchreiben(b);
  const std::int64_t t = a.beginn.utcMs;
  // Day 1, kind 101: 4 answers (times 1000, 4000, 2000, 3000 -> median 2500), one wrong
  // press, one help, one time-out (a mistake, not in the median).
  speicher.ZugSchreiben(EinZug(a, 1, t, Handlung::Gedrueckt, true, 1000));
  speicher.ZugSchreiben(EinZug(a, 2, t, Handlung::Gedrueckt, false, 4000));
  speicher.ZugSchreiben(EinZug(a, 3, t, Handlung::Hilfe, std::nullopt, 100));
  speicher.ZugSchreiben(EinZug(a, 4, t, Handlung::Gepasst, true, 2000));
  speicher.ZugSchreiben(EinZug(a, 5, t, Handlung::Gedrueckt, true, 3000));
  speicher.ZugSchreiben(EinZug(a, 6, t, Handlung::Zeit, false, 30000));
  // Day 2, kind 205: three (median 700), a wrong pass; kind 101 once more (only a help).
  Zugsatz z = EinZug(b, 1, t + kTag, Handlung::Gepasst, false, 900);
  z.art = 205;
  speicher.ZugSchreiben(z);
  z = EinZug(b, 2, t + kTag, Handlung::Gedrueckt, true, 700);
  z.art = 205;
  speicher.ZugSchreiben(z);
  z = EinZug(b, 3, t + kTag, Handlung::Gedrueckt, true, 500);
  z.art = 205;
  speicher.ZugSchreiben(z);
  speicher.ZugSchreiben(EinZug(a, 7, t + kTag, Handlung::Hilfe, std::nullopt, 100));
  // The local date counts: 23:30 UTC is the next day at UTC+1.
  Zugsatz spaet = EinZug(a, 8, t - 8 * 3'600'000 + 23 * 3'600'000 + 30 * 60'000, Handlung::Gedrueckt, true, 1500);
  speicher.ZugSchreiben(spaet);

  const std::vector<Tageswert> erwartet = {
      {"2027-01-15", 101, 5, 2, 1, 2500},
      {"2027-01-16", 101, 1, 0, 1, 1500},
      {"2027-01-16", 205, 3, 1, 0, 700},
  };
  EXPECT_EQ(speicher.ProTagUndArt(), erwartet);
}

// Version 0 is an empty file or a database without the log's tables; each
// step of the schema from each older version ends at the program's version,
// and the records written then read back.
TEST_F(Speicher, TheSchemaComesFromEveryOlderVersion) {
  for (int von = 0; von < kSchemaVersion; ++von) {
    for (const bool leereDatei : {true, false}) {
      SCOPED_TRACE("from version " + std::to_string(von) + (leereDatei ? " (empty file)" : ""));
      const std::string datei = (ordner_.Pfad() / ("v" + std::to_string(von) + (leereDatei ? "l" : "d"))).string();
      if (von == 0 && leereDatei) {
        std::ofstream(datei).flush();
      } else {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(datei.c_str(), &db), SQLITE_OK);
        for (int v = 0; v < von; ++v) {
          ASSERT_EQ(sqlite3_exec(db, std::string(Migrationen()[v]).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_exec(db, ("PRAGMA user_version=" + std::to_string(von)).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE fremd (x); INSERT INTO fremd VALUES (7)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
      }
      SqliteSpeicher speicher(datei);
      const Spielsatz spiel = EinSpiel();
      speicher.SpielSchreiben(spiel);
      speicher.ZugSchreiben(EinZug(spiel, 1, spiel.beginn.utcMs));
      EXPECT_EQ(speicher.LetzteZuege(5).size(), 1u);
      EXPECT_EQ(speicher.NeueStoerung(), std::nullopt);
      EXPECT_EQ(Abfrage(datei, "PRAGMA user_version"), std::to_string(kSchemaVersion));
      if (!leereDatei) {
        EXPECT_EQ(Abfrage(datei, "SELECT x FROM fremd"), "7") << "nothing else touched";
      }
    }
  }
}

TEST_F(Speicher, AFileOfANewerVersionIsLeftAloneAndTold) {
  const std::string datei = (ordner_.Pfad() / "neu.sqlite").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(datei.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  const std::string vorher = Inhalt(datei);
  SqliteSpeicher speicher(datei);
  const Spielsatz spiel = EinSpiel();
  speicher.SpielSchreiben(spiel);
  speicher.Abwarten();
  const auto stoerung = speicher.NeueStoerung();
  ASSERT_TRUE(stoerung);
  EXPECT_EQ(stoerung->art, Stoerungsart::Fehler);
  EXPECT_TRUE(Inhalt(datei) == vorher) << "not touched";
}

// A file that is no database, or one cut short: moved aside under a new name
// (its bytes kept), told once, and a fresh log begun with the record.
TEST_F(Speicher, ADamagedFileIsMovedAsideAndAFreshOneBegun) {
  struct Fall {
    const char* name;
    std::function<std::string(const std::string&)> verderben;  // the bytes of the damaged file
  };
  const Fall faelle[] = {
      {"garbage", [](const std::string&) { return std::string(5000, 'x'); }},
      {"a header only", [](const std::string& gut) { return gut.substr(0, 100); }},
      {"truncated", [](const std::string& gut) { return gut.substr(0, gut.size() / 2); }},
      {"pages overwritten",
       [](const std::string& gut) {
         std::string b = gut;
         for (std::size_t i = 4096; i < b.size(); i += 7) b[i] = static_cast<char>(i);
         return b;
       }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    fs::remove_all(ordner_.Pfad() / "daten");
    std::string gut;
    {
      SqliteSpeicher speicher(Datei());
      const Spielsatz spiel = EinSpiel();
      speicher.SpielSchreiben(spiel);
      for (int i = 1; i <= 200; ++i) speicher.ZugSchreiben(EinZug(spiel, i, spiel.beginn.utcMs + i));
    }
    {
      // Checkpointed into the file itself, as at the end of a run.
      sqlite3* db = nullptr;
      sqlite3_open(Datei().c_str(), &db);
      sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      gut = Inhalt(Datei());
    }
    const std::string schlecht = fall.verderben(gut);
    std::ofstream(Datei(), std::ios::binary | std::ios::trunc) << schlecht;

    SqliteSpeicher speicher(Datei());
    const Spielsatz spiel = EinSpiel();
    speicher.SpielSchreiben(spiel);
    speicher.ZugSchreiben(EinZug(spiel, 1, spiel.beginn.utcMs));
    EXPECT_EQ(speicher.LetzteZuege(500).size(), 1u) << "a fresh log";
    const auto stoerung = speicher.NeueStoerung();
    ASSERT_TRUE(stoerung);
    EXPECT_EQ(stoerung->art, Stoerungsart::Beschaedigt);
    EXPECT_TRUE(stoerung->beiseite.starts_with(Datei() + ".beschaedigt-")) << stoerung->beiseite;
    EXPECT_TRUE(Inhalt(stoerung->beiseite) == schlecht) << "kept byte for byte";
    EXPECT_NE(StoerungsText(*stoerung).find(stoerung->beiseite), std::string::npos);
    EXPECT_EQ(speicher.NeueStoerung(), std::nullopt) << "told once";
    EXPECT_EQ(Abfrage(Datei(), "PRAGMA integrity_check"), "ok");
  }
}

// Full: the file may not grow (SQLite reports a full disk with the same
// result); the log so far is intact, the turn waits and is written once
// there is room, and the fault is told once.
TEST_F(Speicher, AFullDiskKeepsTheLogAndTheTurnsThatWait) {
  {
    SqliteSpeicher speicher(Datei());
    const Spielsatz spiel = EinSpiel();
    speicher.SpielSchreiben(spiel);
    speicher.ZugSchreiben(EinZug(spiel, 1, spiel.beginn.utcMs));
  }
  const int seiten = std::stoi(Abfrage(Datei(), "PRAGMA page_count"));
  SqliteSpeicher::Optionen voll;
  voll.hoechstSeiten = seiten;
  std::vector<Zugsatz> zuege;
  {
    SqliteSpeicher speicher(Datei(), voll);
    const Spielsatz spiel = EinSpiel();
    speicher.SpielSchreiben(spiel);
    for (int i = 1; i <= 300; ++i) {
      zuege.push_back(EinZug(spiel, i, spiel.beginn.utcMs + i));
      zuege.back().aufgabe = std::string(200, 'a');
      speicher.ZugSchreiben(zuege.back());
    }
    speicher.Abwarten();
    const auto stoerung = speicher.NeueStoerung();
    ASSERT_TRUE(stoerung);
    EXPECT_EQ(stoerung->art, Stoerungsart::Voll) << stoerung->technisch;
    EXPECT_EQ(speicher.NeueStoerung(), std::nullopt) << "told once";
    EXPECT_LT(speicher.LetzteZuege(1000).size(), 301u);
  }
  EXPECT_EQ(Abfrage(Datei(), "PRAGMA integrity_check"), "ok");
  EXPECT_GE(std::stoi(Abfrage(Datei(), "SELECT count(*) FROM zug")), 1) << "the log so far is there";
}

// A real full disk: a tmpfs of 512 KiB (mounted for the test, as root only),
// filled up by another file. The fault is told once, the file stays intact,
// and once there is room again the turns that waited go in with the next.
TEST_F(Speicher, ARealFullDiskIsToldAndTheTurnsWaitForRoom) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  const fs::path platte = ordner_.Pfad() / "platte";
  fs::create_directory(platte);
  if (::mount("tmpfs", platte.c_str(), "tmpfs", 0, "size=512k") != 0) {
    GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
  }
  struct Aushaengen {
    fs::path p;
    ~Aushaengen() { ::umount2(p.c_str(), MNT_DETACH); }
  } aushaengen{platte};
  const std::string datei = (platte / "telvarin" / "uebungsprotokoll.sqlite").string();
  SqliteSpeicher speicher(datei);
  const Spielsatz spiel = EinSpiel();
  speicher.SpielSchreiben(spiel);
  speicher.ZugSchreiben(EinZug(spiel, 1, spiel.beginn.utcMs));
  speicher.Abwarten();
  ASSERT_EQ(speicher.NeueStoerung(), std::nullopt);
  {
    std::ofstream voll(platte / "fuellung", std::ios::binary);
    const std::string block(4096, 'f');
    while (voll.write(block.data(), block.size()) && voll.flush()) {
    }
  }
  for (int i = 2; i <= 60; ++i) {
    Zugsatz z = EinZug(spiel, i, spiel.beginn.utcMs + i);
    z.aufgabe = std::string(500, 'a');
    speicher.ZugSchreiben(z);
  }
  speicher.Abwarten();
  const auto stoerung = speicher.NeueStoerung();
  ASSERT_TRUE(stoerung) << "the disk filled up";
  EXPECT_EQ(stoerung->art, Stoerungsart::Voll) << stoerung->technisch;
  fs::remove(platte / "fuellung");
  speicher.ZugSchreiben(EinZug(spiel, 61, spiel.beginn.utcMs + 61));
  EXPECT_EQ(speicher.LetzteZuege(100).size(), 61u) << "the turns that waited went in";
  EXPECT_EQ(speicher.NeueStoerung(), std::nullopt) << "told once";
  EXPECT_EQ(Abfrage(datei, "PRAGMA integrity_check"), "ok");
}

// Another process holds the file: the turn waits and goes in once it lets go.
TEST_F(Speicher, AFileThatAnotherProcessHoldsIsToldAndWrittenLater) {
  {
    SqliteSpeicher speicher(Datei());
    speicher.SpielSchreiben(EinSpiel());
  }
  int halten[2], los[2];
  ASSERT_EQ(::pipe(halten), 0);
  ASSERT_EQ(::pipe(los), 0);
  const pid_t andere = ::fork();
  if (andere == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(Datei().c_str(), &db);
    const bool gut = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    char c = gut ? 'h' : 'f';
    if (::write(halten[1], &c, 1) != 1) _exit(2);
    if (::read(los[0], &c, 1) != 1) _exit(2);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(halten[0], &c, 1), 1);
  ASSERT_EQ(c, 'h') << "the other process holds the file";
  SqliteSpeicher::Optionen kurz;
  kurz.sperreWartenMs = 100;
  SqliteSpeicher speicher(Datei(), kurz);
  const Spielsatz spiel = EinSpiel();
  speicher.SpielSchreiben(spiel);
  speicher.ZugSchreiben(EinZug(spiel, 1, spiel.beginn.utcMs));
  speicher.Abwarten();
  const auto stoerung = speicher.NeueStoerung();
  ASSERT_TRUE(stoerung);
  EXPECT_EQ(stoerung->art, Stoerungsart::Gesperrt) << stoerung->technisch;
  c = 'l';
  ASSERT_EQ(::write(los[1], &c, 1), 1);
  int status = 0;
  ::waitpid(andere, &status, 0);
  speicher.ZugSchreiben(EinZug(spiel, 2, spiel.beginn.utcMs + 1));
  EXPECT_EQ(speicher.LetzteZuege(10).size(), 2u) << "the waiting turn went in with the next";
  EXPECT_EQ(speicher.NeueStoerung(), std::nullopt);
}

// A folder that may not be made or written, a file that may not be written:
// the store says so and takes records all the same.
TEST_F(Speicher, AFolderOrAFileThatMayNotBeWrittenIsTold) {
  fs::permissions(ordner_.Pfad(), fs::perms::all);
  fs::create_directories(ordner_.Pfad() / "fremd");
  fs::permissions(ordner_.Pfad() / "fremd", fs::perms::owner_all | fs::perms::group_read |
                                               fs::perms::group_exec | fs::perms::others_read |
                                               fs::perms::others_exec);
  const std::string ordnerDatei = (ordner_.Pfad() / "fremd" / "telvarin" / "p.sqlite").string();
  {
    SqliteSpeicher speicher(Datei());
    speicher.SpielSchreiben(EinSpiel());
  }
  fs::permissions(fs::path(Datei()).parent_path(), fs::perms::all);
  fs::permissions(fs::path(Datei()).parent_path().parent_path(), fs::perms::all);
  fs::permissions(Datei(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  const std::string lesbar = Datei();
  struct Fall {
    std::string datei;
    Stoerungsart art;
  };
  for (const Fall& fall : {Fall{ordnerDatei, Stoerungsart::OrdnerNichtSchreibbar},
                           Fall{lesbar, Stoerungsart::NurLesbar}}) {
    SCOPED_TRACE(fall.datei);
    EXPECT_EQ(OhneRechte([&]() -> std::string {
                SqliteSpeicher speicher(fall.datei);
                const Spielsatz spiel = EinSpiel();
                speicher.SpielSchreiben(spiel);
                speicher.ZugSchreiben(EinZug(spiel, 1, spiel.beginn.utcMs));
                speicher.Abwarten();
                const auto s = speicher.NeueStoerung();
                if (!s) return "no fault told";
                if (s->art != fall.art) return "fault " + std::to_string(static_cast<int>(s->art)) + ": " + s->technisch;
                if (speicher.NeueStoerung()) return "told twice";
                return {};
              }),
              "");
  }
  EXPECT_EQ(Abfrage(lesbar, "SELECT count(*) FROM spiel"), "1");
}

// A network file system: a rollback journal; a local one: WAL.
TEST_F(Speicher, ANetworkFileSystemGetsARollbackJournal) {
  EXPECT_TRUE(IstNetzdateisystem(0x6969));
  EXPECT_TRUE(IstNetzdateisystem(static_cast<long>(0xff534d42)));
  EXPECT_FALSE(IstNetzdateisystem(0xef53)) << "ext4";
  EXPECT_FALSE(IstNetzdateisystem(0x01021994)) << "tmpfs";
  for (const bool netz : {false, true}) {
    SqliteSpeicher::Optionen o;
    o.wieNetz = netz;
    const std::string datei = (ordner_.Pfad() / (netz ? "netz" : "ort")).string();
    SqliteSpeicher speicher(datei, o);
    speicher.SpielSchreiben(EinSpiel());
    EXPECT_EQ(speicher.Journal(), netz ? "delete" : "wal");
  }
}

// Which network mounts keep their locks on this machine, read from
// /proc/self/mountinfo's lines: the folder's mount is the longest mount point
// above it.
TEST(Netzlaufwerk, AMountWhoseLocksDoNotReachTheServerIsFound) {
  const std::string zeilen =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "40 22 0:50 / /home rw,relatime shared:20 - nfs4 srv:/home rw,vers=4.2,local_lock=none\n"
      "41 40 0:51 / /home/alt rw,relatime shared:21 - nfs srv:/alt rw,vers=3,nolock\n"
      "42 40 0:52 / /home/mit\\040leer rw - nfs srv:/x rw,vers=4.1,local_lock=all\n"
      "43 22 0:53 / /smb rw,relatime - cifs //srv/h rw,vers=3.1.1,nobrl,cache=strict\n"
      "44 22 0:54 / /smb2 rw,relatime - cifs //srv/g rw,vers=3.1.1,cache=strict\n"
      "45 40 0:55 / /home/posix rw - nfs srv:/p rw,local_lock=posix\n"
      "46 40 0:56 / /home/flock rw - nfs srv:/f rw,local_lock=flock\n";
  struct Fall {
    const char* ordner;
    std::optional<std::string> grund;
  };
  const Fall faelle[] = {
      {"/var/lib/x", std::nullopt},
      {"/home/mia/.local/share/telvarin", std::nullopt},
      {"/home/alt/mia/.local/share/telvarin", "nfs nolock"},
      {"/home/alter/mia", std::nullopt},
      {"/home/mit leer/mia", "nfs local_lock=all"},
      {"/smb/mia", "cifs nobrl"},
      {"/smb2/mia", std::nullopt},
      {"/home/posix/mia", "nfs local_lock=posix"},
      {"/home/flock/mia", std::nullopt},
  };
  for (const Fall& fall : faelle) EXPECT_EQ(OhneSperren(zeilen, fall.ordner), fall.grund) << fall.ordner;
  EXPECT_EQ(OhneSperren("", "/home/mia"), std::nullopt);
  EXPECT_EQ(OhneSperren("kaputt\n1 2\n", "/home/mia"), std::nullopt);
}

// On such a mount the store writes nothing, not even a fresh file, and says why once.
TEST_F(Speicher, OnANetworkMountWithoutLocksNothingIsWritten) {
  SqliteSpeicher::Optionen o;
  o.wieNetz = true;
  o.mountinfo = "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n40 22 0:50 / " + ordner_.Pfad().string() +
                " rw - nfs srv:/home rw,vers=3,nolock\n";
  SqliteSpeicher speicher(Datei(), o);
  speicher.SpielSchreiben(EinSpiel());
  speicher.Abwarten();
  const auto stoerung = speicher.NeueStoerung();
  ASSERT_TRUE(stoerung);
  EXPECT_EQ(stoerung->art, Stoerungsart::OhneSperren);
  EXPECT_NE(stoerung->technisch.find("nfs nolock"), std::string::npos) << stoerung->technisch;
  EXPECT_NE(StoerungsText(*stoerung).find("Netzlaufwerk ohne Dateisperren"), std::string::npos);
  EXPECT_FALSE(fs::exists(Datei()));
}

TEST_F(Speicher, DeletingRemovesTheFileAndItsJournalAndPausingKeepsIt) {
  SqliteSpeicher speicher(Datei());
  EXPECT_FALSE(ProtokollGefuehrt(Datei()));
  speicher.SpielSchreiben(EinSpiel());
  speicher.Abwarten();
  EXPECT_TRUE(ProtokollGefuehrt(Datei()));
  speicher.Pausieren();
  EXPECT_FALSE(ProtokollGefuehrt(Datei())) << "kept, but switched off";
  EXPECT_EQ(speicher.AlleSpiele().size(), 1u);
  speicher.SpielSchreiben(EinSpiel());
  speicher.Abwarten();
  EXPECT_TRUE(ProtokollGefuehrt(Datei())) << "a record switches it on again";
  ASSERT_TRUE(fs::exists(Datei() + "-wal"));
  EXPECT_TRUE(speicher.Loeschen());
  for (const char* neben : {"", "-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(Datei() + neben)) << neben;
  EXPECT_FALSE(ProtokollGefuehrt(Datei()));
}

// kill -9 right after a turn was written: every turn whose commit was done is
// in the file, and the file is intact.
TEST_F(Speicher, KillNineRightAfterATurnLosesNothingWritten) {
  for (const bool netz : {false, true}) {
    SCOPED_TRACE(netz ? "rollback journal" : "WAL");
    fs::remove_all(ordner_.Pfad() / "daten");
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    if (kind == 0) {
      ::close(rohr[0]);
      SqliteSpeicher::Optionen o;
      o.wieNetz = netz;
      SqliteSpeicher speicher(Datei(), o);
      const Spielsatz spiel = EinSpiel();
      speicher.SpielSchreiben(spiel);
      for (int i = 1;; ++i) {
        speicher.ZugSchreiben(EinZug(spiel, i, spiel.beginn.utcMs + i));
        speicher.Abwarten();
        if (::write(rohr[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    ::close(rohr[1]);
    int geschrieben = 0;
    for (int i; geschrieben < 40 && ::read(rohr[0], &i, sizeof i) == sizeof i;) geschrieben = i;
    ::kill(kind, SIGKILL);
    int status = 0;
    ::waitpid(kind, &status, 0);
    ::close(rohr[0]);
    ASSERT_EQ(geschrieben, 40);
    EXPECT_EQ(Abfrage(Datei(), "PRAGMA integrity_check"), "ok");
    EXPECT_GE(std::stoi(Abfrage(Datei(), "SELECT count(*) FROM zug")), geschrieben);
    EXPECT_EQ(Abfrage(Datei(), "SELECT count(*) FROM zug WHERE nr <= 40"), "40");
  }
}

TEST(Protokollpfad, XdgDataHomeElseHome) {
  {
    Umgebung x("XDG_DATA_HOME", "/daten/mia");
    EXPECT_EQ(StandardProtokolldatei(), "/daten/mia/telvarin/uebungsprotokoll.sqlite");
  }
  Umgebung h("HOME", "/home/mia");
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relativ/pfad"}) {
    Umgebung x("XDG_DATA_HOME", xdg);
    EXPECT_EQ(StandardProtokolldatei(), "/home/mia/.local/share/telvarin/uebungsprotokoll.sqlite");
  }
}

}  // namespace
