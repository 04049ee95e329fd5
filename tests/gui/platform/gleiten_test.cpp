// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/gleiten.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>

#include <cstdlib>
#include <vector>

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

struct Fall {
  const char* name;
  std::int32_t tempo;
  Punkt start, ziel;
  std::vector<Punkt> wege;  ///< every pointer position, the start first
  int durchgaenge;          ///< passes of the glide loop
};

// Steps of Cursortempo along the longer remaining distance, one pixel along the
// shorter one after each run of steps, the ratio taken afresh every pass; the
// glide stops once both distances are at most Cursortempo + 5.
TEST_F(Gleiten, MovesThePointerAlongTheBentPath) {
  const Fall faelle[] = {
      {"diagonal, mostly along x",
       2,
       {0, 0},
       {20, 8},
       {{0, 0}, {2, 0}, {4, 0}, {6, 1}, {8, 1}, {10, 2}, {12, 2}, {14, 3}},
       4},
      {"up and left, mostly along y",
       3,
       {100, 100},
       {90, 60},
       {{100, 100},
        {100, 97},
        {100, 94},
        {100, 91},
        {100, 88},
        {99, 85},
        {99, 82},
        {99, 79},
        {98, 76},
        {98, 73},
        {97, 70},
        {96, 67}},
       5},
      // dx counts as 1: all 20 steps go along y in one pass, swinging around 20.
      {"pure vertical, swinging",
       3,
       {50, 0},
       {50, 20},
       {{50, 0},  {50, 3},  {50, 6},  {50, 9},  {50, 12}, {50, 15}, {50, 18},
        {50, 21}, {50, 18}, {50, 21}, {50, 18}, {50, 21}, {50, 18}, {50, 21},
        {50, 18}, {50, 21}, {50, 18}, {50, 21}, {50, 18}, {50, 21}, {50, 18}},
       1},
      // A step lands on the target line: the pointer rests there.
      {"pure vertical, landing",
       4,
       {50, 0},
       {50, 20},
       {{50, 0},  {50, 4},  {50, 8},  {50, 12}, {50, 16}, {50, 20}, {50, 20},
        {50, 20}, {50, 20}, {50, 20}, {50, 20}, {50, 20}, {50, 20}, {50, 20},
        {50, 20}, {50, 20}, {50, 20}, {50, 20}, {50, 20}, {50, 20}, {50, 20}},
       1},
      // Within C + 5 on both axes: only placed at the start.
      {"already within reach", 1, {100, 100}, {106, 94}, {{100, 100}}, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Aufnahme a;
    auto& [takt, zeiger, handBeimWarten] = a;
    GleitenBisZumEnde(a, f.tempo, f.start.x, f.start.y, f.ziel.x, f.ziel.y);

    ASSERT_EQ(zeiger.wege.size(), f.wege.size());
    for (std::size_t i = 0; i < f.wege.size(); ++i) {
      EXPECT_EQ(zeiger.wege[i], f.wege[i])
          << "position " << i << " is (" << zeiger.wege[i].x << ", " << zeiger.wege[i].y << ")";
    }
    // One tick per step.
    const int schritte = static_cast<int>(f.wege.size()) - 1;
    EXPECT_EQ(takt.bedient, schritte);
    EXPECT_EQ(takt.jetzt, 16u * static_cast<std::uint32_t>(schritte));
    EXPECT_EQ(zeiger.gezeigt, f.durchgaenge);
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
