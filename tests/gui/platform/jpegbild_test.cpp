// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding JPEG pictures with libjpeg: the embedded title picture, colours of known
// pictures, and input that must give a null image instead of a crash.
#include "gui/platform/jpegbild.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImageWriter>
#include <random>

namespace {

QByteArray Ressource(const QString& name) {
  QFile datei(name);
  return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// Test pictures are written with Qt's own writer; the program itself only decodes.
QByteArray Kodiert(const QImage& bild, const char* format, int qualitaet = 95) {
  QByteArray daten;
  QBuffer puffer(&daten);
  puffer.open(QIODevice::WriteOnly);
  QImageWriter schreiber(&puffer, format);
  schreiber.setQuality(qualitaet);
  EXPECT_TRUE(schreiber.write(bild)) << schreiber.errorString().toStdString();
  return daten;
}

QImage Schwarz(int breite, int hoehe) {
  QImage bild(breite, hoehe, QImage::Format_RGB32);
  bild.fill(Qt::black);
  return bild;
}

// Average colour of the (2k+1)² block around (x, y), to ride out JPEG noise.
QColor Mittel(const QImage& bild, int x, int y, int k = 2) {
  int r = 0, g = 0, b = 0, n = 0;
  for (int j = y - k; j <= y + k; ++j) {
    for (int i = x - k; i <= x + k; ++i) {
      const QColor c = bild.pixelColor(i, j);
      r += c.red();
      g += c.green();
      b += c.blue();
      ++n;
    }
  }
  return QColor(r / n, g / n, b / n);
}

}  // namespace

// The title picture: 586 × 440, black sky, the red octahedron's lit face in the
// middle, the blue floor at the lower left.
TEST(JpegBild, TitelbildIstDasRoteOktaederAufBlauemBoden) {
  const QImage bild = Titelbild();
  ASSERT_FALSE(bild.isNull());
  EXPECT_EQ(bild.size(), QSize(586, 440));
  for (const QPoint ecke : {QPoint(4, 4), QPoint(581, 4)}) {
    const QColor c = Mittel(bild, ecke.x(), ecke.y());
    EXPECT_LE(std::max({c.red(), c.green(), c.blue()}), 8) << ecke.x();
  }
  const QColor flaeche = Mittel(bild, 250, 150);
  EXPECT_GT(flaeche.red(), 180);
  EXPECT_GT(flaeche.red(), 3 * flaeche.green());
  EXPECT_GT(flaeche.red(), 3 * flaeche.blue());
  const QColor boden = Mittel(bild, 150, 330);
  EXPECT_GT(boden.blue(), 80);
  EXPECT_GT(boden.blue(), 2 * boden.red());
  EXPECT_GT(boden.blue(), boden.green());
  // Decoded once: later calls share the first result.
  EXPECT_EQ(Titelbild().cacheKey(), bild.cacheKey());
}

// Colour order and grey pictures: red stays red, blue stays blue, grey becomes RGB.
TEST(JpegBild, FarbenUndGrauBleibenErhalten) {
  QImage farbig(32, 16, QImage::Format_RGB32);
  farbig.fill(QColor(220, 30, 20));
  for (int y = 0; y < 16; ++y) {
    for (int x = 16; x < 32; ++x) farbig.setPixelColor(x, y, QColor(20, 40, 210));
  }
  const QImage rot = JpegDekodieren(Kodiert(farbig, "jpeg"));
  ASSERT_EQ(rot.size(), QSize(32, 16));
  EXPECT_EQ(rot.format(), QImage::Format_RGB888);
  const QColor links = Mittel(rot, 4, 8), rechts = Mittel(rot, 27, 8);
  EXPECT_NEAR(links.red(), 220, 12);
  EXPECT_NEAR(links.blue(), 20, 12);
  EXPECT_NEAR(rechts.red(), 20, 12);
  EXPECT_NEAR(rechts.blue(), 210, 12);

  QImage grau(16, 16, QImage::Format_Grayscale8);
  grau.fill(QColor(90, 90, 90));
  const QImage g = JpegDekodieren(Kodiert(grau, "jpeg"));
  ASSERT_EQ(g.size(), QSize(16, 16));
  const QColor c = Mittel(g, 8, 8);
  EXPECT_NEAR(c.red(), 90, 4);
  EXPECT_EQ(c.red(), c.green());
  EXPECT_EQ(c.green(), c.blue());
}

// Sides up to the limit decode; one pixel more is refused before allocating.
TEST(JpegBild, UeberlangeSeitenWerdenAbgelehnt) {
  const QImage grenze = JpegDekodieren(Kodiert(Schwarz(kJpegMaxSeite, 8), "jpeg", 10));
  EXPECT_EQ(grenze.size(), QSize(kJpegMaxSeite, 8));
  EXPECT_TRUE(JpegDekodieren(Kodiert(Schwarz(kJpegMaxSeite + 1, 8), "jpeg", 10)).isNull());
  EXPECT_TRUE(JpegDekodieren(Kodiert(Schwarz(8, kJpegMaxSeite + 1), "jpeg", 10)).isNull());
}

// Anything but a complete JPEG gives a null image, without a crash or an exit.
TEST(JpegBild, KaputteDatenGebenEinLeeresBild) {
  const QByteArray jpeg = Ressource(QStringLiteral(":/titelbild.jpg"));
  ASSERT_GT(jpeg.size(), 1000);

  std::mt19937 zufall(20240517);
  QByteArray rauschen(4096, '\0');
  for (char& c : rauschen) c = static_cast<char>(zufall());
  // Noise behind a valid start-of-image marker gets past the first check.
  QByteArray rauschenMitKopf = QByteArray("\xFF\xD8\xFF", 3) + rauschen;
  // Scrambled entropy-coded data in the middle of the picture.
  QByteArray verwuerfelt = jpeg;
  for (qsizetype i = jpeg.size() / 2; i < jpeg.size() / 2 + 200; ++i)
    verwuerfelt[i] = static_cast<char>(zufall());

  QImage klein(8, 8, QImage::Format_RGB32);
  klein.fill(Qt::red);

  const struct {
    const char* name;
    QByteArray daten;
  } faelle[] = {
      {"leer", QByteArray()},
      {"Zufallsbytes", rauschen},
      {"Zufallsbytes nach SOI", rauschenMitKopf},
      {"nur der Kopf", jpeg.left(600)},
      {"halb abgeschnitten", jpeg.left(jpeg.size() / 2)},
      {"ohne Endmarke", jpeg.left(jpeg.size() - 2)},
      {"verwuerfelt", verwuerfelt},
      {"PNG", Kodiert(klein, "png")},
  };
  for (const auto& fall : faelle) {
    EXPECT_TRUE(JpegDekodieren(fall.daten).isNull()) << fall.name;
  }
}
