// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice log as a CSV file the way spreadsheets in Germany open it:
// UTF-8 with a byte-order mark, fields separated by semicolons, German
// headers, a decimal comma, lines ended by CR LF, and a field that holds a
// semicolon, a quote or a line break quoted as RFC 4180 says.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/protokollspeicher.h"

/// The sentence the game said for a typical mistake of a kind (Zugsatz::fehler),
/// the id where the kind no longer lists it; empty for none.
std::string FehlerSatz(std::int32_t art, const std::string& id);

/// The header line's fields.
const std::vector<std::string>& CsvSpalten();
/// One turn's fields, in the order of the headers.
std::vector<std::string> CsvFelder(const Zugsatz& zug);
/// A field as written: quoted where it must be. A field that a spreadsheet
/// would take for a formula (a name that begins with =, +, - or @) gets a
/// leading apostrophe.
std::string CsvFeld(std::string_view feld, bool freierText = false);
/// Where the turns of an export come from: it hands each to the function it
/// is given, in order (a store's AlleZuege, a class's turns on the server).
using Zugquelle = std::function<void(const std::function<void(const Zugsatz&)>&)>;
/// Writes the byte-order mark, the headers and every turn of the source.
void CsvSchreiben(std::ostream& aus, const Zugquelle& zuege);
/// Writes the export into a file (first under a temporary name, then renamed,
/// so that a failed export leaves no half file); whether it worked.
bool CsvExportieren(const Zugquelle& zuege, const std::string& datei);
/// The same of every turn of a store's log.
void CsvSchreiben(std::ostream& aus, Protokollspeicher& speicher);
bool CsvExportieren(Protokollspeicher& speicher, const std::string& datei);
