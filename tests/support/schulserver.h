// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A school's server set up as docs/schule/einrichten.md says, on a private
// Datenbankserver: the database, the script run by the superuser, and then
// the guide's SQL blocks in their order, each as the role its first line
// names ("-- als postgres", "-- als schuladmin"). Every login the guide
// makes gets a password in the server's pgpass file (the guide's ~/.pgpass
// way of logging in). Qt-free.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/datenbankserver.h"

#ifndef TELVARIN_QUELLEN
#error "TELVARIN_QUELLEN names the source tree"
#endif

struct Anleitungsschritt {
  std::string rolle;
  std::string sql;
};

/// The guide's SQL blocks in their order.
inline std::vector<Anleitungsschritt> AnleitungsSchritte() {
  std::ifstream ein(std::string(TELVARIN_QUELLEN) + "/docs/schule/einrichten.md");
  std::stringstream text;
  text << ein.rdbuf();
  const std::string inhalt = text.str();
  std::vector<Anleitungsschritt> schritte;
  const std::regex block(R"(```sql\n-- als ([a-z_]+)\n([\s\S]*?)```)");
  for (auto it = std::sregex_iterator(inhalt.begin(), inhalt.end(), block);
       it != std::sregex_iterator(); ++it) {
    schritte.push_back({(*it)[1].str(), (*it)[2].str()});
  }
  return schritte;
}

/// Sets the school's database up on the server as the guide says; throws
/// with the server's words where a step fails.
inline void SchuleEinrichten(Datenbankserver& server) {
  auto gut = server.Sql("postgres", "CREATE DATABASE telvarin", {}, "postgres");
  if (!gut.gut) throw std::runtime_error("createdb: " + gut.fehler);
  // psql as the guide runs it, with ON_ERROR_STOP: a failing statement fails the step.
  const int psql = server.AusfuehrenAlsIch(
      {std::string(TELVARIN_PG_BIN) + "/psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-d",
       server.Verbindung("postgres"), "-f",
       std::string(TELVARIN_QUELLEN) + "/docs/schule/telvarin-schule.sql"});
  if (psql != 0) {
    throw std::runtime_error("psql -f telvarin-schule.sql: Status " + std::to_string(psql) +
                             " (siehe " + server.Ordner() + "/befehle.log)");
  }
  std::set<std::string> mitPasswort = {"postgres"};
  for (const auto& schritt : AnleitungsSchritte()) {
    if (!mitPasswort.contains(schritt.rolle)) {
      server.Passwort(schritt.rolle);
      mitPasswort.insert(schritt.rolle);
    }
    const auto a = server.Sql(schritt.rolle, schritt.sql);
    if (!a.gut) throw std::runtime_error("als " + schritt.rolle + ": " + a.fehler);
  }
}
