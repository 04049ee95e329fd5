// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exit status of a test program. When every test it ran was skipped (a
// tool it needs is missing) and none failed, it is 77, which ctest's
// SKIP_RETURN_CODE shows as skipped rather than passed (the number is set in
// tests/CMakeLists.txt).
#include <gtest/gtest.h>

constexpr int kAlleUebersprungen = TELVARIN_ALLE_UEBERSPRUNGEN;

inline int Ausgang(int ergebnis) {
  const ::testing::UnitTest& lauf = *::testing::UnitTest::GetInstance();
  const bool alleUebersprungen =
      lauf.test_to_run_count() > 0 && lauf.skipped_test_count() == lauf.test_to_run_count();
  return ergebnis == 0 && alleUebersprungen ? kAlleUebersprungen : ergebnis;
}
