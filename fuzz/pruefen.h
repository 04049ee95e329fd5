// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A failed check of a fuzz target aborts, so that libFuzzer reports it like a
// crash and keeps the input (assert would vanish in an NDEBUG build).
#include <cstdio>
#include <cstdlib>

inline void Pruefen(bool gilt, const char* was) {
  if (gilt) return;
  std::fprintf(stderr, "check failed: %s\n", was);
  std::abort();
}
