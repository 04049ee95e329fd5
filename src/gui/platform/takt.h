#pragma once
// The tick counter and the wait that serves events. The counter advances in
// 16-ms steps, as on the platform the game was designed for, so one step of
// the pointer glide lasts one tick. Tests inject their own clock.
#include <cstdint>

class Takt {
 public:
  virtual ~Takt() = default;
  /// Milliseconds since some start, in steps of 16 ms (wraps at 2^32).
  virtual std::uint32_t Ticks() = 0;
  /// Serves all pending events, then sleeps until an event arrives or the
  /// counter reaches its next step. Never spins.
  virtual void Bedienen() = 0;
};

/// The clock in use (the real one unless a test set another).
Takt& Taktgeber();
/// Installs a clock; nullptr brings back the real one. Not owned.
void SetzeTaktgeber(Takt* takt);

/// Waits while serving events, until the counter is past its start + ms
/// (unsigned 32-bit arithmetic); events are served at least once.
void Warte(std::uint32_t ms);
