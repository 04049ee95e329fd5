// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/befehlszeile.h"

#include <QApplication>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "core/exercises/katalog.h"
#include "gui/print/druck.h"

namespace {

// Reads the command line for printing, checks it and writes the PDF it asks for without showing a
// window. DruckbefehlAusfuehren copies the arguments and hands them to BefehlLesen, which sorts
// them into a Druckbefehl: the game, the help text, an error line or a complete job. A job goes on
// to a trial opening of the target, then Qt starts, the pages are laid out and PdfSchreiben writes
// them. Mistakes travel as values of kind Fehler, so bad arguments end the run before a
// QApplication exists.
const std::vector<std::string> kOptionen = {"--arbeitsblatt", "--bingokarten", "--anzahl",
                                            "--saat",         "--kuerzen",     "--ohne-loesungen",
                                            "--pdf",          "--zahlenraum",  "--folien",
                                            "--help",         "-h"};

// Decides between game and printing: one exact match anywhere on the line makes BefehlLesen parse
// all of it. An option handled in its loop but absent from kOptionen would start the game when
// given alone.
bool IstOption(const std::string& a) {
  return std::find(kOptionen.begin(), kOptionen.end(), a) != kOptionen.end();
}

// Takes the text only as a whole: from_chars must succeed and stop at the very end. "20" gives 20;
// "20a", " 20", "+20" and the empty text give nothing, and so does a number too large for Zahl. An
// unsigned Zahl also refuses "-5".
template <class Zahl>
std::optional<Zahl> ZahlLesen(const std::string& text) {
  Zahl wert{};
  const char* ende = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), ende, wert);
  if (ec != std::errc() || p != ende || text.empty()) return std::nullopt;
  return wert;
}

std::string BekannteArten() {
  std::string liste;
  for (const Aufgabenart& art : Aufgabenarten()) liste += (liste.empty() ? "" : ", ") + std::to_string(art.Code);
  return liste;
}

Druckbefehl Fehler(std::string text) {
  Druckbefehl b;
  b.was = Druckbefehl::Was::Fehler;
  b.fehler = std::move(text);
  return b;
}

// The kinds of "101,102": codes of the catalogue, in the order given.
std::optional<std::vector<std::int32_t>> ArtenLesen(const std::string& text, std::string& fehler) {
  // Each round cuts out the piece between von and the next comma. For "101,102" the first round
  // has bis = 3 and goes on at 4; the second finds no comma, takes the rest and ends the loop. A
  // trailing comma leaves an empty last piece, which is refused as an unknown kind. Repeated codes
  // stay in the list.
  std::vector<std::int32_t> arten;
  std::size_t von = 0;
  while (true) {
    const std::size_t bis = text.find(',', von);
    const std::string teil = text.substr(von, bis == std::string::npos ? std::string::npos : bis - von);
    const auto code = ZahlLesen<std::int32_t>(teil);
    // Codes are checked against the catalogue here because the page layout dereferences
    // ArtZuCode's result without asking again.
    if (!code || ArtZuCode(*code) == nullptr) {
      fehler = "unbekannte Aufgabenart „" + teil + "“; bekannt sind " + BekannteArten() + ".";
      return std::nullopt;
    }
    arten.push_back(*code);
    if (bis == std::string::npos) break;
    von = bis + 1;
  }
  return arten;
}

}  // namespace

// Works in two stages: the loop gathers the raw texts in any order, then the checks below run in a
// fixed order and the first one that fails decides the message. Numbers and kinds are read only
// after the loop, since their limits depend on which of the two jobs was asked for.
Druckbefehl BefehlLesen(const std::vector<std::string>& argumente, std::uint32_t saat) {
  // With no printing option on the line the default Druckbefehl is returned, whose kind is Spiel.
  // So "test" starts the game, while "test --kuerzen" is parsed and refused at "test".
  if (std::none_of(argumente.begin(), argumente.end(), IstOption)) return {};
  Druckbefehl b;
  std::optional<std::string> arbeitsblatt, bingokarten, anzahl, saatText, pdf, zahlenraum;
  bool kuerzen = false, ohneLoesungen = false, folien = false;
  for (std::size_t i = 0; i < argumente.size(); ++i) {
    const std::string& a = argumente[i];
    // Help wins over whatever follows it, but a mistake further left has already returned its
    // error.
    if (a == "--help" || a == "-h") {
      b.was = Druckbefehl::Was::Hilfe;
      return b;
    }
    if (a == "--kuerzen") {
      kuerzen = true;
      continue;
    }
    if (a == "--ohne-loesungen") {
      ohneLoesungen = true;
      continue;
    }
    if (a == "--folien") {
      folien = true;
      continue;
    }
    // Points at the variable that belongs to the option, so the checks for a missing value and for
    // a repeated option are written once for all options that take a value.
    std::optional<std::string>* wert = a == "--arbeitsblatt" ? &arbeitsblatt
                                       : a == "--bingokarten" ? &bingokarten
                                       : a == "--anzahl"      ? &anzahl
                                       : a == "--saat"        ? &saatText
                                       : a == "--pdf"         ? &pdf
                                       : a == "--zahlenraum"  ? &zahlenraum
                                                              : nullptr;
    if (wert == nullptr) {
      return Fehler("unbekanntes Argument „" + a + "“ (telvarin --help zeigt, was geht).");
    }
    // A value may start with a single dash but not with two: "--pdf --saat" is reported as a
    // missing value, whereas "--anzahl -5" passes here and fails at the range check.
    if (i + 1 >= argumente.size() || argumente[i + 1].starts_with("--")) {
      return Fehler(a + " braucht einen Wert (telvarin --help zeigt, was geht).");
    }
    // Must come before the assignment that steps i onto the value; the loop's own ++i then moves
    // past it. The flags without a value may be repeated, as they only set a bool.
    if (wert->has_value()) return Fehler(a + " ist doppelt angegeben.");
    *wert = argumente[++i];
  }
  // Equal answers mean that both jobs were given or neither. From here on exactly one of the two
  // holds a value, so the code after the worksheet's branch can use bingokarten unchecked.
  if (arbeitsblatt.has_value() == bingokarten.has_value()) {
    return Fehler("Bitte genau eines angeben: --arbeitsblatt ART oder --bingokarten ART.");
  }
  if (!pdf || pdf->empty()) return Fehler("--pdf DATEI fehlt: wohin soll das PDF geschrieben werden?");
  b.pdf = *pdf;
  // Overwrites the seed passed in, which otherwise stays as the default. Zero is a valid seed like
  // the rest.
  if (saatText) {
    const auto s = ZahlLesen<std::uint32_t>(*saatText);
    if (!s) return Fehler("--saat erwartet eine Zahl von 0 bis 4294967295, nicht „" + *saatText + "“.");
    saat = *s;
  }
  Zahlenraumstufe stufe = Zahlenraumstufe::Mittel;
  if (zahlenraum) {
    if (*zahlenraum == "klein") {
      stufe = Zahlenraumstufe::Klein;
    } else if (*zahlenraum == "gross" || *zahlenraum == "groß") {
      stufe = Zahlenraumstufe::Gross;
    } else if (*zahlenraum != "mittel") {
      return Fehler("--zahlenraum erwartet klein, mittel oder groß, nicht „" + *zahlenraum + "“.");
    }
  }
  // Stays empty without --anzahl, because the default differs: 20 tasks for a sheet, 30 cards for
  // bingo.
  std::optional<int> n;
  if (anzahl) {
    n = ZahlLesen<int>(*anzahl);
    if (!n) return Fehler("--anzahl erwartet eine Zahl, nicht „" + *anzahl + "“.");
  }
  std::string fehler;
  if (arbeitsblatt) {
    const auto arten = ArtenLesen(*arbeitsblatt, fehler);
    if (!arten) return Fehler(fehler);
    const int anzahlBlatt = n.value_or(20);
    if (anzahlBlatt < kBlattMindestens || anzahlBlatt > kBlattHoechstens) {
      return Fehler("--anzahl muss für ein Arbeitsblatt zwischen " + std::to_string(kBlattMindestens) +
                    " und " + std::to_string(kBlattHoechstens) + " liegen, nicht " +
                    std::to_string(anzahlBlatt) + ".");
    }
    if (folien) return Fehler("--folien gilt nur für --bingokarten.");
    b.was = Druckbefehl::Was::Arbeitsblatt;
    b.blatt = {*arten, anzahlBlatt, saat, !ohneLoesungen, kuerzen, stufe};
    return b;
  }
  if (ohneLoesungen) return Fehler("--ohne-loesungen gilt nur für --arbeitsblatt.");
  const auto arten = ArtenLesen(*bingokarten, fehler);
  if (!arten) return Fehler(fehler);
  // Counts entries, not different kinds, so "101,101" is refused as well.
  if (arten->size() != 1) return Fehler("--bingokarten nimmt genau eine Aufgabenart.");
  const int anzahlKarten = n.value_or(30);
  if (anzahlKarten < kKartenMindestens || anzahlKarten > kKartenHoechstens) {
    return Fehler("--anzahl muss für Bingokarten zwischen " + std::to_string(kKartenMindestens) +
                  " und " + std::to_string(kKartenHoechstens) + " liegen, nicht " +
                  std::to_string(anzahlKarten) + ".");
  }
  b.was = Druckbefehl::Was::Bingokarten;
  b.karten = {arten->front(), anzahlKarten, saat, kuerzen, stufe, folien};
  return b;
}

std::string Hilfetext() {
  // The limits and defaults are written out in this text, so a change to the constants or to the
  // fallbacks 20 and 30 in BefehlLesen has to be made here by hand too. The kinds below come from
  // the catalogue and follow it by themselves.
  std::string t =
      "Aufruf:\n"
      "  telvarin [-bkg | test | dauer]\n"
      "      startet das Spiel (test und dauer: zum Vorführen)\n"
      "  telvarin --auswertung\n"
      "      die Auswertung für Lehrkräfte: die Klassen auf dem Schulserver,\n"
      "      den Protokoll= in der tessik.cfg nennt\n"
      "  telvarin --arbeitsblatt ART[,ART…] [--anzahl N] [--saat S] [--kuerzen]\n"
      "           [--zahlenraum STUFE] [--ohne-loesungen] --pdf DATEI\n"
      "      schreibt ein Arbeitsblatt mit Lösungsseiten als PDF\n"
      "  telvarin --bingokarten ART [--anzahl N] [--saat S] [--kuerzen]\n"
      "           [--zahlenraum STUFE] [--folien] --pdf DATEI\n"
      "      schreibt Bingokarten für die Klasse und die Aufrufliste als PDF\n"
      "\n"
      "Optionen:\n"
      "  --arbeitsblatt ART[,ART…]  Aufgabenarten des Arbeitsblatts; mehrere wechseln sich ab\n"
      "  --bingokarten ART          die Aufgabenart der Bingokarten\n"
      "  --anzahl N                 Aufgaben des Arbeitsblatts (8 bis 40, sonst 20)\n"
      "                             oder Bingokarten (1 bis 60, sonst 30)\n"
      "  --saat S                   Startwert des Zufalls: dieselbe Saat ergibt dasselbe Blatt\n"
      "                             (sonst von der Uhr; sie steht unten auf jeder Seite)\n"
      "  --kuerzen                  Ergebnisse kürzen, wo die Aufgabenart danach fragt\n"
      "  --zahlenraum STUFE         klein, mittel (sonst) oder groß: aus welchen Zahlen\n"
      "                             die Aufgaben gezogen werden\n"
      "  --ohne-loesungen           das Arbeitsblatt ohne Lösungsseiten\n"
      "  --folien                   nach der Aufrufliste jede Aufgabe groß auf einer\n"
      "                             eigenen Seite, für den Beamer\n"
      "  --pdf DATEI                die PDF-Datei, die geschrieben wird\n"
      "  --help                     diese Hilfe\n"
      "\n"
      "Aufgabenarten (ART):\n";
  for (const Aufgabenart& art : Aufgabenarten()) {
    t += "  " + std::to_string(art.Code) + "  " + std::string(art.Caption) +
         (art.IstBildart() ? " (Bilder)" : "") + "\n";
  }
  t += "\nDie Vorgaben der Lehrkraft in tessik.cfg gelten hier nicht: gedruckt wird, was\n"
       "die Befehlszeile verlangt. Fehlerhafte Angaben: eine Zeile auf der Fehlerausgabe\n"
       "und Rückgabewert 2; die Datei bleibt dann, wie sie war.\n";
  return t;
}

std::optional<int> DruckbefehlAusfuehren(int& argc, char** argv) {
  // Copied before QApplication gets argc and argv, since Qt removes the arguments it recognises
  // from them. With argc = 0 the range is empty rather than starting behind its end.
  const std::vector<std::string> argumente(argv + (argc > 0 ? 1 : 0), argv + argc);
  const Druckbefehl b = BefehlLesen(argumente, NeueSaat());
  switch (b.was) {
    case Druckbefehl::Was::Spiel: return std::nullopt;
    case Druckbefehl::Was::Hilfe: std::fputs(Hilfetext().c_str(), stdout); return 0;
    case Druckbefehl::Was::Fehler: std::fprintf(stderr, "telvarin: %s\n", b.fehler.c_str()); return 2;
    case Druckbefehl::Was::Arbeitsblatt:
    case Druckbefehl::Was::Bingokarten: break;
  }
  // A file that cannot be written is told before anything is made.
  {
    // QSaveFile writes to a temporary file and replaces the target only on commit. Cancelling the
    // trial therefore leaves an existing PDF as it was.
    QSaveFile probe(QString::fromStdString(b.pdf));
    if (!probe.open(QIODevice::WriteOnly)) {
      std::fprintf(stderr, "telvarin: %s\n", Unschreibbar(b.pdf).c_str());
      return 2;
    }
    probe.cancelWriting();
  }
  // Without a window and without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The platform variable has to be set before this constructor, which reads it. The layout below
  // measures fonts, and that needs the application to exist. Qt keeps the reference to argc, so it
  // must outlive app.
  QApplication app(argc, argv);
  const Druckstueck stueck =
      b.was == Druckbefehl::Was::Arbeitsblatt ? Arbeitsblatt(b.blatt) : Bingokarten(b.karten);
  if (const std::string fehler = PdfSchreiben(stueck, b.pdf); !fehler.empty()) {
    std::fprintf(stderr, "telvarin: %s\n", fehler.c_str());
    return 2;
  }
  return 0;
}
