// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/gesprochen.h"

#include <string_view>

#include "core/fractions/gesprochen.h"

namespace {

// The task line draws an operand with no whole part and no numerator as nothing.
bool Leer(const TBruch& b) { return b.Ganze == 0 && b.Zaehler == 0; }

// Leading and trailing blanks cut off.
std::string_view Getrimmt(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// "Erweitere mit 3:" -> "Erweitere mit drei:"; the factor is the first number.
std::string ZahlenGesprochen(std::string_view text) {
  std::string s;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] < '0' || text[i] > '9') {
      s += text[i++];
      continue;
    }
    std::int64_t n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && n < kZahlwortGrenze) {
      n = n * 10 + (text[i++] - '0');
    }
    s += ZahlGesprochen(n);
  }
  return s;
}

}  // namespace

std::string AufgabeGesprochen(const TBrAufgabe& aufgabe) {
  const std::string_view op = Getrimmt(aufgabe.OpText);
  const std::string links = Leer(aufgabe.Bruch1) ? "" : BruchGesprochen(aufgabe.Bruch1);
  const std::string rechts = Leer(aufgabe.Bruch2) ? "" : BruchGesprochen(aufgabe.Bruch2);
  // Conversions show one number: a mixed one becomes improper, an improper one mixed.
  if (op.empty()) {
    const bool gemischt = aufgabe.Bruch2.Ganze != 0;
    return rechts + (gemischt ? " als unechter Bruch" : " als gemischte Zahl");
  }
  std::string wort;
  if (op == "+") {
    wort = "plus";
  } else if (op == "-") {
    wort = "minus";
  } else if (op == "*") {
    wort = "mal";
  } else if (op == ":") {
    wort = "geteilt durch";
  } else if (op == "von") {
    wort = "von";
  } else {
    // A phrase before the number ("Erweitere mit 3:"): the number is what to do it with.
    return ZahlenGesprochen(op) + " " + rechts;
  }
  std::string s = links.empty() ? wort : links + " " + wort;
  if (!rechts.empty()) s += " " + rechts;
  return s + " gleich";
}
