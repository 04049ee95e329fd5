// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fractions/gesprochen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the German wording of fractions, whole numbers, denominators, decimals and fraction
// pictures against tables of complete expected phrases. Fractions and pictures are filled through
// BruchSetzen and then put into words; numbers, denominators and decimals are passed straight to
// their own functions, which pins down the word forms one by one. The comparison is exact, so
// spaces, capitals and umlauts count. No state is shared between the tests.
TBruch Bruch(std::int32_t ganze, std::int32_t zaehler, std::int32_t nenner) {
  TBruch F;
  BruchSetzen(F, ganze, zaehler, nenner);
  return F;
}

// Every form a fraction record takes in the game, spoken as a pupil reads it.
TEST(BruchGesprochen, EveryFormOfTheRecord) {
  // Above 100 the last part of the denominator sets the ending: 113 ends in "dreizehntel", 120 in
  // "zwanzigstel". Two forms differ from the small denominators: 2 alone is "Halb" but 102 ends in
  // "zweitel", and 1 alone is "Eintel" but 101 ends in "erstel". A denominator of 1 is spoken only
  // with a numerator: 10/1 is "zehn Eintel", 5 0/1 just "fünf".
  struct Fall {
    std::int32_t ganze, zaehler, nenner;
    const char* gesprochen;
  } const faelle[] = {
      // proper fractions; the numerator 1 before the noun is "ein"
      {0, 3, 4, "drei Viertel"},
      {0, 1, 4, "ein Viertel"},
      {0, 1, 2, "ein Halb"},
      {0, 1, 3, "ein Drittel"},
      {0, 5, 7, "fünf Siebtel"},
      {0, 7, 8, "sieben Achtel"},
      {0, 11, 12, "elf Zwölftel"},
      {0, 4, 8, "vier Achtel"},  // not reduced: as the cell shows it
      // improper fractions; the plural of "Halb" is "Halbe"
      {0, 11, 4, "elf Viertel"},
      {0, 3, 2, "drei Halbe"},
      {0, 23, 6, "dreiundzwanzig Sechstel"},
      {0, 21, 5, "einundzwanzig Fünftel"},
      {0, 10, 1, "zehn Eintel"},
      // mixed numbers
      {2, 1, 3, "zwei Ganze und ein Drittel"},
      {1, 1, 2, "ein Ganzes und ein Halb"},
      {1, 3, 4, "ein Ganzes und drei Viertel"},
      {8, 5, 6, "acht Ganze und fünf Sechstel"},
      {45, 3, 5, "fünfundvierzig Ganze und drei Fünftel"},
      // whole numbers in both marker forms, and zero
      {5, 0, 0, "fünf"},
      {5, 0, 1, "fünf"},
      {1, 0, 0, "eins"},
      {1, 0, 1, "eins"},
      {228, 0, 1, "zweihundertachtundzwanzig"},
      {0, 0, 0, "null"},
      {0, 0, 1, "null"},
      // large numerators and denominators of products and of "Anteile bestimmen"
      {0, 121, 144, "hunderteinundzwanzig Hundertvierundvierzigstel"},
      {0, 20, 120, "zwanzig Hundertzwanzigstel"},
      {0, 3, 101, "drei Hunderterstel"},
      {0, 1, 102, "ein Hundertzweitel"},
      {0, 2, 103, "zwei Hundertdrittel"},
      {0, 9, 111, "neun Hundertelftel"},
      {0, 19, 100, "neunzehn Hundertstel"},
      {0, 101, 113, "hundertein Hundertdreizehntel"},
      {0, 17, 20, "siebzehn Zwanzigstel"},
      {0, 2, 21, "zwei Einundzwanzigstel"},
      {0, 7, 30, "sieben Dreißigstel"},
      // negative values (no task makes one): the sign is spoken first
      {0, -2, 4, "minus zwei Viertel"},
      {-2, 1, 3, "minus zwei Ganze und ein Drittel"},
  };
  for (const Fall& f : faelle) {
    // The numbers are printed with a failure because several rows expect the same words, such as
    // "fünf" for 5 0/0 and 5 0/1.
    EXPECT_EQ(BruchGesprochen(Bruch(f.ganze, f.zaehler, f.nenner)), f.gesprochen)
        << "(" << f.ganze << ", " << f.zaehler << ", " << f.nenner << ")";
  }
}

// Only the numbers count: texts the help window overwrites change nothing.
TEST(BruchGesprochen, ReadsTheNumbersNotTheTexts) {
  TBruch F = Bruch(0, 3, 4);
  // The numbers still say 3/4 after this; only the texts now disagree with them.
  F.ZaehlerText = "2 * 3";
  F.GanzeText = "?";
  EXPECT_EQ(BruchGesprochen(F), "drei Viertel");
}

TEST(ZahlGesprochen, WordsUpToTheLimitThenDigits) {
  // The form decides how a final 1 sounds: "eins" alone, "ein" before a noun. Inside a number the
  // 1 before "tausend" loses its s as well, so 101101 has both forms: "hunderteintausend" and then
  // "hunderteins". 16, 17 and 30 are listed for their irregular spelling. Words end at 999999;
  // from 1000000 on the digits are given.
  struct Fall {
    std::int64_t n;
    Zahlform form;
    const char* gesprochen;
  } const faelle[] = {
      {0, Zahlform::Allein, "null"},
      {1, Zahlform::Allein, "eins"},
      {1, Zahlform::VorNomen, "ein"},
      {7, Zahlform::Allein, "sieben"},
      {12, Zahlform::Allein, "zwölf"},
      {16, Zahlform::Allein, "sechzehn"},
      {17, Zahlform::Allein, "siebzehn"},
      {20, Zahlform::Allein, "zwanzig"},
      {21, Zahlform::Allein, "einundzwanzig"},
      {30, Zahlform::Allein, "dreißig"},
      {99, Zahlform::Allein, "neunundneunzig"},
      {100, Zahlform::Allein, "hundert"},
      {101, Zahlform::Allein, "hunderteins"},
      {101, Zahlform::VorNomen, "hundertein"},
      {144, Zahlform::Allein, "hundertvierundvierzig"},
      {200, Zahlform::Allein, "zweihundert"},
      {999, Zahlform::Allein, "neunhundertneunundneunzig"},
      {1000, Zahlform::Allein, "tausend"},
      {1001, Zahlform::Allein, "tausendeins"},
      {2024, Zahlform::Allein, "zweitausendvierundzwanzig"},
      {21000, Zahlform::Allein, "einundzwanzigtausend"},
      {101101, Zahlform::Allein, "hunderteintausendhunderteins"},
      {999999, Zahlform::Allein, "neunhundertneunundneunzigtausendneunhundertneunundneunzig"},
      {1000000, Zahlform::Allein, "1000000"},
      {2147483647, Zahlform::Allein, "2147483647"},
      {-3, Zahlform::Allein, "minus drei"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(ZahlGesprochen(f.n, f.form), f.gesprochen) << f.n;
}

TEST(NennerGesprochen, SingularAndPluralAndBeyondTheLimit) {
  // The plural flag matters for 2, "Halb" against "Halbe"; "Viertel" keeps its form in the plural.
  EXPECT_EQ(NennerGesprochen(2, false), "Halb");
  EXPECT_EQ(NennerGesprochen(2, true), "Halbe");
  EXPECT_EQ(NennerGesprochen(4, true), "Viertel");
  EXPECT_EQ(NennerGesprochen(1000, false), "Tausendstel");
  // The rule of the last part holds past 1000 too: 1003 is "Tausend" with "drittel" for the 3.
  EXPECT_EQ(NennerGesprochen(1003, false), "Tausenddrittel");
  // One above the largest number in words: the digits stay and simply get the ending "stel".
  EXPECT_EQ(NennerGesprochen(1000000, false), "1000000stel");
}

// Decimals as one reads them aloud: the places digit by digit.
TEST(DezimalzahlGesprochen, TheWholePartAsANumberThePlacesDigitByDigit) {
  // Zeros after the comma are spoken, so 12,05 is "zwölf Komma null fünf" and cannot be mistaken
  // for 12,5. In "-0,5" the sign has to come from the text: the whole part as an integer is 0 and
  // carries none. Without a comma, as in "21", the text is read as a plain number.
  const struct {
    const char* text;
    const char* gesprochen;
  } faelle[] = {
      {"0,75", "null Komma sieben fünf"},
      {"1,5", "eins Komma fünf"},
      {"12,05", "zwölf Komma null fünf"},
      {"2,375", "zwei Komma drei sieben fünf"},
      {"21", "einundzwanzig"},
      {"-0,5", "minus null Komma fünf"},
  };
  for (const auto& f : faelle) EXPECT_EQ(DezimalzahlGesprochen(f.text), f.gesprochen) << f.text;
}

TEST(BildBeschreibung, PiesBarsAndThePizza) {
  // zaehler counts the coloured or eaten pieces and nenner all pieces. A single one follows the
  // gender of its noun: "einer" for Teil, "eines" for Stück. On a number line zaehler is the
  // position of the marked tick counted from zero across the wholes: 7/5 is the seventh tick, two
  // past the five of the first whole, and it is spoken as an ordinal, "siebte".
  struct Fall {
    std::uint8_t art;
    std::int32_t zaehler, nenner;
    const char* text;
  } const faelle[] = {
      {kTorteVerteilt, 3, 8, "Kreis mit acht Teilen, drei davon gefärbt"},
      {kTorteAmStueck, 1, 2, "Kreis mit zwei Teilen, einer davon gefärbt"},
      {kStreifenVerteilt, 2, 7, "Streifen mit sieben Teilen, zwei davon gefärbt"},
      {kStreifenAmStueck, 10, 11, "Streifen mit elf Teilen, zehn davon gefärbt"},
      {kTafelVerteilt, 5, 24, "Tafel mit vierundzwanzig Teilen, fünf davon gefärbt"},
      {kTafelAmStueck, 21, 30, "Tafel mit dreißig Teilen, einundzwanzig davon gefärbt"},
      {kPizza, 3, 8, "Pizza mit acht Stücken, drei davon gegessen"},
      {kPizza, 1, 6, "Pizza mit sechs Stücken, eines davon gegessen"},
      {kZahlenstrahlBis1, 3, 4,
       "Zahlenstrahl von null bis eins, jedes Ganze in vier Teile geteilt, markiert ist der "
       "dritte Teilstrich nach der Null"},
      {kZahlenstrahlBis2, 7, 5,
       "Zahlenstrahl von null bis zwei, jedes Ganze in fünf Teile geteilt, markiert ist der "
       "siebte Teilstrich nach der Null"},
      {kZahlenstrahlBis3, 23, 8,
       "Zahlenstrahl von null bis drei, jedes Ganze in acht Teile geteilt, markiert ist der "
       "dreiundzwanzigste Teilstrich nach der Null"},
      {kZahlenstrahlBis1, 1, 12,
       "Zahlenstrahl von null bis eins, jedes Ganze in zwölf Teile geteilt, markiert ist der "
       "erste Teilstrich nach der Null"},
  };
  for (const Fall& f : faelle) {
    TBruchBild bild;
    // Ganze stays 0 even where the value is above 1: 23/8 on the line up to three is set as an
    // improper fraction, since the ticks are counted by the numerator.
    BruchSetzen(bild, 0, f.zaehler, f.nenner);
    // The kind of picture is not among the numbers BruchSetzen takes, so it is set separately
    // before the description is asked for.
    bild.Bildart = f.art;
    EXPECT_EQ(BildBeschreibung(bild), f.text);
  }
}

}  // namespace
