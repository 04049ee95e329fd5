// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Building blocks of the kinds' worked examples (arten/): the pieces of a
// line, a line built piece by piece, and the steps that end most examples.
#include <cstdint>
#include <string>
#include <utility>

#include "core/exercises/aufgabe.h"
#include "core/exercises/beispiel.h"
#include "core/fractions/bruchbild.h"

namespace baukasten {

/// A number as its texts show it.
TGlied Zahl(const TBruch& F);
TGlied Zahl(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner);
/// The value F written in a one-line form: "0,75" (Dezimalzahl), "15 %" (Prozent).
TGlied Zahl(const TBruch& F, Antwortform form);
/// A whole number as the tasks hold their whole operands: (n, 0, 1).
TGlied Ganz(std::int32_t n);
/// g z/n as the game stores its answers: (g, 0, 0) when nothing is left over.
TGlied Gemischt(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner);
/// ganze zaehler/nenner whose numerator and denominator show the texts given.
TGlied Ausgeschrieben(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner,
                      const std::string& zaehlerText, const std::string& nennerText);
/// z/n expanded by k, written out when k > 1.
TGlied Erweitert(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner, std::int32_t k);
/// A sign: '=', '+', '-', '*' or ':', drawn as text (by default the sign itself).
TGlied Zeichen(char op, std::string text);
TGlied Zeichen(char op);
/// A label at the start of a line.
TGlied Wort(std::string text);
/// Words over and under a fraction bar.
TGlied Wortbruch(const std::string& oben, const std::string& unten);

/// "a op b", as a step written out: "2 * 3".
std::string Rechnung(std::int32_t a, char op, std::int32_t b);

/// A line built piece by piece: chars are signs, everything else pieces.
class Zeile {
 public:
  Zeile& operator<<(char op) {
    z_.Glieder.push_back(Zeichen(op));
    return *this;
  }
  Zeile& operator<<(TGlied g) {
    z_.Glieder.push_back(std::move(g));
    return *this;
  }
  TBeispielzeile fertig() { return std::move(z_); }

 private:
  TBeispielzeile z_;
};

/// The line ends with the value ganze + zaehler/nenner, written as a sum when
/// alsSumme (then ganze > 0), else as the fraction zaehler/nenner. Goes on to
/// the answer as the game stores it: the whole parts taken out, the fraction
/// part reduced when asked, with its factor written out.
void Abschliessen(Zeile& z, std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner,
                  bool alsSumme, Kuerzen kuerzen);

/// A fraction with a positive denominator and no negative numerator.
bool IstBruch(const TBruch& F);
/// z/n with 0 < z and no whole part.
bool IstEchterBruch(const TBruch& F);
/// A positive whole number, in either of the game's forms.
bool IstGanz(const TBruch& F);

/// A picture's fraction counted off it: all parts, the marked ones, and the
/// fraction as marked over all. teile labels the first line ("alle Teile:"),
/// markiert the marked parts ("gefärbt").
TBeispiel TeileZaehlen(const TBruchBild& B, const std::string& teile, const std::string& markiert);

}  // namespace baukasten
