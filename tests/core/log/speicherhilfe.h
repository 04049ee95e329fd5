// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the practice log's tests share: a log file in a fresh temporary
// folder, records with invented names, and reading the file with SQLite's
// own C API.
#include <sqlite3.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/log/protokollspeicher.h"
#include "tests/support/umgebung.h"

namespace protokolltest {

inline Zeitpunkt Um(std::int64_t utcMs, std::int32_t versatz = 60) {
  return Zeitpunkt{utcMs, versatz, versatz == 60 ? "CET" : "CEST"};
}

inline Spielsatz EinSpiel(std::int64_t beginn = 1'800'000'000'000) {
  Spielsatz s;
  s.id = NeueId();
  s.beginn = Um(beginn);
  s.art = 101;
  s.gegner = Gegnerart::Computer;
  s.kuerzen = true;
  s.bedenkzeitS = 30;
  return s;
}

inline Zugsatz EinZug(const Spielsatz& spiel, std::int32_t nr, std::int64_t utcMs,
                      Handlung handlung = Handlung::Gedrueckt, std::optional<bool> richtig = true,
                      std::int32_t ms = 2345) {
  Zugsatz z;
  z.id = NeueId();
  z.spiel = spiel.id;
  z.nr = nr;
  z.zeit = Um(utcMs);
  z.anmeldename = "mmuster";
  z.anzeigename = "Mia Muster";
  z.brett = 1;
  z.art = spiel.art;
  z.aufgabe = "3/4 + 1 1/2";
  z.zahl1 = {0, 3, 4};
  z.op.assign(1, '+');  // assigning "+" trips a false -Wrestrict of GCC 12
  z.zahl2 = {1, 1, 2};
  z.loesung = {2, 1, 4};
  z.handlung = handlung;
  if (handlung == Handlung::Gedrueckt) z.wert = richtig.value_or(true) ? z.loesung : Protokollzahl{0, 5, 4};
  z.richtig = handlung == Handlung::Hilfe ? std::nullopt : richtig;
  z.bedenkzeitMs = ms;
  return z;
}

/// One value of a query on the file, read with a connection of its own.
inline std::string Abfrage(const std::string& datei, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string wert;
  if (sqlite3_open_v2(datei.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      const auto* t = sqlite3_column_text(st, 0);
      wert = t ? reinterpret_cast<const char*>(t) : "NULL";
    } else {
      wert = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return wert;
}

inline unsigned Rechte(const std::string& pfad) {
  struct stat st {};
  return ::stat(pfad.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

}  // namespace protokolltest
