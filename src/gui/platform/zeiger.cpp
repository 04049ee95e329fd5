// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/zeiger.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#ifdef TELVARIN_XCB
#include <xcb/xcb.h>
#endif

namespace {

#ifdef TELVARIN_XCB
// The root window of the X screen the program shows on (the screen of DISPLAY).
xcb_window_t Wurzel(xcb_connection_t* verbindung) {
  char* rechner = nullptr;
  int anzeige = 0, bildschirm = 0;
  if (xcb_parse_display(nullptr, &rechner, &anzeige, &bildschirm) == 0) bildschirm = 0;
  std::free(rechner);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(verbindung));
  for (; it.rem > 1 && bildschirm > 0; --bildschirm) xcb_screen_next(&it);
  return it.rem > 0 ? it.data->root : XCB_NONE;
}

// The pixel ratio shared by all screens, or 0 when they differ.
qreal GemeinsamesVerhaeltnis() {
  qreal verhaeltnis = 0;
  for (const QScreen* s : QGuiApplication::screens()) {
    if (verhaeltnis != 0 && s->devicePixelRatio() != verhaeltnis) return 0;
    verhaeltnis = s->devicePixelRatio();
  }
  return verhaeltnis;
}

// On X11 the pointer is warped directly. QCursor::setPos first asks the server
// twice where the pointer is, and waiting for those two answers costs several
// times what the rest of a glide step does, at 62 steps a second.
bool Warpen(std::int32_t x, std::int32_t y) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return false;
  // Device pixels are logical ones times the ratio when every screen has the
  // same one (how X11 desktops scale); otherwise Qt converts.
  const qreal verhaeltnis = GemeinsamesVerhaeltnis();
  if (verhaeltnis == 0) return false;
  xcb_connection_t* verbindung = x11->connection();
  static const xcb_window_t wurzel = Wurzel(verbindung);
  if (wurzel == XCB_NONE) return false;
  xcb_warp_pointer(verbindung, XCB_NONE, wurzel, 0, 0, 0, 0,
                   static_cast<std::int16_t>(qRound(x * verhaeltnis)),
                   static_cast<std::int16_t>(qRound(y * verhaeltnis)));
  xcb_flush(verbindung);
  return true;
}
#else
bool Warpen(std::int32_t, std::int32_t) { return false; }
#endif

class QtZeiger final : public Zeiger {
 public:
  Punkt Position() override {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
  }
  // Elsewhere through Qt; Wayland ignores it.
  void Setzen(std::int32_t x, std::int32_t y) override {
    if (!Warpen(x, y)) QCursor::setPos(x, y);
  }
  void HandAn() override { QGuiApplication::setOverrideCursor(Qt::PointingHandCursor); }
  // A glide cut short by the program's end lets go of the shape only once the
  // application, and the shape with it, has gone: nothing to restore then.
  void FormZurueck() override {
    if (qGuiApp) QGuiApplication::restoreOverrideCursor();
  }
  // Qt never hides the pointer behind the program's back: nothing to undo.
  void Zeigen() override {}
};

}  // namespace

Zeiger& EchterMauszeiger() {
  static QtZeiger echt;
  return echt;
}
