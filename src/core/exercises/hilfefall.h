// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the help window explains: the exercise kind and the task on show, with
// its answer and picture, and whether the game reduces its answers.
#include <cstdint>

#include "core/exercises/aufgabe.h"
#include "core/fractions/bruch.h"
#include "core/fractions/bruchbild.h"

struct Hilfefall {
  std::int32_t Art = 0;          ///< exercise kind code (catalogue, katalog.h)
  TBrAufgabe Aufgabe;            ///< the task line (not written for the picture kinds)
  TBruch Ergebnis;               ///< its answer, in the form the game expects
  TBruchBild Bild;               ///< the picture of a picture kind
  bool ErgebnisKuerzen = false;  ///< the game reduces the answers of +, - and * tasks
};
