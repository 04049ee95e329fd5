// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/dialoge.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

// A game message is shown again until it is confirmed with OK, but not past
// the program's end: once the application quits, every dialog returns at
// once, and the loop would spin for ever.
TEST(BisOk, RepeatsUntilOkAndGivesUpWhenTheApplicationQuits) {
  int gezeigt = 0;
  BisOk([&] { return ++gezeigt < 3 ? Antwort::Abgebrochen : Antwort::Ok; });
  EXPECT_EQ(gezeigt, 3);

  AnwendungsendeBeobachten();
  gezeigt = 0;
  BisOk([&] {
    if (++gezeigt == 2) {
      // The quit as the application-wide watch sees it; sent to another
      // object, so that this test process's own event loops keep working.
      QObject irgendwer;
      QEvent ende(QEvent::Quit);
      QCoreApplication::sendEvent(&irgendwer, &ende);
    }
    return gezeigt < 1000 ? Antwort::Abgebrochen : Antwort::Ok;
  });
  EXPECT_EQ(gezeigt, 2);
  EXPECT_TRUE(AnwendungEndet());
  SetzeAnwendungEndet(false);
}

}  // namespace
