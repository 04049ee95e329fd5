// SPDX-License-Identifier: GPL-3.0-or-later
// The game engine without any window: whole seeded games of every kind, the
// computer against itself and against a person who presses right and wrong,
// passes, asks for help and lets the time run out; every entry in every
// state that must drop it; the turn log its events make.
#include "core/game/spielablauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/exercises/katalog.h"
#include "core/exercises/ziehen.h"
#include "core/game/protokoll.h"

namespace {

std::string FeldText(Feld f) { return std::to_string(f.k) + "," + std::to_string(f.l); }

// Every event, one short line each, in the order heard.
class Mitschrift final : public Spielbeobachter {
 public:
  std::vector<std::string> zeilen;
  std::vector<Zug> aufgaben;  ///< the turns begun
  int uhrGewischt = 0;

  void SpielBegonnen(const Spieleinstellungen&) override { zeilen.push_back("spiel"); }
  void AufgabeGestellt(const Zug& zug) override {
    aufgaben.push_back(zug);
    zeilen.push_back("aufgabe " + std::to_string(zug.brett));
  }
  void Gedrueckt(const Zug& zug, Feld feld, const TBruch&, bool richtig,
                 const std::string& fehler) override {
    zeilen.push_back("druck " + std::to_string(zug.brett) + " " + FeldText(feld) +
                     (richtig ? " richtig" : " falsch") + (fehler.empty() ? "" : " " + fehler));
  }
  void Gepasst(const Zug& zug, std::optional<Feld> loesung) override {
    zeilen.push_back("pass " + std::to_string(zug.brett) +
                     (loesung ? " falsch " + FeldText(*loesung) : std::string(" richtig")));
  }
  void ZeitAbgelaufen(const Zug& zug) override {
    zeilen.push_back("zeit " + std::to_string(zug.brett));
  }
  void HilfeAuf(const Zug&) override { zeilen.push_back("hilfe-auf"); }
  void HilfeZu(const Zug&) override { zeilen.push_back("hilfe-zu"); }
  void LoesungswegAuf(const Zug& zug) override {
    zeilen.push_back("weg-auf " + std::to_string(zug.brett));
  }
  void LoesungswegZu(const Zug& zug) override {
    zeilen.push_back("weg-zu " + std::to_string(zug.brett));
  }
  void ComputerBeginnt(const Zug& zug, std::optional<Feld>) override {
    zeilen.push_back("computer-beginnt " + std::to_string(zug.brett));
  }
  void ComputerEndet(const Zug& zug, std::optional<Feld> wahl) override {
    zeilen.push_back("computer " + std::to_string(zug.brett) +
                     (wahl ? " " + FeldText(*wahl) : std::string(" passt")));
  }
  void ZelleGenommen(int brett, Feld feld) override {
    zeilen.push_back("genommen " + std::to_string(brett) + " " + FeldText(feld));
  }
  void LoesungGezeigt(int brett, Feld feld) override {
    zeilen.push_back("loesung " + std::to_string(brett) + " " + FeldText(feld));
  }
  void LoesungZurueckgenommen(int brett, Feld feld) override {
    zeilen.push_back("loesung-weg " + std::to_string(brett) + " " + FeldText(feld));
  }
  void MeldungAuf(const Spielmeldung& m) override { zeilen.push_back("meldung-auf " + m.text); }
  void MeldungZu(const Spielmeldung&) override { zeilen.push_back("meldung-zu"); }
  void ZugGewechselt(int brett) override { zeilen.push_back("wechsel " + std::to_string(brett)); }
  void SpielBeendet(int sieger) override { zeilen.push_back("ende " + std::to_string(sieger)); }
  void UhrGestartet() override { zeilen.push_back("uhr"); }
  void UhrGewischt(double) override { ++uhrGewischt; }
  void UhrAngehalten() override { zeilen.push_back("uhr-halt"); }

  // The lines from the n-th on, without the clock's.
  std::vector<std::string> Ab(std::size_t n) const {
    std::vector<std::string> z;
    for (std::size_t i = n; i < zeilen.size(); ++i) {
      if (zeilen[i] != "uhr" && zeilen[i] != "uhr-halt") z.push_back(zeilen[i]);
    }
    return z;
  }
};

// The lines of the turn log, kept.
class Zeilen final : public Protokoll {
 public:
  void Zeile(std::string_view zeile) override { zeilen.emplace_back(zeile); }
  std::vector<std::string> zeilen;
};

// The full lines of a board: columns, rows, the two main diagonals.
std::vector<std::vector<Feld>> VolleLinien(const TBrett& brett) {
  std::vector<std::vector<Feld>> linien;
  for (int i = 1; i <= 5; ++i) {
    std::vector<Feld> spalte, zeile;
    for (int j = 1; j <= 5; ++j) {
      spalte.push_back({i, j});
      zeile.push_back({j, i});
    }
    linien.push_back(spalte);
    linien.push_back(zeile);
  }
  std::vector<Feld> d1, d2;
  for (int i = 1; i <= 5; ++i) {
    d1.push_back({i, i});
    d2.push_back({6 - i, i});
  }
  linien.push_back(d1);
  linien.push_back(d2);
  std::vector<std::vector<Feld>> voll;
  for (const auto& linie : linien) {
    bool alle = true;
    for (Feld f : linie) alle = alle && !brett(f.k, f.l).Frei;
    if (alle) voll.push_back(linie);
  }
  return voll;
}

int Genommen(const TBrett& brett) {
  return static_cast<int>(std::count_if(brett.Zellen.begin(), brett.Zellen.end(),
                                        [](const MyButton& z) { return !z.Frei; }));
}

// A computer whose move is shown until the test ends it.
class Vorfuehrung final : public Zugvorfuehrung {
 public:
  void Vorfuehren(int, std::optional<Feld>, std::function<void()> f) override {
    fertig = std::move(f);
  }
  std::function<void()> fertig;
};

// Counts how deep turns of the computer nest: a run of them must be a loop.
class ZaehlenderComputer final : public Spieler {
 public:
  bool NimmtEingabe() const override { return false; }
  void ZugBeginnt(Spielablauf& ablauf) override {
    ++tiefe;
    tiefste = std::max(tiefste, tiefe);
    computer.ZugBeginnt(ablauf);
    --tiefe;
  }
  Computer computer;
  int tiefe = 0, tiefste = 0;
};

class Ablauf : public ::testing::Test {
 protected:
  Ablauf() {
    einst.Spieler1 = "Anna";
    einst.Spieler2 = "Ben";
    einst.Aufgabenart = 110;
    ablauf.Anmelden(mitschrift);
    ablauf.Gezeigt();
  }
  // A new game from a seed, and its first turn.
  void Neu(std::uint32_t seed = 1) {
    zufall.Seed(seed);
    ablauf.NeuesSpiel();
    ablauf.NeueAufgabe();
  }
  // An open cell of the board on turn whose answer fits (or does not fit) the task's.
  std::optional<Feld> Passendes(bool passt) const {
    for (int k = 1; k <= 5; ++k) {
      for (int l = 1; l <= 5; ++l) {
        const MyButton& z = ablauf.BrettAmZug()(k, l);
        if (z.Frei && Passt(z.Ergebnis, spiel.AktErgebnis) == passt) return Feld{k, l};
      }
    }
    return std::nullopt;
  }

  Spielzustand spiel;
  Spieleinstellungen einst;
  Zufall zufall;
  Mitschrift mitschrift;
  Spielablauf ablauf{spiel, einst, zufall};
};

// Thousands of seeded games of two computers through the engine alone, each
// begun with one call: the whole game runs in a loop (no turn nested in
// another), up to the win message; each ends with the move that made the
// winner's first full line(s), every full line holds that last cell, the
// loser has none, and the turns alternate.
TEST_F(Ablauf, ComputerGamesOfEveryKindEndWithTheFirstFullLineOfTheWinner) {
  einst.Spieler1 = "PC";
  einst.Spieler2 = "PC";
  ZaehlenderComputer computer;
  Mensch mensch;
  ablauf.SetzeSpieler(mensch, computer);
  std::size_t spiele = 0;
  for (const Aufgabenart& art : Aufgabenarten()) {
    einst.Aufgabenart = art.Code;
    einst.ErgebnisKuerzen = art.Code % 2 == 0;
    for (std::uint32_t seed = 1; seed <= 100; ++seed, ++spiele) {
      SCOPED_TRACE(std::to_string(art.Code) + " seed " + std::to_string(seed));
      mitschrift.aufgaben.clear();
      mitschrift.zeilen.clear();
      Neu(seed);
      const Spielmeldung* meldung = ablauf.OffeneMeldung();
      ASSERT_NE(meldung, nullptr) << "the game ran to its win message";
      EXPECT_EQ(meldung->art, Meldungsart::Gewonnen);
      EXPECT_EQ(meldung->text, "Der PC hat gewonnen!");
      ablauf.MeldungBestaetigt();
      ASSERT_TRUE(spiel.SpielAus);
      EXPECT_EQ(computer.tiefste, 1) << "a run of computer turns nests no call";
      computer.tiefste = 0;

      const std::vector<Zug>& zuege = mitschrift.aufgaben;
      for (std::size_t i = 1; i < zuege.size(); ++i) {
        EXPECT_NE(zuege[i].brett, zuege[i - 1].brett) << "turns alternate";
      }
      const TBrett& sieger = ablauf.BrettAmZug();
      const TBrett& verlierer = ablauf.Spieler1AmZug() ? spiel.Brett2 : spiel.Brett1;
      const auto letzte =
          std::find_if(mitschrift.zeilen.rbegin(), mitschrift.zeilen.rend(),
                       [](const std::string& z) { return z.starts_with("computer "); });
      ASSERT_NE(letzte, mitschrift.zeilen.rend());
      ASSERT_FALSE(letzte->ends_with("passt")) << "passing never wins";
      const Feld zuletzt{(*letzte)[letzte->size() - 3] - '0', letzte->back() - '0'};
      const auto linien = VolleLinien(sieger);
      ASSERT_FALSE(linien.empty());
      for (const auto& linie : linien) {
        EXPECT_NE(std::find(linie.begin(), linie.end(), zuletzt), linie.end())
            << "a line was full before the last move";
      }
      EXPECT_TRUE(VolleLinien(verlierer).empty());
      EXPECT_GE(zuege.size(), 9u) << "five cells of one player need nine moves at least";
    }
  }
  EXPECT_EQ(spiele, 100 * Aufgabenarten().size());
}

// What a person may do on a turn.
enum class Tun { RichtigDruecken, FalschDruecken, Passen, Hilfe, ZeitAblaufen };

// Seeded games of every kind of a person against the computer (both ways
// round), the person choosing at random among a right press, a wrong press, a
// pass, help and letting the time run out; the test only answers what the
// engine waits for (confirms its messages, closes the help) and checks each
// outcome against the rules.
TEST_F(Ablauf, APersonAgainstTheComputerWithEveryKindOfAnswer) {
  einst.Bedenkzeit = 1;
  std::mt19937 wahl(4711);
  std::map<Tun, int> getan;
  int wege = 0, benannt = 0;
  // With the mistake help, each mistake's message shows the missed task and
  // the right cell where open; it is confirmed, or its help is opened, which
  // holds everything off until it is closed, and then the turn passes as well.
  for (const bool hilfe : {false, true})
    for (const Aufgabenart& art : Aufgabenarten()) {
      ablauf.SetzeFehlerhilfe(hilfe);
      const auto beantworten = [&](const TBruch& ergebnis) {
        const Spielmeldung* m = ablauf.OffeneMeldung();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->hinweis.has_value(), hilfe);
        if (!hilfe) {
          EXPECT_FALSE(ablauf.Loesungsweg()) << "no help from a plain message";
          ablauf.MeldungBestaetigt();
          return;
        }
        EXPECT_EQ(BruchVergleich(m->hinweis->fall.Ergebnis, ergebnis), '=') << "the missed task's";
        EXPECT_FALSE(m->hinweis->vorgelesen.empty());
        // The right cell where one is open on the board on turn.
        bool offen = false;
        for (const MyButton& z : ablauf.BrettAmZug().Zellen) {
          offen = offen || (z.Frei && Passt(z.Ergebnis, ergebnis));
        }
        EXPECT_EQ(ablauf.Loesung().has_value(), offen);
        if (ablauf.Loesung()) {
          EXPECT_TRUE(Passt(ablauf.Zelle(ablauf.Loesung()->second).Ergebnis, ergebnis));
        }
        if (wahl() % 2 == 0) {
          ablauf.MeldungBestaetigt();
          return;
        }
        const std::size_t vorher = mitschrift.aufgaben.size();
        ASSERT_TRUE(ablauf.Loesungsweg());
        EXPECT_FALSE(ablauf.Loesungsweg()) << "once";
        EXPECT_TRUE(ablauf.LoesungswegOffen());
        EXPECT_EQ(ablauf.OffeneMeldung(), nullptr);
        EXPECT_EQ(ablauf.Loesung(), std::nullopt) << "the red cell went with the message";
        EXPECT_FALSE(ablauf.NimmtEingabe());
        EXPECT_FALSE(ablauf.HilfeOeffnen());
        EXPECT_EQ(BruchVergleich(ablauf.HilfeFall().Ergebnis, ergebnis), '=') << "not a new task";
        for (int t = 0; t < 30; ++t) EXPECT_EQ(ablauf.Ticken(), Tick::Ignoriert);
        ablauf.NeueAufgabe();
        EXPECT_EQ(mitschrift.aufgaben.size(), vorher) << "no turn while the help is up";
        ++wege;
        ablauf.HilfeGeschlossen();
        EXPECT_FALSE(ablauf.HilfeOffen());
      };
      einst.Aufgabenart = art.Code;
      for (const bool personZuerst : {true, false}) {
        einst.Spieler1 = personZuerst ? "Anna" : "PC";
        einst.Spieler2 = personZuerst ? "PC" : "Anna";
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
          SCOPED_TRACE(std::to_string(art.Code) + (personZuerst ? " Anna first" : " PC first") +
                       " seed " + std::to_string(seed));
          Neu(seed);
          for (int runde = 0; !spiel.SpielAus; ++runde) {
            ASSERT_LT(runde, 1000);
            if (const Spielmeldung* m = ablauf.OffeneMeldung()) {
              ASSERT_EQ(m->art, Meldungsart::Gewonnen) << "other messages are answered below";
              ablauf.MeldungBestaetigt();
              continue;
            }
            ASSERT_TRUE(ablauf.NimmtEingabe()) << "the computer moved; a person's turn is on";
            const bool anna1 = ablauf.Spieler1AmZug();
            TBrett& brett = ablauf.BrettAmZug();
            const std::size_t aufgaben = mitschrift.aufgaben.size();
            const std::size_t zeilen = mitschrift.zeilen.size();
            const std::optional<Feld> richtig = Passendes(true), falsch = Passendes(false);
            Tun tun = static_cast<Tun>(wahl() % 5);
            if ((tun == Tun::RichtigDruecken && !richtig) ||
                (tun == Tun::FalschDruecken && !falsch))
              tun = Tun::Passen;
            ++getan[tun];
            // Whose turn comes after this one, unless the game is won.
            bool wechsel = true;
            switch (tun) {
              case Tun::RichtigDruecken: {
                const Druck d = ablauf.Druecken(*richtig);
                EXPECT_EQ(d.art, Druck::Art::Richtig);
                EXPECT_FALSE(brett(richtig->k, richtig->l).Frei);
                break;
              }
              case Tun::FalschDruecken: {
                const int vorher = Genommen(ablauf.BrettAmZug());
                const TBruch ergebnis = spiel.AktErgebnis,
                             wert = brett(falsch->k, falsch->l).Ergebnis;
                EXPECT_EQ(ablauf.Druecken(*falsch).art, Druck::Art::Falsch);
                const Spielmeldung* m = ablauf.OffeneMeldung();
                ASSERT_NE(m, nullptr);
                EXPECT_EQ(m->text, "Schade! Das war leider falsch!");
                EXPECT_EQ(m->feld, *falsch);
                if (m->hinweis) {
                  ASSERT_TRUE(m->hinweis->gewaehlt);
                  EXPECT_EQ(BruchVergleich(*m->hinweis->gewaehlt, wert), '=')
                      << "the value pressed";
                  benannt += !m->hinweis->fehler.empty();
                }
                EXPECT_EQ(ablauf.Druecken(richtig.value_or(*falsch)).art, Druck::Art::Ignoriert);
                EXPECT_FALSE(ablauf.Passen()) << "nothing counts while a message is up";
                EXPECT_EQ(Genommen(ablauf.BrettAmZug()), vorher);
                beantworten(ergebnis);
                break;
              }
              case Tun::Passen: {
                // Wrong only where an open cell holds the identical answer.
                std::optional<Feld> loesung;
                for (const MyButton& z : ablauf.BrettAmZug().Zellen) {
                  if (z.Frei && BruchVergleich(z.Ergebnis, spiel.AktErgebnis) == '=')
                    loesung = z.Ort;
                }
                const TBruch ergebnis = spiel.AktErgebnis;
                ASSERT_TRUE(ablauf.Passen());
                if (loesung) {
                  const Spielmeldung* m = ablauf.OffeneMeldung();
                  ASSERT_NE(m, nullptr);
                  EXPECT_EQ(m->text, "Das ist die Lösung!");
                  EXPECT_EQ(m->feld, *loesung);
                  EXPECT_EQ(ablauf.Loesung(), (std::pair{anna1 ? 1 : 2, *loesung}));
                  EXPECT_TRUE(ablauf.Zelle(*loesung).Frei) << "shown, not taken";
                  if (m->hinweis) {
                    EXPECT_FALSE(m->hinweis->gewaehlt);
                  }
                  beantworten(ergebnis);
                  EXPECT_EQ(ablauf.Loesung(), std::nullopt);
                  EXPECT_TRUE(brett(loesung->k, loesung->l).Frei);
                } else {
                  const std::vector<std::string> danach = mitschrift.Ab(zeilen);
                  ASSERT_GE(danach.size(), 2u);
                  EXPECT_TRUE(danach[1].starts_with("wechsel")) << "no message: " << danach[1];
                }
                break;
              }
              case Tun::Hilfe: {
                ASSERT_TRUE(ablauf.HilfeOeffnen());
                EXPECT_FALSE(ablauf.HilfeOeffnen());
                EXPECT_EQ(ablauf.HilfeFall().Ergebnis.Zaehler, spiel.AktErgebnis.Zaehler);
                for (int t = 0; t < 30; ++t) EXPECT_EQ(ablauf.Ticken(), Tick::Ignoriert);
                ablauf.HilfeGeschlossen();
                wechsel = false;
                break;
              }
              case Tun::ZeitAblaufen: {
                // A thinking time of 1 s: ten ticks wipe the disc, the 11th passes the turn.
                const TBruch ergebnis = spiel.AktErgebnis;
                for (int t = 1; t <= 10; ++t) ASSERT_EQ(ablauf.Ticken(), Tick::Weiter) << t;
                EXPECT_EQ(ablauf.Ticken(), Tick::Abgelaufen);
                // With the help, the time-out's message; without, none (the
                // computer, at once on turn, may have won meanwhile).
                const Spielmeldung* m = ablauf.OffeneMeldung();
                EXPECT_EQ(m && m->art == Meldungsart::Zeit, hilfe);
                if (hilfe) {
                  EXPECT_EQ(ablauf.OffeneMeldung()->text, "Die Zeit ist um!");
                  EXPECT_EQ(ablauf.Spieler1AmZug(), anna1) << "the turn passes after it";
                  beantworten(ergebnis);
                }
                break;
              }
            }
            if (spiel.SpielAus || ablauf.OffeneMeldung()) continue;
            // The person's next task: after help the same player's; after a move the
            // computer's turn came in between (or the person is on turn again after it).
            ASSERT_GT(mitschrift.aufgaben.size(), aufgaben) << "a new turn began";
            const Zug& naechste = mitschrift.aufgaben[aufgaben];
            EXPECT_EQ(naechste.brett == 1, wechsel ? !anna1 : anna1);
            EXPECT_EQ(naechste.computer, wechsel);
            EXPECT_GT(mitschrift.zeilen.size(), zeilen);
          }
        }
      }
    }
  for (const Tun tun :
       {Tun::RichtigDruecken, Tun::FalschDruecken, Tun::Passen, Tun::Hilfe, Tun::ZeitAblaufen}) {
    EXPECT_GT(getan[tun], 100) << "each answer was tried: " << static_cast<int>(tun);
  }
  EXPECT_GT(wege, 50) << "the help of a mistake was opened";
  EXPECT_GT(benannt, 5) << "typical mistakes were named";
}

// Every input entry is guarded by the engine's own state alike: in each
// situation where no person's task is waiting, a press, a pass, help, a new
// task and ticks change nothing and tell nothing.
TEST_F(Ablauf, EveryEntryIsDroppedWhileNoPersonsTaskWaits) {
  einst.Bedenkzeit = 1;
  einst.Spieler2 = "PC";
  Vorfuehrung vorfuehrung;
  Computer gezeigterComputer(&vorfuehrung);
  Mensch mensch;
  ablauf.SetzeSpieler(mensch, gezeigterComputer);
  struct Fall {
    const char* name;
    std::function<void()> herstellen;
  };
  const Fall faelle[] = {
      {"before the first task", [&] { zufall.Seed(2), ablauf.NeuesSpiel(); }},
      {"with a message up",
       [&] {
         Neu(2);
         ablauf.Druecken(*Passendes(false));
         ASSERT_NE(ablauf.OffeneMeldung(), nullptr);
       }},
      {"with the help up",
       [&] {
         Neu(2);
         ASSERT_TRUE(ablauf.HilfeOeffnen());
       }},
      {"during the computer's move",
       [&] {
         Neu(2);
         ASSERT_TRUE(ablauf.Passen());
         if (ablauf.OffeneMeldung()) ablauf.MeldungBestaetigt();
         ASSERT_TRUE(ablauf.ComputerZieht());
       }},
      {"after the end",
       [&] {
         Neu(2);
         for (int l = 1; l <= 4; ++l) Nehmen(spiel.Brett1(3, l));
         spiel.AktErgebnis = spiel.Brett1(3, 5).Ergebnis;
         ablauf.Druecken({3, 5});
         ablauf.MeldungBestaetigt();
         ASSERT_TRUE(spiel.SpielAus);
       }},
      {"not on show",
       [&] {
         Neu(2);
         ablauf.Verborgen();
       }},
      {"with a mistake's message up",
       [&] {
         ablauf.SetzeFehlerhilfe(true);
         Neu(2);
         ablauf.Druecken(*Passendes(false));
         ASSERT_NE(ablauf.OffeneMeldung(), nullptr);
       }},
      {"with the help of a mistake up",
       [&] {
         ablauf.SetzeFehlerhilfe(true);
         Neu(2);
         ablauf.Druecken(*Passendes(false));
         ASSERT_TRUE(ablauf.Loesungsweg());
       }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    ablauf.Gezeigt();
    ablauf.SetzeFehlerhilfe(false);
    fall.herstellen();
    const bool hilfeMeldung = ablauf.OffeneMeldung() && ablauf.OffeneMeldung()->hinweis;
    const Spielzustand vorher = spiel;
    const std::size_t zeilen = mitschrift.zeilen.size();
    const int gewischt = mitschrift.uhrGewischt;
    EXPECT_FALSE(ablauf.NimmtEingabe());
    for (int k = 1; k <= 5; ++k) {
      for (int l = 1; l <= 5; ++l) EXPECT_EQ(ablauf.Druecken({k, l}).art, Druck::Art::Ignoriert);
    }
    EXPECT_FALSE(ablauf.Passen());
    EXPECT_FALSE(ablauf.HilfeOeffnen());
    // The help of a mistake only from its message (checked last: it would close it).
    if (!hilfeMeldung) {
      EXPECT_FALSE(ablauf.Loesungsweg());
    }
    // Before the first task a new one is what comes next; elsewhere none may begin.
    if (std::string(fall.name) != "before the first task") ablauf.NeueAufgabe();
    for (int t = 0; t < 30; ++t) EXPECT_NE(ablauf.Ticken(), Tick::Abgelaufen);
    const std::vector<std::string> danach = mitschrift.Ab(zeilen);
    EXPECT_TRUE(danach.empty()) << danach.front();
    for (const TBrett* b : {&spiel.Brett1, &spiel.Brett2}) {
      const TBrett& alt = b == &spiel.Brett1 ? vorher.Brett1 : vorher.Brett2;
      for (int i = 0; i < 25; ++i) EXPECT_EQ(b->Zellen[i].Frei, alt.Zellen[i].Frei);
    }
    EXPECT_EQ(spiel.Spieler1AmZug, vorher.Spieler1AmZug);
    // The clock wipes its disc during the computer's move only (and before the
    // first task under automatic play, not here).
    if (std::string(fall.name) != "during the computer's move") {
      EXPECT_EQ(mitschrift.uhrGewischt, gewischt);
    }
    // Whatever was up ends, and the next entry finds a settled game.
    if (ablauf.OffeneMeldung()) ablauf.MeldungBestaetigt();
    if (ablauf.HilfeOffen()) ablauf.HilfeGeschlossen();
    if (vorfuehrung.fertig) std::exchange(vorfuehrung.fertig, nullptr)();
  }
}

TEST_F(Ablauf, ANewTaskBeginsOnlyWhereAPersonWaitsOrBeforeTheFirst) {
  Neu();
  const std::size_t aufgaben = mitschrift.aufgaben.size();
  ablauf.NeueAufgabe();
  EXPECT_EQ(mitschrift.aufgaben.size(), aufgaben + 1) << "the window's activation: a new task";
  EXPECT_TRUE(ablauf.Spieler1AmZug()) << "for the same player";
  ablauf.Druecken(*Passendes(false));
  ablauf.NeueAufgabe();
  EXPECT_EQ(mitschrift.aufgaben.size(), aufgaben + 1) << "not while a message is up";
  ablauf.MeldungBestaetigt();
  EXPECT_EQ(mitschrift.aufgaben.size(), aufgaben + 2) << "after it the other player's";
  ASSERT_TRUE(ablauf.HilfeOeffnen());
  ablauf.NeueAufgabe();
  EXPECT_EQ(mitschrift.aufgaben.size(), aufgaben + 2) << "not while the help is up";
}

TEST_F(Ablauf, AWrongPressLeavesTheCellAndAPassLooksForTheIdenticalFormOnly) {
  Neu();
  const Feld falsch = *Passendes(false);
  const Druck d = ablauf.Druecken(falsch);
  EXPECT_EQ(d.art, Druck::Art::Falsch);
  EXPECT_TRUE(ablauf.Zelle(falsch).Frei);
  ablauf.MeldungBestaetigt();

  // 1/2 on the board, 2/4 on show: a press is right, a pass is right as well.
  ASSERT_FALSE(ablauf.Spieler1AmZug());
  const auto vorbereiten = [&](std::int32_t zaehler, std::int32_t nenner) {
    for (MyButton& z : ablauf.BrettAmZug().Zellen) BruchSetzen(z.Ergebnis, 7, 0, 0);
    BruchSetzen(ablauf.Zelle({3, 3}).Ergebnis, 0, 1, 2);
    BruchSetzen(spiel.AktErgebnis, 0, zaehler, nenner);
  };
  vorbereiten(2, 4);
  EXPECT_EQ(ablauf.ComputerWahl(), (Feld{3, 3})) << "the computer takes the same value";
  const std::size_t zeilen = mitschrift.zeilen.size();
  ASSERT_TRUE(ablauf.Passen());
  EXPECT_EQ(ablauf.OffeneMeldung(), nullptr);
  EXPECT_EQ(mitschrift.Ab(zeilen).front(), "pass 2 richtig");
  EXPECT_TRUE(ablauf.Spieler1AmZug());
  ablauf.Druecken(*Passendes(false));
  ablauf.MeldungBestaetigt();
  vorbereiten(1, 2);
  ASSERT_TRUE(ablauf.Passen());
  ASSERT_NE(ablauf.OffeneMeldung(), nullptr);
  EXPECT_EQ(ablauf.OffeneMeldung()->feld, (Feld{3, 3}));
}

// The solution of a wrong pass is shown while its message is up and withdrawn
// when it is confirmed; the cell stays open throughout; then the turn passes.
TEST_F(Ablauf, AWrongPassShowsTheSolutionWhileItsMessageIsUp) {
  Neu(5);
  std::optional<Feld> loesung;
  for (const MyButton& z : spiel.Brett1.Zellen) {
    if (z.Frei && BruchVergleich(z.Ergebnis, spiel.AktErgebnis) == '=' && !loesung) loesung = z.Ort;
  }
  ASSERT_TRUE(loesung) << "the task of a cell of the board (no fresh one with this seed)";
  const std::size_t zeilen = mitschrift.zeilen.size();
  ASSERT_TRUE(ablauf.Passen());
  ablauf.MeldungBestaetigt();
  const std::string f = FeldText(*loesung);
  EXPECT_EQ(mitschrift.Ab(zeilen),
            (std::vector<std::string>{"pass 1 falsch " + f, "loesung 1 " + f,
                                      "meldung-auf Das ist die Lösung!", "meldung-zu",
                                      "loesung-weg 1 " + f, "wechsel 2", "aufgabe 2"}));
  EXPECT_TRUE(spiel.Brett1((*loesung).k, (*loesung).l).Frei);
}

TEST_F(Ablauf, TheClockRunsOutOnlyForAPersonsTurn) {
  einst.Bedenkzeit = 1;
  einst.Spieler2 = "PC";
  Vorfuehrung vorfuehrung;
  Computer computer(&vorfuehrung);
  Mensch mensch;
  ablauf.SetzeSpieler(mensch, computer);
  Neu();
  for (int tick = 1; tick <= 10; ++tick) EXPECT_EQ(ablauf.Ticken(), Tick::Weiter) << tick;
  EXPECT_EQ(ablauf.Ticken(), Tick::Abgelaufen);
  EXPECT_FALSE(ablauf.Spieler1AmZug());
  ASSERT_TRUE(ablauf.ComputerZieht());
  for (int tick = 1; tick <= 30; ++tick) {
    EXPECT_EQ(ablauf.Ticken(), Tick::Weiter) << "the disc goes on, the turn stays";
  }
  EXPECT_FALSE(ablauf.Spieler1AmZug());
  std::exchange(vorfuehrung.fertig, nullptr)();
  EXPECT_TRUE(ablauf.Spieler1AmZug()) << "the computer's move ended its turn";
  EXPECT_DOUBLE_EQ(ablauf.Verstrichen(), 0.0) << "the new turn restarted the clock";
  ablauf.UhrAnhalten();
  for (int tick = 1; tick <= 12; ++tick) EXPECT_EQ(ablauf.Ticken(), Tick::Ignoriert);
  ablauf.UhrStarten();
  for (int tick = 1; tick <= 10; ++tick) EXPECT_EQ(ablauf.Ticken(), Tick::Weiter) << tick;
  EXPECT_EQ(ablauf.Ticken(), Tick::Abgelaufen) << "a repaint's restart gives the whole time";
  einst.Bedenkzeit = 0;
  std::exchange(vorfuehrung.fertig, nullptr)();
  ablauf.UhrStarten();
  EXPECT_EQ(ablauf.Ticken(), Tick::Ignoriert) << "no limit, no clock";
}

// "&Ende" or the close box during the computer's move: refused until the move
// is over; its end takes the cell and begins no other turn; a win it makes
// is still told.
TEST_F(Ablauf, LeavingDuringTheComputersMoveWaitsForItsEnd) {
  einst.Spieler1 = "PC";
  Vorfuehrung vorfuehrung;
  Computer computer(&vorfuehrung);
  Mensch mensch;
  ablauf.SetzeSpieler(mensch, computer);
  std::uint32_t seed = 0;
  for (const bool gewinnt : {false, true}) {
    SCOPED_TRACE(gewinnt ? "the move wins" : "the move does not win");
    ablauf.Gezeigt();
    // A game whose first move takes a cell (now and then the computer passes).
    do {
      if (vorfuehrung.fertig) std::exchange(vorfuehrung.fertig, nullptr)();
      Neu(++seed);
      ASSERT_TRUE(ablauf.ComputerZieht());
    } while (!ablauf.ComputerWahl());
    const std::optional<Feld> wahl = ablauf.ComputerWahl();
    if (gewinnt) {
      for (int l = 1; l <= 5; ++l) {
        if (l != wahl->l) Nehmen(spiel.Brett1(wahl->k, l));
      }
    }
    EXPECT_FALSE(ablauf.Verlassen());
    const std::size_t zeilen = mitschrift.zeilen.size();
    std::exchange(vorfuehrung.fertig, nullptr)();
    EXPECT_FALSE(spiel.Brett1(wahl->k, wahl->l).Frei);
    EXPECT_EQ(ablauf.OffeneMeldung() != nullptr, gewinnt);
    for (const std::string& z : mitschrift.Ab(zeilen)) {
      EXPECT_FALSE(z.starts_with("aufgabe") || z.starts_with("wechsel")) << z;
    }
    if (gewinnt) ablauf.MeldungBestaetigt();
    EXPECT_TRUE(ablauf.Verlassen());
    ablauf.Verborgen();
  }
}

TEST_F(Ablauf, NochmalStartsANewGameOnlyAfterTheEnd) {
  EXPECT_FALSE(ablauf.Nochmal()) << "no game yet";
  Neu(7);
  EXPECT_FALSE(ablauf.Nochmal()) << "while the game runs";
  for (int l = 1; l <= 4; ++l) Nehmen(spiel.Brett1(1, l));
  spiel.AktErgebnis = spiel.Brett1(1, 5).Ergebnis;
  ablauf.Druecken({1, 5});
  ASSERT_NE(ablauf.OffeneMeldung(), nullptr);
  EXPECT_EQ(ablauf.OffeneMeldung()->text, "Anna hat gewonnen!");
  EXPECT_FALSE(ablauf.Nochmal()) << "while the win message is up";
  ablauf.MeldungBestaetigt();
  ASSERT_TRUE(spiel.SpielAus);
  const std::size_t zeilen = mitschrift.zeilen.size();
  ASSERT_TRUE(ablauf.Nochmal());
  EXPECT_FALSE(spiel.SpielAus);
  EXPECT_TRUE(ablauf.Spieler1AmZug());
  EXPECT_EQ(Genommen(spiel.Brett1), 0);
  EXPECT_EQ(mitschrift.Ab(zeilen), (std::vector<std::string>{"spiel", "aufgabe 1"}));
  EXPECT_TRUE(ablauf.NimmtEingabe());
}

TEST_F(Ablauf, EachGameIsSeededFromItsSource) {
  std::uint32_t saaten = 0;
  ablauf.SetzeSaat([&] { return ++saaten % 2; });
  ablauf.NeuesSpiel();
  const TBruch erste = spiel.Brett1(1, 1).Ergebnis;
  ablauf.NeuesSpiel();
  ablauf.NeuesSpiel();
  EXPECT_EQ(saaten, 3u);
  EXPECT_EQ(BruchVergleich(spiel.Brett1(1, 1).Ergebnis, erste), '=')
      << "the same seed, the same game";
}

TEST_F(Ablauf, TestAndDauerReplaceTheSettingsAtEveryGame) {
  struct Fall {
    Automatik automatik;
    const char* spieler1;
    const char* spieler2;
    std::int32_t bedenkzeit, tempo;
  } const faelle[] = {{Automatik::Keine, "Anna", "Ben", 30, 1},
                      {Automatik::Test, "Anna", "PC", 60, 9},
                      {Automatik::Dauer, "PC", "PC", 15, 9}};
  for (const Fall& f : faelle) {
    einst = Spieleinstellungen{"Anna", "Ben"};
    einst.Aufgabenart = 101;
    ablauf.SetzeAutomatik(f.automatik);
    const std::size_t zeilen = mitschrift.zeilen.size();
    ablauf.NeuesSpiel();
    EXPECT_EQ(einst.Spieler1, f.spieler1);
    EXPECT_EQ(einst.Spieler2, f.spieler2);
    EXPECT_EQ(einst.Bedenkzeit, f.bedenkzeit);
    EXPECT_EQ(einst.Cursortempo, f.tempo);
    // With automatic play the clock runs from the start.
    const bool uhr = mitschrift.zeilen.back() == "uhr";
    EXPECT_EQ(uhr, f.automatik != Automatik::Keine);
    EXPECT_EQ(mitschrift.zeilen[zeilen], "spiel");
  }
  EXPECT_EQ(AutomatikAus("dauer"), Automatik::Dauer);
  EXPECT_EQ(AutomatikAus("test"), Automatik::Test);
  EXPECT_EQ(AutomatikAus("Test"), Automatik::Keine);
  EXPECT_EQ(AutomatikAus("-bkg"), Automatik::Keine);
}

TEST(Meldungstext, TheThreeGameMessages) {
  EXPECT_EQ(Meldungstext(Meldungsart::Falsch, "Anna", false, {}), "Schade! Das war leider falsch!");
  EXPECT_EQ(Meldungstext(Meldungsart::Loesung, "Anna", false, {}), "Das ist die Lösung!");
  EXPECT_EQ(Meldungstext(Meldungsart::Gewonnen, "Anna", false, {}), "Anna hat gewonnen!");
  EXPECT_EQ(Meldungstext(Meldungsart::Gewonnen, "PC", true, {}), "Der PC hat gewonnen!");
  EXPECT_EQ(Meldungstext(Meldungsart::Gewonnen, "Ben", false, Uhrzeit{14, 5, 7}),
            "Ben hat gewonnen!\r\rGenaue Zeit:\r14:05 Uhr 7 Sekunden");
}

// The turn log's lines, written from the engine's events as the end-to-end
// tests read them.
TEST_F(Ablauf, TheTurnLogWritesEachEventAsALine) {
  Zeilen datei;
  Zugprotokoll protokoll(datei);
  ablauf.Anmelden(protokoll);
  einst.Spieler2 = "PC";
  Vorfuehrung vorfuehrung;
  Computer computer(&vorfuehrung);
  Mensch mensch;
  ablauf.SetzeSpieler(mensch, computer);
  Neu(3);
  const Feld falsch = *Passendes(false);
  ablauf.Druecken(falsch);
  ablauf.MeldungBestaetigt();
  const std::optional<Feld> wahl = ablauf.ComputerWahl();
  std::exchange(vorfuehrung.fertig, nullptr)();
  ASSERT_TRUE(ablauf.HilfeOeffnen());
  ablauf.HilfeGeschlossen();
  ablauf.Passen();
  if (ablauf.OffeneMeldung()) ablauf.MeldungBestaetigt();
  const std::string c = wahl ? "feld=" + FeldText(*wahl) : std::string("passt");
  ASSERT_GE(datei.zeilen.size(), 13u);
  const Zug& erste = mitschrift.aufgaben[0];
  EXPECT_EQ(datei.zeilen[0], "spiel art=110 computer1=0 computer2=1");
  EXPECT_EQ(datei.zeilen[1], "aufgabe brett=1 feld=" + FeldText(erste.gezogen) +
                                 " frisch=" + (erste.frisch ? "1" : "0") + " computer=0");
  EXPECT_EQ(datei.zeilen[2], "druck brett=1 feld=" + FeldText(falsch) + " falsch");
  EXPECT_EQ(datei.zeilen[3], "meldung-auf Schade! Das war leider falsch!");
  EXPECT_EQ(datei.zeilen[4], "meldung-zu");
  EXPECT_TRUE(datei.zeilen[5].starts_with("aufgabe brett=2 ")) << datei.zeilen[5];
  EXPECT_TRUE(datei.zeilen[5].ends_with(" computer=1")) << datei.zeilen[5];
  EXPECT_EQ(datei.zeilen[6], "computer-beginnt brett=2 " + c);
  EXPECT_EQ(datei.zeilen[7], "computer brett=2 " + c);
  EXPECT_TRUE(datei.zeilen[8].starts_with("aufgabe brett=1 ")) << datei.zeilen[8];
  EXPECT_EQ(datei.zeilen[9], "hilfe-auf");
  EXPECT_EQ(datei.zeilen[10], "hilfe-zu");
  EXPECT_TRUE(datei.zeilen[11].starts_with("aufgabe brett=1 ")) << datei.zeilen[11];
  EXPECT_TRUE(datei.zeilen[12].starts_with("pass brett=1 ")) << datei.zeilen[12];
}

TEST_F(Ablauf, TheTurnLogTellsTheEndAndATimeOut) {
  Zeilen datei;
  Zugprotokoll protokoll(datei);
  ablauf.Anmelden(protokoll);
  einst.Bedenkzeit = 1;
  Neu(9);
  for (int t = 0; t < 11; ++t) ablauf.Ticken();
  for (int l = 1; l <= 4; ++l) Nehmen(spiel.Brett2(5, l));
  spiel.AktErgebnis = spiel.Brett2(5, 5).Ergebnis;
  ablauf.Druecken({5, 5});
  ablauf.MeldungBestaetigt();
  ASSERT_EQ(datei.zeilen.size(), 8u);
  EXPECT_EQ(datei.zeilen[2], "zeit brett=1");
  EXPECT_TRUE(datei.zeilen[3].starts_with("aufgabe brett=2 ")) << datei.zeilen[3];
  const std::vector<std::string> ende(datei.zeilen.begin() + 4, datei.zeilen.end());
  EXPECT_EQ(ende, (std::vector<std::string>{"druck brett=2 feld=5,5 richtig",
                                            "meldung-auf Ben hat gewonnen!", "meldung-zu",
                                            "ende brett=2"}));
}

}  // namespace

namespace {

// The mistake help in the engine's events and the turn log: a wrong press
// with a typical mistake (1/5 + 2/5 pressed as 3/10) names it in the press
// event and its line, the message shows the missed task and the right cell,
// "&So geht's" closes the message and opens the help, closing it passes the
// turn once; a time-out's message the same.
TEST_F(Ablauf, TheHelpOfAMistakeInEventsAndTheTurnLog) {
  Zeilen datei;
  Zugprotokoll protokoll(datei);
  ablauf.Anmelden(protokoll);
  ablauf.SetzeFehlerhilfe(true);
  einst.Aufgabenart = 101;
  einst.Bedenkzeit = 1;
  Neu(5);
  // The task on show 1/5 + 2/5; a cell 3/10 to press and the answer at (4, 4).
  AufgabeSetzen(spiel.AktAufgabe, baukasten::BruchAus(0, 1, 5), baukasten::BruchAus(0, 2, 5), "+");
  BruchSetzen(spiel.AktErgebnis, 0, 3, 5);
  for (MyButton& z : spiel.Brett1.Zellen) BruchSetzen(z.Ergebnis, 9, 0, 0);
  BruchSetzen(spiel.Brett1(2, 2).Ergebnis, 0, 3, 10);
  BruchSetzen(spiel.Brett1(4, 4).Ergebnis, 0, 6, 10);  // the right value in another form
  const std::size_t ab = mitschrift.zeilen.size(), zeilen = datei.zeilen.size();
  ASSERT_EQ(ablauf.Druecken({2, 2}).art, Druck::Art::Falsch);
  const Spielmeldung* m = ablauf.OffeneMeldung();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->hinweis);
  EXPECT_EQ(m->hinweis->fehler, "nenner-addiert");
  EXPECT_EQ(m->hinweis->satz, "Vorsicht: Nenner werden beim Addieren nicht addiert.");
  EXPECT_EQ(m->hinweis->vorgelesen,
            "Schade! Das war leider falsch! Du hast drei Zehntel gewählt. Richtig ist: drei "
            "Fünftel. Vorsicht: Nenner werden beim Addieren nicht addiert.");
  EXPECT_EQ(ablauf.Loesung(), (std::pair{1, Feld{4, 4}})) << "the same value counts as right";
  ASSERT_TRUE(ablauf.Loesungsweg());
  ablauf.HilfeGeschlossen();
  EXPECT_EQ(mitschrift.Ab(ab),
            (std::vector<std::string>{"druck 1 2,2 falsch nenner-addiert", "loesung 1 4,4",
                                      "meldung-auf Schade! Das war leider falsch!", "meldung-zu",
                                      "loesung-weg 1 4,4", "weg-auf 1", "weg-zu 1", "wechsel 2",
                                      "aufgabe 2"}));
  const std::vector<std::string> log(datei.zeilen.begin() + static_cast<long>(zeilen),
                                     datei.zeilen.end());
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], "druck brett=1 feld=2,2 falsch fehler=nenner-addiert");
  EXPECT_EQ(log[3], "loesungsweg-auf brett=1");
  EXPECT_EQ(log[4], "loesungsweg-zu brett=1");
  EXPECT_TRUE(log[5].starts_with("aufgabe brett=2 ")) << log[5];

  // Ben lets the time run out: its message, confirmed; then Anna's turn.
  for (int t = 0; t < 11; ++t) ablauf.Ticken();
  m = ablauf.OffeneMeldung();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->art, Meldungsart::Zeit);
  EXPECT_FALSE(m->hinweis->gewaehlt);
  EXPECT_FALSE(ablauf.Spieler1AmZug()) << "until it is confirmed";
  ablauf.MeldungBestaetigt();
  EXPECT_TRUE(ablauf.Spieler1AmZug());
  EXPECT_EQ(datei.zeilen[datei.zeilen.size() - 4], "zeit brett=2");
  EXPECT_EQ(datei.zeilen[datei.zeilen.size() - 3], "meldung-auf Die Zeit ist um!");
}

}  // namespace
