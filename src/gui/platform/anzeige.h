// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the program can show itself at all. Qt aborts when it finds no
// display, with advice to reinstall it, and on a screen of 256 colours it paints
// nothing but warnings; instead the program says in one German and one English
// line what is missing and ends with exit status 1.

/// Held while the application is being created: should Qt find no display, the
/// process says so and ends (exit status 1). What Qt reports meanwhile is held
/// back and passed on when the guard ends, so that a failed start prints
/// nothing but the two lines.
class AnzeigeWache {
 public:
  AnzeigeWache();
  ~AnzeigeWache();
  AnzeigeWache(const AnzeigeWache&) = delete;
  AnzeigeWache& operator=(const AnzeigeWache&) = delete;
};

/// Whether the primary screen shows enough colours for the game (15 bits a
/// pixel or more); if not, says so on standard error.
bool GenugFarben();
