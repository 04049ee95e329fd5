// SPDX-License-Identifier: GPL-3.0-or-later
// Filling both boards of a new game: 50 generator calls, each drawing again
// until its answer is new on its board. Target: under 1 ms for the slowest kind.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/exercises/generator.h"
#include "core/exercises/katalog.h"

namespace {

struct Brett {
  TAntworten antworten;
  std::array<TBrAufgabe, 25> aufgaben;
  std::array<TBruchBild, 25> bilder;
};

// Arguments: exercise kind, ErgebnisKuerzen (0 or 1).
void BeideBretterFuellen(benchmark::State& state) {
  const auto art = static_cast<std::int32_t>(state.range(0));
  Zufall zufall(20110410);
  bool bildErzeugt = false;
  ErzeugerUmgebung umgebung{zufall, state.range(1) != 0, bildErzeugt};
  TBruch platzhalter;
  BruchSetzen(platzhalter, 1, 1, 1);
  Brett brett1, brett2;
  std::int64_t ziehungen = 0;
  for (auto _ : state) {
    // As a new game: placeholders first, then cell by cell, board 1 and board 2 in turn.
    brett1.antworten.fill(platzhalter);
    brett2.antworten.fill(platzhalter);
    for (std::size_t i = 0; i < 25; ++i) {
      for (Brett* b : {&brett1, &brett2}) {
        ziehungen += AufgabeErzeugen(art, b->antworten, b->antworten[i], b->aufgaben[i],
                                     b->bilder[i], umgebung);
      }
    }
    benchmark::DoNotOptimize(brett1);
    benchmark::DoNotOptimize(brett2);
  }
  const auto bretter = static_cast<double>(2 * state.iterations());
  const double versuche = static_cast<double>(ziehungen) / bretter;
  state.counters["Versuche/Brett"] = versuche;
  state.counters["Wdh/Brett"] = versuche - 25.0;
}

// Every kind of the catalogue.
std::vector<std::int64_t> AlleArten() {
  std::vector<std::int64_t> codes;
  for (const Aufgabenart& art : Aufgabenarten()) codes.push_back(art.Code);
  return codes;
}

BENCHMARK(BeideBretterFuellen)
    ->ArgNames({"art", "kuerzen"})
    ->ArgsProduct({AlleArten(), {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
