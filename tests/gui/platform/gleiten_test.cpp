// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/gleiten.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>

#include <cstdlib>
#include <vector>

#include "core/geometrie/gleitweg.h"
#include "tests/support/doubles.h"

namespace {

class Gleiten : public ::testing::Test {};

/// A recording clock and pointer for a glide.
struct Aufnahme {
  Aufnahme() {
    takt.beimBedienen = [this] { handBeimWarten.push_back(zeiger.hand); };
  }
  TaktDouble takt;
  ZeigerDouble zeiger;
  std::vector<int> handBeimWarten;  ///< hand-cursor depth at every served wait
};

/// Starts a glide and serves the event loop until it has ended, within 10 s.
void GleitenBisZumEnde(Aufnahme& a, std::int32_t tempo, std::int32_t x, std::int32_t y,
                       std::int32_t zx, std::int32_t zy) {
  QObject kontext;
  bool fertig = false;
  CursorGleiten(&kontext, a.takt, a.zeiger, tempo, x, y, zx, zy, [&] { fertig = true; });
  EXPECT_FALSE(fertig) << "the end comes from the event loop";
  const QDeadlineTimer frist(10000);
  while (!fertig && !frist.hasExpired()) QCoreApplication::processEvents();
  EXPECT_TRUE(fertig) << "the glide did not end within 10 s";
}

// The glide sets the pointer to its start and then to each point of the path
// (Gleitweg, whose points the core's tests fix), one per tick of the clock,
// shows the pointer at the end of each pass, and holds the hand shape from
// its start to its end.
TEST_F(Gleiten, MovesThePointerAlongThePathOneTickAStep) {
  struct Fall {
    const char* name;
    std::int32_t tempo;
    Punkt start, ziel;
  } const faelle[] = {
      {"diagonal, mostly along x", 2, {0, 0}, {20, 8}},
      {"up and left, mostly along y", 3, {100, 100}, {90, 60}},
      {"pure vertical, swinging round the target", 3, {50, 0}, {50, 20}},
      {"a long way on a large screen", 1, {2500, 1400}, {40, 30}},
      {"already within reach", 1, {100, 100}, {106, 94}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Aufnahme a;
    auto& [takt, zeiger, handBeimWarten] = a;
    GleitenBisZumEnde(a, f.tempo, f.start.x, f.start.y, f.ziel.x, f.ziel.y);

    const std::vector<Gleitschritt> weg = Gleitweg(f.start, f.ziel, f.tempo);
    std::vector<Punkt> erwartet{f.start};
    int durchgaenge = 0;
    for (const Gleitschritt& s : weg) {
      erwartet.push_back(s.punkt);
      durchgaenge += s.durchgangEnde;
    }
    EXPECT_EQ(zeiger.wege, erwartet);
    // One tick per step.
    const int schritte = static_cast<int>(weg.size());
    EXPECT_EQ(takt.bedient, schritte);
    EXPECT_EQ(takt.jetzt, 16u * static_cast<std::uint32_t>(schritte));
    EXPECT_EQ(zeiger.gezeigt, durchgaenge);
    // The hand pointer for the whole glide, the old shape after it.
    EXPECT_EQ(handBeimWarten, std::vector<int>(static_cast<std::size_t>(schritte), 1));
    EXPECT_EQ(zeiger.handJemals, 1);
    EXPECT_EQ(zeiger.hand, 0);
  }
}

// A speed below 1 would never arrive; the glide then moves as with speed 1.
TEST_F(Gleiten, ArrivesEvenWithASpeedBelowOne) {
  Aufnahme a;
  const ZeigerDouble& zeiger = a.zeiger;
  GleitenBisZumEnde(a, 0, 0, 0, 30, 12);
  ASSERT_FALSE(zeiger.wege.empty());
  EXPECT_EQ(zeiger.wege[1], (Punkt{1, 0}));
  EXPECT_LE(std::abs(zeiger.pos.x - 30), 6);
  EXPECT_LE(std::abs(zeiger.pos.y - 12), 7);  // the last one-pixel move is not shown
  EXPECT_EQ(zeiger.hand, 0);
}

// A glide whose window goes away stops there: the pointer keeps its place,
// its shape comes back, and nothing runs for the window any more.
TEST_F(Gleiten, StopsWhenItsContextGoesAway) {
  Aufnahme a, zweite;
  bool fertig = false;
  QObject bleibt;
  {
    QObject kontext;
    CursorGleiten(&kontext, a.takt, a.zeiger, 1, 0, 0, 300, 0, [&] { fertig = true; });
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(a.zeiger.hand, 1);
    EXPECT_GT(a.zeiger.wege.size(), 2u) << "the glide was under way";
  }
  const std::size_t schritte = a.zeiger.wege.size();
  // A second glide, whose window stays, moves on meanwhile: the event loop
  // served what was due.
  CursorGleiten(&bleibt, zweite.takt, zweite.zeiger, 1, 0, 0, 300, 0, [] {});
  const QDeadlineTimer frist(10000);
  while (zweite.zeiger.wege.size() < 30 && !frist.hasExpired()) QCoreApplication::processEvents();
  ASSERT_GE(zweite.zeiger.wege.size(), 30u);
  EXPECT_EQ(a.zeiger.wege.size(), schritte);
  EXPECT_LT(a.zeiger.pos.x, 294);
  EXPECT_EQ(a.zeiger.hand, 0);
  EXPECT_FALSE(fertig);
}

}  // namespace
