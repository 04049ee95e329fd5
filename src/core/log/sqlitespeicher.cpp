// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log/sqlitespeicher.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <future>
#include <iterator>
#include <utility>

namespace {

// The schema's steps; a new version appends one, never changes one before.
const char* const kVersion1 = R"sql(
CREATE TABLE spiel (
  id                 TEXT PRIMARY KEY NOT NULL CHECK (length(id) = 32),
  beginn_utc         TEXT NOT NULL,
  beginn_versatz_min INTEGER NOT NULL,
  beginn_zeitzone    TEXT NOT NULL,
  ende_utc           TEXT,
  ende_versatz_min   INTEGER,
  ende_zeitzone      TEXT,
  art                INTEGER NOT NULL,
  gegner             TEXT NOT NULL CHECK (gegner IN ('person', 'computer')),
  kuerzen            INTEGER NOT NULL CHECK (kuerzen IN (0, 1)),
  bedenkzeit_s       INTEGER NOT NULL,
  sieger             INTEGER CHECK (sieger IN (1, 2))
);
CREATE TABLE zug (
  id              TEXT PRIMARY KEY NOT NULL CHECK (length(id) = 32),
  spiel           TEXT NOT NULL REFERENCES spiel (id),
  nr              INTEGER NOT NULL,
  zeit_utc        TEXT NOT NULL,
  utc_versatz_min INTEGER NOT NULL,
  zeitzone        TEXT NOT NULL,
  tag             TEXT NOT NULL,
  anmeldename     TEXT NOT NULL,
  anzeigename     TEXT NOT NULL,
  brett           INTEGER NOT NULL CHECK (brett IN (1, 2)),
  art             INTEGER NOT NULL,
  aufgabe         TEXT NOT NULL,
  zahl1_ganze     INTEGER NOT NULL,
  zahl1_zaehler   INTEGER NOT NULL,
  zahl1_nenner    INTEGER NOT NULL,
  op              TEXT NOT NULL,
  zahl2_ganze     INTEGER NOT NULL,
  zahl2_zaehler   INTEGER NOT NULL,
  zahl2_nenner    INTEGER NOT NULL,
  bildart         INTEGER,
  loesung_ganze   INTEGER NOT NULL,
  loesung_zaehler INTEGER NOT NULL,
  loesung_nenner  INTEGER NOT NULL,
  handlung        TEXT NOT NULL CHECK (handlung IN ('gedrueckt', 'gepasst', 'zeit', 'hilfe')),
  wert_ganze      INTEGER,
  wert_zaehler    INTEGER,
  wert_nenner     INTEGER,
  richtig         INTEGER CHECK (richtig IN (0, 1)),
  bedenkzeit_ms   INTEGER NOT NULL
);
CREATE INDEX zug_tag_art ON zug (tag, art);
CREATE TABLE zustand (
  schluessel TEXT PRIMARY KEY NOT NULL,
  wert       TEXT NOT NULL
);
)sql";

// These words must match the CHECK on zug.handlung in kVersion1; a word missing there makes the
// insert fail. HandlungAus turns them back when a row is read.
const char* HandlungCode(Handlung h) {
  switch (h) {
    case Handlung::Gedrueckt:
      return "gedrueckt";
    case Handlung::Gepasst:
      return "gepasst";
    case Handlung::Zeit:
      return "zeit";
    case Handlung::Hilfe:
      return "hilfe";
  }
  // Reached for a value outside the four cases; the CHECK on zug.handlung refuses the empty word,
  // so such a turn is not stored.
  return "";
}

// An unknown word falls back to Gedrueckt, which also covers "gedrueckt" itself; the column's
// CHECK keeps other words out of tables made by kVersion1.
Handlung HandlungAus(std::string_view code) {
  if (code == "gepasst") return Handlung::Gepasst;
  if (code == "zeit") return Handlung::Zeit;
  if (code == "hilfe") return Handlung::Hilfe;
  return Handlung::Gedrueckt;
}

// Reads the stored UTC text back into milliseconds since 1970. For example
// "1970-01-02T00:00:01.250Z" gives 86401 s * 1000 + 250 = 86401250.
std::int64_t UtcAus(const std::string& text) {
  // "YYYY-MM-DDTHH:MM:SS.mmmZ"
  std::tm t{};
  int ms = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d.%dZ", &t.tm_year, &t.tm_mon, &t.tm_mday,
                  &t.tm_hour, &t.tm_min, &t.tm_sec, &ms) != 7) {
    // Text that does not yield all seven numbers becomes 0, the same value as the start of 1970;
    // the caller gets no other sign of it.
    return 0;
  }
  // std::tm counts years from 1900 and months from 0, so year 2000, month 3 become 100 and 2.
  // timegm then takes the fields as UTC, whatever the machine's time zone is.
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  return static_cast<std::int64_t>(timegm(&t)) * 1000 + ms;
}

// A prepared statement, finalized at the end of its scope.
class Anweisung {
 public:
  // A statement that cannot be prepared is kept as null and reported by operator bool alone, so
  // test that before binding or stepping. The reason stays readable on db through sqlite3_errcode
  // and sqlite3_errmsg.
  Anweisung(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) st_ = nullptr;
  }
  ~Anweisung() { sqlite3_finalize(st_); }
  Anweisung(const Anweisung&) = delete;
  Anweisung& operator=(const Anweisung&) = delete;
  explicit operator bool() const { return st_ != nullptr; }
  sqlite3_stmt* operator*() const { return st_; }

  // Parameters count from 1, while the columns read below count from 0. SQLITE_TRANSIENT makes
  // SQLite copy the bytes at once, which is needed because callers pass temporaries such as
  // UtcText(...) that are gone before Schritt runs.
  void Text(int i, const std::string& s) {
    sqlite3_bind_text(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  void Zahl(int i, std::int64_t z) { sqlite3_bind_int64(st_, i, z); }
  void Leer(int i) { sqlite3_bind_null(st_, i); }
  template <typename T>
  void Wahl(int i, const std::optional<T>& z) {
    if (z) {
      Zahl(i, static_cast<std::int64_t>(*z));
    } else {
      Leer(i);
    }
  }
  int Schritt() { return sqlite3_step(st_); }

  // SQL NULL comes back as an empty string, so a column where the two differ has to be asked with
  // Null first.
  std::string TextSpalte(int i) const {
    const auto* t = sqlite3_column_text(st_, i);
    return t ? reinterpret_cast<const char*>(t) : "";
  }
  std::int32_t ZahlSpalte(int i) const { return sqlite3_column_int(st_, i); }
  bool Null(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }
  // The NULL test comes first because sqlite3_column_int reads NULL as 0, which could not be told
  // from a stored 0.
  std::optional<std::int32_t> WahlSpalte(int i) const {
    if (Null(i)) return std::nullopt;
    return ZahlSpalte(i);
  }

 private:
  sqlite3_stmt* st_ = nullptr;
};

// For statements without parameters or rows. sqlite3_exec runs several statements in one text,
// which is how a whole schema step goes through a single call.
bool Sql(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Makes the folder and the folders above it that are missing, each 0700.
bool OrdnerAnlegen(const std::string& ordner) {
  if (ordner.empty()) return false;
  struct stat st {};
  // A path that exists settles the question: a folder is fine as it is, anything else in its place
  // is a failure.
  if (::stat(ordner.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const auto schnitt = ordner.find_last_of('/');
  // Recurses to the parent first, since mkdir makes one level at a time. The test schnitt > 0 ends
  // the climb below the root: for "/a" the slash is at 0 and only "/a" itself is made.
  if (schnitt != std::string::npos && schnitt > 0 && !OrdnerAnlegen(ordner.substr(0, schnitt))) {
    return false;
  }
  // EEXIST counts as success because another process may have made the folder between the stat
  // above and this call.
  return ::mkdir(ordner.c_str(), 0700) == 0 || errno == EEXIST;
}

// "a/b.sqlite" gives "a"; a bare "b.sqlite" gives ".", the working directory.
std::string Ordner(const std::string& datei) {
  const auto schnitt = datei.find_last_of('/');
  return schnitt == std::string::npos ? "." : datei.substr(0, schnitt);
}

// lstat looks at the name itself, so a symbolic link counts as present even when its target is
// missing. Beiseitelegen relies on this to find a name that is really free.
bool Vorhanden(const std::string& pfad) {
  struct stat st {};
  return ::lstat(pfad.c_str(), &st) == 0;
}

// The files SQLite may keep beside the database: the first two in WAL mode, the last with a
// rollback journal. Loeschen removes all three, whichever mode was last in use.
constexpr const char* kNebendateien[] = {"-wal", "-shm", "-journal"};

const char kKopf[] = "SQLite format 3";  // and its NUL: the first 16 bytes of a database

// Whether the file is plainly not a database: too short for its header, or another header.
bool KeinKopf(const std::string& datei) {
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
  // A file that is missing or cannot be opened is not judged here; Oeffnen goes on to create it or
  // to report why it cannot.
  if (fd < 0) return false;
  char kopf[16] = {};
  const ssize_t n = ::read(fd, kopf, sizeof kopf);
  ::close(fd);
  if (n == 0) return false;  // an empty file is a database of version 0
  // sizeof kKopf is 16, fifteen letters and the NUL, so the comparison covers exactly the buffer.
  // The length test comes first because a shorter file would be compared against the zeros left in
  // kopf.
  return n < 16 || std::memcmp(kopf, kKopf, sizeof kKopf) != 0;
}

}  // namespace

// Step v takes a file from version v to v + 1. Oeffnen indexes this list up to kSchemaVersion - 1,
// so that constant and the number of steps have to grow together.
const std::vector<std::string_view>& Migrationen() {
  static const std::vector<std::string_view> schritte = {kVersion1};
  return schritte;
}

bool IstNetzdateisystem(long typ) {
  // The type is masked to 32 bits because a signed value may arrive sign-extended: 0xff534d42 can
  // come as 0xffffffffff534d42 in a 64-bit long and would then match no case.
  switch (static_cast<unsigned long>(typ) & 0xffffffffUL) {
    case 0x6969UL:      // NFS
    case 0x517bUL:      // SMB
    case 0xff534d42UL:  // CIFS
    case 0xfe534d42UL:  // SMB2
    case 0x65735546UL:  // FUSE (sshfs, gvfs, ...)
    case 0x01021997UL:  // 9p
    case 0x5346414fUL:  // AFS
    case 0x00c36400UL:  // Ceph
    case 0x73757245UL:  // Coda
      return true;
    default:
      return false;
  }
}

namespace {

// A field of mountinfo with its escapes (\040 for a space, ...) undone.
std::string Entschluesselt(std::string_view feld) {
  std::string text;
  for (std::size_t i = 0; i < feld.size(); ++i) {
    // An escape needs a backslash and three more characters, all octal digits; otherwise the
    // backslash is kept as text. "\040" is octal 40, that is 32, a space. Adding 3 to i here, and
    // 1 by the loop, steps over the four characters.
    if (feld[i] == '\\' && i + 3 < feld.size()) {
      const std::string ziffern(feld.substr(i + 1, 3));
      if (ziffern.find_first_not_of("01234567") == std::string::npos) {
        text += static_cast<char>(std::stoi(ziffern, nullptr, 8));
        i += 3;
        continue;
      }
    }
    text += feld[i];
  }
  return text;
}

// Empty words are dropped, so "a  b" split at a space gives "a" and "b". The results are views
// into zeile and are valid only as long as its text lives.
std::vector<std::string_view> Woerter(std::string_view zeile, char trenner) {
  std::vector<std::string_view> woerter;
  std::size_t anfang = 0;
  while (anfang <= zeile.size()) {
    // Without a further trenner, find returns npos and min cuts it to the end of the line; anfang
    // then becomes size + 1, which ends the loop.
    const std::size_t ende = std::min(zeile.find(trenner, anfang), zeile.size());
    if (ende > anfang) woerter.push_back(zeile.substr(anfang, ende - anfang));
    anfang = ende + 1;
  }
  return woerter;
}

}  // namespace

// Finds the mount that holds ordner and returns its type and the option that keeps locks on this
// machine, such as "nfs4 local_lock=all". Nullopt means that no such option was found, which is
// also the answer when no line fits.
std::optional<std::string> OhneSperren(std::string_view mountinfo, const std::string& ordner) {
  std::size_t laengster = 0;
  std::optional<std::string> grund;
  for (const std::string_view zeile : Woerter(mountinfo, '\n')) {
    const std::vector<std::string_view> f = Woerter(zeile, ' ');
    // The number of optional fields before the "-" varies, so the type and options are counted
    // from it: strich[1] is the file system's type, strich[3] its options. The size checks below
    // make f[4] and strich[3] valid to read.
    const auto strich = std::find(f.begin(), f.end(), std::string_view("-"));
    if (f.size() < 6 || strich == f.end() || f.end() - strich < 4) continue;
    const std::string punkt = Entschluesselt(f[4]);
    // The character after the mount point must be a slash, or "/home" would seem to hold
    // "/homework". The root is tested on its own, because its path already ends in that slash.
    const bool darunter =
        ordner == punkt || punkt == "/" ||
        (ordner.starts_with(punkt) && ordner.size() > punkt.size() && ordner[punkt.size()] == '/');
    // The longest mount point wins: for "/home/u/x" a mount on "/home" (5) beats "/" (1). At equal
    // length the later line wins, since a later mount on the same point covers the earlier one.
    if (!darunter || punkt.size() < laengster) continue;
    laengster = punkt.size();
    const std::string_view typ = strich[1];
    // The inner mount decides alone, so a reason found on an outer mount must not survive.
    grund.reset();
    for (const std::string_view option : Woerter(strich[3], ',')) {
      const bool nfs = typ.starts_with("nfs") &&
                       (option == "nolock" || option == "local_lock=all" ||
                        option == "local_lock=posix");
      const bool smb = (typ == "cifs" || typ == "smb3") && option == "nobrl";
      if (nfs || smb) grund = std::string(typ) + " " + std::string(option);
    }
  }
  return grund;
}

// Gives an empty string when neither variable is usable; ProtokollGefuehrt answers false for that
// path.
std::string StandardProtokolldatei() {
  const char* daten = std::getenv("XDG_DATA_HOME");
  std::string ordner;
  // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
  if (daten && daten[0] == '/') {
    ordner = daten;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    ordner = std::string(home) + "/.local/share";
  } else {
    return {};
  }
  return ordner + "/telvarin/uebungsprotokoll.sqlite";
}

// Answers without a SqliteSpeicher, through a read-only connection of its own, so asking does not
// create the file. A missing file means not kept; a file without an 'aktiv' row means kept, since
// just the value '0' turns it off.
bool ProtokollGefuehrt(const std::string& datei) {
  if (datei.empty() || !Vorhanden(datei)) return false;
  sqlite3* db = nullptr;
  bool gefuehrt = true;  // a file that cannot be read counts as kept: the store sees to it
  if (sqlite3_open_v2(datei.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 200);
    Anweisung frage(db, "SELECT wert FROM zustand WHERE schluessel = 'aktiv'");
    if (frage && frage.Schritt() == SQLITE_ROW) gefuehrt = frage.TextSpalte(0) != "0";
  }
  // sqlite3_open_v2 usually leaves a handle even when it fails, so it is closed on both paths.
  // frage lives in the inner block and is finalized by now; sqlite3_close would refuse a
  // connection with an open statement.
  sqlite3_close(db);
  return gefuehrt;
}

SqliteSpeicher::SqliteSpeicher(std::string datei) : SqliteSpeicher(std::move(datei), Optionen{}) {}

// The worker starts in the initializer list and may use the other members at once, so faden_ must
// be declared after the members Arbeiten touches. The file itself is not opened until a job needs
// it.
SqliteSpeicher::SqliteSpeicher(std::string datei, Optionen optionen)
    : datei_(std::move(datei)), optionen_(optionen), faden_([this] { Arbeiten(); }) {}

SqliteSpeicher::~SqliteSpeicher() {
  {
    // ende_ is set under the mutex so that the worker cannot check its condition, miss the change
    // and then sleep through the notification. Entries already queued are still carried out before
    // join returns.
    std::lock_guard lock(mutex_);
    ende_ = true;
  }
  cv_.notify_all();
  faden_.join();
}

// schreibt marks a job that merely appends to ausstehend_; the worker may gather several of these.
// With false, the worker first writes what is pending. The caller does not wait.
void SqliteSpeicher::Einreihen(Auftrag auftrag, bool schreibt) {
  {
    std::lock_guard lock(mutex_);
    schlange_.push_back(Eintrag{std::move(auftrag), schreibt});
  }
  cv_.notify_all();
}

// Runs auftrag on the worker and returns when it is done, which is why jobs may capture the
// caller's locals by reference. It must not be called from within a job: the worker would wait for
// itself.
void SqliteSpeicher::Ausfuehren(const Auftrag& auftrag) {
  std::promise<void> fertig;
  auto ergebnis = fertig.get_future();
  Einreihen(
      [&] {
        auftrag();
        fertig.set_value();
      },
      false);
  ergebnis.wait();
}

// Takes a copy, because the job runs after the caller has gone on. A Satz holds either a game or a
// turn, and Ausstehendeschreiben tells them apart by which one is set.
void SqliteSpeicher::SpielSchreiben(const Spielsatz& spiel) {
  Einreihen([this, spiel] { ausstehend_.push_back(Satz{spiel, std::nullopt}); }, true);
}

void SqliteSpeicher::ZugSchreiben(const Zugsatz& zug) {
  Einreihen([this, zug] { ausstehend_.push_back(Satz{std::nullopt, zug}); }, true);
}

// An empty query is enough: the worker tries to write the records queued before it, then fulfils
// the promise. It returns after a failed attempt as well; such a fault shows up in NeueStoerung.
void SqliteSpeicher::Abwarten() {
  Ausfuehren([] {});
}

// Hands out the oldest fault and removes it, so a caller can repeat this until it gets nullopt.
std::optional<Stoerung> SqliteSpeicher::NeueStoerung() {
  std::lock_guard lock(mutex_);
  if (stoerungen_.empty()) return std::nullopt;
  Stoerung s = stoerungen_.front();
  stoerungen_.erase(stoerungen_.begin());
  return s;
}

// The worker's loop. db_, ausstehend_, pausiert_, journal_ and netz_ are touched just on this
// thread, which is why they need no lock; the queue and the lists of faults are shared and use
// mutex_.
void SqliteSpeicher::Arbeiten() {
  for (;;) {
    std::deque<Eintrag> eintraege;
    bool ende = false;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [this] { return ende_ || !schlange_.empty(); });
      // Taking the whole queue frees the mutex before the jobs run, so callers can go on queueing
      // during a slow write and Melden can take the mutex itself. ende is read under the same
      // lock, so on the last round the swapped queue holds what was queued before the destructor.
      eintraege.swap(schlange_);
      ende = ende_;
    }
    // The records that waited together are written in one transaction; a
    // query first writes what came before it, so that it sees it.
    for (auto& e : eintraege) {
      // With game, turn, query, turn in the queue, the first two go into one transaction here, the
      // query then sees them, and the last turn is written after the loop.
      if (!e.schreibt) Ausstehendeschreiben();
      e.auftrag();
    }
    Ausstehendeschreiben();
    if (ende) break;
  }
  Schliessen();
}

void SqliteSpeicher::Melden(Stoerungsart art, std::string technisch, std::string beiseite) {
  std::lock_guard lock(mutex_);
  // A kind of fault is reported once in the store's life, even after NeueStoerung has handed it
  // out, so a disk that stays full does not bring a new message with each write. The mutex is
  // taken here, so callers must not hold it.
  if (std::find(gemeldet_.begin(), gemeldet_.end(), art) != gemeldet_.end()) return;
  gemeldet_.push_back(art);
  stoerungen_.push_back(Stoerung{art, datei_, std::move(beiseite), std::move(technisch)});
}

namespace {

// The kind of fault an SQLite result code (and the system's errno behind it) means.
std::optional<Stoerungsart> Art(sqlite3* db, int code) {
  // With a connection, its own last error counts and code is ignored; code serves just when db is
  // null. Ask before another call on db replaces that error.
  const int erweitert = db ? sqlite3_extended_errcode(db) : code;
  const int fehlerNr = db ? sqlite3_system_errno(db) : 0;
  // The system's errno comes first because it is more exact: a general I/O error with ENOSPC
  // behind it is a full disk.
  if (fehlerNr == ENOSPC || fehlerNr == EDQUOT) return Stoerungsart::Voll;
  if (fehlerNr == EROFS || fehlerNr == EACCES || fehlerNr == EPERM) return Stoerungsart::NurLesbar;
  // An extended code carries its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517 = 2 *
  // 256 + 5, and the mask leaves 5, SQLITE_BUSY.
  switch (erweitert & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Stoerungsart::Gesperrt;
    case SQLITE_FULL:
      return Stoerungsart::Voll;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Stoerungsart::NurLesbar;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Stoerungsart::Beschaedigt;
    default:
      return Stoerungsart::Fehler;
  }
}

std::string Datum() {
  const std::time_t t = std::time(nullptr);
  std::tm ort{};
  localtime_r(&t, &ort);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &ort);
  return text;
}

}  // namespace

// Moves the damaged file (and its journal) aside under a name that is free,
// never deleting or overwriting anything; the shared-memory index is only a
// cache of the journal and goes.
bool SqliteSpeicher::Beiseitelegen(const std::string& grund) {
  // The connection must be closed before the rename, or it would keep working on the moved file.
  Schliessen();
  std::string ziel = datei_ + ".beschaedigt-" + Datum();
  // The first damaged file of a day gets the plain date, the next ones "-2", "-3" and so on;
  // rename would silently replace a file already there.
  for (int n = 2; Vorhanden(ziel); ++n) {
    ziel = datei_ + ".beschaedigt-" + Datum() + "-" + std::to_string(n);
  }
  if (::rename(datei_.c_str(), ziel.c_str()) != 0) {
    Melden(Stoerungsart::Fehler, grund + "; " + std::strerror(errno));
    return false;
  }
  // The journals take the new base name, since SQLite finds them by it. Left behind, an old
  // journal could be applied to the fresh file that Oeffnen creates under the old name.
  for (const char* neben : {"-wal", "-journal"}) {
    if (Vorhanden(datei_ + neben)) ::rename((datei_ + neben).c_str(), (ziel + neben).c_str());
  }
  ::unlink((datei_ + "-shm").c_str());
  Melden(Stoerungsart::Beschaedigt, grund, ziel);
  return true;
}

void SqliteSpeicher::Schliessen() {
  // The v2 form also accepts a connection with a statement still open, as when Oeffnen gives up on
  // the journal mode while frage is alive; the real close then follows when that statement is
  // finalized.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Makes db_ ready for use, or returns false with db_ null and the reason passed to Melden. Calling
// it again on an open store costs nothing, so jobs call it before they touch db_. It creates the
// folder and the file where they are missing; readers therefore test Vorhanden first.
bool SqliteSpeicher::Oeffnen() {
  if (db_) return true;
  const std::string ordner = Ordner(datei_);
  if (!OrdnerAnlegen(ordner)) {
    Melden(Stoerungsart::OrdnerNichtSchreibbar, ordner + ": " + std::strerror(errno));
    return false;
  }
  // The folder is the pupil's alone, whoever made it.
  struct stat st {};
  // 077 covers the rights of group and others: 0755 leaves 055, so the folder is narrowed to 0700.
  // A folder of another owner is left alone, as chmod would normally be refused there.
  if (::stat(ordner.c_str(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0) {
    ::chmod(ordner.c_str(), 0700);
  }
  struct statfs fs {};
  netz_ = optionen_.wieNetz ||
          (::statfs(ordner.c_str(), &fs) == 0 && IstNetzdateisystem(fs.f_type));
  // A network's file system whose locks stay on this machine would let two
  // logins damage the file: nothing is written there, not even a fresh file.
  if (netz_) {
    std::string text;
    if (optionen_.mountinfo) {
      text = *optionen_.mountinfo;
    } else {
      std::ifstream mountinfo("/proc/self/mountinfo");
      text.assign(std::istreambuf_iterator<char>(mountinfo), std::istreambuf_iterator<char>());
    }
    if (const auto grund = OhneSperren(text, ordner)) {
      Melden(Stoerungsart::OhneSperren, ordner + ": " + *grund);
      return false;
    }
  }
  // Checked before SQLite opens the file, so a foreign file is moved aside unchanged and the loop
  // below starts with a fresh one.
  if (KeinKopf(datei_) && !Beiseitelegen("kein SQLite-Kopf")) return false;

  // The second round is for a file found damaged: it has been moved aside, and the same path is
  // then created empty and checked again.
  for (int versuch = 0; versuch < 2; ++versuch) {
    // Made by us, readable by the pupil alone; SQLite gives its journal the same rights.
    const int fd = ::open(datei_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      // errno is saved because Vorhanden makes a system call of its own that may change it. If the
      // name exists the file is at fault, otherwise the folder.
      const int fehler = errno;
      Melden(Vorhanden(datei_) ? Stoerungsart::NurLesbar : Stoerungsart::OrdnerNichtSchreibbar,
             datei_ + ": " + std::strerror(fehler));
      return false;
    }
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) ::fchmod(fd, 0600);
    ::close(fd);

    // Opened without SQLITE_OPEN_CREATE, since the file was made above with its narrow rights. On
    // failure db_ can still hold a handle with the message, so it is read first and closed
    // afterwards.
    if (sqlite3_open_v2(datei_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
      const auto art = Art(db_, SQLITE_CANTOPEN);
      Melden(art.value_or(Stoerungsart::Fehler), sqlite3_errmsg(db_));
      Schliessen();
      return false;
    }
    // Set before the first statement, so that a lock held by another login is waited for during
    // the check as well.
    sqlite3_busy_timeout(db_, optionen_.sperreWartenMs);
    sqlite3_extended_result_codes(db_, 1);

    // Damaged: SQLite's own check, before anything is written.
    std::string pruefung;
    int code = SQLITE_OK;
    {
      Anweisung frage(db_, "PRAGMA quick_check");
      if (!frage) {
        code = sqlite3_errcode(db_);
      } else {
        code = frage.Schritt();
        // A sound database answers with the single row "ok"; otherwise the first row names a
        // problem, and that text becomes the reason passed on.
        if (code == SQLITE_ROW) pruefung = frage.TextSpalte(0);
      }
    }
    // Damage is either a row other than "ok" or an error of the kind Beschaedigt from the check
    // itself. Other errors, such as a lock, say nothing about the content, so the file stays in
    // place and the branch below reports them.
    if ((code == SQLITE_ROW && pruefung != "ok") ||
        (code != SQLITE_ROW && code != SQLITE_DONE && Art(db_, code) == Stoerungsart::Beschaedigt)) {
      const std::string grund = pruefung.empty() ? sqlite3_errmsg(db_) : pruefung;
      if (!Beiseitelegen(grund)) return false;
      continue;
    }
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
      Melden(Art(db_, code).value_or(Stoerungsart::Fehler), sqlite3_errmsg(db_));
      Schliessen();
      return false;
    }

    // A newer program's file is left as it is.
    int version = 0;
    {
      Anweisung frage(db_, "PRAGMA user_version");
      if (frage && frage.Schritt() == SQLITE_ROW) version = frage.ZahlSpalte(0);
    }
    if (version > kSchemaVersion) {
      Melden(Stoerungsart::Fehler, "Schema " + std::to_string(version) +
                                       " einer neueren Programmversion");
      Schliessen();
      return false;
    }

    // WAL where the file system is local; a rollback journal on a network's,
    // whose locks reach the server but whose shared memory does not.
    const char* modus = netz_ ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL";
    {
      Anweisung frage(db_, modus);
      const int c = frage ? frage.Schritt() : sqlite3_errcode(db_);
      if (c != SQLITE_ROW) {
        Melden(Art(db_, c).value_or(Stoerungsart::Fehler), sqlite3_errmsg(db_));
        Schliessen();
        return false;
      }
      journal_ = frage.TextSpalte(0);
    }
    // With FULL a commit is synced to the disk in WAL mode too, so a power cut should not take
    // back a batch already dropped from ausstehend_.
    Sql(db_, "PRAGMA synchronous=FULL");
    // A limit on the file's pages; reaching it gives SQLITE_FULL and so the fault Voll. 0 sets no
    // limit.
    if (optionen_.hoechstSeiten > 0) {
      Sql(db_, ("PRAGMA max_page_count=" + std::to_string(optionen_.hoechstSeiten)).c_str());
    }

    // The schema: the steps the file lacks, in one transaction.
    if (version < kSchemaVersion) {
      // The tables and the version number are committed together, so an interrupted upgrade leaves
      // the file at its old version. A fresh file has user_version 0 and starts with step 0.
      bool gut = Sql(db_, "BEGIN IMMEDIATE");
      for (int v = version; gut && v < kSchemaVersion; ++v) {
        // The copy into a std::string supplies the closing NUL that sqlite3_exec needs and a
        // string_view does not promise.
        gut = Sql(db_, std::string(Migrationen()[static_cast<std::size_t>(v)]).c_str());
      }
      gut = gut && Sql(db_, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
      gut = gut && Sql(db_, "COMMIT");
      if (!gut) {
        // Code and message are read before the ROLLBACK, which would replace them with its own
        // result.
        const int c = sqlite3_errcode(db_);
        Melden(Art(db_, c).value_or(Stoerungsart::Fehler), sqlite3_errmsg(db_));
        Sql(db_, "ROLLBACK");
        Schliessen();
        return false;
      }
    }
    {
      Anweisung frage(db_, "SELECT wert FROM zustand WHERE schluessel = 'aktiv'");
      // A missing row means not paused, as in ProtokollGefuehrt. Ausstehendeschreiben uses the
      // flag to know whether 'aktiv' must be set back.
      pausiert_ = frage && frage.Schritt() == SQLITE_ROW && frage.TextSpalte(0) == "0";
    }
    return true;
  }
  return false;
}

namespace {

// A game can be sent twice, first without its end and later with it. The second time only the
// end's three columns and sieger change, to NULL if the record lacks them; the beginning stays as
// first stored.
bool SpielEinfuegen(sqlite3* db, const Spielsatz& s) {
  Anweisung a(db, R"sql(
    INSERT INTO spiel (id, beginn_utc, beginn_versatz_min, beginn_zeitzone, ende_utc,
                       ende_versatz_min, ende_zeitzone, art, gegner, kuerzen, bedenkzeit_s, sieger)
    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)
    ON CONFLICT (id) DO UPDATE SET ende_utc = excluded.ende_utc,
      ende_versatz_min = excluded.ende_versatz_min, ende_zeitzone = excluded.ende_zeitzone,
      sieger = excluded.sieger)sql");
  if (!a) return false;
  a.Text(1, s.id);
  a.Text(2, UtcText(s.beginn.utcMs));
  a.Zahl(3, s.beginn.versatzMinuten);
  a.Text(4, s.beginn.zeitzone);
  if (s.ende) {
    a.Text(5, UtcText(s.ende->utcMs));
    a.Zahl(6, s.ende->versatzMinuten);
    a.Text(7, s.ende->zeitzone);
  } else {
    a.Leer(5);
    a.Leer(6);
    a.Leer(7);
  }
  a.Zahl(8, s.art);
  a.Text(9, s.gegner == Gegnerart::Person ? "person" : "computer");
  a.Zahl(10, s.kuerzen ? 1 : 0);
  a.Zahl(11, s.bedenkzeitS);
  a.Wahl(12, s.sieger);
  return a.Schritt() == SQLITE_DONE;
}

bool ZugEinfuegen(sqlite3* db, const Zugsatz& z) {
  // A turn sent again (after a fault, or by a later server's resend) is stored once.
  Anweisung a(db, R"sql(
    INSERT INTO zug (id, spiel, nr, zeit_utc, utc_versatz_min, zeitzone, tag, anmeldename,
                     anzeigename, brett, art, aufgabe, zahl1_ganze, zahl1_zaehler, zahl1_nenner,
                     op, zahl2_ganze, zahl2_zaehler, zahl2_nenner, bildart, loesung_ganze,
                     loesung_zaehler, loesung_nenner, handlung, wert_ganze, wert_zaehler,
                     wert_nenner, richtig, bedenkzeit_ms)
    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18,
            ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29)
    ON CONFLICT (id) DO NOTHING)sql");
  if (!a) return false;
  a.Text(1, z.id);
  a.Text(2, z.spiel);
  a.Zahl(3, z.nr);
  a.Text(4, UtcText(z.zeit.utcMs));
  a.Zahl(5, z.zeit.versatzMinuten);
  a.Text(6, z.zeit.zeitzone);
  // The day is stored beside the time so that ProTagUndArt can group and use the index zug_tag_art
  // without working it out again. It is left out of kZugSpalten because it follows from zeit.
  a.Text(7, Tag(z.zeit));
  a.Text(8, z.anmeldename);
  a.Text(9, z.anzeigename);
  a.Zahl(10, z.brett);
  a.Zahl(11, z.art);
  a.Text(12, z.aufgabe);
  a.Zahl(13, z.zahl1.ganze);
  a.Zahl(14, z.zahl1.zaehler);
  a.Zahl(15, z.zahl1.nenner);
  a.Text(16, z.op);
  a.Zahl(17, z.zahl2.ganze);
  a.Zahl(18, z.zahl2.zaehler);
  a.Zahl(19, z.zahl2.nenner);
  a.Wahl(20, z.bildart);
  a.Zahl(21, z.loesung.ganze);
  a.Zahl(22, z.loesung.zaehler);
  a.Zahl(23, z.loesung.nenner);
  a.Text(24, HandlungCode(z.handlung));
  // The three parts of the answer are stored together or are NULL together; ZugAus looks at the
  // first alone to decide.
  if (z.wert) {
    a.Zahl(25, z.wert->ganze);
    a.Zahl(26, z.wert->zaehler);
    a.Zahl(27, z.wert->nenner);
  } else {
    a.Leer(25);
    a.Leer(26);
    a.Leer(27);
  }
  // Three states are kept apart: right, wrong and NULL for not judged. ProTagUndArt counts only
  // the stored 0 as an error.
  if (z.richtig) {
    a.Zahl(28, *z.richtig ? 1 : 0);
  } else {
    a.Leer(28);
  }
  a.Zahl(29, z.bedenkzeitMs);
  // A turn skipped by DO NOTHING also ends in SQLITE_DONE, so a repeated id does not make the
  // batch fail.
  return a.Schritt() == SQLITE_DONE;
}

// The order is a contract with ZugAus, which reads by position from id at 0 to bedenkzeit_ms at
// 27. A column added in the middle shifts the numbers after it there.
constexpr const char* kZugSpalten =
    "id, spiel, nr, zeit_utc, utc_versatz_min, zeitzone, anmeldename, anzeigename, brett, art, "
    "aufgabe, zahl1_ganze, zahl1_zaehler, zahl1_nenner, op, zahl2_ganze, zahl2_zaehler, "
    "zahl2_nenner, bildart, loesung_ganze, loesung_zaehler, loesung_nenner, handlung, "
    "wert_ganze, wert_zaehler, wert_nenner, richtig, bedenkzeit_ms";

Zugsatz ZugAus(const Anweisung& a) {
  Zugsatz z;
  z.id = a.TextSpalte(0);
  z.spiel = a.TextSpalte(1);
  z.nr = a.ZahlSpalte(2);
  z.zeit = Zeitpunkt{UtcAus(a.TextSpalte(3)), a.ZahlSpalte(4), a.TextSpalte(5)};
  z.anmeldename = a.TextSpalte(6);
  z.anzeigename = a.TextSpalte(7);
  z.brett = a.ZahlSpalte(8);
  z.art = a.ZahlSpalte(9);
  z.aufgabe = a.TextSpalte(10);
  z.zahl1 = {a.ZahlSpalte(11), a.ZahlSpalte(12), a.ZahlSpalte(13)};
  z.op = a.TextSpalte(14);
  z.zahl2 = {a.ZahlSpalte(15), a.ZahlSpalte(16), a.ZahlSpalte(17)};
  z.bildart = a.WahlSpalte(18);
  z.loesung = {a.ZahlSpalte(19), a.ZahlSpalte(20), a.ZahlSpalte(21)};
  z.handlung = HandlungAus(a.TextSpalte(22));
  if (!a.Null(23)) z.wert = Protokollzahl{a.ZahlSpalte(23), a.ZahlSpalte(24), a.ZahlSpalte(25)};
  if (!a.Null(26)) z.richtig = a.ZahlSpalte(26) != 0;
  z.bedenkzeitMs = a.ZahlSpalte(27);
  return z;
}

}  // namespace

// Writes the pending records in one transaction, all or none. They leave ausstehend_ only after a
// successful COMMIT; on failure they wait for the next call.
void SqliteSpeicher::Ausstehendeschreiben() {
  if (ausstehend_.empty()) return;
  for (int versuch = 0; versuch < 2; ++versuch) {
    if (!Oeffnen()) return;
    // IMMEDIATE takes the write lock at the start, so waiting for another login happens here and
    // not midway through the records.
    bool gut = Sql(db_, "BEGIN IMMEDIATE");
    // A record that arrives while paused switches the log on again, in the same transaction as the
    // record, so the mark and the data cannot disagree.
    if (gut && pausiert_) {
      gut = Sql(db_, "INSERT OR REPLACE INTO zustand VALUES ('aktiv', '1')");
    }
    for (const Satz& s : ausstehend_) {
      if (!gut) break;
      gut = s.spiel ? SpielEinfuegen(db_, *s.spiel) : ZugEinfuegen(db_, *s.zug);
    }
    gut = gut && Sql(db_, "COMMIT");
    if (gut) {
      pausiert_ = false;
      ausstehend_.clear();
      return;
    }
    const int code = sqlite3_errcode(db_);
    const auto art = Art(db_, code).value_or(Stoerungsart::Fehler);
    const std::string technisch = sqlite3_errmsg(db_);
    // After some errors, a full disk for example, SQLite may already have rolled back by itself,
    // and a failed BEGIN opened nothing. Autocommit at 0 means that a transaction is still open.
    if (sqlite3_get_autocommit(db_) == 0) Sql(db_, "ROLLBACK");
    if (art == Stoerungsart::Beschaedigt) {
      // Damaged while running: aside with it, and the records into a fresh file.
      if (!Beiseitelegen(technisch)) return;
      continue;
    }
    Melden(art, technisch);
    // Kept for the next try; the oldest go only when memory would run short.
    constexpr std::size_t kHoechstens = 100000;
    // With 100003 records waiting, the 3 at the front, the oldest, are dropped.
    if (ausstehend_.size() > kHoechstens) {
      ausstehend_.erase(ausstehend_.begin(),
                        ausstehend_.begin() + static_cast<std::ptrdiff_t>(ausstehend_.size() -
                                                                          kHoechstens));
    }
    // A lock or a full disk may end; a closed file is opened anew next time.
    if (art != Stoerungsart::Gesperrt) Schliessen();
    return;
  }
}

// Sums up the turns per day and kind in one pass. The ORDER BY puts the rows of a group next to
// each other, so a change of tag or art means that the group before is complete.
std::vector<Tageswert> SqliteSpeicher::ProTagUndArt() {
  std::vector<Tageswert> werte;
  Ausfuehren([&] {
    // Oeffnen would create a missing file; with this test a mere query leaves none behind and
    // returns an empty list.
    if (!Vorhanden(datei_) || !Oeffnen()) return;
    Anweisung a(db_,
                "SELECT tag, art, handlung, richtig, bedenkzeit_ms FROM zug ORDER BY tag, art");
    if (!a) return;
    std::vector<std::int32_t> zeiten;
    auto abschliessen = [&] {
      if (werte.empty()) return;
      if (!zeiten.empty()) {
        std::sort(zeiten.begin(), zeiten.end());
        const std::size_t m = zeiten.size() / 2;
        // For an even number the two middle times are averaged, halves rounded up: 100 and 201
        // give (100 + 201 + 1) / 2 = 151. The sum is taken in 64 bits because two large 32-bit
        // times could overflow.
        const std::int64_t median =
            zeiten.size() % 2 ? zeiten[m] : (std::int64_t{zeiten[m - 1]} + zeiten[m] + 1) / 2;
        werte.back().medianMs = static_cast<std::int32_t>(median);
      }
      // Emptied even when there was nothing to average, so that the next group starts with its own
      // times. A group without times keeps medianMs unset.
      zeiten.clear();
    };
    while (a.Schritt() == SQLITE_ROW) {
      const std::string tag = a.TextSpalte(0);
      const std::int32_t art = a.ZahlSpalte(1);
      if (werte.empty() || werte.back().tag != tag || werte.back().art != art) {
        abschliessen();
        werte.push_back(Tageswert{tag, art, 0, 0, 0, std::nullopt});
      }
      Tageswert& w = werte.back();
      const Handlung h = HandlungAus(a.TextSpalte(2));
      // Asking for help is counted by itself: it is no task, no error and adds no time.
      if (h == Handlung::Hilfe) {
        ++w.hilfen;
        continue;
      }
      ++w.aufgaben;
      if (!a.Null(3) && a.ZahlSpalte(3) == 0) ++w.fehler;
      // A turn that ran out of time counts as a task, but its duration is the limit and not the
      // pupil's own pace, so it stays out of the median.
      if (h != Handlung::Zeit) zeiten.push_back(a.ZahlSpalte(4));
    }
    abschliessen();
  });
  return werte;
}

// Newest first, in the order of insertion and not by the clock, which may have been changed.
// SQLite takes a negative LIMIT as no limit.
std::vector<Zugsatz> SqliteSpeicher::LetzteZuege(int n) {
  std::vector<Zugsatz> zuege;
  Ausfuehren([&] {
    if (!Vorhanden(datei_) || !Oeffnen()) return;
    const std::string sql =
        std::string("SELECT ") + kZugSpalten + " FROM zug ORDER BY rowid DESC LIMIT ?1";
    Anweisung a(db_, sql.c_str());
    if (!a) return;
    a.Zahl(1, n);
    while (a.Schritt() == SQLITE_ROW) zuege.push_back(ZugAus(a));
  });
  return zuege;
}

// Passes the turns on one by one, oldest insertion first, without holding them all in memory. zug
// runs on the worker while the caller waits, so it must not call the store's waiting methods,
// which would block for good.
void SqliteSpeicher::AlleZuege(const std::function<void(const Zugsatz&)>& zug) {
  Ausfuehren([&] {
    if (!Vorhanden(datei_) || !Oeffnen()) return;
    const std::string sql = std::string("SELECT ") + kZugSpalten + " FROM zug ORDER BY rowid";
    Anweisung a(db_, sql.c_str());
    if (!a) return;
    while (a.Schritt() == SQLITE_ROW) zug(ZugAus(a));
  });
}

// In the order of first insertion: adding the end to a game updates its row and keeps its rowid.
std::vector<Spielsatz> SqliteSpeicher::AlleSpiele() {
  std::vector<Spielsatz> spiele;
  Ausfuehren([&] {
    if (!Vorhanden(datei_) || !Oeffnen()) return;
    Anweisung a(db_,
                "SELECT id, beginn_utc, beginn_versatz_min, beginn_zeitzone, ende_utc, "
                "ende_versatz_min, ende_zeitzone, art, gegner, kuerzen, bedenkzeit_s, sieger "
                "FROM spiel ORDER BY rowid");
    if (!a) return;
    while (a.Schritt() == SQLITE_ROW) {
      Spielsatz s;
      s.id = a.TextSpalte(0);
      s.beginn = Zeitpunkt{UtcAus(a.TextSpalte(1)), a.ZahlSpalte(2), a.TextSpalte(3)};
      // ende_utc alone decides whether the game has an end; SpielEinfuegen writes the three
      // columns together.
      if (!a.Null(4)) s.ende = Zeitpunkt{UtcAus(a.TextSpalte(4)), a.ZahlSpalte(5), a.TextSpalte(6)};
      s.art = a.ZahlSpalte(7);
      s.gegner = a.TextSpalte(8) == "person" ? Gegnerart::Person : Gegnerart::Computer;
      s.kuerzen = a.ZahlSpalte(9) != 0;
      s.bedenkzeitS = a.ZahlSpalte(10);
      s.sieger = a.WahlSpalte(11);
      spiele.push_back(std::move(s));
    }
  });
  return spiele;
}

bool SqliteSpeicher::Loeschen() {
  bool weg = false;
  Ausfuehren([&] {
    // The connection is closed before its files go. Records that could not be written are dropped
    // too, or the next write would bring them back in a new file.
    Schliessen();
    ausstehend_.clear();
    pausiert_ = false;
    ::unlink(datei_.c_str());
    for (const char* neben : kNebendateien) ::unlink((datei_ + neben).c_str());
    // Success is judged by the result, so a file that was not there to begin with also gives true.
    weg = !Vorhanden(datei_);
  });
  return weg;
}

void SqliteSpeicher::Pausieren() {
  Ausfuehren([&] {
    // Pending records go first: written after the '0', they would set 'aktiv' back to '1'.
    Ausstehendeschreiben();
    // Without a file there is nothing to mark, and none is made; ProtokollGefuehrt already answers
    // false then.
    if (!Vorhanden(datei_) || !Oeffnen()) return;
    if (Sql(db_, "INSERT OR REPLACE INTO zustand VALUES ('aktiv', '0')")) pausiert_ = true;
  });
}

// Unlike Pausieren this opens without testing Vorhanden, so a missing file is created and counts
// as kept from then on. False means that the mark could not be stored; pausiert_ then stays as it
// was.
bool SqliteSpeicher::Fortsetzen() {
  bool da = false;
  Ausfuehren([&] {
    if (!Oeffnen()) return;
    da = Sql(db_, "INSERT OR REPLACE INTO zustand VALUES ('aktiv', '1')");
    if (da) pausiert_ = false;
  });
  return da;
}

// Asked through the worker, which owns journal_. The answer is empty until a first opening has got
// as far as the journal mode, and it outlives a later Schliessen.
std::string SqliteSpeicher::Journal() {
  std::string j;
  Ausfuehren([&] { j = journal_; });
  return j;
}
