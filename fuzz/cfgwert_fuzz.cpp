// CfgWert and BenutzerName on arbitrary file bytes.
//
// Input: one byte n, then the key (and login name) of n mod 64 bytes, then the
// file's content. The content is written to a file in a private folder of
// this run and read once as a configuration file (CfgWert) and once as the
// user file that a fixed configuration file names (BenutzerName).
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "core/config/konfiguration.h"
#include "core/config/texte.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Ordner ordner;
  if (size == 0) return 0;
  const char* bytes = reinterpret_cast<const char*>(data);
  const std::size_t n = std::min(data[0] % kSchluesselMax, size - 1);
  const std::string_view schluessel(bytes + 1, n);
  const std::string_view inhalt(bytes + 1 + n, size - 1 - n);
  std::ofstream(ordner.daten, std::ios::binary | std::ios::trunc)
      .write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));

  const std::string wert = CfgWert(ordner.daten, schluessel);
  Pruefen(GueltigesUtf8(wert), "CfgWert: the value is no valid UTF-8");
  Pruefen(wert.find_first_of(std::string_view(" ()\r\n\0", 6)) == std::string::npos,
          "CfgWert: space, parenthesis, line end or NUL in the cleaned value");

  const std::string name = BenutzerName(ordner.cfg, schluessel);
  Pruefen(GueltigesUtf8(name), "BenutzerName: the name is no valid UTF-8");
  Pruefen(name.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
          "BenutzerName: line end or NUL in the name");
  Pruefen(name.empty() || name.back() != ' ', "BenutzerName: trailing space");
  Pruefen(OhneSteuerzeichen(name) == name, "BenutzerName: a control character in the name");
  return 0;
}
