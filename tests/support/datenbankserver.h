// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private PostgreSQL server for the tests and benchmarks of the school's
// practice log: a cluster of its own in a fresh temporary folder (initdb),
// listening on a Unix socket in that folder only (no TCP port), with
// password logins (scram-sha-256) whose passwords stand in a pgpass file of
// the folder, as a pupil's ~/.pgpass would. Stopped and removed at the end of
// its scope, also when a test fails.
//
// PostgreSQL refuses to run as root: run as root (as in CI), the folder
// belongs to the system user "postgres" that Debian's postgresql package
// makes, and initdb and pg_ctl run as that user through runuser; run as
// anyone else, they run as that user. Commands are started with their
// arguments as a list, never through a shell. Qt-free.
#include <fcntl.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#ifndef TELVARIN_PG_BIN
#define TELVARIN_PG_BIN "/usr/lib/postgresql/15/bin"
#endif

/// The answer of one statement: its rows as texts (NULL as nullopt), or the
/// server's error and SQLSTATE.
struct Sqlantwort {
  bool gut = false;
  std::string fehler;
  std::string sqlstate;
  std::vector<std::vector<std::optional<std::string>>> zeilen;
  long betroffen = 0;  ///< rows an INSERT, UPDATE or DELETE touched
  std::string Wert(std::size_t zeile = 0, std::size_t spalte = 0) const {
    if (zeile >= zeilen.size() || spalte >= zeilen[zeile].size() || !zeilen[zeile][spalte]) {
      return "<keiner>";
    }
    return *zeilen[zeile][spalte];
  }
};

class Datenbankserver {
 public:
  /// sicher: the server syncs its writes to the disk as a school's does
  /// (benchmarks); the tests leave that out (fsync=off), which only matters
  /// for a crash of the machine.
  explicit Datenbankserver(bool sicher = false) : sicher_(sicher) {
    std::string muster = (std::filesystem::temp_directory_path() / "telvarin-pg-XXXXXX").string();
    if (::mkdtemp(muster.data()) == nullptr) throw std::runtime_error("mkdtemp");
    ordner_ = muster;
    if (::geteuid() == 0) {
      const passwd* pw = ::getpwnam("postgres");
      if (!pw) throw std::runtime_error("kein Benutzer postgres (Paket postgresql fehlt?)");
      if (::chown(ordner_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
        throw std::runtime_error("chown " + ordner_);
      }
      alsNutzer_ = {"/usr/sbin/runuser", "-u", "postgres", "--"};
    }
    port_ = 20000 + static_cast<int>(::getpid() % 20000);
    passwortdatei_ = ordner_ + "/pgpass";
    Zeile(passwortdatei_, "", std::ios::trunc);
    ::chmod(passwortdatei_.c_str(), 0600);

    // The superuser "postgres" with a random password, given to initdb in a
    // file only the server's user reads.
    const std::string pwfile = ordner_ + "/initdb-passwort";
    Zeile(pwfile, Zufallswort() + "\n", std::ios::trunc);
    PasswortMerken("postgres", Wortaus(pwfile));
    Eigner(pwfile);
    ::chmod(pwfile.c_str(), 0600);
    if (Ausfuehren({std::string(TELVARIN_PG_BIN) + "/initdb", "-D", Daten(), "-U", "postgres",
                    "--auth=scram-sha-256", "--pwfile=" + pwfile, "-E", "UTF8", "--no-locale",
                    "--no-sync"}) != 0) {
      throw std::runtime_error("initdb gescheitert (siehe " + ordner_ + "/befehle.log)");
    }
    std::filesystem::remove(pwfile);
    Starten();
  }

  ~Datenbankserver() {
    if (laeuft_) Ausfuehren({std::string(TELVARIN_PG_BIN) + "/pg_ctl", "-D", Daten(), "-m",
                             "immediate", "-w", "stop"});
    std::error_code fehler;
    std::filesystem::remove_all(ordner_, fehler);
  }
  Datenbankserver(const Datenbankserver&) = delete;
  Datenbankserver& operator=(const Datenbankserver&) = delete;

  /// Starts the server (again), waiting until it accepts connections.
  void Starten() {
    const std::string optionen = "-c listen_addresses='' -c unix_socket_directories='" +
                                 ordner_ + "' -p " + std::to_string(port_) +
                                 " -c max_connections=120" + (sicher_ ? "" : " -c fsync=off");
    if (Ausfuehren({std::string(TELVARIN_PG_BIN) + "/pg_ctl", "-D", Daten(), "-w", "-t", "60",
                    "-l", ordner_ + "/server.log", "-o", optionen, "start"}) != 0) {
      throw std::runtime_error("pg_ctl start gescheitert (siehe " + ordner_ + "/server.log)");
    }
    laeuft_ = true;
  }
  /// Stops it (fast: open connections are ended), waiting until it is down.
  void Anhalten() {
    Ausfuehren({std::string(TELVARIN_PG_BIN) + "/pg_ctl", "-D", Daten(), "-m", "fast", "-w",
                "stop"});
    laeuft_ = false;
  }

  const std::string& Ordner() const { return ordner_; }
  int Port() const { return port_; }
  /// The pgpass file with the passwords of the roles made through Passwort().
  const std::string& Passwortdatei() const { return passwortdatei_; }

  /// A libpq connection string (key=value) for a role and a database, with no password:
  /// it comes from the pgpass file (PGPASSFILE, or passfile= added here).
  std::string Verbindung(const std::string& rolle, const std::string& db = "telvarin",
                         bool mitPassdatei = true) const {
    std::string s = "host=" + Wert(ordner_) + " port=" + std::to_string(port_) +
                    " dbname=" + Wert(db) + " user=" + Wert(rolle);
    if (mitPassdatei) s += " passfile=" + Wert(passwortdatei_);
    return s;
  }

  /// A value in a libpq key=value string: in single quotes, ' and \ escaped.
  static std::string Wert(const std::string& text) {
    std::string w = "'";
    for (char z : text) {
      if (z == '\'' || z == '\\') w += '\\';
      w += z;
    }
    return w + "'";
  }

  /// Gives a role a random password and writes it into the pgpass file.
  void Passwort(const std::string& rolle) {
    const std::string wort = Zufallswort();
    PGconn* c = PQconnectdb(Verbindung("postgres", "postgres").c_str());
    char* name = PQescapeIdentifier(c, rolle.data(), rolle.size());
    char* wert = PQescapeLiteral(c, wort.data(), wort.size());
    PGresult* r = PQexec(c, ("ALTER ROLE " + std::string(name) + " PASSWORD " + wert).c_str());
    const bool gut = PQresultStatus(r) == PGRES_COMMAND_OK;
    const std::string fehler = PQerrorMessage(c);
    PQclear(r);
    PQfreemem(name);
    PQfreemem(wert);
    PQfinish(c);
    if (!gut) throw std::runtime_error("ALTER ROLE " + rolle + ": " + fehler);
    PasswortMerken(rolle, wort);
  }

  /// Runs one or more statements as a role (the last one's answer), parameters bound.
  Sqlantwort Sql(const std::string& rolle, const std::string& sql,
                 const std::vector<std::string>& parameter = {},
                 const std::string& db = "telvarin") const {
    Sqlantwort a;
    std::unique_ptr<PGconn, decltype(&PQfinish)> c(PQconnectdb(Verbindung(rolle, db).c_str()),
                                                   &PQfinish);
    if (PQstatus(c.get()) != CONNECTION_OK) {
      a.fehler = PQerrorMessage(c.get());
      return a;
    }
    PQsetNoticeProcessor(c.get(), [](void*, const char*) {}, nullptr);
    std::vector<const char*> werte;
    for (const auto& p : parameter) werte.push_back(p.c_str());
    PGresult* r = parameter.empty()
                      ? PQexec(c.get(), sql.c_str())
                      : PQexecParams(c.get(), sql.c_str(), static_cast<int>(werte.size()),
                                     nullptr, werte.data(), nullptr, nullptr, 0);
    const auto status = PQresultStatus(r);
    a.gut = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!a.gut) {
      a.fehler = PQresultErrorMessage(r);
      if (const char* s = PQresultErrorField(r, PG_DIAG_SQLSTATE)) a.sqlstate = s;
    }
    if (const char* n = PQcmdTuples(r); n && *n) a.betroffen = std::atol(n);
    for (int i = 0; i < PQntuples(r); ++i) {
      auto& zeile = a.zeilen.emplace_back();
      for (int j = 0; j < PQnfields(r); ++j) {
        zeile.push_back(PQgetisnull(r, i, j) ? std::nullopt
                                             : std::optional<std::string>(PQgetvalue(r, i, j)));
      }
    }
    PQclear(r);
    return a;
  }

  /// Runs a command (arguments as a list, as the server's user where we are
  /// root) in the server's folder; its exit status. Output goes to befehle.log.
  int Ausfuehren(std::vector<std::string> befehl) const {
    befehl.insert(befehl.begin(), alsNutzer_.begin(), alsNutzer_.end());
    return AusfuehrenAlsIch(std::move(befehl));
  }
  /// Runs a client command (psql) as this process's user, in the server's folder.
  int AusfuehrenAlsIch(std::vector<std::string> befehl) const {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
      if (::chdir(ordner_.c_str()) != 0) ::_exit(126);
      const int log = ::open((ordner_ + "/befehle.log").c_str(),
                             O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      if (log >= 0) {
        ::dup2(log, 1);
        ::dup2(log, 2);
      }
      std::vector<char*> argv;
      for (auto& b : befehl) argv.push_back(b.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::string Daten() const { return ordner_ + "/daten"; }

  static std::string Zufallswort() {
    std::random_device quelle;
    std::string wort;
    for (int i = 0; i < 24; ++i) wort += "abcdefghijkmnopqrstuvwxyz23456789"[quelle() % 33];
    return wort;
  }
  static void Zeile(const std::string& datei, const std::string& text,
                    std::ios::openmode modus = std::ios::app) {
    std::ofstream aus(datei, std::ios::out | modus);
    aus << text;
  }
  static std::string Wortaus(const std::string& datei) {
    std::ifstream ein(datei);
    std::string wort;
    std::getline(ein, wort);
    return wort;
  }
  void Eigner(const std::string& datei) const {
    if (::geteuid() != 0) return;
    if (const passwd* pw = ::getpwnam("postgres")) {
      if (::chown(datei.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
        throw std::runtime_error("chown " + datei);
      }
    }
  }
  // A pgpass line for any host, port and database.
  void PasswortMerken(const std::string& rolle, const std::string& wort) {
    std::string feld;
    for (char z : rolle) {
      if (z == ':' || z == '\\') feld += '\\';
      feld += z;
    }
    Zeile(passwortdatei_, "*:*:*:" + feld + ":" + wort + "\n");
  }

  std::string ordner_;
  std::string passwortdatei_;
  std::vector<std::string> alsNutzer_;
  int port_ = 0;
  bool laeuft_ = false;
  bool sicher_ = false;
};
