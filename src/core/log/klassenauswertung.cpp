// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log/klassenauswertung.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "core/log/csvexport.h"
#include "core/log/postgresspeicher.h"
#include "core/log/serverabfrage.h"

namespace {

using namespace serverabfrage;

// libpq ends its error messages with a line break, which would show in Fehler().
std::string Ohne(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// A class (or a login) and the span as parameters: open ends as the widest days.
std::vector<std::optional<std::string>> Spanne(const std::string& klasse, const Zeitraum& z) {
  // With fixed outer days the queries can keep one BETWEEN and the same three parameters, $1 to
  // $3, whether or not an end is open.
  return {klasse, z.von.empty() ? "0001-01-01" : z.von, z.bis.empty() ? "9999-12-31" : z.bis};
}

// The rows of a class's pupils in the span; the server's rules add that the
// login may read them at all.
constexpr const char* kDerKlasse =
    " FROM telvarin.zug z JOIN telvarin.schueler s ON s.anmeldung = z.anmeldung"
    " WHERE s.klasse = $1 AND z.tag BETWEEN $2::date AND $3::date";

// The median of the pupil's own window: the mean of the middle two rounded half up.
std::optional<std::int32_t> Median(std::vector<std::int32_t> zeiten) {
  // No times gives no median, which stays distinct from a median of 0 ms.
  if (zeiten.empty()) return std::nullopt;
  std::sort(zeiten.begin(), zeiten.end());
  const std::size_t m = zeiten.size() / 2;
  // An odd count takes the middle one. With an even count, 1000 and 2001 give (1000 + 2001 + 1) /
  // 2 = 1501, the mean 1500.5 rounded up. The sum is taken in 64 bits so that two large times
  // cannot overflow.
  return static_cast<std::int32_t>(
      zeiten.size() % 2 ? zeiten[m] : (std::int64_t{zeiten[m - 1]} + zeiten[m] + 1) / 2);
}

// Adds a turn to counts whose median waits in zeiten.
template <typename Zaehler>
void Zaehlen(const Zugsatz& z, Zaehler& zaehler, std::vector<std::int32_t>& zeiten) {
  // Opening the help is not a task: it adds neither to the counts nor to the times. ZellenAus
  // counts it itself, as a Tagesverlauf has no field for it.
  if (z.handlung == Handlung::Hilfe) return;
  ++zaehler.aufgaben;
  // A turn without a verdict counts as a task, but not as right.
  if (z.richtig.value_or(false)) ++zaehler.richtig;
  // Other turns, such as one whose time ran out, count as tasks but are kept out of the median.
  if (z.handlung == Handlung::Gedrueckt || z.handlung == Handlung::Gepasst) {
    zeiten.push_back(z.bedenkzeitMs);
  }
}

// The day series of the server's rows (tag, tasks, right, median).
std::vector<Tagesverlauf> VerlaufLesen(PGresult* e) {
  std::vector<Tagesverlauf> tage;
  for (int i = 0; i < PQntuples(e); ++i) {
    Tagesverlauf t{PQgetvalue(e, i, 0), Zahl(e, i, 1), Zahl(e, i, 2), std::nullopt};
    // The median is null on a day without a pressed or passed turn; read as a number it would lose
    // that difference.
    if (!PQgetisnull(e, i, 3)) t.medianMs = Zahl(e, i, 3);
    tage.push_back(std::move(t));
  }
  return tage;
}

}  // namespace

std::string Person(const Zugsatz& zug) {
  return zug.anmeldename.empty() ? zug.anzeigename : zug.anmeldename;
}

bool ImZeitraum(const Zugsatz& zug, const Zeitraum& zeitraum) {
  // Days written as YYYY-MM-DD sort as text the way they sort in time: "2024-09-30" <
  // "2024-10-01". Both ends belong to the span.
  const std::string tag = Tag(zug.zeit);
  return (zeitraum.von.empty() || tag >= zeitraum.von) &&
         (zeitraum.bis.empty() || tag <= zeitraum.bis);
}

std::vector<Auswertungszelle> ZellenAus(const std::vector<Zugsatz>& zuege) {
  // The map's key gives the promised order, persons first and then kinds. Each cell travels with
  // its list of times until all turns are read, because the median needs them all.
  std::map<std::pair<std::string, std::int32_t>,
           std::pair<Auswertungszelle, std::vector<std::int32_t>>>
      zellen;
  for (const Zugsatz& z : zuege) {
    // The first turn of a person and kind creates the cell with zero counts; later ones find it
    // again.
    auto& [zelle, zeiten] = zellen[{Person(z), z.art}];
    zelle.anmeldung = Person(z);
    zelle.art = z.art;
    // A cell with help alone stays in the table with 0 tasks, as in the query of Tabelle;
    // VerlaufAus drops such days.
    if (z.handlung == Handlung::Hilfe) ++zelle.hilfen;
    Zaehlen(z, zelle, zeiten);
  }
  std::vector<Auswertungszelle> liste;
  for (auto& [schluessel, wert] : zellen) {
    // The times and then the cell are moved out; the map is not used after this loop.
    wert.first.medianMs = Median(std::move(wert.second));
    liste.push_back(std::move(wert.first));
  }
  return liste;
}

std::vector<Tagesverlauf> VerlaufAus(const std::vector<Zugsatz>& zuege) {
  std::map<std::string, std::pair<Tagesverlauf, std::vector<std::int32_t>>> tage;
  for (const Zugsatz& z : zuege) {
    auto& [tag, zeiten] = tage[Tag(z.zeit)];
    tag.tag = Tag(z.zeit);
    Zaehlen(z, tag, zeiten);
  }
  std::vector<Tagesverlauf> liste;
  for (auto& [schluessel, wert] : tage) {
    // The query of Verlauf leaves out the same days by filtering 'hilfe' before it groups.
    if (wert.first.aufgaben == 0) continue;  // only help opened: nothing to show
    wert.first.medianMs = Median(std::move(wert.second));
    liste.push_back(std::move(wert.first));
  }
  return liste;
}

// Both failures, an unusable angabe and a refused connection, leave conn_ null and the reason in
// fehler_. The constructor does not report them otherwise, so callers ask Verbunden().
Klassenauswertung::Klassenauswertung(const std::string& angabe) : ziel_(ServerzielLesen(angabe)) {
  if (!ziel_.fehler.empty()) {
    fehler_ = ziel_.fehler;
    return;
  }
  std::vector<const char*> schluessel, werte;
  for (const auto& [s, w] : ziel_.parameter) {
    // Only pointers are collected: the strings stay in ziel_, which must not change before the
    // connection call.
    schluessel.push_back(s.c_str());
    werte.push_back(w.c_str());
  }
  // libpq reads the two lists in parallel up to a null keyword, so the terminator is required.
  schluessel.push_back(nullptr);
  werte.push_back(nullptr);
  // The 0 turns off the expansion of dbname: a database name that looks like a connection string
  // is taken literally.
  conn_ = PQconnectdbParams(schluessel.data(), werte.data(), 0);
  if (PQstatus(conn_) != CONNECTION_OK) {
    // The message belongs to the connection, so it is copied before PQfinish. A failed connection
    // has to be freed too, and the null pointer keeps the destructor from freeing it twice.
    fehler_ = Ohne(PQerrorMessage(conn_));
    PQfinish(conn_);
    conn_ = nullptr;
    return;
  }
  // By default libpq prints the server's notices to stderr; this drops them. Errors are not
  // affected, they come with the results.
  PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
}

Klassenauswertung::~Klassenauswertung() {
  if (conn_) PQfinish(conn_);
}

// PQstatus tells the last known state without asking the server, so a line cut since then shows
// only when a query fails.
bool Klassenauswertung::Verbunden() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

std::vector<std::string> Klassenauswertung::Klassen() {
  std::vector<std::string> klassen;
  if (!Verbunden()) return klassen;
  const auto r = Ausfuehren(conn_, "SELECT name FROM telvarin.klasse ORDER BY name", {});
  // A failed query and a login without classes both return an empty list; the failure also sets
  // fehler_.
  if (!Gut(r)) {
    fehler_ = Ohne(PQresultErrorMessage(r.get()));
    return klassen;
  }
  for (int i = 0; i < PQntuples(r.get()); ++i) klassen.emplace_back(PQgetvalue(r.get(), i, 0));
  return klassen;
}

std::vector<std::string> Klassenauswertung::Schueler(const std::string& klasse) {
  std::vector<std::string> schueler;
  if (!Verbunden()) return schueler;
  const auto r = Ausfuehren(
      conn_, "SELECT anmeldung FROM telvarin.schueler WHERE klasse = $1 ORDER BY anmeldung",
      {klasse});
  if (!Gut(r)) {
    fehler_ = Ohne(PQresultErrorMessage(r.get()));
    return schueler;
  }
  for (int i = 0; i < PQntuples(r.get()); ++i) schueler.emplace_back(PQgetvalue(r.get(), i, 0));
  return schueler;
}

std::vector<Auswertungszelle> Klassenauswertung::Tabelle(const std::string& klasse,
                                                         const Zeitraum& zeitraum) {
  std::vector<Auswertungszelle> zellen;
  if (!Verbunden()) return zellen;
  // The median as the pupil's own window gives it (the mean of the middle
  // two rounded half up).
  const std::string sql =
      std::string(
          "SELECT z.anmeldung, z.art, count(*) FILTER (WHERE z.handlung <> 'hilfe'),"
          " count(*) FILTER (WHERE z.handlung <> 'hilfe' AND z.richtig),"
          " count(*) FILTER (WHERE z.handlung = 'hilfe'),"
          " floor(percentile_cont(0.5) WITHIN GROUP (ORDER BY z.bedenkzeit_ms)"
          " FILTER (WHERE z.handlung IN ('gedrueckt', 'gepasst')) + 0.5)::integer") +
      kDerKlasse + " GROUP BY z.anmeldung, z.art ORDER BY z.anmeldung, z.art";
  // percentile_cont averages the middle two, and floor(... + 0.5) rounds half up: 1000 and 2001
  // give 1500.5, then 1501, the same as Median(). If one of the two is changed, the other must
  // follow, or the pupil's and the teacher's figures differ.
  const auto r = Ausfuehren(conn_, sql.c_str(), Spanne(klasse, zeitraum));
  if (!Gut(r)) {
    fehler_ = Ohne(PQresultErrorMessage(r.get()));
    return zellen;
  }
  PGresult* e = r.get();
  for (int i = 0; i < PQntuples(e); ++i) {
    // The columns are read by position and fill the fields in their declared order, so the SELECT
    // list and Auswertungszelle must keep the same order.
    Auswertungszelle z{PQgetvalue(e, i, 0), Zahl(e, i, 1), Zahl(e, i, 2), Zahl(e, i, 3),
                       Zahl(e, i, 4), std::nullopt};
    // Null when the pupil only opened the help or ran out of time in this kind.
    if (!PQgetisnull(e, i, 5)) z.medianMs = Zahl(e, i, 5);
    zellen.push_back(std::move(z));
  }
  return zellen;
}

void Klassenauswertung::Zuege(const std::string& klasse, const Zeitraum& zeitraum,
                              const std::function<void(const Zugsatz&)>& zug) {
  if (!Verbunden()) return;
  // ServerZugSpalten names the columns that ServerZugAus reads back by row. The prefix ties them
  // to zug, since the joined schueler has an anmeldung as well. The arrival (eingang) decides
  // between turns of the same time.
  const std::string sql = "SELECT " + ServerZugSpalten("z.") + kDerKlasse +
                          " ORDER BY z.anmeldung, z.zeit, z.eingang";
  const auto r = Ausfuehren(conn_, sql.c_str(), Spanne(klasse, zeitraum));
  if (!Gut(r)) {
    fehler_ = Ohne(PQresultErrorMessage(r.get()));
    return;
  }
  PGresult* e = r.get();
  // zug runs inside this call, once per row, and not at all after a failed query.
  for (int i = 0; i < PQntuples(e); ++i) zug(ServerZugAus(e, i));
}

std::vector<Zugsatz> Klassenauswertung::SchuelerZuege(const std::string& anmeldung,
                                                      const Zeitraum& zeitraum) {
  std::vector<Zugsatz> zuege;
  if (!Verbunden()) return zuege;
  // No join with the class here: Spanne puts the login into $1, where the other queries expect the
  // class.
  const std::string sql = "SELECT " + ServerZugSpalten("z.") +
                          " FROM telvarin.zug z WHERE z.anmeldung = $1"
                          " AND z.tag BETWEEN $2::date AND $3::date ORDER BY z.zeit, z.eingang";
  const auto r = Ausfuehren(conn_, sql.c_str(), Spanne(anmeldung, zeitraum));
  if (!Gut(r)) {
    fehler_ = Ohne(PQresultErrorMessage(r.get()));
    return zuege;
  }
  for (int i = 0; i < PQntuples(r.get()); ++i) zuege.push_back(ServerZugAus(r.get(), i));
  return zuege;
}

std::vector<Tagesverlauf> Klassenauswertung::Verlauf(const std::string& klasse,
                                                     const std::string& anmeldung,
                                                     const Zeitraum& zeitraum) {
  if (!Verbunden()) return {};
  // The median of a day is taken over all selected turns together, not as a mean of the pupils'
  // medians, so a pupil with many turns weighs more.
  const std::string sql =
      std::string(
          "SELECT z.tag::text, count(*) FILTER (WHERE z.handlung <> 'hilfe'),"
          " count(*) FILTER (WHERE z.handlung <> 'hilfe' AND z.richtig),"
          " floor(percentile_cont(0.5) WITHIN GROUP (ORDER BY z.bedenkzeit_ms)"
          " FILTER (WHERE z.handlung IN ('gedrueckt', 'gepasst')) + 0.5)::integer") +
      kDerKlasse +
      " AND ($4 = '' OR z.anmeldung = $4) AND z.handlung <> 'hilfe'"
      " GROUP BY z.tag ORDER BY z.tag";
  auto werte = Spanne(klasse, zeitraum);
  // Must come last: the query expects the login as $4, after the class and the two days. One query
  // thus serves the whole class and a single pupil.
  werte.push_back(anmeldung);
  const auto r = Ausfuehren(conn_, sql.c_str(), werte);
  if (!Gut(r)) {
    fehler_ = Ohne(PQresultErrorMessage(r.get()));
    return {};
  }
  return VerlaufLesen(r.get());
}

bool Klassenauswertung::CsvExportieren(const std::string& klasse, const Zeitraum& zeitraum,
                                       const std::string& datei) {
  if (!Verbunden()) return false;
  // The leading :: is needed, because inside the class the name finds this member and hides the
  // free function. That one takes Zuege as its source and writes the temporary file.
  return ::CsvExportieren(
      [&](const std::function<void(const Zugsatz&)>& zug) { Zuege(klasse, zeitraum, zug); }, datei);
}

// Shared by the three deletions. sql must take exactly one parameter and return the number of
// deleted turns in its first row and column. No value means failure, whereas 0 is a deletion that
// ran and removed no turns.
std::optional<long> Klassenauswertung::Loeschen(const char* sql, const std::string& wert) {
  if (!Verbunden()) return std::nullopt;
  const auto r = Ausfuehren(conn_, sql, {wert});
  if (!Gut(r)) {
    fehler_ = Ohne(PQresultErrorMessage(r.get()));
    return std::nullopt;
  }
  return std::atol(PQgetvalue(r.get(), 0, 0));
}

std::optional<long> Klassenauswertung::SchuelerLoeschen(const std::string& anmeldung) {
  return Loeschen("SELECT telvarin.schueler_loeschen($1)", anmeldung);
}

std::optional<long> Klassenauswertung::KlasseLoeschen(const std::string& klasse) {
  return Loeschen("SELECT telvarin.klasse_loeschen($1)", klasse);
}

std::optional<long> Klassenauswertung::AelteresLoeschen(const std::string& tag) {
  // The cast makes the server refuse a text that is no date, which comes back as no value with the
  // reason in fehler_.
  return Loeschen("SELECT telvarin.protokoll_loeschen_vor($1::date)", tag);
}
