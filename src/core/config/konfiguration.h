// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readers of the configuration file and the user file, and the
// environment. The files are Windows-1252 and decoded to UTF-8 on reading. A
// missing file, one that is no regular file and one that stays unreadable read
// as empty; nothing is cached, every call reads its files anew, once, line by
// line, holding of a line only what can count: memory stays small, whatever
// the size of the file or of a line.
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

/// The configuration file, in the working directory.
inline constexpr const char* kKonfigDatei = "tessik.cfg";

/// The longest value, once cleaned, that can count: a file name is never
/// longer than a path can be (PATH_MAX with its NUL), and the yes/no value is
/// a word.
inline constexpr std::size_t kLaengsterWert = PATH_MAX - 1;

/// The value of key in a "key=value" file, cleaned; empty when missing. A
/// value longer than kLaengsterWert once cleaned reads as empty (it names no
/// file and is no word), and is still the key's last line.
std::string CfgWert(const std::string& fileName, std::string_view key);
/// The display name of loginName in the user file that the configuration names,
/// as it is shown: a TAB between its characters as one space (a school's list
/// with first and last name in two columns), other control characters, TABs
/// before it and trailing spaces left out, and at most its first hoechstens
/// characters.
std::string BenutzerName(const std::string& cfgFileName, std::string_view loginName,
                         std::size_t hoechstens = std::string::npos);
/// Windows-1252 bytes as UTF-8; the five bytes the code page leaves undefined
/// become the C1 control codes of the same number.
std::string AusCp1252(std::string_view bytes);
/// The value of an environment variable, or empty.
std::string EnvWert(const char* name);
/// The value of LOGINNAME, or empty.
std::string LoginName();
