// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/generator.h"

#include <algorithm>

#include "core/exercises/katalog.h"

// Draws tasks until one has an answer not yet on the board. AufgabeErzeugen finds the kind by its
// code, lets it draw, and checks each answer with ErgebnisNeu, which compares the three numbers
// and ignores the texts.
void AufgabeSetzen(TBrAufgabe& T, TBruch A, TBruch B, const std::string& text) {
  BruchSetzen(T.Bruch1, A.Ganze, A.Zaehler, A.Nenner);
  BruchSetzen(T.Bruch2, B.Ganze, B.Zaehler, B.Nenner);
  T.OpText = text;
}

bool ErgebnisNeu(const TBruch& antwort, const TAntworten& Antworten) {
  return std::none_of(Antworten.begin(), Antworten.end(), [&](const TBruch& a) {
    return a.Ganze == antwort.Ganze && a.Zaehler == antwort.Zaehler && a.Nenner == antwort.Nenner;
  });
}

int AufgabeErzeugen(std::int32_t art, TAntworten Antworten, TBruch& Ergebnis, TBrAufgabe& Aufgabe,
                    TBruchBild& Bild, const ErzeugerUmgebung& umgebung) {
  const Aufgabenart* a = ArtZuCode(art);
  if (a == nullptr) {
    BruchSetzen(Ergebnis, 0, 0, 0);
    return 0;
  }
  int ziehungen = 0;
  do {
    if (a->IstBildart()) umgebung.bildErzeugt = true;
    a->Ziehen(Ergebnis, Aufgabe, Bild, umgebung);
    // There is no upper limit: the kind must be able to produce an answer the board lacks.
    ++ziehungen;
  } while (!ErgebnisNeu(Ergebnis, Antworten));
  return ziehungen;
}
