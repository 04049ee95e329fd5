// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/protokoll.h"

#include <cstdlib>

DateiProtokoll::DateiProtokoll(const std::string& datei)
    : datei_(std::fopen(datei.c_str(), "ae")) {}

DateiProtokoll::~DateiProtokoll() {
  if (datei_) std::fclose(datei_);
}

void DateiProtokoll::Zeile(std::string_view zeile) {
  if (!datei_) return;
  std::fwrite(zeile.data(), 1, zeile.size(), datei_);
  std::fputc('\n', datei_);
  std::fflush(datei_);
}

std::unique_ptr<Protokoll> ProtokollAusUmgebung() {
  const char* datei = std::getenv("TELVARIN_PROTOKOLL");
  if (!datei || !*datei) return nullptr;
  auto protokoll = std::make_unique<DateiProtokoll>(datei);
  if (!protokoll->Offen()) return nullptr;
  return protokoll;
}
