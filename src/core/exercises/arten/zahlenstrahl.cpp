// SPDX-License-Identifier: GPL-3.0-or-later
// Reading fractions off the number line (124): a line from 0 to 1, 2 or 3
// whose wholes are cut into n equal parts, a point marked k parts after 0;
// the answer is k/n, a mixed number above 1, reduced where the game reduces.
#include <algorithm>
#include <optional>
#include <string>

#include "core/exercises/aufgabenart.h"
#include "core/exercises/beispielbau.h"
#include "core/exercises/hilfetexte.h"
#include "core/fractions/gesprochen.h"

namespace {

using namespace baukasten;

/// The numbers the kind draws from.
struct Zahlenraum {
  Bereich Teile;         ///< n, the parts of one whole
  Bereich Ganze;         ///< the wholes the line spans
  std::int32_t Striche;  ///< at most this many parts on the whole line, so that its
                         ///< ticks stay apart in the smallest picture box
};
constexpr Zahlenraeume<Zahlenraum> kRaeume{
    {{2, 8}, {1, 2}, 16}, {{2, 10}, {1, 2}, 20}, {{2, 12}, {1, 3}, 24}};

class Zahlenstrahl final : public Aufgabenart {
 public:
  explicit Zahlenstrahl(const Katalogdaten& daten)
      : Aufgabenart(daten, {.darstellung = Darstellung::Bild}), raeume_(kRaeume) {}

  /// The wholes of the line, then n (fewer where the line is long), then the
  /// point: one of the ticks between the wholes (a whole is labelled already).
  void Ziehen(TBruch& Ergebnis, TBrAufgabe&, TBruchBild& Bild,
              const ErzeugerUmgebung& u) const override {
    const Zahlenraum& raum = raeume_[u.stufe];
    const std::int32_t ganze = u.zufall.Aus(raum.Ganze);
    const std::int32_t n =
        u.zufall.Aus({raum.Teile.Von, std::min(raum.Teile.Bis, raum.Striche / ganze)});
    const std::int32_t j = u.zufall.R(ganze * (n - 1));
    const std::int32_t k = j / (n - 1) * n + j % (n - 1) + 1;
    BruchSetzen(Bild, 0, k, n);
    Bild.Bildart = ZahlenstrahlBis(ganze);
    BruchSetzen(Ergebnis, 0, k, n);
    InGemischteZahl(Ergebnis);
    if (u.ergebnisKuerzen) BruchKuerzen(Ergebnis);
  }

  std::vector<Zahlangabe> Zahlbereiche(Zahlenraumstufe stufe) const override {
    const Zahlenraum& raum = raeume_[stufe];
    return {{"Teile eines Ganzen", raum.Teile, {}},
            {"Ganze auf dem Zahlenstrahl", raum.Ganze, {}},
            {"Teile auf dem ganzen Zahlenstrahl", {2, raum.Striche}, {}}};
  }

  std::string Erklaerung(const Hilfefall& fall) const override {
    return "Zähle die gleich großen Teile von 0 bis 1: So viele kommen in den Nenner. Zähle die "
           "Teile von 0 bis zum Punkt: So viele kommen in den Zähler." +
           Schluss(ZahlenstrahlGanze(fall.Bild.Bildart) > 1, fall.ErgebnisKuerzen);
  }

  /// The parts of one whole, the parts up to the point, and the fraction they
  /// make, down to the answer's form.
  TBeispiel Beispiel(const Hilfefall& fall) const override {
    const TBruchBild& B = fall.Bild;
    const std::int32_t k = B.Zaehler, n = B.Nenner;
    if (ZahlenstrahlGanze(B.Bildart) == 0 || B.Ganze != 0 || k <= 0 || n < 2) return {};
    Zeile bruch;
    bruch << Wortbruch("bis Punkt", "bis 1") << '=' << Zahl(0, k, n);
    Abschliessen(bruch, 0, k, n, false, fall.ErgebnisKuerzen ? Kuerzen::Ja : Kuerzen::Nein);
    return {(Zeile() << Wort("Teile von 0 bis 1:") << Ganz(n)).fertig(),
            (Zeile() << Wort("Teile bis zum Punkt:") << Ganz(k)).fertig(), bruch.fertig()};
  }

  std::string Gesprochen(const Hilfefall& fall) const override {
    return BildBeschreibung(fall.Bild);
  }

  /// Ticks counted instead of parts, for the point and the whole (3/4 as 4/5)
  /// or for the whole alone (3/4 as 3/5); on a line beyond 1 the whole line
  /// taken for the whole (3/4 on the line to 2 as 3/8), and the whole parts
  /// forgotten (1 2/5 as 2/5). The ticks only for a point before 1: beyond it
  /// a pupil may count from 0 or from the last whole, which gives two values.
  /// (A numerator one too large or too small alone is also what a point read
  /// off one part beside it gives, so it names nothing.)
  std::vector<Denkfehler> Fehlerbilder() const override {
    return {
        {"striche-gezaehlt", "Vorsicht: Zähle die Teile zwischen den Strichen, nicht die Striche.",
         [](const Hilfefall& fall) -> std::optional<TBruch> {
           const std::optional<Punkt> p = PunktAuf(fall);
           if (!p || p->k >= p->n) return std::nullopt;
           return Fehlerbruch(p->k + 1, p->n + 1);
         }},
        {"striche-im-nenner",
         "Vorsicht: In den Nenner kommt die Zahl der Teile von 0 bis 1, nicht die Zahl der "
         "Striche.",
         [](const Hilfefall& fall) -> std::optional<TBruch> {
           const std::optional<Punkt> p = PunktAuf(fall);
           if (!p || p->k >= p->n) return std::nullopt;
           return Fehlerbruch(p->k, p->n + 1);
         }},
        {"strahl-als-ganzes",
         "Vorsicht: Ein Ganzes ist die Strecke von 0 bis 1, nicht der ganze Zahlenstrahl.",
         [](const Hilfefall& fall) -> std::optional<TBruch> {
           const std::optional<Punkt> p = PunktAuf(fall);
           if (!p || p->ganze < 2) return std::nullopt;
           return Fehlerbruch(p->k, p->n * p->ganze);
         }},
        {"ganze-vergessen", "Vorsicht: Vergiss die Ganzen nicht!",
         [](const Hilfefall& fall) -> std::optional<TBruch> {
           const std::optional<Punkt> p = PunktAuf(fall);
           if (!p || p->k < p->n) return std::nullopt;
           return Fehlerbruch(p->k % p->n, p->n);
         }}};
  }

 private:
  /// The picture's point: k parts of n after 0 on a line over `ganze` wholes.
  struct Punkt {
    std::int64_t k, n, ganze;
  };
  /// None for a picture that is no number line with a point on it.
  static std::optional<Punkt> PunktAuf(const Hilfefall& fall) {
    const TBruchBild& B = fall.Bild;
    const std::int32_t ganze = ZahlenstrahlGanze(B.Bildart);
    if (ganze == 0 || B.Ganze != 0 || B.Zaehler <= 0 || B.Nenner < 2) return std::nullopt;
    return Punkt{B.Zaehler, B.Nenner, ganze};
  }

  Zahlenraeume<Zahlenraum> raeume_;
};

}  // namespace

const Aufgabenart& ArtZahlenstrahl() {
  static const Zahlenstrahl art({124, Menue::Grundlagen, "&Zahlenstrahl", "Zahlenstrahl", "",
                                 "Brüche am Zahlenstrahl", true, ""});
  return art;
}
