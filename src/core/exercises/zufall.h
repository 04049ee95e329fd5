// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random numbers: uniform integers and reals from a seeded generator. The game
// reseeds its generator at every game from the clock, or from TELVARIN_SEED
// when that is set (reproducible games).
#include <cstdint>
#include <random>

/// Whole numbers from Von to Bis, both included: a range a kind draws from.
struct Bereich {
  std::int32_t Von = 0;
  std::int32_t Bis = 0;
};

class Zufall {
 public:
  explicit Zufall(std::uint32_t seed = 1) : gen_(seed) {}

  void Seed(std::uint32_t seed) { gen_.seed(seed); }
  /// Seeds from TELVARIN_SEED (a decimal number) if set, else from the clock.
  void SeedAusUhrOderUmgebung();

  /// Uniform integer in 0 .. n-1 (0 for n <= 1).
  std::int32_t R(std::int32_t n);
  /// Uniform real in [0, 1).
  double F();
  /// Uniform integer in b.Von .. b.Bis: R(Bis - Von + 1) + Von.
  std::int32_t Aus(Bereich b) { return R(b.Bis - b.Von + 1) + b.Von; }

 private:
  std::mt19937 gen_;
};

/// A seed from TELVARIN_SEED (a decimal number) if set, else from the clock.
std::uint32_t SaatAusUhrOderUmgebung();
