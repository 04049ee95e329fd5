// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log/protokollschreiber.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/config/konfiguration.h"
#include "core/exercises/gesprochen.h"
#include "core/exercises/katalog.h"

// Turns the events of a running game into records: the game's own at its start and end, and one
// for each recorded action of a person. SpielBegonnen has to come first, as it restarts the turn
// count and decides whether there is a game to record. AufgabeGestellt then starts the clock, and
// the four action events all go through Aufzeichnen, which reads and stops it. The members spiel_
// and gestellt_ act as gates: while either is empty, an action leaves no record.
Protokolluhren EchteUhren() {
  return Protokolluhren{
      [] {
        return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count());
      },
      [] { return ZeitpunktJetzt(); }};
}

std::string Anmeldename() {
  // The program's login name (the user file is looked up with it), else the account's.
  if (std::string login = LoginName(); !login.empty()) return login;
  std::vector<char> puffer(16384);
  passwd eintrag{};
  passwd* gefunden = nullptr;
  // A return of 0 with gefunden null means that no account has this id, so both are tested. The
  // name lies in puffer and is copied into the result before the buffer goes.
  if (getpwuid_r(::geteuid(), &eintrag, puffer.data(), puffer.size(), &gefunden) == 0 &&
      gefunden && gefunden->pw_name) {
    return gefunden->pw_name;
  }
  const char* user = std::getenv("USER");
  return user ? user : "";
}

Protokollzahl AlsProtokollzahl(const TBruch& b) { return {b.Ganze, b.Zaehler, b.Nenner}; }

Aufgabentext AufgabeAlsText(std::int32_t art, const Zug& zug) {
  Aufgabentext t;
  // For a picture, op stays empty and zahl2 stays 0, 0, 0.
  if (IstBildart(art)) {
    t.zahl1 = AlsProtokollzahl(zug.bild);
    t.bildart = zug.bild.Bildart;
    t.text = "Bild von " + ZahlText(t.zahl1);
    return t;
  }
  const TBrAufgabe& a = zug.aufgabe;
  t.zahl1 = AlsProtokollzahl(a.Bruch1);
  t.zahl2 = AlsProtokollzahl(a.Bruch2);
  t.op = std::string(baukasten::Getrimmt(a.OpText));
  // An operand with no whole part and no numerator is drawn as nothing.
  auto operand = [](const TBruch& b) {
    return b.Ganze == 0 && b.Zaehler == 0 ? std::string() : ZahlText(AlsProtokollzahl(b));
  };
  // Empty parts are skipped together with their space: 2, "*" and 0 0/5 give "2 *", while zahl2
  // still holds 0, 0, 5.
  for (const std::string& teil : {operand(a.Bruch1), t.op, operand(a.Bruch2)}) {
    if (teil.empty()) continue;
    if (!t.text.empty()) t.text += ' ';
    t.text += teil;
  }
  return t;
}

Protokollschreiber::Protokollschreiber(Protokollspeicher& speicher, std::string anmeldename,
                                       Protokolluhren uhren)
    : speicher_(speicher), anmeldename_(std::move(anmeldename)), uhren_(std::move(uhren)) {}

void Protokollschreiber::SpielBegonnen(const Spieleinstellungen& einst) {
  gestellt_.reset();
  nr_ = 0;
  const bool computer1 = IstComputer(einst.Spieler1), computer2 = IstComputer(einst.Spieler2);
  if (computer1 && computer2) {
    spiel_.reset();
    return;
  }
  Spielsatz s;
  s.id = NeueId();
  s.beginn = uhren_.jetzt();
  s.art = einst.Aufgabenart;
  s.gegner = computer1 || computer2 ? Gegnerart::Computer : Gegnerart::Person;
  s.kuerzen = einst.ErgebnisKuerzen;
  s.bedenkzeitS = einst.Bedenkzeit > 0 ? einst.Bedenkzeit : 0;
  // The login is the first person's: board 2's where the computer plays board 1.
  anmeldeBrett_ = computer1 ? 2 : 1;
  // Kept as a copy because SpielBeendet completes it and writes it again under the same id.
  spiel_ = s;
  speicher_.SpielSchreiben(s);
}

void Protokollschreiber::AufgabeGestellt(const Zug& zug) {
  if (!spiel_ || zug.computer) {
    gestellt_.reset();
    return;
  }
  gestellt_ = uhren_.monotonMs();
}

void Protokollschreiber::Aufzeichnen(const Zug& zug, Handlung handlung,
                                     std::optional<TBruch> wert, std::optional<bool> richtig) {
  if (!spiel_ || zug.computer || !gestellt_) return;
  Zugsatz z;
  z.id = NeueId();
  z.spiel = spiel_->id;
  // Counted only after the guard above, so the computer's turns leave no gaps in the numbering.
  z.nr = ++nr_;
  z.zeit = uhren_.jetzt();
  z.anmeldename = zug.brett == anmeldeBrett_ ? anmeldename_ : std::string();
  z.anzeigename = zug.name;
  z.brett = zug.brett;
  z.art = spiel_->art;
  Aufgabentext t = AufgabeAlsText(spiel_->art, zug);
  z.aufgabe = std::move(t.text);
  z.zahl1 = t.zahl1;
  z.op = std::move(t.op);
  z.zahl2 = t.zahl2;
  z.bildart = t.bildart;
  z.loesung = AlsProtokollzahl(zug.ergebnis);
  z.handlung = handlung;
  if (wert) z.wert = AlsProtokollzahl(*wert);
  z.richtig = richtig;
  // A task shown at 5000 and answered at 7350 gives 2350 ms.
  const std::int64_t ms = uhren_.monotonMs() - *gestellt_;
  z.bedenkzeitMs = static_cast<std::int32_t>(ms < 0 ? 0 : ms);
  // A second action on the same task is dropped by the guard until AufgabeGestellt sets a new
  // start.
  gestellt_.reset();
  speicher_.ZugSchreiben(z);
}

void Protokollschreiber::Gedrueckt(const Zug& zug, Feld /*feld*/, const TBruch& wert,
                                   bool richtig) {
  Aufzeichnen(zug, Handlung::Gedrueckt, wert, richtig);
}

void Protokollschreiber::Gepasst(const Zug& zug, std::optional<Feld> loesung) {
  // A pass counts as right exactly when loesung is empty.
  Aufzeichnen(zug, Handlung::Gepasst, std::nullopt, !loesung);
}

void Protokollschreiber::ZeitAbgelaufen(const Zug& zug) {
  Aufzeichnen(zug, Handlung::Zeit, std::nullopt, false);
}

void Protokollschreiber::HilfeAuf(const Zug& zug) {
  Aufzeichnen(zug, Handlung::Hilfe, std::nullopt, std::nullopt);
}

void Protokollschreiber::SpielBeendet(int sieger) {
  // spiel_ stays set after the end, so Spiel() still returns the finished game.
  if (!spiel_) return;
  spiel_->ende = uhren_.jetzt();
  spiel_->sieger = sieger;
  speicher_.SpielSchreiben(*spiel_);
}
