// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/aufgabenart.h"

void InLoesungsform(TBruch& ergebnis, Loesungsform form) {
  switch (form) {
    case Loesungsform::WieGezogen: break;
    case Loesungsform::UnechterBruch: InUnechtenBruch(ergebnis); break;
    case Loesungsform::GemischteZahl: InGemischteZahl(ergebnis); break;
  }
}

std::string AntwortText(const TBruch& antwort, Antwortform form) {
  switch (form) {
    case Antwortform::Bruch: return {};
    case Antwortform::Dezimalzahl: return DezimalText(antwort);
    case Antwortform::Prozent: return ProzentText(antwort);
  }
  // Each enumerator returns above; this covers a value outside the enumeration, so that control
  // cannot run off the end.
  return {};
}

std::vector<TGlied> Aufgabenart::Loesung(const Hilfefall& fall) const {
  TGlied antwort;
  antwort.Bruch = fall.Ergebnis;
  // Taken from the kind's own display data, so a decimal or percentage answer keeps its form in
  // the solution.
  antwort.Form = anzeige.antwort;
  return {antwort};
}
