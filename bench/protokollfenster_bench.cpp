// SPDX-License-Identifier: GPL-3.0-or-later
// How long "Mein Übungsprotokoll" takes to open on a log of 1,000, 10,000
// and 100,000 turns (a year of daily practice is about 20,000): the window
// made, the log read (figures per day and kind, the last 50 turns), table,
// charts and list filled, shown and painted once, offscreen. Target: under
// 300 ms at 100,000 turns.
//  - Fenster: with the store open, as while the log is kept (the program's own store);
//  - FensterKalt: with a store opened for the window, as for a log switched off
//    (SQLite's quick check of the file on opening included);
//  - ProTagUndArt, LetzteZuege: the two queries alone, on the open store.
// The invented log: 55 turns a day, two kinds a day taking turns through the
// catalogue, one in six wrong, thinking times of 1 to 20 s.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTableWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "core/exercises/katalog.h"
#include "core/log/sqlitespeicher.h"
#include "gui/platform/anwendung.h"
#include "gui/platform/bildschirm.h"
#include "gui/windows/kontext.h"
#include "gui/windows/uebungsprotokoll.h"

namespace {

constexpr int kProTag = 55;

std::string Ordner() {
  static const std::string ordner = [] {
    std::string muster =
        (std::filesystem::temp_directory_path() / "telvarin-bench-XXXXXX").string();
    if (!::mkdtemp(muster.data())) return std::string();
    return muster;
  }();
  return ordner;
}

// Writes the invented log of n turns through the store.
void Erfinden(SqliteSpeicher& speicher, int n) {
  std::mt19937 zufall(4711);
  const Artenliste arten = Aufgabenarten();
  const std::int64_t beginn = 1704067200000;  // 2024-01-01 00:00 UTC
  Spielsatz spiel;
  for (int i = 0; i < n; ++i) {
    const int tag = i / kProTag;
    if (i % 11 == 0) {
      spiel = Spielsatz{};
      spiel.id = NeueId();
      spiel.beginn = Zeitpunkt{beginn + tag * 86400000LL + 15 * 3600000LL, 60, "CET"};
      spiel.art = arten[static_cast<std::size_t>((2 * tag + (i % kProTag >= 27)) %
                                                 static_cast<int>(arten.size()))]
                      .Code;
      speicher.SpielSchreiben(spiel);
    }
    Zugsatz z;
    z.id = NeueId();
    z.spiel = spiel.id;
    z.nr = i % 11 + 1;
    z.zeit = Zeitpunkt{spiel.beginn.utcMs + (i % kProTag) * 20000LL, 60, "CET"};
    z.anmeldename = "anna";
    z.anzeigename = "Anna";
    z.art = spiel.art;
    z.aufgabe = "3/4 + 1/8";
    z.zahl1 = {0, 3, 4};
    z.op.assign(1, '+');  // assigning "+" trips a false -Wrestrict of GCC 12
    z.zahl2 = {0, 1, 8};
    z.loesung = {0, 7, 8};
    const bool richtig = zufall() % 6 != 0;
    z.handlung = Handlung::Gedrueckt;
    z.wert = richtig ? Protokollzahl{0, 7, 8} : Protokollzahl{0, 5, 8};
    z.richtig = richtig;
    z.bedenkzeitMs = 1000 + static_cast<std::int32_t>(zufall() % 19000);
    speicher.ZugSchreiben(z);
  }
  speicher.Abwarten();
}

std::string Datei(int n) { return Ordner() + "/log-" + std::to_string(n) + ".sqlite"; }

// The log of n turns, written once per run, its store kept open.
SqliteSpeicher& Speicher(int n) {
  static std::map<int, std::unique_ptr<SqliteSpeicher>> speicher;
  auto& s = speicher[n];
  if (!s) {
    s = std::make_unique<SqliteSpeicher>(Datei(n));
    Erfinden(*s, n);
  }
  return *s;
}

Kontext& Benchkontext() {
  static Kontext kontext;
  return kontext;
}

void Oeffnen(Protokollspeicher& speicher) {
  TProtokollFenster fenster(Benchkontext(), speicher, Protokollstand::Gefuehrt);
  fenster.show();
  QCoreApplication::processEvents();
  benchmark::DoNotOptimize(fenster.Tabelle->rowCount());
}

void Fenster(benchmark::State& state) {
  SqliteSpeicher& speicher = Speicher(static_cast<int>(state.range(0)));
  for (auto _ : state) Oeffnen(speicher);
}
BENCHMARK(Fenster)->ArgName("zuege")->Arg(1000)->Arg(10000)->Arg(100000)->UseRealTime()->Unit(
    benchmark::kMillisecond);

void FensterKalt(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Speicher(n).Abwarten();
  for (auto _ : state) {
    SqliteSpeicher speicher(Datei(n));
    Oeffnen(speicher);
  }
}
BENCHMARK(FensterKalt)->ArgName("zuege")->Arg(1000)->Arg(10000)->Arg(100000)->UseRealTime()->Unit(
    benchmark::kMillisecond);

void ProTagUndArt(benchmark::State& state) {
  SqliteSpeicher& speicher = Speicher(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(speicher.ProTagUndArt().size());
}
BENCHMARK(ProTagUndArt)->ArgName("zuege")->Arg(1000)->Arg(10000)->Arg(100000)->UseRealTime()->Unit(
    benchmark::kMillisecond);

void LetzteZuege(benchmark::State& state) {
  SqliteSpeicher& speicher = Speicher(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(speicher.LetzteZuege(50).size());
}
BENCHMARK(LetzteZuege)->ArgName("zuege")->Arg(1000)->Arg(10000)->Arg(100000)->UseRealTime()->Unit(
    benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  AnwendungEinrichten(app);
  SetzeBildschirmGroesse(QSize(1280, 1024));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code fehler;
  std::filesystem::remove_all(Ordner(), fehler);
  return 0;
}
