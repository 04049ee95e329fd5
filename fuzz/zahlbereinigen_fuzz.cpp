// SPDX-License-Identifier: GPL-3.0-or-later
// ZahlBereinigen on arbitrary text, against a reference that follows the four
// cleaning steps literally, one character removed at a time; ZahlBereiniger on
// the same text in pieces, against ZahlBereinigen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/config/texte.h"
#include "fuzz/pruefen.h"

namespace {

std::string Referenz(std::string t) {
  // 1. A leading "+" goes when more follows.
  if (t.size() > 1 && t[0] == '+') t.erase(0, 1);
  // 2. Spaces and parentheses go.
  std::erase_if(t, [](char c) { return c == ' ' || c == '(' || c == ')'; });
  if (!t.empty()) {
    // 3a. Leading zeros, but not the last character and not a zero before a comma.
    while (t.size() >= 2 && t[0] == '0' && t[1] != ',') t.erase(0, 1);
    // 3b. With a comma, trailing zeros go; 3c. then a trailing comma.
    if (t.find(',') != std::string::npos) {
      while (!t.empty() && t.back() == '0') t.pop_back();
    }
    if (!t.empty() && t.back() == ',') t.pop_back();
  }
  // 4. One pass over the positions of the text as it was before the pass: a "+"
  // before a "-" goes, and the pass goes on with the next position.
  const std::size_t n = t.size();
  for (std::size_t p = 0; p + 1 < n; ++p) {
    if (p + 1 < t.size() && t[p] == '+' && t[p + 1] == '-') t.erase(p, 1);
  }
  return t;
}

// Whether a can be made from b by removing characters.
bool IstTeilfolge(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  for (const char c : b) {
    if (i < a.size() && a[i] == c) ++i;
  }
  return i == a.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string sauber = ZahlBereinigen(text);
  Pruefen(sauber == Referenz(text), "ZahlBereinigen differs from the reference");
  Pruefen(IstTeilfolge(sauber, text), "ZahlBereinigen did more than remove characters");
  Pruefen(sauber.find_first_of(" ()") == std::string::npos, "space or parenthesis left");
  // The same text in pieces, cut and limited by its own bytes.
  const std::size_t hoechstens = size > 0 ? data[0] % 24 : 0;
  ZahlBereiniger stueckweise(hoechstens);
  for (std::size_t i = 0; i < size;) {
    const std::size_t laenge = std::min<std::size_t>(1 + data[i] % 5, size - i);
    stueckweise.Anhaengen(std::string_view(text).substr(i, laenge));
    i += laenge;
    Pruefen(
        stueckweise.ZuLang() ? sauber.size() > hoechstens : sauber.starts_with(stueckweise.Fest()),
        "ZahlBereiniger: what it fixed is no beginning of the cleaned text");
  }
  const std::optional<std::string> ergebnis = stueckweise.Ergebnis();
  Pruefen(sauber.size() <= hoechstens ? ergebnis == sauber : !ergebnis,
          "ZahlBereiniger differs from ZahlBereinigen");
  return 0;
}
