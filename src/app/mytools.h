#pragma once
// Small text utilities and the readers of the configuration file and the
// user file. Texts are UTF-8; the files are Windows-1252 and decoded on reading.
// A missing file, one that is no regular file and one that stays unreadable
// read as empty; nothing is cached, every call reads its files anew.
#include <cstdint>
#include <string>
#include <string_view>

/// The configuration file, in the working directory.
inline constexpr const char* kKonfigDatei = "tessik.cfg";

/// count spaces; empty for count <= 0.
std::string Leerzeichen(std::int32_t count);
/// Decimal digits grouped by three from the right with one space: 1234567 -> "1 234 567".
/// A negative value gets a "-" before its grouped digits: -1234 -> "-1 234".
std::string ZahlFormat(std::int32_t value);
/// The text without any of the (single-byte) characters in set.
std::string ZeichenLoeschen(std::string_view text, std::string_view set);
std::int32_t Maxi(std::int32_t a, std::int32_t b);
std::int32_t Mini(std::int32_t a, std::int32_t b);
bool HatKomma(std::string_view text);
/// Cleans a number-like text with a decimal comma (spaces, parentheses, leading
/// "+" and zeros, trailing zeros after a comma, "+-").
std::string ZahlBereinigen(std::string_view text);
/// The value of key in a "key=value" file, cleaned; empty when missing.
std::string CfgWert(const std::string& fileName, std::string_view key);
/// The display name of loginName in the user file that the configuration names.
std::string BenutzerName(const std::string& cfgFileName, std::string_view loginName);
/// The value of an environment variable, or empty.
std::string EnvWert(const char* name);
/// The value of LOGINNAME, or empty.
std::string LoginName();

/// The first n characters of a UTF-8 text (never splitting a character).
std::string ErsteZeichen(std::string_view text, std::size_t n);
