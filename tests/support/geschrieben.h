// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decimals and percentages as the game writes them ("0,75", "12,5 %"), read
// back by the tests with their own arithmetic: numerator and denominator of
// the value, not reduced.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

/// The value of "0,75" (75/100), "2" (2/1), "15 %" (15/100), "12,5 %"
/// (125/1000); nothing for any other text: no digits, two commas, a comma
/// without digits after it, other characters, "%" without the space before it.
inline std::optional<std::pair<std::int64_t, std::int64_t>> GeschriebenerWert(
    std::string_view text) {
  std::int64_t nenner = 1;
  if (text.ends_with(" %")) {
    text.remove_suffix(2);
    nenner = 100;
  }
  std::int64_t zaehler = 0;
  bool komma = false, ziffernDanach = false, ziffern = false;
  for (const char c : text) {
    if (c == ',' && !komma && ziffern) {
      komma = true;
      continue;
    }
    if (c < '0' || c > '9' || zaehler > 100000000000LL) return std::nullopt;
    zaehler = zaehler * 10 + (c - '0');
    ziffern = true;
    if (komma) {
      nenner *= 10;
      ziffernDanach = true;
    }
  }
  if (!ziffern || (komma && !ziffernDanach)) return std::nullopt;
  return std::pair{zaehler, nenner};
}
