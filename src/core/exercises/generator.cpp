// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/generator.h"

#include <algorithm>

#include "core/config/texte.h"

namespace {

// Every draw below is its own statement: the order of the draws is part of the
// rules (a seed gives the same tasks again).

TBruch Bruch(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner) {
  TBruch F;
  BruchSetzen(F, ganze, zaehler, nenner);
  return F;
}

TBruch Gekuerzt(TBruch F) {
  BruchKuerzen(F);
  return F;
}

/// Takes the three numbers of Q; F's typeset size stays.
void ZahlenSetzen(TBruch& F, const TBruch& Q) { BruchSetzen(F, Q.Ganze, Q.Zaehler, Q.Nenner); }

/// The empty operand, drawn as nothing.
const TBruch kLeer = Bruch(0, 0, 1);

/// A proper fraction z/d: d in 2..12, then z in 1..d-1.
TBruch EchterBruch(Zufall& zufall) {
  const std::int32_t d = zufall.R(11) + 2;
  const std::int32_t z = zufall.R(d - 1) + 1;
  return Bruch(0, z, d);
}

/// A whole number 1..19 stored as (g, 0, 1).
TBruch GanzeZahl(Zufall& zufall) { return Bruch(zufall.R(19) + 1, 0, 1); }

struct Operanden {
  TBruch A;
  TBruch B;
};

/// The operands of addition and subtraction kinds.
enum class Summanden {
  Gleichnamig,    ///< proper fractions, one denominator, not reduced (101, 201)
  Ungleichnamig,  ///< proper fractions, each reduced (102, 202)
  Gemischt,       ///< whole parts 0..8, fraction parts reduced (103, 104, 203, 204)
};

Operanden SummandenZiehen(Summanden art, Zufall& zufall) {
  const bool mitGanzen = art == Summanden::Gemischt;
  const bool gleichnamig = art == Summanden::Gleichnamig;
  const std::int32_t g1 = mitGanzen ? zufall.R(9) : 0;
  const TBruch a = EchterBruch(zufall);
  TBruch A = Bruch(g1, a.Zaehler, a.Nenner);
  if (!gleichnamig) BruchKuerzen(A);
  const std::int32_t g2 = mitGanzen ? zufall.R(9) : 0;
  const std::int32_t d2 = gleichnamig ? A.Nenner : zufall.R(11) + 2;
  const std::int32_t z2 = zufall.R(d2 - 1) + 1;
  TBruch B = Bruch(g2, z2, d2);
  if (!gleichnamig) BruchKuerzen(B);
  return {A, B};
}

/// Unlike denominators are only paired when one divides the other.
bool NennerPassen(Summanden art, const Operanden& o) {
  return art == Summanden::Gleichnamig || o.A.Nenner % o.B.Nenner == 0 ||
         o.B.Nenner % o.A.Nenner == 0;
}

enum class Kuerzen { Nein, Ja };

/// E := A op B in mixed form; reduced when asked.
void Ausrechnen(const Operanden& o, char op, Kuerzen kuerzen, TBruch& E) {
  BruchRechnen(o.A, o.B, E, op);
  InGemischteZahl(E);
  if (kuerzen == Kuerzen::Ja) BruchKuerzen(E);
}

Kuerzen KuerzenWennGewuenscht(const ErzeugerUmgebung& u) {
  return u.ergebnisKuerzen ? Kuerzen::Ja : Kuerzen::Nein;
}

/// Addition (op '+') and subtraction (op '-'); a difference is always positive.
void SummeOderDifferenz(Summanden art, char op, TBruch& Ergebnis, TBrAufgabe& Aufgabe,
                        const ErzeugerUmgebung& u) {
  Operanden o;
  do {
    o = SummandenZiehen(art, u.zufall);
  } while (!NennerPassen(art, o) || (op == '-' && BruchVergleich(o.A, o.B) != '>'));
  Ausrechnen(o, op, KuerzenWennGewuenscht(u), Ergebnis);
  AufgabeSetzen(Aufgabe, o.A, o.B, std::string(1, op));
  BruchSetzen(Aufgabe.RechteSeite, 0, 0, 0);
}

/// The operands of multiplication and division kinds, in task order.
enum class Faktoren {
  ZahlBruch,   ///< g, then z/d (301, 402)
  BruchZahl,   ///< z/d, then g (302, 401)
  BruchBruch,  ///< z'/d', then z/d (303, 403)
};

Operanden FaktorenZiehen(Faktoren art, Zufall& zufall) {
  const TBruch g = GanzeZahl(zufall);
  const TBruch bruch = Gekuerzt(EchterBruch(zufall));
  switch (art) {
    case Faktoren::ZahlBruch: return {g, bruch};
    case Faktoren::BruchZahl: return {bruch, g};
    case Faktoren::BruchBruch: break;
  }
  const TBruch zweiter = Gekuerzt(EchterBruch(zufall));
  return {zweiter, bruch};
}

/// Multiplication (op '*', reduced when asked) and division (op ':', never reduced).
void ProduktOderQuotient(Faktoren art, char op, TBruch& Ergebnis, TBrAufgabe& Aufgabe,
                         const ErzeugerUmgebung& u) {
  const Operanden o = FaktorenZiehen(art, u.zufall);
  Ausrechnen(o, op, op == '*' ? KuerzenWennGewuenscht(u) : Kuerzen::Nein, Ergebnis);
  AufgabeSetzen(Aufgabe, o.A, o.B, std::string(1, op));
}

/// A mixed number g z/d with g in 1..9, and its improper form.
enum class Richtung { InBruch, InGemischteZahl };
void Umwandeln(Richtung richtung, TBruch& Ergebnis, TBrAufgabe& Aufgabe, Zufall& zufall) {
  const TBruch b = EchterBruch(zufall);
  const std::int32_t g = zufall.R(9) + 1;
  const TBruch gemischt = Bruch(g, b.Zaehler, b.Nenner);
  TBruch unecht = gemischt;
  InUnechtenBruch(unecht);
  const bool inBruch = richtung == Richtung::InBruch;
  ZahlenSetzen(Ergebnis, inBruch ? unecht : gemischt);
  AufgabeSetzen(Aufgabe, kLeer, inBruch ? gemischt : unecht, "   ");
}

/// Pies and bars: z/d with d in 2..11 (pies only where d divides 360), or a
/// bar of rows and columns with a denominator from TafelNenner.
void TorteOderTafel(TBruch& Ergebnis, TBruchBild& Bild, const ErzeugerUmgebung& u) {
  u.bildErzeugt = true;
  std::int32_t d = u.zufall.R(10) + 2;
  std::int32_t z = u.zufall.R(d - 1) + 1;
  bool torte = false;
  if (360 % d == 0) torte = u.zufall.F() < 0.8;
  // d div z >= 2: at most half is shaded, so the shaded parts are spread out.
  if (d / z >= 2) {
    Bild.Bildart = torte ? kTorteVerteilt : kStreifenVerteilt;
  } else {
    Bild.Bildart = torte ? kTorteAmStueck : kStreifenAmStueck;
  }
  if (u.zufall.F() < 0.4) {
    d = TafelNenner[static_cast<std::size_t>(u.zufall.R(9))];
    z = u.zufall.R(d - 1) + 1;
    Bild.Bildart = d / z >= 2 ? kTafelVerteilt : kTafelAmStueck;
  }
  BruchSetzen(Bild, 0, z, d);
  BruchSetzen(Ergebnis, 0, z, d);
}

/// The pizza: z/d with d one of the divisors of 360 in 2..11.
void Pizza(TBruch& Ergebnis, TBruchBild& Bild, const ErzeugerUmgebung& u) {
  u.bildErzeugt = true;
  std::int32_t d = 0;
  do {
    d = u.zufall.R(10) + 2;
  } while (360 % d != 0);
  const std::int32_t z = u.zufall.R(d - 1) + 1;
  BruchSetzen(Bild, 0, z, d);
  Bild.Bildart = kPizza;
  BruchSetzen(Ergebnis, 0, z, d);
}

/// z/d of w, w a multiple of d from 2d to 12d; the answer is whole, Nenner 1.
void Bruchteil(TBruch& Ergebnis, TBrAufgabe& Aufgabe, Zufall& zufall) {
  const TBruch A = EchterBruch(zufall);
  const std::int32_t w = (zufall.R(11) + 2) * A.Nenner;
  BruchSetzen(Ergebnis, w / A.Nenner * A.Zaehler, 0, 1);
  AufgabeSetzen(Aufgabe, A, Bruch(w, 0, 1), " von ");
}

/// a of b, a in 2..20, b in a+1..a+100; the answer a/b is not reduced.
void Anteil(TBruch& Ergebnis, TBrAufgabe& Aufgabe, Zufall& zufall) {
  const std::int32_t a = zufall.R(19) + 2;
  const std::int32_t b = zufall.R(100) + a + 1;
  BruchSetzen(Ergebnis, 0, a, b);
  AufgabeSetzen(Aufgabe, Bruch(a, 0, 0), Bruch(b, 0, 0), " von ");
}

/// g z/d (a whole part in about one task of ten) and the same expanded by k in 2..12.
enum class Umformung { Erweitern, Kuerzen };
void ErweiternOderKuerzen(Umformung umformung, TBruch& Ergebnis, TBrAufgabe& Aufgabe,
                          Zufall& zufall) {
  const TBruch b = EchterBruch(zufall);
  const std::int32_t g = zufall.F() <= 0.9 ? 0 : zufall.R(9) + 1;
  const TBruch gezogen = Bruch(g, b.Zaehler, b.Nenner);
  TBruch erweitert = gezogen;
  const std::int32_t k = zufall.R(11) + 2;
  BruchErweitern(erweitert, k);
  if (umformung == Umformung::Erweitern) {
    ZahlenSetzen(Ergebnis, erweitert);
    AufgabeSetzen(Aufgabe, kLeer, gezogen, "Erweitere mit " + ZahlFormat(k) + ": ");
  } else {
    ZahlenSetzen(Ergebnis, gezogen);
    AufgabeSetzen(Aufgabe, kLeer, erweitert, "Kürze mit " + ZahlFormat(k) + ": ");
  }
}

/// One drawing of kind art; false (and nothing written) for a code outside the table.
bool EinmalErzeugen(std::int32_t art, TBruch& Ergebnis, TBrAufgabe& Aufgabe, TBruchBild& Bild,
                    const ErzeugerUmgebung& u) {
  switch (art) {
    case 101: SummeOderDifferenz(Summanden::Gleichnamig, '+', Ergebnis, Aufgabe, u); break;
    case 102: SummeOderDifferenz(Summanden::Ungleichnamig, '+', Ergebnis, Aufgabe, u); break;
    case 103:
    case 104: SummeOderDifferenz(Summanden::Gemischt, '+', Ergebnis, Aufgabe, u); break;
    case 110: Umwandeln(Richtung::InBruch, Ergebnis, Aufgabe, u.zufall); break;
    case 111: Umwandeln(Richtung::InGemischteZahl, Ergebnis, Aufgabe, u.zufall); break;
    case 120: TorteOderTafel(Ergebnis, Bild, u); break;
    case 121: Bruchteil(Ergebnis, Aufgabe, u.zufall); break;
    case 122: Anteil(Ergebnis, Aufgabe, u.zufall); break;
    case 123: Pizza(Ergebnis, Bild, u); break;
    case 131: ErweiternOderKuerzen(Umformung::Erweitern, Ergebnis, Aufgabe, u.zufall); break;
    case 132: ErweiternOderKuerzen(Umformung::Kuerzen, Ergebnis, Aufgabe, u.zufall); break;
    case 201: SummeOderDifferenz(Summanden::Gleichnamig, '-', Ergebnis, Aufgabe, u); break;
    case 202: SummeOderDifferenz(Summanden::Ungleichnamig, '-', Ergebnis, Aufgabe, u); break;
    case 203:
    case 204: SummeOderDifferenz(Summanden::Gemischt, '-', Ergebnis, Aufgabe, u); break;
    case 301: ProduktOderQuotient(Faktoren::ZahlBruch, '*', Ergebnis, Aufgabe, u); break;
    case 302: ProduktOderQuotient(Faktoren::BruchZahl, '*', Ergebnis, Aufgabe, u); break;
    case 303: ProduktOderQuotient(Faktoren::BruchBruch, '*', Ergebnis, Aufgabe, u); break;
    case 401: ProduktOderQuotient(Faktoren::BruchZahl, ':', Ergebnis, Aufgabe, u); break;
    case 402: ProduktOderQuotient(Faktoren::ZahlBruch, ':', Ergebnis, Aufgabe, u); break;
    case 403: ProduktOderQuotient(Faktoren::BruchBruch, ':', Ergebnis, Aufgabe, u); break;
    default: return false;
  }
  return true;
}

}  // namespace

void AufgabeSetzen(TBrAufgabe& T, TBruch A, TBruch B, const std::string& text) {
  ZahlenSetzen(T.Bruch1, A);
  ZahlenSetzen(T.Bruch2, B);
  T.OpText = text;
}

bool ErgebnisNeu(const TBruch& antwort, const TAntworten& Antworten) {
  return std::none_of(Antworten.begin(), Antworten.end(), [&](const TBruch& a) {
    return a.Ganze == antwort.Ganze && a.Zaehler == antwort.Zaehler && a.Nenner == antwort.Nenner;
  });
}

void AufgabeErzeugen(std::int32_t art, TAntworten Antworten, TBruch& Ergebnis, TBrAufgabe& Aufgabe,
                     TBruchBild& Bild, const ErzeugerUmgebung& umgebung) {
  while (EinmalErzeugen(art, Ergebnis, Aufgabe, Bild, umgebung)) {
    umgebung.messer.Messen(Ergebnis);
    if (ErgebnisNeu(Ergebnis, Antworten)) return;
  }
  BruchSetzen(Ergebnis, 0, 0, 0);
  umgebung.messer.Messen(Ergebnis);
}
