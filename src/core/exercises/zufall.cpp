// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/zufall.h"

#include <chrono>
#include <cstdlib>
#include <string>

std::uint32_t SaatAusUhrOderUmgebung() {
  if (const char* s = std::getenv("TELVARIN_SEED"); s && *s) {
    char* ende = nullptr;
    unsigned long long v = std::strtoull(s, &ende, 10);
    if (ende && *ende == '\0') return static_cast<std::uint32_t>(v);
  }
  auto t = std::chrono::steady_clock::now().time_since_epoch().count() ^
           std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(t ^ (t >> 32));
}

void Zufall::SeedAusUhrOderUmgebung() { Seed(SaatAusUhrOderUmgebung()); }

// Multiply-shift instead of std::uniform_int_distribution, whose algorithm is
// left to the library: a seed gives the same game with every standard library.
std::int32_t Zufall::R(std::int32_t n) {
  if (n <= 1) return 0;
  std::uint64_t x = gen_();
  return static_cast<std::int32_t>((x * static_cast<std::uint64_t>(n)) >> 32);
}

double Zufall::F() { return static_cast<double>(gen_()) / 4294967296.0; }
