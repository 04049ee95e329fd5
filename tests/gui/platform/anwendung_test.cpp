// SPDX-License-Identifier: GPL-3.0-or-later
// The shared look: after AnwendungEinrichten, Qt's own widget texts are German.
#include "gui/platform/anwendung.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QStyle>
#include <QTranslator>
#include <memory>

namespace {

// AnwendungEinrichten changes the whole application; what it changed comes
// back at the end, so that later tests see the application as before.
class Einrichtung {
 public:
  Einrichtung()
      : stil_(QApplication::style()->name()),
        palette_(QApplication::palette()),
        schrift_(QApplication::font()),
        sprache_(QLocale()) {
    AnwendungEinrichten(*qApp);
  }
  ~Einrichtung() {
    for (QTranslator* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
      QApplication::removeTranslator(t);
      delete t;
    }
    QApplication::setStyle(stil_);
    QApplication::setPalette(palette_);
    QApplication::setFont(schrift_);
    QLocale::setDefault(sprache_);
  }

 private:
  QString stil_;
  QPalette palette_;
  QFont schrift_;
  QLocale sprache_;
};

TEST(Anwendung, QtsOwnTextsAreGerman) {
  Einrichtung einrichtung;
  QLineEdit feld;
  std::unique_ptr<QMenu> menue(feld.createStandardContextMenu());
  QStringList texte;
  for (const QAction* a : menue->actions()) {
    if (!a->isSeparator()) texte << a->text().section('\t', 0, 0);
  }
  EXPECT_TRUE(texte.contains("&Rückgängig")) << texte.join(" | ").toStdString();
  EXPECT_TRUE(texte.contains("Alles auswählen")) << texte.join(" | ").toStdString();
  EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
}

}  // namespace
