// SPDX-License-Identifier: GPL-3.0-or-later
// "dauer": the computer plays against itself, game after game. One game to its
// end, and a soak of several games in a row that watches the process for
// growing memory, open files and X resources.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/e2e/telvarin.h"

namespace {

// With this seed the first player completes a line with its fifth move: a
// game of nine moves, a few seconds.
constexpr const char* kKurzeSaat = "1230";
// A game of the computer against itself, under load.
constexpr int kSpielMs = 60000;

// Whether the taken cells hold a full column, row or main diagonal.
bool VolleLinie(const std::vector<Feld>& genommen) {
  const auto hat = [&](Feld f) {
    return std::find(genommen.begin(), genommen.end(), f) != genommen.end();
  };
  const auto linie = [&](auto feld) {
    for (int i = 1; i <= 5; ++i) {
      if (!hat(feld(i))) return false;
    }
    return true;
  };
  for (int j = 1; j <= 5; ++j) {
    if (linie([j](int i) { return Feld{j, i}; }) || linie([j](int i) { return Feld{i, j}; })) {
      return true;
    }
  }
  return linie([](int i) { return Feld{i, i}; }) || linie([](int i) { return Feld{6 - i, i}; });
}

class Dauer : public Telvarin {
 protected:
  explicit Dauer(QStringList werkzeuge = {"Xvfb", "xdotool", "xwininfo", "import"})
      : Telvarin(std::move(werkzeuge)) {}

  XFenster DauerStarten() {
    X().Umgebung().insert("TELVARIN_SEED", kKurzeSaat);
    Starten({"dauer"});
    return Waehlen("alt+g r", kBruchInGemischt);
  }

  // Waits for the computer's win message and confirms it.
  ::testing::AssertionResult SiegBestaetigen() {
    std::optional<XFenster> schade;
    if (!WarteBis([&] { return (schade = X().Fenster("Schade!")).has_value(); }, kSpielMs)) {
      return ::testing::AssertionFailure()
             << "no \"Schade!\"; running: " << (lauf->state() == QProcess::Running)
             << ", stderr: " << X().Fehlerausgabe(*lauf).toStdString();
    }
    X().Taste(*schade, "Return");
    if (!X().WarteBisWeg("Schade!")) return ::testing::AssertionFailure() << "not confirmed";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(Dauer, TheComputerPlaysBothSidesToAWin) {
  const XFenster spiel = DauerStarten();
  ASSERT_FALSE(spiel.id.isEmpty());
  ASSERT_TRUE(SiegBestaetigen());
  const QImage foto = X().Foto(spiel);
  const std::vector<Feld> links = Scheiben(foto, Brett::Links, kGelb);
  const std::vector<Feld> rechts = Scheiben(foto, Brett::Rechts, kGruen);
  EXPECT_FALSE(links.empty());
  EXPECT_FALSE(rechts.empty());
  EXPECT_TRUE(VolleLinie(links) || VolleLinie(rechts));
}

// "&Nochmal" in "dauer": the next game shows only its own boards from its
// first move on, not the discs and the full line of the game before. Taken
// during the computer's first glide of the new game: at most its first disc.
TEST_F(Dauer, NochmalShowsTheNewBoardsFromTheFirstMoveOn) {
  const QString protokoll = QDir(X().Ordner()).filePath("zuege.log");
  X().Umgebung().insert("TELVARIN_PROTOKOLL", protokoll);
  const XFenster spiel = DauerStarten();
  ASSERT_FALSE(spiel.id.isEmpty());
  ASSERT_TRUE(SiegBestaetigen());
  const QImage vorher = X().Foto(spiel);
  ASSERT_GE(
      Scheiben(vorher, Brett::Links, kGelb).size() + Scheiben(vorher, Brett::Rechts, kGruen).size(),
      9u);
  const auto zeilen = [&] {
    QFile datei(protokoll);
    return datei.open(QIODevice::ReadOnly) ? QString::fromUtf8(datei.readAll()) : QString();
  };
  const int spiele = static_cast<int>(zeilen().count("spiel art="));
  // The computer's moves begun in the new game so far.
  const auto zuege = [&] {
    const QString text = zeilen();
    return text.count("spiel art=") > spiele
               ? static_cast<int>(text.section("spiel art=", -1).count("computer-beginnt"))
               : 0;
  };
  X().Taste(spiel, "alt+n");
  // The first glide of the new game has begun.
  ASSERT_TRUE(WarteBis([&] { return zuege() >= 1; }));
  // Pictures until that move ends: the program may take a moment to put its
  // new boards on the screen, but not the whole move.
  QImage foto;
  int scheiben = 0;
  EXPECT_TRUE(WarteBis([&] {
    foto = X().Foto(spiel);
    const bool ersterZug = zuege() == 1;
    scheiben = static_cast<int>(Scheiben(foto, Brett::Links, kGelb).size() +
                                Scheiben(foto, Brett::Rechts, kGruen).size());
    return scheiben <= 1 || !ersterZug;
  }));
  EXPECT_LE(scheiben, 1) << "discs of the game before on the new boards";
  // Kept in the build folder for a look.
  foto.save(QStringLiteral(TELVARIN_ARTEFAKTE "/dauer_nochmal.png"));
  ASSERT_TRUE(SiegBestaetigen()) << "and the new game is played to its end";
}

// ---------------------------------------------------------------- soak

// What the process holds after a game.
struct Stand {
  long rssKb = 0;     ///< resident memory, /proc/PID/status VmRSS
  int dateien = 0;    ///< open file descriptors, /proc/PID/fd
  int fenster = 0;    ///< X windows of its connection (xrestop)
  int pixmaps = 0;    ///< X pixmaps
  int gcs = 0;        ///< X graphics contexts
  long pixmapKb = 0;  ///< memory of its pixmaps in the X server
};

long VmRssKb(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  const QRegularExpressionMatch m =
      QRegularExpression("^VmRSS:\\s*(\\d+) kB", QRegularExpression::MultilineOption)
          .match(QString::fromLatin1(status.readAll()));
  return m.hasMatch() ? m.captured(1).toLong() : -1;
}

int OffeneDateien(qint64 pid) {
  // Sockets and pipes are links to nowhere: System lists them too.
  return QDir(QStringLiteral("/proc/%1/fd").arg(pid))
      .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
      .size();
}

class Dauerlauf : public Dauer {
 protected:
  Dauerlauf() : Dauer({"Xvfb", "xdotool", "xwininfo", "import", "xrestop"}) {}

  // xrestop reports each client of the X server; the program's connection
  // carries its process id (from _NET_WM_PID; the name it shows is a window's).
  Stand Messen() const {
    Stand s;
    s.rssKb = VmRssKb(lauf->processId());
    s.dateien = OffeneDateien(lauf->processId());
    const QString bericht = X().Ausgabe("xrestop", {"-b", "-m", "1"});
    const QRegularExpression pid(QStringLiteral("\\( PID:\\s*%1\\s*\\):").arg(lauf->processId()));
    for (const QString& block : bericht.split(QRegularExpression("\\n(?=\\d+ - )"))) {
      if (!pid.match(block.section('\n', 0, 0)).hasMatch()) continue;
      const auto wert = [&](const char* feld) {
        return QRegularExpression(QStringLiteral("^\\s*%1\\s*:\\s*~?(\\d+)").arg(feld),
                                  QRegularExpression::MultilineOption)
            .match(block)
            .captured(1)
            .toLong();
      };
      s.fenster = static_cast<int>(wert("windows"));
      s.pixmaps = static_cast<int>(wert("pixmaps"));
      s.gcs = static_cast<int>(wert("GCs"));
      s.pixmapKb = wert("pixmap bytes") / 1024;
    }
    return s;
  }
};

std::string Zeile(int spiel, const Stand& s) {
  char text[200];
  std::snprintf(text, sizeof text,
                "after game %2d: VmRSS %6ld kB, fds %3d, X windows %3d, pixmaps %3d, GCs %3d, "
                "pixmap memory %6ld kB",
                spiel, s.rssKb, s.dateien, s.fenster, s.pixmaps, s.gcs, s.pixmapKb);
  return text;
}

// Game after game ("&Nochmal" as a teacher would press it) nothing piles up:
// from the second game on (the first one fills caches and pools), resident
// memory stays within a bound, and open files and X resources stay the same.
// With TELVARIN_SOAK_SPIELE of 10 and more the bound is 5 %; a short run
// allows 20 %, since allocator noise of a few hundred kilobytes would be a
// large share of the little that two games can grow.
TEST_F(Dauerlauf, GamesInARowGrowNeitherMemoryNorFilesNorXResources) {
  const char* anzahl = std::getenv("TELVARIN_SOAK_SPIELE");
  const int spiele = std::max(2, anzahl ? std::atoi(anzahl) : 3);
  const double grenze = spiele >= 10 ? 0.05 : 0.20;

  const XFenster spiel = DauerStarten();
  ASSERT_FALSE(spiel.id.isEmpty());
  std::vector<Stand> staende;
  for (int i = 1; i <= spiele; ++i) {
    ASSERT_TRUE(SiegBestaetigen()) << "game " << i;
    ASSERT_EQ(lauf->state(), QProcess::Running) << "game " << i;
    staende.push_back(Messen());
    std::printf("%s\n", Zeile(i, staende.back()).c_str());
    if (i < spiele) X().Taste(spiel, "alt+n");
  }

  const Stand& zwei = staende[1];
  const Stand& letzt = staende.back();
  RecordProperty("rss_kb_after_game_2", static_cast<int>(zwei.rssKb));
  RecordProperty("rss_kb_after_last_game", static_cast<int>(letzt.rssKb));
  ASSERT_GT(zwei.rssKb, 0);
  EXPECT_LE(letzt.rssKb, zwei.rssKb * (1.0 + grenze)) << Zeile(spiele, letzt);
  EXPECT_EQ(letzt.dateien, zwei.dateien);
  EXPECT_GT(zwei.fenster, 0) << "the program's X connection was not found";
  EXPECT_EQ(letzt.fenster, zwei.fenster);
  EXPECT_EQ(letzt.pixmaps, zwei.pixmaps);
  EXPECT_EQ(letzt.gcs, zwei.gcs);
  EXPECT_LE(letzt.pixmapKb, zwei.pixmapKb);
}

}  // namespace
