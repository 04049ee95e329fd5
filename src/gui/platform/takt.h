// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tick counter and waiting without a nested event loop. The counter
// advances in 16-ms steps, as on the platform the game was designed for, so
// one step of the pointer glide lasts one tick. What waits hands the event
// loop a continuation; the loop stays free for input meanwhile. The windows
// are handed the clock in use (their context); tests hand them their own.
#include <QObject>
#include <cstdint>
#include <functional>

class Takt {
 public:
  virtual ~Takt() = default;
  /// Milliseconds since some start, in steps of 16 ms (wraps at 2^32).
  virtual std::uint32_t Ticks() = 0;
  /// Runs dann from the event loop once the counter is past its present value
  /// + ms (unsigned 32-bit arithmetic): Nach(1, ...) at the counter's next
  /// step. Dropped when kontext is destroyed first.
  virtual void Nach(std::uint32_t ms, QObject* kontext, std::function<void()> dann) = 0;
};

/// The real clock.
Takt& EchterTaktgeber();
