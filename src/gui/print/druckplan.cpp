// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/druckplan.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "core/exercises/generator.h"
#include "core/exercises/katalog.h"
#include "core/exercises/zufall.h"

namespace {

// Draws a task of kind art whose answer (by its three numbers, as a board
// compares them) is not among schon; after versuche drawings the last one is
// taken anyway. Returns whether it is new.
bool Ziehen(std::int32_t art, Zufall& zufall, bool kuerzen, Zahlenraumstufe stufe,
            const std::vector<Druckaufgabe>& schon, Druckaufgabe& neu, int versuche) {
  bool bildErzeugt = false;
  const ErzeugerUmgebung umgebung{zufall, kuerzen, bildErzeugt, stufe};
  TAntworten leer;
  // No kind gives (1, 1, 1): the empty board never refuses an answer.
  for (TBruch& a : leer) BruchSetzen(a, 1, 1, 1);
  neu.Art = art;
  for (int i = 0; i < versuche; ++i) {
    AufgabeErzeugen(art, leer, neu.Ergebnis, neu.Aufgabe, neu.Bild, umgebung);
    const bool doppelt = std::any_of(schon.begin(), schon.end(), [&](const Druckaufgabe& d) {
      return d.Ergebnis.Ganze == neu.Ergebnis.Ganze && d.Ergebnis.Zaehler == neu.Ergebnis.Zaehler &&
             d.Ergebnis.Nenner == neu.Ergebnis.Nenner;
    });
    if (!doppelt) return true;
  }
  return false;
}

// The reduce option counts for the kinds that ask it only, as in the game.
bool KuerztArt(std::int32_t art, bool kuerzen) {
  const Aufgabenart* a = ArtZuCode(art);
  return kuerzen && a != nullptr && a->Kuerzfrage;
}

}  // namespace

std::vector<Druckaufgabe> BlattAufgaben(const Blattauftrag& auftrag) {
  std::vector<Druckaufgabe> aufgaben;
  if (auftrag.Arten.empty()) return aufgaben;
  Zufall zufall(auftrag.Saat);
  for (int i = 0; i < auftrag.Anzahl; ++i) {
    const std::int32_t art = auftrag.Arten[static_cast<std::size_t>(i) % auftrag.Arten.size()];
    Druckaufgabe neu;
    Ziehen(art, zufall, KuerztArt(art, auftrag.Kuerzen), auftrag.Stufe, aufgaben, neu, 100);
    aufgaben.push_back(neu);
  }
  return aufgaben;
}

Bingoplan BingoPlanen(const Kartenauftrag& auftrag) {
  Bingoplan plan;
  Zufall zufall(auftrag.Saat);
  const bool kuerzen = KuerztArt(auftrag.Art, auftrag.Kuerzen);
  // The calling list: answers unique, as many as the kind gives up to the most.
  while (static_cast<int>(plan.Aufruf.size()) < kAufrufHoechstens) {
    Druckaufgabe neu;
    if (!Ziehen(auftrag.Art, zufall, kuerzen, auftrag.Stufe, plan.Aufruf, neu, 400)) break;
    plan.Aufruf.push_back(neu);
  }
  const int n = static_cast<int>(plan.Aufruf.size());
  if (n < 25) return plan;  // a kind outside the catalogue, or one with too few answers
  // Each card: 25 of the calling list's answers in random places; no two
  // cards hold the same answers.
  std::set<Karte> gesehen;  // each card's answers, sorted
  std::vector<int> alle(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) alle[static_cast<std::size_t>(i)] = i;
  while (static_cast<int>(plan.Karten.size()) < auftrag.Anzahl) {
    std::vector<int> mischung = alle;
    for (int i = n - 1; i > 0; --i) std::swap(mischung[static_cast<std::size_t>(i)],
                                              mischung[static_cast<std::size_t>(zufall.R(i + 1))]);
    Karte karte;
    std::copy_n(mischung.begin(), 25, karte.begin());
    Karte menge = karte;
    std::sort(menge.begin(), menge.end());
    if (gesehen.insert(menge).second) plan.Karten.push_back(karte);
  }
  plan.AufKarten.assign(static_cast<std::size_t>(n), {});
  for (std::size_t k = 0; k < plan.Karten.size(); ++k) {
    for (int i : plan.Karten[k]) plan.AufKarten[static_cast<std::size_t>(i)].push_back(static_cast<int>(k) + 1);
  }
  return plan;
}

std::uint32_t NeueSaat() {
  const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
  // Five digits at most: short to note down and to type again.
  return static_cast<std::uint32_t>(
             std::chrono::duration_cast<std::chrono::milliseconds>(jetzt).count() % 99999) + 1;
}
