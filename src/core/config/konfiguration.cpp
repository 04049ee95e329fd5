// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/konfiguration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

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

// GleichOhneGrossKlein(AusCp1252(roh), utf8), without making the decoded text;
// with Teil::Anfang, whether the decoded text is the beginning of utf8.
bool GleichNachCp1252(std::string_view roh, std::string_view utf8, Teil teil = Teil::Ganz) {
  std::size_t j = 0;
  char zeichen[3];
  for (const char c : roh) {
    const std::size_t n = Utf8Von(static_cast<unsigned char>(c), zeichen);
    if (n > utf8.size() - j) return false;
    for (std::size_t k = 0; k < n; ++k) {
      if (GrossAZ(zeichen[k]) != GrossAZ(utf8[j + k])) return false;
    }
    j += n;
  }
  return teil == Teil::Anfang || j == utf8.size();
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

// The line being read, grown with realloc: the C library grows a large block in
// place (on Linux by remapping its pages), so a line of 100 MB takes about
// 100 MB, not the old and the new block of a copy at once.
class Zeilenpuffer {
 public:
  Zeilenpuffer() = default;
  ~Zeilenpuffer() { std::free(daten_); }
  Zeilenpuffer(const Zeilenpuffer&) = delete;
  Zeilenpuffer& operator=(const Zeilenpuffer&) = delete;

  bool Leer() const { return laenge_ == 0; }
  std::string_view Text() const { return {daten_, laenge_}; }
  void Leeren() { laenge_ = 0; }
  void Anhaengen(std::string_view teil) {
    if (teil.empty()) return;
    if (teil.size() > platz_ - laenge_) {
      const std::size_t neu = std::max(laenge_ + teil.size(), 2 * platz_);
      char* groesser = static_cast<char*>(std::realloc(daten_, neu));
      if (!groesser) throw std::bad_alloc();  // as a std::string would
      daten_ = groesser;
      platz_ = neu;
    }
    std::memcpy(daten_ + laenge_, teil.data(), teil.size());
    laenge_ += teil.size();
  }

 private:
  char* daten_ = nullptr;
  std::size_t laenge_ = 0, platz_ = 0;
};

enum class Leseergebnis { Gelesen, Fehlt, Fehler };

// One attempt to read a text file line by line, in blocks: only the line being
// read is held, so memory stays near the longest line. zeile(text) is called
// for every line, in order, until it returns false; lines end with CR LF, LF or
// CR, and a NUL byte ends the text. A line that runs on past a block is first
// shown to brauchtZeile(its beginning): false skips it unread and unheld, so
// it must mean that no rest could make the line count. Only regular files count: a directory,
// FIFO or device is "missing", and opening never blocks. After the last line
// that counts, the rest is still read, so that an error anywhere in the file
// fails the attempt, as it would when the whole file is read first.
// Cuts the blocks of a text into lines for zeile, holding only a line that
// runs on past a block; see ZeilenLesen.
template <typename Zeile, typename BrauchtZeile>
class Zeilenteiler {
 public:
  Zeilenteiler(Zeile& zeile, BrauchtZeile& brauchtZeile) : zeile_(zeile), braucht_(brauchtZeile) {}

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
      if (!Teil(block.substr(anfang, ende == std::string_view::npos ? ende : ende - anfang),
                ende != std::string_view::npos)) {
        break;
      }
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
    if (weiter_ && !angefangen_.Leer()) zeile_(angefangen_.Text());
  }

 private:
  // One piece of a line, up to a line end (fertig) or to the end of the block;
  // false when the block has no more lines for zeile.
  bool Teil(std::string_view teil, bool fertig) {
    if (uebergehen_) {
      uebergehen_ = !fertig;
      return fertig;
    }
    if (!fertig && angefangen_.Leer() && !teil.empty() && !braucht_(teil)) {
      uebergehen_ = true;
      return false;
    }
    if (!fertig || !angefangen_.Leer()) {
      angefangen_.Anhaengen(teil);
      if (!fertig) return false;
      weiter_ = zeile_(angefangen_.Text());
      angefangen_.Leeren();
    } else {
      weiter_ = zeile_(teil);
    }
    return true;
  }

  Zeile& zeile_;
  BrauchtZeile& braucht_;
  Zeilenpuffer angefangen_;  // a line that runs on past the block read so far
  bool nachCr_ = false;      // the last block ended with a CR: an LF next belongs to it
  bool weiter_ = true;       // zeile still wants lines
  bool uebergehen_ = false;  // the line begun is not needed: its rest is skipped
};

template <typename Zeile, typename BrauchtZeile>
Leseergebnis ZeilenLesen(const std::string& name, Zeile&& zeile, BrauchtZeile&& brauchtZeile) {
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
    Zeilenteiler teiler(zeile, brauchtZeile);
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

// What auswerten(zustand, line) makes of a text file's lines, starting from a
// fresh Zustand at every attempt; a fresh one when the file does not exist or
// stays unreadable. brauchtZeile as for ZeilenLesen.
template <typename Zustand, typename Auswerten, typename BrauchtZeile>
Zustand DateiAuswerten(const std::string& name, Auswerten auswerten, BrauchtZeile brauchtZeile) {
  for (int versuch = 0; versuch < kLeseVersuche; ++versuch) {
    Zustand zustand{};
    const auto zeile = [&](std::string_view text) { return auswerten(zustand, text); };
    switch (ZeilenLesen(name, zeile, brauchtZeile)) {
      case Leseergebnis::Gelesen: return zustand;
      case Leseergebnis::Fehlt: return Zustand{};
      case Leseergebnis::Fehler: break;
    }
  }
  return Zustand{};
}

}  // namespace

std::string AusCp1252(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  char zeichen[3];
  for (const char c : bytes) utf8.append(zeichen, Utf8Von(static_cast<unsigned char>(c), zeichen));
  return utf8;
}

// Key and value are cut from the undecoded line, where a byte is a character;
// the cleaning only looks at ASCII characters, so it may come before decoding.
// Only the value of the last matching line is kept, undecoded.
std::string CfgWert(const std::string& fileName, std::string_view key) {
  const std::string wert = DateiAuswerten<std::string>(
      fileName,
      [&](std::string& letzter, std::string_view zeile) {
        if (zeile.empty() || zeile.front() == ';') return true;
        // The "=" counts from the second character on; without one, the key is
        // the line without its last character.
        const std::size_t gleich = zeile.find('=', 1);
        const bool hatGleich = gleich != std::string_view::npos;
        const std::string_view schluessel = zeile.substr(0, hatGleich ? gleich : zeile.size() - 1);
        if (KannPassen(schluessel, key) && GleichNachCp1252(ZahlBereinigen(schluessel), key)) {
          letzter.assign(hatGleich ? zeile.substr(gleich + 1) : std::string_view());
        }
        return true;
      },
      [&](std::string_view anfang) {
        // A long comment, or a long line whose key cannot be the wanted one.
        if (anfang.front() == ';') return false;
        const std::size_t gleich = anfang.find('=', 1);
        if (gleich != std::string_view::npos) return KannPassen(anfang.substr(0, gleich), key);
        // The line's last character may still be the one seen last.
        return KannPassen(anfang.substr(0, anfang.size() - 1), key, Teil::Anfang);
      });
  return AusCp1252(ZahlBereinigen(wert));
}

std::string BenutzerName(const std::string& cfgFileName, std::string_view loginName) {
  const std::string userFile = CfgWert(cfgFileName, "UserFile");
  if (userFile.empty()) return {};
  // The search ends with the first matching line whose name is not empty.
  std::string name = DateiAuswerten<std::string>(
      userFile,
      [&](std::string& gefunden, std::string_view zeile) {
        // The first character always belongs to the login name.
        const std::size_t tab = zeile.find('\t', 1);
        if (tab != std::string_view::npos && GleichNachCp1252(zeile.substr(0, tab), loginName)) {
          gefunden = AusCp1252(zeile.substr(tab + 1));
        }
        return gefunden.empty();
      },
      [&](std::string_view anfang) {
        // A long line is needed only when it may be one of the login.
        const std::size_t tab = anfang.find('\t', 1);
        if (tab != std::string_view::npos)
          return GleichNachCp1252(anfang.substr(0, tab), loginName);
        return GleichNachCp1252(anfang, loginName, Teil::Anfang);
      });
  // The name is shown: control characters (among them the five bytes the code
  // page leaves undefined) go; the search above still counts them.
  name = OhneSteuerzeichen(name);
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

std::string EnvWert(const char* name) {
  const char* wert = name ? std::getenv(name) : nullptr;
  return wert ? std::string(wert) : std::string();
}

std::string LoginName() { return EnvWert("LOGINNAME"); }
