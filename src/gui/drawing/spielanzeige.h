// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game window draws outside the cells and the task: the players'
// names over the boards, with the one on turn highlighted, and the
// thinking-time clock, a blue disc centred under the boards that is wiped
// away clockwise. W and H are the window's nominal outer width and height.
#include <string>

class Canvas;

/// The clock: radius, and its centre's height above the window's outer bottom edge.
constexpr int kUhrRadius = 30;
constexpr int kUhrAbstandUnten = 120;
/// The band of the names: the rows above the boards.
constexpr int kNamenBand = 45;

/// Both names engraved over their boards, the one on turn once more on top in
/// its disc colour (yellow left, green right), with a dark outline all round
/// and a light edge below right, so that it stays readable on button face.
/// The band is drawn anew.
void NamenZeichnen(Canvas& c, int W, const std::string& spieler1, const std::string& spieler2,
                   bool spieler1AmZug);

/// The full clock disc.
void UhrZeichnen(Canvas& c, int W, int H);
/// The disc wiped from 12 o'clock clockwise by the given degrees (0 to 360 and more).
void UhrWischen(Canvas& c, int W, int H, double verstrichen);
/// The clock's place in the background colour: no disc at all.
void UhrLoeschen(Canvas& c, int W, int H);
