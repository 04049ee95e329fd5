// SPDX-License-Identifier: GPL-3.0-or-later
// Multiplying and dividing (301 to 303, 401 to 403): a fraction and a whole
// number in either order, or two fractions. Products are reduced where the
// game reduces; quotients never are.
#include <optional>
#include <string>
#include <utility>

#include "core/exercises/aufgabenart.h"
#include "core/exercises/beispielbau.h"
#include "core/exercises/gesprochen.h"
#include "core/exercises/hilfetexte.h"
#include "core/exercises/ziehen.h"

namespace {

using namespace baukasten;

/// The operands of a kind, in task order.
enum class Faktoren {
  ZahlBruch,   ///< g, then z/d
  BruchZahl,   ///< z/d, then g
  BruchBruch,  ///< z'/d', then z/d
};

/// The last paragraph of the explanation.
enum class Schlusssatz {
  Keiner,
  Umwandeln,            ///< convert an improper result
  UmwandelnUndKuerzen,  ///< that, and reduce where the game reduces
};

/// The numbers a kind draws from.
struct Zahlenraum {
  Bereich Zahl;    ///< the whole number
  Bereich Nenner;  ///< denominators of the fractions
};
// Products and quotients are many even from small numbers. At Gross no
// answer gets more digits than at Mittel (a quotient at most 600).
constexpr Zahlenraeume<Zahlenraum> kFaktoren{
    {{1, 10}, {2, 6}}, {{1, 19}, {2, 12}}, {{1, 30}, {2, 20}}};

constexpr std::string_view kKehrbruch =
    "Durch einen Bruch teilst du, indem du mit seinem Kehrbruch multiplizierst. Den Kehrbruch "
    "erhältst du, wenn du Zähler und Nenner vertauschst.";

/// What differs between the kinds besides their catalogue data.
struct Rechenart {
  Faktoren faktoren;
  char op;                 ///< '*' or ':'
  std::string_view regel;  ///< the explanation's first paragraph
  Schlusssatz schluss;
  bool produktInDerLoesung;  ///< the solution first writes the product out
};

class Punktrechnung final : public Aufgabenart {
 public:
  Punktrechnung(const Katalogdaten& daten, const Rechenart& rechenart,
                const Zahlenraeume<Zahlenraum>& raeume)
      : Aufgabenart(daten, {}), z_(rechenart), raeume_(raeume) {}

  void Ziehen(TBruch& Ergebnis, TBrAufgabe& Aufgabe, TBruchBild&,
              const ErzeugerUmgebung& u) const override {
    const Zahlenraum& raum = raeume_[u.stufe];
    // Two fractions draw the whole number too, and do not use it.
    const TBruch g = BruchAus(u.zufall.Aus(raum.Zahl), 0, 1);
    const TBruch bruch = Gekuerzt(EchterBruch(u.zufall, raum.Nenner));
    TBruch A = bruch, B = g;
    switch (z_.faktoren) {
      case Faktoren::ZahlBruch:
        A = g;
        B = bruch;
        break;
      case Faktoren::BruchZahl: break;
      case Faktoren::BruchBruch:
        A = Gekuerzt(EchterBruch(u.zufall, raum.Nenner));
        B = bruch;
        break;
    }
    const bool kuerzen = z_.op == '*' && u.ergebnisKuerzen;
    Ausrechnen(A, B, z_.op, kuerzen ? Kuerzen::Ja : Kuerzen::Nein, Ergebnis);
    AufgabeSetzen(Aufgabe, A, B, std::string(1, z_.op));
  }

  std::vector<Zahlangabe> Zahlbereiche(Zahlenraumstufe stufe) const override {
    const Zahlenraum& raum = raeume_[stufe];
    if (z_.faktoren == Faktoren::BruchBruch) return {{"Nenner", raum.Nenner, {}}};
    return {{"natürliche Zahl", raum.Zahl, {}}, {"Nenner", raum.Nenner, {}}};
  }

  std::string Erklaerung(const Hilfefall& fall) const override {
    std::string s(z_.regel);
    switch (z_.schluss) {
      case Schlusssatz::Keiner: break;
      case Schlusssatz::Umwandeln: s += Schluss(true, false); break;
      case Schlusssatz::UmwandelnUndKuerzen: s += Schluss(true, fall.ErgebnisKuerzen); break;
    }
    return s;
  }

  TBeispiel Beispiel(const Hilfefall& fall) const override {
    if (z_.op == ':') return Quotient(fall.Aufgabe);
    return Produkt(fall.Aufgabe, fall.ErgebnisKuerzen ? Kuerzen::Ja : Kuerzen::Nein);
  }

  std::string Gesprochen(const Hilfefall& fall) const override {
    return RechnungGesprochen(fall.Aufgabe, z_.op == '*' ? "mal" : "geteilt durch");
  }

  /// Products: the number multiplied into the denominator too, or into it
  /// instead of the numerator; two fractions multiplied crosswise. Quotients:
  /// the numerator multiplied instead of the denominator; the divisor not
  /// turned round, or the dividend turned instead.
  std::vector<Denkfehler> Fehlerbilder() const override {
    using F = Bruchwert;
    std::vector<Denkfehler> f;
    const auto zeile = [&f](std::string_view id, std::string_view satz, auto rechnen) {
      f.push_back({id, satz, [rechnen](const Hilfefall& fall) -> std::optional<TBruch> {
                     const std::optional<F> a = Operand(fall.Aufgabe.Bruch1);
                     const std::optional<F> b = Operand(fall.Aufgabe.Bruch2);
                     if (!a || !b) return std::nullopt;
                     const F e = rechnen(*a, *b);
                     return Fehlerbruch(e.zaehler, e.nenner);
                   }});
    };
    const bool mitZahl = z_.faktoren != Faktoren::BruchBruch;
    // The whole number of the task is the operand with denominator 1.
    const auto zahlUndBruch = [](const F& a, const F& b) {
      return a.nenner == 1 ? std::pair{a, b} : std::pair{b, a};
    };
    if (z_.op == '*' && mitZahl) {
      zeile("nenner-mitmultipliziert",
            "Vorsicht: Nur der Zähler wird mit der Zahl multipliziert, der Nenner bleibt gleich.",
            [zahlUndBruch](const F& a, const F& b) {
              const auto [g, q] = zahlUndBruch(a, b);
              return F{g.zaehler * q.zaehler, g.zaehler * q.nenner};
            });
      zeile("nenner-statt-zaehler",
            "Vorsicht: Mit der Zahl wird der Zähler multipliziert, nicht der Nenner.",
            [zahlUndBruch](const F& a, const F& b) {
              const auto [g, q] = zahlUndBruch(a, b);
              return F{q.zaehler, g.zaehler * q.nenner};
            });
    } else if (z_.op == '*') {
      zeile("ueber-kreuz-multipliziert",
            "Vorsicht: Zähler mal Zähler und Nenner mal Nenner, nicht über Kreuz!",
            [](const F& a, const F& b) {
              return F{a.zaehler * b.nenner, a.nenner * b.zaehler};
            });
    } else if (z_.faktoren == Faktoren::BruchZahl) {
      zeile("zaehler-statt-nenner",
            "Vorsicht: Beim Teilen durch eine Zahl wird der Nenner mit ihr multipliziert, nicht "
            "der Zähler.",
            [](const F& a, const F& b) {
              return F{a.zaehler * b.zaehler, a.nenner};
            });
    } else {
      zeile("kehrbruch-vergessen",
            "Vorsicht: Durch einen Bruch teilst du, indem du mit seinem Kehrbruch "
            "multiplizierst.",
            [](const F& a, const F& b) {
              return F{a.zaehler * b.zaehler, a.nenner * b.nenner};
            });
      zeile("falscher-kehrbruch", "Vorsicht: Nur der Teiler, der zweite Bruch, wird umgedreht.",
            [](const F& a, const F& b) {
              return F{a.nenner * b.zaehler, a.zaehler * b.nenner};
            });
    }
    return f;
  }

  std::vector<TGlied> Loesung(const Hilfefall& fall) const override {
    std::vector<TGlied> glieder = Aufgabenart::Loesung(fall);
    if (z_.produktInDerLoesung) {
      TGlied produkt;
      produkt.Bruch = Produktbruch(fall.Aufgabe);
      glieder.insert(glieder.begin(), {produkt, Zeichen('=')});
    }
    return glieder;
  }

 private:
  /// An operand as z/n: a whole number over 1, a proper fraction; none for
  /// anything else.
  static std::optional<Bruchwert> Operand(const TBruch& F) {
    if (IstGanz(F)) return Bruchwert{F.Ganze, 1};
    if (IstEchterBruch(F)) return Bruchwert{F.Zaehler, F.Nenner};
    return std::nullopt;
  }

  /// Numerator times numerator over denominator times denominator, a whole
  /// number's denominator 1 left unwritten.
  static TBeispiel Produkt(const TBrAufgabe& A, Kuerzen kuerzen) {
    const TBruch &P = A.Bruch1, &Q = A.Bruch2;
    const bool pGanz = IstGanz(P), qGanz = IstGanz(Q);
    if (!(pGanz || IstEchterBruch(P)) || !(qGanz || IstEchterBruch(Q)) || (pGanz && qGanz)) {
      return {};
    }
    const std::int32_t zP = pGanz ? P.Ganze : P.Zaehler, zQ = qGanz ? Q.Ganze : Q.Zaehler;
    const std::int32_t nP = pGanz ? 1 : P.Nenner, nQ = qGanz ? 1 : Q.Nenner;
    const std::int32_t zaehler = zP * zQ, nenner = nP * nQ;
    const std::string nennerText = pGanz   ? std::to_string(nQ)
                                   : qGanz ? std::to_string(nP)
                                           : Rechnung(nP, '*', nQ);
    Zeile z;
    z << Zahl(P) << '*' << Zahl(Q) << '='
      << Ausgeschrieben(0, zaehler, nenner, Rechnung(zP, '*', zQ), nennerText) << '='
      << Zahl(0, zaehler, nenner);
    Abschliessen(z, 0, zaehler, nenner, false, kuerzen);
    return {z.fertig()};
  }

  /// A fraction by a number: the denominator times the number. By a fraction:
  /// times its reciprocal. Never reduced.
  static TBeispiel Quotient(const TBrAufgabe& A) {
    const TBruch &P = A.Bruch1, &Q = A.Bruch2;
    Zeile z;
    z << Zahl(P) << ':' << Zahl(Q);
    std::int32_t zaehler = 0, nenner = 0;
    if (IstEchterBruch(P) && IstGanz(Q)) {
      zaehler = P.Zaehler;
      nenner = P.Nenner * Q.Ganze;
      z << '='
        << Ausgeschrieben(0, zaehler, nenner, std::to_string(zaehler),
                          Rechnung(P.Nenner, '*', Q.Ganze));
    } else if ((IstGanz(P) || IstEchterBruch(P)) && IstEchterBruch(Q)) {
      const std::int32_t zP = IstGanz(P) ? P.Ganze : P.Zaehler;
      const std::int32_t nP = IstGanz(P) ? 1 : P.Nenner;
      zaehler = zP * Q.Nenner;
      nenner = nP * Q.Zaehler;
      const std::string nennerText =
          IstGanz(P) ? std::to_string(Q.Zaehler) : Rechnung(nP, '*', Q.Zaehler);
      z << '=' << Zahl(P) << '*' << Zahl(0, Q.Nenner, Q.Zaehler) << '='
        << Ausgeschrieben(0, zaehler, nenner, Rechnung(zP, '*', Q.Nenner), nennerText);
    } else {
      return {};
    }
    z << '=' << Zahl(0, zaehler, nenner);
    Abschliessen(z, 0, zaehler, nenner, false, Kuerzen::Nein);
    return {z.fertig()};
  }

  Rechenart z_;
  Zahlenraeume<Zahlenraum> raeume_;
};

using enum Menue;

}  // namespace

const Aufgabenart& ArtBruchMalZahl() {
  static const Punktrechnung art(
      {301, Mal, "B&ruch mal natürliche Zahl", "BruchMalZahl", "", "Bruch mal natürliche Zahl",
       true, ""},
      {Faktoren::ZahlBruch, '*',
       "Multipliziere die Zahl mit dem Zähler des Bruches. Der Nenner bleibt gleich!",
       Schlusssatz::UmwandelnUndKuerzen, false},
      kFaktoren);
  return art;
}
const Aufgabenart& ArtZahlMalBruch() {
  static const Punktrechnung art(
      {302, Mal, "&natürliche Zahl mal Bruch", "ZahlMalBruch", "", "natürliche Zahl mal Bruch",
       true, ""},
      {Faktoren::BruchZahl, '*',
       "Multipliziere den Zähler des Bruches mit der Zahl. Der Nenner bleibt gleich!",
       Schlusssatz::UmwandelnUndKuerzen, false},
      kFaktoren);
  return art;
}
const Aufgabenart& ArtBruchMalBruch() {
  static const Punktrechnung art(
      {303, Mal, "&Bruch mal Bruch", "BruchMalBruch", "", "Bruch mal Bruch", true, ""},
      {Faktoren::BruchBruch, '*',
       "Rechne so:\rZähler mal Zähler, Nenner mal Nenner!\r\rFalls möglich, kürze vor dem "
       "Ausrechnen!",
       Schlusssatz::Keiner, true},
      kFaktoren);
  return art;
}
const Aufgabenart& ArtBruchDurchZahl() {
  static const Punktrechnung art(
      {401, Geteilt, "B&ruch durch natürliche Zahl", "BruchdurchN", "",
       "Bruch durch natürliche Zahl", false, ""},
      {Faktoren::BruchZahl, ':',
       "Teile einen Bruch durch eine Zahl, indem du den Nenner mit der Zahl multiplizierst. Der "
       "Zähler bleibt gleich!",
       Schlusssatz::Keiner, false},
      kFaktoren);
  return art;
}
const Aufgabenart& ArtZahlDurchBruch() {
  static const Punktrechnung art(
      {402, Geteilt, "&natürliche Zahl durch Bruch", "NdurchBruch", "",
       "natürliche Zahl durch Bruch", false, ""},
      {Faktoren::ZahlBruch, ':', kKehrbruch, Schlusssatz::Umwandeln, false}, kFaktoren);
  return art;
}
const Aufgabenart& ArtBruchDurchBruch() {
  static const Punktrechnung art(
      {403, Geteilt, "&Bruch durch Bruch", "BruchdurchBruch", "", "Bruch durch Bruch", false, ""},
      {Faktoren::BruchBruch, ':', kKehrbruch, Schlusssatz::Umwandeln, false}, kFaktoren);
  return art;
}
