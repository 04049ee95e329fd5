// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a retained image at a logical pixel, whatever its device pixel ratio.
#include <QImage>

inline QRgb LogischesPixel(const QImage& bild, int x, int y) {
  const int r = static_cast<int>(bild.devicePixelRatio());
  return bild.pixel(x * r, y * r) | 0xFF000000u;
}
