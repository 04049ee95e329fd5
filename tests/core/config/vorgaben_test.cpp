// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's keys of tessik.cfg, a table of files as a school writes them
// (Windows-1252, CR LF): what each key gives, what a bad value falls back to,
// and the German note that says so. The catalogue is the program's own.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/config/konfiguration.h"
#include "core/exercises/katalog.h"
#include "core/game/spielwerte.h"
#include "tests/support/umgebung.h"

namespace {

using Codes = std::vector<std::int32_t>;
using enum Zahlenraumstufe;

// The codes stand in the catalogue's order, which is not ascending: 123 and 124 come before 122.
// The expected lists are compared element by element, so sorting this one would break the case
// "grundlagen, PLUS".
const Codes kGrundlagen = {120, 123, 124, 122, 121, 110, 111, 131, 132};
// Serves two spellings of the same choice: the menu name "Plus" and the range "101-104" both have
// to come out as these four codes.
const Codes kPlus = {101, 102, 103, 104};
// Expected from the range "1-99999999999", whose ends need not be codes themselves and whose upper
// end may exceed 32 bits. A kind added to the catalogue must be entered here at its catalogue
// position, or that case fails.
const Codes kAlle = {120, 123, 124, 122, 121, 110, 111, 131, 132, 101, 102, 103, 104, 201,
                     202, 203, 204, 301, 302, 303, 401, 402, 403, 150, 151, 152, 153};

// Takes the first list by value, so the shared constants stay as they are. It neither sorts nor
// drops duplicates: the caller passes the parts in catalogue order and without overlap. Und(kPlus,
// {403}) gives 101, 102, 103, 104, 403, the result expected for "403,Plus,102,403".
Codes Und(Codes a, const Codes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What a file should give; the defaults are a file without the keys.
struct Erwartet {
  // No value means that the file restricts nothing, which is different from an empty list:
  // "Aufgabenarten=,;," names no kind, yet expects no value here plus a note, not an offer of
  // nothing. The cases fill this struct with designated initializers, so they must name the fields
  // in the order declared here; moving a field stops the table from compiling.
  std::optional<Codes> arten{};
  // Also what an unknown word falls back to: "riesig" expects Mittel and a note.
  Zahlenraumstufe stufe = Mittel;
  // Empty means not chosen, which keeps 0 free as a real thinking time without a limit. A value
  // out of range, such as -1 or 3601 seconds or speed 8, is expected to leave the field empty and
  // not to be clamped to the nearest bound.
  std::optional<std::int32_t> bedenkzeit{}, cursortempo{};
  Kuerzvorgabe kuerzen = Kuerzvorgabe::Fragen;
  // While the opponent is Frei, "Festlegen=Gegner" has nothing to fix: the field is then missing
  // from fest and a note says why.
  Gegnervorgabe gegner = Gegnervorgabe::Frei;
  // Compared in order and without repeats: "bedenkzeit,Gegner,BEDENKZEIT" gives Bedenkzeit, then
  // Gegner.
  std::vector<Festfeld> fest{};
  // A word that is neither ja, nein nor a server, such as "immer", leaves this at Frei with a
  // note.
  Protokollvorgabe protokoll = Protokollvorgabe::Frei;
  // Stays on unless the value is nein in any case; "aus" does not switch it off but produces a
  // note.
  bool fehlerhilfe = true;
  // Filled in the cases that expect Schulserver, with upper and lower case kept as in the file,
  // although the scheme is recognised in any case.
  std::string server{};
  // Whole strings in a fixed order, so a change of wording in the program needs the same change in
  // the table. The order is that of the keys, not of the lines: Festlegen written before
  // Zahlenraum still gets its note second. A key given twice is judged by its last line alone, so
  // "30s" followed by 3601 yields one note, about 3601. A long value is quoted up to 40 characters
  // and then an ellipsis.
  std::vector<std::string> hinweise{};
};

struct Fall {
  // The description shown when a case fails. The generated test names carry just an index, which
  // shifts when a case is inserted further up.
  const char* was;
  // An empty string is a file of no bytes, which is a case of its own. In the literals a hex
  // escape takes in every hex digit that follows, hence the split in "\x96" "102": unsplit, the
  // digits of 102 would become part of the escape.
  std::optional<std::string> datei;  ///< Windows-1252 bytes; none: no file at all
  // Written as {} where the file should change nothing and cause no note.
  Erwartet erwartet;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Fall.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.was; }

// GoogleTest builds a new fixture for each parameter, so every case gets its own Arbeitsordner and
// no tessik.cfg is left over from the case before.
class Vorgabendatei : public ::testing::TestWithParam<Fall> {
 protected:
  Arbeitsordner ordner;
};

// Writes the case's bytes, reads them back through VorgabenLesen and compares the result field by
// field. The checks are EXPECT and not ASSERT, so one run shows every field that is wrong in a
// case. A new field in Vorgaben needs a field in Erwartet and a line here, or no case will notice
// it.
TEST_P(Vorgabendatei, GivesItsChoicesAndNotesWhatCannotCount) {
  const Fall& f = GetParam();
  // Without a value nothing is written, so the reader has to cope with a missing file and give the
  // defaults.
  if (f.datei) ordner.Schreiben("tessik.cfg", *f.datei);
  // The reader gets the same bare name that was passed to Schreiben, so it depends on ordner still
  // being alive. The directory of the catalogue is what lets menu names and ranges be resolved to
  // codes.
  const Vorgaben v = VorgabenLesen("tessik.cfg", KatalogVerzeichnis());
  const Erwartet& e = f.erwartet;
  // Compares the optionals themselves: a missing list and an empty one count as different.
  EXPECT_EQ(v.Aufgabenarten, e.arten);
  EXPECT_EQ(v.Zahlenraum, e.stufe);
  EXPECT_EQ(v.Bedenkzeit, e.bedenkzeit);
  EXPECT_EQ(v.Cursortempo, e.cursortempo);
  EXPECT_EQ(v.Kuerzen, e.kuerzen);
  EXPECT_EQ(v.Gegner, e.gegner);
  EXPECT_EQ(v.Festgelegt, e.fest);
  EXPECT_EQ(v.Protokoll, e.protokoll);
  EXPECT_EQ(v.Fehlerhilfe, e.fehlerhilfe);
  EXPECT_EQ(v.ProtokollServer, e.server);
  EXPECT_EQ(v.Hinweise, e.hinweise);
  // Angeboten follows the list; without one, every kind of the catalogue.
  for (const Aufgabenart& art : Aufgabenarten()) {
    // The missing list has to be tested first, since e.arten is dereferenced right after it. With
    // {101, 102, 201} expected, 102 must be offered and 103 must not.
    const bool angeboten =
        !e.arten || std::find(e.arten->begin(), e.arten->end(), art.Code) != e.arten->end();
    EXPECT_EQ(v.Angeboten(art.Code), angeboten) << art.Code;
  }
}

// Ends the notes for an Aufgabenarten value with nothing usable in it. If some entries remain
// valid, as in "101-104,999,Divison", the note ends with a different sentence. It is a std::string
// so that a literal can be joined to it with +.
const std::string kAlleHinweis = "Angeboten werden alle Aufgabenarten.";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Schluessel, Vorgabendatei, ::testing::Values(
    // ------------------------------------------------ without the keys
    Fall{"no file", std::nullopt, {}},
    Fall{"empty file", "", {}},
    Fall{"only the older keys", "UserFile=schueler.txt\r\nBingoZeit=JA\r\n", {}},
    Fall{"empty values are missing keys",
         "Aufgabenarten=\r\nZahlenraum=\r\nBedenkzeit=\r\nCursortempo=\r\nKuerzen=\r\n"
         "Gegner=\r\nFestlegen=\r\nProtokoll=\r\nFehlerhilfe=\r\n", {}},
    Fall{"commented out", ";Bedenkzeit=10\r\n;Aufgabenarten=Plus\r\n", {}},

    // ------------------------------------------------ Aufgabenarten
    Fall{"codes and ranges, in catalogue order",
         "Aufgabenarten=101-104,110,120-123\r\n",
         {.arten = Codes{120, 123, 122, 121, 110, 101, 102, 103, 104}}},
    Fall{"menu names in any case", "Aufgabenarten=grundlagen, PLUS\r\n",
         {.arten = Und(kGrundlagen, kPlus)}},
    Fall{"menus and codes mixed, twice named once offered", "Aufgabenarten=403,Plus,102,403\r\n",
         {.arten = Und(kPlus, {403})}},
    // The number cleaning of the older keys would make "110,120" "110,12".
    Fall{"spaces and parentheses do not count, zeros do",
         "Aufgabenarten = (110), 120 ,130-200\r\n",
         {.arten = Codes{120, 110, 131, 132, 150, 151, 152, 153}}},
    Fall{"an en dash, as Windows-1252 writes it, and semicolons",
         "Aufgabenarten=101\x96" "102;201\r\n", {.arten = Codes{101, 102, 201}}},
    Fall{"a range over every code", "Aufgabenarten=1-99999999999\r\n", {.arten = kAlle}},
    Fall{"the menu of decimals and percentages",
         "Aufgabenarten=Dezimalzahlen,124\r\n", {.arten = Codes{124, 150, 151, 152, 153}}},
    Fall{"unknown code and word: the rest is offered",
         "Aufgabenarten=101-104,999,Divison\r\n",
         {.arten = kPlus,
          .hinweise = {"Aufgabenarten=101-104,999,Divison: „999“ ist keine Aufgabenart und "
                       "„Divison“ ist weder eine Nummer noch ein Menü. Angeboten werden nur die "
                       "übrigen Angaben."}}},
    Fall{"a range backwards", "Aufgabenarten=104-101\r\n",
         {.hinweise = {"Aufgabenarten=104-101: „104-101“ geht rückwärts. " + kAlleHinweis}}},
    Fall{"nothing valid: every kind",
         "Aufgabenarten=500-600,99999999999,-5,12-x,Bruch\r\n",
         {.hinweise = {"Aufgabenarten=500-600,99999999999,-5,12-x,Bruch: „500-600“ enthält keine "
                       "Aufgabenart, „99999999999“ ist keine Aufgabenart, „-5“ ist kein Bereich "
                       "von Nummern, „12-x“ ist kein Bereich von Nummern und „Bruch“ ist weder "
                       "eine Nummer noch ein Menü. " + kAlleHinweis}}},
    Fall{"only separators", "Aufgabenarten=,;,\r\n",
         {.hinweise = {"Aufgabenarten=,;,: " + kAlleHinweis}}},

    // ------------------------------------------------ Zahlenraum
    Fall{"klein", "Zahlenraum=klein\r\n", {.stufe = Klein}},
    Fall{"KLEIN in capitals", "Zahlenraum=KLEIN\r\n", {.stufe = Klein}},
    Fall{"mittel", "Zahlenraum=mittel\r\n", {.stufe = Mittel}},
    Fall{"groß in Windows-1252", "Zahlenraum=gro\xdf\r\n", {.stufe = Gross}},
    Fall{"GROß", "Zahlenraum=GRO\xdf\r\n", {.stufe = Gross}},
    Fall{"gross", "Zahlenraum=Gross\r\n", {.stufe = Gross}},
    Fall{"groß from a file saved as UTF-8", "Zahlenraum=gro\xc3\x9f\r\n", {.stufe = Gross}},
    Fall{"an unknown word", "Zahlenraum=riesig\r\n",
         {.hinweise = {"Zahlenraum=riesig: erlaubt sind klein, mittel und groß. Es gilt mittel."}}},

    // ------------------------------------------------ Bedenkzeit and Cursortempo
    Fall{"thinking time and speed", "Bedenkzeit=45\r\nCursortempo=7\r\n",
         {.bedenkzeit = 45, .cursortempo = 7}},
    Fall{"no limit, the longest time, the slowest pointer",
         "Bedenkzeit=0\r\nCursortempo=1\r\nBedenkzeit=3600\r\n",
         {.bedenkzeit = 3600, .cursortempo = 1}},
    Fall{"written as the settings window reads it", "Bedenkzeit=+ 4 5\r\nCursortempo=x3\r\n",
         {.bedenkzeit = 45, .cursortempo = 3}},
    Fall{"numbers out of range",
         "Bedenkzeit=-1\r\nCursortempo=8\r\n",
         {.hinweise = {"Bedenkzeit=-1: erlaubt sind ganze Sekunden von 0 (ohne Zeitlimit) bis "
                       "3600. Es gelten 30 Sekunden.",
                       "Cursortempo=8: erlaubt sind 1 (langsam) bis 7 (schnell). Es gilt die "
                       "Voreinstellung des Programms."}}},
    Fall{"no numbers", "Bedenkzeit=30s\r\nCursortempo=schnell\r\nBedenkzeit=3601\r\n",
         {.hinweise = {"Bedenkzeit=3601: erlaubt sind ganze Sekunden von 0 (ohne Zeitlimit) bis "
                       "3600. Es gelten 30 Sekunden.",
                       "Cursortempo=schnell: erlaubt sind 1 (langsam) bis 7 (schnell). Es gilt "
                       "die Voreinstellung des Programms."}}},

    // ------------------------------------------------ Protokoll
    Fall{"the log always", "Protokoll=JA\r\n", {.protokoll = Protokollvorgabe::Ja}},
    Fall{"the log never", "Protokoll = Nein\r\n",
         {.protokoll = Protokollvorgabe::Nein}},
    Fall{"the school's server, its address as written",
         "Protokoll=PostgreSQL://Schule.example/Telvarin?sslmode=require\r\n",
         {.protokoll = Protokollvorgabe::Schulserver,
          .server = "PostgreSQL://Schule.example/Telvarin?sslmode=require"}},
    Fall{"the school's server on a socket folder, with its parameters",
         "Protokoll=postgresql:///telvarin?host=/tmp/telvarin-pg-Ab1234&port=5433&user=anna.k"
         "&passfile=/tmp/telvarin-pg-Ab1234/pgpass&connect_timeout=3\r\n",
         {.protokoll = Protokollvorgabe::Schulserver,
          .server = "postgresql:///telvarin?host=/tmp/telvarin-pg-Ab1234&port=5433&user=anna.k"
                    "&passfile=/tmp/telvarin-pg-Ab1234/pgpass&connect_timeout=3"}},
    Fall{"the school's server by a libpq service", "Protokoll = service=telvarin\r\n",
         {.protokoll = Protokollvorgabe::Schulserver, .server = "service=telvarin"}},
    Fall{"neither a word nor a server", "Protokoll=immer\r\n",
         {.hinweise = {"Protokoll=immer: erlaubt sind ja, nein und die Adresse eines "
                       "Schulservers (postgresql://…). Ob ein Übungsprotokoll geführt wird, "
                       "entscheidet jede Schülerin und jeder Schüler selbst."}}},

    // ------------------------------------------------ Kuerzen and Gegner
    Fall{"reduce always, against another pupil", "Kuerzen=JA\r\nGegner=mensch\r\n",
         {.kuerzen = Kuerzvorgabe::Ja, .gegner = Gegnervorgabe::Mensch}},
    Fall{"never reduce, against the computer", "Kuerzen=nein\r\nGegner=Computer\r\n",
         {.kuerzen = Kuerzvorgabe::Nein, .gegner = Gegnervorgabe::Computer}},
    Fall{"as without the keys", "Kuerzen=fragen\r\nGegner=frei\r\n", {}},
    Fall{"unknown words", "Kuerzen=vielleicht\r\nGegner=Roboter\r\n",
         {.hinweise = {"Kuerzen=vielleicht: erlaubt sind fragen, ja und nein. Es gilt fragen.",
                       "Gegner=Roboter: erlaubt sind frei, Computer und Mensch. Es gilt frei."}}},

    // ------------------------------------------------ Fehlerhilfe
    Fall{"the mistake help off", "Fehlerhilfe=NEIN\r\n", {.fehlerhilfe = false}},
    Fall{"the mistake help on, as without the key", "Fehlerhilfe = ja\r\n", {}},
    Fall{"the last line counts", "Fehlerhilfe=nein\r\nFehlerhilfe=ja\r\n", {}},
    Fall{"an unknown word: on", "Fehlerhilfe=aus\r\n",
         {.hinweise = {"Fehlerhilfe=aus: erlaubt sind ja und nein. Es gilt ja."}}},

    // ------------------------------------------------ Festlegen
    Fall{"fixed fields, each once", "Gegner=Mensch\r\nFestlegen=bedenkzeit,Gegner,BEDENKZEIT\r\n",
         {.gegner = Gegnervorgabe::Mensch, .fest = {Festfeld::Bedenkzeit, Festfeld::Gegner}}},
    Fall{"the pointer fixed at its start value", "Cursortempo=5\r\nFestlegen=Cursortempo\r\n",
         {.cursortempo = 5, .fest = {Festfeld::Cursortempo}}},
    Fall{"a free opponent and an unknown field cannot be fixed",
         "Festlegen=Gegner,Name,Bedenkzeit\r\n",
         {.fest = {Festfeld::Bedenkzeit},
          .hinweise = {"Festlegen=Gegner,Name,Bedenkzeit: „Gegner“ ist frei (es fehlt "
                       "Gegner=Computer oder Gegner=Mensch) und „Name“ lässt sich nicht festlegen. "
                       "Das fällt weg; festlegen lassen sich Bedenkzeit, Cursortempo und Gegner."}}},

    // ------------------------------------------------ the file's rules
    Fall{"a class's file: comments, CR LF, keys in any case, the last line counts",
         "; Klasse 6b, Herr Beispiel\r\n"
         "UserFile=schueler.txt\r\n"
         "AUFGABENARTEN=Plus\r\n"
         "Bedenkzeit=20\r\n"
         "(Bedenk zeit)=60\r\n"
         "zahlenraum=klein\r\n"
         "Kuerzen=ja\r\n"
         "Festlegen=Bedenkzeit\r\n",
         {.arten = kPlus, .stufe = Klein, .bedenkzeit = 60, .kuerzen = Kuerzvorgabe::Ja,
          .fest = {Festfeld::Bedenkzeit}}},
    Fall{"a later empty line takes a key back", "Bedenkzeit=60\nBedenkzeit=\n", {}},
    Fall{"lines ended by CR alone", "Zahlenraum=gro\xdf\rGegner=Mensch\rFestlegen=Gegner\r",
         {.stufe = Gross, .gegner = Gegnervorgabe::Mensch, .fest = {Festfeld::Gegner}}},
    Fall{"notes in the order of the keys, the value quoted short and without control characters",
         "Festlegen=Uhr\r\nZahlenraum=\x01" "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz\r\n",
         {.hinweise = {"Zahlenraum=abcdefghijklmnopqrstuvwxyzabcdefghijklmn…: erlaubt sind "
                       "klein, mittel und groß. Es gilt mittel.",
                       "Festlegen=Uhr: „Uhr“ lässt sich nicht festlegen. Das fällt weg; "
                       "festlegen lassen sich Bedenkzeit, Cursortempo und Gegner."}}}),
    [](const ::testing::TestParamInfo<Fall>& info) { return "Datei" + std::to_string(info.index); });
// clang-format on

// The values as they are written, not as numbers: the older keys' cleaning
// of numbers takes zeros off a list.
TEST(CfgText, KeepsZerosAndSignsThatTheNumberCleaningDrops) {
  Arbeitsordner ordner;
  // The first line mixes what should vanish (spaces, parentheses) with what should stay (the plus
  // sign, the zeros). The second has a value one character over the limit.
  ordner.Schreiben("tessik.cfg", "Aufgabenarten = +0110, (120)\r\nLang=" +
                                     std::string(kLaengsterWert + 1, 'x') + "\r\n");
  // From "+0110, (120)" just the spaces and parentheses go, so the code 120 survives as a list
  // entry.
  EXPECT_EQ(CfgText("tessik.cfg", "Aufgabenarten"), "+0110,120");
  // The same line read with the number cleaning loses its final zero, and 120 becomes 12. That is
  // why a list of codes must be read with CfgText.
  EXPECT_EQ(CfgWert("tessik.cfg", "Aufgabenarten"), "+0110,12");
  // The value is dropped as a whole and not cut to the permitted length.
  EXPECT_EQ(CfgText("tessik.cfg", "Lang"), "");  // too long to count
  // A missing key gives the same empty string as an overlong value, so a caller cannot tell the
  // two apart by the result.
  EXPECT_EQ(CfgText("tessik.cfg", "Fehlt"), "");
}

// The settings start from the choices once the names are set; what is not
// chosen stays as it was.
TEST(VorgabenAnwenden, SetsTheStartValuesChosen) {
  // One object goes through the three calls below, so each step starts from what the previous one
  // left behind.
  Spieleinstellungen einst;
  einst.Spieler1 = "Anna";
  einst.Spieler2 = "PC";
  // Set to true so that a call which wrongly resets it to false would show.
  einst.ErgebnisKuerzen = true;
  // With nothing chosen, the names and the reducing setting must come through untouched.
  VorgabenAnwenden(Vorgaben{}, einst);
  // The same 30 seconds that the note on a bad Bedenkzeit announces.
  EXPECT_EQ(einst.Bedenkzeit, 30);
  EXPECT_EQ(einst.Cursortempo, 1);
  EXPECT_EQ(einst.Zahlenraum, Mittel);
  EXPECT_TRUE(einst.ErgebnisKuerzen);
  EXPECT_EQ(einst.Spieler2, "PC");

  Vorgaben v;
  // Zero is a choice here, not an absence: code that tested the number instead of the optional
  // would leave the 30 standing.
  v.Bedenkzeit = 0;
  v.Cursortempo = 6;
  v.Zahlenraum = Gross;
  v.Kuerzen = Kuerzvorgabe::Nein;
  // Choosing a human opponent replaces the second name, so "PC" turns into "Mensch" while the
  // first player's name stays.
  v.Gegner = Gegnervorgabe::Mensch;
  VorgabenAnwenden(v, einst);
  EXPECT_EQ(einst.Bedenkzeit, 0);
  EXPECT_EQ(einst.Cursortempo, 6);
  EXPECT_EQ(einst.Zahlenraum, Gross);
  EXPECT_FALSE(einst.ErgebnisKuerzen);
  EXPECT_EQ(einst.Spieler1, "Anna");
  EXPECT_EQ(einst.Spieler2, "Mensch");  // to be named before the first game

  // The other choices in v remain set; these two change, turning reducing from off back to on.
  v.Kuerzen = Kuerzvorgabe::Ja;
  v.Gegner = Gegnervorgabe::Computer;
  VorgabenAnwenden(v, einst);
  EXPECT_TRUE(einst.ErgebnisKuerzen);
  // The name is still the one from the call before: Computer leaves Spieler2 alone and does not
  // put "PC" back.
  EXPECT_EQ(einst.Spieler2, "Mensch");  // the computer's seat is the title window's to set
}

}  // namespace
