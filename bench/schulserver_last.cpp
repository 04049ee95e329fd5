// SPDX-License-Identifier: GPL-3.0-or-later
// The school's server under a computer room's load: machines (threads, each
// with its own spool file and its own connection as its own pupil) record
// their turns at once into one PostgreSQL 15 of its own (fsync on), first
// with the server up, then with the server stopped for a while in the middle
// and started again. Counts the turns on the server (all, and distinct ids)
// and gives the times; the figures go into docs/performance.md by hand.
//
//   schulserver_last [MASCHINEN [ZUEGE [AUSFALL_S]]]     defaults 30 500 20
//   schulserver_last --auswertung [ZUEGE...]             defaults 10000 100000 500000
//
// The second form times the teacher's overview (Klassenauswertung::Tabelle)
// of a class of 30 pupils over a school year of daily practice with the
// given numbers of turns, made on the server by the admin.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/exercises/katalog.h"
#include "core/log/klassenauswertung.h"
#include "core/log/postgresspeicher.h"
#include "tests/support/schulserver.h"

namespace {

using Uhr = std::chrono::steady_clock;

double Sekunden(Uhr::duration d) { return std::chrono::duration<double>(d).count(); }

// The kinds of the catalogue in turn.
std::int32_t Art(int nr) {
  const auto& arten = Aufgabenarten();
  return arten[static_cast<std::size_t>(nr) % arten.size()].Code;
}

Zugsatz Zug(const std::string& login, const std::string& spiel, int nr) {
  Zugsatz z;
  z.id = NeueId();
  z.spiel = spiel;
  z.nr = nr;
  z.zeit = ZeitpunktJetzt();
  z.anmeldename = login;
  z.anzeigename = login;
  z.art = Art(nr);
  z.aufgabe = "3/4 + 1/8";
  z.zahl1 = {0, 3, 4};
  z.op = "+";
  z.zahl2 = {0, 1, 8};
  z.loesung = {0, 7, 8};
  z.wert = z.loesung;
  z.richtig = nr % 5 != 0;
  z.bedenkzeitMs = 1000 + nr * 37 % 9000;
  return z;
}

struct Lauf {
  double gesamtS = 0;          ///< from the first turn to the last one on the server
  double nachStartS = 0;       ///< from the server's new start to the last one on the server
  long gestautBeimStart = 0;   ///< turns handed over when the server came back
  double aufgeholtS = 0;       ///< from the new start until the server has those
  long zeilen = 0, verschiedene = 0;
  double uebergabeMedianUs = 0, uebergabeMaxUs = 0;  ///< ZugSchreiben on the game's thread
  int stoerungen = 0;
};

Lauf Messen(Datenbankserver& server, const std::string& praefix, int maschinen, int zuege,
            int taktMs, int ausfallS) {
  const std::string ordner = server.Ordner() + "/spool-" + praefix;
  std::filesystem::create_directories(ordner);
  std::vector<std::string> logins;
  for (int i = 0; i < maschinen; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d", praefix.c_str(), i + 1);
    logins.push_back(name);
    server.Sql("schuladmin", "SELECT telvarin.schueler_anlegen($1, 'bench')", {name});
    server.Passwort(name);
  }
  std::vector<std::vector<double>> uebergaben(static_cast<std::size_t>(maschinen));
  std::atomic<int> stoerungen{0};
  std::atomic<long> uebergeben{0};
  Uhr::time_point neuGestartet{};
  Lauf lauf;
  const auto beginn = Uhr::now();
  std::vector<std::thread> faeden;
  for (int i = 0; i < maschinen; ++i) {
    faeden.emplace_back([&, i] {
      const std::string& login = logins[static_cast<std::size_t>(i)];
      PostgresSpeicher::Optionen o;
      o.spooldatei = ordner + "/" + login + ".sqlite";
      o.wiederholenMs = 1000;
      PostgresSpeicher speicher("postgresql:///telvarin?host=" + server.Ordner() +
                                    "&port=" + std::to_string(server.Port()) + "&user=" + login +
                                    "&passfile=" + server.Passwortdatei(),
                                o);
      auto& zeiten = uebergaben[static_cast<std::size_t>(i)];
      Spielsatz spiel;
      for (int n = 0; n < zuege; ++n) {
        if (n % 25 == 0) {
          spiel = Spielsatz{};
          spiel.id = NeueId();
          spiel.beginn = ZeitpunktJetzt();
          spiel.art = Art(n / 25);
          speicher.SpielSchreiben(spiel);
        }
        const Zugsatz z = Zug(login, spiel.id, n % 25 + 1);
        const auto t0 = Uhr::now();
        speicher.ZugSchreiben(z);
        ++uebergeben;
        zeiten.push_back(std::chrono::duration<double, std::micro>(Uhr::now() - t0).count());
        if (taktMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(taktMs));
      }
      while (!speicher.Senden(std::chrono::seconds(30))) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
      }
      while (auto s = speicher.NeueStoerung()) ++stoerungen;
    });
  }
  if (ausfallS > 0) {
    // The middle of the recording: a third in, for ausfallS seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(zuege * taktMs / 3));
    server.Anhalten();
    std::this_thread::sleep_for(std::chrono::seconds(ausfallS));
    server.Starten();
    neuGestartet = Uhr::now();
    lauf.gestautBeimStart = uebergeben;
    const std::string bis = UtcText(ZeitpunktJetzt().utcMs);
    // Until the server holds every turn handed over before it came back.
    for (;;) {
      const auto da = server.Sql("schuladmin",
                                 "SELECT count(*) FROM telvarin.zug WHERE anmeldung LIKE $1 "
                                 "AND zeit <= $2::timestamptz",
                                 {praefix + "%", bis});
      if (std::atol(da.Wert().c_str()) >= lauf.gestautBeimStart) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    lauf.aufgeholtS = Sekunden(Uhr::now() - neuGestartet);
  }
  for (auto& f : faeden) f.join();
  const auto ende = Uhr::now();

  lauf.gesamtS = Sekunden(ende - beginn);
  if (ausfallS > 0) lauf.nachStartS = Sekunden(ende - neuGestartet);
  const auto zahl = server.Sql("schuladmin",
                               "SELECT count(*), count(DISTINCT id) FROM telvarin.zug "
                               "WHERE anmeldung LIKE $1",
                               {praefix + "%"});
  lauf.zeilen = std::atol(zahl.Wert(0, 0).c_str());
  lauf.verschiedene = std::atol(zahl.Wert(0, 1).c_str());
  std::vector<double> alle;
  for (const auto& z : uebergaben) alle.insert(alle.end(), z.begin(), z.end());
  std::sort(alle.begin(), alle.end());
  lauf.uebergabeMedianUs = alle[alle.size() / 2];
  lauf.uebergabeMaxUs = alle.back();
  lauf.stoerungen = stoerungen;
  return lauf;
}

// The teacher's overview of a class of 30 with n turns over 200 school days,
// the kinds of the catalogue in turn; median and range of 5 openings, ms.
void AuswertungMessen(const std::vector<long>& anzahlen) {
  Datenbankserver server(true);
  SchuleEinrichten(server);
  for (int i = 1; i <= 30; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "kind%02d", i);
    server.Sql("schuladmin", "SELECT telvarin.schueler_anlegen($1, '7b')", {name});
  }
  server.Passwort("frau.m");
  std::string arten = "ARRAY[";
  for (std::size_t i = 0; i < Aufgabenarten().size(); ++i) {
    arten += (i ? "," : "") + std::to_string(Aufgabenarten()[i].Code);
  }
  arten += "]";
  long da = 0;
  for (const long n : anzahlen) {
    const auto neu = server.Sql(
        "schuladmin",
        "INSERT INTO telvarin.zug (id, anmeldung, spiel, nr, zeit, utc_versatz_min, zeitzone, "
        "tag, anmeldename, anzeigename, brett, art, aufgabe, zahl1_ganze, zahl1_zaehler, "
        "zahl1_nenner, op, zahl2_ganze, zahl2_zaehler, zahl2_nenner, loesung_ganze, "
        "loesung_zaehler, loesung_nenner, handlung, wert_ganze, wert_zaehler, wert_nenner, "
        "richtig, bedenkzeit_ms) "
        "SELECT md5(i::text), format('kind%s', lpad((i % 30 + 1)::text, 2, '0')), md5((i / 25)::text), "
        "i % 25 + 1, t, 60, 'CET', t::date, 'x', 'X', 1, (" + arten + ")[i % " +
            std::to_string(Aufgabenarten().size()) + " + 1], '3/4 + 1/8', 0, 3, 4, '+', 0, 1, 8, "
        "0, 7, 8, CASE WHEN i % 7 = 0 THEN 'gepasst' WHEN i % 11 = 0 THEN 'hilfe' ELSE "
        "'gedrueckt' END, 0, 7, 8, CASE WHEN i % 11 = 0 THEN NULL ELSE i % 5 <> 0 END, "
        "1000 + i * 37 % 9000 FROM generate_series($1::bigint, $2::bigint) i, "
        "LATERAL (SELECT timestamptz '2026-09-01 08:00+01' + (i % 200) * interval '1 day' + "
        "(i % 3600) * interval '1 second' AS t) z",
        {std::to_string(da), std::to_string(n - 1)});
    if (!neu.gut) {
      std::printf("Einfuegen: %s\n", neu.fehler.c_str());
      return;
    }
    da = n;
    server.Sql("postgres", "VACUUM ANALYZE telvarin.zug");
    std::vector<double> zeiten;
    std::size_t zellen = 0;
    for (int lauf = 0; lauf < 6; ++lauf) {
      const auto t0 = Uhr::now();
      Klassenauswertung lehrkraft(server.Verbindung("frau.m"));
      zellen = lehrkraft.Tabelle("7b", {"2026-09-01", "2027-07-31"}).size();
      const double ms = std::chrono::duration<double, std::milli>(Uhr::now() - t0).count();
      if (lauf > 0) zeiten.push_back(ms);  // the first warms the caches
    }
    std::sort(zeiten.begin(), zeiten.end());
    std::printf("Auswertung 30 Kinder, %ld Zuege: %zu Zellen, Median %.1f ms (%.1f-%.1f), "
                "mit Verbindung und Anmeldung\n",
                n, zellen, zeiten[2], zeiten.front(), zeiten.back());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--auswertung") {
    std::vector<long> anzahlen;
    for (int i = 2; i < argc; ++i) anzahlen.push_back(std::atol(argv[i]));
    if (anzahlen.empty()) anzahlen = {10000, 100000, 500000};
    AuswertungMessen(anzahlen);
    return 0;
  }
  const int maschinen = argc > 1 ? std::atoi(argv[1]) : 30;
  const int zuege = argc > 2 ? std::atoi(argv[2]) : 500;
  const int ausfallS = argc > 3 ? std::atoi(argv[3]) : 20;
  Datenbankserver server(true);
  SchuleEinrichten(server);
  server.Sql("schuladmin", "SELECT telvarin.klasse_anlegen('bench')");

  const Lauf ohne = Messen(server, "last", maschinen, zuege, 0, 0);
  std::printf("Ohne Ausfall: %d Rechner x %d Zuege, alle auf einmal: %ld Zeilen, %ld verschiedene "
              "ids (erwartet %d), %.1f s bis alle auf dem Server; Uebergabe im Spiel: Median "
              "%.1f us, hoechstens %.1f us; %d Stoerungen\n",
              maschinen, zuege, ohne.zeilen, ohne.verschiedene, maschinen * zuege, ohne.gesamtS,
              ohne.uebergabeMedianUs, ohne.uebergabeMaxUs, ohne.stoerungen);
  // One turn every 80 ms per machine: 40 s of play, the server down from
  // about 13 s to 33 s.
  const int takt = 80;
  const Lauf mit = Messen(server, "ausfall", maschinen, zuege, takt, ausfallS);
  std::printf("Mit %d s Ausfall: %d Rechner x %d Zuege, ein Zug je %d ms: %ld Zeilen, %ld "
              "verschiedene ids (erwartet %d), %.1f s insgesamt; nach dem Neustart %.1f s, bis die "
              "%ld bis dahin aufgezeichneten Zuege auf dem Server waren, %.1f s bis alle; Uebergabe im Spiel: Median %.1f us, hoechstens %.1f us; %d "
              "Stoerungen gemeldet\n",
              ausfallS, maschinen, zuege, takt, mit.zeilen, mit.verschiedene, maschinen * zuege,
              mit.gesamtS, mit.aufgeholtS, mit.gestautBeimStart, mit.nachStartS,
              mit.uebergabeMedianUs, mit.uebergabeMaxUs,
              mit.stoerungen);
  const bool gut = ohne.zeilen == maschinen * zuege && ohne.verschiedene == ohne.zeilen &&
                   mit.zeilen == maschinen * zuege && mit.verschiedene == mit.zeilen;
  return gut ? 0 : 1;
}
