// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log/csvexport.h"

#include <cstdio>
#include <fstream>

#include "core/exercises/aufgabenart.h"
#include "core/exercises/katalog.h"

namespace {

// Milliseconds as seconds with a decimal comma: 2345 -> "2,345".
std::string Sekunden(std::int32_t ms) {
  char text[32];
  // The remainder is padded to three digits, so 2045 ms becomes "2,045" and not "2,45".
  std::snprintf(text, sizeof text, "%d,%03d", ms / 1000, ms % 1000);
  return text;
}

std::string ArtName(std::int32_t code) {
  // An unknown code gives an empty name; the code itself still stands in the column before.
  const Aufgabenart* art = ArtZuCode(code);
  return art ? std::string(art->Caption) : std::string();
}

}  // namespace

std::string FehlerSatz(std::int32_t code, const std::string& id) {
  if (id.empty()) return {};
  if (const Aufgabenart* art = ArtZuCode(code)) {
    for (const Denkfehler& f : art->Fehlerbilder()) {
      if (f.Id == id) return std::string(f.Satz);
    }
  }
  // Reached for an unknown kind as well as for an id its kind does not list.
  return id;
}

const std::vector<std::string>& CsvSpalten() {
  // The order is shared: CsvFelder fills the same 18 places, and CsvSchreiben guards places 4 and
  // 5 as the typed names. A column moved here must move there too.
  static const std::vector<std::string> spalten = {
      "Datum",     "Uhrzeit",         "Zeitzone",       "UTC",         "Anmeldename",
      "Name",      "Brett",           "Aufgabenart",    "Art",         "Aufgabe",
      "Richtige Antwort", "Handlung", "Gedrückter Wert", "Richtig",    "Typischer Fehler",
      "Bedenkzeit (s)", "Spiel-ID", "Zug-ID"};
  return spalten;
}

std::vector<std::string> CsvFelder(const Zugsatz& z) {
  // The date is the first ten characters, the time starts after one separator at index 11; a
  // shorter text would make substr throw.
  const std::string ort = Ortszeit(z.zeit);
  // A missing wert or richtig leaves its field empty, so a turn without a verdict is not read as
  // "nein".
  return {ort.substr(0, 10),
          ort.substr(11),
          z.zeit.zeitzone,
          UtcText(z.zeit.utcMs),
          z.anmeldename,
          z.anzeigename,
          std::to_string(z.brett),
          std::to_string(z.art),
          ArtName(z.art),
          z.aufgabe,
          ZahlText(z.loesung),
          HandlungText(z.handlung),
          z.wert ? ZahlText(*z.wert) : std::string(),
          z.richtig ? (*z.richtig ? "ja" : "nein") : std::string(),
          FehlerSatz(z.art, z.fehler),
          Sekunden(z.bedenkzeitMs),
          z.spiel,
          z.id};
}

std::string CsvFeld(std::string_view feld, bool freierText) {
  std::string text;
  if (freierText && !feld.empty() &&
      (feld[0] == '=' || feld[0] == '+' || feld[0] == '-' || feld[0] == '@')) {
    // Added before the check for quoting, so it ends up inside the quotes: =a;b is written as
    // "'=a;b".
    text += '\'';
  }
  text += feld;
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string zitiert = "\"";
  for (char c : text) {
    // A quote inside a quoted field is doubled: a"b becomes "a""b".
    if (c == '"') zitiert += '"';
    zitiert += c;
  }
  return zitiert + '"';
}

void CsvSchreiben(std::ostream& aus, const Zugquelle& zuege) {
  aus << "\xEF\xBB\xBF";
  auto zeile = [&](const std::vector<std::string>& felder, bool mitNamen) {
    for (std::size_t i = 0; i < felder.size(); ++i) {
      if (i) aus << ';';
      // The names are what people typed: guarded against formulas.
      aus << CsvFeld(felder[i], mitNamen && (i == 4 || i == 5));
    }
    aus << "\r\n";
  };
  zeile(CsvSpalten(), false);
  // Each turn is written as the source hands it over; none are collected here.
  zuege([&](const Zugsatz& z) { zeile(CsvFelder(z), true); });
}

void CsvSchreiben(std::ostream& aus, Protokollspeicher& speicher) {
  CsvSchreiben(aus, [&](const std::function<void(const Zugsatz&)>& zug) { speicher.AlleZuege(zug); });
}

bool CsvExportieren(Protokollspeicher& speicher, const std::string& datei) {
  return CsvExportieren(
      [&](const std::function<void(const Zugsatz&)>& zug) { speicher.AlleZuege(zug); }, datei);
}

bool CsvExportieren(const Zugquelle& zuege, const std::string& datei) {
  // The temporary file lies beside the target, so the rename stays within one directory.
  const std::string vorlaeufig = datei + ".entsteht";
  {
    // Binary mode keeps Windows from turning the CR LF into CR CR LF. The enclosing block closes
    // the stream before the rename.
    std::ofstream aus(vorlaeufig, std::ios::binary | std::ios::trunc);
    if (!aus) return false;
    CsvSchreiben(aus, zuege);
    // Forces the buffered bytes out now, so that a full disk shows in the stream's state; in the
    // destructor the error would go unnoticed.
    aus.flush();
    if (!aus) {
      // Windows does not delete a file that is still open, so it is closed first.
      aus.close();
      std::remove(vorlaeufig.c_str());
      return false;
    }
  }
  if (std::rename(vorlaeufig.c_str(), datei.c_str()) != 0) {
    std::remove(vorlaeufig.c_str());
    return false;
  }
  return true;
}
