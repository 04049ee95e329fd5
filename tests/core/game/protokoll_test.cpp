// SPDX-License-Identifier: GPL-3.0-or-later
// The turn log never stops the program: a FIFO that nobody reads, one whose
// reader does not read, one whose reader went away. Each call that could wait
// runs with a deadline; should it wait, the test opens the FIFO's other end
// to free it and fails.
#include "core/game/protokoll.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "tests/support/umgebung.h"

namespace {

using namespace std::chrono_literals;

class Zugprotokoll : public ::testing::Test {
 protected:
  std::string Fifo() const {
    const std::string pfad = (ordner_.Pfad() / "fifo").string();
    EXPECT_EQ(::mkfifo(pfad.c_str(), 0600), 0);
    return pfad;
  }

  // Runs schritt, which must not wait; when it does, the FIFO gets its other
  // end (a reader, or a writer's end that is then read empty) until it is done.
  template <typename Schritt>
  ::testing::AssertionResult OhneWarten(const std::string& fifo, Schritt schritt) {
    auto lauf = std::async(std::launch::async, schritt);
    if (lauf.wait_for(5s) == std::future_status::ready) return ::testing::AssertionSuccess();
    const int ende = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    char puffer[4096];
    while (lauf.wait_for(10ms) != std::future_status::ready) {
      while (::read(ende, puffer, sizeof puffer) > 0) {
      }
    }
    ::close(ende);
    return ::testing::AssertionFailure() << "waited for more than 5 s on the FIFO";
  }

  Arbeitsordner ordner_;
};

TEST_F(Zugprotokoll, LinesAreAppendedToAFile) {
  ordner_.Schreiben("log", "alt\n");
  {
    DateiProtokoll log("log");
    ASSERT_TRUE(log.Offen());
    log.Zeile("spiel art=131");
    log.Zeile("aufgabe brett=1");
  }
  std::ostringstream inhalt;
  inhalt << std::ifstream(ordner_.Pfad() / "log").rdbuf();
  EXPECT_EQ(inhalt.str(), "alt\nspiel art=131\naufgabe brett=1\n");
}

// Opening a FIFO that nobody reads would wait for a reader: the log is not
// opened, and one line on standard error says so.
TEST_F(Zugprotokoll, AFifoThatNobodyReadsIsSkippedWithOneLine) {
  const std::string fifo = Fifo();
  Umgebung u("TELVARIN_PROTOKOLL", fifo.c_str());
  std::unique_ptr<Protokoll> log;
  ::testing::internal::CaptureStderr();
  const ::testing::AssertionResult gewartet =
      OhneWarten(fifo, [&] { log = ProtokollAusUmgebung(); });
  const std::string fehler = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(gewartet);
  EXPECT_EQ(log, nullptr);
  EXPECT_EQ(fehler, "telvarin: TELVARIN_PROTOKOLL: " + fifo + ": a FIFO that nobody reads\n");
}

// A reader that never reads: the FIFO fills up, and the lines it cannot take
// are dropped instead of waited for; those it took arrive whole. A reader that
// went away: writing gives up, and the program is not ended by SIGPIPE.
TEST_F(Zugprotokoll, AFullFifoAndOneWhoseReaderWentAwayNeverStopTheGame) {
  const std::string fifo = Fifo();
  const int leser = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(leser, 0);
  DateiProtokoll log(fifo);
  ASSERT_TRUE(log.Offen());
  const std::string zeile = "aufgabe brett=1 feld=3,3 frisch=0 computer=0";
  // Far more than a FIFO holds (64 KiB).
  ASSERT_TRUE(OhneWarten(fifo, [&] {
    for (int i = 0; i < 20000; ++i) log.Zeile(zeile);
  }));
  std::string gelesen;
  char puffer[4096];
  for (ssize_t n; (n = ::read(leser, puffer, sizeof puffer)) > 0;) gelesen.append(puffer, n);
  ASSERT_FALSE(gelesen.empty());
  EXPECT_LT(gelesen.size(), 20000 * (zeile.size() + 1));
  ASSERT_EQ(gelesen.size() % (zeile.size() + 1), 0u) << "half a line";
  EXPECT_EQ(gelesen.substr(0, zeile.size() + 1), zeile + "\n");

  ::close(leser);
  ASSERT_TRUE(OhneWarten(fifo, [&] { log.Zeile(zeile); }));
  EXPECT_FALSE(log.Offen()) << "the log goes on writing to a FIFO nobody reads";
}

}  // namespace
