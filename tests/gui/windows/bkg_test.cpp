// SPDX-License-Identifier: GPL-3.0-or-later
// The backdrop: a borderless screen-sized window in the desktop colour that,
// once shown, runs the title window's modal showing exactly once and then
// closes itself.
#include "gui/windows/bkg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTest>

#include "gui/platform/bildschirm.h"
#include "gui/platform/palette.h"

namespace {

// Serves the event loop until an event posted now has been handled: by then
// everything posted before it has been handled too. False when it never came.
bool ZuvorGepostetesBedient() {
  QObject ziel;
  bool bedient = false;
  QMetaObject::invokeMethod(&ziel, [&] { bedient = true; }, Qt::QueuedConnection);
  return QTest::qWaitFor([&] { return bedient; });
}

class Hintergrund : public ::testing::Test {
 protected:
  Hintergrund() { SetzeBildschirmGroesse(QSize(800, 600)); }
  ~Hintergrund() override { SetzeBildschirmGroesse(std::nullopt); }
};

TEST_F(Hintergrund, BorderlessDesktopColouredAndAsLargeAsTheScreen) {
  TBackGr hintergrund;
  EXPECT_EQ(hintergrund.windowTitle(), "BackGround");
  EXPECT_TRUE(hintergrund.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(hintergrund.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(hintergrund.geometry(), QRect(0, 0, 800, 600));
  const QImage bild = hintergrund.grab().toImage();
  EXPECT_EQ(bild.pixelColor(400, 300), QFarbe(clBackground));
}

// Activation may be reported again and again (and not at all without a window
// manager): the title window is shown modally once; its end closes the backdrop.
TEST_F(Hintergrund, ShowsTheTitleWindowOnceThenCloses) {
  TBackGr hintergrund;
  int modal = 0;
  bool sichtbarDabei = false;
  hintergrund.TitelfensterModal = [&] {
    if (++modal > 1) return;  // a second showing: counted, not run again
    sichtbarDabei = hintergrund.isVisible();
    // More activations and showings while the title window is up.
    for (int i = 0; i < 3; ++i) {
      hintergrund.activateWindow();
      QEvent aktiviert(QEvent::ActivationChange);
      QApplication::sendEvent(&hintergrund, &aktiviert);
      hintergrund.hide();
      hintergrund.show();
      EXPECT_TRUE(ZuvorGepostetesBedient());
    }
  };
  hintergrund.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !hintergrund.isVisible(); }))
      << "the backdrop is still open";
  EXPECT_TRUE(ZuvorGepostetesBedient());
  EXPECT_EQ(modal, 1);
  EXPECT_TRUE(sichtbarDabei);
}

}  // namespace
