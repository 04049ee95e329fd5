// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice log in the pupil's own SQLite file, written on a thread of its
// own: the game hands records over and never waits for the disk.
//
// The file, $XDG_DATA_HOME/telvarin/uebungsprotokoll.sqlite (else
// ~/.local/share/telvarin/), is the pupil's alone (file 0600, folder 0700);
// it is made when the log is switched on or by the first record, never
// before. Each batch of records that waits in the queue (usually one finished
// turn) is one transaction, committed at once with synchronous=FULL: a turn
// is on the disk a few milliseconds after its end, and a kill -9 after that
// loses nothing (a batch rather than one commit per record, so that a slow
// disk makes fewer, larger commits instead of a growing queue). On a local
// file system the journal is WAL; on a network file system (NFS, SMB, FUSE) a
// rollback journal, since WAL's shared memory does not work across machines,
// and nothing at all where the mount's locks do not reach the server. A file
// that is not a database or fails SQLite's check is moved aside as
// <file>.beschaedigt-<date> and a fresh one is begun.
//
// The schema is versioned (PRAGMA user_version); Migrationen() gives each
// step from the version before, and opening a file runs the steps it lacks.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/log/protokollspeicher.h"

struct sqlite3;

/// The log file: $XDG_DATA_HOME/telvarin/uebungsprotokoll.sqlite, else
/// $HOME/.local/share/telvarin/uebungsprotokoll.sqlite; empty without either.
std::string StandardProtokolldatei();

/// Whether the log is kept: its file exists and was not paused (switched off
/// without deleting). Reads the file without changing it.
bool ProtokollGefuehrt(const std::string& datei);

/// The schema's version this program writes.
inline constexpr int kSchemaVersion = 1;
/// The SQL of each step: [0] takes an empty file (version 0) to version 1, ...
const std::vector<std::string_view>& Migrationen();

/// Whether a file system type (statfs's f_type) is a network's: NFS, SMB/CIFS, FUSE, 9p, AFS, Ceph.
bool IstNetzdateisystem(long typ);
/// Why the folder's network mount (by /proc/self/mountinfo's text) keeps its
/// locks on this machine, so that another machine's copy would not see them:
/// NFS with nolock or local_lock=all|posix, CIFS with nobrl; none: its locks
/// reach the server (or it is no such mount).
std::optional<std::string> OhneSperren(std::string_view mountinfo, const std::string& ordner);

class SqliteSpeicher final : public Protokollspeicher {
 public:
  struct Optionen {
    /// How long a write waits for another copy's lock before it counts as locked.
    int sperreWartenMs = 2000;
    /// Largest size of the file in pages (SQLite's max_page_count), 0: no limit.
    /// Tests make the file "full" with it; SQLite reports a full disk the same way.
    int hoechstSeiten = 0;
    /// Journal and synchronous setting as on a network file system, whatever the file's.
    bool wieNetz = false;
    /// The mounts as /proc/self/mountinfo gives them; none: read from there.
    std::optional<std::string> mountinfo;
  };

  explicit SqliteSpeicher(std::string datei);
  SqliteSpeicher(std::string datei, Optionen optionen);
  /// Writes what is still queued, then ends its thread.
  ~SqliteSpeicher() override;
  SqliteSpeicher(const SqliteSpeicher&) = delete;
  SqliteSpeicher& operator=(const SqliteSpeicher&) = delete;

  void SpielSchreiben(const Spielsatz& spiel) override;
  void ZugSchreiben(const Zugsatz& zug) override;
  void Abwarten() override;
  std::optional<Stoerung> NeueStoerung() override;
  std::vector<Tageswert> ProTagUndArt() override;
  std::vector<Zugsatz> LetzteZuege(int n) override;
  void AlleZuege(const std::function<void(const Zugsatz&)>& zug) override;
  std::vector<Spielsatz> AlleSpiele() override;
  bool Loeschen() override;

  /// Switched off without deleting: the file stays, marked as switched off
  /// (ProtokollGefuehrt is false from now on); a record written after it marks
  /// it kept again, as Fortsetzen does.
  void Pausieren();
  /// Switched on: the file is made now (or marked as kept again); whether it is there.
  bool Fortsetzen();
  const std::string& Datei() const { return datei_; }
  /// The journal mode in use ("wal", "delete"), once the file is open; for tests.
  std::string Journal();

 private:
  using Auftrag = std::function<void()>;
  void Einreihen(Auftrag auftrag, bool schreibt);
  /// Runs a job on the store's thread and waits for it.
  void Ausfuehren(const Auftrag& auftrag);
  void Arbeiten();
  // On the store's thread:
  bool Oeffnen();
  void Schliessen();
  void Melden(Stoerungsart art, std::string technisch, std::string beiseite = {});
  void Ausstehendeschreiben();
  bool Beiseitelegen(const std::string& grund);

  const std::string datei_;
  const Optionen optionen_;

  std::mutex mutex_;
  std::condition_variable cv_;
  struct Eintrag {
    Auftrag auftrag;
    bool schreibt = false;  ///< hands a record over (else a query or a change)
  };
  std::deque<Eintrag> schlange_;
  bool ende_ = false;
  std::vector<Stoerung> stoerungen_;  ///< not yet told
  std::vector<Stoerungsart> gemeldet_;  ///< kinds told (or waiting) this run

  // The store's thread alone:
  sqlite3* db_ = nullptr;
  std::string journal_;
  bool netz_ = false;  ///< the folder lies on a network's file system
  struct Satz {
    std::optional<Spielsatz> spiel;
    std::optional<Zugsatz> zug;
  };
  std::vector<Satz> ausstehend_;  ///< handed over, not yet written
  bool pausiert_ = false;

  std::thread faden_;
};
