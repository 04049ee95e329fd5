// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the configuration file stays linear in its size, also for long
// lines and texts that the cleaning has much to do with.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/config/konfiguration.h"
#include "core/config/texte.h"

namespace {

enum class Inhalt { KurzeZeilen, LangeZeilePlusMinus, LangeZeileNullen };

std::string Text(Inhalt inhalt, std::size_t groesse) {
  std::string text;
  switch (inhalt) {
    case Inhalt::KurzeZeilen:
      while (text.size() < groesse) text += "Schl\xfcssel ( 0 ) = +-Wert 00,500\r\n";
      break;
    case Inhalt::LangeZeilePlusMinus:
      while (text.size() < groesse) text += "+-";
      break;
    case Inhalt::LangeZeileNullen: text.assign(groesse, '0'); break;
  }
  return text + "\r\nBingoZeit=JA\r\n";
}

void CfgWertGrosseDatei(benchmark::State& state) {
  const auto groesse = static_cast<std::size_t>(state.range(1)) << 20;
  std::string name = (std::filesystem::temp_directory_path() / "telvarin-bench-XXXXXX").string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  ::close(fd);
  std::ofstream(name, std::ios::binary) << Text(static_cast<Inhalt>(state.range(0)), groesse);
  for (auto _ : state) benchmark::DoNotOptimize(CfgWert(name, "BingoZeit"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * groesse));
  std::filesystem::remove(name);
}
// Arguments: kind of content, size in MiB. Time per MiB should not grow with the size.
BENCHMARK(CfgWertGrosseDatei)->ArgsProduct({{0, 1, 2}, {5, 50}})->Unit(benchmark::kMillisecond);

}  // namespace
