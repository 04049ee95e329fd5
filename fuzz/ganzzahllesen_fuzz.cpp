// SPDX-License-Identifier: GPL-3.0-or-later
// GanzzahlLesen on arbitrary text, against an independent reference of the
// accepted forms: the grammar checked character class by character class and
// the value left to std::from_chars.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/config/zahllesen.h"
#include "fuzz/pruefen.h"

namespace {

constexpr std::size_t kHexStellenMax = 8;

template <typename Zahl>
std::optional<Zahl> Wert(std::string_view ziffern, int basis) {
  Zahl wert{};
  const char* ende = ziffern.data() + ziffern.size();
  const auto [stelle, fehler] = std::from_chars(ziffern.data(), ende, wert, basis);
  if (fehler == std::errc::result_out_of_range) return std::nullopt;
  Pruefen(fehler == std::errc{} && stelle == ende, "reference: digits not read whole");
  return wert;
}

bool Alle(std::string_view s, int (*klasse)(int)) {
  return std::all_of(s.begin(), s.end(),
                     [klasse](char c) { return klasse(static_cast<unsigned char>(c)) != 0; });
}

std::optional<std::int32_t> Referenz(std::string_view t) {
  t.remove_prefix(std::min(t.find_first_not_of(' '), t.size()));
  // In place of sign and digits: a prefix and one to eight hexadecimal
  // digits, a 32-bit pattern.
  for (const std::string_view praefix : {"0x", "0X", "$", "x", "X"}) {
    if (!t.starts_with(praefix)) continue;
    const std::string_view ziffern = t.substr(praefix.size());
    if (ziffern.empty() || ziffern.size() > kHexStellenMax || !Alle(ziffern, std::isxdigit)) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(*Wert<std::uint32_t>(ziffern, 16));
  }
  // An optional sign, then decimal digits in the signed 32-bit range.
  std::string zahl;
  if (t.starts_with('+') || t.starts_with('-')) {
    if (t.front() == '-') zahl = "-";
    t.remove_prefix(1);
  }
  if (t.empty() || !Alle(t, std::isdigit)) return std::nullopt;
  return Wert<std::int32_t>(zahl.append(t), 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Pruefen(GanzzahlLesen(text) == Referenz(text), "GanzzahlLesen differs from the reference");
  return 0;
}
