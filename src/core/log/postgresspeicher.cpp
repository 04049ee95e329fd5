// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log/postgresspeicher.h"

#include "core/log/serverabfrage.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <memory>

namespace {

bool Vorhanden(const std::string& pfad) {
  struct stat st {};
  return ::stat(pfad.c_str(), &st) == 0;
}

std::string Klein(std::string_view text) {
  std::string k(text);
  for (char& z : k) {
    if (z >= 'A' && z <= 'Z') z = static_cast<char>(z - 'A' + 'a');
  }
  return k;
}

}  // namespace

bool IstServerangabe(std::string_view wert) {
  const std::string k = Klein(wert);
  return k.starts_with("postgresql://") || k.starts_with("postgres://") ||
         k.find('=') != std::string::npos;
}

Serverziel ServerzielLesen(const std::string& angabe) {
  Serverziel ziel;
  char* fehler = nullptr;
  PQconninfoOption* optionen = PQconninfoParse(angabe.c_str(), &fehler);
  if (!optionen) {
    ziel.fehler = fehler ? fehler : "ungültige Angabe";
    while (!ziel.fehler.empty() && ziel.fehler.back() == '\n') ziel.fehler.pop_back();
    PQfreemem(fehler);
    return ziel;
  }
  std::string host, dbname;
  bool mitZeit = false, mitName = false;
  for (PQconninfoOption* o = optionen; o->keyword; ++o) {
    if (!o->val || !*o->val) continue;
    const std::string schluessel = o->keyword;
    if (schluessel == "password") {
      ziel.passwortVerworfen = true;
      continue;
    }
    // libpq reads these numbers only when it connects, and a wrong one then
    // looks like a server that is not there: a wrong address, said at once.
    if (schluessel == "port" || schluessel == "connect_timeout") {
      const std::string wert = o->val;
      if (wert.find_first_not_of("0123456789,") != std::string::npos) {
        ziel.fehler = "invalid integer value \"" + wert + "\" for connection option \"" +
                      schluessel + "\"";
      }
    }
    if (schluessel == "connect_timeout") {
      mitZeit = true;
      ziel.verbindenS = std::max(2, std::atoi(o->val));
    }
    if (schluessel == "application_name" || schluessel == "fallback_application_name") {
      mitName = true;
    }
    if (schluessel == "host") host = o->val;
    if (schluessel == "dbname") dbname = o->val;
    ziel.parameter.emplace_back(schluessel, o->val);
  }
  PQconninfoFree(optionen);
  if (!mitZeit) ziel.parameter.emplace_back("connect_timeout", std::to_string(ziel.verbindenS));
  if (!mitName) ziel.parameter.emplace_back("fallback_application_name", "telvarin");
  ziel.beschreibung = (host.empty() ? std::string("localhost") : host) + "/" + dbname;
  return ziel;
}

// ------------------------------------------------------------------ the spool

namespace {

// The marks of what the server has, in the pupil's file next to the log's
// tables: table "spiel", "ende" or "zug" and the record's id; "vorher" for
// what was there before the server was named.
const char* const kMarken = R"sql(
CREATE TABLE IF NOT EXISTS schulserver_gesendet (
  tabelle TEXT NOT NULL,
  id      TEXT NOT NULL,
  PRIMARY KEY (tabelle, id)
) WITHOUT ROWID)sql";

bool Sql(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

class Frage {
 public:
  Frage(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) st_ = nullptr;
  }
  ~Frage() { sqlite3_finalize(st_); }
  Frage(const Frage&) = delete;
  Frage& operator=(const Frage&) = delete;
  explicit operator bool() const { return st_ != nullptr; }
  int Schritt() { return sqlite3_step(st_); }
  void Text(int i, const std::string& s) {
    sqlite3_bind_text(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  void Zahl(int i, std::int64_t z) { sqlite3_bind_int64(st_, i, z); }
  void Zuruecksetzen() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
  }
  int Spalten() const { return sqlite3_column_count(st_); }
  /// A column as libpq's text parameter (NULL stays NULL).
  std::optional<std::string> Wert(int i) const {
    if (sqlite3_column_type(st_, i) == SQLITE_NULL) return std::nullopt;
    const auto* t = sqlite3_column_text(st_, i);
    return std::string(t ? reinterpret_cast<const char*>(t) : "");
  }

 private:
  sqlite3_stmt* st_ = nullptr;
};

/// A record read from the spool for the server: its table and its values.
struct Sendesatz {
  const char* tabelle;  ///< "spiel", "ende", "zug"
  std::vector<std::optional<std::string>> werte;  ///< [0] is the id
};

// What is not yet sent, oldest first, with the server's statement for it.
struct Sendeart {
  const char* tabelle;
  const char* auswahl;  ///< in the spool, ?1 the largest number
  const char* einfuegen;  ///< on the server, $1... the values
};

const Sendeart kSendearten[] = {
    {"spiel",
     "SELECT id, beginn_utc, beginn_versatz_min, beginn_zeitzone, art, gegner, kuerzen, "
     "bedenkzeit_s FROM spiel s WHERE NOT EXISTS (SELECT 1 FROM schulserver_gesendet g "
     "WHERE g.tabelle IN ('spiel', 'vorher', 'abgewiesen') AND g.id = s.id) ORDER BY rowid LIMIT ?1",
     "INSERT INTO telvarin.spiel (id, beginn, beginn_versatz_min, beginn_zeitzone, art, "
     "gegner, kuerzen, bedenkzeit_s) VALUES ($1, $2, $3, $4, $5, $6, $7::integer::boolean, $8) "
     "ON CONFLICT (id) DO NOTHING"},
    {"zug",
     "SELECT id, spiel, nr, zeit_utc, utc_versatz_min, zeitzone, tag, anmeldename, anzeigename, "
     "brett, art, aufgabe, zahl1_ganze, zahl1_zaehler, zahl1_nenner, op, zahl2_ganze, "
     "zahl2_zaehler, zahl2_nenner, bildart, loesung_ganze, loesung_zaehler, loesung_nenner, "
     "handlung, wert_ganze, wert_zaehler, wert_nenner, richtig, bedenkzeit_ms, fehler FROM zug z "
     "WHERE NOT EXISTS (SELECT 1 FROM schulserver_gesendet g WHERE g.tabelle IN ('zug', "
     "'vorher', 'abgewiesen') AND g.id = z.id) ORDER BY rowid LIMIT ?1",
     "INSERT INTO telvarin.zug (id, spiel, nr, zeit, utc_versatz_min, zeitzone, tag, "
     "anmeldename, anzeigename, brett, art, aufgabe, zahl1_ganze, zahl1_zaehler, zahl1_nenner, "
     "op, zahl2_ganze, zahl2_zaehler, zahl2_nenner, bildart, loesung_ganze, loesung_zaehler, "
     "loesung_nenner, handlung, wert_ganze, wert_zaehler, wert_nenner, richtig, bedenkzeit_ms, "
     "fehler) "
     "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, "
     "$19, $20, $21, $22, $23, $24, $25, $26, $27, $28::integer::boolean, $29, $30) "
     "ON CONFLICT (id) DO NOTHING"},
    {"ende",
     "SELECT id, ende_utc, ende_versatz_min, ende_zeitzone, sieger FROM spiel s "
     "WHERE ende_utc IS NOT NULL AND NOT EXISTS (SELECT 1 FROM schulserver_gesendet g "
     "WHERE g.tabelle IN ('ende', 'vorher', 'abgewiesen') AND g.id = s.id) ORDER BY rowid LIMIT ?1",
     "INSERT INTO telvarin.spielende (id, ende, ende_versatz_min, ende_zeitzone, sieger) "
     "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (id) DO NOTHING"},
};

using namespace serverabfrage;

std::string Sqlstate(const Ergebnis& r) {
  const char* s = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
  return s ? s : "";
}

// Runs a statement on the sender's connection without blocking the store's
// end: sent, then the connection polled together with the wake-up, for at
// most fristMs. On the end or past the deadline there is no result and
// haengt is set: the connection is then dropped, never waited for.
Ergebnis Befehl(PGconn* c, const char* sql, const std::vector<std::optional<std::string>>& werte,
                int weckFd, const std::function<bool()>& aufhoeren, int fristMs, bool& haengt) {
  std::vector<const char*> zeiger;
  for (const auto& w : werte) zeiger.push_back(w ? w->c_str() : nullptr);
  Ergebnis letztes(nullptr, &PQclear);
  if (!PQsendQueryParams(c, sql, static_cast<int>(zeiger.size()), nullptr, zeiger.data(),
                         nullptr, nullptr, 0)) {
    return letztes;
  }
  const auto frist = std::chrono::steady_clock::now() + std::chrono::milliseconds(fristMs);
  for (;;) {
    for (;;) {
      const int rest = PQflush(c);
      if (rest < 0) return letztes;
      if (rest == 0 && !PQisBusy(c)) break;
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          frist - std::chrono::steady_clock::now())
                          .count();
      pollfd fds[2] = {{PQsocket(c), static_cast<short>(POLLIN | (rest ? POLLOUT : 0)), 0},
                       {weckFd, POLLIN, 0}};
      const int n = ms > 0 ? ::poll(fds, 2, static_cast<int>(ms)) : 0;
      if (n <= 0 || aufhoeren()) {
        if (n < 0 && errno == EINTR) continue;
        haengt = true;
        return Ergebnis(nullptr, &PQclear);
      }
      if ((fds[0].revents & (POLLIN | POLLERR | POLLHUP)) && !PQconsumeInput(c)) return letztes;
    }
    PGresult* r = PQgetResult(c);
    if (!r) return letztes;
    letztes.reset(r);
  }
}

std::string OhneZeilenende(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

PostgresSpeicher::PostgresSpeicher(const std::string& angabe, Optionen optionen)
    : ziel_(ServerzielLesen(angabe)),
      optionen_(std::move(optionen)),
      lokal_(optionen_.spooldatei, optionen_.lokal) {
  weckFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (ziel_.passwortVerworfen) {
    Melden(Stoerungsart::PasswortInKonfiguration, "password= in Protokoll=");
  }
  faden_ = std::thread([this] { Arbeiten(); });
}

PostgresSpeicher::~PostgresSpeicher() {
  {
    std::lock_guard lock(mutex_);
    ende_ = true;
  }
  cv_.notify_all();
  if (weckFd_ >= 0) {
    const std::uint64_t eins = 1;
    [[maybe_unused]] const auto n = ::write(weckFd_, &eins, sizeof eins);
  }
  faden_.join();
  if (weckFd_ >= 0) ::close(weckFd_);
}

void PostgresSpeicher::SpielSchreiben(const Spielsatz& spiel) {
  {
    std::lock_guard lock(mutex_);
    if (!vorbereitet_) dieserLauf_.push_back(spiel.id);
    anstoss_ = true;
  }
  lokal_.SpielSchreiben(spiel);
  cv_.notify_all();
}

void PostgresSpeicher::ZugSchreiben(const Zugsatz& zug) {
  {
    std::lock_guard lock(mutex_);
    if (!vorbereitet_) dieserLauf_.push_back(zug.id);
    anstoss_ = true;
  }
  lokal_.ZugSchreiben(zug);
  cv_.notify_all();
}

void PostgresSpeicher::Abwarten() { lokal_.Abwarten(); }

std::optional<Stoerung> PostgresSpeicher::NeueStoerung() {
  if (auto s = lokal_.NeueStoerung()) return s;
  std::lock_guard lock(mutex_);
  if (stoerungen_.empty()) return std::nullopt;
  Stoerung s = stoerungen_.front();
  stoerungen_.erase(stoerungen_.begin());
  return s;
}

void PostgresSpeicher::Melden(Stoerungsart art, std::string technisch) {
  std::lock_guard lock(mutex_);
  if (std::find(gemeldet_.begin(), gemeldet_.end(), art) != gemeldet_.end()) return;
  gemeldet_.push_back(art);
  Stoerung s;
  s.art = art;
  s.datei = ziel_.beschreibung;
  s.technisch = std::move(technisch);
  stoerungen_.push_back(std::move(s));
}

bool PostgresSpeicher::Senden(std::chrono::milliseconds frist) {
  std::unique_lock lock(mutex_);
  const long ziel = begonnen_ + 1;
  dringend_ = true;
  cv_.notify_all();
  if (!cv_.wait_for(lock, frist, [&] { return beendet_ >= ziel || ende_; })) return false;
  return letzteGut_;
}

void PostgresSpeicher::Arbeiten() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      const auto pause = std::chrono::milliseconds(optionen_.wiederholenMs);
      // After a failed round, try again after the pause (a new record does
      // not hurry it: the server is not pestered with a try per turn); else
      // when a record comes. Senden hurries it always.
      cv_.wait_for(lock, letzteGut_ ? std::chrono::hours(24) : pause,
                   [this] { return ende_ || dringend_ || (anstoss_ && letzteGut_); });
      if (ende_) break;
      if (letzteGut_ && !anstoss_ && !dringend_) continue;
      anstoss_ = dringend_ = false;
      ++begonnen_;
    }
    const bool gut = Runde();
    {
      std::lock_guard lock(mutex_);
      letzteGut_ = gut;
      ++beendet_;
    }
    cv_.notify_all();
  }
  Trennen();
  if (spool_) sqlite3_close_v2(spool_);
  spool_ = nullptr;
}

// Opens the spool once it exists, with the table of marks; a file that held
// records before the server was named gets them marked "vorher".
bool PostgresSpeicher::SpoolOeffnen() {
  if (spool_) return true;
  if (!Vorhanden(optionen_.spooldatei)) return false;
  if (sqlite3_open_v2(optionen_.spooldatei.c_str(), &spool_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(spool_);
    spool_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(spool_, 5000);
  bool neu = true;
  {
    Frage f(spool_, "SELECT 1 FROM sqlite_master WHERE name = 'schulserver_gesendet'");
    neu = !(f && f.Schritt() == SQLITE_ROW);
  }
  {
    Frage f(spool_, "SELECT 1 FROM sqlite_master WHERE name = 'zug'");
    if (!(f && f.Schritt() == SQLITE_ROW)) {  // the log's own schema is not there yet
      sqlite3_close_v2(spool_);
      spool_ = nullptr;
      return false;
    }
  }
  if (neu) {
    // Under the file's write lock: what this run handed over and the log's
    // thread wrote is in dieserLauf_ by now, and nothing more is written
    // until the marks are made.
    bool gut = Sql(spool_, "BEGIN IMMEDIATE");
    std::vector<std::string> lauf;
    {
      std::lock_guard lock(mutex_);
      lauf = dieserLauf_;
    }
    gut = gut && Sql(spool_, kMarken) &&
          Sql(spool_, "CREATE TEMP TABLE IF NOT EXISTS dieser_lauf (id TEXT PRIMARY KEY)");
    if (gut) {
      Frage f(spool_, "INSERT OR IGNORE INTO dieser_lauf VALUES (?1)");
      for (const auto& id : lauf) {
        f.Text(1, id);
        gut = gut && f.Schritt() == SQLITE_DONE;
        f.Zuruecksetzen();
      }
    }
    gut = gut && Sql(spool_,
                     "INSERT OR IGNORE INTO schulserver_gesendet SELECT 'vorher', id FROM spiel "
                     "WHERE id NOT IN (SELECT id FROM dieser_lauf) UNION SELECT 'vorher', id "
                     "FROM zug WHERE id NOT IN (SELECT id FROM dieser_lauf)");
    gut = gut && Sql(spool_, "COMMIT");
    Sql(spool_, "DROP TABLE IF EXISTS temp.dieser_lauf");
    if (!gut) {
      Sql(spool_, "ROLLBACK");
      sqlite3_close_v2(spool_);
      spool_ = nullptr;
      return false;
    }
  }
  std::lock_guard lock(mutex_);
  vorbereitet_ = true;
  dieserLauf_.clear();
  return true;
}

void PostgresSpeicher::Trennen() {
  if (conn_) PQfinish(conn_);
  conn_ = nullptr;
}

namespace {

struct Parameterliste {
  std::vector<const char*> schluessel, werte;
  explicit Parameterliste(const Serverziel& ziel) {
    for (const auto& [s, w] : ziel.parameter) {
      schluessel.push_back(s.c_str());
      werte.push_back(w.c_str());
    }
    schluessel.push_back(nullptr);
    werte.push_back(nullptr);
  }
};

}  // namespace

// Connects without blocking the end: the connection is polled together with
// the store's wake-up, for at most connect_timeout. A failure is told by its
// kind: the server answered and refused the login, the address is wrong, or
// the server is not reached (libpq's ping tells the server that answers from
// the one that does not).
pg_conn* PostgresSpeicher::Verbinden() {
  if (conn_ && PQstatus(conn_) == CONNECTION_OK) return conn_;
  Trennen();
  if (!ziel_.fehler.empty()) {
    Melden(Stoerungsart::AdresseFalsch, ziel_.fehler);
    return nullptr;
  }
  const Parameterliste p(ziel_);
  PGconn* c = PQconnectStartParams(p.schluessel.data(), p.werte.data(), 0);
  if (!c) {
    Melden(Stoerungsart::Fehler, "kein Speicher für die Verbindung");
    return nullptr;
  }
  const auto frist =
      std::chrono::steady_clock::now() + std::chrono::seconds(ziel_.verbindenS);
  PostgresPollingStatusType stand = PGRES_POLLING_WRITING;
  bool abgelaufen = false;
  while (PQstatus(c) != CONNECTION_BAD && stand != PGRES_POLLING_OK &&
         stand != PGRES_POLLING_FAILED) {
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
        frist - std::chrono::steady_clock::now());
    if (rest.count() <= 0) {
      abgelaufen = true;
      break;
    }
    pollfd fds[2] = {{PQsocket(c), static_cast<short>(stand == PGRES_POLLING_READING ? POLLIN
                                                                                     : POLLOUT),
                      0},
                     {weckFd_, POLLIN, 0}};
    const int n = ::poll(fds, 2, static_cast<int>(rest.count()));
    {
      std::lock_guard lock(mutex_);
      if (ende_) {
        PQfinish(c);
        return nullptr;
      }
    }
    if (n > 0 && fds[0].revents) stand = PQconnectPoll(c);
    if (n == 0) {
      abgelaufen = true;
      break;
    }
  }
  if (!abgelaufen && PQstatus(c) == CONNECTION_OK) {
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    conn_ = c;
    return conn_;
  }
  const std::string technisch =
      abgelaufen ? "keine Antwort in " + std::to_string(ziel_.verbindenS) + " s"
                 : OhneZeilenende(PQerrorMessage(c));
  const bool passwort = PQconnectionNeedsPassword(c) || PQconnectionUsedPassword(c);
  PQfinish(c);
  Stoerungsart art = Stoerungsart::ServerNichtErreichbar;
  if (passwort) {
    art = Stoerungsart::AnmeldungAbgelehnt;
  } else if (!abgelaufen) {
    switch (PQpingParams(p.schluessel.data(), p.werte.data(), 0)) {
      case PQPING_OK:  // it takes connections, but not ours
        art = Stoerungsart::AnmeldungAbgelehnt;
        break;
      case PQPING_NO_ATTEMPT:
        art = Stoerungsart::AdresseFalsch;
        break;
      default:
        break;
    }
  }
  Melden(art, technisch);
  return nullptr;
}

// One round: sends what waits, a batch per transaction, until nothing waits
// or something fails; whether nothing waits.
bool PostgresSpeicher::Runde() {
  lokal_.Abwarten();
  if (!SpoolOeffnen()) {
    // No file yet: nothing was recorded, nothing waits.
    return !Vorhanden(optionen_.spooldatei);
  }
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (ende_) return false;
    }
    std::vector<Sendesatz> satz;
    for (const Sendeart& art : kSendearten) {
      Frage f(spool_, art.auswahl);
      if (!f) return false;
      f.Zahl(1, optionen_.paket);
      while (f.Schritt() == SQLITE_ROW) {
        Sendesatz s{art.tabelle, {}};
        for (int i = 0; i < f.Spalten(); ++i) s.werte.push_back(f.Wert(i));
        satz.push_back(std::move(s));
      }
    }
    if (satz.empty()) return true;

    PGconn* c = Verbinden();
    if (!c) return false;
    bool haengt = false;
    const auto aufhoeren = [this] {
      std::lock_guard lock(mutex_);
      return ende_;
    };
    const auto befehl = [&](const char* sql,
                            const std::vector<std::optional<std::string>>& werte = {}) {
      return Befehl(c, sql, werte, weckFd_, aufhoeren, optionen_.befehlMs, haengt);
    };
    auto beginn = befehl("BEGIN");
    bool gut = Gut(beginn);
    std::string technisch, zustand;
    for (const Sendesatz& s : satz) {
      if (!gut) break;
      const Sendeart& art = *std::find_if(std::begin(kSendearten), std::end(kSendearten),
                                          [&](const Sendeart& a) {
                                            return std::strcmp(a.tabelle, s.tabelle) == 0;
                                          });
      const auto r = befehl(art.einfuegen, s.werte);
      gut = Gut(r);
      if (!gut) {
        technisch = OhneZeilenende(PQresultErrorMessage(r.get()));
        zustand = Sqlstate(r);
      }
    }
    if (gut) {
      const auto r = befehl("COMMIT");
      gut = Gut(r);
      if (!gut) {
        technisch = OhneZeilenende(PQresultErrorMessage(r.get()));
        zustand = Sqlstate(r);
      }
    }
    // A record the server refuses for its values (SQLSTATE class 22 or 23:
    // one the file took and the server's checks do not) would hold up all
    // after it: the batch goes again record by record, each under a
    // savepoint, and what the server refuses is marked so in the file (it
    // stays there and is not sent again), told once.
    std::vector<const char*> marke;
    for (const Sendesatz& s : satz) marke.push_back(s.tabelle);
    if (!gut && !haengt && PQstatus(c) == CONNECTION_OK &&
        (zustand.starts_with("22") || zustand.starts_with("23"))) {
      befehl("ROLLBACK");
      gut = Gut(befehl("BEGIN"));
      std::string abgewiesen;
      for (std::size_t i = 0; gut && i < satz.size(); ++i) {
        gut = Gut(befehl("SAVEPOINT satz"));
        const Sendeart& art = *std::find_if(std::begin(kSendearten), std::end(kSendearten),
                                            [&](const Sendeart& a) {
                                              return std::strcmp(a.tabelle, satz[i].tabelle) == 0;
                                            });
        const auto r = befehl(art.einfuegen, satz[i].werte);
        if (Gut(r)) {
          gut = gut && Gut(befehl("RELEASE SAVEPOINT satz"));
        } else {
          abgewiesen = OhneZeilenende(PQresultErrorMessage(r.get()));
          marke[i] = "abgewiesen";
          gut = gut && Gut(befehl("ROLLBACK TO SAVEPOINT satz"));
        }
      }
      if (gut) {
        const auto r = befehl("COMMIT");
        gut = Gut(r);
        if (!gut) technisch = OhneZeilenende(PQresultErrorMessage(r.get()));
      }
      if (gut && !abgewiesen.empty()) {
        Melden(Stoerungsart::Fehler, "vom Server abgewiesen: " + abgewiesen);
      }
    }
    if (!gut) {
      if (haengt || PQstatus(c) != CONNECTION_OK) {
        // Hanging, broken or the store ending: the connection goes, the
        // server rolls the transaction back by itself.
        Trennen();
        Melden(Stoerungsart::ServerNichtErreichbar, technisch);
      } else {
        befehl("ROLLBACK");
        // 42501: the server's rules refuse the rows (the login lacks its role).
        Melden(zustand == "42501" ? Stoerungsart::AnmeldungAbgelehnt : Stoerungsart::Fehler,
               technisch);
      }
      return false;
    }
    // On the server: marked here. A mark lost now only makes the batch go
    // again, and the server ignores ids it has.
    bool markiert = Sql(spool_, "BEGIN IMMEDIATE");
    {
      Frage f(spool_, "INSERT OR IGNORE INTO schulserver_gesendet VALUES (?1, ?2)");
      for (std::size_t i = 0; i < satz.size(); ++i) {
        if (!markiert || !f) break;
        f.Text(1, marke[i]);
        f.Text(2, *satz[i].werte[0]);
        markiert = f.Schritt() == SQLITE_DONE;
        f.Zuruecksetzen();
      }
    }
    markiert = markiert && Sql(spool_, "COMMIT");
    if (!markiert) {
      Sql(spool_, "ROLLBACK");
      return false;
    }
  }
}

int PostgresSpeicher::Wartend() {
  lokal_.Abwarten();
  if (!Vorhanden(optionen_.spooldatei)) return 0;
  sqlite3* db = nullptr;
  int zahl = -1;
  if (sqlite3_open_v2(optionen_.spooldatei.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    zahl = 0;
    for (const Sendeart& art : kSendearten) {
      Frage f(db, art.auswahl);
      if (!f) {  // no marks yet: everything of this run waits
        zahl = -1;
        break;
      }
      f.Zahl(1, -1);
      while (f.Schritt() == SQLITE_ROW) ++zahl;
    }
  }
  sqlite3_close_v2(db);
  if (zahl < 0) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(dieserLauf_.size());
  }
  return zahl;
}

// ------------------------------------------------------------------ the queries

namespace {

using namespace serverabfrage;

std::optional<std::int32_t> Wahl(const PGresult* r, int zeile, int spalte) {
  if (PQgetisnull(r, zeile, spalte)) return std::nullopt;
  return Zahl(r, zeile, spalte);
}
std::string Text(const PGresult* r, int zeile, int spalte) { return PQgetvalue(r, zeile, spalte); }

Handlung HandlungAus(const std::string& code) {
  if (code == "gepasst") return Handlung::Gepasst;
  if (code == "zeit") return Handlung::Zeit;
  if (code == "hilfe") return Handlung::Hilfe;
  return Handlung::Gedrueckt;
}

}  // namespace

std::string ServerZugSpalten(std::string_view tabelle) {
  static constexpr std::string_view kSpalten[] = {
      "id", "spiel", "nr", "(extract(epoch FROM {}zeit) * 1000)::bigint", "utc_versatz_min",
      "zeitzone", "anmeldename", "anzeigename", "brett", "art", "aufgabe", "zahl1_ganze",
      "zahl1_zaehler", "zahl1_nenner", "op", "zahl2_ganze", "zahl2_zaehler", "zahl2_nenner",
      "bildart", "loesung_ganze", "loesung_zaehler", "loesung_nenner", "handlung",
      "wert_ganze", "wert_zaehler", "wert_nenner", "{}richtig::integer", "bedenkzeit_ms",
      "fehler"};
  std::string liste;
  for (std::string_view spalte : kSpalten) {
    if (!liste.empty()) liste += ", ";
    const std::size_t platz = spalte.find("{}");
    if (platz == std::string_view::npos) {
      liste.append(tabelle).append(spalte);
    } else {
      liste.append(spalte.substr(0, platz)).append(tabelle).append(spalte.substr(platz + 2));
    }
  }
  return liste;
}

Zugsatz ServerZugAus(const pg_result* r, int i) {
  Zugsatz z;
  z.id = Text(r, i, 0);
  z.spiel = Text(r, i, 1);
  z.nr = Zahl(r, i, 2);
  z.zeit = Zeitpunkt{std::atoll(PQgetvalue(r, i, 3)), Zahl(r, i, 4), Text(r, i, 5)};
  z.anmeldename = Text(r, i, 6);
  z.anzeigename = Text(r, i, 7);
  z.brett = Zahl(r, i, 8);
  z.art = Zahl(r, i, 9);
  z.aufgabe = Text(r, i, 10);
  z.zahl1 = {Zahl(r, i, 11), Zahl(r, i, 12), Zahl(r, i, 13)};
  z.op = Text(r, i, 14);
  z.zahl2 = {Zahl(r, i, 15), Zahl(r, i, 16), Zahl(r, i, 17)};
  z.bildart = Wahl(r, i, 18);
  z.loesung = {Zahl(r, i, 19), Zahl(r, i, 20), Zahl(r, i, 21)};
  z.handlung = HandlungAus(Text(r, i, 22));
  if (!PQgetisnull(r, i, 23)) z.wert = Protokollzahl{Zahl(r, i, 23), Zahl(r, i, 24), Zahl(r, i, 25)};
  if (!PQgetisnull(r, i, 26)) z.richtig = Zahl(r, i, 26) != 0;
  z.bedenkzeitMs = Zahl(r, i, 27);
  if (!PQgetisnull(r, i, 28)) z.fehler = Text(r, i, 28);
  return z;
}


// Sends what waits, then runs f on a connection of its own (the caller's
// thread: the window that asked waits, the game does not); whether it could.
template <typename F>
bool PostgresSpeicher::Abfragen(F&& f) {
  // What the sender could not send (the server not reached, the login
  // refused) the server cannot answer either: the spool answers at once.
  if (!ziel_.fehler.empty() || !Senden(std::chrono::seconds(ziel_.verbindenS + 1))) return false;
  const Parameterliste p(ziel_);
  std::unique_ptr<PGconn, decltype(&PQfinish)> c(
      PQconnectdbParams(p.schluessel.data(), p.werte.data(), 0), &PQfinish);
  if (!c || PQstatus(c.get()) != CONNECTION_OK) {
    Melden(Stoerungsart::ServerNichtErreichbar,
           c ? OhneZeilenende(PQerrorMessage(c.get())) : std::string("keine Verbindung"));
    return false;
  }
  return f(c.get());
}

std::vector<Tageswert> PostgresSpeicher::ProTagUndArt() {
  std::vector<Tageswert> werte;
  const bool gut = Abfragen([&](PGconn* c) {
    // The median as the pupil's file gives it: of the pressed and passed
    // turns, the mean of the middle two rounded half up.
    const auto r = Ausfuehren(c, R"sql(
      SELECT to_char(tag, 'YYYY-MM-DD'), art,
             count(*) FILTER (WHERE handlung <> 'hilfe'),
             count(*) FILTER (WHERE handlung <> 'hilfe' AND richtig IS FALSE),
             count(*) FILTER (WHERE handlung = 'hilfe'),
             floor(percentile_cont(0.5) WITHIN GROUP (ORDER BY bedenkzeit_ms)
                   FILTER (WHERE handlung IN ('gedrueckt', 'gepasst')) + 0.5)::integer
        FROM telvarin.zug WHERE anmeldung = session_user
       GROUP BY tag, art ORDER BY tag, art)sql", {});
    if (!Gut(r)) return false;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
      werte.push_back(Tageswert{Text(r.get(), i, 0), Zahl(r.get(), i, 1), Zahl(r.get(), i, 2),
                                Zahl(r.get(), i, 3), Zahl(r.get(), i, 4), Wahl(r.get(), i, 5)});
    }
    return true;
  });
  return gut ? werte : lokal_.ProTagUndArt();
}

std::vector<Zugsatz> PostgresSpeicher::LetzteZuege(int n) {
  std::vector<Zugsatz> zuege;
  const bool gut = Abfragen([&](PGconn* c) {
    const std::string sql = "SELECT " + ServerZugSpalten() +
                            " FROM telvarin.zug WHERE anmeldung = session_user"
                            " ORDER BY zeit DESC, eingang DESC LIMIT $1";
    const auto r = Ausfuehren(c, sql.c_str(), {std::to_string(n)});
    if (!Gut(r)) return false;
    for (int i = 0; i < PQntuples(r.get()); ++i) zuege.push_back(ServerZugAus(r.get(), i));
    return true;
  });
  return gut ? zuege : lokal_.LetzteZuege(n);
}

void PostgresSpeicher::AlleZuege(const std::function<void(const Zugsatz&)>& zug) {
  std::vector<Zugsatz> zuege;
  const bool gut = Abfragen([&](PGconn* c) {
    const std::string sql = "SELECT " + ServerZugSpalten() +
                            " FROM telvarin.zug WHERE anmeldung = session_user"
                            " ORDER BY zeit, eingang";
    const auto r = Ausfuehren(c, sql.c_str(), {});
    if (!Gut(r)) return false;
    for (int i = 0; i < PQntuples(r.get()); ++i) zuege.push_back(ServerZugAus(r.get(), i));
    return true;
  });
  if (!gut) {
    lokal_.AlleZuege(zug);
    return;
  }
  for (const auto& z : zuege) zug(z);
}

std::vector<Spielsatz> PostgresSpeicher::AlleSpiele() {
  std::vector<Spielsatz> spiele;
  const bool gut = Abfragen([&](PGconn* c) {
    const auto r = Ausfuehren(c, R"sql(
      SELECT s.id, (extract(epoch FROM s.beginn) * 1000)::bigint, s.beginn_versatz_min,
             s.beginn_zeitzone, (extract(epoch FROM e.ende) * 1000)::bigint, e.ende_versatz_min,
             e.ende_zeitzone, s.art, s.gegner, s.kuerzen::integer, s.bedenkzeit_s, e.sieger
        FROM telvarin.spiel s LEFT JOIN telvarin.spielende e ON e.id = s.id
       WHERE s.anmeldung = session_user ORDER BY s.beginn, s.eingang)sql", {});
    if (!Gut(r)) return false;
    PGresult* e = r.get();
    for (int i = 0; i < PQntuples(e); ++i) {
      Spielsatz s;
      s.id = Text(e, i, 0);
      s.beginn = Zeitpunkt{std::atoll(PQgetvalue(e, i, 1)), Zahl(e, i, 2), Text(e, i, 3)};
      if (!PQgetisnull(e, i, 4)) {
        s.ende = Zeitpunkt{std::atoll(PQgetvalue(e, i, 4)), Zahl(e, i, 5), Text(e, i, 6)};
      }
      s.art = Zahl(e, i, 7);
      s.gegner = Text(e, i, 8) == "person" ? Gegnerart::Person : Gegnerart::Computer;
      s.kuerzen = Zahl(e, i, 9) != 0;
      s.bedenkzeitS = Zahl(e, i, 10);
      s.sieger = Wahl(e, i, 11);
      spiele.push_back(std::move(s));
    }
    return true;
  });
  return gut ? spiele : lokal_.AlleSpiele();
}

bool PostgresSpeicher::Loeschen() { return false; }
