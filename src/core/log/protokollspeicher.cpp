// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log/protokollspeicher.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

// Makes the ids and timestamps that records carry, and turns moments, numbers, actions and faults
// into text. A moment is held as UTC milliseconds plus its own offset in minutes. Tag and Ortszeit
// add that offset before splitting the time into fields, so their result depends on the record and
// not on the zone of the machine that reads it; UtcText leaves the offset out. The functions share
// no state and need no order of calls.
std::string NeueId() {
  // random_device reads the kernel's random source (getrandom) on Linux.
  std::random_device quelle;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    // Eight digits and the closing zero. The padding keeps each part at full width, so 0x2a
    // becomes "0000002a" and four parts always make 32 digits.
    char teil[9];
    std::snprintf(teil, sizeof teil, "%08x", static_cast<unsigned>(quelle()));
    id += teil;
  }
  return id;
}

Zeitpunkt ZeitpunktJetzt() {
  const auto jetzt = std::chrono::system_clock::now();
  const std::int64_t ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(jetzt.time_since_epoch()).count();
  const std::time_t sekunden = static_cast<std::time_t>(ms / 1000);
  std::tm ort{};
  localtime_r(&sekunden, &ort);
  // tm_gmtoff counts seconds east of UTC: 3600 becomes 60 minutes, and zones west of UTC give
  // negative values.
  return Zeitpunkt{ms, static_cast<std::int32_t>(ort.tm_gmtoff / 60),
                   ort.tm_zone ? ort.tm_zone : ""};
}

namespace {

std::tm Zerlegt(std::int64_t ms) {
  std::int64_t s = ms / 1000;
  // Division rounds towards zero, so a moment before 1970 with a part of a second left over needs
  // one second less: -1 ms gives second -1 (23:59:59 on 1969-12-31), not second 0.
  if (ms % 1000 < 0) --s;
  const std::time_t t = static_cast<std::time_t>(s);
  std::tm zeit{};
  // Splits without any zone of its own; localtime_r here would add the local offset a second time
  // for callers that have already added it.
  gmtime_r(&t, &zeit);
  return zeit;
}

}  // namespace

std::string Tag(const Zeitpunkt& zeit) {
  // The product is formed in 64 bits. With an offset of 60, 3600000 ms are added, so 23:30 UTC
  // falls on the next local day.
  const std::tm t = Zerlegt(zeit.utcMs + std::int64_t{zeit.versatzMinuten} * 60000);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  return text;
}

std::string UtcText(std::int64_t utcMs) {
  const std::tm t = Zerlegt(utcMs);
  // Brings a negative remainder into 0 to 999, in step with the rounding down in Zerlegt: -1
  // becomes 999, so -1 ms reads 23:59:59.999, while 123 stays 123.
  const int ms = static_cast<int>(((utcMs % 1000) + 1000) % 1000);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, ms);
  return text;
}

std::string Ortszeit(const Zeitpunkt& zeit) {
  // The same shift as in Tag, so the date part here always agrees with the day given there.
  const std::tm t = Zerlegt(zeit.utcMs + std::int64_t{zeit.versatzMinuten} * 60000);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

std::string ZahlText(const Protokollzahl& zahl) {
  // With denominator 0 the numerator is ignored and the whole part stands alone, even as "0".
  if (zahl.nenner == 0) return std::to_string(zahl.ganze);
  const std::string bruch = std::to_string(zahl.zaehler) + "/" + std::to_string(zahl.nenner);
  // A whole part of 0 is left out: 0, 3, 4 gives "3/4" and 1, 1, 2 gives "1 1/2". Signs come from
  // the fields as they are.
  return zahl.ganze != 0 ? std::to_string(zahl.ganze) + " " + bruch : bruch;
}

std::string HandlungText(Handlung handlung) {
  switch (handlung) {
    case Handlung::Gedrueckt:
      return "gedrückt";
    case Handlung::Gepasst:
      return "gepasst";
    case Handlung::Zeit:
      return "Zeit abgelaufen";
    case Handlung::Hilfe:
      return "Hilfe";
  }
  // Reached only by a value outside the enumeration. Without a default case, a compiler can warn
  // when a new action has no words here.
  return {};
}

std::string StoerungsText(const Stoerung& s) {
  const std::string kopf = "Das Übungsprotokoll kann nicht geschrieben werden.\r";
  // Added only where writing is tried again later; the message for a drive without locks leaves it
  // out, since nothing is written there.
  const std::string weiter = "\rDu kannst weiterspielen; was nicht geschrieben werden konnte, "
                             "schreibt das Programm, sobald es wieder geht.";
  switch (s.art) {
    case Stoerungsart::OrdnerNichtSchreibbar:
      return kopf + "Der Ordner der Datei " + s.datei +
             " lässt sich nicht anlegen oder beschreiben. Bitte die Lehrkraft, "
             "die Rechte des Ordners zu prüfen." + weiter;
    case Stoerungsart::NurLesbar:
      return kopf + "Die Datei " + s.datei +
             " darf nicht beschrieben werden (schreibgeschützt). Bitte die Lehrkraft, "
             "die Rechte der Datei zu prüfen." + weiter;
    case Stoerungsart::Voll:
      return kopf + "Auf dem Datenträger ist kein Platz mehr für " + s.datei +
             ". Mach Platz frei oder bitte die Lehrkraft darum." + weiter;
    case Stoerungsart::Gesperrt:
      return kopf + "Ein anderes Telvarin (vielleicht an einem anderen Rechner mit "
             "derselben Anmeldung) benutzt die Datei " + s.datei +
             " gerade. Beende das andere Telvarin, dann geht es weiter." + weiter;
    case Stoerungsart::Beschaedigt:
      return "Das Übungsprotokoll war beschädigt und wurde beiseitegelegt:\r" + s.beiseite +
             "\rEin neues Protokoll ist begonnen. Die alte Datei wird nicht gelöscht; die "
             "Lehrkraft kann sie ansehen und dann löschen.";
    case Stoerungsart::ServerNichtErreichbar:
      return "Der Schulserver für das Übungsprotokoll (" + s.datei +
             ") ist gerade nicht erreichbar.\rEs geht nichts verloren: Die Züge warten auf diesem "
             "Rechner und werden gesendet, sobald der Server wieder erreichbar ist. Du kannst "
             "weiterspielen.";
    case Stoerungsart::AnmeldungAbgelehnt:
      return "Der Schulserver für das Übungsprotokoll (" + s.datei +
             ") hat deine Anmeldung abgelehnt.\rBitte die Lehrkraft, deine Anmeldung am "
             "Server einzurichten. Es geht nichts verloren: Die Züge warten auf diesem Rechner "
             "und werden gesendet, sobald die Anmeldung gelingt. Du kannst weiterspielen.";
    case Stoerungsart::AdresseFalsch:
      return "Die Adresse des Schulservers in der tessik.cfg (Protokoll=) ist ungültig.\r"
             "Bitte die Lehrkraft, sie zu prüfen. Es geht nichts verloren: Die Züge warten auf "
             "diesem Rechner. Du kannst weiterspielen.";
    case Stoerungsart::PasswortInKonfiguration:
      return "In der tessik.cfg steht bei Protokoll= ein Passwort. Das Programm benutzt es "
             "nicht: Ein Passwort gehört nie in diese Datei, die alle lesen können.\rBitte die "
             "Lehrkraft, es dort zu löschen und die Anmeldung ohne Passwort einzurichten "
             "(Kerberos, peer oder die eigene ~/.pgpass).\rDu kannst weiterspielen.";
    case Stoerungsart::OhneSperren:
      return kopf + "Der Ordner der Datei " + s.datei +
             " liegt auf einem Netzlaufwerk ohne Dateisperren. Dort könnten zwei Anmeldungen "
             "die Datei gleichzeitig beschreiben und zerstören, deshalb schreibt das Programm "
             "nichts. Bitte die Lehrkraft, das Laufwerk mit Sperren einzuhängen oder "
             "Protokoll=nein einzustellen.\rDu kannst weiterspielen.";
    // Leaves the switch for the general message below, the only one that shows s.technisch. A kind
    // without a case of its own would end there too.
    case Stoerungsart::Fehler:
      break;
  }
  return kopf + "Die Datei " + s.datei + " meldet einen Fehler (" + s.technisch + ")." + weiter;
}
