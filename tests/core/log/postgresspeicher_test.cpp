// SPDX-License-Identifier: GPL-3.0-or-later
// The practice log on the school's server (PostgresSpeicher) against a real
// PostgreSQL 15 set up as the guide says: the same answers as the pupil's
// own file, the spool when the server is down, slow, refuses the login or
// the address is wrong, every turn on the server exactly once.
#include "core/log/postgresspeicher.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <signal.h>

#include <chrono>
#include <future>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log/sqlitespeicher.h"
#include "tests/support/schulserver.h"

namespace {

using namespace std::chrono_literals;

// A game of a few turns with every kind of action, over two days and two kinds.
struct Partie {
  Spielsatz spiel;
  std::vector<Zugsatz> zuege;
};

Partie Spielen(const std::string& login, std::int64_t beginnMs, std::int32_t art,
               const std::string& anzeigename = "Anna") {
  Partie p;
  p.spiel.id = NeueId();
  p.spiel.beginn = Zeitpunkt{beginnMs, 60, "CET"};
  p.spiel.art = art;
  p.spiel.kuerzen = art % 2 == 0;
  p.spiel.bedenkzeitS = 30;
  struct Zug {
    Handlung handlung;
    std::optional<bool> richtig;
    std::int32_t ms;
  };
  const Zug zuege[] = {{Handlung::Gedrueckt, true, 3100}, {Handlung::Gedrueckt, false, 5200},
                       {Handlung::Hilfe, std::nullopt, 800}, {Handlung::Gepasst, false, 9000},
                       {Handlung::Zeit, false, 30000},      {Handlung::Gedrueckt, true, 2500}};
  std::int32_t nr = 0;
  for (const Zug& z : zuege) {
    Zugsatz s;
    s.id = NeueId();
    s.spiel = p.spiel.id;
    s.nr = ++nr;
    s.zeit = Zeitpunkt{beginnMs + nr * 10000 + 123, 60, "CET"};
    s.anmeldename = login;
    s.anzeigename = anzeigename;
    s.art = art;
    s.aufgabe = "3/4 + 1 1/2";
    s.zahl1 = {0, 3, 4};
    s.op = "+";
    s.zahl2 = {1, 1, 2};
    if (art == 301) s.bildart = 2;
    s.loesung = {2, 1, 4};
    s.handlung = z.handlung;
    if (z.handlung == Handlung::Gedrueckt) s.wert = z.richtig == true ? s.loesung : Protokollzahl{2, 0, 0};
    if (z.richtig == false && s.wert) s.fehler = "nenner-addiert";  // the wrong press named its mistake
    s.richtig = z.richtig;
    s.bedenkzeitMs = z.ms;
    p.zuege.push_back(s);
  }
  p.spiel.ende = Zeitpunkt{beginnMs + 100000, 60, "CET"};
  p.spiel.sieger = 1;
  return p;
}

void Aufzeichnen(Protokollspeicher& speicher, const Partie& p, bool mitEnde = true) {
  Spielsatz beginn = p.spiel;
  beginn.ende.reset();
  beginn.sieger.reset();
  speicher.SpielSchreiben(beginn);
  for (const auto& z : p.zuege) speicher.ZugSchreiben(z);
  if (mitEnde) speicher.SpielSchreiben(p.spiel);
}

std::vector<Stoerung> Stoerungen(Protokollspeicher& speicher) {
  std::vector<Stoerung> alle;
  while (auto s = speicher.NeueStoerung()) alle.push_back(*s);
  return alle;
}

std::string Arten(const std::vector<Stoerung>& stoerungen) {
  std::string text;
  for (const auto& s : stoerungen) text += std::to_string(static_cast<int>(s.art)) + " " + s.technisch + "; ";
  return text;
}

class PostgresSpeicherTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<Datenbankserver>();
    SchuleEinrichten(*server_);
    for (const char* rolle : {"anna.k", "ben.t"}) server_->Passwort(rolle);
  }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override {
    if (!server_) GTEST_SKIP() << "no server";
    std::string muster = (std::filesystem::temp_directory_path() / "telvarin-spool-XXXXXX").string();
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    ordner_ = muster;
  }
  void TearDown() override {
    std::error_code f;
    std::filesystem::remove_all(ordner_, f);
  }

  std::string Spool(const std::string& name = "uebungsprotokoll.sqlite") const {
    return ordner_ + "/" + name;
  }
  /// The tessik.cfg value for a pupil: a URI with the server's socket folder as host.
  static std::string Uri(const std::string& login) {
    return "postgresql:///telvarin?host=" + server_->Ordner() +
           "&port=" + std::to_string(server_->Port()) + "&user=" + login +
           "&passfile=" + server_->Passwortdatei();
  }
  PostgresSpeicher::Optionen Optionen(const std::string& spool) const {
    PostgresSpeicher::Optionen o;
    o.spooldatei = spool;
    o.wiederholenMs = 200;
    return o;
  }
  static std::string AufDemServer(const std::string& login) {
    return server_
        ->Sql("schuladmin", "SELECT count(*) FROM telvarin.zug WHERE anmeldung = $1", {login})
        .Wert();
  }

  static std::unique_ptr<Datenbankserver> server_;
  std::string ordner_;
};
std::unique_ptr<Datenbankserver> PostgresSpeicherTest::server_;

TEST_F(PostgresSpeicherTest, AnswersAsThePupilsOwnFileDoes) {
  const std::int64_t tag1 = 1799996400000;  // 2027-01-15 in the evening, CET
  std::vector<Partie> partien = {Spielen("anna.k", tag1, 101), Spielen("anna.k", tag1 + 60000, 301),
                                 Spielen("anna.k", tag1 + 86400000, 101)};
  SqliteSpeicher datei(Spool("nur-lokal.sqlite"));
  PostgresSpeicher schule(Uri("anna.k"), Optionen(Spool()));
  for (std::size_t i = 0; i < partien.size(); ++i) {
    Aufzeichnen(datei, partien[i], i != 1);  // the second game was left
    Aufzeichnen(schule, partien[i], i != 1);
  }
  ASSERT_TRUE(schule.Senden(30s)) << Arten(Stoerungen(schule));
  EXPECT_EQ(schule.Wartend(), 0);
  EXPECT_EQ(AufDemServer("anna.k"), "18");

  const auto tage = schule.ProTagUndArt();
  EXPECT_EQ(tage, datei.ProTagUndArt());
  ASSERT_EQ(tage.size(), 3u);
  EXPECT_EQ(tage[0].medianMs, 4150) << "of 2500, 3100, 5200, 9000: (3100 + 5200 + 1) / 2";
  EXPECT_EQ(schule.LetzteZuege(7), datei.LetzteZuege(7));
  EXPECT_EQ(schule.AlleSpiele(), datei.AlleSpiele());
  std::vector<Zugsatz> vomServer, ausDatei;
  schule.AlleZuege([&](const Zugsatz& z) { vomServer.push_back(z); });
  datei.AlleZuege([&](const Zugsatz& z) { ausDatei.push_back(z); });
  EXPECT_EQ(vomServer, ausDatei);
  EXPECT_EQ(vomServer.size(), 18u);
  EXPECT_TRUE(Stoerungen(schule).empty());
  // A pupil deletes nothing on the school's server.
  EXPECT_FALSE(schule.Loeschen());
  EXPECT_EQ(AufDemServer("anna.k"), "18");
}

// The server down: the game goes on and every turn waits in the file; the
// server up again: each is sent once, also by the next start of the program
// and when the marks of what was sent are lost.
TEST_F(PostgresSpeicherTest, WhileTheServerIsDownTheTurnsWaitAndGoOnceWhenItIsBack) {
  const Partie p = Spielen("ben.t", 1800000000000, 101);
  {
    PostgresSpeicher schule(Uri("ben.t"), Optionen(Spool()));
    server_->Anhalten();
    Aufzeichnen(schule, p);
    schule.Abwarten();  // in the file, whatever the network does
    EXPECT_FALSE(schule.Senden(30s));
    EXPECT_EQ(schule.Wartend(), 1 + 6 + 1);
    const auto stoerungen = Stoerungen(schule);
    ASSERT_EQ(stoerungen.size(), 1u) << Arten(stoerungen);
    EXPECT_EQ(stoerungen[0].art, Stoerungsart::ServerNichtErreichbar);
    const std::string text = StoerungsText(stoerungen[0]);
    EXPECT_NE(text.find("nicht erreichbar"), std::string::npos) << text;
    EXPECT_NE(text.find("Es geht nichts verloren"), std::string::npos) << text;
    // The window still gets the pupil's turns, from the file.
    EXPECT_EQ(schule.LetzteZuege(50).size(), 6u);
    // Told once, not with every failed try.
    EXPECT_FALSE(schule.Senden(30s));
    EXPECT_TRUE(Stoerungen(schule).empty());

    server_->Starten();
    ASSERT_TRUE(schule.Senden(30s)) << Arten(Stoerungen(schule));
    EXPECT_EQ(schule.Wartend(), 0);
    EXPECT_EQ(AufDemServer("ben.t"), "6");
  }
  // The marks lost (a crash between the server's commit and the file's): all
  // goes again, and the server keeps one of each.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Spool().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM schulserver_gesendet", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  PostgresSpeicher wieder(Uri("ben.t"), Optionen(Spool()));
  EXPECT_EQ(wieder.Wartend(), 8);
  ASSERT_TRUE(wieder.Senden(30s)) << Arten(Stoerungen(wieder));
  EXPECT_EQ(AufDemServer("ben.t"), "6");
  EXPECT_EQ(server_->Sql("schuladmin", "SELECT count(*) FROM telvarin.spielende WHERE id = $1",
                         {p.spiel.id})
                .Wert(),
            "1");
}

// A server that takes the connection and never answers: after
// connect_timeout the turns wait as with a server that is down.
TEST_F(PostgresSpeicherTest, ASlowServerCountsAsNotReachedAfterTheConnectTimeout) {
  const std::string stumm = ordner_ + "/.s.PGSQL.5432";
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  std::snprintf(adresse.sun_path, sizeof adresse.sun_path, "%s", stumm.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
  ASSERT_EQ(::listen(fd, 8), 0);
  PostgresSpeicher schule("postgresql:///telvarin?host=" + ordner_ + "&connect_timeout=2&user=anna.k",
                          Optionen(Spool()));
  EXPECT_EQ(schule.Ziel().verbindenS, 2);
  Aufzeichnen(schule, Spielen("anna.k", 1800000000000, 101));
  schule.Abwarten();
  EXPECT_FALSE(schule.Senden(30s));
  const auto stoerungen = Stoerungen(schule);
  ASSERT_EQ(stoerungen.size(), 1u) << Arten(stoerungen);
  EXPECT_EQ(stoerungen[0].art, Stoerungsart::ServerNichtErreichbar) << stoerungen[0].technisch;
  EXPECT_EQ(schule.Wartend(), 8);
  ::close(fd);
}

TEST_F(PostgresSpeicherTest, ARefusedLoginAndAWrongAddressHaveTheirOwnMessage) {
  server_->Sql("postgres", "CREATE ROLE gast LOGIN");
  server_->Passwort("gast");
  struct Fall {
    const char* was;
    std::string angabe;
    Stoerungsart art;
    const char* imText;
  };
  const std::vector<Fall> faelle = {
      {"an unknown login", Uri("niemand.x"), Stoerungsart::AnmeldungAbgelehnt, "abgelehnt"},
      {"a login without its password",
       "postgresql:///telvarin?host=" + server_->Ordner() + "&port=" +
           std::to_string(server_->Port()) + "&user=ben.t&passfile=" + ordner_ + "/leer",
       Stoerungsart::AnmeldungAbgelehnt, "abgelehnt"},
      {"a login that is no pupil", Uri("gast"), Stoerungsart::AnmeldungAbgelehnt, "abgelehnt"},
      {"a URI cut short", "postgresql://[::1/telvarin", Stoerungsart::AdresseFalsch, "ungültig"},
      {"a misspelt key", "postgresql://server/telvarin?sslmodus=require",
       Stoerungsart::AdresseFalsch, "ungültig"},
      {"a port that is no number", "postgresql://server:abc/telvarin",
       Stoerungsart::AdresseFalsch, "ungültig"},
  };
  for (const Fall& f : faelle) {
    const std::string spool = Spool(std::string("spool-") + std::to_string(&f - faelle.data()));
    PostgresSpeicher schule(f.angabe, Optionen(spool));
    Aufzeichnen(schule, Spielen("anna.k", 1800000000000, 101));
    EXPECT_FALSE(schule.Senden(30s)) << f.was;
    EXPECT_EQ(schule.Wartend(), 8) << f.was;
    const auto stoerungen = Stoerungen(schule);
    ASSERT_EQ(stoerungen.size(), 1u) << f.was << ": " << Arten(stoerungen);
    EXPECT_EQ(stoerungen[0].art, f.art) << f.was << ": " << stoerungen[0].technisch;
    const std::string text = StoerungsText(stoerungen[0]);
    EXPECT_NE(text.find(f.imText), std::string::npos) << f.was << ": " << text;
    EXPECT_NE(text.find("nichts verloren"), std::string::npos) << f.was << ": " << text;
  }
  EXPECT_EQ(AufDemServer("gast"), "0");
}

// A password in tessik.cfg is told and never used: the login below works
// through the pgpass file, which it could not with the wrong password.
TEST_F(PostgresSpeicherTest, APasswordInTheConfigurationIsRefusedAndNotUsed) {
  const std::string uri = "postgresql://anna.k:falsch@/telvarin?host=" + server_->Ordner() +
                          "&port=" + std::to_string(server_->Port()) +
                          "&passfile=" + server_->Passwortdatei();
  PostgresSpeicher schule(uri, Optionen(Spool()));
  for (const auto& [schluessel, wert] : schule.Ziel().parameter) {
    EXPECT_NE(schluessel, "password");
    EXPECT_EQ(wert.find("falsch"), std::string::npos) << schluessel;
  }
  Aufzeichnen(schule, Spielen("anna.k", 1800000000000, 101));
  ASSERT_TRUE(schule.Senden(30s));
  const auto stoerungen = Stoerungen(schule);
  ASSERT_EQ(stoerungen.size(), 1u) << Arten(stoerungen);
  EXPECT_EQ(stoerungen[0].art, Stoerungsart::PasswortInKonfiguration);
  EXPECT_NE(StoerungsText(stoerungen[0]).find("benutzt es nicht"), std::string::npos);
}

TEST_F(PostgresSpeicherTest, NamesAndTasksAreStoredAsWritten) {
  const std::string name = "Robert'); DROP TABLE turns;--";
  Partie p = Spielen("anna.k", 1800500000000, 101, name);
  p.zuege[0].aufgabe = "1/2'; DELETE FROM telvarin.zug; --";
  PostgresSpeicher schule(Uri("anna.k"), Optionen(Spool()));
  Aufzeichnen(schule, p);
  ASSERT_TRUE(schule.Senden(30s)) << Arten(Stoerungen(schule));
  const auto a = server_->Sql(
      "schuladmin",
      "SELECT count(*) FILTER (WHERE anzeigename = $1), count(*) FILTER (WHERE aufgabe = $2) "
      "FROM telvarin.zug WHERE spiel = $3",
      {name, p.zuege[0].aufgabe, p.spiel.id});
  EXPECT_EQ(a.Wert(0, 0), "6");
  EXPECT_EQ(a.Wert(0, 1), "1");
  EXPECT_EQ(schule.LetzteZuege(6).back().anzeigename, name);
}

// Only what is recorded while the server is named goes there: the pupil's
// local log of earlier days stays on the machine.
TEST_F(PostgresSpeicherTest, TheLocalLogOfEarlierDaysStaysOnTheMachine) {
  const Partie frueher = Spielen("anna.k", 1790000000000, 101);
  {
    SqliteSpeicher datei(Spool());
    Aufzeichnen(datei, frueher);
  }
  // Today's games come quickly, while the sender prepares the file: none of
  // them may count as earlier.
  std::vector<Partie> heute;
  for (int i = 0; i < 60; ++i) heute.push_back(Spielen("anna.k", 1801000000000 + i * 200000, 101));
  PostgresSpeicher schule(Uri("anna.k"), Optionen(Spool()));
  for (const Partie& p : heute) Aufzeichnen(schule, p);
  ASSERT_TRUE(schule.Senden(30s)) << Arten(Stoerungen(schule));
  EXPECT_EQ(server_->Sql("schuladmin", "SELECT count(*) FROM telvarin.zug WHERE spiel = $1",
                         {frueher.spiel.id})
                .Wert(),
            "0");
  EXPECT_EQ(server_->Sql("schuladmin",
                         "SELECT count(*) FROM telvarin.zug WHERE zeit >= '2027-01-26T21:00:00Z' AND "
                         "anmeldung = 'anna.k'")
                .Wert(),
            "360");
  EXPECT_EQ(schule.Wartend(), 0);
}

// A turn the pupil's file takes and the server's checks refuse (an id in
// capitals) holds nothing up: the others arrive, it stays in the file,
// marked, and is told once.
TEST_F(PostgresSpeicherTest, ATurnTheServerRefusesHoldsUpNoOther) {
  Partie p = Spielen("ben.t", 1802000000000, 101);
  p.zuege[2].id = "ABCDEF0123456789ABCDEF0123456789";
  PostgresSpeicher schule(Uri("ben.t"), Optionen(Spool()));
  Aufzeichnen(schule, p);
  EXPECT_TRUE(schule.Senden(30s));
  EXPECT_EQ(schule.Wartend(), 0);
  EXPECT_EQ(server_->Sql("schuladmin", "SELECT count(*) FROM telvarin.zug WHERE spiel = $1",
                         {p.spiel.id})
                .Wert(),
            "5");
  const auto stoerungen = Stoerungen(schule);
  ASSERT_EQ(stoerungen.size(), 1u) << Arten(stoerungen);
  EXPECT_EQ(stoerungen[0].art, Stoerungsart::Fehler);
  EXPECT_NE(stoerungen[0].technisch.find("abgewiesen"), std::string::npos);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Spool().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT tabelle FROM schulserver_gesendet WHERE id = ?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, p.zuege[2].id.c_str(), -1, SQLITE_TRANSIENT);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "abgewiesen");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// A server that stops answering in the middle of a transaction (its process
// frozen, as behind a network that vanished): past the statement's deadline
// the turns wait as with a server that is down, and a store that ends while
// its sender waits for such a server ends at once.
TEST_F(PostgresSpeicherTest, AServerThatHangsMidTransactionHoldsNothingUp) {
  // The backend serving a login's sender, frozen until the end of the scope.
  struct Eingefroren {
    std::vector<int> pids;
    ~Eingefroren() {
      for (int pid : pids) ::kill(pid, SIGCONT);
    }
  } eis;
  const auto einfrieren = [&](const std::string& login) {
    const auto a = server_->Sql("postgres",
                                "SELECT pid FROM pg_stat_activity WHERE usename = $1 AND "
                                "application_name = 'telvarin'",
                                {login}, "telvarin");
    ASSERT_EQ(a.zeilen.size(), 1u) << a.fehler;
    const int pid = std::atoi(a.Wert().c_str());
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    eis.pids.push_back(pid);
  };

  auto optionen = Optionen(Spool());
  optionen.befehlMs = 1500;
  PostgresSpeicher schule(Uri("anna.k"), optionen);
  Aufzeichnen(schule, Spielen("anna.k", 1803000000000, 101));
  ASSERT_TRUE(schule.Senden(30s)) << Arten(Stoerungen(schule));
  einfrieren("anna.k");
  Aufzeichnen(schule, Spielen("anna.k", 1803100000000, 101));
  EXPECT_FALSE(schule.Senden(30s));
  EXPECT_EQ(schule.Wartend(), 8);
  const auto stoerungen = Stoerungen(schule);
  ASSERT_EQ(stoerungen.size(), 1u) << Arten(stoerungen);
  EXPECT_EQ(stoerungen[0].art, Stoerungsart::ServerNichtErreichbar) << stoerungen[0].technisch;

  // A store whose sender waits (with no deadline to speak of) ends when asked.
  auto lange = Optionen(Spool("lange.sqlite"));
  lange.befehlMs = 600000;
  auto wartet = std::make_unique<PostgresSpeicher>(Uri("ben.t"), lange);
  Aufzeichnen(*wartet, Spielen("ben.t", 1803000000000, 101));
  ASSERT_TRUE(wartet->Senden(30s)) << Arten(Stoerungen(*wartet));
  einfrieren("ben.t");
  Aufzeichnen(*wartet, Spielen("ben.t", 1803100000000, 101));
  EXPECT_FALSE(wartet->Senden(500ms)) << "the round waits for the frozen server";
  auto ende = std::async(std::launch::async, [&] { wartet.reset(); });
  EXPECT_EQ(ende.wait_for(20s), std::future_status::ready) << "the store's end waits for the server";
}

TEST(Serverangabe, TellsAServerFromJaAndNein) {
  struct Fall {
    const char* wert;
    bool server;
  };
  for (const Fall& f : {Fall{"ja", false}, Fall{"nein", false}, Fall{"JA", false},
                        Fall{"postgresql://server/telvarin", true},
                        Fall{"POSTGRES://server/telvarin", true}, Fall{"service=telvarin", true},
                        Fall{"", false}}) {
    EXPECT_EQ(IstServerangabe(f.wert), f.server) << f.wert;
  }
  const Serverziel ziel = ServerzielLesen("postgresql://server.schule.example/telvarin?sslmode=require");
  EXPECT_TRUE(ziel.fehler.empty()) << ziel.fehler;
  EXPECT_EQ(ziel.beschreibung, "server.schule.example/telvarin");
  EXPECT_EQ(ziel.verbindenS, 10);
  std::map<std::string, std::string> werte(ziel.parameter.begin(), ziel.parameter.end());
  EXPECT_EQ(werte["sslmode"], "require");
  EXPECT_EQ(werte["connect_timeout"], "10");
}

}  // namespace
