// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/hilfetexte.h"

#include <string>

namespace {

// a div b; 0 for a divisor 0, which a task of the generator never has.
std::int32_t Teilen(std::int32_t a, std::int32_t b) { return b == 0 ? 0 : a / b; }

std::string Text(std::string_view s) { return std::string(s); }

// The common denominator of a sum or difference; 0 where the task has none.
std::int32_t Hauptnenner(const TBrAufgabe& A) {
  const std::int32_t d1 = A.Bruch1.Nenner, d2 = A.Bruch2.Nenner;
  return d1 > 0 && d2 > 0 ? kgV(d1, d2) : 0;
}

// ", hier mit dem Hauptnenner 6" and the like; "" where the task has none.
std::string Hier(std::string_view vorher, std::int32_t L) {
  return L > 0 ? ", hier " + std::string(vorher) + std::to_string(L) : std::string();
}

// Both fractions of a sum or difference have the same denominator already.
bool SchonGleichnamig(const TBrAufgabe& A) { return A.Bruch1.Nenner == A.Bruch2.Nenner; }

// Mixed numbers: the advice to make the fractions alike, where they are not.
std::string GleichnamigMachen(const TBrAufgabe& A) {
  if (SchonGleichnamig(A)) return {};
  return " Mache die Brüche dazu gleichnamig" + Hier("mit dem Hauptnenner ", Hauptnenner(A)) + ".";
}

const std::string kGemischt =
    "Ist der Zähler größer als der Nenner, wandle das Ergebnis in eine gemischte Zahl um.";
const std::string kKuerzen = "Kürze das Ergebnis so weit wie möglich!";

// The last paragraph of +, - and * kinds: converting where the result can be
// improper, reducing where the game reduces.
std::string Schluss(bool kannUnechtSein, bool kuerzen) {
  std::string s;
  if (kannUnechtSein) s = kGemischt;
  if (kuerzen) s += (s.empty() ? "" : " ") + kKuerzen;
  return s.empty() ? s : "\r\r" + s;
}

// Kind 110: how many parts of size 1/D make the whole parts of W N/D.
std::string GemischtInBruch(const TBruch& B2) {
  const std::string Wt = Text(B2.GanzeText), Dt = Text(B2.NennerText);
  const std::string wort = Text(NennerWort(B2.Nenner));
  const std::string bestehen = B2.Ganze == 1 ? " Ganzes besteht aus " : " Ganze bestehen aus ";
  return "\rEin Ganzes besteht aus " + Dt + " " + wort + ".\r\r" + Wt + bestehen + Wt + " * " + Dt +
         " " + wort + ".\r\rNun kommt noch der Bruchanteil hinzu.";
}

std::string Gleichnamig(const char* rechne, bool kannUnechtSein, bool kuerzen) {
  return std::string("Gleichnamige Brüche haben denselben Nenner.\r") + rechne +
         " die Zähler, der Nenner bleibt gleich!" + Schluss(kannUnechtSein, kuerzen);
}

std::string Ungleichnamig(const TBrAufgabe& A, const char* Rechne, const char* rechne,
                          bool kannUnechtSein, bool kuerzen) {
  if (SchonGleichnamig(A)) return Gleichnamig(Rechne, kannUnechtSein, kuerzen);
  return "Mache die Brüche zuerst gleichnamig: Erweitere beide auf den Hauptnenner, das kgV der "
         "Nenner" +
         Hier("", Hauptnenner(A)) + ".\rDann " + rechne + " die Zähler, der Nenner bleibt gleich!" +
         Schluss(kannUnechtSein, kuerzen);
}

std::string GemischteSumme(const TBrAufgabe& A, bool kuerzen) {
  return "Addiere die Ganzen und die Brüche getrennt." + GleichnamigMachen(A) +
         "\r\rErgeben die Brüche zusammen ein Ganzes oder mehr, zähle diese Ganzen zu den "
         "anderen dazu." +
         (kuerzen ? " " + kKuerzen : std::string());
}

std::string GemischteDifferenz(const TBrAufgabe& A, bool kuerzen) {
  const std::int32_t L = Hauptnenner(A);
  // The parts a whole is made of, in the accusative ("4 Viertel"): the dative
  // word without its last letter.
  std::string_view wort = L >= 2 ? NennerWort(L) : std::string_view();
  std::string teile = "einen Bruch und zähle ihn";
  if (!wort.empty()) {
    wort.remove_suffix(1);
    teile = std::to_string(L) + " " + std::string(wort) + " und zähle sie";
  }
  return "Subtrahiere die Ganzen und die Brüche getrennt." + GleichnamigMachen(A) +
         "\r\rIst der erste Bruch kleiner als der zweite, mache aus einem Ganzen " + teile +
         " zum ersten Bruch dazu." + (kuerzen ? " " + kKuerzen : std::string());
}

const std::string kKehrbruch =
    "Durch einen Bruch teilst du, indem du mit seinem Kehrbruch multiplizierst. Den Kehrbruch "
    "erhältst du, wenn du Zähler und Nenner vertauschst.";

}  // namespace

std::string_view NennerWort(std::int32_t n) {
  if (n < 0 || n >= static_cast<std::int32_t>(NennerWoerter.size())) return {};
  return NennerWoerter[static_cast<std::size_t>(n)];
}

std::string Erklaerung(const Hilfefall& fall) {
  const TBrAufgabe& A = fall.Aufgabe;
  const TBruch& B1 = A.Bruch1;
  const TBruch& B2 = A.Bruch2;
  const bool k = fall.ErgebnisKuerzen;
  switch (fall.Art) {
    case 101: return Gleichnamig("Addiere", true, k);
    case 102: return Ungleichnamig(A, "Addiere", "addiere", true, k);
    case 103:
    case 104: return GemischteSumme(A, k);
    case 110: return GemischtInBruch(B2);
    case 111:
      return "Wie oft passt der Nenner in den Zähler?\r" + Text(B2.ZaehlerText) + " : " +
             Text(B2.NennerText) +
             " = ?\rDas Ergebnis gibt an, wie viele Ganze du erhältst.\r\rWie groß ist der Rest?";
    case 120:
      return "Zähle, in wie viele gleich große Teile das Ganze geteilt ist. Diese Zahl kommt in "
             "den Nenner!\r\rZähle dann die gefärbten Teile. Diese Zahl kommt in den Zähler!";
    case 121: {
      const std::string q = std::to_string(Teilen(B2.Ganze, B1.Nenner));
      return "Teile das Ganze durch den Nenner des Bruches.\r" + Text(B2.GanzeText) + " : " +
             Text(B1.NennerText) + " = " + q +
             "\r\rAnschließend multipliziere das Ergebnis mit dem Zähler des Bruches!\r" + q +
             " * " + Text(B1.ZaehlerText) + " = ?";
    }
    case 122:
      return "Im Nenner steht, aus wie vielen Teilen das Ganze besteht. Im Zähler steht, wie viele "
             "Teile davon vorhanden sind.\r\rDer Nenner ist die Zahl unter dem Bruchstrich, der "
             "Zähler ist die Zahl über dem Bruchstrich.";
    case 123:
      return "Aus wie vielen Teilen bestand die ganze Pizza? Diese Zahl kommt in den Nenner!\r\r"
             "Wie viele Stücke wurden schon gegessen? Diese Zahl kommt in den Zähler!";
    case 131:
      return "Man erweitert einen Bruch, indem man Zähler und Nenner mit derselben Zahl "
             "multipliziert.\r\rDer Wert des Bruches ändert sich dabei nicht!";
    case 132:
      return "Man kürzt einen Bruch, indem man Zähler und Nenner durch dieselbe Zahl teilt.\r\r"
             "Der Wert des Bruches ändert sich dabei nicht!";
    case 201: return Gleichnamig("Subtrahiere", false, k);
    case 202: return Ungleichnamig(A, "Subtrahiere", "subtrahiere", false, k);
    case 203:
    case 204: return GemischteDifferenz(A, k);
    case 301:
      return "Multipliziere die Zahl mit dem Zähler des Bruches. Der Nenner bleibt gleich!" +
             Schluss(true, k);
    case 302:
      return "Multipliziere den Zähler des Bruches mit der Zahl. Der Nenner bleibt gleich!" +
             Schluss(true, k);
    case 303:
      return "Rechne so:\rZähler mal Zähler, Nenner mal Nenner!\r\rFalls möglich, kürze vor dem "
             "Ausrechnen!";
    case 401:
      return "Teile einen Bruch durch eine Zahl, indem du den Nenner mit der Zahl multiplizierst. "
             "Der Zähler bleibt gleich!";
    case 402:
    case 403: return kKehrbruch + "\r\r" + kGemischt;
    default: return {};
  }
}
