// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JPEG pictures, decoded with libjpeg (decompression only; Qt's image plugins are
// not used for them).
#include <QByteArray>
#include <QImage>

/// Longest side, in pixels, that JpegDekodieren accepts; larger pictures are refused
/// before any pixel memory is allocated.
constexpr int kJpegMaxSeite = 16384;

/// Decodes a complete JPEG held in memory into an RGB image (Format_RGB888).
/// Anything else gives a null image, never a crash: no JPEG at all, corrupt or
/// truncated data (libjpeg's corrupt-data warnings count as errors), a colour model
/// that cannot be turned into RGB, or a side longer than kJpegMaxSeite.
QImage JpegDekodieren(const QByteArray& daten);

/// The title picture (586 × 440), decoded from the program's resources on the first
/// call and kept for the rest of the run.
QImage Titelbild();
