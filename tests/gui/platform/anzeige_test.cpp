// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/anzeige.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

namespace {

QStringList gesehen;

void Aufzeichnen(QtMsgType, const QMessageLogContext& ort, const QString& text) {
  gesehen << QString::fromLatin1(ort.category ? ort.category : "") + ": " + text;
}

Q_LOGGING_CATEGORY(probe, "telvarin.probe")

// What Qt reports while the application is created is held back, then passed
// on in order with its category: a start that goes well loses no warning.
TEST(AnzeigeWache, MessagesWhileItIsHeldArePassedOnAfterwards) {
  gesehen.clear();
  const QtMessageHandler vorher = qInstallMessageHandler(Aufzeichnen);
  {
    const AnzeigeWache wache;
    qWarning("erste");
    qCWarning(probe) << "zweite";
    EXPECT_TRUE(gesehen.isEmpty());
  }
  qWarning("danach");
  qInstallMessageHandler(vorher);
  EXPECT_EQ(gesehen, QStringList({"default: erste", "telvarin.probe: zweite", "default: danach"}));
}

}  // namespace
