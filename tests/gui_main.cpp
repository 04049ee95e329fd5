// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry for the Qt-based tests: one offscreen application per process.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/ausgang.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return Ausgang(RUN_ALL_TESTS());
}
