// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's icon. Drawn as SVG (resources/telvarin.svg, also the desktop's
// scalable icon); the window icon comes from PNGs of it at the sizes an X11
// window manager is given, so starting the program renders no SVG.
#include <QIcon>
#include <QImage>
#include <array>

/// The sizes of the committed icon PNGs (resources/telvarin-N.png).
inline constexpr std::array<int, 5> kSymbolGroessen{16, 32, 48, 64, 128};

/// The icon's SVG rendered antialiased into a transparent square of seite pixels:
/// how the committed PNGs were made (tools/symbol renders them again).
QImage SymbolGerendert(int seite);

/// The window icon, from the committed PNGs.
QIcon Programmsymbol();
