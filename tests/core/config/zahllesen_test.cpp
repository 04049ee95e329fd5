// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the thinking time: exactly the accepted forms, everything else refused.
#include "core/config/zahllesen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

struct Fall {
  std::string_view text;
  std::optional<std::int32_t> wert;  ///< nullopt: refused
};

constexpr std::optional<std::int32_t> kFehler = std::nullopt;

const Fall kFaelle[] = {
    // decimal
    {"45", 45},
    {" 45", 45},
    {"   7", 7},
    {"0", 0},
    {"-5", -5},
    {"+7", 7},
    {"-0", 0},
    {"007", 7},
    {"2147483647", 2147483647},
    {"+2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"00000000000000002147483647", 2147483647},  // leading zeros do not count
    {"2147483648", kFehler},
    {"-2147483649", kFehler},
    {"99999999999999999999", kFehler},
    // nothing after the digits, nothing between them, nothing but spaces before
    {"45 ", kFehler},
    {"4 5", kFehler},
    {"\t45", kFehler},
    {"- 5", kFehler},
    {"+-5", kFehler},
    {"5-", kFehler},
    {"4.5", kFehler},
    {"4,5", kFehler},
    {"1e3", kFehler},
    // no digits at all
    {"", kFehler},
    {"   ", kFehler},
    {"abc", kFehler},
    {"-", kFehler},
    {"+", kFehler},
    // hexadecimal: "$", "x", "X", "0x", "0X", then 1 to 8 digits of either case
    {"$1E", 30},
    {"$1e", 30},
    {"x1e", 30},
    {"X1E", 30},
    {"0x1E", 30},
    {"0X1e", 30},
    {" $1E", 30},
    {"$0", 0},
    {"$7FFFFFFF", 2147483647},
    {"$80000000", INT32_MIN},
    {"$FFFFFFFF", -1},
    {"0xffffffff", -1},
    {"$00000001", 1},
    {"$123456789", kFehler},  // nine digits
    {"$000000001", kFehler},  // nine digits, even if the value fits
    {"$", kFehler},
    {"0x", kFehler},
    {"x", kFehler},
    {"$1G", kFehler},
    {"$1E ", kFehler},
    {"$ 1E", kFehler},
    {"0x-1", kFehler},
    {"00x1E", kFehler},
    {"$$1", kFehler},
    {std::string_view("7\0"
                      "8",
                      3),
     kFehler},  // an embedded NUL ends nothing
    // a sign before a hexadecimal prefix is refused
    {"-$1E", kFehler},
    {"+$1E", kFehler},
    {"-0x1E", kFehler},
};

TEST(GanzzahlLesen, AcceptsExactlyTheDecimalAndHexadecimalForms) {
  for (const Fall& f : kFaelle) {
    EXPECT_EQ(GanzzahlLesen(f.text), f.wert) << '"' << f.text << '"';
  }
}

}  // namespace
