// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/anwendung.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>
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
// nothing to press: a modal loop would run on for it, blocking the windows
// below, and a game would play on without a window. The program ends then.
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
        AnwendungBeenden();
        break;
      }
    }
    return false;
  }
};
#endif

}  // namespace

void AnwendungBeenden() {
  SetzeAnwendungEndet(true);
  // A handler that goes on once its modal loop has returned finds its window
  // hidden: the game starts no turn then. Hiding a dialog ends its modal loop,
  // also one that runs before the application's own loop.
  for (QWidget* fenster : QApplication::topLevelWidgets()) {
    if (fenster->isVisible()) fenster->hide();
  }
  QCoreApplication::exit(0);
}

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
