// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice log of a whole school on its PostgreSQL server (libpq), with
// the pupil's own SQLite file as the spool: every record goes first into that
// file (SqliteSpeicher, on its thread, as without a server), and a sender
// thread of its own sends what the server does not have yet, a batch per
// transaction (INSERT ... ON CONFLICT (id) DO NOTHING), and then marks it sent
// in the file. A batch sent whose mark was lost is sent again and ignored by
// the server: every record reaches it exactly once. When the server cannot be
// reached (down, slow, wrong address, login refused) the records wait in the
// file and the sender tries again every few seconds; the game never waits for
// the network, and the fault is told once as a Stoerung.
//
// The connection comes from tessik.cfg's Protokoll= (a libpq URI or a
// key=value string): never with a password; the pupil logs in as their own
// login through Kerberos (GSSAPI), peer or their own ~/.pgpass. The server's
// schema, roles and rules are docs/schule/telvarin-schule.sql.
//
// Records of the file from before the server was named (the local log of
// earlier days) are not sent: only what is recorded while the school's
// server is configured goes there.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/log/protokollspeicher.h"
#include "core/log/sqlitespeicher.h"

struct pg_conn;
struct sqlite3;

/// What Protokoll= names as the school's server, ready for libpq.
struct Serverziel {
  /// libpq's keywords and values, without a password; connect_timeout (10 s)
  /// and application_name added where missing.
  std::vector<std::pair<std::string, std::string>> parameter;
  /// The text named a password: left out, never used.
  bool passwortVerworfen = false;
  /// libpq's words when the text is no valid URI or key=value string; else empty.
  std::string fehler;
  /// How long a connection may take (connect_timeout), in seconds.
  int verbindenS = 10;
  /// "server/telvarin" for the messages: host and database, nothing secret.
  std::string beschreibung;
};

/// Whether a value of Protokoll= names a server (a postgresql:// or
/// postgres:// URI, or a key=value string) rather than ja or nein.
bool IstServerangabe(std::string_view wert);
/// Reads a URI or key=value string with libpq's own parser.
Serverziel ServerzielLesen(const std::string& angabe);

class PostgresSpeicher final : public Protokollspeicher {
 public:
  struct Optionen {
    /// The spool: the pupil's SQLite file (StandardProtokolldatei()).
    std::string spooldatei;
    /// Pause between two tries while the server cannot be reached.
    int wiederholenMs = 5000;
    /// Records per transaction on the server.
    int paket = 500;
    /// Longest wait for one statement of the sender; past it the server
    /// counts as not reached (a network that vanished mid-transaction).
    int befehlMs = 30000;
    SqliteSpeicher::Optionen lokal{};
  };

  PostgresSpeicher(const std::string& angabe, Optionen optionen);
  /// Ends the sender at once (a connection under way is dropped; what is not
  /// sent stays in the file for the next start), then the spool's thread.
  ~PostgresSpeicher() override;
  PostgresSpeicher(const PostgresSpeicher&) = delete;
  PostgresSpeicher& operator=(const PostgresSpeicher&) = delete;

  void SpielSchreiben(const Spielsatz& spiel) override;
  void ZugSchreiben(const Zugsatz& zug) override;
  /// Waits until what was handed over is in the spool (not for the network).
  void Abwarten() override;
  std::optional<Stoerung> NeueStoerung() override;
  /// The queries read the server's rows of this login (after sending what
  /// waits); while it cannot be reached, the spool's rows of this machine.
  std::vector<Tageswert> ProTagUndArt() override;
  std::vector<Zugsatz> LetzteZuege(int n) override;
  void AlleZuege(const std::function<void(const Zugsatz&)>& zug) override;
  std::vector<Spielsatz> AlleSpiele() override;
  /// A pupil deletes nothing on the school's server (the school's admin
  /// does): false, and nothing changes.
  bool Loeschen() override;

  /// Starts a round of sending now and waits until a round begun after this
  /// call has ended, at most frist; whether nothing waits any more.
  bool Senden(std::chrono::milliseconds frist);
  /// Records in the spool not yet on the server (games, their ends and turns).
  int Wartend();
  const Serverziel& Ziel() const { return ziel_; }

 private:
  struct Verbindung;
  void Arbeiten();
  bool Runde();
  bool SpoolOeffnen();
  pg_conn* Verbinden();
  void Trennen();
  void Melden(Stoerungsart art, std::string technisch);
  template <typename F>
  bool Abfragen(F&& f);

  const Serverziel ziel_;
  const Optionen optionen_;
  SqliteSpeicher lokal_;

  std::mutex mutex_;
  std::condition_variable cv_;
  bool ende_ = false;
  bool anstoss_ = false;   ///< a record came
  bool dringend_ = false;  ///< Senden asks for a round now
  long begonnen_ = 0;
  long beendet_ = 0;
  bool letzteGut_ = true;  ///< the last round left nothing waiting (or none ran yet)
  std::vector<std::string> dieserLauf_;  ///< ids handed over before the spool was prepared
  bool vorbereitet_ = false;
  std::vector<Stoerung> stoerungen_;
  std::vector<Stoerungsart> gemeldet_;
  int weckFd_ = -1;  ///< an eventfd that ends a connection under way

  // The sender's thread alone:
  sqlite3* spool_ = nullptr;
  pg_conn* conn_ = nullptr;

  std::thread faden_;
};

struct pg_result;
/// The columns of a turn on the school's server for a SELECT, in the order
/// ServerZugAus reads them; tabelle names the table where a query joins
/// ("z."), empty where it does not.
std::string ServerZugSpalten(std::string_view tabelle = "");
/// The turn of row i of such a SELECT.
Zugsatz ServerZugAus(const pg_result* r, int i);
