// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/beispiel.h"

#include <string>
#include <utility>

#include "core/fractions/bruchbild.h"

namespace {

using Art = TGlied::Art;

TBruch Zahlen(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner) {
  TBruch F;
  BruchSetzen(F, ganze, zaehler, nenner);
  return F;
}

TGlied Zahl(const TBruch& F) {
  TGlied g;
  g.Bruch = Zahlen(F.Ganze, F.Zaehler, F.Nenner);
  return g;
}
TGlied Zahl(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner) {
  return Zahl(Zahlen(ganze, zaehler, nenner));
}
/// A whole number as the tasks hold their whole operands.
TGlied Ganz(std::int32_t n) { return Zahl(n, 0, 1); }
/// g z/n as the game stores its answers: (g, 0, 0) when nothing is left over.
TGlied Gemischt(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner) {
  return zaehler == 0 ? Zahl(ganze, 0, 0) : Zahl(ganze, zaehler, nenner);
}

/// ganze zaehler/nenner whose numerator and denominator show the texts given.
TGlied Ausgeschrieben(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner,
                      const std::string& zaehlerText, const std::string& nennerText) {
  TGlied g = Zahl(ganze, zaehler, nenner);
  g.Bruch.ZaehlerText = zaehlerText;
  g.Bruch.NennerText = nennerText;
  return g;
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

std::string T(std::int32_t n) { return std::to_string(n); }
std::string Rechnung(std::int32_t a, char op, std::int32_t b) {
  return T(a) + " " + op + " " + T(b);
}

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

enum class Kuerzen { Nein, Ja };

/// The line ends with the value ganze + zaehler/nenner, written as a sum when
/// alsSumme (then ganze > 0), else as the fraction zaehler/nenner. Goes on to
/// the answer as the game stores it: the whole parts taken out, the fraction
/// part reduced when asked, with its factor written out.
void Abschliessen(Zeile& z, std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner,
                  bool alsSumme, Kuerzen kuerzen) {
  if (zaehler >= nenner) {
    const std::int32_t q = zaehler / nenner, r = zaehler % nenner;
    if (alsSumme) z << '=' << Ganz(ganze) << '+' << Gemischt(q, r, nenner);
    ganze += q;
    zaehler = r;
    alsSumme = true;
  }
  if (alsSumme) z << '=' << Gemischt(ganze, zaehler, nenner);
  const std::int32_t t = ggT(zaehler, nenner);
  if (kuerzen == Kuerzen::Ja && zaehler > 0 && t > 1) {
    z << '='
      << Ausgeschrieben(ganze, zaehler / t, nenner / t, Rechnung(zaehler, ':', t),
                        Rechnung(nenner, ':', t))
      << '=' << Gemischt(ganze, zaehler / t, nenner / t);
  }
}

bool IstBruch(const TBruch& F) { return F.Nenner > 0 && F.Zaehler >= 0; }
bool IstEchterBruch(const TBruch& F) { return F.Ganze == 0 && F.Zaehler > 0 && F.Nenner > 0; }
bool IstGanz(const TBruch& F) { return F.Ganze > 0 && F.Zaehler == 0; }

/// z/n expanded by k, written out when k > 1.
TGlied Erweitert(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner, std::int32_t k) {
  if (k == 1) return Zahl(ganze, zaehler, nenner);
  return Ausgeschrieben(ganze, zaehler * k, nenner * k, Rechnung(zaehler, '*', k),
                        Rechnung(nenner, '*', k));
}

/// Addition and subtraction: unlike denominators made alike first; mixed
/// numbers by whole parts and fractions separately, borrowing a whole where
/// the first fraction is the smaller one.
TBeispiel SummeOderDifferenz(const TBrAufgabe& A, char op, Kuerzen kuerzen) {
  const TBruch &P = A.Bruch1, &Q = A.Bruch2;
  if (!IstBruch(P) || !IstBruch(Q) || P.Ganze < 0 || Q.Ganze < 0) return {};
  const std::int32_t L = kgV(P.Nenner, Q.Nenner);
  const std::int32_t k1 = L / P.Nenner, k2 = L / Q.Nenner;
  std::int32_t g1 = P.Ganze, a = P.Zaehler * k1;
  const std::int32_t g2 = Q.Ganze, b = Q.Zaehler * k2;
  Zeile z;
  z << Zahl(P) << op << Zahl(Q);
  if (g1 == 0 && g2 == 0) {
    if (k1 > 1 || k2 > 1) {
      z << '=' << Erweitert(0, P.Zaehler, P.Nenner, k1) << op
        << Erweitert(0, Q.Zaehler, Q.Nenner, k2);
      z << '=' << Zahl(0, a, L) << op << Zahl(0, b, L);
    }
    const std::int32_t s = op == '+' ? a + b : a - b;
    z << '=' << Ausgeschrieben(0, s, L, Rechnung(a, op, b), T(L)) << '=' << Zahl(0, s, L);
    Abschliessen(z, 0, s, L, false, kuerzen);
  } else if (op == '+') {
    const std::int32_t G = g1 + g2, s = a + b;
    z << '=' << Ganz(G) << '+' << Zahl(0, a, L) << '+' << Zahl(0, b, L);
    z << '=' << Ganz(G) << '+' << Zahl(0, s, L);
    Abschliessen(z, G, s, L, true, kuerzen);
  } else {
    if (k1 > 1 || k2 > 1) z << '=' << Zahl(g1, a, L) << '-' << Zahl(g2, b, L);
    if (a < b) {
      g1 -= 1;
      a += L;
      z << '=' << Zahl(g1, a, L) << '-' << Zahl(g2, b, L);
    }
    z << '=' << Gemischt(g1 - g2, a - b, L);
    Abschliessen(z, g1 - g2, a - b, L, false, kuerzen);
  }
  return {z.fertig()};
}

/// 301, 302, 303: numerator times numerator over denominator times denominator,
/// a whole number's denominator 1 left unwritten.
TBeispiel Produkt(const TBrAufgabe& A, Kuerzen kuerzen) {
  const TBruch &P = A.Bruch1, &Q = A.Bruch2;
  const bool pGanz = IstGanz(P), qGanz = IstGanz(Q);
  if (!(pGanz || IstEchterBruch(P)) || !(qGanz || IstEchterBruch(Q)) || (pGanz && qGanz)) return {};
  const std::int32_t zP = pGanz ? P.Ganze : P.Zaehler, zQ = qGanz ? Q.Ganze : Q.Zaehler;
  const std::int32_t nP = pGanz ? 1 : P.Nenner, nQ = qGanz ? 1 : Q.Nenner;
  const std::int32_t zaehler = zP * zQ, nenner = nP * nQ;
  const std::string nennerText = pGanz ? T(nQ) : qGanz ? T(nP) : Rechnung(nP, '*', nQ);
  Zeile z;
  z << Zahl(P) << '*' << Zahl(Q) << '='
    << Ausgeschrieben(0, zaehler, nenner, Rechnung(zP, '*', zQ), nennerText) << '='
    << Zahl(0, zaehler, nenner);
  Abschliessen(z, 0, zaehler, nenner, false, kuerzen);
  return {z.fertig()};
}

/// 401: the denominator times the number. 402 and 403: times the reciprocal.
/// Quotients are never reduced.
TBeispiel Quotient(const TBrAufgabe& A) {
  const TBruch &P = A.Bruch1, &Q = A.Bruch2;
  Zeile z;
  z << Zahl(P) << ':' << Zahl(Q);
  std::int32_t zaehler = 0, nenner = 0;
  if (IstEchterBruch(P) && IstGanz(Q)) {
    zaehler = P.Zaehler;
    nenner = P.Nenner * Q.Ganze;
    z << '=' << Ausgeschrieben(0, zaehler, nenner, T(zaehler), Rechnung(P.Nenner, '*', Q.Ganze));
  } else if ((IstGanz(P) || IstEchterBruch(P)) && IstEchterBruch(Q)) {
    const std::int32_t zP = IstGanz(P) ? P.Ganze : P.Zaehler;
    const std::int32_t nP = IstGanz(P) ? 1 : P.Nenner;
    zaehler = zP * Q.Nenner;
    nenner = nP * Q.Zaehler;
    const std::string nennerText = IstGanz(P) ? T(Q.Zaehler) : Rechnung(nP, '*', Q.Zaehler);
    z << '=' << Zahl(P) << '*' << Zahl(0, Q.Nenner, Q.Zaehler) << '='
      << Ausgeschrieben(0, zaehler, nenner, Rechnung(zP, '*', Q.Nenner), nennerText);
  } else {
    return {};
  }
  z << '=' << Zahl(0, zaehler, nenner);
  Abschliessen(z, 0, zaehler, nenner, false, Kuerzen::Nein);
  return {z.fertig()};
}

/// 110: 1 = D/D; W = (W * D)/D = WD/D; WD/D + N/D = (WD + N)/D.
TBeispiel GemischtInBruch(const TBruch& B) {
  const std::int32_t W = B.Ganze, N = B.Zaehler, D = B.Nenner;
  if (W <= 0 || N < 0 || D <= 0) return {};
  TBeispiel b;
  b.push_back((Zeile() << Ganz(1) << '=' << Zahl(0, D, D)).fertig());
  b.push_back((Zeile() << Ganz(W) << '=' << Ausgeschrieben(0, W * D, D, Rechnung(W, '*', D), T(D))
                       << '=' << Zahl(0, W * D, D))
                  .fertig());
  Zeile drei;
  drei << Zahl(0, W * D, D);
  if (N > 0) drei << '+' << Zahl(0, N, D) << '=' << Zahl(0, W * D + N, D);
  b.push_back(drei.fertig());
  return b;
}

/// 111: Z/D = (q * D)/D + r/D, then = q + r/D = q r/D.
TBeispiel BruchInGemischt(const TBruch& B) {
  const std::int32_t Z = B.Zaehler, D = B.Nenner;
  if (B.Ganze != 0 || Z < D || D <= 0) return {};
  const std::int32_t q = Z / D, r = Z % D;
  if (r == 0) return {(Zeile() << Zahl(B) << '=' << Gemischt(q, 0, D)).fertig()};
  return {(Zeile() << Zahl(B) << '=' << Zahl(0, q * D, D) << '+' << Zahl(0, r, D)).fertig(),
          (Zeile() << '=' << Ganz(q) << '+' << Zahl(0, r, D) << '=' << Zahl(q, r, D)).fertig()};
}

/// 121: 1/D of W = W : D, then Z/D of W = (W : D) * Z.
TBeispiel Bruchteil(const TBrAufgabe& A) {
  const TBruch &P = A.Bruch1, &Q = A.Bruch2;
  if (!IstEchterBruch(P) || !IstGanz(Q) || Q.Ganze % P.Nenner != 0) return {};
  const std::int32_t q = Q.Ganze / P.Nenner;
  return {(Zeile() << Zahl(0, 1, P.Nenner) << Zeichen('*', "von") << Zahl(Q) << '=' << Zahl(Q)
                   << ':' << Ganz(P.Nenner) << '=' << Ganz(q))
              .fertig(),
          (Zeile() << Zahl(P) << Zeichen('*', "von") << Zahl(Q) << '=' << Ganz(q) << '*'
                   << Ganz(P.Zaehler) << '=' << Ganz(q * P.Zaehler))
              .fertig()};
}

/// 122: a of b is the share a/b.
TBeispiel Anteil(const TBrAufgabe& A) {
  const TBruch &P = A.Bruch1, &Q = A.Bruch2;
  if (P.Ganze <= 0 || Q.Ganze <= 0) return {};
  return {(Zeile() << Zahl(P) << Zeichen(':', "von") << Zahl(Q) << '=' << Zahl(0, P.Ganze, Q.Ganze))
              .fertig()};
}

/// 131 and 132: the fraction, both parts written out with the factor, the result.
TBeispiel ErweiternOderKuerzen(const TBruch& F, const TBruch& Ergebnis, char op) {
  if (F.Nenner <= 0 || Ergebnis.Nenner <= 0 || F.Ganze != Ergebnis.Ganze) return {};
  const bool erweitern = op == '*';
  const std::int32_t gross = erweitern ? Ergebnis.Nenner : F.Nenner;
  const std::int32_t klein = erweitern ? F.Nenner : Ergebnis.Nenner;
  if (gross % klein != 0) return {};
  const std::int32_t k = gross / klein;
  if (!erweitern && F.Zaehler % k != 0) return {};
  const std::int32_t zaehler = erweitern ? F.Zaehler * k : F.Zaehler / k;
  const std::int32_t nenner = erweitern ? F.Nenner * k : F.Nenner / k;
  return {(Zeile() << Zahl(F) << '='
                   << Ausgeschrieben(F.Ganze, zaehler, nenner, Rechnung(F.Zaehler, op, k),
                                     Rechnung(F.Nenner, op, k))
                   << '=' << Zahl(F.Ganze, zaehler, nenner))
              .fertig()};
}

/// 120 and 123: count all parts and the marked ones.
TBeispiel Bildbruch(const TBruchBild& B, bool pizza) {
  const std::int32_t Z = B.Zaehler, N = B.Nenner;
  if (B.Ganze != 0 || Z <= 0 || N <= Z) return {};
  const std::string teile = pizza ? "alle Stücke:" : "alle Teile:";
  const std::string markiert = pizza ? "gegessen" : "gefärbt";
  Zeile alle;
  alle << Wort(teile);
  if (!pizza && (B.Bildart == kTafelVerteilt || B.Bildart == kTafelAmStueck)) {
    const TafelMass m = TafelGitter(Z, N, B.Bildart);
    alle << Ganz(m.Zeilen) << '*' << Ganz(m.Spalten) << '=';
  }
  alle << Ganz(N);
  return {alle.fertig(), (Zeile() << Wort(markiert + ":") << Ganz(Z)).fertig(),
          (Zeile() << Wortbruch(markiert, "alle") << '=' << Zahl(0, Z, N)).fertig()};
}

}  // namespace

TBeispiel BeispielErzeugen(const Hilfefall& fall) {
  const TBrAufgabe& A = fall.Aufgabe;
  const Kuerzen k = fall.ErgebnisKuerzen ? Kuerzen::Ja : Kuerzen::Nein;
  switch (fall.Art) {
    case 101:
    case 102:
    case 103:
    case 104: return SummeOderDifferenz(A, '+', k);
    case 110: return GemischtInBruch(A.Bruch2);
    case 111: return BruchInGemischt(A.Bruch2);
    case 120: return Bildbruch(fall.Bild, false);
    case 121: return Bruchteil(A);
    case 122: return Anteil(A);
    case 123: return Bildbruch(fall.Bild, true);
    case 131: return ErweiternOderKuerzen(A.Bruch2, fall.Ergebnis, '*');
    case 132: return ErweiternOderKuerzen(A.Bruch2, fall.Ergebnis, ':');
    case 201:
    case 202:
    case 203:
    case 204: return SummeOderDifferenz(A, '-', k);
    case 301:
    case 302:
    case 303: return Produkt(A, k);
    case 401:
    case 402:
    case 403: return Quotient(A);
    default: return {};
  }
}

TBruch Produktbruch(const TBrAufgabe& Aufgabe) {
  const TBruch &P = Aufgabe.Bruch1, &Q = Aufgabe.Bruch2;
  TBruch F = Zahlen(0, P.Zaehler * Q.Zaehler, P.Nenner * Q.Nenner);
  F.ZaehlerText = std::string(P.ZaehlerText) + " * " + std::string(Q.ZaehlerText);
  F.NennerText = std::string(P.NennerText) + " * " + std::string(Q.NennerText);
  // Drawn as a fraction whatever the numbers: the texts are what shows.
  if (F.Zaehler == 0) F.Zaehler = 1;
  return F;
}

TafelMass TafelGitter(std::int32_t zaehler, std::int32_t nenner, std::int32_t bildart) {
  // The largest divisor f of the denominator with f * f <= it: that many rows
  // of nenner div f columns, lying wide; spread out (at most half filled), the
  // other way round.
  std::int32_t f = 1;
  for (std::int32_t i = 1; i * i <= nenner; ++i) {
    if (nenner % i == 0) f = i;
  }
  TafelMass m{f > 0 ? nenner / f : 0, f};
  const bool verteilt = bildart == kTafelVerteilt && zaehler <= nenner / 2;
  if (verteilt) std::swap(m.Spalten, m.Zeilen);
  return m;
}
