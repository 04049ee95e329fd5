// SPDX-License-Identifier: GPL-3.0-or-later
// CfgWert, CfgText, BenutzerName and the teacher's keys on arbitrary file bytes.
//
// Input: one byte n, then the key (and login name) of n mod 64 bytes, then the
// file's content. The content is written to a file in a private folder of
// this run and read once as a configuration file (CfgWert) and once as the
// user file that a fixed configuration file names (BenutzerName; with bit 7
// of n set, the name's first 8 characters). With bit 6 of n set, a line of
// "x" comes first that ends just before 64 KiB, so that the content's lines
// straddle the end of the reader's first block. Both results must equal what
// the rules of the files give when the whole text is taken at once (the plain
// reading below). The same file read for the teacher's keys gives only what
// the program can use.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/config/konfiguration.h"
#include "core/config/texte.h"
#include "core/exercises/katalog.h"
#include "fuzz/pruefen.h"
#include "tests/support/utf8.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSchluesselMax = 64;

// The run's private folder with the data file and a configuration file that
// names it as the user file; removed when the run ends normally.
class Ordner {
 public:
  Ordner() {
    std::string muster = (fs::temp_directory_path() / "telvarin-fuzz-XXXXXX").string();
    Pruefen(::mkdtemp(muster.data()) != nullptr, "no private temporary folder");
    pfad_ = muster;
    daten = (pfad_ / "daten").string();
    cfg = (pfad_ / "tessik.cfg").string();
    std::ofstream(cfg, std::ios::binary) << "UserFile=" << daten << "\r\n";
    // The file name goes through the cleaning of values; it must come out unchanged.
    Pruefen(CfgWert(cfg, "UserFile") == daten,
            "the temporary folder's path does not survive the cleaning (spaces, parentheses?)");
  }
  ~Ordner() {
    std::error_code fehler;
    fs::remove_all(pfad_, fehler);
  }

  std::string daten, cfg;

 private:
  fs::path pfad_;
};

// The rules of both files, read the plain way: the whole text up to its first
// NUL, split at CR LF, LF and CR.
std::vector<std::string_view> Zeilen(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string_view> zeilen;
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    const std::size_t ende = std::min(text.find_first_of("\r\n", anfang), text.size());
    zeilen.push_back(text.substr(anfang, ende - anfang));
    anfang = ende + 1;
    if (ende + 1 < text.size() && text[ende] == '\r' && text[ende + 1] == '\n') ++anfang;
  }
  return zeilen;
}

// The last line whose cleaned, decoded key matches gives the value, as it stands.
std::string_view RoherWert(std::string_view text, std::string_view key) {
  std::string_view wert;
  for (const std::string_view zeile : Zeilen(text)) {
    if (zeile.empty() || zeile.front() == ';') continue;
    const std::size_t gleich = zeile.find('=', 1);
    const bool hatGleich = gleich != std::string_view::npos;
    if (GleichOhneGrossKlein(
            AusCp1252(ZahlBereinigen(zeile.substr(0, hatGleich ? gleich : zeile.size() - 1))),
            key)) {
      wert = hatGleich ? zeile.substr(gleich + 1) : std::string_view();
    }
  }
  return wert;
}

// A value longer than any that can count reads as empty.
std::string Gekuerzt(const std::string& sauber) {
  return sauber.size() > kLaengsterWert ? std::string() : AusCp1252(sauber);
}

std::string CfgWertSchlicht(std::string_view text, std::string_view key) {
  return Gekuerzt(ZahlBereinigen(RoherWert(text, key)));
}

// The same, the value cleaned of spaces and parentheses only.
std::string CfgTextSchlicht(std::string_view text, std::string_view key) {
  return Gekuerzt(ZeichenLoeschen(RoherWert(text, key), " ()"));
}

// What the teacher's keys give stays within what the program can use.
void VorgabenPruefen(const Vorgaben& v) {
  static const Artenverzeichnis arten = KatalogVerzeichnis();
  if (v.Aufgabenarten) {
    Pruefen(!v.Aufgabenarten->empty(), "Vorgaben: an empty list of kinds");
    for (const std::int32_t code : *v.Aufgabenarten) {
      Pruefen(std::find(arten.Codes.begin(), arten.Codes.end(), code) != arten.Codes.end(),
              "Vorgaben: a kind outside the catalogue");
    }
  }
  Pruefen(!v.Bedenkzeit || (*v.Bedenkzeit >= 0 && *v.Bedenkzeit <= kBedenkzeitHoechstens),
          "Vorgaben: thinking time out of range");
  Pruefen(!v.Cursortempo || (*v.Cursortempo >= kCursortempoMindestens &&
                             *v.Cursortempo <= kCursortempoHoechstens),
          "Vorgaben: pointer speed out of range");
  Pruefen(v.Gegner != Gegnervorgabe::Frei || !v.Fest(Festfeld::Gegner),
          "Vorgaben: a free opponent fixed");
  for (const std::string& hinweis : v.Hinweise) {
    Pruefen(GueltigesUtf8(hinweis), "Vorgaben: a note is no valid UTF-8");
    Pruefen(OhneSteuerzeichen(hinweis) == hinweis, "Vorgaben: a control character in a note");
  }
}

// A name's Windows-1252 bytes with each run of TABs after a character that
// is shown made one space, where a character that is shown follows.
std::string TabsAlsLeerzeichen(std::string_view roh) {
  const auto gezeigt = [](char c) { return !OhneSteuerzeichen(AusCp1252({&c, 1})).empty(); };
  std::string s;
  bool etwas = false, tab = false;
  for (const char c : roh) {
    if (c == '\t') {
      tab = tab || etwas;
    } else if (gezeigt(c)) {
      if (tab) s += ' ';
      s += c;
      etwas = true;
      tab = false;
    }
  }
  return s;
}

// The first line of the login with a name gives it, as shown: at most its
// first hoechstens characters.
std::string BenutzerNameSchlicht(std::string_view text, std::string_view login,
                                 std::size_t hoechstens) {
  std::string name;
  for (const std::string_view zeile : Zeilen(text)) {
    const std::size_t tab = zeile.find('\t', 1);
    if (tab == std::string_view::npos) continue;
    if (GleichOhneGrossKlein(AusCp1252(zeile.substr(0, tab)), login)) {
      name = AusCp1252(TabsAlsLeerzeichen(zeile.substr(tab + 1)));
      // A name of TABs and control characters only also ends the search.
      if (name.empty() && tab + 1 < zeile.size()) break;
    }
    if (!name.empty()) break;
  }
  name.erase(name.find_last_not_of(' ') + 1);
  return ErsteZeichen(name, hoechstens);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Ordner ordner;
  if (size == 0) return 0;
  const char* bytes = reinterpret_cast<const char*>(data);
  const std::size_t n = std::min(data[0] % kSchluesselMax, size - 1);
  const std::string_view schluessel(bytes + 1, n);
  std::string inhalt(bytes + 1 + n, size - 1 - n);
  if (data[0] & 0x40) {
    const std::size_t vor = (std::size_t{1} << 16) - 2 - inhalt.size() % 64;
    inhalt.insert(0, std::string(vor, 'x') + "\r\n");
  }
  std::ofstream(ordner.daten, std::ios::binary | std::ios::trunc)
      .write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));

  const std::string wert = CfgWert(ordner.daten, schluessel);
  Pruefen(GueltigesUtf8(wert), "CfgWert: the value is no valid UTF-8");
  Pruefen(wert.find_first_of(std::string_view(" ()\r\n\0", 6)) == std::string::npos,
          "CfgWert: space, parenthesis, line end or NUL in the cleaned value");

  const std::size_t hoechstens = (data[0] & 0x80) ? 8 : std::string::npos;
  const std::string name = BenutzerName(ordner.cfg, schluessel, hoechstens);
  Pruefen(GueltigesUtf8(name), "BenutzerName: the name is no valid UTF-8");
  Pruefen(name.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
          "BenutzerName: line end or NUL in the name");
  // A name cut short may end in a space, a whole name never does.
  Pruefen(name.empty() || name.back() != ' ' || hoechstens != std::string::npos,
          "BenutzerName: trailing space");
  Pruefen(OhneSteuerzeichen(name) == name, "BenutzerName: a control character in the name");

  Pruefen(wert == CfgWertSchlicht(inhalt, schluessel), "CfgWert: not the value the rules give");
  Pruefen(CfgText(ordner.daten, schluessel) == CfgTextSchlicht(inhalt, schluessel),
          "CfgText: not the value the rules give");
  VorgabenPruefen(VorgabenLesen(ordner.daten, KatalogVerzeichnis()));
  Pruefen(name == BenutzerNameSchlicht(inhalt, schluessel, hoechstens),
          "BenutzerName: not the name the rules give");
  return 0;
}
