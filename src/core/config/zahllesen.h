// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a whole number typed by the player (the thinking time of the settings
// window). Strict: anything but the accepted forms is refused, never guessed.
#include <cstdint>
#include <optional>
#include <string_view>

/// The signed 32-bit number in text, or nothing when text is not one of:
///   - optional leading spaces, an optional "+" or "-", then one or more decimal
///     digits whose value lies in the signed 32-bit range;
///   - optional leading spaces, then "$", "x", "X", "0x" or "0X" followed by 1 to
///     8 hexadecimal digits (either case), read as a 32-bit pattern
///     ("$FFFFFFFF" is -1).
/// Nothing may follow the digits, not even a space. A sign before a hexadecimal
/// prefix is refused ("-$1E"): the prefix stands in place of sign and digits,
/// and the hexadecimal form already reaches every negative value.
std::optional<std::int32_t> GanzzahlLesen(std::string_view text);
