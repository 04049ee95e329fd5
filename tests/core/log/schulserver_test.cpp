// SPDX-License-Identifier: GPL-3.0-or-later
// The school's server as docs/schule/ sets it up, on a real PostgreSQL 15 of
// the test's own: the guide followed step by step, and who may see and do
// what under its row-level security.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/log/csvexport.h"
#include "core/log/klassenauswertung.h"
#include "tests/support/schulserver.h"

namespace {

// Sets up one database server for the whole suite and lets pupils, teachers and the admin send SQL
// to it under their own logins. SetUpTestSuite creates the classes, sets the passwords and then
// has each of three pupils record a game, a turn and its end, with ids the tests can work out
// again. The tests share this data and some change it: the deleting test removes anna.k and class
// 8a, and the last one adds a pupil. Tests that count on the first three pupils must therefore run
// before those in the same process.
class Schulserver : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<Datenbankserver>();
    SchuleEinrichten(*server_);
    // A second class with its own teacher, as the guide adds one.
    for (const char* sql : {"SELECT telvarin.klasse_anlegen('8a')",
                            "SELECT telvarin.schueler_anlegen('carla.w', '8a')",
                            "SELECT telvarin.lehrkraft_zuordnen('herr.p', '8a')"}) {
      // The second class gives the checks a pupil outside frau.m's class and a teacher who must
      // not see 7b.
      ASSERT_TRUE(server_->Sql("schuladmin", sql).gut) << sql;
    }
    // The passwords are set before Aufnehmen sends the first statements under the pupils' names.
    for (const char* rolle : {"anna.k", "ben.t", "carla.w", "frau.m", "herr.p"}) {
      server_->Passwort(rolle);
    }
    // Each pupil records one game with a turn and its end, as the program sends them.
    for (const char* schueler : {"anna.k", "ben.t", "carla.w"}) Aufnehmen(schueler);
  }
  // The server is a static member, so it is released here and does not live on until the program
  // ends.
  static void TearDownTestSuite() { server_.reset(); }

  // Builds a repeatable id of 32 hex digits: the kind, then the low four bits of up to eight
  // characters of the name, then zeros. "ben.t" with 'b' gives "b25ee4" and 26 zeros. Names that
  // differ only in the higher bits, or after the eighth character, would get the same id.
  static std::string Id(const std::string& schueler, char art) {
    std::string id(32, '0');
    id[0] = art;
    for (std::size_t i = 0; i < schueler.size() && i < 8; ++i) {
      id[1 + i] = "0123456789abcdef"[static_cast<unsigned char>(schueler[i]) % 16];
    }
    return id;
  }
  // Sends the three rows under the pupil's own login and in this order, since the turn names its
  // game. No statement gives the column anmeldung, yet the tests find the rows there under the
  // pupil's name. The end carries the same id as the game.
  static void Aufnehmen(const std::string& schueler) {
    const auto spiel = server_->Sql(
        schueler,
        "INSERT INTO telvarin.spiel (id, beginn, beginn_versatz_min, beginn_zeitzone, art, "
        "gegner, kuerzen, bedenkzeit_s) VALUES ($1, '2027-01-04T08:00:00Z', 60, 'CET', 101, "
        "'computer', false, 30)",
        {Id(schueler, 'a')});
    ASSERT_TRUE(spiel.gut) << spiel.fehler;
    // The first parameter is the turn's own id ('b'), the second the id of its game ('a').
    const auto zug = server_->Sql(schueler, ZugEinfuegen(), {Id(schueler, 'b'), Id(schueler, 'a')});
    ASSERT_TRUE(zug.gut) << zug.fehler;
    const auto ende = server_->Sql(
        schueler,
        "INSERT INTO telvarin.spielende (id, ende, ende_versatz_min, ende_zeitzone, sieger) "
        "VALUES ($1, '2027-01-04T08:05:00Z', 60, 'CET', 1)",
        {Id(schueler, 'a')});
    ASSERT_TRUE(ende.gut) << ende.fehler;
  }
  // Returned without a closing semicolon, so that callers can append an ON CONFLICT clause. The
  // 'x' in anmeldename is just a value of the row; who owns the row is in anmeldung. Later checks
  // rely on the kind 101, the time 08:01, the 4200 ms and the answer being right.
  static const char* ZugEinfuegen() {
    return "INSERT INTO telvarin.zug (id, spiel, nr, zeit, utc_versatz_min, zeitzone, tag, "
           "anmeldename, anzeigename, brett, art, aufgabe, zahl1_ganze, zahl1_zaehler, "
           "zahl1_nenner, op, zahl2_ganze, zahl2_zaehler, zahl2_nenner, loesung_ganze, "
           "loesung_zaehler, loesung_nenner, handlung, richtig, bedenkzeit_ms) VALUES ($1, $2, "
           "1, '2027-01-04T08:01:00Z', 60, 'CET', '2027-01-04', 'x', 'X', 1, 101, '1/2 + 1/4', "
           "0, 1, 2, '+', 0, 1, 4, 0, 3, 4, 'gedrueckt', true, 4200)";
  }
  /// How many rows of a pupil a table holds, as the admin sees it.
  static std::string Zeilen(const std::string& tabelle, const std::string& schueler) {
    // A table name cannot be a bound parameter in PostgreSQL, so it is joined into the text, while
    // the pupil's name goes in as a value.
    return server_->Sql("schuladmin",
                        "SELECT count(*) FROM telvarin." + tabelle + " WHERE anmeldung = $1",
                        {schueler})
        .Wert();
  }

  static std::unique_ptr<Datenbankserver> server_;
};
std::unique_ptr<Datenbankserver> Schulserver::server_;

TEST_F(Schulserver, TheGuidesStepsMakeTheClassItsPupilsAndItsTeacher) {
  // Without this, a guide whose blocks are no longer recognised would show up as puzzling errors
  // further down.
  ASSERT_GE(AnleitungsSchritte().size(), 2u) << "the guide's SQL blocks were not found";
  const auto schueler = server_->Sql(
      "schuladmin", "SELECT anmeldung || ':' || klasse FROM telvarin.schueler ORDER BY 1");
  ASSERT_TRUE(schueler.gut) << schueler.fehler;
  // Stops here on a wrong count, because the next lines read rows 0 to 2.
  ASSERT_EQ(schueler.zeilen.size(), 3u);
  EXPECT_EQ(schueler.Wert(0), "anna.k:7b");
  EXPECT_EQ(schueler.Wert(1), "ben.t:7b");
  EXPECT_EQ(schueler.Wert(2), "carla.w:8a");
  // Each login is a member of its group, none of a role it should not have.
  const auto rollen = server_->Sql(
      "postgres",
      "SELECT r.rolname || ':' || string_agg(g.rolname, ',' ORDER BY g.rolname) "
      "FROM pg_roles r JOIN pg_auth_members m ON m.member = r.oid "
      "JOIN pg_roles g ON g.oid = m.roleid WHERE g.rolname LIKE 'telvarin%' "
      "GROUP BY r.rolname ORDER BY 1");
  ASSERT_TRUE(rollen.gut) << rollen.fehler;
  std::vector<std::string> gesehen;
  for (std::size_t i = 0; i < rollen.zeilen.size(); ++i) gesehen.push_back(rollen.Wert(i));
  // The groups of a login are joined with commas, so a login with a second telvarin role would
  // appear as "name:first,second" and fail the comparison.
  EXPECT_EQ(gesehen, (std::vector<std::string>{"anna.k:telvarin_schueler",
                                               "ben.t:telvarin_schueler",
                                               "carla.w:telvarin_schueler",
                                               "frau.m:telvarin_lehrkraft",
                                               "herr.p:telvarin_lehrkraft",
                                               "schuladmin:telvarin_admin"}));
  // The script left no way in for anyone else, and no login without a role.
  EXPECT_EQ(server_->Sql("postgres",
                         "SELECT has_database_privilege('public', 'telvarin', 'CONNECT')")
                .Wert(),
            "f");
}

// As pupil A (anna.k), everything that touches pupil B's rows, and
// everything that changes rows at all: refused, or nothing to see.
TEST_F(Schulserver, APupilSeesAndAddsOnlyHerOwnRowsAndChangesNothing) {
  struct Fall {
    const char* was;
    std::string sql;
    std::vector<std::string> parameter;
  };
  // Here b is ben.t's turn and a is anna.k's own, so the list tries the same change on a foreign
  // row and on her own.
  const std::string b = Id("ben.t", 'b');
  const std::string a = Id("anna.k", 'b');
  // Row-level security alone would let an UPDATE or DELETE on hidden rows succeed with no row
  // touched. That these are refused with an error shows that the pupil lacks the right to the
  // command itself. The inserts name ben.t in anmeldung explicitly, which the normal statements
  // leave out.
  const std::vector<Fall> verweigert = {
      {"change B's turn", "UPDATE telvarin.zug SET richtig = false WHERE id = $1", {b}},
      {"change her own turn", "UPDATE telvarin.zug SET richtig = false WHERE id = $1", {a}},
      {"delete B's turn", "DELETE FROM telvarin.zug WHERE id = $1", {b}},
      {"delete her own turn", "DELETE FROM telvarin.zug WHERE id = $1", {a}},
      {"delete B's game", "DELETE FROM telvarin.spiel WHERE anmeldung = $1", {"ben.t"}},
      {"empty the table", "TRUNCATE telvarin.zug", {}},
      {"add a game under B's login",
       "INSERT INTO telvarin.spiel (id, anmeldung, beginn, beginn_versatz_min, beginn_zeitzone, "
       "art, gegner, kuerzen, bedenkzeit_s) VALUES (repeat('c', 32), 'ben.t', now(), 60, 'CET', "
       "101, 'computer', false, 30)",
       {}},
      {"add a turn under B's login",
       "INSERT INTO telvarin.zug (id, anmeldung, spiel, nr, zeit, utc_versatz_min, zeitzone, "
       "tag, anmeldename, anzeigename, brett, art, aufgabe, zahl1_ganze, zahl1_zaehler, "
       "zahl1_nenner, op, zahl2_ganze, zahl2_zaehler, zahl2_nenner, loesung_ganze, "
       "loesung_zaehler, loesung_nenner, handlung, bedenkzeit_ms) VALUES (repeat('d', 32), "
       "'ben.t', $1, 1, now(), 60, 'CET', current_date, '', '', 1, 101, '', 0, 0, 0, '', 0, 0, "
       "0, 0, 0, 0, 'gedrueckt', 1)",
       {Id("ben.t", 'a')}},
      {"end B's game under B's login",
       "INSERT INTO telvarin.spielende (id, anmeldung, ende, ende_versatz_min, ende_zeitzone) "
       "VALUES (repeat('e', 32), 'ben.t', now(), 60, 'CET')",
       {}},
      {"overwrite B's turn through its id",
       std::string(ZugEinfuegen()) + " ON CONFLICT (id) DO UPDATE SET richtig = false",
       {b, Id("anna.k", 'a')}},
      {"read the class list", "SELECT * FROM telvarin.schueler", {}},
      {"read the teachers' classes", "SELECT * FROM telvarin.lehrkraft_klasse", {}},
      {"delete B through the admin's function", "SELECT telvarin.schueler_loeschen($1)",
       {"ben.t"}},
      {"act as B", "SET ROLE \"ben.t\"", {}},
  };
  for (const Fall& f : verweigert) {
    const auto antwort = server_->Sql("anna.k", f.sql, f.parameter);
    EXPECT_FALSE(antwort.gut) << f.was << ": allowed";
    // 42501 is PostgreSQL's code for insufficient privilege. Checking it keeps a statement that
    // fails for another reason, such as a mistyped column or a violated constraint, from counting
    // as refused.
    EXPECT_EQ(antwort.sqlstate, "42501") << f.was << ": " << antwort.fehler;
  }
  // Reading B's rows finds nothing; her own she sees.
  for (const char* tabelle : {"spiel", "spielende", "zug"}) {
    // Here no error is expected: the policy filters foreign rows out, so the count is simply 0.
    // The session_user is the login itself, anna.k.
    EXPECT_EQ(server_->Sql("anna.k",
                           std::string("SELECT count(*) FROM telvarin.") + tabelle +
                               " WHERE anmeldung <> session_user")
                  .Wert(),
              "0")
        << tabelle;
    // Without any condition the count is still 1, although three pupils have recorded a row in
    // each table.
    EXPECT_EQ(server_->Sql("anna.k", std::string("SELECT count(*) FROM telvarin.") + tabelle)
                  .Wert(),
              "1")
        << tabelle;
  }
  // A turn with B's id under her own login does not replace B's.
  const auto doppelt = server_->Sql(
      "anna.k", std::string(ZugEinfuegen()) + " ON CONFLICT (id) DO NOTHING", {b, Id("anna.k", 'a')});
  // The id is already taken, and uniqueness is checked against all rows, including those she
  // cannot see. DO NOTHING turns the clash into a success with no row added.
  EXPECT_TRUE(doppelt.gut) << doppelt.fehler;
  EXPECT_EQ(doppelt.betroffen, 0);
  // B's rows are as they were.
  EXPECT_EQ(server_->Sql("schuladmin",
                         "SELECT anmeldung || ':' || richtig::text FROM telvarin.zug WHERE id = $1",
                         {b})
                .Wert(),
            "ben.t:true");
  // Still one row each, so the inserts tried under ben.t's login left nothing behind.
  EXPECT_EQ(Zeilen("zug", "ben.t"), "1");
  EXPECT_EQ(Zeilen("spiel", "ben.t"), "1");
}

TEST_F(Schulserver, ATeacherReadsTheClassesAssignedToHerAndNothingElse) {
  struct Fall {
    const char* lehrkraft;
    std::vector<std::string> sieht;
  };
  // frau.m teaches 7b and herr.p 8a, so neither list shares a name with the other. DISTINCT and
  // ORDER BY make the result comparable whatever the number and order of the rows.
  for (const Fall& f : {Fall{"frau.m", {"anna.k", "ben.t"}}, Fall{"herr.p", {"carla.w"}}}) {
    for (const char* tabelle : {"zug", "spiel", "spielende", "schueler"}) {
      const auto a = server_->Sql(f.lehrkraft, std::string("SELECT DISTINCT anmeldung FROM telvarin.") +
                                                   tabelle + " ORDER BY 1");
      ASSERT_TRUE(a.gut) << f.lehrkraft << " " << tabelle << ": " << a.fehler;
      std::vector<std::string> gesehen;
      for (std::size_t i = 0; i < a.zeilen.size(); ++i) gesehen.push_back(a.Wert(i));
      EXPECT_EQ(gesehen, f.sieht) << f.lehrkraft << " reads " << tabelle;
    }
  }
  // A teacher changes and deletes nothing.
  for (const char* sql : {"DELETE FROM telvarin.zug", "UPDATE telvarin.zug SET richtig = false",
                          "SELECT telvarin.schueler_loeschen('anna.k')",
                          "SELECT telvarin.lehrkraft_zuordnen('frau.m', '8a')"}) {
    const auto a = server_->Sql("frau.m", sql);
    // The last statement is a teacher trying to assign herself another class, which would widen
    // what she can read.
    EXPECT_FALSE(a.gut) << sql << ": allowed";
    EXPECT_EQ(a.sqlstate, "42501") << sql << ": " << a.fehler;
  }
  // Asking for a pupil of another class by name is no error; the rows are filtered out and the
  // count is 0.
  EXPECT_EQ(server_->Sql("frau.m", "SELECT count(*) FROM telvarin.zug WHERE anmeldung = 'carla.w'")
                .Wert(),
            "0");
}

// The teacher's overview reads through the same rules: her class, per
// pupil and kind, and one CSV file of the class; deleting is the admin's.
TEST_F(Schulserver, TheTeachersOverviewShowsHerClassAndExportsItAtOnce) {
  // Uses a connection under the teacher's own login, so the limits checked here come from the
  // server's rules for frau.m.
  Klassenauswertung lehrkraft(server_->Verbindung("frau.m"));
  ASSERT_TRUE(lehrkraft.Verbunden()) << lehrkraft.Fehler();
  EXPECT_EQ(lehrkraft.Klassen(), (std::vector<std::string>{"7b"}));
  EXPECT_EQ(lehrkraft.Schueler("7b"), (std::vector<std::string>{"anna.k", "ben.t"}));
  const auto tabelle = lehrkraft.Tabelle("7b", {});
  ASSERT_EQ(tabelle.size(), 2u);
  // One cell per pupil and kind; the 101 and the 4200 come from the single turn that Aufnehmen
  // inserted.
  EXPECT_EQ(tabelle[0], (Auswertungszelle{"anna.k", 101, 1, 1, 0, 4200}));
  EXPECT_EQ(tabelle[1].anmeldung, "ben.t");
  struct Fall {
    const char* was;
    std::string klasse;
    Zeitraum zeitraum;
    std::size_t zellen;
  };
  // Both ends of the period include their day: from 2027-01-04 to 2027-01-04 finds both pupils,
  // while a start on the 5th or an end on the 3rd finds none. The last class name would match
  // every row if it were pasted into the query; as a value it names no class and gives 0 cells.
  for (const Fall& f : {Fall{"the day itself", "7b", {"2027-01-04", "2027-01-04"}, 2},
                        Fall{"days after it", "7b", {"2027-01-05", ""}, 0},
                        Fall{"days before it", "7b", {"", "2027-01-03"}, 0},
                        Fall{"a class not hers", "8a", {}, 0},
                        Fall{"a class written to break the query", "7b' OR '1'='1", {}, 0}}) {
    EXPECT_EQ(lehrkraft.Tabelle(f.klasse, f.zeitraum).size(), f.zellen) << f.was;
  }

  std::string muster = (std::filesystem::temp_directory_path() / "telvarin-csv-XXXXXX").string();
  // mkdtemp replaces the six X in place, so muster holds the real directory name from here on and
  // needs a writable buffer.
  ASSERT_NE(::mkdtemp(muster.data()), nullptr);
  const std::string datei = muster + "/7b.csv";
  ASSERT_TRUE(lehrkraft.CsvExportieren("7b", {}, datei));
  // Lines are split at the line feed, so the carriage return stays at the end of each one and the
  // header check below can see it.
  std::ifstream ein(datei, std::ios::binary);
  std::vector<std::string> zeilen;
  for (std::string zeile; std::getline(ein, zeile);) zeilen.push_back(zeile);
  // Removed before the checks on the content, so that a failing one leaves no directory behind.
  std::filesystem::remove_all(muster);
  ASSERT_EQ(zeilen.size(), 3u) << "the header and one turn of each pupil";
  std::string kopf = "\xEF\xBB\xBF";
  // The byte order mark takes three bytes, so a size above 3 means a column has already been
  // written and a semicolon is due.
  for (const auto& spalte : CsvSpalten()) kopf += (kopf.size() > 3 ? ";" : "") + spalte;
  EXPECT_EQ(zeilen[0], kopf + "\r");
  EXPECT_NE(zeilen[1].find(Id("anna.k", 'b')), std::string::npos) << zeilen[1];
  EXPECT_NE(zeilen[2].find(Id("ben.t", 'b')), std::string::npos) << zeilen[2];
  // The file shows fractions and the action in readable form: the stored 0, 3, 4 becomes "3/4" and
  // 'gedrueckt' becomes "gedrückt".
  EXPECT_NE(zeilen[1].find(";1/2 + 1/4;3/4;gedrückt;"), std::string::npos) << zeilen[1];

  // A refused deletion gives no number at all, unlike the 0 the admin gets below for a deletion
  // that ran but found nothing.
  EXPECT_EQ(lehrkraft.SchuelerLoeschen("anna.k"), std::nullopt);
  EXPECT_NE(lehrkraft.Fehler().find("permission"), std::string::npos) << lehrkraft.Fehler();
  EXPECT_EQ(Zeilen("zug", "anna.k"), "1");
  Klassenauswertung verwaltung(server_->Verbindung("schuladmin"));
  EXPECT_EQ(verwaltung.AelteresLoeschen("2027-01-01"), 0L) << verwaltung.Fehler();
  EXPECT_EQ(verwaltung.Klassen(), (std::vector<std::string>{"7b", "8a"}));
}

// The three parts build on one another: ben.t and carla.w must still have their rows when the
// deletion by date runs, and carla.w records again before her class is deleted.
TEST_F(Schulserver, TheAdminDeletesAPupilAClassAndWhatIsOlderThanADate) {
  // A pupil with all her rows: none is left, the others keep theirs.
  auto a = server_->Sql("schuladmin", "SELECT telvarin.schueler_loeschen('anna.k')");
  ASSERT_TRUE(a.gut) << a.fehler;
  EXPECT_EQ(a.Wert(), "1");
  for (const char* tabelle : {"zug", "spiel", "spielende", "schueler"}) {
    EXPECT_EQ(Zeilen(tabelle, "anna.k"), "0") << tabelle;
    EXPECT_EQ(Zeilen(tabelle, "ben.t"), "1") << tabelle;
  }
  // What is older than a date.
  a = server_->Sql("schuladmin", "SELECT telvarin.protokoll_loeschen_vor('2027-01-04T08:00:30Z')");
  ASSERT_TRUE(a.gut) << a.fehler;
  // The limit 08:00:30 lies after the games began at 08:00:00 but before their turns at 08:01:00,
  // and nothing is counted as deleted.
  EXPECT_EQ(a.Wert(), "0") << "the turns are at 08:01";
  a = server_->Sql("schuladmin", "SELECT telvarin.protokoll_loeschen_vor('2027-01-05')");
  ASSERT_TRUE(a.gut) << a.fehler;
  // The turns of ben.t and carla.w; anna.k's went with her above.
  EXPECT_EQ(a.Wert(), "2");
  for (const char* tabelle : {"zug", "spiel", "spielende"}) {
    EXPECT_EQ(server_->Sql("schuladmin", std::string("SELECT count(*) FROM telvarin.") + tabelle)
                  .Wert(),
              "0")
        << tabelle;
  }
  // A class with its pupils.
  Aufnehmen("carla.w");
  // carla.w could record again with the same fixed ids because the deletion by date had removed
  // her earlier rows.
  a = server_->Sql("schuladmin", "SELECT telvarin.klasse_loeschen('8a')");
  ASSERT_TRUE(a.gut) << a.fehler;
  EXPECT_EQ(a.Wert(), "1");
  EXPECT_EQ(Zeilen("zug", "carla.w"), "0");
  EXPECT_EQ(Zeilen("schueler", "carla.w"), "0");
  EXPECT_EQ(server_->Sql("schuladmin", "SELECT count(*) FROM telvarin.klasse WHERE name = '8a'")
                .Wert(),
            "0");
}

// Names reach the server as values: the admin's functions quote them as
// identifiers, the rows hold them as written.
TEST_F(Schulserver, ANameIsAValueAndNeverPartOfACommand) {
  // The quote, bracket and semicolon would end the statement and start a new one if the name were
  // pasted into the SQL text.
  const std::string name = "Robert'); DROP TABLE zug;--";
  auto a = server_->Sql("schuladmin", "SELECT telvarin.schueler_anlegen($1, '7b')", {name});
  ASSERT_TRUE(a.gut) << a.fehler;
  // The role must exist under exactly these characters, with nothing cut off or escaped.
  EXPECT_EQ(server_->Sql("postgres", "SELECT count(*) FROM pg_roles WHERE rolname = $1", {name})
                .Wert(),
            "1");
  server_->Passwort(name);
  // Sent under the odd name itself, so the name serves as a login and also arrives as a plain
  // value in beginn_zeitzone.
  a = server_->Sql(name,
                   "INSERT INTO telvarin.spiel (id, beginn, beginn_versatz_min, beginn_zeitzone, "
                   "art, gegner, kuerzen, bedenkzeit_s) VALUES (repeat('f', 32), now(), 60, $1, "
                   "101, 'computer', false, 30)",
                   {name});
  ASSERT_TRUE(a.gut) << a.fehler;
  // The server compares both columns with the name, so "t" means that the login and the value were
  // stored unchanged.
  EXPECT_EQ(server_->Sql("schuladmin",
                         "SELECT anmeldung = $1 AND beginn_zeitzone = $1 FROM telvarin.spiel "
                         "WHERE id = repeat('f', 32)",
                         {name})
                .Wert(),
            "t");
  // to_regclass gives NULL for a table that does not exist, so "t" shows that the table named in
  // the DROP is still there.
  EXPECT_EQ(server_->Sql("schuladmin", "SELECT to_regclass('telvarin.zug') IS NOT NULL").Wert(),
            "t");
}

}  // namespace
