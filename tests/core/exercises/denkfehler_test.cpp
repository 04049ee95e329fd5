// SPDX-License-Identifier: GPL-3.0-or-later
// The typical mistakes of the kinds: for each mistake of each kind a task
// where the value pressed shows it for certain, with its sentence; and the
// near misses where no sentence may show (a value two mistakes give, the
// right answer in another form, a value no mistake gives, a mistake that
// gives the right answer for the task).
#include "core/exercises/denkfehler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "core/exercises/generator.h"
#include "core/exercises/katalog.h"
#include "core/exercises/zufall.h"

namespace {

// Takes whole part, numerator and denominator in that order, so B(2, 3, 4) is 2 3/4 and B(0, 11,
// 4) is the same value as an improper fraction. The form is kept as written, because several rows
// differ only in form. A numerator of 0 may stand over 1 or over 0: the last test expects B(3, 0,
// 1) and B(3, 0, 0) to be equal.
TBruch B(std::int32_t g, std::int32_t z, std::int32_t n) {
  TBruch F;
  BruchSetzen(F, g, z, n);
  return F;
}

// A task of a kind: its operands and text, or its picture; and its answer.
Hilfefall Fall(std::int32_t art, TBruch a, std::string op, TBruch b, TBruch ergebnis) {
  // The arguments come in reading order (operand, sign, operand), while AufgabeSetzen takes both
  // operands first and the text last. The answer is taken as given and not worked out here, so
  // each row has to supply the right one: the answer decides whether a pressed value counts as a
  // mistake at all.
  Hilfefall f;
  f.Art = art;
  AufgabeSetzen(f.Aufgabe, a, b, op);
  f.Ergebnis = ergebnis;
  return f;
}
// The picture's fraction is also the answer, unreduced. For 3 of 8 parts the mistakes are 5/8 (the
// other parts counted) and 3/5 (marked parts over the others). Bildart keeps its default, which is
// why Bild(124, 3, 4) can serve below as a picture that is no number line.
Hilfefall Bild(std::int32_t art, std::int32_t z, std::int32_t n) {
  Hilfefall f;
  f.Art = art;
  BruchSetzen(f.Bild, 0, z, n);
  f.Ergebnis = B(0, z, n);
  return f;
}
// Fills the operand places a task does not use. It is initialised at run time through B and copied
// into kSicher, so it has to stay defined above that table: objects of one source file are
// initialised in the order of their definitions.
const TBruch kLeer = B(0, 0, 0);
// A number line from 0 to `ganze` in n parts a whole, its point k parts on;
// and its answer as the game gives it.
Hilfefall Strahl(std::int32_t ganze, std::int32_t k, std::int32_t n, TBruch ergebnis) {
  // The answer is passed separately because it can differ in form from the point: 6 parts of a
  // quarter on a line to 2 are answered as 1 1/2. For a line to 1 with the point at 3/4, counting
  // ticks from 0 gives 4/5, and ticks in the denominator only give 3/5. On a line to 2 the same
  // point read against the whole line gives 3/8.
  Hilfefall f;
  f.Art = 124;
  BruchSetzen(f.Bild, 0, k, n);
  // The length of the line travels in Bildart, not in the fraction. Without this assignment the
  // record would be the one Bild builds for kind 124, for which no mistake may be named.
  f.Bild.Bildart = ZahlenstrahlBis(ganze);
  f.Ergebnis = ergebnis;
  return f;
}
// A decimal or percentage shown, the fraction asked for (150, 152); a
// fraction shown, its decimal or percentage asked for (151, 153).
Hilfefall Geschrieben(std::int32_t art, std::string text, TBruch wert) {
  // The number shown stands in the place of the operator text, between two empty operands, and its
  // value is stored only as the answer. From "0,75" one zero too few gives 75/10 = 7 1/2; from
  // "0,5" one zero too many gives 5/100 = 1/20; and "5 %" read as tenths gives 5/10 = 1/2.
  return Fall(art, kLeer, std::move(text), kLeer, wert);
}
// The fraction is the second operand and also the answer, since rewriting does not change the
// value. What is pressed is given as a fraction too, even though the pupil sees a decimal or
// percentage: 3/4 taken for 0,34 is 17/50, taken for 3,4 it is 3 2/5, and 3/20 taken for 3 % is
// 3/100.
Hilfefall Umgeschrieben(std::int32_t art, TBruch bruch) {
  return Fall(art, kLeer, "   ", bruch, bruch);
}

// Goes through the catalogue, so a row is tested against the mistakes registered for its own kind
// and not against a list chosen by the test. A code the catalogue lacks gives nullopt, the same
// result as "no mistake named", so the rows have to use codes that exist.
std::optional<Denkfehler> Erkannt(const Hilfefall& fall, const TBruch& gedrueckt) {
  const Aufgabenart* art = ArtZuCode(fall.Art);
  if (!art) return std::nullopt;
  return ErkannterDenkfehler(art->Fehlerbilder(), fall, gedrueckt);
}

// One task with one wrong value and the mistake it must reveal. The kind in fall.Art together with
// id is the key by which the coverage test below finds the row, and a kind may have several rows
// for one id.
struct Sicher {
  Hilfefall fall;
  // The value the mistake leads to, in any form. For 1/2 + 1/4, adding the denominators gives (1 +
  // 1)/(2 + 4) = 2/6, and keeping the numerators over the common denominator gives 2/4. A few rows
  // use a reduced or improper form on purpose, such as 6/8 for a forgotten whole part that leaves
  // 3/4.
  TBruch gedrueckt;
  const char* id;
  // The wording belongs to the kind, not to the id alone: "ganze-vergessen" has a longer sentence
  // in the percentage kinds 152 and 153 than in 103, so it is written out per row.
  const char* satz;
};

// clang-format off
const Sicher kSicher[] = {
    // Adding and subtracting.
    {Fall(101, B(0, 1, 5), "+", B(0, 2, 5), B(0, 3, 5)), B(0, 3, 10), "nenner-addiert",
     "Vorsicht: Nenner werden beim Addieren nicht addiert."},
    {Fall(102, B(0, 1, 2), "+", B(0, 1, 4), B(0, 3, 4)), B(0, 2, 6), "nenner-addiert",
     "Vorsicht: Nenner werden beim Addieren nicht addiert."},
    {Fall(102, B(0, 1, 2), "+", B(0, 1, 4), B(0, 3, 4)), B(0, 2, 4), "zaehler-nicht-erweitert",
     "Vorsicht: Beim Erweitern auf den Hauptnenner wird auch der Zähler multipliziert."},
    {Fall(103, B(1, 1, 2), "+", B(2, 1, 4), B(3, 3, 4)), B(3, 2, 6), "nenner-addiert",
     "Vorsicht: Nenner werden beim Addieren nicht addiert."},
    {Fall(103, B(1, 1, 2), "+", B(2, 1, 4), B(3, 3, 4)), B(3, 2, 4), "zaehler-nicht-erweitert",
     "Vorsicht: Beim Erweitern auf den Hauptnenner wird auch der Zähler multipliziert."},
    {Fall(103, B(1, 1, 2), "+", B(2, 1, 4), B(3, 3, 4)), B(0, 3, 4), "ganze-vergessen",
     "Vorsicht: Vergiss die Ganzen nicht!"},
    {Fall(104, B(1, 1, 2), "+", B(2, 1, 4), B(3, 3, 4)), B(3, 1, 3), "nenner-addiert",
     "Vorsicht: Nenner werden beim Addieren nicht addiert."},
    {Fall(104, B(1, 1, 2), "+", B(2, 1, 4), B(3, 3, 4)), B(3, 1, 2), "zaehler-nicht-erweitert",
     "Vorsicht: Beim Erweitern auf den Hauptnenner wird auch der Zähler multipliziert."},
    {Fall(104, B(1, 1, 2), "+", B(2, 1, 4), B(3, 3, 4)), B(0, 6, 8), "ganze-vergessen",
     "Vorsicht: Vergiss die Ganzen nicht!"},
    {Fall(202, B(0, 5, 6), "-", B(0, 1, 3), B(0, 1, 2)), B(1, 1, 3), "nenner-subtrahiert",
     "Vorsicht: Nenner werden beim Subtrahieren nicht subtrahiert."},
    {Fall(202, B(0, 5, 6), "-", B(0, 1, 3), B(0, 1, 2)), B(0, 4, 6), "zaehler-nicht-erweitert",
     "Vorsicht: Beim Erweitern auf den Hauptnenner wird auch der Zähler multipliziert."},
    {Fall(203, B(4, 5, 6), "-", B(1, 1, 3), B(3, 1, 2)), B(0, 13, 3), "nenner-subtrahiert",
     "Vorsicht: Nenner werden beim Subtrahieren nicht subtrahiert."},
    {Fall(203, B(4, 5, 6), "-", B(1, 1, 3), B(3, 1, 2)), B(3, 4, 6), "zaehler-nicht-erweitert",
     "Vorsicht: Beim Erweitern auf den Hauptnenner wird auch der Zähler multipliziert."},
    {Fall(203, B(4, 5, 6), "-", B(1, 1, 3), B(3, 1, 2)), B(0, 1, 2), "ganze-vergessen",
     "Vorsicht: Vergiss die Ganzen nicht!"},
    {Fall(203, B(3, 1, 4), "-", B(1, 1, 2), B(1, 3, 4)), B(2, 1, 4), "brueche-vertauscht",
     "Vorsicht: Ist der erste Bruch kleiner als der zweite, mache aus einem Ganzen Bruchteile, "
     "statt die Brüche zu vertauschen."},
    {Fall(204, B(4, 5, 6), "-", B(1, 1, 3), B(3, 1, 2)), B(0, 13, 3), "nenner-subtrahiert",
     "Vorsicht: Nenner werden beim Subtrahieren nicht subtrahiert."},
    {Fall(204, B(4, 5, 6), "-", B(1, 1, 3), B(3, 1, 2)), B(3, 2, 3), "zaehler-nicht-erweitert",
     "Vorsicht: Beim Erweitern auf den Hauptnenner wird auch der Zähler multipliziert."},
    {Fall(204, B(4, 5, 6), "-", B(1, 1, 3), B(3, 1, 2)), B(0, 1, 2), "ganze-vergessen",
     "Vorsicht: Vergiss die Ganzen nicht!"},
    {Fall(204, B(3, 1, 4), "-", B(1, 1, 2), B(1, 3, 4)), B(0, 9, 4), "brueche-vertauscht",
     "Vorsicht: Ist der erste Bruch kleiner als der zweite, mache aus einem Ganzen Bruchteile, "
     "statt die Brüche zu vertauschen."},
    {Fall(101, B(0, 3, 7), "+", B(0, 2, 7), B(0, 5, 7)), B(0, 1, 7), "rechenzeichen-vertauscht",
     "Vorsicht: Hier wird addiert, nicht subtrahiert."},
    {Fall(102, B(0, 1, 2), "+", B(0, 1, 4), B(0, 3, 4)), B(0, 1, 4), "rechenzeichen-vertauscht",
     "Vorsicht: Hier wird addiert, nicht subtrahiert."},
    {Fall(103, B(2, 1, 2), "+", B(1, 1, 4), B(3, 3, 4)), B(1, 1, 4), "rechenzeichen-vertauscht",
     "Vorsicht: Hier wird addiert, nicht subtrahiert."},
    {Fall(104, B(2, 1, 2), "+", B(1, 1, 4), B(3, 3, 4)), B(0, 5, 4), "rechenzeichen-vertauscht",
     "Vorsicht: Hier wird addiert, nicht subtrahiert."},
    {Fall(201, B(0, 3, 7), "-", B(0, 1, 7), B(0, 2, 7)), B(0, 4, 7), "rechenzeichen-vertauscht",
     "Vorsicht: Hier wird subtrahiert, nicht addiert."},
    {Fall(202, B(0, 5, 6), "-", B(0, 1, 3), B(0, 1, 2)), B(1, 1, 6), "rechenzeichen-vertauscht",
     "Vorsicht: Hier wird subtrahiert, nicht addiert."},
    {Fall(203, B(4, 5, 6), "-", B(1, 1, 3), B(3, 1, 2)), B(6, 1, 6), "rechenzeichen-vertauscht",
     "Vorsicht: Hier wird subtrahiert, nicht addiert."},
    {Fall(204, B(4, 5, 6), "-", B(1, 1, 3), B(3, 1, 2)), B(0, 37, 6), "rechenzeichen-vertauscht",
     "Vorsicht: Hier wird subtrahiert, nicht addiert."},
    // Multiplying and dividing.
    {Fall(301, B(3, 0, 1), "*", B(0, 2, 7), B(0, 6, 7)), B(0, 2, 7), "nenner-mitmultipliziert",
     "Vorsicht: Nur der Zähler wird mit der Zahl multipliziert, der Nenner bleibt gleich."},
    {Fall(301, B(3, 0, 1), "*", B(0, 2, 7), B(0, 6, 7)), B(0, 2, 21), "nenner-statt-zaehler",
     "Vorsicht: Mit der Zahl wird der Zähler multipliziert, nicht der Nenner."},
    {Fall(302, B(0, 2, 7), "*", B(3, 0, 1), B(0, 6, 7)), B(0, 6, 21), "nenner-mitmultipliziert",
     "Vorsicht: Nur der Zähler wird mit der Zahl multipliziert, der Nenner bleibt gleich."},
    {Fall(302, B(0, 2, 7), "*", B(3, 0, 1), B(0, 6, 7)), B(0, 2, 21), "nenner-statt-zaehler",
     "Vorsicht: Mit der Zahl wird der Zähler multipliziert, nicht der Nenner."},
    {Fall(303, B(0, 2, 3), "*", B(0, 3, 5), B(0, 6, 15)), B(1, 1, 9), "ueber-kreuz-multipliziert",
     "Vorsicht: Zähler mal Zähler und Nenner mal Nenner, nicht über Kreuz!"},
    {Fall(401, B(0, 2, 3), ":", B(4, 0, 1), B(0, 2, 12)), B(0, 8, 3), "zaehler-statt-nenner",
     "Vorsicht: Beim Teilen durch eine Zahl wird der Nenner mit ihr multipliziert, nicht der "
     "Zähler."},
    {Fall(402, B(3, 0, 1), ":", B(0, 2, 5), B(0, 15, 2)), B(0, 6, 5), "kehrbruch-vergessen",
     "Vorsicht: Durch einen Bruch teilst du, indem du mit seinem Kehrbruch multiplizierst."},
    {Fall(402, B(3, 0, 1), ":", B(0, 2, 5), B(0, 15, 2)), B(0, 2, 15), "falscher-kehrbruch",
     "Vorsicht: Nur der Teiler, der zweite Bruch, wird umgedreht."},
    {Fall(403, B(0, 2, 3), ":", B(0, 4, 5), B(0, 10, 12)), B(0, 8, 15), "kehrbruch-vergessen",
     "Vorsicht: Durch einen Bruch teilst du, indem du mit seinem Kehrbruch multiplizierst."},
    {Fall(403, B(0, 2, 3), ":", B(0, 4, 5), B(0, 10, 12)), B(0, 12, 10), "falscher-kehrbruch",
     "Vorsicht: Nur der Teiler, der zweite Bruch, wird umgedreht."},
    // Expanding and reducing.
    {Fall(131, kLeer, "Erweitere mit 3: ", B(0, 2, 5), B(0, 6, 15)), B(0, 6, 5),
     "nur-zaehler-erweitert",
     "Vorsicht: Beim Erweitern wird auch der Nenner mit der Zahl multipliziert."},
    {Fall(131, kLeer, "Erweitere mit 3: ", B(0, 2, 5), B(0, 6, 15)), B(0, 2, 15),
     "nur-nenner-erweitert",
     "Vorsicht: Beim Erweitern wird auch der Zähler mit der Zahl multipliziert."},
    {Fall(131, kLeer, "Erweitere mit 3: ", B(0, 2, 5), B(0, 6, 15)), B(0, 5, 8),
     "erweitert-mit-plus", "Vorsicht: Beim Erweitern wird multipliziert, nicht addiert."},
    {Fall(131, kLeer, "Erweitere mit 2: ", B(1, 1, 3), B(1, 2, 6)), B(2, 2, 6), "ganze-erweitert",
     "Vorsicht: Die Ganzen bleiben beim Erweitern, wie sie sind."},
    {Fall(132, kLeer, "Kürze mit 3: ", B(0, 6, 15), B(0, 2, 5)), B(0, 2, 15),
     "nur-zaehler-gekuerzt", "Vorsicht: Beim Kürzen wird auch der Nenner durch die Zahl geteilt."},
    {Fall(132, kLeer, "Kürze mit 3: ", B(0, 6, 15), B(0, 2, 5)), B(1, 1, 5),
     "nur-nenner-gekuerzt", "Vorsicht: Beim Kürzen wird auch der Zähler durch die Zahl geteilt."},
    {Fall(132, kLeer, "Kürze mit 3: ", B(0, 6, 15), B(0, 2, 5)), B(0, 1, 4), "gekuerzt-mit-minus",
     "Vorsicht: Beim Kürzen wird geteilt, nicht subtrahiert."},
    // Converting.
    {Fall(110, kLeer, "   ", B(2, 3, 4), B(0, 11, 4)), B(0, 5, 4), "ganze-zum-zaehler",
     "Vorsicht: Jedes Ganze hat so viele Teile, wie der Nenner sagt: Multipliziere die Ganzen "
     "mit dem Nenner."},
    {Fall(110, kLeer, "   ", B(2, 3, 4), B(0, 11, 4)), B(0, 3, 4), "ganze-vergessen",
     "Vorsicht: Vergiss die Ganzen nicht!"},
    {Fall(111, kLeer, "   ", B(0, 11, 4), B(2, 3, 4)), B(4, 3, 4), "zaehler-behalten",
     "Vorsicht: In den Zähler kommt nur der Rest, der übrig bleibt."},
    {Fall(111, kLeer, "   ", B(0, 11, 4), B(2, 3, 4)), B(3, 2, 4), "ganze-und-rest-vertauscht",
     "Vorsicht: Wie oft der Nenner in den Zähler passt, gibt die Ganzen; der Rest kommt in den "
     "Zähler."},
    // Parts and shares.
    {Fall(121, B(0, 2, 5), " von ", B(20, 0, 1), B(8, 0, 1)), B(4, 0, 1), "nur-geteilt",
     "Vorsicht: Multipliziere das Ergebnis noch mit dem Zähler!"},
    {Fall(121, B(0, 2, 5), " von ", B(20, 0, 1), B(8, 0, 1)), B(40, 0, 1), "nur-multipliziert",
     "Vorsicht: Teile das Ganze zuerst durch den Nenner!"},
    {Fall(121, B(0, 2, 5), " von ", B(20, 0, 1), B(8, 0, 1)), B(50, 0, 1),
     "zaehler-und-nenner-vertauscht",
     "Vorsicht: Teile durch den Nenner und multipliziere mit dem Zähler, nicht umgekehrt."},
    {Fall(122, B(3, 0, 0), " von ", B(8, 0, 0), B(0, 3, 8)), B(0, 8, 3),
     "teil-und-ganzes-vertauscht",
     "Vorsicht: Das Ganze kommt in den Nenner, der Teil in den Zähler."},
    {Fall(122, B(3, 0, 0), " von ", B(8, 0, 0), B(0, 3, 8)), B(0, 5, 8), "rest-gezaehlt",
     "Vorsicht: In den Zähler kommt der Teil, nicht der Rest."},
    // Pictures.
    {Bild(120, 3, 8), B(0, 5, 8), "ungefaerbte-gezaehlt",
     "Vorsicht: In den Zähler kommen die gefärbten Teile."},
    {Bild(120, 3, 8), B(0, 3, 5), "gefaerbte-durch-ungefaerbte",
     "Vorsicht: In den Nenner kommen alle Teile, auch die gefärbten."},
    {Bild(123, 3, 8), B(0, 5, 8), "rest-gezaehlt",
     "Vorsicht: Gefragt ist, was schon gegessen wurde, nicht was übrig ist."},
    {Bild(123, 3, 8), B(0, 3, 5), "gegessen-durch-rest",
     "Vorsicht: In den Nenner kommen alle Stücke der Pizza, auch die gegessenen."},
    // The number line.
    {Strahl(1, 3, 4, B(0, 3, 4)), B(0, 4, 5), "striche-gezaehlt",
     "Vorsicht: Zähle die Teile zwischen den Strichen, nicht die Striche."},
    {Strahl(2, 1, 2, B(0, 1, 2)), B(0, 2, 3), "striche-gezaehlt",
     "Vorsicht: Zähle die Teile zwischen den Strichen, nicht die Striche."},
    {Strahl(1, 3, 4, B(0, 3, 4)), B(0, 3, 5), "striche-im-nenner",
     "Vorsicht: In den Nenner kommt die Zahl der Teile von 0 bis 1, nicht die Zahl der "
     "Striche."},
    {Strahl(2, 3, 4, B(0, 3, 4)), B(0, 3, 8), "strahl-als-ganzes",
     "Vorsicht: Ein Ganzes ist die Strecke von 0 bis 1, nicht der ganze Zahlenstrahl."},
    {Strahl(2, 7, 5, B(1, 2, 5)), B(0, 7, 10), "strahl-als-ganzes",
     "Vorsicht: Ein Ganzes ist die Strecke von 0 bis 1, nicht der ganze Zahlenstrahl."},
    {Strahl(2, 7, 5, B(1, 2, 5)), B(0, 2, 5), "ganze-vergessen",
     "Vorsicht: Vergiss die Ganzen nicht!"},
    {Strahl(2, 6, 4, B(1, 1, 2)), B(0, 1, 2), "ganze-vergessen",
     "Vorsicht: Vergiss die Ganzen nicht!"},
    // Decimals and percentages.
    {Geschrieben(150, "0,75", B(0, 3, 4)), B(7, 1, 2), "zu-wenig-nullen",
     "Vorsicht: Der Nenner hat so viele Nullen, wie die Zahl Stellen nach dem Komma hat."},
    {Geschrieben(150, "1,25", B(1, 1, 4)), B(3, 1, 2), "zu-wenig-nullen",
     "Vorsicht: Der Nenner hat so viele Nullen, wie die Zahl Stellen nach dem Komma hat."},
    {Geschrieben(150, "0,5", B(0, 1, 2)), B(0, 1, 20), "zu-viele-nullen",
     "Vorsicht: Der Nenner hat so viele Nullen, wie die Zahl Stellen nach dem Komma hat."},
    {Geschrieben(150, "0,125", B(0, 1, 8)), B(0, 1, 80), "zu-viele-nullen",
     "Vorsicht: Der Nenner hat so viele Nullen, wie die Zahl Stellen nach dem Komma hat."},
    {Geschrieben(150, "1,25", B(1, 1, 4)), B(0, 1, 4), "ganze-vergessen",
     "Vorsicht: Vergiss die Ganzen nicht!"},
    {Umgeschrieben(151, B(0, 3, 4)), B(0, 17, 50), "zaehler-und-nenner-hinters-komma",
     "Vorsicht: Schreibe nicht Zähler und Nenner hinter das Komma, sondern erweitere auf 10, "
     "100 oder 1000."},
    {Umgeschrieben(151, B(1, 1, 2)), B(1, 3, 25), "zaehler-und-nenner-hinters-komma",
     "Vorsicht: Schreibe nicht Zähler und Nenner hinter das Komma, sondern erweitere auf 10, "
     "100 oder 1000."},
    {Umgeschrieben(151, B(0, 3, 4)), B(3, 2, 5), "bruchstrich-als-komma",
     "Vorsicht: Der Bruchstrich ist kein Komma."},
    {Umgeschrieben(151, B(0, 1, 20)), B(0, 1, 2), "nullen-vergessen",
     "Vorsicht: Hundertstel brauchen zwei Stellen nach dem Komma, Tausendstel drei: Fülle "
     "vorne mit Nullen auf."},
    {Umgeschrieben(151, B(2, 1, 40)), B(2, 1, 4), "nullen-vergessen",
     "Vorsicht: Hundertstel brauchen zwei Stellen nach dem Komma, Tausendstel drei: Fülle "
     "vorne mit Nullen auf."},
    {Umgeschrieben(151, B(1, 3, 4)), B(0, 3, 4), "ganze-vergessen",
     "Vorsicht: Vergiss die Ganzen nicht!"},
    {Geschrieben(152, "5 %", B(0, 1, 20)), B(0, 1, 2), "zehntel-statt-hundertstel",
     "Vorsicht: Prozent heißt Hundertstel, nicht Zehntel."},
    {Geschrieben(152, "15 %", B(0, 3, 20)), B(1, 1, 2), "zehntel-statt-hundertstel",
     "Vorsicht: Prozent heißt Hundertstel, nicht Zehntel."},
    {Geschrieben(152, "125 %", B(1, 1, 4)), B(0, 1, 4), "ganze-vergessen",
     "Vorsicht: Vergiss die Ganzen nicht: 100\u00a0% sind ein Ganzes."},
    {Umgeschrieben(153, B(0, 3, 20)), B(0, 3, 100), "zaehler-als-prozent",
     "Vorsicht: Der Zähler ist noch nicht der Prozentsatz: Erweitere den Bruch zuerst auf "
     "Hundertstel."},
    {Umgeschrieben(153, B(0, 1, 2)), B(0, 1, 20), "zehntel-statt-hundertstel",
     "Vorsicht: Prozent heißt Hundertstel, nicht Zehntel."},
    {Umgeschrieben(153, B(0, 3, 4)), B(0, 3, 40), "zehntel-statt-hundertstel",
     "Vorsicht: Prozent heißt Hundertstel, nicht Zehntel."},
    {Umgeschrieben(153, B(1, 1, 4)), B(0, 1, 4), "ganze-vergessen",
     "Vorsicht: Vergiss die Ganzen nicht: 100\u00a0% sind ein Ganzes."},
};
// clang-format on

// Each mistake is named, with its sentence, where the value pressed shows it
// for certain, in whatever form the cell writes the value.
TEST(Denkfehler, EachMistakeIsNamedWhereItIsCertain) {
  for (const Sicher& s : kSicher) {
    // The kind is part of the trace because the same id occurs in several kinds, and the id alone
    // would not lead to the failing row.
    SCOPED_TRACE(std::to_string(s.fall.Art) + " " + s.id);
    const std::optional<Denkfehler> f = Erkannt(s.fall, s.gedrueckt);
    // Has to be an ASSERT: the next two checks dereference f, which is undefined for an empty
    // optional. It also ends the test, so rows after the first unrecognised one are not tried in
    // that run.
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->Id, s.id);
    EXPECT_EQ(f->Satz, s.satz);
  }
}

// The table above has a task for every mistake of every kind: a kind's new
// mistake fails here until it has its row.
TEST(Denkfehler, TheTableHasACertainTaskForEveryMistakeOfEveryKind) {
  // Pairs of kind and id, since an id such as "nenner-addiert" needs a row of its own in 101, 102,
  // 103 and 104. The set absorbs repeated rows, such as the two for "striche-gezaehlt" in 124.
  std::set<std::pair<std::int32_t, std::string>> belegt;
  for (const Sicher& s : kSicher) belegt.insert({s.fall.Art, s.id});
  for (const Aufgabenart& art : Aufgabenarten()) {
    // The log finds a mistake's sentence by its id within the kind.
    std::set<std::string> ids;
    // Walks from the catalogue to the table. The opposite case, a row whose mistake its kind no
    // longer has, shows up in the test above, where that id cannot be returned any more.
    for (const Denkfehler& f : art.Fehlerbilder()) {
      // insert reports false in second when the id is already there. The set starts empty for each
      // kind, so ids must be unique within a kind but may be shared between kinds.
      EXPECT_TRUE(ids.insert(std::string(f.Id)).second) << art.Code << " " << f.Id << " twice";
      EXPECT_TRUE(belegt.contains({art.Code, std::string(f.Id)}))
          << art.Code << " " << f.Id << " has no certain task in the table";
      // The opening is part of every sentence itself, so a new mistake has to bring it along, with
      // the colon and the space.
      EXPECT_TRUE(f.Satz.starts_with("Vorsicht: ")) << f.Id;
      // Ids are words for a log: lower case letters and hyphens.
      for (const char c : f.Id) EXPECT_TRUE((c >= 'a' && c <= 'z') || c == '-') << f.Id;
    }
  }
}

// No sentence where it is not certain.
TEST(Denkfehler, NearMissesNameNoMistake) {
  struct Fast {
    // Goes only into the failure message; it tells which rule keeps the row from being named.
    const char* was;
    Hilfefall fall;
    // The value that must stay without a sentence. For 3 1/4 - 1 1/2 the whole parts leave 2;
    // subtracting the denominators adds (1 - 1)/(4 - 2) = 0, and leaving the numerators unexpanded
    // adds (1 - 1)/4 = 0. Both mistakes give 2, so neither is certain, and 8/4 must be treated the
    // same. Likewise 6/4 on a line to 3 gives 1/2 as 6/12 and also as 1 1/2 without its whole
    // part.
    TBruch gedrueckt;
  } const faelle[] = {
      {"a value two mistakes give (denominators subtracted, numerators not expanded)",
       Fall(203, B(3, 1, 4), "-", B(1, 1, 2), B(1, 3, 4)), B(2, 0, 0)},
      {"the same value as a whole number in another form",
       Fall(203, B(3, 1, 4), "-", B(1, 1, 2), B(1, 3, 4)), B(0, 8, 4)},
      {"the right answer in another form", Fall(102, B(0, 1, 2), "+", B(0, 1, 4), B(0, 3, 4)),
       B(0, 6, 8)},
      {"the right answer itself", Fall(101, B(0, 1, 5), "+", B(0, 2, 5), B(0, 3, 5)), B(0, 3, 5)},
      {"a value no mistake gives", Fall(102, B(0, 1, 2), "+", B(0, 1, 4), B(0, 3, 4)), B(0, 5, 7)},
      {"a mistake that gives the right answer for this task (times 1)",
       Fall(301, B(1, 0, 1), "*", B(0, 2, 7), B(0, 2, 7)), B(0, 4, 14)},
      {"numerators not expanded where the denominators are alike already",
       Fall(102, B(0, 1, 4), "+", B(0, 2, 4), B(0, 3, 4)), B(0, 3, 4)},
      {"the whole parts forgotten without whole parts",
       Fall(103, B(0, 1, 2), "+", B(0, 1, 4), B(0, 3, 4)), B(0, 3, 4)},
      {"a smaller first fraction is no swap where the first is the larger",
       Fall(203, B(4, 5, 6), "-", B(1, 1, 3), B(3, 1, 2)), B(2, 1, 2)},
      {"a kind's task that is no task of it",
       Fall(121, B(0, 2, 5), " von ", B(0, 1, 2), B(8, 0, 1)), B(4, 0, 1)},
      // The number line.
      {"a value two mistakes give (the whole line for the whole, the whole parts forgotten)",
       Strahl(3, 6, 4, B(1, 1, 2)), B(0, 1, 2)},
      {"ticks counted beyond 1: from 0 or from the 1 is not certain", Strahl(2, 7, 5, B(1, 2, 5)),
       B(1, 1, 2)},
      {"a point read off one part beside it", Strahl(1, 3, 4, B(0, 3, 4)), B(0, 1, 2)},
      {"the right answer in another form", Strahl(1, 2, 4, B(0, 2, 4)), B(0, 1, 2)},
      {"a picture that is no number line", Bild(124, 3, 4), B(0, 4, 5)},
      // Decimals and percentages.
      {"tenths have no zero too few (0,5 as 5/1)", Geschrieben(150, "0,5", B(0, 1, 2)), B(5, 0, 0)},
      {"the right answer unreduced", Geschrieben(150, "0,25", B(0, 1, 4)), B(0, 25, 100)},
      {"the fraction bar as the comma with a whole part (1 3/4 as 3,4 or 13,4?)",
       Umgeschrieben(151, B(1, 3, 4)), B(3, 2, 5)},
      {"the decimal shifted where no zero is missing (3/4 as 7,5)", Umgeschrieben(151, B(0, 3, 4)),
       B(7, 1, 2)},
      {"a percentage with a comma over 10 (12,5 % as 1,25)", Geschrieben(152, "12,5 %", B(0, 1, 8)),
       B(1, 1, 4)},
      {"a value two mistakes give (3/10 as 3 %: the numerator, and tenths for percent)",
       Umgeschrieben(153, B(0, 3, 10)), B(0, 3, 100)},
      {"the numerator as the percentage with a whole part", Umgeschrieben(153, B(1, 3, 20)),
       B(0, 3, 100)},
  };
  for (const Fast& f : faelle) {
    const std::optional<Denkfehler> d = Erkannt(f.fall, f.gedrueckt);
    // The id is read only when there is one; it then tells which mistake was named where none
    // should be.
    EXPECT_FALSE(d.has_value()) << f.was << ": " << (d ? d->Id : "");
  }
}

// A mistake speaks only where its value is on the board: for each mistake of
// each kind some drawn task gives a value that the kind also draws as an
// answer at that stufe (so a cell can hold it), and the value names it. Three
// older rows give values on the other side of 1 from all their kind's answers,
// so no cell holds them; they are listed here until they go or their kinds
// change (the list fails when one of them becomes reachable).
TEST(Denkfehler, EachMistakeGivesAValueABoardCanHold) {
  const std::set<std::pair<std::int32_t, std::string>> nieAufDemBrett = {
      {110, "ganze-vergessen"},             // proper fractions; the answers are improper
      {122, "teil-und-ganzes-vertauscht"},  // above 1; the answers are proper fractions
      {402, "falscher-kehrbruch"},          // below 1; the answers are above 1
  };
  using Wert = std::pair<std::int64_t, std::int64_t>;
  // Makes values usable as keys of an ordered set. The set compares pairs number by number, so
  // finding a value in another form rests on GenauerWert giving equal values the same pair. A
  // record without a value becomes {0, 0}, which no real value can equal because its denominator
  // is 0.
  const auto wert = [](const TBruch& F) {
    const std::optional<Bruchwert> w = GenauerWert(F);
    return w ? Wert{w->zaehler, w->nenner} : Wert{0, 0};
  };
  for (const Aufgabenart& art : Aufgabenarten()) {
    // Kept as one list because both the single mistakes and the complete set are needed below:
    // recognising a mistake means weighing it against all the others of its kind.
    const std::vector<Denkfehler> fehler = art.Fehlerbilder();
    // Collects over all six combinations of stufe and reduce option, so a mistake needs only one
    // fitting task among the 12000 drawn for its kind.
    std::set<std::string> gezeigt;
    for (const Zahlenraumstufe stufe :
         {Zahlenraumstufe::Klein, Zahlenraumstufe::Mittel, Zahlenraumstufe::Gross}) {
      for (const bool kuerzen : {false, true}) {
        // Starts again from the same seed for every combination. The result is repeatable, and the
        // draws of one combination do not depend on how many numbers another one used.
        Zufall zufall(4711);
        // Needed to build the surroundings of the generator, which sets it when a picture is made;
        // this test does not read it.
        bool bild = false;
        const ErzeugerUmgebung u{zufall, kuerzen, bild, stufe};
        std::vector<Hilfefall> faelle(2000);
        // Belongs to one combination only. A value that is an answer only at Gross must not count
        // as reachable for a task drawn at Klein, because a board is filled at a single stufe.
        std::set<Wert> antworten;
        // All tasks are drawn before any mistake is tried: the value a mistake gives for the first
        // task may be the answer of the last one, and a single pass would miss it.
        for (Hilfefall& f : faelle) {
          f.Art = art.Code;
          f.ErgebnisKuerzen = kuerzen;
          // Each draw gets a fresh default board instead of the answers drawn so far, so the tasks
          // are independent of one another's results and answers may repeat; the set keeps each
          // value once.
          AufgabeErzeugen(art.Code, TAntworten{}, f.Ergebnis, f.Aufgabe, f.Bild, u);
          antworten.insert(wert(f.Ergebnis));
        }
        for (const Hilfefall& f : faelle) {
          for (const Denkfehler& d : fehler) {
            // Empty when the mistake does not apply to this task or leads to no usable value, so
            // it has to be tested before *e is read.
            const std::optional<TBruch> e = d.Ergebnis(f);
            // Suppose 1/5 + 2/5 with the denominators added, which gives 3/10: the task counts
            // only if some task of this combination has the answer 3/10, since otherwise no cell
            // would offer that value.
            if (!e || !antworten.contains(wert(*e))) continue;
            // Being on the board is not enough. The full list is passed so that a value shared
            // with another mistake, or equal to the right answer, is turned down here just as it
            // is in NearMissesNameNoMistake.
            const std::optional<Denkfehler> erkannt = ErkannterDenkfehler(fehler, f, *e);
            // The id is compared as well, so that a task counts for d only when d itself is the
            // mistake named.
            if (erkannt && erkannt->Id == d.Id) gezeigt.insert(std::string(d.Id));
          }
        }
      }
    }
    for (const Denkfehler& d : fehler) {
      const bool nie = nieAufDemBrett.contains({art.Code, std::string(d.Id)});
      // Works in both directions: an unlisted mistake has to have been shown, and a listed one
      // must not have been. Changing a number range or a generator can therefore fail this line
      // either way, and the message says which.
      EXPECT_EQ(gezeigt.contains(std::string(d.Id)), !nie)
          << art.Code << " " << d.Id
          << (nie ? ": a board can hold its value now"
                  : ": no drawn task gives a value a board can hold");
    }
  }
}

TEST(Denkfehler, ValuesCompareInAnyForm) {
  EXPECT_TRUE(GleicherWert(B(2, 0, 0), B(0, 8, 4)));
  EXPECT_TRUE(GleicherWert(B(1, 1, 2), B(0, 6, 4)));
  // With a numerator of 0 the denominator does not matter, not even when it is 0: both sides are
  // the whole number 3.
  EXPECT_TRUE(GleicherWert(B(3, 0, 1), B(3, 0, 0)));
  // Guards the whole part: comparing only the fraction parts would make 1 1/2 and 1/2 equal.
  EXPECT_FALSE(GleicherWert(B(1, 1, 2), B(0, 1, 2)));
  // Even two identical records are unequal when they have no value, so such a record can match
  // neither an answer nor the result of a mistake.
  EXPECT_FALSE(GleicherWert(B(0, 1, 0), B(0, 1, 0))) << "a numerator over 0 has no value";
  // A mistake that would lead below zero yields an empty result instead of a value.
  EXPECT_FALSE(Fehlerbruch(-1, 2));
  EXPECT_FALSE(Fehlerbruch(1, 0));
  // One negative number among the three is enough for an empty result, even though 1 and 3 beside
  // it are positive.
  EXPECT_FALSE(Fehlerbruch(1, -2, 3));
}

}  // namespace
