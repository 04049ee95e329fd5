// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two sides of a game behind one interface: a person, who answers by
// mouse or keys through the game window, and the computer, which chooses by
// the rules and makes its move at once or shown on the screen. A side named
// "PC" is played by the computer, any other by a person.
#include <functional>
#include <optional>

#include "core/game/mybuttons.h"

class Spielablauf;

class Spieler {
 public:
  virtual ~Spieler() = default;
  /// Whether a person's press, pass or help counts on this side's turns.
  virtual bool NimmtEingabe() const = 0;
  /// This side's turn has begun with its task on show. It answers through
  /// the engine's entries, now or later (from the event loop).
  virtual void ZugBeginnt(Spielablauf& ablauf) = 0;
};

/// A person: the window turns clicks and keys into presses, passes and help.
class Mensch final : public Spieler {
 public:
  bool NimmtEingabe() const override { return true; }
  void ZugBeginnt(Spielablauf& /*ablauf*/) override {}
};

/// How the computer's move is made visible: the game window glides the pointer
/// to the chosen cell, or to the pass button and presses it, and calls fertig
/// from its event loop when the move has been seen.
class Zugvorfuehrung {
 public:
  virtual ~Zugvorfuehrung() = default;
  virtual void Vorfuehren(int brett, std::optional<Feld> wahl, std::function<void()> fertig) = 0;
};

/// The computer: the first open fitting cell column by column, else a pass
/// (Spielablauf::ComputerWahl); its move is shown by the Zugvorfuehrung, or
/// made at once without one.
class Computer final : public Spieler {
 public:
  explicit Computer(Zugvorfuehrung* vorfuehrung = nullptr) : vorfuehrung_(vorfuehrung) {}
  bool NimmtEingabe() const override { return false; }
  void ZugBeginnt(Spielablauf& ablauf) override;

 private:
  Zugvorfuehrung* vorfuehrung_;
};
