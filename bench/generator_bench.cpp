// SPDX-License-Identifier: GPL-3.0-or-later
// Filling both boards of a new game: 50 generator calls, each drawing again
// until its answer is new on its board. Target: under 1 ms for the slowest kind.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "core/exercises/generator.h"

namespace {

/// Every answer typeset at one fixed size; counts the answers it measured,
/// which is one per drawing that reached the board check.
class FesteBreite final : public BruchMesser {
 public:
  std::int64_t gemessen = 0;
  void Messen(TBruch& F) override {
    F.Breite = 40;
    F.Hoehe = 50;
    ++gemessen;
  }
};

struct Brett {
  TAntworten antworten;
  std::array<TBrAufgabe, 25> aufgaben;
  std::array<TBruchBild, 25> bilder;
};

// Arguments: exercise kind, ErgebnisKuerzen (0 or 1).
void BeideBretterFuellen(benchmark::State& state) {
  const auto art = static_cast<std::int32_t>(state.range(0));
  Zufall zufall(20110410);
  FesteBreite messer;
  bool bildErzeugt = false;
  ErzeugerUmgebung umgebung{zufall, messer, state.range(1) != 0, bildErzeugt};
  TBruch platzhalter;
  BruchSetzen(platzhalter, 1, 1, 1);
  Brett brett1, brett2;
  for (auto _ : state) {
    // As a new game: placeholders first, then cell by cell, board 1 and board 2 in turn.
    brett1.antworten.fill(platzhalter);
    brett2.antworten.fill(platzhalter);
    for (std::size_t i = 0; i < 25; ++i) {
      for (Brett* b : {&brett1, &brett2}) {
        AufgabeErzeugen(art, b->antworten, b->antworten[i], b->aufgaben[i], b->bilder[i], umgebung);
      }
    }
    benchmark::DoNotOptimize(brett1);
    benchmark::DoNotOptimize(brett2);
  }
  const auto bretter = static_cast<double>(2 * state.iterations());
  const double versuche = static_cast<double>(messer.gemessen) / bretter;
  state.counters["Versuche/Brett"] = versuche;
  state.counters["Wdh/Brett"] = versuche - 25.0;
}
BENCHMARK(BeideBretterFuellen)
    ->ArgNames({"art", "kuerzen"})
    ->ArgsProduct({{101, 102, 103, 104, 110, 111, 120, 121, 122, 123, 131,
                    132, 201, 202, 203, 204, 301, 302, 303, 401, 402, 403},
                   {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
