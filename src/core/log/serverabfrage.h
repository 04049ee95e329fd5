// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the school server's store, the teacher's overview and the role
// question share of talking to PostgreSQL: results that free themselves,
// statements whose values go only as bound parameters, and reading a row's
// numbers.
#include <libpq-fe.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace serverabfrage {

using Ergebnis = std::unique_ptr<PGresult, decltype(&PQclear)>;

/// Runs sql with werte as its parameters $1, $2, … (none: SQL NULL), never
/// spliced into the text.
inline Ergebnis Ausfuehren(PGconn* c, const char* sql,
                           const std::vector<std::optional<std::string>>& werte) {
  std::vector<const char*> zeiger;
  for (const auto& w : werte) zeiger.push_back(w ? w->c_str() : nullptr);
  return Ergebnis(PQexecParams(c, sql, static_cast<int>(zeiger.size()), nullptr, zeiger.data(),
                               nullptr, nullptr, 0),
                  &PQclear);
}

/// The statement ran (a command, or a query with its rows).
inline bool Gut(const Ergebnis& r) {
  const auto s = PQresultStatus(r.get());
  return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

inline std::int32_t Zahl(const PGresult* r, int zeile, int spalte) {
  return static_cast<std::int32_t>(std::atol(PQgetvalue(r, zeile, spalte)));
}

}  // namespace serverabfrage
