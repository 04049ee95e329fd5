// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Expected typesetting measures of a fraction, taken from the font metrics of
// "Arial" at a paint box's font heights (by default those of a new box), independently of any
// canvas.
#include <QFontMetrics>
#include <algorithm>
#include <string_view>

#include "core/fractions/bruch.h"
#include "gui/drawing/bruchsatz.h"
#include "gui/platform/schrift.h"

inline int TextBreite(std::string_view text, int hoehe) {
  return QFontMetrics(SchriftMitZellHoehe("Arial", hoehe))
      .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
inline int TextHoehe(int hoehe) {
  return QFontMetrics(SchriftMitZellHoehe("Arial", hoehe)).height();
}

struct SatzMasse {
  int wG = 0, hG = 0;          ///< whole part text (0 without a whole part)
  int wZ = 0, wN = 0, hN = 0;  ///< numerator and denominator texts (0 without a fraction part)
  int wB = 0;                  ///< bar length (0 without a fraction part)
};

inline SatzMasse MasseVon(const TBruch& F, const Schriftmasse& Satz = Schriftmasse{}) {
  SatzMasse m;
  if (F.Ganze != 0) {
    m.wG = TextBreite(F.GanzeText, Satz.GanzHoehe);
    m.hG = TextHoehe(Satz.GanzHoehe);
  }
  if (F.Zaehler != 0) {
    m.wZ = TextBreite(F.ZaehlerText, Satz.BruchHoehe);
    m.wN = TextBreite(F.NennerText, Satz.BruchHoehe);
    m.hN = TextHoehe(Satz.BruchHoehe);
    m.wB = std::max(m.wZ, m.wN) + 5;
  }
  return m;
}

/// A fraction from its three numbers, texts filled.
inline TBruch Bruch(int ganze, int zaehler, int nenner) {
  TBruch F;
  BruchSetzen(F, ganze, zaehler, nenner);
  return F;
}
