// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fractions/kurztext.h"

#include <gtest/gtest.h>

namespace {

// Cut to 10 characters, counted as characters; a character is never split.
TEST(KurzText, KeepsTheFirstTenCharactersWhole) {
  struct Fall {
    std::string_view text, gekuerzt;
  };
  const Fall faelle[] = {
      {"abcdefghijkl", "abcdefghij"},
      {"Zähler", "Zähler"},
      {"ÄÖÜäöüßÄÖÜäöü", "ÄÖÜäöüßÄÖÜ"},
      {"€€€€€€€€€€€", "€€€€€€€€€€"},
      {"😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀"},
      {"abcdefghi\xC3", "abcdefghi"},  // a sequence cut off at the end is left out
      {"", ""},
  };
  for (const Fall& f : faelle) {
    const KurzText<10> k(f.text);
    EXPECT_EQ(k.view(), f.gekuerzt) << f.text;
  }
}

}  // namespace
