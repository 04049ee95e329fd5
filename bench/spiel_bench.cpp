// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's costs that no unit test may time:
//  - a full repaint (FormPaint) with 80-pixel cells, per exercise kind: both
//    boards, the names, the clock's disc and the task on show. Target: under 2 ms.
//  - a new game (Init): both boards filled with measured answers, the layout.
//  - the computer's pointer glide with the real tick counter and wait: the
//    process's CPU seconds per wall second while it glides. Target: under 5 %
//    of a core. Run it on a real display (xcb), where every step moves the
//    pointer; next to it, as yardsticks, bare sleeps and waits at the same pace.
// The real platform services are used; no dialog shows, as both players are
// people (the pizza's message belongs to the title window, not to Init).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/exercises/katalog.h"
#include "core/game/spielwerte.h"
#include "gui/platform/anwendung.h"
#include "gui/platform/bildschirm.h"
#include "gui/platform/gleiten.h"
#include "gui/platform/takt.h"
#include "gui/platform/zeiger.h"
#include "gui/windows/bingospiel.h"
#include "gui/windows/kontext.h"

namespace {

// A screen wide enough for 80-pixel cells.
constexpr QSize kSchirm(1280, 1024);

/// What the measured windows share: the platform's real services.
Kontext& Benchkontext() {
  static Kontext kontext;
  return kontext;
}

/// A game window of the kind, shown, with its first task drawn; two people play.
std::unique_ptr<TBingoForm> Spielfenster(std::int32_t art) {
  SetzeBildschirmGroesse(kSchirm);
  Kontext& k = Benchkontext();
  k.Einst = Spieleinstellungen{};
  k.Spiel = Spielzustand{};
  k.Einst.Spieler1 = "Anna";
  k.Einst.Spieler2 = "Ben";
  k.Einst.Aufgabenart = art;
  auto f = std::make_unique<TBingoForm>(k);
  f->Init();
  f->show();
  f->FormActivate();
  QCoreApplication::processEvents();
  return f;
}

enum class Bis { Bilder, Bildschirm };

// The exercise kinds of the title window's menu: every kind of the catalogue.
std::vector<std::int64_t> ArtenDesKatalogs() {
  std::vector<std::int64_t> codes;
  for (const Aufgabenart& art : Aufgabenarten()) codes.push_back(art.Code);
  return codes;
}
const std::vector<std::int64_t> kArten = ArtenDesKatalogs();

// Arguments: exercise kind; 0: FormPaint alone (into the retained images),
// 1: FormPaint and the window's repaint on the screen that follows it.
void FormPaint(benchmark::State& state) {
  auto f = Spielfenster(static_cast<std::int32_t>(state.range(0)));
  if (f->Zellgroesse != 80) {
    state.SkipWithError("cells are not 80 pixels");
    return;
  }
  const auto bis = static_cast<Bis>(state.range(1));
  for (auto _ : state) {
    f->FormPaint();
    if (bis == Bis::Bildschirm) f->repaint();
  }
  f->hide();
  QCoreApplication::processEvents();
}
BENCHMARK(FormPaint)
    ->ArgNames({"art", "bildschirm"})
    ->ArgsProduct({kArten, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A new game of the kind: both boards filled, every answer measured on the
// board paint box, the window laid out. With TELVARIN_SEED set, every run
// draws the same tasks.
void Init(benchmark::State& state) {
  auto f = Spielfenster(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) f->Init();
  f->hide();
  QCoreApplication::processEvents();
}
BENCHMARK(Init)->ArgName("art")->ArgsProduct({kArten})->Unit(benchmark::kMicrosecond);

double CpuSekunden() {
  rusage r{};
  ::getrusage(RUSAGE_SELF, &r);
  const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return s(r.ru_utime) + s(r.ru_stime);
}

// What runs for one wall interval, ticking at the glide's pace (16 ms).
enum class Lauf {
  Schlafen,        ///< 250 bare sleeps of one tick: the least a wake-up costs on this machine
  Warten,          ///< 250 waits of one tick from the event loop, as the glide's steps wait
  Gleiten,         ///< a glide of 1000 pixels along x at Cursortempo 1: 1000 steps of one tick
  GleitenImSpiel,  ///< the same over a shown game window whose clock ticks, as in a computer move
};

// Counter "Kern": CPU seconds of the process (all threads, getrusage) per wall second.
void Gleiten(benchmark::State& state) {
  const auto lauf = static_cast<Lauf>(state.range(0));
  std::unique_ptr<TBingoForm> f;
  if (lauf == Lauf::GleitenImSpiel) {
    f = Spielfenster(131);
    // A thinking time longer than a glide: the clock keeps wiping its disc.
    Benchkontext().Einst.Bedenkzeit = 600;
    f->FormActivate();
  }
  Benchkontext().Einst.Cursortempo = 1;
  double cpu = 0, wand = 0;
  for (auto _ : state) {
    QElapsedTimer uhr;
    uhr.start();
    const double cpu0 = CpuSekunden();
    switch (lauf) {
      case Lauf::Schlafen:
        for (int i = 0; i < 250; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(16));
        break;
      case Lauf::Warten: {
        QEventLoop schleife;
        int rest = 250;
        std::function<void()> warten = [&] {
          if (--rest == 0) {
            schleife.quit();
          } else {
            EchterTaktgeber().Nach(1, &schleife, warten);
          }
        };
        EchterTaktgeber().Nach(1, &schleife, warten);
        schleife.exec();
        break;
      }
      case Lauf::Gleiten:
      case Lauf::GleitenImSpiel: {
        QEventLoop schleife;
        CursorGleiten(&schleife, EchterTaktgeber(), EchterMauszeiger(),
                      Benchkontext().Einst.Cursortempo, 140, 300, 1140, 300,
                      [&] { schleife.quit(); });
        schleife.exec();
        break;
      }
    }
    cpu += CpuSekunden() - cpu0;
    wand += static_cast<double>(uhr.nsecsElapsed()) * 1e-9;
  }
  state.counters["Kern"] = cpu / wand;
  if (f) {
    f->hide();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(Gleiten)->ArgName("lauf")->DenseRange(0, 3)->Iterations(1)->UseRealTime()->Unit(
    benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless a platform was chosen (the glide wants xcb on a display).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  AnwendungEinrichten(app);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
