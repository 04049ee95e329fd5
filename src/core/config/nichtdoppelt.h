// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The single-instance guard: one lock per program file, held for the life of
// the process. The kernel drops it however the process ends, so a copy that
// ended (even killed) never blocks a new start; copies of the program in other
// places have other locks and run side by side.
#include <optional>
#include <string>

enum class Sperre { Erhalten, LaeuftBereits, Fehlgeschlagen };

class InstanzSperre {
 public:
  InstanzSperre() = default;
  ~InstanzSperre();
  InstanzSperre(const InstanzSperre&) = delete;
  InstanzSperre& operator=(const InstanzSperre&) = delete;

  /// Takes the lock of the program file programmPfad (made canonical) in the
  /// folder ordner, or in the user's runtime folder when none is given.
  Sperre Nehmen(const std::string& programmPfad, std::optional<std::string> ordner = std::nullopt);

  /// Name of the lock file for a program path (the same for the same path).
  static std::string DateiName(const std::string& kanonischerPfad);

 private:
  int fd_ = -1;
};

/// The path of the running program file.
std::string ProgrammPfad();
