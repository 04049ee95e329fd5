// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a text is well-formed UTF-8: every sequence complete and in its
// shortest form, no surrogate halves, nothing above U+10FFFF.
#include <cstddef>
#include <string_view>

inline bool GueltigesUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t folge = 0;  // continuation bytes
    char32_t cp = 0, kleinster = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      folge = 1, cp = c & 0x1F, kleinster = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      folge = 2, cp = c & 0x0F, kleinster = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      folge = 3, cp = c & 0x07, kleinster = 0x10000;
    } else {
      return false;
    }
    if (s.size() - i <= folge) return false;
    for (std::size_t k = 1; k <= folge; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < kleinster || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += folge + 1;
  }
  return true;
}
