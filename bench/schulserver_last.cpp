// SPDX-License-Identifier: GPL-3.0-or-later
// The school's server under a computer room's load: machines (threads, each
// with its own spool file and its own connection as its own pupil) record
// their turns at once into one PostgreSQL 15 of its own (fsync on), first
// with the server up, then with the server stopped for a while in the middle
// and started again. Counts the turns on the server (all, and distinct ids)
// and gives the times; the figures go into docs/performance.md by hand.
//
//   schulserver_last [MASCHINEN [ZUEGE [AUSFALL_S]]]     defaults 30 500 20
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

}  // namespace

int main(int argc, char** argv) {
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
