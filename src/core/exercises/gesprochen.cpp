// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/gesprochen.h"

#include "core/exercises/katalog.h"
#include "core/fractions/gesprochen.h"

// Puts tasks and answers into German phrases. A task is phrased by its kind's object, looked up by
// code, while an answer follows its form and falls back to a spoken fraction. The baukasten
// helpers build phrases from operands, an operator word and digits in running text.
std::string AufgabeGesprochen(const Hilfefall& fall) {
  const Aufgabenart* art = ArtZuCode(fall.Art);
  return art ? art->Gesprochen(fall) : std::string();
}

std::string AntwortGesprochen(const TBruch& antwort, Antwortform form) {
  switch (form) {
    case Antwortform::Bruch: return BruchGesprochen(antwort);
    case Antwortform::Dezimalzahl:
    case Antwortform::Prozent: {
      const std::string text = AntwortText(antwort, form);
      // A value the form cannot write is shown as a fraction, and spoken so.
      if (text.empty()) return BruchGesprochen(antwort);
      if (form == Antwortform::Dezimalzahl) return DezimalzahlGesprochen(text);
      // "15 %" is cut at its blank, so "15" is spoken and the word added; without a blank the
      // whole text is kept.
      return DezimalzahlGesprochen(text.substr(0, text.find(' '))) + " Prozent";
    }
  }
  return {};
}

namespace baukasten {

std::string OperandGesprochen(const TBruch& operand) {
  // The task line draws an operand with no whole part and no numerator as nothing.
  if (operand.Ganze == 0 && operand.Zaehler == 0) return {};
  return BruchGesprochen(operand);
}

std::string RechnungGesprochen(const TBrAufgabe& aufgabe, std::string_view wort) {
  const std::string links = OperandGesprochen(aufgabe.Bruch1);
  const std::string rechts = OperandGesprochen(aufgabe.Bruch2);
  // A missing left operand must not leave a leading blank, so the phrase then starts with the
  // operator word.
  std::string s = links.empty() ? std::string(wort) : links + " " + std::string(wort);
  if (!rechts.empty()) s += " " + rechts;
  return s + " gleich";
}

std::string ZahlenGesprochen(std::string_view text) {
  std::string s;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] < '0' || text[i] > '9') {
      s += text[i++];
      continue;
    }
    std::int64_t n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && n < kZahlwortGrenze) {
      // Stops once n reaches kZahlwortGrenze; digits still left are spoken as a further number in
      // the next round.
      n = n * 10 + (text[i++] - '0');
    }
    s += ZahlGesprochen(n);
  }
  return s;
}

// The result points into the caller's text, which must outlive it.
std::string_view Getrimmt(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace baukasten
