// SPDX-License-Identifier: GPL-3.0-or-later
// Entry of the end-to-end tests: a core application for QProcess, no display
// of its own (every test starts one).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/support/ausgang.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return Ausgang(RUN_ALL_TESTS());
}
