// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/aufgabenart.h"

// Works in place; WieGezogen leaves the answer untouched.
void InLoesungsform(TBruch& ergebnis, Loesungsform form) {
  switch (form) {
    case Loesungsform::WieGezogen: break;
    case Loesungsform::UnechterBruch: InUnechtenBruch(ergebnis); break;
    case Loesungsform::GemischteZahl: InGemischteZahl(ergebnis); break;
  }
}

// The default for kinds that add no steps or words: a list holding just the answer.
std::vector<TGlied> Aufgabenart::Loesung(const Hilfefall& fall) const {
  TGlied antwort;
  antwort.Bruch = fall.Ergebnis;
  return {antwort};
}
