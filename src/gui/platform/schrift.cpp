// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/schrift.h"

#include <QFontMetrics>
#include <QHash>
#include <map>
#include <string>
#include <tuple>

namespace {

QString familie(std::string_view name) {
  // Both faces of the game map to Liberation Sans: metric-compatible with
  // "Arial", and a plain sans face in place of "MS Sans Serif".
  if (name == "Arial" || name == "MS Sans Serif") return QStringLiteral("Liberation Sans");
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QFont neueSchrift(std::string_view name, int pixel, bool fett) {
  QFont f(familie(name));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixel < 1 ? 1 : pixel);
  f.setBold(fett);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

using Schluessel = std::tuple<std::string, int, bool>;  // face, pixels or cell height, bold

// Made once per face, size and weight and then shared: a copy of the same font
// keeps its loaded glyph engine, a new font has to look it up again, which
// costs more than the text that is drawn with it. The table is never destroyed:
// a font must not outlive the application's font database at the exit.
QFont grundSchrift(std::string_view name, int pixel, bool fett) {
  static auto& schriften = *new std::map<Schluessel, QFont>();
  Schluessel s{std::string(name), pixel, fett};
  if (auto it = schriften.find(s); it != schriften.end()) return it->second;
  return schriften.emplace(std::move(s), neueSchrift(name, pixel, fett)).first->second;
}

}  // namespace

QFont SchriftMitPixelHoehe(std::string_view name, int pixel, bool fett) {
  return grundSchrift(name, pixel, fett);
}

QFont SchriftMitZellHoehe(std::string_view name, int zellHoehe, bool fett) {
  // Searched once per face, height and weight: the largest pixel size whose
  // cell is not higher than asked.
  static std::map<Schluessel, int> pixelFuerZelle;
  Schluessel s{std::string(name), zellHoehe, fett};
  auto it = pixelFuerZelle.find(s);
  if (it == pixelFuerZelle.end()) {
    int pixel = zellHoehe < 1 ? 1 : zellHoehe;
    while (pixel > 1 && QFontMetrics(neueSchrift(name, pixel, fett)).height() > zellHoehe) --pixel;
    it = pixelFuerZelle.emplace(std::move(s), pixel).first;
  }
  return grundSchrift(name, it->second, fett);
}

QFont SchriftMitPunkten(std::string_view name, int punkte, bool fett) {
  return grundSchrift(name, (punkte * 96 + 36) / 72, fett);
}

int TextBreite(const QFont& schrift, const QString& text) {
  // Never destroyed, as the fonts above; emptied when it grows past any game's needs.
  static auto& breiten = *new QHash<QFont, QHash<QString, int>>();
  constexpr qsizetype kHoechstens = 4096;
  QHash<QString, int>& je = breiten[schrift];
  if (auto it = je.constFind(text); it != je.constEnd()) return *it;
  if (je.size() >= kHoechstens) je.clear();
  const int breite = QFontMetrics(schrift).horizontalAdvance(text);
  je.insert(text, breite);
  return breite;
}
