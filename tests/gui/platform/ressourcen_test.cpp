// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures embedded in the program: found at run time and usable by Qt Svg.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdlib>

#include "gui/platform/symbol.h"

namespace {

QImage Gerendert(QSvgRenderer& renderer, int seite) {
  QImage bild(seite, seite, QImage::Format_ARGB32);
  bild.fill(Qt::transparent);
  QPainter maler(&bild);
  maler.setRenderHint(QPainter::Antialiasing);
  renderer.render(&maler, QRectF(0, 0, seite, seite));
  return bild;
}

}  // namespace

// The pizza paints only its circle: the corners stay transparent (the picture in
// the box shows through), the circle touches all four edges, the middle is opaque.
TEST(Ressourcen, PizzaFuelltNurDenKreis) {
  QSvgRenderer pizza(QStringLiteral(":/pizza.svg"));
  ASSERT_TRUE(pizza.isValid());
  EXPECT_EQ(pizza.viewBoxF().width(), pizza.viewBoxF().height());
  const QImage bild = Gerendert(pizza, 124);
  for (const QPoint ecke : {QPoint(0, 0), QPoint(123, 0), QPoint(0, 123), QPoint(123, 123),
                            QPoint(12, 12), QPoint(111, 111)}) {
    EXPECT_EQ(qAlpha(bild.pixel(ecke)), 0) << ecke.x() << "," << ecke.y();
  }
  for (const QPoint rand : {QPoint(62, 0), QPoint(62, 123), QPoint(0, 62), QPoint(123, 62)}) {
    EXPECT_GT(qAlpha(bild.pixel(rand)), 200) << rand.x() << "," << rand.y();
  }
  for (const QPoint innen : {QPoint(62, 62), QPoint(30, 62), QPoint(62, 95)}) {
    EXPECT_EQ(qAlpha(bild.pixel(innen)), 255) << innen.x() << "," << innen.y();
  }
}

// The icon is square and draws something opaque at the smallest icon size.
TEST(Ressourcen, SymbolIstQuadratischUndSichtbar) {
  QSvgRenderer symbol(QStringLiteral(":/telvarin.svg"));
  ASSERT_TRUE(symbol.isValid());
  EXPECT_EQ(symbol.viewBoxF().width(), symbol.viewBoxF().height());
  const QImage bild = Gerendert(symbol, 16);
  EXPECT_EQ(qAlpha(bild.pixel(8, 8)), 255);
  EXPECT_EQ(qAlpha(bild.pixel(0, 0)), 0);  // rounded corner
}

// The window icon's PNGs are the SVG rendered at their sizes: a changed SVG without
// new PNGs (cmake --build build --target symbol-erneuern) fails here.
TEST(Ressourcen, SymbolPngsSindDasGerenderteSvg) {
  const QIcon symbol = Programmsymbol();
  QList<QSize> erwartet;
  for (const int seite : kSymbolGroessen) {
    SCOPED_TRACE(seite);
    erwartet.append(QSize(seite, seite));
    QImage png(QStringLiteral(":/telvarin-%1.png").arg(seite));
    ASSERT_EQ(png.size(), QSize(seite, seite));
    png = png.convertToFormat(QImage::Format_ARGB32);
    const QImage svg = SymbolGerendert(seite);
    int abweichung = 0;
    for (int y = 0; y < seite; ++y) {
      for (int x = 0; x < seite; ++x) {
        const QRgb a = png.pixel(x, y), b = svg.pixel(x, y);
        for (const int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b),
                            qAlpha(a) - qAlpha(b)}) {
          abweichung = std::max(abweichung, std::abs(d));
        }
      }
    }
    // One step of rounding; a changed drawing differs by far more.
    EXPECT_LE(abweichung, 1);
  }
  EXPECT_EQ(symbol.availableSizes(), erwartet);
}
