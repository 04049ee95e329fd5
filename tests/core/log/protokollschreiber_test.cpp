// SPDX-License-Identifier: GPL-3.0-or-later
// The practice log's listener on the real engine: a seeded game of every kind
// of the catalogue, a person against the computer pressing right and wrong,
// passing, asking for help and letting the time run out, yields in a real
// SQLite file exactly the person's turns its turn log shows, with the values
// pressed, the right answers and the thinking times of a test clock.
#include "core/log/protokollschreiber.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/exercises/katalog.h"
#include "core/game/protokoll.h"
#include "core/game/spielablauf.h"
#include "core/log/sqlitespeicher.h"
#include "tests/core/log/speicherhilfe.h"

namespace {

using namespace protokolltest;

// Drives whole games through Spielablauf with two listeners attached, a turn log kept in memory
// and a Protokollschreiber that stores into SQLite. The test notes each answer of the person as an
// expected record before carrying it out, and after the game compares the stored records with both
// the turn log and those notes. The clock is a plain variable that moves only when the test moves
// it, so thinking times can be compared exactly. Two shorter tests cover a game without a person
// and the text made from a task.
class Zeilen final : public Protokoll {
 public:
  // Copies the text, since a string_view does not own the characters it points to.
  void Zeile(std::string_view zeile) override { zeilen.emplace_back(zeile); }
  std::vector<std::string> zeilen;
};

// What the turn log shows of a person's turn.
struct Gezeigt {
  int brett = 0;
  Handlung handlung = Handlung::Gedrueckt;
  // Stays empty for help, which is neither right nor wrong.
  std::optional<bool> richtig;
  bool operator==(const Gezeigt&) const = default;
};

// An "aufgabe" line sets the board and whether a person is to move, and both hold for the lines
// after it until the next one. Lines before the first task are skipped because person starts as
// false.
std::vector<Gezeigt> PersonenzuegeImZugprotokoll(const std::vector<std::string>& zeilen) {
  std::vector<Gezeigt> zuege;
  bool person = false;
  int brett = 0;
  for (const std::string& z : zeilen) {
    std::istringstream woerter(z);
    std::string wort, b, rest;
    woerter >> wort >> b >> rest;
    if (wort == "aufgabe") {
      person = z.ends_with("computer=0");
      // Takes the last character as the board, so a second word "brett=2" gives 2; this needs a
      // one-digit number.
      brett = b.back() - '0';
    } else if (!person) {
      continue;
    } else if (wort == "druck") {
      zuege.push_back({brett, Handlung::Gedrueckt, z.ends_with("richtig")});
    } else if (wort == "pass") {
      zuege.push_back({brett, Handlung::Gepasst, rest == "richtig"});
    } else if (wort == "zeit") {
      zuege.push_back({brett, Handlung::Zeit, false});
    } else if (wort == "hilfe-auf") {
      zuege.push_back({brett, Handlung::Hilfe, std::nullopt});
    }
  }
  return zuege;
}

// The order matters: a random number from 0 to 4 is cast to this type, and the value is also the
// index into getan.
enum class Tun { RichtigDruecken, FalschDruecken, Passen, Hilfe, ZeitAblaufen };

TEST(Protokollschreiber, ASeededGameOfEveryKindGivesTheTurnsOfItsTurnLog) {
  Arbeitsordner ordner;
  // Both test clocks read this one variable by reference, so a single addition moves the thinking
  // time and the time of day together.
  std::int64_t uhr = 1000;
  const Protokolluhren testuhren{[&] { return uhr; },
                                 [&] { return Um(1'800'000'000'000 + uhr); }};
  // Created once outside the loops with a fixed seed, so the answers differ from game to game but
  // repeat from run to run.
  std::mt19937 wahl(2024);
  int getan[5] = {};
  for (const Aufgabenart& art : Aufgabenarten()) {
    for (const bool personZuerst : {true, false}) {
      SCOPED_TRACE(std::to_string(art.Code) + (personZuerst ? " person first" : " PC first"));
      // Each game gets a file of its own, with "a" or "b" after the kind's code, which is why
      // exactly one game is expected in it below.
      const std::string datei =
          (ordner.Pfad() / (std::to_string(art.Code) + (personZuerst ? "a" : "b"))).string();
      Spielzustand spiel;
      Spieleinstellungen einst;
      einst.Spieler1 = personZuerst ? "Mia Muster" : "PC";
      einst.Spieler2 = personZuerst ? "PC" : "Mia Muster";
      einst.Aufgabenart = art.Code;
      einst.Bedenkzeit = 1;
      einst.ErgebnisKuerzen = art.Code % 2 == 1;
      Zufall zufall;
      Spielablauf ablauf(spiel, einst, zufall);
      Zeilen zeilen;
      Zugprotokoll zugprotokoll(zeilen);
      SqliteSpeicher speicher(datei);
      Protokollschreiber schreiber(speicher, "mmuster", testuhren);
      // Both listeners are attached before the game starts, so that they see the same turns.
      ablauf.Anmelden(zugprotokoll);
      ablauf.Anmelden(schreiber);
      ablauf.Gezeigt();
      zufall.Seed(art.Code);
      ablauf.NeuesSpiel();
      ablauf.NeueAufgabe();

      std::vector<Zugsatz> erwartet;  // what the test did, in the fields the test knows
      for (int runde = 0; !spiel.SpielAus; ++runde) {
        // Ends the test if a game never finishes, instead of looping for ever.
        ASSERT_LT(runde, 1000);
        if (ablauf.OffeneMeldung()) {
          ablauf.MeldungBestaetigt();
          continue;
        }
        ASSERT_TRUE(ablauf.NimmtEingabe());
        // Keeps the last free cell of each sort; either stays empty if the board has none, and the
        // choice below then falls back to passing.
        std::optional<Feld> richtig, falsch;
        for (const MyButton& z : ablauf.BrettAmZug().Zellen) {
          if (!z.Frei) continue;
          (Passt(z.Ergebnis, spiel.AktErgebnis) ? richtig : falsch) = z.Ort;
        }
        Tun tun = static_cast<Tun>(wahl() % 5);
        if ((tun == Tun::RichtigDruecken && !richtig) || (tun == Tun::FalschDruecken && !falsch))
          tun = Tun::Passen;
        ++getan[static_cast<int>(tun)];
        // From 100 to 9099 ms. The clock moves before the answer is given, so this is the thinking
        // time to be recorded, and later turns get strictly later times.
        const std::int32_t bedacht = 100 + static_cast<std::int32_t>(wahl() % 9000);
        uhr += bedacht;
        Zugsatz z;
        // Task and solution are copied into the expected record before the answer is carried out,
        // because answering moves the game on.
        const Zug& zug = ablauf.AktuellerZug();
        z.brett = zug.brett;
        z.anzeigename = "Mia Muster";
        z.anmeldename = "mmuster";  // the one person, on whichever board
        const Aufgabentext t = AufgabeAlsText(art.Code, zug);
        z.aufgabe = t.text;
        z.zahl1 = t.zahl1;
        z.zahl2 = t.zahl2;
        z.op = t.op;
        z.bildart = t.bildart;
        z.loesung = AlsProtokollzahl(spiel.AktErgebnis);
        z.bedenkzeitMs = bedacht;
        switch (tun) {
          case Tun::RichtigDruecken:
          case Tun::FalschDruecken: {
            const Feld f = tun == Tun::RichtigDruecken ? *richtig : *falsch;
            z.wert = AlsProtokollzahl(ablauf.Zelle(f).Ergebnis);
            z.handlung = Handlung::Gedrueckt;
            erwartet.push_back(z);
            ablauf.Druecken(f);
            break;
          }
          case Tun::Passen:
            z.handlung = Handlung::Gepasst;
            erwartet.push_back(z);
            ASSERT_TRUE(ablauf.Passen());
            break;
          case Tun::Hilfe:
            z.handlung = Handlung::Hilfe;
            erwartet.push_back(z);
            ASSERT_TRUE(ablauf.HilfeOeffnen());
            ablauf.HilfeGeschlossen();
            break;
          case Tun::ZeitAblaufen:
            z.handlung = Handlung::Zeit;
            erwartet.push_back(z);
            // Ticking does not move the test clock, so the expected thinking time stays bedacht
            // and not the one second of the limit.
            while (ablauf.Ticken() == Tick::Weiter) {
            }
            break;
        }
      }
      speicher.Abwarten();
      std::vector<Zugsatz> gelesen;
      speicher.AlleZuege([&](const Zugsatz& z) { gelesen.push_back(z); });
      const std::vector<Gezeigt> gezeigt = PersonenzuegeImZugprotokoll(zeilen.zeilen);
      // These are ASSERTs because the loop below uses one index for all three lists.
      ASSERT_EQ(gelesen.size(), gezeigt.size()) << "one record per person's turn of the turn log";
      ASSERT_EQ(gelesen.size(), erwartet.size());
      const std::vector<Spielsatz> spiele = speicher.AlleSpiele();
      ASSERT_EQ(spiele.size(), 1u);
      EXPECT_EQ(spiele[0].art, art.Code);
      EXPECT_EQ(spiele[0].gegner, Gegnerart::Computer);
      EXPECT_EQ(spiele[0].kuerzen, einst.ErgebnisKuerzen);
      EXPECT_EQ(spiele[0].bedenkzeitS, 1);
      ASSERT_TRUE(zeilen.zeilen.back().starts_with("ende brett="));
      // The last character of the last line is the winner's board: "ende brett=2" gives 2.
      EXPECT_EQ(spiele[0].sieger, zeilen.zeilen.back().back() - '0');
      EXPECT_EQ(spiele[0].ende, Um(1'800'000'000'000 + uhr));
      for (std::size_t i = 0; i < gelesen.size(); ++i) {
        SCOPED_TRACE("turn " + std::to_string(i + 1));
        const Zugsatz& g = gelesen[i];
        EXPECT_EQ((Gezeigt{g.brett, g.handlung, g.richtig}), gezeigt[i]);
        Zugsatz e = erwartet[i];
        // Id, game and time are not known to the test beforehand and are taken from what was read;
        // the number counts from 1. The comparison then covers the other fields of the record at
        // once.
        e.id = g.id;
        e.spiel = spiele[0].id;
        e.nr = static_cast<std::int32_t>(i) + 1;
        e.zeit = g.zeit;
        e.art = art.Code;
        e.richtig = g.richtig;  // from the turn log, compared above
        EXPECT_EQ(g, e);
        EXPECT_EQ(g.id.size(), 32u);
        EXPECT_FALSE(g.aufgabe.empty());
        if (i > 0) {
          EXPECT_GT(g.zeit.utcMs, gelesen[i - 1].zeit.utcMs);
        }
      }
    }
  }
  // Counted over all games and after the fallback to passing, so each kind of answer was really
  // carried out at least 21 times.
  for (int i = 0; i < 5; ++i) EXPECT_GT(getan[i], 20) << "each answer was tried: " << i;
}

// The computer against itself (the automatic play) is nobody's practice.
TEST(Protokollschreiber, AGameWithoutAPersonIsNotRecorded) {
  Arbeitsordner ordner;
  const std::string datei = (ordner.Pfad() / "p.sqlite").string();
  Spielzustand spiel;
  Spieleinstellungen einst;
  einst.Spieler1 = einst.Spieler2 = "PC";
  einst.Aufgabenart = (*Aufgabenarten().begin()).Code;
  Zufall zufall;
  Spielablauf ablauf(spiel, einst, zufall);
  SqliteSpeicher speicher(datei);
  Protokollschreiber schreiber(speicher, "mmuster");
  ablauf.Anmelden(schreiber);
  ablauf.Gezeigt();
  zufall.Seed(1);
  ablauf.NeuesSpiel();
  ablauf.NeueAufgabe();
  // Nobody presses anything here: the computer's moves have run by the time NeueAufgabe returns,
  // and what remains is a message to confirm.
  ASSERT_NE(ablauf.OffeneMeldung(), nullptr) << "the game ran to its end";
  ablauf.MeldungBestaetigt();
  ASSERT_TRUE(spiel.SpielAus);
  speicher.Abwarten();
  // The file must not exist at all, so opening the store alone may not create it.
  EXPECT_FALSE(std::filesystem::exists(datei));
}

TEST(Protokollschreiber, TheTaskAsText) {
  Zug zug;
  BruchSetzen(zug.aufgabe.Bruch1, 0, 3, 4);
  BruchSetzen(zug.aufgabe.Bruch2, 1, 1, 2);
  zug.aufgabe.OpText = " + ";
  struct Fall {
    std::int32_t art;
    std::string text;
  };
  const Aufgabenart* bild = nullptr;
  const Aufgabenart* zeile = nullptr;
  // Keeps the last kind of each sort; which one it is does not matter to the checks.
  for (const Aufgabenart& a : Aufgabenarten()) (a.IstBildart() ? bild : zeile) = &a;
  ASSERT_TRUE(bild && zeile);
  EXPECT_EQ(AufgabeAlsText(zeile->Code, zug).text, "3/4 + 1 1/2");
  BruchSetzen(zug.aufgabe.Bruch1, 0, 0, 5);
  // " + " brings its own spaces and this operator has none, yet the text must have exactly one
  // space before the number.
  zug.aufgabe.OpText = "Kürze";
  const Aufgabentext ohneLinks = AufgabeAlsText(zeile->Code, zug);
  EXPECT_EQ(ohneLinks.text, "Kürze 1 1/2") << "an empty operand is drawn as nothing";
  EXPECT_EQ(ohneLinks.bildart, std::nullopt);
  BruchSetzen(zug.bild, 0, 5, 8);
  zug.bild.Bildart = kTorteAmStueck;
  const Aufgabentext b = AufgabeAlsText(bild->Code, zug);
  EXPECT_EQ(b.text, "Bild von 5/8");
  // A picture task hands over the fraction of its picture as the first number.
  EXPECT_EQ(b.zahl1, (Protokollzahl{0, 5, 8}));
  EXPECT_EQ(b.bildart, kTorteAmStueck);
  // A whole number has no fraction part, so the zero denominator is never written.
  EXPECT_EQ(ZahlText({2, 0, 0}), "2");
  EXPECT_EQ(ZahlText({0, -1, 3}), "-1/3");
}

}  // namespace
