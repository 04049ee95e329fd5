// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheets and bingo cards, written as PDFs and read back with poppler's
// tools: every task and answer as typeset, checked with exact rationals of
// the tests' own; the cards against the call sheet; paper size, pages, fonts;
// the layout of many seeds against the page's edges, each other and what the
// drawing really covers.
#include "gui/print/druck.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <map>
#include <set>
#include <sstream>

#include "core/exercises/beispiel.h"
#include "core/exercises/aufgabenart.h"
#include "core/exercises/katalog.h"
#include "core/fractions/bruchbild.h"
#include "tests/gui/print/pdflesen.h"
#include "tests/support/aufgaben.h"

namespace {

using namespace pdflesen;
using antworten::Gekuerzt;
using antworten::VerlangterWert;
using antworten::WertVon;

TBruch AlsBruch(const Zahlen& z) {
  TBruch F;
  BruchSetzen(F, z.ganze, z.zaehler, z.nenner);
  return F;
}

std::string Gekuerzt(std::string s) {  // spaces at the ends off, runs of spaces as one
  std::string aus;
  for (char c : s) {
    if (c == ' ' && (aus.empty() || aus.back() == ' ')) continue;
    aus += c;
  }
  while (!aus.empty() && aus.back() == ' ') aus.pop_back();
  return aus;
}

class Druck : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* werkzeug : {"pdftotext", "pdfinfo", "pdffonts"}) {
      if (!WerkzeugDa(QString::fromLatin1(werkzeug))) GTEST_SKIP() << werkzeug << " is missing";
    }
    ASSERT_TRUE(ordner_.isValid());
  }

  QString Schreiben(const Druckstueck& s, const QString& name = QStringLiteral("druck.pdf")) {
    const QString pfad = ordner_.filePath(name);
    EXPECT_EQ(PdfSchreiben(s, pfad.toStdString()), "");
    return pfad;
  }

  /// Reads a sheet back and checks every task and every answer; returns how many were checked.
  int BlattPruefen(const Blattauftrag& auftrag) {
    const Druckstueck s = Arbeitsblatt(auftrag);
    const std::vector<Wort> woerter = Woerter(Schreiben(s));
    EXPECT_EQ(static_cast<int>(s.aufgaben.size()), auftrag.Anzahl);
    std::vector<int> aufgabeGelesen(s.aufgaben.size()), loesungGelesen(s.aufgaben.size());
    std::map<std::int32_t, int> beispiele;
    // The sheet's pages are those with answer boxes; the key follows them.
    int letzteBlattseite = -1, ersteLoesungsseite = 1 << 20;
    for (std::size_t p = 0; p < s.seiten.size(); ++p) {
      for (const Teil& t : s.seiten[p].teile) {
        if (t.art == Teilart::Antwortfeld) letzteBlattseite = static_cast<int>(p);
        if (t.art == Teilart::Loesung || t.art == Teilart::Antwort) {
          ersteLoesungsseite = std::min(ersteLoesungsseite, static_cast<int>(p));
        }
      }
    }
    for (std::size_t p = 0; p < s.seiten.size(); ++p) {
      const int seite = static_cast<int>(p);
      for (const Teil& t : s.seiten[p].teile) {
        if (t.nr < 0) continue;
        const Druckaufgabe& a = s.aufgaben[static_cast<std::size_t>(t.nr)];
        const Aufgabenart& art = *ArtZuCode(a.Art);
        const std::string wo = "task " + std::to_string(t.nr + 1) + " of kind " +
                               std::to_string(a.Art) + ", seed " + std::to_string(auftrag.Saat);
        const std::vector<Wort> drin = Darin(woerter, seite, t.kasten);
        if (t.art == Teilart::Beispiel) {
          // The help's worked example ends in the task's answer.
          ++beispiele[a.Art];
          EXPECT_GE(seite, ersteLoesungsseite) << wo << ": an example on the sheet";
          std::string text;
          for (const Wort& w : drin) text += " " + w.text + " ";
          const std::string antwort = a.Ergebnis.Zaehler != 0 ? std::string(a.Ergebnis.ZaehlerText)
                                                               : std::string(a.Ergebnis.GanzeText);
          EXPECT_NE(text.find(" " + antwort + " "), std::string::npos) << wo << ":" << text;
          continue;
        }
        if (t.art == Teilart::Antwortfeld) {
          EXPECT_TRUE(drin.empty()) << wo << ": the answer box is not empty";
        } else if (t.art == Teilart::Aufgabe && seite <= letzteBlattseite) {
          ++aufgabeGelesen[static_cast<std::size_t>(t.nr)];
          if (art.IstBildart()) {
            // A picture has no words, but a number line its wholes' labels.
            std::vector<std::string> worte, beschriftung;
            for (const Wort& w : drin) worte.push_back(w.text);
            for (int g = 0, n = ZahlenstrahlGanze(a.Bild.Bildart); n > 0 && g <= n; ++g) {
              beschriftung.push_back(std::to_string(g));
            }
            EXPECT_EQ(worte, beschriftung) << wo << ": the picture's words";
            continue;
          }
          // The task as typeset: its operands and the words between them, then "=".
          const Zeile z = Lesen(drin, t.achse, t.massstab);
          std::string erwartet = Text(Gesetzt(a.Aufgabe.Bruch1));
          erwartet = Gekuerzt(erwartet + " " + a.Aufgabe.OpText + " " +
                              Text(Gesetzt(a.Aufgabe.Bruch2)) + " =");
          EXPECT_EQ(z.alles, erwartet) << wo;
        } else if (t.art == Teilart::Loesung || t.art == Teilart::Antwort) {
          ++loesungGelesen[static_cast<std::size_t>(t.nr)];
          const Zeile z = Lesen(drin, t.achse, t.massstab);
          // The numbers before "=" are the operands, the one after it the
          // answer; a decimal or a percentage is the words after it.
          const Antwortform form = art.anzeige.antwort;
          const auto gleich = std::find_if(z.texte.begin(), z.texte.end(), [](const std::string& w) {
            return w.ends_with("=");
          });
          const std::size_t k = form == Antwortform::Bruch
                                    ? static_cast<std::size_t>(gleich - z.texte.begin())
                                    : z.zahlen.size();
          const std::optional<std::string> geschrieben = NachGleich(z);
          const bool lesbar = form == Antwortform::Bruch
                                  ? gleich != z.texte.end() && k + 1 == z.zahlen.size() && z.zahlen[k]
                                  : geschrieben && GeschriebenerWert(*geschrieben);
          if (!lesbar) {
            ADD_FAILURE() << wo << ": the key reads \"" << z.alles << "\"";
            continue;
          }
          antworten::Erzeugt e;
          e.Bild = a.Bild;  // a picture kind's task is its picture, from the same seed
          if (k == 2) e.Aufgabe.Bruch1 = AlsBruch(*z.zahlen[0]);
          if (k >= 1) e.Aufgabe.Bruch2 = AlsBruch(*z.zahlen[k - 1]);
          // A task written as a text ("0,75 =", "25 % ="): the words before "=".
          if (k == 0 && !z.texte.empty()) {
            e.Aufgabe.OpText = z.texte.front().substr(0, z.texte.front().rfind('='));
            while (e.Aufgabe.OpText.ends_with(' ')) e.Aufgabe.OpText.pop_back();
          }
          if (form != Antwortform::Bruch) {
            const auto w = GeschriebenerWert(*geschrieben);
            EXPECT_EQ((antworten::Wert{w->first, w->second}), VerlangterWert(a.Art, e))
                << wo << ": " << z.alles;
            EXPECT_EQ(*geschrieben, AntwortText(a.Ergebnis, form)) << wo << ": not as the game writes it";
            continue;
          }
          const TBruch antwort = AlsBruch(*z.zahlen[k]);
          EXPECT_EQ(WertVon(antwort), VerlangterWert(a.Art, e)) << wo << ": " << z.alles;
          EXPECT_EQ(*z.zahlen[k], Gesetzt(a.Ergebnis)) << wo << ": not as the game stores it";
          if (auftrag.Kuerzen && art.Kuerzfrage) {
            EXPECT_TRUE(Gekuerzt(antwort)) << wo << ": " << z.alles << " is not reduced";
          }
        }
      }
    }
    // One example for each kind whose help has one, with the key.
    for (const Druckaufgabe& a : s.aufgaben) {
      const bool mit = auftrag.Loesungen && auftrag.Beispiele &&
                       ArtZuCode(a.Art)->anzeige.hilfe == Hilfe::ErklaerungMitBeispiel &&
                       !BeispielErzeugen({a.Art, a.Aufgabe, a.Ergebnis, a.Bild, false}).empty();
      if (mit) {
        EXPECT_EQ(beispiele[a.Art], 1) << "kind " << a.Art;
      }
      if (!auftrag.Loesungen) {
        EXPECT_EQ(beispiele[a.Art], 0) << "kind " << a.Art;
      }
    }
    for (std::size_t i = 0; i < s.aufgaben.size(); ++i) {
      EXPECT_EQ(aufgabeGelesen[i], 1) << "task " << i + 1;
      EXPECT_EQ(loesungGelesen[i], auftrag.Loesungen ? 1 : 0) << "answer " << i + 1;
    }
    if (auftrag.Loesungen) {
      EXPECT_GT(ersteLoesungsseite, letzteBlattseite) << "key not on its own page";
    }
    return static_cast<int>(s.aufgaben.size());
  }

  QTemporaryDir ordner_;
};

std::vector<std::int32_t> Arten() { return AlleArten(); }

// Every kind of the catalogue on one sheet, 40 tasks a seed, with and
// without reducing: every task and answer of 200 sheets.
TEST_F(Druck, EveryTaskAndEveryAnswerOfMixedSheetsReadsBackRight) {
  std::map<std::int32_t, int> jeArt;
  for (std::uint32_t saat = 1; saat <= 200; ++saat) {
    Blattauftrag auftrag{Arten(), 40, saat * 7919u, true, saat % 2 == 0};
    // The kinds take turns from a different one each seed.
    std::rotate(auftrag.Arten.begin(), auftrag.Arten.begin() + saat % auftrag.Arten.size(),
                auftrag.Arten.end());
    BlattPruefen(auftrag);
    for (const Druckaufgabe& a : BlattAufgaben(auftrag)) ++jeArt[a.Art];
    if (HasFailure()) break;
  }
  // 40 tasks a sheet take turns over the kinds: each kind once a sheet at
  // least, and the kinds the rotation reaches twice more often.
  const int jeBlatt = 40 / static_cast<int>(Arten().size());
  for (std::int32_t code : Arten()) EXPECT_GE(jeArt[code], 200 * jeBlatt) << code;
}

class JedeArt : public Druck, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(JedeArt, ASheetOfOneKindReadsBackRightWithAndWithoutItsKey) {
  for (std::uint32_t saat : {3u, 1234u}) {
    BlattPruefen({{GetParam()}, 24, saat, true, saat % 2 == 1});
    BlattPruefen({{GetParam()}, 8, saat, false, false});
  }
}

// The cards against the call sheet, all read from the PDF: 25 different
// answers on each card, each among the call sheet's, the cards pairwise
// different, and each call row naming exactly the cards that hold its answer.
void KartenPruefen(const Kartenauftrag& auftrag, const Druckstueck& s, const std::vector<Wort>& woerter) {
  std::map<int, std::vector<Zahlen>> karten;  // card number -> its cells' answers
  std::vector<std::optional<Zahlen>> aufruf(s.aufgaben.size());
  std::vector<std::string> aufKarten(s.aufgaben.size());
  std::set<std::string> kartenkoepfe;
  for (std::size_t p = 0; p < s.seiten.size(); ++p) {
    const int seite = static_cast<int>(p);
    for (std::size_t i = 0; i < s.seiten[p].teile.size(); ++i) {
      const Teil& t = s.seiten[p].teile[i];
      const std::vector<Wort> drin = Darin(woerter, seite, t.kasten);
      std::string text;
      for (const Wort& w : drin) text += (text.empty() ? "" : " ") + w.text;
      if (t.art == Teilart::Text && text.starts_with("Bingo · Karte")) kartenkoepfe.insert(text);
      // A cell's or a call's answer: one typeset number, or a decimal or a
      // percentage written on one line.
      const auto antwort = [&](const Zeile& z) -> std::optional<Zahlen> {
        if (z.zahlen.size() == 1) return z.zahlen[0];
        if (z.zahlen.empty() && z.texte.size() == 1) return Geschrieben(z.texte[0]);
        return std::nullopt;
      };
      if (t.art == Teilart::Zelle) {
        const Zeile z = Lesen(drin, t.achse, t.massstab);
        const std::optional<Zahlen> zahl = antwort(z);
        ASSERT_TRUE(zahl) << "card " << t.karte + 1 << ": " << z.alles << " axis "
                          << t.achse * kPunkteJeEinheit << Zeigen(drin);
        karten[t.karte + 1].push_back(*zahl);
      } else if (t.art == Teilart::Antwort) {
        const Zeile z = Lesen(drin, t.achse, t.massstab);
        const std::optional<Zahlen> zahl = antwort(z);
        ASSERT_TRUE(zahl) << "call " << t.nr + 1 << ": " << z.alles;
        aufruf[static_cast<std::size_t>(t.nr)] = zahl;
        // The card list is the text right of the answer in the same row.
        const Teil& liste = s.seiten[p].teile.at(i + 1);
        for (const Wort& w : Darin(woerter, seite, liste.kasten)) {
          aufKarten[static_cast<std::size_t>(t.nr)] += w.text + " ";
        }
      }
    }
  }
  ASSERT_EQ(static_cast<int>(karten.size()), auftrag.Anzahl);
  EXPECT_EQ(static_cast<int>(kartenkoepfe.size()), auftrag.Anzahl);
  std::set<Zahlen> alleAufrufe;
  for (const auto& z : aufruf) {
    ASSERT_TRUE(z.has_value());
    EXPECT_TRUE(alleAufrufe.insert(*z).second) << Text(*z) << " is called twice";
  }
  EXPECT_GE(alleAufrufe.size(), 26u);
  std::set<std::set<Zahlen>> verschieden;
  std::map<Zahlen, std::string> erwarteteKarten;
  for (const auto& [nr, zellen] : karten) {
    const std::set<Zahlen> menge(zellen.begin(), zellen.end());
    EXPECT_EQ(zellen.size(), 25u) << "card " << nr;
    EXPECT_EQ(menge.size(), 25u) << "card " << nr << " holds an answer twice";
    EXPECT_TRUE(verschieden.insert(menge).second) << "card " << nr << " repeats another";
    for (const Zahlen& z : menge) {
      EXPECT_TRUE(alleAufrufe.contains(z)) << "card " << nr << ": " << Text(z) << " is never called";
      std::string& liste = erwarteteKarten[z];
      liste += (liste.empty() ? "Karten " : ", ") + std::to_string(nr);
    }
  }
  for (std::size_t i = 0; i < aufruf.size(); ++i) {
    std::string erwartet = erwarteteKarten.contains(*aufruf[i]) ? erwarteteKarten[*aufruf[i]]
                                                                 : "auf keiner Karte";
    EXPECT_EQ(Gekuerzt(aufKarten[i]), erwartet) << "call " << i + 1;
  }
}

TEST_P(JedeArt, BingoCardsHoldDifferentAnswersThatTheCallSheetCallsWithTheirCards) {
  const Kartenauftrag auftrag{GetParam(), 9, 77, false};
  const Druckstueck s = Bingokarten(auftrag);
  KartenPruefen(auftrag, s, Woerter(Schreiben(s)));
}

// Slides: after the call sheet one page a task, in calling order, the task
// large as the call sheet has it, and no answer.
TEST_P(JedeArt, SlidesShowEachTaskLargeWithoutItsAnswer) {
  Kartenauftrag auftrag{GetParam(), 4, 78, false};
  const std::size_t ohne = Bingokarten(auftrag).seiten.size();
  auftrag.Folien = true;
  const Druckstueck s = Bingokarten(auftrag);
  const std::vector<Wort> woerter = Woerter(Schreiben(s));
  ASSERT_EQ(s.seiten.size(), ohne + s.aufgaben.size());
  const bool bild = ArtZuCode(GetParam())->IstBildart();
  std::map<int, std::string> aufruf;  // the call sheet's task lines
  for (std::size_t p = 0; p < s.seiten.size(); ++p) {
    const bool folie = p >= ohne;
    int aufgaben = 0;
    for (const Teil& t : s.seiten[p].teile) {
      if (folie) {
        EXPECT_NE(t.art, Teilart::Antwort) << "an answer on slide " << p - ohne + 1;
      }
      if (t.art != Teilart::Aufgabe) continue;
      const std::string zeile =
          Lesen(Darin(woerter, static_cast<int>(p), t.kasten), t.achse, t.massstab).alles;
      if (!folie) {
        aufruf[t.nr] = zeile;
        continue;
      }
      ++aufgaben;
      EXPECT_EQ(t.nr, static_cast<int>(p - ohne)) << "slides out of calling order";
      EXPECT_EQ(zeile, aufruf.at(t.nr)) << "slide " << t.nr + 1;
      // Four times the sheet's size, or as wide as the page allows; a picture 15 cm.
      EXPECT_TRUE(bild ? t.kasten.b >= 700 : t.massstab >= 4 || t.kasten.b >= 850)
          << "slide " << t.nr + 1 << " is not large: " << t.kasten.b << " units";
    }
    if (folie) {
      EXPECT_EQ(aufgaben, 1) << "slide " << p - ohne + 1;
    }
  }
}

TEST_F(Druck, ThirtyCardsOfAClassHaveTheRulesAndTheCallSheetAfterThem) {
  const Kartenauftrag auftrag{Arten().back(), 30, 2027, true};
  const Druckstueck s = Bingokarten(auftrag);
  const QString pdf = Schreiben(s);
  KartenPruefen(auftrag, s, Woerter(pdf));
  const std::string text = Werkzeug(QStringLiteral("pdftotext"), {"-raw", pdf, "-"});
  const std::string regel = "Diagonale ganz angekreuzt hat, ruft „Bingo!“ und hat gewonnen.";
  std::size_t regeln = 0;
  for (std::size_t p = text.find(regel); p != std::string::npos; p = text.find(regel, p + 1)) ++regeln;
  EXPECT_EQ(regeln, 30u);
  EXPECT_NE(text.find("Bingo: Aufrufliste"), std::string::npos);
  // Two cards to a page, then the call sheet.
  const std::string info = Werkzeug(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_EQ(Seiten(info), static_cast<int>(s.seiten.size()));
  EXPECT_GE(s.seiten.size(), 16u);
}

INSTANTIATE_TEST_SUITE_P(Katalog, JedeArt, ::testing::ValuesIn(Arten()));

TEST_F(Druck, TheSameSeedGivesTheSameTextAndAnotherSeedAnother) {
  const auto text = [&](const Druckstueck& s, const QString& name) {
    return Werkzeug(QStringLiteral("pdftotext"), {"-layout", Schreiben(s, name), "-"});
  };
  const Blattauftrag blatt{Arten(), 30, 4711, true, true};
  Blattauftrag anders = blatt;
  anders.Saat = 4712;
  EXPECT_EQ(text(Arbeitsblatt(blatt), "a.pdf"), text(Arbeitsblatt(blatt), "b.pdf"));
  EXPECT_NE(text(Arbeitsblatt(blatt), "a.pdf"), text(Arbeitsblatt(anders), "b.pdf"));
  const Kartenauftrag karten{Arten().front(), 6, 4711, false};
  Kartenauftrag andereKarten = karten;
  andereKarten.Saat = 4712;
  EXPECT_EQ(text(Bingokarten(karten), "c.pdf"), text(Bingokarten(karten), "d.pdf"));
  EXPECT_NE(text(Bingokarten(karten), "c.pdf"), text(Bingokarten(andereKarten), "d.pdf"));
}

// A4 portrait, as many pages as laid out, the key from a page of its own, all fonts embedded.
TEST_F(Druck, PdfsAreA4WithTheirPagesAndEmbeddedFonts) {
  struct Fall {
    Druckstueck stueck;
    std::size_t seiten;
  };
  const std::int32_t bild = [] {
    for (const Aufgabenart& a : Aufgabenarten()) if (a.IstBildart()) return a.Code;
    return 0;
  }();
  const std::int32_t zeile = [] {
    for (const Aufgabenart& a : Aufgabenarten()) if (!a.IstBildart()) return a.Code;
    return 0;
  }();
  const Fall faelle[] = {
      {Arbeitsblatt({{zeile}, 20, 1, true, false}), 2},    // 20 lines on one page, the key on one
      {Arbeitsblatt({{zeile}, 20, 1, false, false}), 1},
      {Arbeitsblatt({{bild}, 40, 1, true, false}), 0},     // pages as laid out
      {Bingokarten({zeile, 5, 1, false}), 0},
  };
  for (const Fall& f : faelle) {
    const QString pdf = Schreiben(f.stueck);
    const std::string info = Werkzeug(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    const std::size_t seiten = f.seiten ? f.seiten : f.stueck.seiten.size();
    EXPECT_EQ(f.stueck.seiten.size(), seiten);
    EXPECT_EQ(Seiten(info), static_cast<int>(seiten));
    const std::string fonts = Werkzeug(QStringLiteral("pdffonts"), {pdf});
    std::istringstream zeilen(fonts);
    std::string z;
    std::size_t spalte = std::string::npos;  // where the header has "emb"
    int schriften = 0;
    for (int i = 0; std::getline(zeilen, z); ++i) {
      if (i == 0) spalte = z.find(" emb ") + 1;
      if (i < 2 || z.empty()) continue;
      ++schriften;
      EXPECT_EQ(z.substr(spalte, 3), "yes") << z;
    }
    EXPECT_GE(schriften, 1) << fonts;
  }
}

// The layout of many seeds: everything on the sheet within its margins, no
// two parts on one another, and what is drawn inside the parts' boxes (a
// page drawn at one pixel a unit).
void LayoutPruefen(const Druckstueck& s, const std::string& was) {
  for (std::size_t p = 0; p < s.seiten.size(); ++p) {
    const auto& teile = s.seiten[p].teile;
    const Kasten blatt{kSeitenrand, kSeitenrand, kSeitenBreite - 2 * kSeitenrand,
                       kSeitenHoehe - 2 * kSeitenrand};
    QImage erlaubt(static_cast<int>(kSeitenBreite), static_cast<int>(kSeitenHoehe),
                   QImage::Format_Grayscale8);
    erlaubt.fill(0);
    QPainter maske(&erlaubt);
    for (std::size_t i = 0; i < teile.size(); ++i) {
      const Kasten& k = teile[i].kasten;
      EXPECT_TRUE(blatt.Enthaelt(k)) << was << ", page " << p + 1 << ": part " << i << " at "
                                      << k.x << "," << k.y << " " << k.b << "x" << k.h;
      const bool zeile = teile[i].art == Teilart::Loesung ||
                         (teile[i].art == Teilart::Aufgabe &&
                          !ArtZuCode(s.aufgaben.at(static_cast<std::size_t>(teile[i].nr)).Art)->IstBildart());
      if (zeile) {
        EXPECT_GE(teile[i].massstab, 0.7) << was << ": task " << teile[i].nr + 1 << " set too small";
      }
      maske.fillRect(QRectF(k.x - 2, k.y - 2, k.b + 4, k.h + 4), Qt::white);
      if (teile[i].art != Teilart::Linie) {
        for (std::size_t j = i + 1; j < teile.size(); ++j) {
          if (teile[j].art == Teilart::Linie) continue;
          EXPECT_FALSE(k.Schneidet(teile[j].kasten))
              << was << ", page " << p + 1 << ": parts " << i << " and " << j << " overlap";
        }
      }
    }
    maske.end();
    QImage seite(erlaubt.size(), QImage::Format_RGB32);
    seite.fill(Qt::white);
    QPainter maler(&seite);
    SeiteZeichnen(s, p, maler);
    maler.end();
    int draussen = 0;
    for (int y = 0; y < seite.height(); ++y) {
      const auto* zeile = reinterpret_cast<const QRgb*>(seite.constScanLine(y));
      const uchar* frei = erlaubt.constScanLine(y);
      for (int x = 0; x < seite.width(); ++x) {
        if (frei[x] == 0 && qGray(zeile[x]) < 200) ++draussen;
      }
    }
    EXPECT_EQ(draussen, 0) << was << ", page " << p + 1 << ": pixels drawn outside every part";
  }
}

TEST(Drucksatz, NothingLiesBeyondTheMarginsOnAnotherPartOrOutsideItsBox) {
  for (std::int32_t code : Arten()) {
    for (std::uint32_t saat = 1; saat <= 12; ++saat) {
      LayoutPruefen(Arbeitsblatt({{code}, saat % 2 ? 40 : 9, saat * 31, true, saat % 3 == 0}),
                    "sheet of " + std::to_string(code) + ", seed " + std::to_string(saat * 31));
    }
    LayoutPruefen(Bingokarten({code, 3, 5, false}), "cards of " + std::to_string(code));
  }
  for (std::uint32_t saat = 1; saat <= 20; ++saat) {
    LayoutPruefen(Arbeitsblatt({Arten(), 40, saat, true, true}), "mixed sheet " + std::to_string(saat));
  }
}

}  // namespace

namespace {

// Renders to look at, kept in the build folder: the first page and the
// key's first page of a sheet of each menu's kinds (the picture kinds on one
// of their own), a card page and the call sheet.
TEST_F(Druck, RendersOfEverySheetFamilyAndOfTheCardsAreKept) {
  if (!WerkzeugDa(QStringLiteral("pdftoppm"))) GTEST_SKIP() << "pdftoppm is missing";
  const QString ziel = QStringLiteral(TELVARIN_DRUCKBILDER);
  QDir(ziel).removeRecursively();  // only this run's renders
  ASSERT_TRUE(QDir().mkpath(ziel));
  struct Familie {
    QString name;
    std::vector<std::int32_t> arten;
  };
  std::vector<Familie> familien{{QStringLiteral("bilder"), {}}};
  for (const Menuetitel& m : Menues()) {
    familien.push_back({QString::fromUtf8(m.Name.data(), static_cast<qsizetype>(m.Name.size())), {}});
    for (const Aufgabenart& art : Aufgabenarten()) {
      if (art.menue == m.menue) (art.IstBildart() ? familien[0] : familien.back()).arten.push_back(art.Code);
    }
  }
  const auto rendern = [&](const Druckstueck& s, const QString& name, int seite) {
    const QString pdf = Schreiben(s, name + ".pdf");
    const QString png = ziel + "/" + name + "-" + QString::number(seite);
    Werkzeug(QStringLiteral("pdftoppm"), {"-png", "-r", "100", "-singlefile", "-f", QString::number(seite),
                                          "-l", QString::number(seite), pdf, png});
    EXPECT_GT(QFileInfo(png + ".png").size(), 10000) << png.toStdString();
  };
  for (const Familie& f : familien) {
    ASSERT_FALSE(f.arten.empty()) << f.name.toStdString();
    const Druckstueck s = Arbeitsblatt({f.arten, 20, 26, true, true});
    // The sheet's first page, the key's first page, and the last (the worked examples).
    std::set<int> seiten{1, static_cast<int>(s.seiten.size())};
    for (std::size_t p = 0; p < s.seiten.size(); ++p) {
      for (const Teil& t : s.seiten[p].teile) {
        if (t.art == Teilart::Loesung || t.art == Teilart::Antwort) seiten.insert(static_cast<int>(p) + 1);
        if (t.art == Teilart::Loesung || t.art == Teilart::Antwort) break;
      }
      if (seiten.size() == 3) break;
    }
    for (int seite : seiten) rendern(s, "blatt-" + f.name, seite);
  }
  for (std::int32_t art : {familien[0].arten.back(), familien.back().arten.back()}) {
    Kartenauftrag auftrag{art, 30, 26, true};
    auftrag.Folien = true;
    const Druckstueck s = Bingokarten(auftrag);
    const int aufruf = 15 + 1;  // 30 cards on 15 pages, then the call sheet
    rendern(s, "karten-" + QString::number(art), 1);
    rendern(s, "karten-" + QString::number(art), aufruf);
    rendern(s, "karten-" + QString::number(art), static_cast<int>(s.seiten.size()));  // a slide
  }
}

}  // namespace
