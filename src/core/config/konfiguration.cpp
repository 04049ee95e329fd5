// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/konfiguration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include "core/config/texte.h"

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

// The configuration file: the last line whose key, cleaned and decoded, is the
// wanted one gives the value, cleaned. Of a line only the cleaned key is held
// (up to the wanted key's length, beyond which it cannot match) and the
// cleaned value of a matching key, up to the longest value that can count.
class CfgLeser {
 public:
  explicit CfgLeser(std::string_view key) : key_(key) {}

  bool Stueck(std::string_view teil, bool ende) {
    const std::size_t laenge = teil.size();
    if (abschnitt_ == Abschnitt::Schluessel) SchluesselLesen(teil, ende);
    if (abschnitt_ == Abschnitt::Wert) wert_.Anhaengen(teil);
    laenge_ += laenge;
    if (!ende) return true;
    // A line without "=": its key is all of it but its last character, its
    // value empty. An empty line holds no key.
    if (abschnitt_ == Abschnitt::Schluessel && laenge_ > 0 && SchluesselPasst()) {
      letzter_ = std::string();
    } else if (abschnitt_ == Abschnitt::Wert) {
      // A value too long to count is of no use: none, as an empty one.
      letzter_ = wert_.Ergebnis().value_or(std::string());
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
  Abschnitt abschnitt_ = Abschnitt::Schluessel;
  std::size_t laenge_ = 0;       // bytes of the line so far
  std::optional<char> letztes_;  // the last character so far, held back from the key
  ZahlBereiniger schluessel_{key_.size()};
  ZahlBereiniger wert_{kLaengsterWert};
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
  return DateiLesen<CfgLeser>(fileName, key).Wert();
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
