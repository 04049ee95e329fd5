#include "platform/schrift.h"

#include <QFontMetrics>
#include <QHash>
#include <string>

namespace {

QString familie(std::string_view name) {
  // Both faces of the game map to Liberation Sans: metric-compatible with
  // "Arial", and a plain sans face in place of "MS Sans Serif".
  if (name == "Arial" || name == "MS Sans Serif") return QStringLiteral("Liberation Sans");
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QFont grundSchrift(std::string_view name, int pixel, bool fett) {
  QFont f(familie(name));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixel < 1 ? 1 : pixel);
  f.setBold(fett);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

}  // namespace

QFont SchriftMitPixelHoehe(std::string_view name, int pixel, bool fett) {
  return grundSchrift(name, pixel, fett);
}

QFont SchriftMitZellHoehe(std::string_view name, int zellHoehe, bool fett) {
  // Searched once per face, height and weight: the largest pixel size whose
  // cell is not higher than asked.
  static QHash<QString, int> cache;
  const QString schluessel = QStringLiteral("%1|%2|%3")
                                 .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
                                 .arg(zellHoehe)
                                 .arg(fett);
  if (auto it = cache.constFind(schluessel); it != cache.constEnd()) {
    return grundSchrift(name, *it, fett);
  }
  int pixel = zellHoehe < 1 ? 1 : zellHoehe;
  while (pixel > 1 && QFontMetrics(grundSchrift(name, pixel, fett)).height() > zellHoehe) --pixel;
  cache.insert(schluessel, pixel);
  return grundSchrift(name, pixel, fett);
}

QFont SchriftMitPunkten(std::string_view name, int punkte, bool fett) {
  return grundSchrift(name, (punkte * 96 + 36) / 72, fett);
}
