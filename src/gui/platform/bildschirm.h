// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The primary screen and the nominal window frame: what the layout rules of
// the windows read. Tests set a screen of their own.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

/// Size of the primary screen in pixels.
QSize BildschirmGroesse();
/// Replaces the screen size (tests); std::nullopt brings back the real one.
void SetzeBildschirmGroesse(std::optional<QSize> groesse);
/// The part of the primary screen that windows may cover (panels left out); with
/// a size set by a test, the whole of that.
QRect Bildschirmflaeche();

// Outer window sizes in the layout rules include frame and caption. Window
// managers differ, so the layout counts with one fixed nominal frame: the
// client areas come out exactly as designed wherever the program runs.
constexpr int kRahmenBreite = 3;  ///< left, right and bottom border
constexpr int kTitelHoehe = 22;   ///< caption bar
constexpr int kMenueHoehe = 20;   ///< menu bar, where a window has one

/// Client size of a window of the given nominal outer size.
inline QSize ClientGroesse(QSize aussen, bool mitMenue = false) {
  return {aussen.width() - 2 * kRahmenBreite,
          aussen.height() - 2 * kRahmenBreite - kTitelHoehe - (mitMenue ? kMenueHoehe : 0)};
}
/// Nominal outer size of a window with the given client size.
inline QSize AussenGroesse(QSize client, bool mitMenue = false) {
  return {client.width() + 2 * kRahmenBreite,
          client.height() + 2 * kRahmenBreite + kTitelHoehe + (mitMenue ? kMenueHoehe : 0)};
}
/// Offset from a window's nominal outer top-left corner to its client area.
inline QPoint ClientVersatz(bool mitMenue = false) {
  return {kRahmenBreite, kRahmenBreite + kTitelHoehe + (mitMenue ? kMenueHoehe : 0)};
}
