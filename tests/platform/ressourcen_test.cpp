// The pictures embedded in the program: found at run time and usable by Qt Svg.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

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
