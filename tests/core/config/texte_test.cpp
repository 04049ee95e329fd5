// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/texte.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <utility>

namespace {
TEST(Texte, LeerzeichenAndZahlFormat) {
  const std::pair<std::int32_t, std::string_view> leer[] = {
      {-3, ""}, {0, ""}, {1, " "}, {3, "   "}};
  for (const auto& [anzahl, text] : leer) EXPECT_EQ(Leerzeichen(anzahl), text) << anzahl;

  const std::pair<std::int32_t, std::string_view> zahlen[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1 000"},
      {100000, "100 000"},
      {1234567, "1 234 567"},
      {INT_MAX, "2 147 483 647"},
      {-5, "-5"},  // negative: a "-" before the grouped digits
      {-1234, "-1 234"},
      {INT_MIN, "-2 147 483 648"},
  };
  for (const auto& [zahl, text] : zahlen) EXPECT_EQ(ZahlFormat(zahl), text) << zahl;
}

TEST(Texte, ZahlBereinigenCleansInItsFourSteps) {
  // clang-format off
  const std::pair<std::string_view, std::string_view> faelle[] = {
      {"+  007,50 ", "7,5"},
      {"0,0", "0"},
      {"(12)", "12"},
      {"+-5", "-5"},
      {"JA", "JA"},
      {"+", "+"},
      {"000", "0"},
      {"0,5", "0,5"},
      {"00,50", "0,5"},
      {"100", "100"},  // trailing zeros only go after a comma
      {"100,00", "100"},
      {",0", ""},
      {"( )", ""},
      {"1++-2", "1+-2"},  // one pass: the first "+" is passed before it stands before the "-"
      {"+-+-5", "--5"},
      {"a+-+-b", "a--b"},
      {"Schüler ( 7b )", "Schüler7b"},
  };
  // clang-format on
  for (const auto& [text, sauber] : faelle) EXPECT_EQ(ZahlBereinigen(text), sauber) << text;
}

// The cleaning of a text that comes in pieces, held only up to a limit: the
// same text as the cleaning of the whole, however the text is cut, or "too
// long" exactly when that text is longer than the limit. Texts of the
// characters the cleaning looks at, cut at random places, with random limits.
TEST(Texte, ZahlBereinigerCleansPiecesAsZahlBereinigenTheWhole) {
  std::mt19937 zufall(2024);
  const std::string_view zeichen = "+-0, ()aJ";
  for (int runde = 0; runde < 20000; ++runde) {
    std::string text(zufall() % 14, ' ');
    for (char& c : text) c = zeichen[zufall() % zeichen.size()];
    const std::string sauber = ZahlBereinigen(text);
    const std::size_t hoechstens = zufall() % 10;
    ZahlBereiniger stueckweise(hoechstens);
    std::size_t anfang = 0;
    while (anfang < text.size()) {
      const std::size_t laenge = 1 + zufall() % 4;
      stueckweise.Anhaengen(std::string_view(text).substr(anfang, laenge));
      anfang += laenge;
      // What is fixed is the beginning of the cleaned text, and never more than the limit.
      if (!stueckweise.ZuLang()) {
        ASSERT_TRUE(sauber.starts_with(stueckweise.Fest())) << text << " " << anfang;
        ASSERT_LE(stueckweise.Fest().size(), hoechstens);
      } else {
        ASSERT_GT(sauber.size(), hoechstens) << text;
      }
    }
    const std::optional<std::string> ergebnis = stueckweise.Ergebnis();
    if (sauber.size() <= hoechstens) {
      ASSERT_EQ(ergebnis, sauber) << "\"" << text << "\" up to " << hoechstens;
    } else {
      ASSERT_EQ(ergebnis, std::nullopt) << "\"" << text << "\" up to " << hoechstens;
    }
  }
}

// A megabyte that cleans to little is cleaned whole; one that stays long is
// only "too long", however it ends. Runs of zeros are counted, not held.
TEST(Texte, ZahlBereinigerHoldsNoMoreThanItsLimit) {
  constexpr std::size_t kMB = 1 << 20;
  struct Fall {
    std::string text;
    std::size_t hoechstens;
    std::optional<std::string> sauber;
  };
  const Fall faelle[] = {
      {std::string(kMB, '0') + "5", 1, "5"},
      {std::string(kMB, ' ') + "(JA)" + std::string(kMB, ')'), 2, "JA"},
      {"1," + std::string(kMB, '0'), 1, "1"},
      {"1" + std::string(kMB, '0'), 4, std::nullopt},
      {"1" + std::string(kMB, '0'), kMB + 1, "1" + std::string(kMB, '0')},
      {std::string(kMB, 'a'), 4095, std::nullopt},
      {std::string(kMB, 'a') + ",", 4095, std::nullopt},
  };
  for (const Fall& f : faelle) {
    ZahlBereiniger b(f.hoechstens);
    for (std::size_t i = 0; i < f.text.size(); i += 65536) {
      b.Anhaengen(std::string_view(f.text).substr(i, 65536));
      ASSERT_LE(b.Fest().size(), f.hoechstens);
    }
    EXPECT_EQ(b.Ergebnis(), f.sauber) << f.text.substr(0, 8) << " " << f.text.size();
  }
}

// The time of day in the win message: two-digit hours and minutes, the
// seconds without a leading zero, "Sekunde" for one of them.
TEST(Texte, UhrzeitTextCountsTheSeconds) {
  const std::pair<std::array<int, 3>, std::string_view> faelle[] = {
      {{14, 5, 7}, "14:05 Uhr 7 Sekunden"},
      {{0, 0, 0}, "00:00 Uhr 0 Sekunden"},
      {{9, 30, 1}, "09:30 Uhr 1 Sekunde"},
      {{23, 59, 59}, "23:59 Uhr 59 Sekunden"},
  };
  for (const auto& [zeit, text] : faelle) {
    EXPECT_EQ(UhrzeitText(zeit[0], zeit[1], zeit[2]), text) << text;
  }
}

TEST(Texte, SmallHelpers) {
  EXPECT_EQ(Maxi(3, 5), 5);
  EXPECT_EQ(Maxi(5, -3), 5);
  EXPECT_EQ(Mini(3, 5), 3);
  EXPECT_EQ(Mini(5, -3), -3);
  EXPECT_TRUE(HatKomma("1,5"));
  EXPECT_FALSE(HatKomma("1.5"));
  EXPECT_EQ(ZeichenLoeschen("a(b) c)", " ()"), "abc");
  // First n characters, never splitting one.
  EXPECT_EQ(ErsteZeichen("Schüler 7b", 4), "Schü");
  EXPECT_EQ(ErsteZeichen("€uro", 1), "€");
  EXPECT_EQ(ErsteZeichen("ab", 80), "ab");
  EXPECT_EQ(ErsteZeichen("ab", 0), "");
}

// What is shown loses its control characters: C0, DEL and C1 (as UTF-8, two
// bytes from C2 80 to C2 9F); every other character stays, however encoded.
TEST(Texte, OhneSteuerzeichenDropsC0DelAndC1) {
  // clang-format off
  const std::pair<std::string_view, std::string_view> faelle[] = {
      {"Max Muster", "Max Muster"},
      {"Max\tMuster", "MaxMuster"},
      {std::string_view("\x00M\x01" "a\x1fx\x7f\r\n", 9), "Max"},
      {"\u0080M\u0081a\u008d\u008f\u0090x\u009d\u009f", "Max"},
      {"\u00a0\u00a1€…Ÿ", "\u00a0\u00a1€…Ÿ"},  // no-break space, ¡ and C2 A0.. stay
      {"ü\u0085ß", "üß"},
      {"\xc2", "\xc2"},  // a lone lead byte is no control character
      {"", ""},
  };
  // clang-format on
  for (const auto& [text, gezeigt] : faelle) EXPECT_EQ(OhneSteuerzeichen(text), gezeigt) << text;
}

}  // namespace
