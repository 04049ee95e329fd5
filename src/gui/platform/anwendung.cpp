// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/anwendung.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <QWindow>

#ifdef TELVARIN_XCB
#include <xcb/xcb.h>
#endif

#include "gui/platform/dialoge.h"
#include "gui/platform/palette.h"
#include "gui/platform/schrift.h"

namespace {

#ifdef TELVARIN_XCB
// A window of the program destroyed by another client (not closed: gone) leaves
// nothing to press and, were it the last, a process without a window for ever.
// The program ends then, as when its last window is closed.
class Fremdzerstoerung final : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr* /*ergebnis*/) override {
    if (art != "xcb_generic_event_t") return false;
    const auto* ereignis = static_cast<const xcb_generic_event_t*>(nachricht);
    if ((ereignis->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
    const auto* weg = static_cast<const xcb_destroy_notify_event_t*>(nachricht);
    // When Qt destroys a window itself, the window no longer has that id by now.
    for (const QWindow* fenster : QGuiApplication::topLevelWindows()) {
      if (fenster->handle() && fenster->winId() == weg->window && fenster->isVisible()) {
        QCoreApplication::quit();
        break;
      }
    }
    return false;
  }
};
#endif

}  // namespace

void AnwendungEinrichten(QApplication& app) {
#ifdef TELVARIN_XCB
  static Fremdzerstoerung fremdzerstoerung;
  app.installNativeEventFilter(&fremdzerstoerung);
#endif
  // A message that is repeated until OK gives up when the program ends.
  AnwendungsendeBeobachten();
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(FestePalette());
  QApplication::setFont(SchriftMitPixelHoehe("MS Sans Serif", 11));
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Qt's own texts (edit-field menus, standard buttons) in German.
  auto* uebersetzung = new QTranslator(&app);
  if (uebersetzung->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(uebersetzung);
  }
}
