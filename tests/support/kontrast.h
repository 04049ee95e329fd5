// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Contrast of two colours as the WCAG define it: (L1 + 0.05) / (L2 + 0.05)
// with the relative luminances L1 >= L2 of the sRGB colours.
#include <QColor>
#include <algorithm>
#include <cmath>

inline double RelativeLuminanz(QRgb c) {
  const auto linear = [](int kanal) {
    const double v = kanal / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

inline double Kontrast(QRgb a, QRgb b) {
  const double la = RelativeLuminanz(a), lb = RelativeLuminanz(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
