#include "core/config/konfiguration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

std::string AusCp1252(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t cp = (byte >= 0x80 && byte < 0xA0) ? kCp1252Hoch[byte - 0x80] : byte;
    if (cp < 0x80) {
      utf8 += static_cast<char>(cp);
    } else if (cp < 0x800) {
      utf8 += static_cast<char>(0xC0 | (cp >> 6));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (cp >> 12));
      utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return utf8;
}

enum class Leseergebnis { Gelesen, Fehlt, Fehler };

// One attempt to read a file's bytes up to its first NUL. Only regular files
// count: a directory, FIFO or device is "missing", and opening never blocks.
Leseergebnis DateiLesen(const std::string& name, std::string& bytes) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const bool fehlt =
        errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP;
    return fehlt ? Leseergebnis::Fehlt : Leseergebnis::Fehler;
  }
  Leseergebnis ergebnis = Leseergebnis::Gelesen;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ergebnis = Leseergebnis::Fehler;
  } else if (!S_ISREG(info.st_mode)) {
    ergebnis = Leseergebnis::Fehlt;
  } else {
    bytes.clear();
    std::array<char, 1 << 16> puffer;
    for (;;) {
      const ssize_t n = ::read(fd, puffer.data(), puffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ergebnis = Leseergebnis::Fehler;
        break;
      }
      const auto* nul = static_cast<const char*>(std::memchr(puffer.data(), '\0', n));
      bytes.append(puffer.data(), nul ? nul - puffer.data() : n);
      if (n == 0 || nul) break;  // a NUL byte ends the text
    }
  }
  ::close(fd);
  return ergebnis;
}

// The bytes of a text file; empty when it does not exist or stays unreadable.
std::string TextLesen(const std::string& name) {
  std::string bytes;
  for (int versuch = 0; versuch < kLeseVersuche; ++versuch) {
    switch (DateiLesen(name, bytes)) {
      case Leseergebnis::Gelesen: return bytes;
      case Leseergebnis::Fehlt: return {};
      case Leseergebnis::Fehler: break;
    }
  }
  return {};
}

// Calls zeile(text) for every line of a single-byte text, in order, until it
// returns false. Lines end with CR LF, LF or CR.
template <typename Zeile>
void ZeilenDurchgehen(std::string_view text, Zeile zeile) {
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    std::size_t ende = text.find_first_of("\r\n", anfang);
    if (ende == std::string_view::npos) ende = text.size();
    if (!zeile(text.substr(anfang, ende - anfang))) return;
    anfang = ende + 1;
    if (ende < text.size() && text[ende] == '\r' && anfang < text.size() && text[anfang] == '\n') {
      ++anfang;
    }
  }
}

}  // namespace

// Key and value are cut from the undecoded line, where a byte is a character;
// the cleaning only looks at ASCII characters, so it may come before decoding.
std::string CfgWert(const std::string& fileName, std::string_view key) {
  std::string_view wert;
  const std::string text = TextLesen(fileName);
  ZeilenDurchgehen(text, [&](std::string_view zeile) {
    if (zeile.empty() || zeile.front() == ';') return true;
    // The "=" counts from the second character on; without one, the key is
    // the line without its last character.
    const std::size_t gleich = zeile.find('=', 1);
    const bool hatGleich = gleich != std::string_view::npos;
    const std::string_view schluessel = zeile.substr(0, hatGleich ? gleich : zeile.size() - 1);
    if (GleichOhneGrossKlein(AusCp1252(ZahlBereinigen(schluessel)), key)) {
      wert = hatGleich ? zeile.substr(gleich + 1) : std::string_view();
    }
    return true;
  });
  return AusCp1252(ZahlBereinigen(wert));
}

std::string BenutzerName(const std::string& cfgFileName, std::string_view loginName) {
  const std::string userFile = CfgWert(cfgFileName, "UserFile");
  if (userFile.empty()) return {};
  std::string name;
  ZeilenDurchgehen(TextLesen(userFile), [&](std::string_view zeile) {
    // The first character always belongs to the login name.
    const std::size_t tab = zeile.find('\t', 1);
    if (tab != std::string_view::npos &&
        GleichOhneGrossKlein(AusCp1252(zeile.substr(0, tab)), loginName)) {
      name = AusCp1252(zeile.substr(tab + 1));
    }
    return name.empty();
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
