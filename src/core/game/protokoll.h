// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The turn log: one line per event of a game (game started, task, press,
// pass, the computer's move, time-out, message up and down, game over), for
// tests that watch the real program from outside. Written only when the
// environment variable TELVARIN_PROTOKOLL names a file; the program itself
// never reads it.
#include <memory>
#include <string>
#include <string_view>

class Protokoll {
 public:
  virtual ~Protokoll() = default;
  virtual void Zeile(std::string_view zeile) = 0;
};

/// Appends each line to a file at once (unbuffered), so that a reader sees it
/// even when the program is killed right after. The log never stops the
/// program: a FIFO that nobody reads is not opened, a line that a full FIFO
/// cannot take is dropped, and a FIFO whose reader went away is given up.
class DateiProtokoll final : public Protokoll {
 public:
  explicit DateiProtokoll(const std::string& datei);
  ~DateiProtokoll() override;
  DateiProtokoll(const DateiProtokoll&) = delete;
  DateiProtokoll& operator=(const DateiProtokoll&) = delete;

  bool Offen() const { return fd_ >= 0; }
  /// Why it could not be opened (errno; ENXIO: a FIFO that nobody reads).
  int Fehler() const { return fehler_; }
  void Zeile(std::string_view zeile) override;

 private:
  int fd_ = -1;
  int fehler_ = 0;
};

/// The log that TELVARIN_PROTOKOLL names, or none when it is unset; when it
/// cannot be opened, none and one line on standard error that says why.
std::unique_ptr<Protokoll> ProtokollAusUmgebung();
