// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/dialoge.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QObject>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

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

// The dialog with typeset lines, under the offscreen platform: its lines in
// order with the picture between the texts (named for screen readers), "OK"
// the default, and how each way out answers.
class Satzdialog : public ::testing::Test {
 protected:
  Satzdialog() {
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter(&bild).fillRect(10, 10, 20, 4, Qt::black);
    meldung.zeilen = {{QStringLiteral("Schade! Das war leider falsch!"), {}, {}, {}},
                      {QStringLiteral("Du hast"), bild, QStringLiteral("gewählt."),
                       QStringLiteral("drei Achtel")}};
    meldung.weg = QStringLiteral("&So geht's");
    meldung.vorgelesen =
        QStringLiteral("Schade! Das war leider falsch! Du hast drei Achtel gewählt.");
  }

  // Shows the dialog; `tun` runs on it once it is up. Its answer.
  Antwort zeigen(const std::function<void(QDialog&)>& tun) {
    bool lief = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr) << "the dialog is up and modal";
      lief = true;
      tun(*box);
    });
    // A dialog that would not close fails here instead of hanging.
    bool wachte = false;
    QTimer wache;
    wache.setSingleShot(true);
    QObject::connect(&wache, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        wachte = true;
        box->done(QDialog::Rejected);
      }
    });
    wache.start(3000);
    const Antwort a = EchterDialogdienst().Satzdialog(meldung, QPoint(40, 50));
    EXPECT_TRUE(lief);
    EXPECT_FALSE(wachte) << "closed by the watchdog";
    return a;
  }
  static QPushButton* knopf(QDialog& box, const QString& text) {
    for (QPushButton* k : box.findChildren<QPushButton*>()) {
      if (k->text() == text) return k;
    }
    return nullptr;
  }

  Satzmeldung meldung;
};

TEST_F(Satzdialog, ShowsItsLinesAndItsButtonsAndTellsScreenReaders) {
  QStringList texte;
  QString bildName, beschreibung, titel;
  bool okVorgabe = false;
  EXPECT_EQ(zeigen([&](QDialog& box) {
              titel = box.windowTitle();
              for (QLabel* l : box.findChildren<QLabel*>()) {
                if (!l->text().isEmpty()) texte << l->text();
                if (!l->pixmap().isNull() && !l->accessibleName().isEmpty()) {
                  bildName = l->accessibleName();
                }
              }
              beschreibung = box.accessibleDescription();
              okVorgabe = knopf(box, "OK") && knopf(box, "OK")->isDefault();
              ASSERT_NE(knopf(box, "&So geht's"), nullptr);
              knopf(box, "OK")->click();
            }),
            Antwort::Ok);
  EXPECT_EQ(titel, QStringLiteral("Fehler"));
  EXPECT_EQ(texte, (QStringList{"Schade! Das war leider falsch!", "Du hast", "gewählt."}));
  EXPECT_EQ(bildName, QStringLiteral("drei Achtel"));
  EXPECT_EQ(beschreibung, meldung.vorgelesen);
  EXPECT_TRUE(okVorgabe);
}

TEST_F(Satzdialog, EachWayOutAnswers) {
  struct Fall {
    const char* was;
    std::function<void(QDialog&)> tun;
    Antwort antwort;
  } const faelle[] = {
      {"Return", [](QDialog& b) { QTest::keyClick(&b, Qt::Key_Return); }, Antwort::Ok},
      {"Esc", [](QDialog& b) { QTest::keyClick(&b, Qt::Key_Escape); }, Antwort::Ok},
      {"the close box", [](QDialog& b) { b.close(); }, Antwort::Ok},
      {"Alt+S", [](QDialog& b) { QTest::keyClick(b.windowHandle(), Qt::Key_S, Qt::AltModifier); },
       Antwort::Weg},
      {"its button", [](QDialog& b) { knopf(b, "&So geht's")->click(); }, Antwort::Weg},
  };
  for (const Fall& f : faelle) EXPECT_EQ(zeigen(f.tun), f.antwort) << f.was;
  // Without a second button there is no way but OK.
  meldung.weg.clear();
  EXPECT_EQ(zeigen([](QDialog& b) {
              EXPECT_EQ(b.findChildren<QPushButton*>().size(), 1);
              QTest::keyClick(b.windowHandle(), Qt::Key_S, Qt::AltModifier);
              QTest::keyClick(&b, Qt::Key_Return);
            }),
            Antwort::Ok);
}

TEST(BisOkOderWeg, RepeatsUntilOkOrTheSecondButton) {
  int gezeigt = 0;
  EXPECT_EQ(BisOkOderWeg([&] { return ++gezeigt < 3 ? Antwort::Abgebrochen : Antwort::Weg; }),
            Antwort::Weg);
  EXPECT_EQ(gezeigt, 3);
}

}  // namespace
