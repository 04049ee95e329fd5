// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/protokollschalter.h"

#include <QString>

#include "core/log/postgresspeicher.h"
#include "core/log/sqlitespeicher.h"
#include "gui/platform/dialoge.h"
#include "gui/windows/kontext.h"

// Decides whether Kontext::Uebungsprotokoll holds a store, and passes the game's events to a
// writer bound to that store. A null store pointer means the log is off; the switching functions
// fill or reset it. Protokollweiche compares that pointer with the one its writer was made for,
// renews the writer at a game's start and drops the later events when the two differ.
// ProtokollEinrichten acts on the teacher's choice, so Lehrkraft must be read before it runs.
void ProtokollEinrichten(Kontext& kontext) {
  kontext.Protokolldatei = StandardProtokolldatei();
  const Protokollvorgabe vorgabe = kontext.Lehrkraft.Protokoll;
  if (kontext.Protokolldatei.empty() || vorgabe == Protokollvorgabe::Nein) return;
  if (vorgabe == Protokollvorgabe::Schulserver) {
    // The school's server, the pupil's file its spool.
    PostgresSpeicher::Optionen optionen;
    optionen.spooldatei = kontext.Protokolldatei;
    kontext.Uebungsprotokoll =
        std::make_unique<PostgresSpeicher>(kontext.Lehrkraft.ProtokollServer, optionen);
    return;
  }
  // Ja makes the store whatever state the file is in; with Frei the file itself decides through
  // ProtokollGefuehrt.
  if (vorgabe == Protokollvorgabe::Ja || ProtokollGefuehrt(kontext.Protokolldatei)) {
    kontext.Uebungsprotokoll = std::make_unique<SqliteSpeicher>(kontext.Protokolldatei);
  }
}

bool ProtokollSchaltbar(const Kontext& kontext) {
  return kontext.Lehrkraft.Protokoll == Protokollvorgabe::Frei && !kontext.Protokolldatei.empty();
}

bool ProtokollEinschalten(Kontext& kontext) {
  if (kontext.Protokolldatei.empty()) return false;
  // A store already there is kept, so switching on twice does not cut off the writer bound to it.
  if (!kontext.Uebungsprotokoll) {
    kontext.Uebungsprotokoll = std::make_unique<SqliteSpeicher>(kontext.Protokolldatei);
  }
  // Where the file cannot be made, the log is still kept: the fault is told
  // after the game, and the records wait until it can be written.
  if (auto* datei = dynamic_cast<SqliteSpeicher*>(kontext.Uebungsprotokoll.get())) {
    // Resumes a log that ProtokollAusschalten paused; a server store fails the cast and is left as
    // it is.
    datei->Fortsetzen();
  }
  return true;
}

void ProtokollAusschalten(Kontext& kontext, bool loeschen) {
  if (!kontext.Uebungsprotokoll) {
    // Kept in an earlier run, not this one (a teacher's Protokoll=ja since): the file as it is.
    if (loeschen && !kontext.Protokolldatei.empty()) SqliteSpeicher(kontext.Protokolldatei).Loeschen();
    return;
  }
  if (loeschen) {
    kontext.Uebungsprotokoll->Loeschen();
  } else if (auto* datei = dynamic_cast<SqliteSpeicher*>(kontext.Uebungsprotokoll.get())) {
    datei->Pausieren();
  }
  // From here fuer_ in Protokollweiche differs from the context's pointer, so a running game stops
  // recording at once.
  kontext.Uebungsprotokoll.reset();
}

void ProtokollstoerungZeigen(Kontext& kontext) {
  if (!kontext.Uebungsprotokoll || kontext.ProtokollstoerungGezeigt) return;
  const std::optional<Stoerung> stoerung = kontext.Uebungsprotokoll->NeueStoerung();
  if (!stoerung) return;
  // Set before the message opens, so a nested call during it returns at the first check.
  kontext.ProtokollstoerungGezeigt = true;
  kontext.Dialogdienst().TypDialog(DialogTyp::Warnung,
                                   QString::fromStdString(StoerungsText(*stoerung)), Knoepfe::Ok,
                                   std::nullopt);
}

// Returns the writer for the current store, or null while the log is off. An unchanged store keeps
// its writer from game to game.
Protokollschreiber* Protokollweiche::Schreiber() {
  Protokollspeicher* speicher = kontext_.Uebungsprotokoll.get();
  if (speicher != fuer_) {
    schreiber_.reset();
    fuer_ = speicher;
    if (speicher) schreiber_ = std::make_unique<Protokollschreiber>(*speicher, Anmeldename());
  }
  return schreiber_.get();
}

// A game begun before the log was switched is not recorded from its middle:
// the writer is made (or dropped) at a game's start only.
void Protokollweiche::SpielBegonnen(const Spieleinstellungen& einst) {
  if (Protokollschreiber* s = Schreiber()) s->SpielBegonnen(einst);
}

namespace {
// Calls f only if a writer exists and its store is still the current one. Switched off during a
// game, jetzt is null while fuer is not, so the event is dropped.
template <typename F>
void Weiter(Protokollschreiber* s, Protokollspeicher* fuer, Protokollspeicher* jetzt, F f) {
  if (s && fuer == jetzt) f(*s);
}
}  // namespace

// Takes schreiber_ directly, as the events below do: Schreiber() could make a writer in the middle
// of a game.
void Protokollweiche::AufgabeGestellt(const Zug& zug) {
  Weiter(schreiber_.get(), fuer_, kontext_.Uebungsprotokoll.get(),
         [&](Protokollschreiber& s) { s.AufgabeGestellt(zug); });
}
void Protokollweiche::Gedrueckt(const Zug& zug, Feld feld, const TBruch& wert, bool richtig,
                                const std::string& fehler) {
  Weiter(schreiber_.get(), fuer_, kontext_.Uebungsprotokoll.get(),
         [&](Protokollschreiber& s) { s.Gedrueckt(zug, feld, wert, richtig, fehler); });
}
void Protokollweiche::Gepasst(const Zug& zug, std::optional<Feld> loesung) {
  Weiter(schreiber_.get(), fuer_, kontext_.Uebungsprotokoll.get(),
         [&](Protokollschreiber& s) { s.Gepasst(zug, loesung); });
}
void Protokollweiche::ZeitAbgelaufen(const Zug& zug) {
  Weiter(schreiber_.get(), fuer_, kontext_.Uebungsprotokoll.get(),
         [&](Protokollschreiber& s) { s.ZeitAbgelaufen(zug); });
}
void Protokollweiche::HilfeAuf(const Zug& zug) {
  Weiter(schreiber_.get(), fuer_, kontext_.Uebungsprotokoll.get(),
         [&](Protokollschreiber& s) { s.HilfeAuf(zug); });
}
// The writer stays after the game's end, ready for the next one on the same store.
void Protokollweiche::SpielBeendet(int sieger) {
  Weiter(schreiber_.get(), fuer_, kontext_.Uebungsprotokoll.get(),
         [&](Protokollschreiber& s) { s.SpielBeendet(sieger); });
}
