// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's glide path without any pointer or clock: the positions one
// per tick, where each pass ends, and that every path arrives.
#include "core/geometrie/gleitweg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Fall {
  const char* name;
  std::int32_t tempo;
  Punkt start, ziel;
  std::vector<Punkt> punkte;           ///< the positions after the start
  std::vector<std::size_t> passEnden;  ///< indices of the last step of each pass
};

std::string Text(Punkt p) {
  std::ostringstream text;
  text << '(' << p.x << ", " << p.y << ')';
  return text.str();
}

// Steps of the speed along the longer remaining distance, one pixel along the
// shorter one after each run of steps (seen at the next step), the ratio taken
// afresh on every pass; the path ends once both distances are at most speed + 5.
TEST(Gleitweg, StepsAlongTheLongerDistanceAndBendsTowardTheTarget) {
  const Fall faelle[] = {
      {"mostly along x: runs of 2, 3 and 4 steps, with 8 the shorter distance",
       2,
       {0, 0},
       {20, 8},
       {{2, 0}, {4, 0}, {6, 1}, {8, 1}, {10, 2}, {12, 2}, {14, 3}},
       {1, 3, 5, 6}},
      {"up and left, mostly along y",
       3,
       {100, 100},
       {90, 60},
       {{100, 97},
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
       {3, 6, 8, 9, 10}},
      // dx counts as 1: all 20 steps go along y in one pass, swinging around 20.
      {"pure vertical, swinging round the target",
       3,
       {50, 0},
       {50, 20},
       {{50, 3},  {50, 6},  {50, 9},  {50, 12}, {50, 15}, {50, 18}, {50, 21},
        {50, 18}, {50, 21}, {50, 18}, {50, 21}, {50, 18}, {50, 21}, {50, 18},
        {50, 21}, {50, 18}, {50, 21}, {50, 18}, {50, 21}, {50, 18}},
       {19}},
      // A step lands on the target line: the pointer rests there.
      {"pure vertical, landing on the target",
       4,
       {50, 0},
       {50, 20},
       {{50, 4},  {50, 8},  {50, 12}, {50, 16}, {50, 20}, {50, 20}, {50, 20},
        {50, 20}, {50, 20}, {50, 20}, {50, 20}, {50, 20}, {50, 20}, {50, 20},
        {50, 20}, {50, 20}, {50, 20}, {50, 20}, {50, 20}, {50, 20}},
       {19}},
      {"within speed + 5 on both axes: no step", 1, {100, 100}, {106, 94}, {}, {}},
      {"a speed below 1 moves as with 1",
       0,
       {0, 0},
       {7, 0},
       {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}},
       {6}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::vector<Gleitschritt> weg = Gleitweg(f.start, f.ziel, f.tempo);
    ASSERT_EQ(weg.size(), f.punkte.size());
    std::vector<std::size_t> passEnden;
    for (std::size_t i = 0; i < weg.size(); ++i) {
      EXPECT_EQ(weg[i].punkt, f.punkte[i]) << "step " << i << " is " << Text(weg[i].punkt);
      if (weg[i].durchgangEnde) passEnden.push_back(i);
    }
    EXPECT_EQ(passEnden, f.passEnden);
  }
}

// Seeded starts, targets and speeds all over a large screen: every path ends
// within reach of its target, and no step moves more than the speed along one
// axis and one pixel along the other (the one-pixel move after a pass shows
// with the next step, on either axis).
TEST(Gleitweg, EveryPathArrivesInStepsOfTheSpeed) {
  std::mt19937 zufall(20110410);
  std::uniform_int_distribution<std::int32_t> ort(0, 2560), tempo(1, 9);
  for (int i = 0; i < 2000; ++i) {
    const Punkt start{ort(zufall), ort(zufall)}, ziel{ort(zufall), ort(zufall)};
    const std::int32_t C = tempo(zufall);
    SCOPED_TRACE(Text(start) + " to " + Text(ziel) + " at " + std::to_string(C));
    const std::vector<Gleitschritt> weg = Gleitweg(start, ziel, C);
    Punkt vorher = start;
    for (const Gleitschritt& s : weg) {
      const std::int32_t dx = std::abs(s.punkt.x - vorher.x), dy = std::abs(s.punkt.y - vorher.y);
      ASSERT_LE(std::max(dx, dy), C + 1) << Text(vorher) << " -> " << Text(s.punkt);
      ASSERT_LE(std::min(dx, dy), 1) << Text(vorher) << " -> " << Text(s.punkt);
      vorher = s.punkt;
    }
    // The last one-pixel move of the last pass is not shown: one more pixel of slack.
    const Punkt ende = weg.empty() ? start : weg.back().punkt;
    EXPECT_LE(std::abs(ende.x - ziel.x), C + 6);
    EXPECT_LE(std::abs(ende.y - ziel.y), C + 6);
    if (!weg.empty()) {
      EXPECT_TRUE(weg.back().durchgangEnde) << "the path ends with its pass";
    }
  }
}

}  // namespace
