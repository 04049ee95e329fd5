// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small text utilities of the whole program. Texts are UTF-8; where a routine
// counts characters it never splits one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// count spaces; empty for count <= 0.
std::string Leerzeichen(std::int32_t count);
/// Decimal digits grouped by three from the right with one space: 1234567 -> "1 234 567".
/// A negative value gets a "-" before its grouped digits: -1234 -> "-1 234".
std::string ZahlFormat(std::int32_t value);
/// The text without any of the (single-byte) characters in set.
std::string ZeichenLoeschen(std::string_view text, std::string_view set);
inline std::int32_t Maxi(std::int32_t a, std::int32_t b) { return std::max(a, b); }
inline std::int32_t Mini(std::int32_t a, std::int32_t b) { return std::min(a, b); }
bool HatKomma(std::string_view text);
/// Cleans a number-like text with a decimal comma (spaces, parentheses, leading
/// "+" and zeros, trailing zeros after a comma, "+-").
std::string ZahlBereinigen(std::string_view text);

/// ZahlBereinigen of a text that comes in pieces (a long line read block by
/// block), holding no more of it than a cleaned text may be long to count:
/// one that comes out longer is only known to be too long. Runs of zeros are
/// counted, not held, so memory stays near the limit whatever the text.
class ZahlBereiniger {
 public:
  explicit ZahlBereiniger(std::size_t hoechstens) : hoechstens_(hoechstens) {}

  /// The next piece of the text.
  void Anhaengen(std::string_view teil);
  /// Whether the cleaned text is longer than the limit already, whatever follows.
  bool ZuLang() const { return zuLang_; }
  /// What the cleaning has fixed so far: the beginning of the cleaned text.
  std::string_view Fest() const { return text_; }
  /// The cleaned text of all pieces, as ZahlBereinigen gives it; nothing when
  /// it is longer than the limit.
  std::optional<std::string> Ergebnis() const;

 private:
  void Zeichen(char c);
  void Festlegen(char c);
  void Festlegen(std::size_t anzahl, char c);
  void EndeFestlegen();

  std::size_t hoechstens_;
  std::string text_;  // fixed: nothing that follows changes it
  bool zuLang_ = false;
  bool erstesZeichen_ = true;   // nothing of the text yet
  bool erstesPlus_ = false;     // the text began with "+", and nothing followed yet
  bool amAnfang_ = true;        // no character after the cleaning's leading zeros yet
  bool fuehrendeNull_ = false;  // a "0" at the start, which goes unless a "," or the end follows
  bool plus_ = false;           // a "+" that goes if a "-" follows
  bool komma_ = false;          // the text holds a ","
  bool kommaOffen_ = false;     // a "," that ends the text if only zeros follow
  std::size_t nullen_ = 0;      // zeros after the fixed text (and after kommaOffen_'s ",")
};

/// A time of day as the win message tells it: "14:05 Uhr 7 Sekunden", with
/// "1 Sekunde" in the singular.
std::string UhrzeitText(std::int32_t stunde, std::int32_t minute, std::int32_t sekunde);

/// The letters a to z as capitals; every other character stays.
inline char GrossAZ(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string GrossAZ(std::string_view text);
/// Equal when upper-casing the letters a to z makes them equal.
bool GleichOhneGrossKlein(std::string_view a, std::string_view b);

/// Bytes taken by the first n characters of a UTF-8 text. A character is
/// counted by its lead byte; a sequence cut off at the end of the text is left out.
inline std::size_t ZeichenBytes(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t zeichen = 0; i < s.size() && zeichen < n; ++zeichen) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t laenge = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (laenge > s.size() - i) break;
    i += laenge;
  }
  return i;
}
/// The first n characters of a UTF-8 text (never splitting a character).
std::string ErsteZeichen(std::string_view text, std::size_t n);
/// The text without its control characters (C0, DEL and C1), as it is shown.
std::string OhneSteuerzeichen(std::string_view utf8);
