// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printed PDFs read back with poppler's tools: the words with their boxes
// (pdftotext -bbox), and the typeset fractions, mixed numbers and task lines
// rebuilt from where their words stand around a line's axis.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "gui/print/druck.h"
#include "tests/support/antworten.h"
#include "tests/support/geschrieben.h"

namespace pdflesen {

/// A tool's standard output; fails the test when it cannot run or fails.
inline std::string Werkzeug(const QString& name, const QStringList& argumente) {
  QProcess p;
  p.start(name, argumente);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    ADD_FAILURE() << name.toStdString() << " " << argumente.join(' ').toStdString() << ": "
                  << p.readAllStandardError().toStdString();
    return {};
  }
  return p.readAllStandardOutput().toStdString();
}

/// The number of pages pdfinfo reports.
inline int Seiten(const std::string& info) {
  const std::size_t p = info.find("Pages:");
  return p == std::string::npos ? -1 : std::stoi(info.substr(p + 6));
}

inline bool WerkzeugDa(const QString& name) {
  QProcess p;
  p.start(name, {QStringLiteral("-v")});
  return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit;
}

struct Wort {
  int seite = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< points from the page's top-left
  std::string text;
  double mx() const { return (x0 + x1) / 2; }
  double my() const { return (y0 + y1) / 2; }
};

/// Every word of the PDF with its box, page by page.
inline std::vector<Wort> Woerter(const QString& pdf) {
  // In the order drawn: poppler's reading order would join a numerator and
  // a denominator of one width into one word of two lines.
  const std::string xhtml = Werkzeug(QStringLiteral("pdftotext"), {"-raw", "-bbox", pdf, "-"});
  static const std::regex muster(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<Wort> woerter;
  int seite = -1;
  for (std::sregex_iterator it(xhtml.begin(), xhtml.end(), muster), ende; it != ende; ++it) {
    if (!(*it)[1].matched) {
      ++seite;
      continue;
    }
    std::string text = (*it)[5].str();
    for (const auto& [von, nach] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}}) {
      for (std::size_t p; (p = text.find(von)) != std::string::npos;) text.replace(p, std::strlen(von), nach);
    }
    woerter.push_back({seite, std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                       std::stod((*it)[4]), text});
  }
  return woerter;
}

/// The words whose middle lies in a part's box on its page.
inline std::vector<Wort> Darin(const std::vector<Wort>& woerter, int seite, const Kasten& k) {
  const double f = kPunkteJeEinheit;
  std::vector<Wort> drin;
  for (const Wort& w : woerter) {
    if (w.seite == seite && w.mx() >= k.x * f && w.mx() <= (k.x + k.b) * f && w.my() >= k.y * f &&
        w.my() <= (k.y + k.h) * f) {
      drin.push_back(w);
    }
  }
  // Line by line (the words of a line share their top), each from the left.
  const auto ort = [](const Wort& w) { return std::pair(std::lround(w.y0 * 10), w.x0); };
  std::sort(drin.begin(), drin.end(), [&](const Wort& a, const Wort& b) { return ort(a) < ort(b); });
  return drin;
}

/// The words with their boxes, for a failure's message.
inline std::string Zeigen(const std::vector<Wort>& woerter) {
  std::string s;
  for (const Wort& w : woerter) {
    s += " [" + w.text + " " + std::to_string(w.x0) + "," + std::to_string(w.y0) + "-" +
         std::to_string(w.x1) + "," + std::to_string(w.y1) + "]";
  }
  return s;
}

/// A number as read: whole part, numerator, denominator (0 where absent).
using antworten::Zahlen;

/// A typeset line read back: the pieces before and after "=".
struct Zeile {
  std::vector<std::optional<Zahlen>> zahlen;  ///< each number, in order
  std::vector<std::string> texte;             ///< the words between them, joined, in order
  std::string alles;                          ///< the line as text, numbers as g z/n
};

inline bool IstZahl(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

inline std::string Text(const Zahlen& z) {
  std::string s;
  if (z.ganze != 0) s += std::to_string(z.ganze);
  if (z.nenner != 0) s += (s.empty() ? "" : " ") + std::to_string(z.zaehler) + "/" + std::to_string(z.nenner);
  return s;
}

/// Reads the line of a typeset part (axis and scale from its layout): words
/// above the axis are numerators, below it denominators, across it whole
/// parts (in the larger font) or the words of the line. A whole part
/// followed at once by a fraction is a mixed number.
inline Zeile Lesen(const std::vector<Wort>& woerter, double achse, double massstab) {
  const double f = kPunkteJeEinheit;
  const double a = achse * f, schwelle = 7 * massstab * f, gross = 30 * massstab * f;
  struct Stueck {
    double x;
    enum { Ganz, Bruch, Wort } art;
    std::string text, zaehler, nenner;
  };
  std::vector<Stueck> stuecke;
  std::vector<const Wort*> oben, unten;
  for (const Wort& w : woerter) {
    if (w.my() < a - schwelle) {
      oben.push_back(&w);
    } else if (w.my() > a + schwelle) {
      unten.push_back(&w);
    } else if (w.y1 - w.y0 > gross && IstZahl(w.text)) {
      stuecke.push_back({w.x0, Stueck::Ganz, w.text, {}, {}});
    } else {
      stuecke.push_back({w.x0, Stueck::Wort, w.text, {}, {}});
    }
  }
  // Numerator and denominator stand centred over one bar.
  for (const Wort* z : oben) {
    const auto n = std::min_element(unten.begin(), unten.end(), [&](const Wort* p, const Wort* q) {
      return std::abs(p->mx() - z->mx()) < std::abs(q->mx() - z->mx());
    });
    if (n == unten.end() || std::abs((*n)->mx() - z->mx()) > 3) {
      stuecke.push_back({z->x0, Stueck::Wort, "?" + z->text, {}, {}});
      continue;
    }
    stuecke.push_back({std::min(z->x0, (*n)->x0), Stueck::Bruch, {}, z->text, (*n)->text});
    unten.erase(n);
  }
  for (const Wort* n : unten) stuecke.push_back({n->x0, Stueck::Wort, "?" + n->text, {}, {}});
  std::sort(stuecke.begin(), stuecke.end(), [](const Stueck& p, const Stueck& q) { return p.x < q.x; });

  Zeile zeile;
  std::string woerterDazwischen;
  const auto wortEnde = [&] {
    zeile.texte.push_back(woerterDazwischen);
    if (!woerterDazwischen.empty()) zeile.alles += (zeile.alles.empty() ? "" : " ") + woerterDazwischen;
    woerterDazwischen.clear();
  };
  for (std::size_t i = 0; i < stuecke.size(); ++i) {
    const Stueck& s = stuecke[i];
    if (s.art == Stueck::Wort) {
      woerterDazwischen += (woerterDazwischen.empty() ? "" : " ") + s.text;
      continue;
    }
    wortEnde();
    Zahlen z{0, 0, 0};
    if (s.art == Stueck::Ganz) {
      z.ganze = std::stoi(s.text);
      if (i + 1 < stuecke.size() && stuecke[i + 1].art == Stueck::Bruch) {
        ++i;
        z.zaehler = IstZahl(stuecke[i].zaehler) ? std::stoi(stuecke[i].zaehler) : -1;
        z.nenner = IstZahl(stuecke[i].nenner) ? std::stoi(stuecke[i].nenner) : -1;
      }
    } else {
      z.zaehler = IstZahl(s.zaehler) ? std::stoi(s.zaehler) : -1;
      z.nenner = IstZahl(s.nenner) ? std::stoi(s.nenner) : -1;
    }
    zeile.zahlen.push_back(z);
    zeile.alles += (zeile.alles.empty() ? "" : " ") + Text(z);
  }
  wortEnde();
  return zeile;
}

/// The words after a line's "=", where an answer is written on one line
/// ("= 0,75", "= 15 %"); nothing when the line has no "=".
inline std::optional<std::string> NachGleich(const Zeile& zeile) {
  if (zeile.texte.empty()) return std::nullopt;
  const std::string& letzte = zeile.texte.back();
  const std::size_t p = letzte.rfind('=');
  if (p == std::string::npos) return std::nullopt;
  std::string rest = letzte.substr(p + 1);
  if (rest.starts_with(' ')) rest.erase(0, 1);
  return rest;
}

/// A decimal or a percentage read as a number (its digits as written: "0,75"
/// is 75/100, "15 %" 15/100), marked with the whole part -1, which no
/// typeset number has, so that it is never taken for the fraction 75/100.
inline std::optional<Zahlen> Geschrieben(const std::string& text) {
  const auto w = GeschriebenerWert(text);
  if (!w) return std::nullopt;
  return Zahlen{-1, static_cast<std::int32_t>(w->first), static_cast<std::int32_t>(w->second)};
}

/// A number of the game's records as it is typeset: a whole part with a
/// zero numerator shows as the whole number, a zero whole part not at all.
inline Zahlen Gesetzt(const TBruch& F) {
  Zahlen z{F.Ganze, F.Zaehler, F.Nenner};
  if (F.Zaehler == 0) z.zaehler = z.nenner = 0;
  return z;
}

}  // namespace pdflesen
