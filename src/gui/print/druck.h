// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Worksheets and bingo cards on paper: the pages laid out (Drucksatz) from a
// plan (druckplan.h), and drawn on any paged device (a PDF writer, a
// printer, the print preview) with the game's own typesetting and pictures,
// as shapes and text. The layout is in units of 0.2 mm on A4 portrait,
// origin at the top-left corner of the sheet; the game's drawing code draws
// in its pixels, one pixel a unit, or scaled down where a task is too wide.
#include <cstdint>
#include <string>
#include <vector>

#include "gui/print/druckplan.h"

class QPagedPaintDevice;
class QPainter;

inline constexpr double kMmJeEinheit = 0.2;
inline constexpr double kSeitenBreite = 1050;  ///< A4: 210 mm
inline constexpr double kSeitenHoehe = 1485;   ///< A4: 297 mm
/// Nothing lies nearer the sheet's edge than this (8 mm).
inline constexpr double kSeitenrand = 40;

struct Kasten {
  double x = 0, y = 0, b = 0, h = 0;
  bool Schneidet(const Kasten& k) const {
    return x < k.x + k.b && k.x < x + b && y < k.y + k.h && k.y < y + h;
  }
  bool Enthaelt(const Kasten& k) const {
    return k.x >= x && k.y >= y && k.x + k.b <= x + b && k.y + k.h <= y + h;
  }
};

enum class Teilart {
  Text,         ///< a line or paragraph of the page's own text
  Linie,        ///< a line to write on, a cut line or a table's rule (no height)
  Aufgabe,      ///< a task: its typeset line or its picture
  Antwortfeld,  ///< the empty box to write the answer in
  Loesung,      ///< the answer key's entry: the task with its answer
  Antwort,      ///< an answer alone (call sheet)
  Zelle,        ///< a bingo card's cell with its answer
  Beispiel,     ///< the worked example of a task, as the help window shows it
};

struct Teil {
  Teilart art = Teilart::Text;
  Kasten kasten;  ///< everything it draws lies in here
  int nr = -1;    ///< the task (index into the tasks or the calling list)
  int karte = -1; ///< a cell's card (index)
  double achse = 0;     ///< the axis of a typeset line (row of the fraction bar)
  double massstab = 1;  ///< units per pixel of the game's drawing
  std::string text;     ///< a Text's words; before an Antwort (\"=\")
  int schrift = 18;     ///< a Text's font height (cell) in units
  bool fett = false;
  bool rechts = false;  ///< a Text set flush right in its box
  bool gestrichelt = false;  ///< a dashed Linie
};

struct Seite {
  std::vector<Teil> teile;
};

/// What is printed: the pages with their parts and the tasks they show.
struct Druckstueck {
  std::vector<Seite> seiten;
  std::vector<Druckaufgabe> aufgaben;  ///< the sheet's tasks, or the calling list
  std::vector<Karte> karten;
  std::uint32_t farbsaat = 1;          ///< where the bars take their colours from
  std::string titel;                   ///< the document's title
  bool kuerzen = false;                ///< the sheet's answers reduced where the kind asks it
};

/// A worksheet and its answer key, laid out.
Druckstueck Arbeitsblatt(const Blattauftrag& auftrag);
/// The bingo cards, two to a page, and the call sheet after them.
Druckstueck Bingokarten(const Kartenauftrag& auftrag);

/// Draws one page on p, whose transformation maps units to the device.
void SeiteZeichnen(const Druckstueck& stueck, std::size_t seite, QPainter& p);
/// Draws every page on geraet (A4, full page), a new page between pages.
void Drucken(const Druckstueck& stueck, QPagedPaintDevice& geraet);

/// Writes the PDF to datei through a temporary file in the same folder, so
/// that a failure leaves nothing behind and an existing file stays until the
/// new one is complete. Returns an empty text, or why it could not (German).
std::string PdfSchreiben(const Druckstueck& stueck, const std::string& datei);

/// The one German line why datei cannot be written.
std::string Unschreibbar(const std::string& datei);

/// Units to PDF points (1/72 inch), as poppler's tools report positions.
inline constexpr double kPunkteJeEinheit = kMmJeEinheit / 25.4 * 72.0;
