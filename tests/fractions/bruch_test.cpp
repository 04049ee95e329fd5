/*
 * Checks ggT on one pair: 12 and 18 give 6.
 */
#include "fractions/bruch.h"

#include <gtest/gtest.h>

TEST(Bruch, SkeletonBuilds) { EXPECT_EQ(ggT(12, 18), 6); }
