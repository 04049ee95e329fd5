// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The turn log: one line per event of a game (game started, task, press,
// pass, the computer's move, time-out, message up and down, game over), for
// tests that watch the real program from outside. Written only when the
// environment variable TELVARIN_PROTOKOLL names a file; the program itself
// never reads it.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class Protokoll {
 public:
  virtual ~Protokoll() = default;
  virtual void Zeile(std::string_view zeile) = 0;
};

/// Appends each line to a file at once (flushed), so that a reader sees it
/// even when the program is killed right after.
class DateiProtokoll final : public Protokoll {
 public:
  explicit DateiProtokoll(const std::string& datei);
  ~DateiProtokoll() override;
  DateiProtokoll(const DateiProtokoll&) = delete;
  DateiProtokoll& operator=(const DateiProtokoll&) = delete;

  bool Offen() const { return datei_ != nullptr; }
  void Zeile(std::string_view zeile) override;

 private:
  std::FILE* datei_ = nullptr;
};

/// The log that TELVARIN_PROTOKOLL names, or none when it is unset or cannot be opened.
std::unique_ptr<Protokoll> ProtokollAusUmgebung();
