// SPDX-License-Identifier: GPL-3.0-or-later
// What a window tells the window manager and where it lies: the kinds give
// exactly their caption buttons; a designed place that does not fit moves
// onto the screen; a window without a minimise box comes back when minimised,
// unless the window it belongs to went with it.
#include "gui/platform/fenster.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QWidget>

#include "gui/platform/bildschirm.h"

namespace {

TEST(PlatzAufDemSchirm, TheDesignedPlaceWhereItFitsElseWhollyOnTheScreen) {
  struct Fall {
    const char* was;
    QPoint platz;
    QSize rahmen;
    QRect schirm;
    QPoint soll;
  } const faelle[] = {
      {"fits", {192, 109}, {516, 323}, {0, 0, 1024, 768}, {192, 109}},
      {"exactly to the edges", {0, 0}, {640, 480}, {0, 0, 640, 480}, {0, 0}},
      {"past the right edge", {192, 116}, {641, 418}, {0, 0, 800, 600}, {159, 116}},
      {"past the bottom edge", {50, 50}, {510, 600}, {0, 0, 800, 600}, {50, 0}},
      {"wider than the screen", {192, 116}, {641, 418}, {0, 0, 640, 480}, {0, 62}},
      {"larger than the screen", {27, 0}, {590, 446}, {0, 0, 320, 240}, {0, 0}},
      {"left of and above the screen", {-113, -20}, {552, 422}, {0, 0, 640, 480}, {0, 0}},
      {"below a panel", {10, 10}, {100, 100}, {0, 30, 1024, 738}, {10, 30}},
      {"beside a panel on the left", {0, 10}, {100, 100}, {48, 0, 976, 768}, {48, 10}},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(PlatzAufDemSchirm(f.platz, f.rahmen, f.schirm), f.soll) << f.was;
  }
}

// No kind has a maximise box; only the main windows can be minimised; the help
// window's caption has no button and no system menu at all; the backdrop has no frame.
TEST(Fensterart, EachKindHasExactlyTheButtonsOfItsDesign) {
  struct Fall {
    Fensterart art;
    bool systemmenue, minimieren, schliessen, rahmen;
  } const faelle[] = {
      {Fensterart::Hauptfenster, true, true, true, true},
      {Fensterart::Spielfenster, true, true, true, true},
      {Fensterart::Dialog, true, false, true, true},
      {Fensterart::OhneKnoepfe, false, false, false, true},
      {Fensterart::Hintergrund, false, false, false, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(static_cast<int>(f.art));
    QWidget fenster;
    FensterEinrichten(fenster, f.art);
    const Qt::WindowFlags flaggen = fenster.windowFlags();
    EXPECT_TRUE(fenster.isWindow());
    EXPECT_FALSE(flaggen & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(bool(flaggen & Qt::WindowSystemMenuHint), f.systemmenue);
    EXPECT_EQ(bool(flaggen & Qt::WindowMinimizeButtonHint), f.minimieren);
    EXPECT_EQ(bool(flaggen & Qt::WindowCloseButtonHint), f.schliessen);
    EXPECT_EQ(bool(flaggen & Qt::FramelessWindowHint), !f.rahmen);
  }
}

class Fensterplatz : public ::testing::Test {
 protected:
  Fensterplatz() { SetzeBildschirmGroesse(QSize(640, 480)); }
  ~Fensterplatz() override { SetzeBildschirmGroesse(std::nullopt); }
};

// The help window's designed place on a 640 x 480 screen: moved up and left
// until its frame lies wholly on it.
TEST_F(Fensterplatz, AWindowThatDoesNotFitIsMovedWhollyOntoTheScreen) {
  QDialog hilfe;
  FensterEinrichten(hilfe, Fensterart::OhneKnoepfe);
  hilfe.setFixedSize(631, 384);
  SetzePlatz(hilfe, QPoint(192, 116));
  hilfe.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&hilfe));
  const QSize rahmen = hilfe.frameGeometry().size();
  const QPoint soll(640 - rahmen.width(), 480 - rahmen.height());
  EXPECT_TRUE(QTest::qWaitFor([&] { return hilfe.frameGeometry().topLeft() == soll; }))
      << "at (" << hilfe.frameGeometry().x() << ", " << hilfe.frameGeometry().y() << ")";
}

// Wherever the window appeared first (a window manager places new windows
// where it likes), once shown it is moved to its designed place.
TEST_F(Fensterplatz, AWindowThatFitsLiesAtItsDesignedPlace) {
  QDialog einstellungen;
  FensterEinrichten(einstellungen, Fensterart::Dialog);
  einstellungen.setFixedSize(300, 200);
  SetzePlatz(einstellungen, QPoint(50, 60));
  einstellungen.move(0, 0);
  einstellungen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&einstellungen));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return einstellungen.frameGeometry().topLeft() == QPoint(50, 60); }))
      << "at (" << einstellungen.frameGeometry().x() << ", " << einstellungen.frameGeometry().y()
      << ")";
}

// A dialog without a minimise box that gets minimised comes back at once; a
// main window stays minimised, and a dialog that went with the window it
// belongs to comes back when that window does. A dialog of its own, minimised
// after them, comes back: by then the other dialog has had its turn.
TEST_F(Fensterplatz, AMinimisedWindowWithoutAMinimiseBoxComesBack) {
  QWidget haupt;
  FensterEinrichten(haupt, Fensterart::Spielfenster);
  haupt.setFixedSize(400, 300);
  QDialog hilfe;
  FensterEinrichten(hilfe, Fensterart::OhneKnoepfe);
  SetzeBesitzer(hilfe, &haupt);
  hilfe.setFixedSize(200, 100);
  QDialog eigener;
  FensterEinrichten(eigener, Fensterart::OhneKnoepfe);
  eigener.setFixedSize(100, 50);
  haupt.show();
  hilfe.show();
  eigener.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&hilfe));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&eigener));

  hilfe.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !hilfe.isMinimized(); }))
      << "a dialog without a minimise box stays minimised";

  haupt.setWindowState(Qt::WindowMinimized);
  hilfe.setWindowState(Qt::WindowMinimized);
  eigener.setWindowState(Qt::WindowMinimized);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !eigener.isMinimized(); }))
      << "a dialog that belongs to no window stays minimised";
  EXPECT_TRUE(haupt.isMinimized()) << "the game window may be minimised";
  EXPECT_TRUE(hilfe.isMinimized()) << "it stays with the window it belongs to";
  haupt.setWindowState(Qt::WindowNoState);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !hilfe.isMinimized(); }))
      << "it does not come back with its owner";
}

}  // namespace
