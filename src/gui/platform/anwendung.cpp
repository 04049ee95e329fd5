#include "gui/platform/anwendung.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include "gui/platform/dialoge.h"
#include "gui/platform/palette.h"
#include "gui/platform/schrift.h"

void AnwendungEinrichten(QApplication& app) {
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
