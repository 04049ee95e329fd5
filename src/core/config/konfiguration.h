// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readers of the configuration file and the user file, and the
// environment. The files are Windows-1252 and decoded to UTF-8 on reading. A
// missing file, one that is no regular file and one that stays unreadable read
// as empty; nothing is cached, every call reads its files anew, once, line by
// line, holding of a line only what can count: memory stays small, whatever
// the size of the file or of a line.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The configuration file, in the working directory.
inline constexpr const char* kKonfigDatei = "tessik.cfg";

/// The longest value, once cleaned, that can count: a file name is never
/// longer than a path can be (PATH_MAX with its NUL), and the yes/no value is
/// a word.
inline constexpr std::size_t kLaengsterWert = PATH_MAX - 1;

/// The value of key in a "key=value" file, cleaned; empty when missing. A
/// value longer than kLaengsterWert once cleaned reads as empty (it names no
/// file and is no word), and is still the key's last line.
std::string CfgWert(const std::string& fileName, std::string_view key);
/// The value of key as a text: its spaces and parentheses removed, and
/// nothing else changed (unlike CfgWert's cleaning of numbers, which would
/// make "110,120" into "110,12"). Found as CfgWert finds it; empty when
/// missing, and when longer than kLaengsterWert.
std::string CfgText(const std::string& fileName, std::string_view key);
/// The display name of loginName in the user file that the configuration names,
/// as it is shown: a TAB between its characters as one space (a school's list
/// with first and last name in two columns), other control characters, TABs
/// before it and trailing spaces left out, and at most its first hoechstens
/// characters.
std::string BenutzerName(const std::string& cfgFileName, std::string_view loginName,
                         std::size_t hoechstens = std::string::npos);
/// Windows-1252 bytes as UTF-8; the five bytes the code page leaves undefined
/// become the C1 control codes of the same number.
std::string AusCp1252(std::string_view bytes);
/// The value of an environment variable, or empty.
std::string EnvWert(const char* name);
/// The value of LOGINNAME, or empty.
std::string LoginName();

// ---------------------------------------------------------------- the teacher's choices
//
// A class's tessik.cfg may choose what its pupils practise and how. Every key
// is optional; without them the program is as it has always been. A value
// that cannot count never stops a lesson: its key is taken as missing (where
// it is a list, only its bad items are), and a German note (Hinweise) names
// the key, the value and what counts instead. An empty value is a missing key.

/// The number ranges of the tasks (each kind has its own three).
enum class Zahlenraumstufe { Klein, Mittel, Gross };

/// Whether results are reduced: asked before each game of a kind that asks
/// (as without the key), or decided by the teacher.
enum class Kuerzvorgabe { Fragen, Ja, Nein };

/// Who plays against the pupil when the program starts: as without the key
/// (the computer; the pupil may choose), the computer, or another pupil.
enum class Gegnervorgabe { Frei, Computer, Mensch };

/// Whether the practice log is kept: as without the key (each pupil decides
/// in the settings), always, never, or always on the school's server
/// (ProtokollServer; the pupil's own file holds what waits to be sent).
enum class Protokollvorgabe { Frei, Ja, Nein, Schulserver };

/// The fields of the settings window that the teacher may fix.
enum class Festfeld { Bedenkzeit, Cursortempo, Gegner };

/// What the reader must know of the catalogue of kinds: the codes in
/// catalogue order, and each menu with its name (without "&") and codes.
struct Artenverzeichnis {
  struct Menue {
    std::string Name;
    std::vector<std::int32_t> Codes;
  };
  std::vector<std::int32_t> Codes;
  std::vector<Menue> Menues;
};

/// The allowed values of the number keys.
inline constexpr std::int32_t kBedenkzeitHoechstens = 3600;  ///< seconds; 0 is no limit
inline constexpr std::int32_t kCursortempoMindestens = 1;    ///< the settings' slider
inline constexpr std::int32_t kCursortempoHoechstens = 7;

struct Vorgaben {
  /// The codes the title window offers, in catalogue order; none: every kind.
  std::optional<std::vector<std::int32_t>> Aufgabenarten;
  Zahlenraumstufe Zahlenraum = Zahlenraumstufe::Mittel;
  std::optional<std::int32_t> Bedenkzeit;   ///< start value in seconds; 0: no limit
  std::optional<std::int32_t> Cursortempo;  ///< start value of the slider
  Kuerzvorgabe Kuerzen = Kuerzvorgabe::Fragen;
  Gegnervorgabe Gegner = Gegnervorgabe::Frei;
  std::vector<Festfeld> Festgelegt;  ///< fields the pupils may not change
  Protokollvorgabe Protokoll = Protokollvorgabe::Frei;
  /// After a mistake the right answer and the way to it; off: the plain messages.
  bool Fehlerhilfe = true;
  /// Schulserver: the server's address as written (a libpq URI or key=value string).
  std::string ProtokollServer;
  /// One German note per value that could not count, in the order of the keys
  /// above: "Bedenkzeit=abc: ... Es gelten 30 Sekunden."
  std::vector<std::string> Hinweise;

  /// Whether the title window offers the kind of this code.
  bool Angeboten(std::int32_t code) const;
  bool Fest(Festfeld feld) const;
};

/// The teacher's keys of the configuration file, read with the file's rules
/// (key found as CfgWert finds it, the last line counts, the value without
/// spaces and parentheses; words without regard to the case of a to z).
/// Keys and their values:
///   Aufgabenarten  codes, ranges of codes and menu names, separated by ","
///                  (101-104,110,Plus): the kinds the title window offers
///   Zahlenraum     klein, mittel or groß (also gross)
///   Bedenkzeit     seconds, 0 to kBedenkzeitHoechstens (0: no limit): start value
///   Cursortempo    1 to 7: start value of the computer's pointer speed
///   Kuerzen        fragen, ja or nein
///   Gegner         frei, Computer or Mensch
///   Festlegen      names of Festfeld, separated by ","
///   Protokoll      ja or nein: the practice log is kept, or not; or the
///                  school's server (postgresql://..., postgres://... or a
///                  key=value string such as service=telvarin): kept there
///   Fehlerhilfe    ja or nein: the help after a mistake
Vorgaben VorgabenLesen(const std::string& fileName, const Artenverzeichnis& arten);
