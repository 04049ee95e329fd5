// SPDX-License-Identifier: GPL-3.0-or-later
// What the practice log costs the game's thread per recorded turn: the
// listener's work on a person's press (the record made and handed to the
// store's queue), with the real SQLite store writing each turn on its own
// thread meanwhile. Per turn, not as a mean: the median and the slowest of
// 2000 turns, one every 2 ms, on a local file (WAL, synchronous=FULL: one
// fsync per commit), with a rollback journal (as on a network file system),
// and with a store that cannot write at all because another connection holds
// the file (each of its tries waits 2 s for the lock): the slowest disk there is.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/exercises/katalog.h"
#include "core/log/protokollschreiber.h"
#include "core/log/sqlitespeicher.h"

namespace {

enum class Platte { Wal, Rollback, Gesperrt };

void ProtokollProZug(benchmark::State& state) {
  const auto platte = static_cast<Platte>(state.range(0));
  std::string muster = (std::filesystem::temp_directory_path() / "telvarin-bench-XXXXXX").string();
  if (!::mkdtemp(muster.data())) {
    state.SkipWithError("mkdtemp");
    return;
  }
  const std::string datei = muster + "/uebungsprotokoll.sqlite";
  sqlite3* sperre = nullptr;
  if (platte == Platte::Gesperrt) {
    { SqliteSpeicher(datei).Fortsetzen(); }
    sqlite3_open(datei.c_str(), &sperre);
    sqlite3_exec(sperre, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  }
  std::vector<double> zeiten;
  for (auto _ : state) {
    SqliteSpeicher::Optionen o;
    o.wieNetz = platte == Platte::Rollback;
    SqliteSpeicher speicher(datei, o);
    Protokollschreiber schreiber(speicher, "mmuster");
    const Spieleinstellungen einst{.Spieler1 = "Mia Muster",
                                   .Spieler2 = "PC",
                                   .Aufgabenart = (*Aufgabenarten().begin()).Code};
    schreiber.SpielBegonnen(einst);
    Zug zug;
    zug.brett = 1;
    zug.name = "Mia Muster";
    BruchSetzen(zug.aufgabe.Bruch1, 0, 3, 4);
    BruchSetzen(zug.aufgabe.Bruch2, 0, 1, 6);
    zug.aufgabe.OpText.assign(1, '+');  // assigning "+" trips a false -Wrestrict of GCC 12
    BruchSetzen(zug.ergebnis, 0, 11, 12);
    for (int i = 0; i < 2000; ++i) {
      schreiber.AufgabeGestellt(zug);
      const auto beginn = std::chrono::steady_clock::now();
      schreiber.Gedrueckt(zug, Feld{1 + i % 5, 1 + i / 5 % 5}, zug.ergebnis, i % 3 != 0);
      const auto ende = std::chrono::steady_clock::now();
      zeiten.push_back(std::chrono::duration<double, std::micro>(ende - beginn).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    state.PauseTiming();
    if (sperre) sqlite3_exec(sperre, "COMMIT", nullptr, nullptr, nullptr);
    // The store's end (it writes what waits) is not the game's thread's work per turn.
    state.ResumeTiming();
  }
  if (sperre) sqlite3_close(sperre);
  std::sort(zeiten.begin(), zeiten.end());
  state.counters["median_us"] = zeiten[zeiten.size() / 2];
  state.counters["p99_us"] = zeiten[zeiten.size() * 99 / 100];
  state.counters["max_us"] = zeiten.back();
  state.counters["turns"] = static_cast<double>(zeiten.size());
  std::filesystem::remove_all(muster);
}
BENCHMARK(ProtokollProZug)
    ->ArgName("platte")
    ->Arg(static_cast<int>(Platte::Wal))
    ->Arg(static_cast<int>(Platte::Rollback))
    ->Arg(static_cast<int>(Platte::Gesperrt))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// What "Mein Übungsprotokoll" asks when it opens, on a log of n turns (a year
// of daily practice is about 20,000): the figures per day and kind, and the
// last 50 turns. The log is written once per size (500 turns a day, kinds in
// turn), then read by a store opened afresh each time, as the window does.
void ProtokollAbfragen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string muster = (std::filesystem::temp_directory_path() / "telvarin-bench-XXXXXX").string();
  if (!::mkdtemp(muster.data())) {
    state.SkipWithError("mkdtemp");
    return;
  }
  const std::string datei = muster + "/uebungsprotokoll.sqlite";
  {
    SqliteSpeicher speicher(datei);
    std::vector<std::int32_t> codes;
    for (const Aufgabenart& art : Aufgabenarten()) codes.push_back(art.Code);
    Spielsatz spiel;
    spiel.id = NeueId();
    spiel.beginn = Zeitpunkt{1'800'000'000'000, 60, "CET"};
    spiel.art = codes.front();
    speicher.SpielSchreiben(spiel);
    for (int i = 0; i < n; ++i) {
      Zugsatz z;
      z.id = NeueId();
      z.spiel = spiel.id;
      z.nr = i + 1;
      z.zeit = Zeitpunkt{spiel.beginn.utcMs + std::int64_t{i / 500} * 86'400'000 + i % 500 * 1000,
                         60, "CET"};
      z.anmeldename = "mmuster";
      z.anzeigename = "Mia Muster";
      z.art = codes[static_cast<std::size_t>(i / 20) % codes.size()];
      z.aufgabe = "3/4 + 1/6";
      z.zahl1 = {0, 3, 4};
      z.op.assign(1, '+');
      z.zahl2 = {0, 1, 6};
      z.loesung = {0, 11, 12};
      z.handlung = Handlung::Gedrueckt;
      z.wert = Protokollzahl{0, 11, 12};
      z.richtig = i % 7 != 0;
      z.bedenkzeitMs = 1000 + i % 9000;
      speicher.ZugSchreiben(z);
    }
  }
  for (auto _ : state) {
    SqliteSpeicher speicher(datei);
    benchmark::DoNotOptimize(speicher.ProTagUndArt());
    benchmark::DoNotOptimize(speicher.LetzteZuege(50));
  }
  std::filesystem::remove_all(muster);
}
BENCHMARK(ProtokollAbfragen)
    ->ArgName("zuege")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
