// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/beispielbau.h"

#include "core/exercises/ziehen.h"

namespace baukasten {

using Art = TGlied::Art;

// Rebuilds the fraction from its three numbers, so texts already stored in F, such as a
// written-out step, do not carry over into the piece.
TGlied Zahl(const TBruch& F) {
  TGlied g;
  g.Bruch = BruchAus(F.Ganze, F.Zaehler, F.Nenner);
  return g;
}
TGlied Zahl(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner) {
  return Zahl(BruchAus(ganze, zaehler, nenner));
}
TGlied Zahl(const TBruch& F, Antwortform form) {
  TGlied g = Zahl(F);
  g.Form = form;
  return g;
}
TGlied Ganz(std::int32_t n) { return Zahl(n, 0, 1); }
TGlied Gemischt(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner) {
  return zaehler == 0 ? Zahl(ganze, 0, 0) : Zahl(ganze, zaehler, nenner);
}

TGlied Ausgeschrieben(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner,
                      const std::string& zaehlerText, const std::string& nennerText) {
  // The numbers go in first because building the piece makes its texts from them; the given texts
  // then replace those, and the numeric value stays as it was.
  TGlied g = Zahl(ganze, zaehler, nenner);
  g.Bruch.ZaehlerText = zaehlerText;
  g.Bruch.NennerText = nennerText;
  return g;
}

TGlied Erweitert(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner, std::int32_t k) {
  if (k == 1) return Zahl(ganze, zaehler, nenner);
  // For 2/3 and k = 4 the piece holds 8/12 but shows "2 * 4" over "3 * 4". The products are plain
  // 32-bit numbers, so callers must keep them in range.
  return Ausgeschrieben(ganze, zaehler * k, nenner * k, Rechnung(zaehler, '*', k),
                        Rechnung(nenner, '*', k));
}

TGlied Zeichen(char op, std::string text) {
  TGlied g;
  g.art = Art::Zeichen;
  g.Rechenzeichen = op;
  g.Text = std::move(text);
  return g;
}
TGlied Zeichen(char op) { return Zeichen(op, std::string(1, op)); }

TGlied Wort(std::string text) {
  TGlied g;
  g.art = Art::Wort;
  g.Text = std::move(text);
  return g;
}

TGlied Wortbruch(const std::string& oben, const std::string& unten) {
  TGlied g;
  g.art = Art::Wortbruch;
  BruchSetzen(g.Bruch, 0, 1, 1);
  g.Bruch.ZaehlerText = oben;
  g.Bruch.NennerText = unten;
  return g;
}

std::string Rechnung(std::int32_t a, char op, std::int32_t b) {
  return std::to_string(a) + " " + op + " " + std::to_string(b);
}

void Abschliessen(Zeile& z, std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner,
                  bool alsSumme, Kuerzen kuerzen) {
  // Needs a denominator other than 0, since it divides by it. A line ending in 1 + 10/8 has q = 1
  // and r = 2, so it goes on "= 1 + 1 2/8", then "= 2 2/8".
  if (zaehler >= nenner) {
    const std::int32_t q = zaehler / nenner, r = zaehler % nenner;
    if (alsSumme) z << '=' << Ganz(ganze) << '+' << Gemischt(q, r, nenner);
    ganze += q;
    zaehler = r;
    // Makes the next step write the mixed value even if the line ended in a bare fraction: 11/4
    // goes on "= 2 3/4".
    alsSumme = true;
  }
  if (alsSumme) z << '=' << Gemischt(ganze, zaehler, nenner);
  const std::int32_t t = ggT(zaehler, nenner);
  // A numerator of 0 was already written as a whole number, so nothing is left to reduce. With 2
  // 2/8, t is 2, and the line shows "2 : 2" over "8 : 2" before ending in 2 1/4.
  if (kuerzen == Kuerzen::Ja && zaehler > 0 && t > 1) {
    z << '='
      << Ausgeschrieben(ganze, zaehler / t, nenner / t, Rechnung(zaehler, ':', t),
                        Rechnung(nenner, ':', t))
      << '=' << Gemischt(ganze, zaehler / t, nenner / t);
  }
}

bool IstBruch(const TBruch& F) { return F.Nenner > 0 && F.Zaehler >= 0; }
// The numerator is not compared with the denominator, so 7/4 passes too.
bool IstEchterBruch(const TBruch& F) { return F.Ganze == 0 && F.Zaehler > 0 && F.Nenner > 0; }
bool IstGanz(const TBruch& F) { return F.Ganze > 0 && F.Zaehler == 0; }

TBeispiel TeileZaehlen(const TBruchBild& B, const std::string& teile, const std::string& markiert) {
  const std::int32_t Z = B.Zaehler, N = B.Nenner;
  if (B.Ganze != 0 || Z <= 0 || N <= Z) return {};
  Zeile alle;
  alle << Wort(teile);
  if (B.Bildart == kTafelVerteilt || B.Bildart == kTafelAmStueck) {
    const TafelMass m = TafelGitter(Z, N, B.Bildart);
    // Rows times columns gives exactly N because TafelGitter picks a divisor: 12 pieces read "3 *
    // 4 = 12", or "4 * 3 = 12" when spread out and at most half filled.
    alle << Ganz(m.Zeilen) << '*' << Ganz(m.Spalten) << '=';
  }
  alle << Ganz(N);
  return {alle.fertig(), (Zeile() << Wort(markiert + ":") << Ganz(Z)).fertig(),
          (Zeile() << Wortbruch(markiert, "alle") << '=' << Zahl(0, Z, N)).fertig()};
}

}  // namespace baukasten
