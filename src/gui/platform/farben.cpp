// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/farben.h"

// One fixed light palette, close to the classic light desktop the game was
// drawn for, so black text on button face stays readable under any theme.
// Inactive caption text is a light gray a little darker than button face:
// the face of the engraved player names and the ground of a locked name field.
TColor FarbeAufloesen(TColor c) {
  if (!IstSystemFarbe(c)) return c & 0x00FFFFFFu;
  switch (c) {
    case clBackground: return RGB(58, 110, 165);
    case clInactiveCaptionText: return RGB(200, 200, 200);
    case clWindow: return RGB(255, 255, 255);
    case clWindowText: return RGB(0, 0, 0);
    case clBtnFace: return RGB(240, 240, 240);
    case clGrayText: return RGB(109, 109, 109);
    case clBtnText: return RGB(0, 0, 0);
    case cl3DDkShadow: return RGB(105, 105, 105);
    case cl3DLight: return RGB(227, 227, 227);
    default: return RGB(0, 0, 0);
  }
}
