// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/konfiguration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <optional>

#include "core/config/texte.h"
#include "core/config/zahllesen.h"

namespace {

// A file that exists but cannot be read (held by another program, no
// permission) is tried this often, at once, before it counts as empty.
constexpr int kLeseVersuche = 20000;

// Unicode code points of the Windows-1252 bytes 0x80..0x9F; the five bytes the
// code page leaves undefined stand for the C1 control codes of the same number.
constexpr std::array<char16_t, 32> kCp1252Hoch = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The UTF-8 bytes of one Windows-1252 byte (one to three); returns their number.
std::size_t Utf8Von(unsigned char byte, char (&utf8)[3]) {
  const char32_t cp = (byte >= 0x80 && byte < 0xA0) ? kCp1252Hoch[byte - 0x80] : byte;
  if (cp < 0x80) {
    utf8[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    utf8[0] = static_cast<char>(0xC0 | (cp >> 6));
    utf8[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  utf8[0] = static_cast<char>(0xE0 | (cp >> 12));
  utf8[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  utf8[2] = static_cast<char>(0x80 | (cp & 0x3F));
  return 3;
}

// Whether a text is all of what it is compared with, or only its beginning
// (the start of a line whose rest is still unread).
enum class Teil { Ganz, Anfang };

// Whether the Windows-1252 bytes roh, decoded, go on utf8 from byte j on,
// without regard to the case of a to z; j moves past them.
bool WeiterGleich(std::string_view roh, std::string_view utf8, std::size_t& j) {
  char zeichen[3];
  for (const char c : roh) {
    const std::size_t n = Utf8Von(static_cast<unsigned char>(c), zeichen);
    if (n > utf8.size() - j) return false;
    for (std::size_t k = 0; k < n; ++k) {
      if (GrossAZ(zeichen[k]) != GrossAZ(utf8[j + k])) return false;
    }
    j += n;
  }
  return true;
}

// GleichOhneGrossKlein(AusCp1252(roh), utf8), without making the decoded text;
// with Teil::Anfang, whether the decoded text is the beginning of utf8.
bool GleichNachCp1252(std::string_view roh, std::string_view utf8, Teil teil = Teil::Ganz) {
  std::size_t j = 0;
  return WeiterGleich(roh, utf8, j) && (teil == Teil::Anfang || j == utf8.size());
}

// Whether a key as it stands in the file may match the wanted key once cleaned
// (with Teil::Anfang: whether a key that begins so may); false rules it out.
// The cleaning removes only some of the characters " ()+0,", so all other
// characters of both must agree in order. Compared while both are ASCII (one
// byte each in either encoding); where both are not, only the full comparison
// can tell. Most lines of a file end here after a byte or two, without a copy.
bool KannPassen(std::string_view roh, std::string_view gesucht, Teil teil = Teil::Ganz) {
  const auto weg = [](char c) {
    return c == ' ' || c == '(' || c == ')' || c == '+' || c == '0' || c == ',';
  };
  std::size_t i = 0, j = 0;
  for (;;) {
    while (i < roh.size() && weg(roh[i])) ++i;
    while (j < gesucht.size() && weg(gesucht[j])) ++j;
    if (i == roh.size()) return teil == Teil::Anfang || j == gesucht.size();
    if (j == gesucht.size()) return false;
    const bool asciiRoh = static_cast<unsigned char>(roh[i]) < 0x80;
    const bool asciiGesucht = static_cast<unsigned char>(gesucht[j]) < 0x80;
    if (!asciiRoh && !asciiGesucht) return true;
    if (asciiRoh != asciiGesucht || GrossAZ(roh[i]) != GrossAZ(gesucht[j])) return false;
    ++i;
    ++j;
  }
}

enum class Leseergebnis { Gelesen, Fehlt, Fehler };

// Cuts the blocks of a text into lines for a reader, piece by piece:
// leser.Stueck(teil, ende) gets the pieces of each line in order, ende with
// its last one (an empty line is one empty piece). A line within a block
// comes whole, one that runs on past a block in pieces; the reader holds of
// it only what it needs. Stueck returns false when the reader wants no more
// lines. Lines end with CR LF, LF or CR.
template <typename Leser>
class Zeilenteiler {
 public:
  explicit Zeilenteiler(Leser& leser) : leser_(leser) {}

  void Block(std::string_view block) {
    if (!weiter_) return;
    if (nachCr_ && !block.empty() && block.front() == '\n') block.remove_prefix(1);
    nachCr_ = false;
    std::size_t anfang = 0;
    // The next CR and the next LF from anfang on, each found with memchr (far
    // quicker than looking for either at every byte) and looked for again only
    // once passed.
    std::size_t cr = block.find('\r'), lf = block.find('\n');
    const auto naechstes = [&](std::size_t& stelle, char c) {
      if (stelle != std::string_view::npos && stelle < anfang) stelle = block.find(c, anfang);
    };
    while (weiter_) {
      naechstes(cr, '\r');
      naechstes(lf, '\n');
      const std::size_t ende = std::min(cr, lf);
      if (ende == std::string_view::npos) {
        // The line runs on past the block.
        if (anfang < block.size()) {
          weiter_ = leser_.Stueck(block.substr(anfang), false);
          begonnen_ = true;
        }
        return;
      }
      weiter_ = leser_.Stueck(block.substr(anfang, ende - anfang), true);
      begonnen_ = false;
      anfang = ende + 1;
      if (block[ende] == '\r') {
        if (anfang == block.size()) {
          nachCr_ = true;
        } else if (block[anfang] == '\n') {
          ++anfang;
        }
      }
    }
  }

  // The last line, when the text does not end with a line end.
  void Ende() {
    if (weiter_ && begonnen_) leser_.Stueck({}, true);
  }

 private:
  Leser& leser_;
  bool nachCr_ = false;    // the last block ended with a CR: an LF next belongs to it
  bool weiter_ = true;     // the reader still wants lines
  bool begonnen_ = false;  // a line has begun and not ended yet
};

// One attempt to read a text file line by line, in blocks, for the reader (see
// Zeilenteiler); a NUL byte ends the text. Only regular files count: a
// directory, FIFO or device is "missing", and opening never blocks. After the
// last line the reader wants, the rest is still read, so that an error
// anywhere in the file fails the attempt, as it would when the whole file is
// read first.
template <typename Leser>
Leseergebnis ZeilenLesen(const std::string& name, Leser& leser) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const bool fehlt =
        errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP;
    return fehlt ? Leseergebnis::Fehlt : Leseergebnis::Fehler;
  }
  struct stat info {};
  Leseergebnis ergebnis = Leseergebnis::Gelesen;
  if (::fstat(fd, &info) != 0) {
    ergebnis = Leseergebnis::Fehler;
  } else if (!S_ISREG(info.st_mode)) {
    ergebnis = Leseergebnis::Fehlt;
  } else {
    std::array<char, 1 << 16> puffer;
    Zeilenteiler teiler(leser);
    for (;;) {
      const ssize_t n = ::read(fd, puffer.data(), puffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ergebnis = Leseergebnis::Fehler;
        break;
      }
      if (n == 0) break;
      std::string_view block(puffer.data(), static_cast<std::size_t>(n));
      const std::size_t nul = block.find('\0');
      if (nul != std::string_view::npos) block = block.substr(0, nul);
      teiler.Block(block);
      if (nul != std::string_view::npos) break;  // a NUL byte ends the text
    }
    if (ergebnis == Leseergebnis::Gelesen) teiler.Ende();
  }
  ::close(fd);
  return ergebnis;
}

// The reader a file leaves, made with these arguments: a fresh one at every
// attempt, and when the file does not exist or stays unreadable.
template <typename Leser, typename... Argumente>
Leser DateiLesen(const std::string& name, const Argumente&... argumente) {
  for (int versuch = 0; versuch < kLeseVersuche; ++versuch) {
    Leser leser(argumente...);
    switch (ZeilenLesen(name, leser)) {
      case Leseergebnis::Gelesen: return leser;
      case Leseergebnis::Fehlt: return Leser(argumente...);
      case Leseergebnis::Fehler: break;
    }
  }
  return Leser(argumente...);
}

// How a value is cleaned: as a number (ZahlBereinigen), or as a text, of
// which only spaces and parentheses go.
enum class Reinigung { Zahl, Text };

// The cleaning of a text that comes in pieces, held up to a limit (as
// ZahlBereiniger does for numbers).
class TextBereiniger {
 public:
  explicit TextBereiniger(std::size_t hoechstens) : hoechstens_(hoechstens) {}

  void Anhaengen(std::string_view teil) {
    for (const char c : teil) {
      if (c == ' ' || c == '(' || c == ')') continue;
      if (text_.size() == hoechstens_) {
        zuLang_ = true;
        return;
      }
      text_ += c;
    }
  }
  std::optional<std::string> Ergebnis() const {
    return zuLang_ ? std::nullopt : std::optional<std::string>(text_);
  }

 private:
  std::size_t hoechstens_;
  std::string text_;
  bool zuLang_ = false;
};

// The configuration file: the last line whose key, cleaned and decoded, is the
// wanted one gives the value, cleaned. Of a line only the cleaned key is held
// (up to the wanted key's length, beyond which it cannot match) and the
// cleaned value of a matching key, up to the longest value that can count.
class CfgLeser {
 public:
  CfgLeser(std::string_view key, Reinigung reinigung) : key_(key), reinigung_(reinigung) {}

  bool Stueck(std::string_view teil, bool ende) {
    const std::size_t laenge = teil.size();
    if (abschnitt_ == Abschnitt::Schluessel) SchluesselLesen(teil, ende);
    if (abschnitt_ == Abschnitt::Wert) {
      if (reinigung_ == Reinigung::Zahl) {
        wert_.Anhaengen(teil);
      } else {
        text_.Anhaengen(teil);
      }
    }
    laenge_ += laenge;
    if (!ende) return true;
    // A line without "=": its key is all of it but its last character, its
    // value empty. An empty line holds no key.
    if (abschnitt_ == Abschnitt::Schluessel && laenge_ > 0 && SchluesselPasst()) {
      letzter_ = std::string();
    } else if (abschnitt_ == Abschnitt::Wert) {
      // A value too long to count is of no use: none, as an empty one.
      const std::optional<std::string> wert =
          reinigung_ == Reinigung::Zahl ? wert_.Ergebnis() : text_.Ergebnis();
      letzter_ = wert.value_or(std::string());
    }
    abschnitt_ = Abschnitt::Schluessel;
    laenge_ = 0;
    letztes_.reset();
    schluessel_ = ZahlBereiniger(key_.size());
    return true;
  }

  /// The cleaned value of the last matching line, decoded; empty when none.
  std::string Wert() const { return AusCp1252(letzter_); }

 private:
  enum class Abschnitt { Schluessel, Wert, Uebergehen };

  // Takes the piece's characters of the key. Where the key ends in it with an
  // "=" that makes it the wanted one, the piece becomes the value's beginning.
  void SchluesselLesen(std::string_view& teil, bool ende) {
    const bool anfang = laenge_ == 0;
    // A comment starts with ";" at the first character only.
    if (anfang && !teil.empty() && teil.front() == ';') {
      abschnitt_ = Abschnitt::Uebergehen;
      return;
    }
    // The "=" counts from the line's second character on.
    const std::size_t gleich = teil.find('=', anfang ? 1 : 0);
    if (gleich != std::string_view::npos) {
      const std::string_view schluessel = teil.substr(0, gleich);
      if (anfang && !KannPassen(schluessel, key_)) {
        abschnitt_ = Abschnitt::Uebergehen;
        return;
      }
      SchluesselAnhaengen(schluessel);
      if (SchluesselPasst()) {
        abschnitt_ = Abschnitt::Wert;
        wert_ = ZahlBereiniger(kLaengsterWert);
        text_ = TextBereiniger(kLaengsterWert);
        teil.remove_prefix(gleich + 1);
      } else {
        abschnitt_ = Abschnitt::Uebergehen;
      }
      return;
    }
    if (teil.empty()) return;
    // Without an "=" so far, the piece's last character may be the line's,
    // which does not belong to the key: it is held back.
    const std::string_view schluessel = teil.substr(0, teil.size() - 1);
    if (anfang && !KannPassen(schluessel, key_, ende ? Teil::Ganz : Teil::Anfang)) {
      abschnitt_ = Abschnitt::Uebergehen;
      return;
    }
    SchluesselAnhaengen(schluessel);
    letztes_ = teil.back();
    if (schluessel_.ZuLang() || !GleichNachCp1252(schluessel_.Fest(), key_, Teil::Anfang)) {
      abschnitt_ = Abschnitt::Uebergehen;
    }
  }

  void SchluesselAnhaengen(std::string_view teil) {
    if (letztes_) schluessel_.Anhaengen(std::string_view(&*letztes_, 1));
    letztes_.reset();
    schluessel_.Anhaengen(teil);
  }

  bool SchluesselPasst() const {
    const std::optional<std::string> schluessel = schluessel_.Ergebnis();
    return schluessel && GleichNachCp1252(*schluessel, key_);
  }

  std::string_view key_;
  Reinigung reinigung_;
  Abschnitt abschnitt_ = Abschnitt::Schluessel;
  std::size_t laenge_ = 0;       // bytes of the line so far
  std::optional<char> letztes_;  // the last character so far, held back from the key
  ZahlBereiniger schluessel_{key_.size()};
  ZahlBereiniger wert_{kLaengsterWert};
  TextBereiniger text_{kLaengsterWert};
  std::string letzter_;  // the cleaned value of the last matching line
};

// The user file: the first line of the login with a name that is not empty
// gives the name as it is shown: without control characters and trailing
// spaces, at most hoechstens characters. Of the name only those are held.
class NamensLeser {
 public:
  NamensLeser(std::string_view login, std::size_t hoechstens)
      : login_(login), hoechstens_(hoechstens) {}

  bool Stueck(std::string_view teil, bool ende) {
    if (abschnitt_ == Abschnitt::Schluessel) {
      // The first character always belongs to the login name.
      const std::size_t tab = teil.find('\t', begonnen_ ? 0 : 1);
      if (!WeiterGleich(teil.substr(0, tab), login_, gleich_)) {
        abschnitt_ = Abschnitt::Uebergehen;
      } else if (tab != std::string_view::npos) {
        abschnitt_ = gleich_ == login_.size() ? Abschnitt::Name : Abschnitt::Uebergehen;
        teil.remove_prefix(tab + 1);
      }
    }
    if (abschnitt_ == Abschnitt::Name) NameAnhaengen(teil);
    begonnen_ = !ende;
    if (!ende) return true;
    // The search ends with a name that is not empty, even if nothing of it is shown.
    if (abschnitt_ == Abschnitt::Name && !leer_) return false;
    abschnitt_ = Abschnitt::Schluessel;
    gleich_ = 0;
    gezeigt_.clear();
    mehr_ = false;
    tab_ = false;
    return true;
  }

  /// The name as it is shown; empty when there is none.
  std::string Name() const {
    std::string_view name = gezeigt_;
    // Trailing spaces go, unless the name goes on past what is held.
    if (!mehr_) name = name.substr(0, name.find_last_not_of(' ') + 1);
    return AusCp1252(name);
  }

 private:
  enum class Abschnitt { Schluessel, Name, Uebergehen };

  void NameAnhaengen(std::string_view teil) {
    if (teil.empty()) return;
    leer_ = false;
    for (const char c : teil) {
      if (mehr_) return;  // nothing more to learn of this name
      const auto b = static_cast<unsigned char>(c);
      // A TAB after something shown is a space once something follows; a run
      // of them is one (an empty column between first and last name).
      if (c == '\t') {
        tab_ = tab_ || !gezeigt_.empty();
        continue;
      }
      // Other C0, DEL and the bytes that decode to C1 control codes are not shown.
      if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
        continue;
      }
      if (tab_) {
        tab_ = false;
        Zeigen(' ');
      }
      Zeigen(c);
    }
  }

  void Zeigen(char c) {
    if (gezeigt_.size() < hoechstens_) {
      gezeigt_ += c;
    } else if (c != ' ') {
      mehr_ = true;
    }
  }

  std::string_view login_;
  std::size_t hoechstens_;
  Abschnitt abschnitt_ = Abschnitt::Schluessel;
  bool begonnen_ = false;   // a piece of the line came before
  std::size_t gleich_ = 0;  // bytes of the login matched so far
  bool leer_ = true;        // no byte of a name yet
  std::string gezeigt_;     // the characters shown, Windows-1252
  bool mehr_ = false;       // a character shown past them that is no space
  bool tab_ = false;        // a TAB after something shown, not yet shown as a space
};

}  // namespace

std::string AusCp1252(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  char zeichen[3];
  for (const char c : bytes) utf8.append(zeichen, Utf8Von(static_cast<unsigned char>(c), zeichen));
  return utf8;
}

std::string CfgWert(const std::string& fileName, std::string_view key) {
  return DateiLesen<CfgLeser>(fileName, key, Reinigung::Zahl).Wert();
}

std::string CfgText(const std::string& fileName, std::string_view key) {
  return DateiLesen<CfgLeser>(fileName, key, Reinigung::Text).Wert();
}

std::string BenutzerName(const std::string& cfgFileName, std::string_view loginName,
                         std::size_t hoechstens) {
  const std::string userFile = CfgWert(cfgFileName, "UserFile");
  if (userFile.empty()) return {};
  return DateiLesen<NamensLeser>(userFile, loginName, hoechstens).Name();
}

std::string EnvWert(const char* name) {
  const char* wert = name ? std::getenv(name) : nullptr;
  return wert ? std::string(wert) : std::string();
}

std::string LoginName() { return EnvWert("LOGINNAME"); }

// ---------------------------------------------------------------- the teacher's choices

namespace {

// A value as a note quotes it: without control characters, long ones cut.
std::string Zitat(std::string_view wert) {
  constexpr std::size_t kLaengstesZitat = 40;
  std::string gezeigt = OhneSteuerzeichen(wert);
  const std::string kurz = ErsteZeichen(gezeigt, kLaengstesZitat);
  return kurz.size() < gezeigt.size() ? kurz + "…" : gezeigt;
}

std::string InAnfuehrung(std::string_view text) { return "„" + Zitat(text) + "“"; }

// "a, b und c".
std::string Aufzaehlung(const std::vector<std::string>& teile) {
  std::string s;
  for (std::size_t i = 0; i < teile.size(); ++i) {
    if (i > 0) s += i + 1 == teile.size() ? " und " : ", ";
    s += teile[i];
  }
  return s;
}

// The items of a list value: separated by "," (or ";"); empty items left out.
std::vector<std::string_view> Teile(std::string_view wert) {
  std::vector<std::string_view> teile;
  while (!wert.empty()) {
    const std::size_t ende = wert.find_first_of(",;");
    const std::string_view teil = wert.substr(0, ende);
    if (!teil.empty()) teile.push_back(teil);
    if (ende == std::string_view::npos) break;
    wert.remove_prefix(ende + 1);
  }
  return teile;
}

// A number of decimal digits only; one beyond the 32-bit range counts as its
// largest value, which no kind has.
std::optional<std::int32_t> Nummer(std::string_view text) {
  constexpr std::int32_t kGroesste = std::numeric_limits<std::int32_t>::max();
  if (text.empty()) return std::nullopt;
  std::int32_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n > (kGroesste - (c - '0')) / 10 ? kGroesste : n * 10 + (c - '0');
  }
  return n;
}

// Which of the words a value is (compared without regard to the case of a to z).
template <typename T>
struct Wort {
  std::string_view text;
  T wert;
};

template <typename T, std::size_t N>
std::optional<T> WortLesen(std::string_view wert, const Wort<T> (&woerter)[N]) {
  for (const Wort<T>& w : woerter) {
    if (GleichOhneGrossKlein(wert, w.text)) return w.wert;
  }
  return std::nullopt;
}

class Vorgabenleser {
 public:
  Vorgabenleser(const std::string& datei, const Artenverzeichnis& arten)
      : datei_(datei), arten_(arten) {}

  Vorgaben Lesen() {
    // "groß" as Windows-1252 writes it, as "gross", and as a file saved as
    // UTF-8 by mistake reads in Windows-1252.
    static constexpr Wort<Zahlenraumstufe> kStufen[] = {
        {"klein", Zahlenraumstufe::Klein},
        {"mittel", Zahlenraumstufe::Mittel},
        {"groß", Zahlenraumstufe::Gross},
        {"gross", Zahlenraumstufe::Gross},
        {"gro\u00c3\u0178", Zahlenraumstufe::Gross},
    };
    static constexpr Wort<Kuerzvorgabe> kKuerzen[] = {
        {"fragen", Kuerzvorgabe::Fragen}, {"ja", Kuerzvorgabe::Ja}, {"nein", Kuerzvorgabe::Nein}};
    static constexpr Wort<Gegnervorgabe> kGegner[] = {{"frei", Gegnervorgabe::Frei},
                                                      {"Computer", Gegnervorgabe::Computer},
                                                      {"Mensch", Gegnervorgabe::Mensch}};
    AufgabenartenLesen();
    v_.Zahlenraum =
        EinWort("Zahlenraum", kStufen, "erlaubt sind klein, mittel und groß. Es gilt mittel.")
            .value_or(Zahlenraumstufe::Mittel);
    v_.Bedenkzeit =
        ZahlLesen("Bedenkzeit", 0, kBedenkzeitHoechstens,
                  "erlaubt sind ganze Sekunden von 0 (ohne Zeitlimit) bis " +
                      std::to_string(kBedenkzeitHoechstens) + ". Es gelten 30 Sekunden.");
    v_.Cursortempo = ZahlLesen("Cursortempo", kCursortempoMindestens, kCursortempoHoechstens,
                               "erlaubt sind 1 (langsam) bis 7 (schnell). Es gilt die "
                               "Voreinstellung des Programms.");
    v_.Kuerzen = EinWort("Kuerzen", kKuerzen, "erlaubt sind fragen, ja und nein. Es gilt fragen.")
                     .value_or(Kuerzvorgabe::Fragen);
    v_.Gegner = EinWort("Gegner", kGegner, "erlaubt sind frei, Computer und Mensch. Es gilt frei.")
                    .value_or(Gegnervorgabe::Frei);
    FestlegenLesen();
    static constexpr Wort<Protokollvorgabe> kProtokoll[] = {{"ja", Protokollvorgabe::Ja},
                                                            {"nein", Protokollvorgabe::Nein}};
    // A school's server: its address as written (CfgText keeps its case and
    // its signs); libpq reads it when the log is set up.
    const std::string server = CfgText(datei_, "Protokoll");
    const auto beginnt = [&](std::string_view schema) {
      return GleichOhneGrossKlein(std::string_view(server).substr(0, schema.size()), schema);
    };
    if (beginnt("postgresql://") || beginnt("postgres://") ||
        server.find('=') != std::string::npos) {
      v_.Protokoll = Protokollvorgabe::Schulserver;
      v_.ProtokollServer = server;
      return std::move(v_);
    }
    v_.Protokoll = EinWort("Protokoll", kProtokoll,
                           "erlaubt sind ja, nein und die Adresse eines Schulservers "
                           "(postgresql://…). Ob ein Übungsprotokoll geführt wird, "
                           "entscheidet jede Schülerin und jeder Schüler selbst.")
                       .value_or(Protokollvorgabe::Frei);
    static constexpr Wort<bool> kJaNein[] = {{"ja", true}, {"nein", false}};
    v_.Fehlerhilfe =
        EinWort("Fehlerhilfe", kJaNein, "erlaubt sind ja und nein. Es gilt ja.").value_or(true);
    return std::move(v_);
  }

 private:
  void Hinweis(std::string_view key, std::string_view wert, std::string_view text) {
    v_.Hinweise.push_back(std::string(key) + "=" + Zitat(wert) + ": " + std::string(text));
  }

  void AufgabenartenLesen() {
    const std::string wert = CfgText(datei_, "Aufgabenarten");
    if (wert.empty()) return;
    std::vector<bool> angeboten(arten_.Codes.size(), false);
    const auto anbieten = [&](std::int32_t von, std::int32_t bis) {
      bool eine = false;
      for (std::size_t i = 0; i < arten_.Codes.size(); ++i) {
        if (von <= arten_.Codes[i] && arten_.Codes[i] <= bis) angeboten[i] = eine = true;
      }
      return eine;
    };
    std::vector<std::string> fehler;
    for (const std::string_view teil : Teile(wert)) {
      const std::string fehlerText = AufgabenartLesen(teil, anbieten);
      if (!fehlerText.empty()) fehler.push_back(fehlerText);
    }
    std::vector<std::int32_t> codes;
    for (std::size_t i = 0; i < angeboten.size(); ++i) {
      if (angeboten[i]) codes.push_back(arten_.Codes[i]);
    }
    if (!codes.empty()) v_.Aufgabenarten = std::move(codes);
    if (fehler.empty() && v_.Aufgabenarten) return;
    std::string text = Aufzaehlung(fehler);
    if (!text.empty()) text += ". ";
    text += v_.Aufgabenarten ? "Angeboten werden nur die übrigen Angaben."
                             : "Angeboten werden alle Aufgabenarten.";
    Hinweis("Aufgabenarten", wert, text);
  }

  // One item: a code, a range of codes ("-" or an en dash between), or a
  // menu's name. What is wrong with it; empty when it offers kinds.
  template <typename Anbieten>
  std::string AufgabenartLesen(std::string_view teil, const Anbieten& anbieten) const {
    for (const Artenverzeichnis::Menue& menue : arten_.Menues) {
      if (!GleichOhneGrossKlein(teil, menue.Name)) continue;
      for (const std::int32_t code : menue.Codes) anbieten(code, code);
      return {};
    }
    const std::string zitat = InAnfuehrung(teil);
    std::size_t strich = teil.find('-');
    std::size_t strichLaenge = 1;
    if (const std::size_t gedankenstrich = teil.find("–"); gedankenstrich < strich) {
      strich = gedankenstrich;
      strichLaenge = std::string_view("–").size();
    }
    if (strich != std::string_view::npos) {
      const auto von = Nummer(teil.substr(0, strich));
      const auto bis = Nummer(teil.substr(strich + strichLaenge));
      if (!von || !bis) return zitat + " ist kein Bereich von Nummern";
      if (*von > *bis) return zitat + " geht rückwärts";
      if (!anbieten(*von, *bis)) return zitat + " enthält keine Aufgabenart";
      return {};
    }
    if (const auto code = Nummer(teil)) {
      return anbieten(*code, *code) ? std::string() : zitat + " ist keine Aufgabenart";
    }
    return zitat + " ist weder eine Nummer noch ein Menü";
  }

  std::optional<std::int32_t> ZahlLesen(std::string_view key, std::int32_t von, std::int32_t bis,
                                        const std::string& sonst) {
    const std::string wert = CfgText(datei_, key);
    if (wert.empty()) return std::nullopt;
    const std::optional<std::int32_t> zahl = GanzzahlLesen(wert);
    if (zahl && von <= *zahl && *zahl <= bis) return zahl;
    Hinweis(key, wert, sonst);
    return std::nullopt;
  }

  // A key whose value is one of some words: the one it is, or none when the
  // key is missing or (with a note) the value is none of them.
  template <typename T, std::size_t N>
  std::optional<T> EinWort(std::string_view key, const Wort<T> (&woerter)[N],
                           std::string_view sonst) {
    const std::string wert = CfgText(datei_, key);
    if (wert.empty()) return std::nullopt;
    if (const auto w = WortLesen(wert, woerter)) return w;
    Hinweis(key, wert, sonst);
    return std::nullopt;
  }

  void FestlegenLesen() {
    static constexpr Wort<Festfeld> kWoerter[] = {{"Bedenkzeit", Festfeld::Bedenkzeit},
                                                  {"Cursortempo", Festfeld::Cursortempo},
                                                  {"Gegner", Festfeld::Gegner}};
    const std::string wert = CfgText(datei_, "Festlegen");
    if (wert.empty()) return;
    std::vector<std::string> fehler;
    for (const std::string_view teil : Teile(wert)) {
      const auto feld = WortLesen(teil, kWoerter);
      if (!feld) {
        fehler.push_back(InAnfuehrung(teil) + " lässt sich nicht festlegen");
      } else if (*feld == Festfeld::Gegner && v_.Gegner == Gegnervorgabe::Frei) {
        // A free choice of the opponent is no choice to fix.
        fehler.push_back("„Gegner“ ist frei (es fehlt Gegner=Computer oder Gegner=Mensch)");
      } else if (!v_.Fest(*feld)) {
        v_.Festgelegt.push_back(*feld);
      }
    }
    if (fehler.empty()) return;
    Hinweis("Festlegen", wert,
            Aufzaehlung(fehler) +
                ". Das fällt weg; festlegen lassen sich Bedenkzeit, Cursortempo und Gegner.");
  }

  const std::string& datei_;
  const Artenverzeichnis& arten_;
  Vorgaben v_;
};

}  // namespace

bool Vorgaben::Angeboten(std::int32_t code) const {
  return !Aufgabenarten ||
         std::find(Aufgabenarten->begin(), Aufgabenarten->end(), code) != Aufgabenarten->end();
}

bool Vorgaben::Fest(Festfeld feld) const {
  return std::find(Festgelegt.begin(), Festgelegt.end(), feld) != Festgelegt.end();
}

Vorgaben VorgabenLesen(const std::string& fileName, const Artenverzeichnis& arten) {
  return Vorgabenleser(fileName, arten).Lesen();
}
