// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/spielablauf.h"

#include <string>

#include "core/exercises/katalog.h"

namespace {

// Chance that a turn shows a fresh task, whose answer is on no cell in that form.
constexpr double kNeueAufgabeComputer = 0.18;
constexpr double kNeueAufgabeMensch = 0.05;

std::string FeldText(Feld f) { return std::to_string(f.k) + "," + std::to_string(f.l); }

}  // namespace

Automatik AutomatikAus(std::string_view erstesArgument) {
  if (erstesArgument == "test") return Automatik::Test;
  if (erstesArgument == "dauer") return Automatik::Dauer;
  return Automatik::Keine;
}

bool Passt(const TBruch& zelle, const TBruch& aktErgebnis) {
  const char v = BruchVergleich(zelle, aktErgebnis);
  return v == '=' || v == '~';
}

Spielablauf::Spielablauf(Spielzustand& spiel, Spieleinstellungen& einst, Zufall& zufall)
    : spiel_(spiel), einst_(einst), zufall_(zufall) {}

void Spielablauf::Melden(std::string_view ereignis) {
  if (protokoll_) protokoll_->Zeile(ereignis);
}

// ---------------------------------------------------------------- set-up

void Spielablauf::Init(Automatik automatik, BruchMesser& messer) {
  spiel_.AufgabeGezeigt = false;
  spiel_.BildErzeugt = false;
  // Placeholder answers, so that no answer of the last game counts as taken.
  for (TBrett* brett : {&spiel_.Brett1, &spiel_.Brett2}) {
    for (MyButton& zelle : brett->Zellen) BruchSetzen(zelle.Ergebnis, 1, 1, 1);
  }
  spiel_.Spieler1AmZug = true;
  spiel_.SpielAus = false;
  spiel_.MeldungOffen = false;
  computerZieht_ = false;
  zugLaeuft_ = false;

  const ErzeugerUmgebung umgebung{zufall_, messer, einst_.ErgebnisKuerzen, spiel_.BildErzeugt};
  const auto erzeugen = [&](TBrett& brett, MyButton& zelle) {
    AufgabeErzeugen(einst_.Aufgabenart, Antworten(brett), zelle.Ergebnis, zelle.Aufgabe, zelle.Bild,
                    umgebung);
  };
  for (int l = 1; l <= 5; ++l) {
    for (int k = 1; k <= 5; ++k) {
      for (TBrett* brett : {&spiel_.Brett1, &spiel_.Brett2}) {
        MyButton& zelle = (*brett)(k, l);
        zelle.Ort = {k, l};
        zelle.Frei = true;
        zelle.Treffer = 0;
        erzeugen(*brett, zelle);
      }
    }
  }

  // The automatic play replaces the settings at every game.
  if (automatik != Automatik::Keine) {
    einst_.Cursortempo = 9;
    einst_.Bedenkzeit = automatik == Automatik::Test ? 60 : 15;
    if (automatik == Automatik::Dauer) einst_.Spieler1 = "PC";
    einst_.Spieler2 = "PC";
  }
  Melden("spiel art=" + std::to_string(einst_.Aufgabenart) +
         " computer1=" + (IstComputer(einst_.Spieler1) ? "1" : "0") +
         " computer2=" + (IstComputer(einst_.Spieler2) ? "1" : "0"));
}

// ---------------------------------------------------------------- turns

std::optional<Zugbeginn> Spielablauf::ZugBeginnen(BruchMesser& messer) {
  if (spiel_.MeldungOffen || spiel_.SpielAus || computerZieht_) return std::nullopt;
  TBrett& brett = BrettAmZug();
  // A board without an open cell has a full line: the game would be over.
  bool offen = false;
  for (const MyButton& z : brett.Zellen) offen = offen || z.Frei;
  if (!offen) return std::nullopt;

  Zugbeginn zug;
  do {
    zug.gezogen.k = zufall_.R(5) + 1;
    zug.gezogen.l = zufall_.R(5) + 1;
  } while (!brett(zug.gezogen.k, zug.gezogen.l).Frei);
  const MyButton& zelle = brett(zug.gezogen.k, zug.gezogen.l);
  AufgabeSetzen(spiel_.AktAufgabe, zelle.Aufgabe.Bruch1, zelle.Aufgabe.Bruch2,
                zelle.Aufgabe.OpText);
  spiel_.AktErgebnis = zelle.Ergebnis;

  zug.computer = ComputerAmZug();
  const double p = zug.computer ? kNeueAufgabeComputer : kNeueAufgabeMensch;
  if (zufall_.F() < p && !IstBildart(einst_.Aufgabenart)) {
    const ErzeugerUmgebung umgebung{zufall_, messer, einst_.ErgebnisKuerzen, spiel_.BildErzeugt};
    AufgabeErzeugen(einst_.Aufgabenart, Antworten(brett), spiel_.AktErgebnis, spiel_.AktAufgabe,
                    spiel_.AktBild, umgebung);
    zug.frisch = true;
  }
  if (IstBildart(einst_.Aufgabenart)) {
    BruchSetzen(spiel_.AktBild, zelle.Bild.Ganze, zelle.Bild.Zaehler, zelle.Bild.Nenner);
    spiel_.AktBild.Bildart = zelle.Bild.Bildart;
  }
  Melden("aufgabe brett=" + std::to_string(BrettNummer()) + " feld=" + FeldText(zug.gezogen) +
         " frisch=" + (zug.frisch ? "1" : "0") + " computer=" + (zug.computer ? "1" : "0"));
  zugLaeuft_ = true;
  return zug;
}

std::optional<Feld> Spielablauf::ComputerWahl() const {
  const TBrett& brett = BrettAmZug();
  for (int k = 1; k <= 5; ++k) {
    for (int l = 1; l <= 5; ++l) {
      if (brett(k, l).Frei && Passt(brett(k, l).Ergebnis, spiel_.AktErgebnis)) return Feld{k, l};
    }
  }
  return std::nullopt;
}

void Spielablauf::ComputerBeginnt(std::optional<Feld> wahl) {
  computerZieht_ = true;
  Melden("computer-beginnt brett=" + std::to_string(BrettNummer()) +
         (wahl ? " feld=" + FeldText(*wahl) : std::string(" passt")));
}

void Spielablauf::ComputerEndet(std::optional<Feld> wahl) {
  if (wahl) Nehmen(Zelle(*wahl));
  computerZieht_ = false;
  spiel_.AufgabeGezeigt = true;
  Melden("computer brett=" + std::to_string(BrettNummer()) +
         (wahl ? " feld=" + FeldText(*wahl) : std::string(" passt")));
}

bool Spielablauf::NimmtEingabe() const {
  return zugLaeuft_ && !spiel_.MeldungOffen && !spiel_.SpielAus && !computerZieht_ &&
         !ComputerAmZug();
}

Druck Spielablauf::Druecken(Feld feld) {
  if (!NimmtEingabe()) return {};
  MyButton& zelle = Zelle(feld);
  Druck druck{Druck::Art::Falsch, feld};
  // A cell that was taken already stays taken when its answer fits again.
  if (Passt(zelle.Ergebnis, spiel_.AktErgebnis)) {
    Nehmen(zelle);
    druck.art = Druck::Art::Richtig;
  }
  Melden("druck brett=" + std::to_string(BrettNummer()) + " feld=" + FeldText(feld) +
         (druck.art == Druck::Art::Richtig ? " richtig" : " falsch"));
  return druck;
}

bool Spielablauf::PassenMoeglich() const { return NimmtEingabe(); }

std::optional<Feld> Spielablauf::Passen() {
  std::optional<Feld> loesung;
  const TBrett& brett = BrettAmZug();
  // Only the identical form makes a pass wrong.
  for (int l = 1; l <= 5 && !loesung; ++l) {
    for (int k = 1; k <= 5 && !loesung; ++k) {
      const MyButton& z = brett(k, l);
      if (z.Frei && BruchVergleich(z.Ergebnis, spiel_.AktErgebnis) == '=') loesung = Feld{k, l};
    }
  }
  Melden("pass brett=" + std::to_string(BrettNummer()) +
         (loesung ? " falsch feld=" + FeldText(*loesung) : std::string(" richtig")));
  return loesung;
}

bool Spielablauf::Gewonnen() const { return ::Gewonnen(BrettAmZug()); }

void Spielablauf::ZugWechseln() {
  spiel_.Spieler1AmZug = !spiel_.Spieler1AmZug;
  // The next player's turn begins with its task.
  zugLaeuft_ = false;
}

void Spielablauf::SpielBeenden() {
  spiel_.SpielAus = true;
  Melden("ende brett=" + std::to_string(BrettNummer()));
}

void Spielablauf::MeldungAuf(std::string_view text) {
  spiel_.MeldungOffen = true;
  std::string zeile = "meldung-auf ";
  for (char c : text) zeile += (c == '\r' || c == '\n') ? ' ' : c;
  Melden(zeile);
}

void Spielablauf::MeldungZu() {
  spiel_.MeldungOffen = false;
  Melden("meldung-zu");
}

// ---------------------------------------------------------------- clock

void Spielablauf::UhrStarten() {
  verstrichen_ = 0;
  // In floating point: the largest thinking time still gives a positive step.
  if (einst_.Bedenkzeit > 0)
    winkelSchritt_ = 360.0 / (static_cast<double>(einst_.Bedenkzeit) * 10.0);
}

Tick Spielablauf::Ticken() {
  // Without a thinking time the clock never runs out.
  if (spiel_.MeldungOffen || spiel_.SpielAus || einst_.Bedenkzeit <= 0) return Tick::Ignoriert;
  verstrichen_ += winkelSchritt_;
  // Not under the computer's move, which would then take a cell of the wrong
  // board; its next turn restarts the clock. Nor before a turn's task is given.
  if (verstrichen_ <= 360.0 || computerZieht_ || !zugLaeuft_) return Tick::Weiter;
  Melden("zeit brett=" + std::to_string(BrettNummer()));
  ZugWechseln();
  return Tick::Abgelaufen;
}

// ---------------------------------------------------------------- who

const std::string& Spielablauf::NameAmZug() const {
  return spiel_.Spieler1AmZug ? einst_.Spieler1 : einst_.Spieler2;
}

TBrett& Spielablauf::BrettAmZug() { return spiel_.Spieler1AmZug ? spiel_.Brett1 : spiel_.Brett2; }
const TBrett& Spielablauf::BrettAmZug() const {
  return spiel_.Spieler1AmZug ? spiel_.Brett1 : spiel_.Brett2;
}
