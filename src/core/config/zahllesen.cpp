// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/zahllesen.h"

#include <limits>

namespace {

// Turns typed text into a signed 32-bit number, or into nothing when any character does not fit.
// GanzzahlLesen drops leading spaces, then the prefix picks the path: HexLesen gets what follows a
// hexadecimal prefix, DezimalLesen gets the whole remaining text, sign included. No state is kept
// between calls.
constexpr std::size_t kHexStellenMax = 8;

int HexWert(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// Length of a hexadecimal prefix at the start of rest: "$", "x", "X", "0x", "0X"; 0 if none.
std::size_t HexPraefix(std::string_view rest) {
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) return 1;
  if (rest.starts_with("0x") || rest.starts_with("0X")) return 2;
  return 0;
}

std::optional<std::int32_t> HexLesen(std::string_view ziffern) {
  if (ziffern.empty() || ziffern.size() > kHexStellenMax) return std::nullopt;
  std::uint32_t muster = 0;
  for (const char c : ziffern) {
    const int w = HexWert(c);
    if (w < 0) return std::nullopt;
    // Each digit fills four bits, so eight digits at most push no set bit out: "1E" gives 1, then
    // 16 | 14 = 30.
    muster = (muster << 4) | static_cast<std::uint32_t>(w);
  }
  return static_cast<std::int32_t>(muster);  // two's complement: $FFFFFFFF is -1
}

std::optional<std::int32_t> DezimalLesen(std::string_view text) {
  bool negativ = false;
  if (text.starts_with('+') || text.starts_with('-')) {
    negativ = text.front() == '-';
    text.remove_prefix(1);
  }
  // A sign alone is no number.
  if (text.empty()) return std::nullopt;
  // Magnitude limit: 2^31 for a negative number, 2^31 - 1 otherwise.
  const std::int64_t grenze = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negativ;
  std::int64_t betrag = 0;
  for (const char c : text) {
    if (!IstZiffer(c)) return std::nullopt;
    betrag = betrag * 10 + (c - '0');
    // Tested after each digit, so betrag stays far below the 64-bit limit however long the text
    // is. "2147483648" ends here, "-2147483648" passes.
    if (betrag > grenze) return std::nullopt;
  }
  // Negated while still 64 bits wide, because 2^31 does not fit a positive std::int32_t.
  return static_cast<std::int32_t>(negativ ? -betrag : betrag);
}

}  // namespace

std::optional<std::int32_t> GanzzahlLesen(std::string_view text) {
  const std::size_t erstes = text.find_first_not_of(' ');
  if (erstes == std::string_view::npos) return std::nullopt;
  text.remove_prefix(erstes);
  if (const std::size_t praefix = HexPraefix(text); praefix > 0) {
    return HexLesen(text.substr(praefix));
  }
  return DezimalLesen(text);
}
