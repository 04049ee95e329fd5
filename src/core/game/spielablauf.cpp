// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/spielablauf.h"

#include <string>

#include "core/exercises/gesprochen.h"
#include "core/exercises/katalog.h"

namespace {

// Chance that a turn shows a fresh task, whose answer is on no cell in that form.
constexpr double kNeueAufgabeComputer = 0.18;
constexpr double kNeueAufgabeMensch = 0.05;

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

void Spielablauf::Anmelden(Spielbeobachter& beobachter) { beobachter_.push_back(&beobachter); }

void Spielablauf::SetzeSpieler(Spieler& mensch, Spieler& computer) {
  mensch_ = &mensch;
  computer_ = &computer;
}

Spieler& Spielablauf::SpielerAmZug() const { return ComputerAmZug() ? *computer_ : *mensch_; }

// ---------------------------------------------------------------- a game

void Spielablauf::NeuesSpiel() {
  // Every game anew: from the clock in the program, from a fixed seed for
  // reproducible games.
  if (saat_) zufall_.Seed(saat_());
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
  computerWahl_.reset();
  zugLaeuft_ = false;
  hilfeOffen_ = false;
  wegOffen_ = false;
  meldung_.reset();
  loesung_.reset();
  zug_ = Zug{};

  const ErzeugerUmgebung umgebung{zufall_, einst_.ErgebnisKuerzen, spiel_.BildErzeugt,
                                  einst_.Zahlenraum};
  for (int l = 1; l <= 5; ++l) {
    for (int k = 1; k <= 5; ++k) {
      for (TBrett* brett : {&spiel_.Brett1, &spiel_.Brett2}) {
        MyButton& zelle = (*brett)(k, l);
        zelle.Ort = {k, l};
        zelle.Frei = true;
        zelle.Treffer = 0;
        AufgabeErzeugen(einst_.Aufgabenart, Antworten(*brett), zelle.Ergebnis, zelle.Aufgabe,
                        zelle.Bild, umgebung);
      }
    }
  }

  // The automatic play replaces the settings at every game.
  if (automatik_ != Automatik::Keine) {
    einst_.Cursortempo = 9;
    einst_.Bedenkzeit = automatik_ == Automatik::Test ? 60 : 15;
    if (automatik_ == Automatik::Dauer) einst_.Spieler1 = "PC";
    einst_.Spieler2 = "PC";
  }
  Senden(&Spielbeobachter::SpielBegonnen, einst_);
  // With automatic play the clock runs from the start.
  if (automatik_ != Automatik::Keine) UhrStarten();
}

bool Spielablauf::Nochmal() {
  if (!gezeigt_ || !spiel_.SpielAus || spiel_.MeldungOffen || hilfeOffen_) return false;
  NeuesSpiel();
  Zugfolge();
  return true;
}

void Spielablauf::Gezeigt() {
  gezeigt_ = true;
  verlassen_ = false;
}

void Spielablauf::Verborgen() {
  gezeigt_ = false;
  UhrAnhalten();
}

bool Spielablauf::Verlassen() {
  if (!computerZieht_) return true;
  verlassen_ = true;
  return false;
}

// ---------------------------------------------------------------- turns

void Spielablauf::NeueAufgabe() { Zugfolge(); }

void Spielablauf::Zugfolge() {
  zugFaellig_ = true;
  // Begun from a turn that the loop below began (the computer moved at once):
  // the loop begins the next one when that call has returned.
  if (inZugfolge_) return;
  inZugfolge_ = true;
  while (zugFaellig_) {
    zugFaellig_ = false;
    ZugBeginnen();
  }
  inZugfolge_ = false;
}

void Spielablauf::ZugBeginnen() {
  if (!gezeigt_ || verlassen_ || spiel_.MeldungOffen || spiel_.SpielAus || computerZieht_ ||
      hilfeOffen_) {
    return;
  }
  TBrett& brett = BrettAmZug();
  // A board without an open cell has a full line: the game would be over.
  bool offen = false;
  for (const MyButton& z : brett.Zellen) offen = offen || z.Frei;
  if (!offen) return;

  UhrStarten();
  Zug zug;
  zug.brett = BrettNummer();
  zug.name = NameAmZug();
  zug.computer = ComputerAmZug();
  do {
    zug.gezogen.k = zufall_.R(5) + 1;
    zug.gezogen.l = zufall_.R(5) + 1;
  } while (!brett(zug.gezogen.k, zug.gezogen.l).Frei);
  const MyButton& zelle = brett(zug.gezogen.k, zug.gezogen.l);
  AufgabeSetzen(spiel_.AktAufgabe, zelle.Aufgabe.Bruch1, zelle.Aufgabe.Bruch2,
                zelle.Aufgabe.OpText);
  spiel_.AktErgebnis = zelle.Ergebnis;

  const double p = zug.computer ? kNeueAufgabeComputer : kNeueAufgabeMensch;
  if (zufall_.F() < p && !IstBildart(einst_.Aufgabenart)) {
    const ErzeugerUmgebung umgebung{zufall_, einst_.ErgebnisKuerzen, spiel_.BildErzeugt,
                                    einst_.Zahlenraum};
    AufgabeErzeugen(einst_.Aufgabenart, Antworten(brett), spiel_.AktErgebnis, spiel_.AktAufgabe,
                    spiel_.AktBild, umgebung);
    zug.frisch = true;
  }
  if (IstBildart(einst_.Aufgabenart)) {
    BruchSetzen(spiel_.AktBild, zelle.Bild.Ganze, zelle.Bild.Zaehler, zelle.Bild.Nenner);
    spiel_.AktBild.Bildart = zelle.Bild.Bildart;
  }
  // The pictures of a new game's cells were made just now; later ones are the cells' own.
  zug.bildNeu = spiel_.BildErzeugt;
  spiel_.BildErzeugt = false;
  zug.aufgabe = spiel_.AktAufgabe;
  zug.ergebnis = spiel_.AktErgebnis;
  zug.bild = spiel_.AktBild;
  zug_ = std::move(zug);
  zugLaeuft_ = true;
  Senden(&Spielbeobachter::AufgabeGestellt, zug_);
  // The computer's task is on show for a repaint once its move is done.
  if (!zug_.computer) spiel_.AufgabeGezeigt = true;
  SpielerAmZug().ZugBeginnt(*this);
}

void Spielablauf::ZugBeenden() {
  if (Gewonnen()) {
    MeldungZeigen(Meldungsart::Gewonnen, {}, Folge::Ende);
    return;
  }
  // Leaving the screen right after the computer's move: no other turn.
  if (verlassen_) return;
  Wechseln();
}

void Spielablauf::Wechseln() {
  spiel_.Spieler1AmZug = !spiel_.Spieler1AmZug;
  // The next player's turn begins with its task.
  zugLaeuft_ = false;
  Senden(&Spielbeobachter::ZugGewechselt, BrettNummer());
  Zugfolge();
}

bool Spielablauf::NimmtEingabe() const {
  return gezeigt_ && zugLaeuft_ && !spiel_.MeldungOffen && !spiel_.SpielAus && !computerZieht_ &&
         !hilfeOffen_ && SpielerAmZug().NimmtEingabe();
}

Druck Spielablauf::Druecken(Feld feld) {
  if (!NimmtEingabe()) return {};
  MyButton& zelle = Zelle(feld);
  // A cell that was taken already stays taken when its answer fits again.
  const bool richtig = Passt(zelle.Ergebnis, spiel_.AktErgebnis);
  if (richtig) Nehmen(zelle);
  // The typical mistake a wrong value shows, for those who count mistakes
  // (the practice log), also where the help is off.
  std::string fehler;
  const Aufgabenart* art = ArtZuCode(einst_.Aufgabenart);
  if (!richtig && art) {
    const std::optional<Denkfehler> f =
        ErkannterDenkfehler(art->Fehlerbilder(), HilfeFall(), zelle.Ergebnis);
    if (f) fehler = f->Id;
  }
  Senden(&Spielbeobachter::Gedrueckt, zug_, feld, zelle.Ergebnis, richtig, fehler);
  if (richtig) {
    Senden(&Spielbeobachter::ZelleGenommen, zug_.brett, feld);
    ZugBeenden();
  } else if (fehlerhilfe_) {
    const TBruch wert = zelle.Ergebnis;
    LoesungMarkieren();
    MeldungZeigen(Meldungsart::Falsch, feld, Folge::ZugBeenden, Hinweis(Meldungsart::Falsch, wert));
  } else {
    MeldungZeigen(Meldungsart::Falsch, feld, Folge::ZugBeenden);
  }
  return {richtig ? Druck::Art::Richtig : Druck::Art::Falsch, feld};
}

bool Spielablauf::Passen() {
  if (!NimmtEingabe()) return false;
  std::optional<Feld> loesung;
  const TBrett& brett = BrettAmZug();
  // Only the identical form makes a pass wrong.
  for (int l = 1; l <= 5 && !loesung; ++l) {
    for (int k = 1; k <= 5 && !loesung; ++k) {
      const MyButton& z = brett(k, l);
      if (z.Frei && BruchVergleich(z.Ergebnis, spiel_.AktErgebnis) == '=') loesung = Feld{k, l};
    }
  }
  Senden(&Spielbeobachter::Gepasst, zug_, loesung);
  if (!loesung) {
    // Passing never wins.
    Wechseln();
    return true;
  }
  loesung_ = std::pair{zug_.brett, *loesung};
  Senden(&Spielbeobachter::LoesungGezeigt, zug_.brett, *loesung);
  std::optional<Fehlerhinweis> hinweis;
  if (fehlerhilfe_) hinweis = Hinweis(Meldungsart::Loesung, std::nullopt);
  MeldungZeigen(Meldungsart::Loesung, *loesung, Folge::Wechseln, std::move(hinweis));
  return true;
}

bool Spielablauf::HilfeOeffnen() {
  if (!NimmtEingabe()) return false;
  UhrAnhalten();
  // Until the new task comes, nothing else starts a turn or judges a press.
  hilfeOffen_ = true;
  Senden(&Spielbeobachter::HilfeAuf, zug_);
  return true;
}

bool Spielablauf::Loesungsweg() {
  if (!meldung_ || !meldung_->hinweis || !gezeigt_ || hilfeOffen_) return false;
  MeldungSchliessen();
  // The clock stood under the message and stands on; no turn begins and no
  // input counts until the help is closed.
  hilfeOffen_ = true;
  wegOffen_ = true;
  Senden(&Spielbeobachter::LoesungswegAuf, zug_);
  return true;
}

void Spielablauf::HilfeGeschlossen() {
  if (!hilfeOffen_) return;
  hilfeOffen_ = false;
  if (wegOffen_) {
    // The missed task's help: the turn passes as after its message.
    wegOffen_ = false;
    Senden(&Spielbeobachter::LoesungswegZu, zug_);
    Folgen();
    return;
  }
  Senden(&Spielbeobachter::HilfeZu, zug_);
  // The same player, a new task.
  Zugfolge();
}

void Spielablauf::MeldungZeigen(Meldungsart art, Feld feld, Folge folge,
                                std::optional<Fehlerhinweis> hinweis) {
  UhrAnhalten();
  spiel_.MeldungOffen = true;
  std::optional<Uhrzeit> uhrzeit;
  if (art == Meldungsart::Gewonnen && uhrzeit_) uhrzeit = uhrzeit_();
  meldung_ = Spielmeldung{art,           zug_.brett,
                          zug_.computer, Meldungstext(art, NameAmZug(), ComputerAmZug(), uhrzeit),
                          feld,          std::move(hinweis)};
  folge_ = folge;
  Senden(&Spielbeobachter::MeldungAuf, *meldung_);
}

void Spielablauf::MeldungBestaetigt() {
  if (!meldung_) return;
  MeldungSchliessen();
  Folgen();
}

void Spielablauf::MeldungSchliessen() {
  const Spielmeldung meldung = *meldung_;
  meldung_.reset();
  spiel_.MeldungOffen = false;
  Senden(&Spielbeobachter::MeldungZu, meldung);
  if (loesung_) {
    const auto [brett, feld] = *loesung_;
    loesung_.reset();
    Senden(&Spielbeobachter::LoesungZurueckgenommen, brett, feld);
  }
}

void Spielablauf::Folgen() {
  switch (folge_) {
    case Folge::ZugBeenden: ZugBeenden(); break;
    case Folge::Wechseln: Wechseln(); break;
    case Folge::Ende:
      spiel_.SpielAus = true;
      Senden(&Spielbeobachter::SpielBeendet, BrettNummer());
      break;
  }
}

void Spielablauf::LoesungMarkieren() {
  const TBrett& brett = BrettAmZug();
  std::optional<Feld> gleich, wert;
  for (int l = 1; l <= 5 && !gleich; ++l) {
    for (int k = 1; k <= 5 && !gleich; ++k) {
      const MyButton& z = brett(k, l);
      if (!z.Frei) continue;
      const char v = BruchVergleich(z.Ergebnis, spiel_.AktErgebnis);
      if (v == '=') gleich = Feld{k, l};
      if (v == '~' && !wert) wert = Feld{k, l};
    }
  }
  const std::optional<Feld> feld = gleich ? gleich : wert;
  if (!feld) return;
  loesung_ = std::pair{zug_.brett, *feld};
  Senden(&Spielbeobachter::LoesungGezeigt, zug_.brett, *feld);
}

Fehlerhinweis Spielablauf::Hinweis(Meldungsart art, const std::optional<TBruch>& gewaehlt) const {
  Fehlerhinweis h;
  h.fall = HilfeFall();
  h.gewaehlt = gewaehlt;
  const Aufgabenart* kind = ArtZuCode(einst_.Aufgabenart);
  const Antwortform form = kind ? kind->anzeige.antwort : Antwortform::Bruch;
  if (gewaehlt && kind) {
    if (const std::optional<Denkfehler> f =
            ErkannterDenkfehler(kind->Fehlerbilder(), h.fall, *gewaehlt)) {
      h.fehler = f->Id;
      h.satz = f->Satz;
    }
  }
  // What screen readers read: the lines, values as spoken German.
  h.vorgelesen = Meldungstext(art, NameAmZug(), ComputerAmZug(), std::nullopt);
  if (gewaehlt) {
    h.vorgelesen +=
        std::string(" ") + kDuHast + " " + AntwortGesprochen(*gewaehlt, form) + " " + kGewaehlt;
  }
  h.vorgelesen +=
      std::string(" ") + kRichtigIst + " " + AntwortGesprochen(h.fall.Ergebnis, form) + ".";
  if (!h.satz.empty()) h.vorgelesen += " " + h.satz;
  return h;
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
  if (!zugLaeuft_ || computerZieht_ || !ComputerAmZug() || spiel_.MeldungOffen || spiel_.SpielAus) {
    return;
  }
  computerZieht_ = true;
  computerWahl_ = wahl;
  Senden(&Spielbeobachter::ComputerBeginnt, zug_, wahl);
}

void Spielablauf::ComputerEndet() {
  if (!computerZieht_) return;
  computerZieht_ = false;
  const std::optional<Feld> wahl = computerWahl_;
  computerWahl_.reset();
  if (wahl) Nehmen(Zelle(*wahl));
  spiel_.AufgabeGezeigt = true;
  Senden(&Spielbeobachter::ComputerEndet, zug_, wahl);
  if (wahl) Senden(&Spielbeobachter::ZelleGenommen, zug_.brett, *wahl);
  ZugBeenden();
}

bool Spielablauf::Gewonnen() const { return ::Gewonnen(BrettAmZug()); }

Hilfefall Spielablauf::HilfeFall() const {
  return {einst_.Aufgabenart, spiel_.AktAufgabe, spiel_.AktErgebnis, spiel_.AktBild,
          einst_.ErgebnisKuerzen};
}

// ---------------------------------------------------------------- clock

void Spielablauf::UhrStarten() {
  // Without a thinking time there is no clock; after the end none runs.
  if (einst_.Bedenkzeit <= 0 || spiel_.SpielAus) {
    UhrAnhalten();
    return;
  }
  verstrichen_ = 0;
  // In floating point: the largest thinking time still gives a positive step.
  winkelSchritt_ = 360.0 / (static_cast<double>(einst_.Bedenkzeit) * 10.0);
  uhrLaeuft_ = true;
  Senden(&Spielbeobachter::UhrGestartet);
}

void Spielablauf::UhrAnhalten() {
  if (!uhrLaeuft_) return;
  uhrLaeuft_ = false;
  Senden(&Spielbeobachter::UhrAngehalten);
}

Tick Spielablauf::Ticken() {
  if (!uhrLaeuft_) return Tick::Ignoriert;
  // The clock only runs while a game is on show and not over.
  if (!gezeigt_ || spiel_.SpielAus) {
    UhrAnhalten();
    return Tick::Ignoriert;
  }
  // Without a thinking time the clock never runs out.
  if (spiel_.MeldungOffen || hilfeOffen_ || einst_.Bedenkzeit <= 0) return Tick::Ignoriert;
  verstrichen_ += winkelSchritt_;
  Senden(&Spielbeobachter::UhrGewischt, verstrichen_);
  // Not under the computer's move, which would then take a cell of the wrong
  // board; its next turn restarts the clock. Nor before a turn's task is given.
  if (verstrichen_ <= 360.0 || computerZieht_ || !zugLaeuft_) return Tick::Weiter;
  Senden(&Spielbeobachter::ZeitAbgelaufen, zug_);
  if (fehlerhilfe_ && !zug_.computer) {
    // The person hears the right answer first; the turn passes after it.
    LoesungMarkieren();
    MeldungZeigen(Meldungsart::Zeit, {}, Folge::Wechseln, Hinweis(Meldungsart::Zeit, std::nullopt));
    return Tick::Abgelaufen;
  }
  Wechseln();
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
