// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a test changes of the process around it, restored at the end of its
// scope: an environment variable, and the working directory (a fresh
// temporary folder, removed afterwards). Qt-free.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

/// Sets (or, with nullptr, removes) an environment variable and restores it.
class Umgebung {
 public:
  Umgebung(const char* name, const char* wert) : name_(name) {
    if (const char* alt = std::getenv(name)) alt_ = alt;
    if (wert) {
      ::setenv(name, wert, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~Umgebung() {
    if (alt_) {
      ::setenv(name_.c_str(), alt_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  Umgebung(const Umgebung&) = delete;
  Umgebung& operator=(const Umgebung&) = delete;

 private:
  std::string name_;
  std::optional<std::string> alt_;
};

/// A fresh temporary folder as the working directory, as the game finds its
/// configuration file there; the old working directory comes back at the end.
class Arbeitsordner {
 public:
  Arbeitsordner() {
    std::string muster = (std::filesystem::temp_directory_path() / "telvarin-test-XXXXXX").string();
    if (::mkdtemp(muster.data()) == nullptr) throw std::runtime_error("mkdtemp");
    ordner_ = muster;
    vorher_ = std::filesystem::current_path();
    std::filesystem::current_path(ordner_);
  }
  ~Arbeitsordner() {
    std::error_code fehler;
    std::filesystem::current_path(vorher_, fehler);
    std::filesystem::remove_all(ordner_, fehler);
  }
  Arbeitsordner(const Arbeitsordner&) = delete;
  Arbeitsordner& operator=(const Arbeitsordner&) = delete;

  const std::filesystem::path& Pfad() const { return ordner_; }

  /// Writes a file in the folder, byte for byte.
  void Schreiben(const std::string& name, std::string_view bytes) const {
    std::ofstream(ordner_ / name, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path ordner_, vorher_;
};
