// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every window of the program tells the window manager, and where it
// lies. Pupils meet the program under a window manager (xfwm4, KWin, openbox,
// ...), so each window says what it is: its kind (an ordinary window or a
// dialog), the caption buttons and system menu its design gives it and no
// others, a fixed size, and the window it belongs to, above which it stays.
// A designed place that does not fit the screen is moved onto it. A window
// without a minimise box that a window manager minimises anyway comes back:
// hidden, it would leave the window it blocks with nothing to press.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

/// The kinds of window, by what their design gives them.
enum class Fensterart {
  Hauptfenster,  ///< system menu, minimise and close box, no maximise box (title window)
  Spielfenster,  ///< the same, shown modally (game window)
  Dialog,        ///< system menu and close box (settings window, messages)
  OhneKnoepfe,   ///< a caption without any button or system menu (help window)
  Hintergrund,   ///< no border, no caption (backdrop)
};

/// Sets the window's kind: the window flags that say it to the toolkit and,
/// on X11, the Motif hints that say it to the window manager whenever the
/// window is shown. Sizes stay as the window fixed them (equal minimum and
/// maximum size).
void FensterEinrichten(QWidget& fenster, Fensterart art);

/// The window it belongs to: it stays above that one, which it blocks while
/// it is shown modally (on X11 its transient owner). nullptr: none, the
/// program's own group.
void SetzeBesitzer(QWidget& fenster, QWidget* besitzer);

/// The designed place of the window's frame (its top-left corner) on the
/// screen. Where the frame does not fit there, the window is moved to lie
/// wholly on the screen; checked again once the window manager has framed it.
void SetzePlatz(QWidget& fenster, QPoint platz);

/// Keeps the window wholly on the screen wherever it is shown (a message that
/// the toolkit centres over its owner).
void AufDemBildschirmHalten(QWidget& fenster);

/// Where a frame of this size lies: at the designed place where it fits into
/// the screen area, else moved just far enough to lie wholly in it. A frame
/// larger than the area starts at its left or top edge, so that the caption
/// and the system menu stay on the screen and the window can be moved.
QPoint PlatzAufDemSchirm(QPoint platz, QSize rahmen, const QRect& schirm);

/// The frame around the window's client area: as the window manager reported
/// it once the window is framed, else the frame of the program's last framed
/// window, else the nominal frame.
QMargins Rahmenraender(const QWidget& fenster);
