#include "core/config/texte.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
