// SPDX-License-Identifier: GPL-3.0-or-later
// The turn-log check itself: the storm and the fault tests are only as good as
// the faults it sees.
#include "tests/e2e/zugfolge.h"

#include <gtest/gtest.h>

namespace {

// A game of Anna against the computer: a wrong press, its message, the
// computer's move, a right press, the computer's winning move.
const QStringList kGut = {
    "spiel art=131 computer1=0 computer2=1",
    "aufgabe brett=1 feld=3,3 frisch=0 computer=0",
    "druck brett=1 feld=2,2 falsch",
    "meldung-auf Schade! Das war leider falsch!",
    "meldung-zu",
    "aufgabe brett=2 feld=1,4 frisch=0 computer=1",
    "computer-beginnt brett=2 feld=1,4",
    "computer brett=2 feld=1,4",
    "aufgabe brett=1 feld=5,5 frisch=0 computer=0",
    "hilfe-auf",
    "hilfe-zu",
    "aufgabe brett=1 feld=4,4 frisch=0 computer=0",
    "druck brett=1 feld=4,4 richtig",
    "aufgabe brett=2 feld=2,4 frisch=1 computer=1",
    "computer-beginnt brett=2 passt",
    "computer brett=2 passt",
    "aufgabe brett=1 feld=1,1 frisch=0 computer=0",
    "zeit brett=1",
    "aufgabe brett=2 feld=3,4 frisch=0 computer=1",
    "computer-beginnt brett=2 feld=3,4",
    "computer brett=2 feld=3,4",
    "meldung-auf Der PC hat gewonnen!",
    "meldung-zu",
    "ende brett=2",
};

TEST(Zugfolge, AGameInOrderPasses) {
  const Zugfolge z = ZugfolgePruefen(kGut);
  EXPECT_TRUE(z.fehler.isEmpty()) << z.fehler.join('\n').toStdString();
  EXPECT_EQ(z.spiele, 1);
  EXPECT_EQ(z.zuege, 6);
  EXPECT_EQ(z.meldungen, 2);
  EXPECT_EQ(z.ende, 1);
}

// With the mistake help: "&So geht's" after a wrong press and after a
// time-out, each followed by the other player's turn.
const QStringList kMitHilfe = {
    "spiel art=101 computer1=0 computer2=1",
    "aufgabe brett=1 feld=3,3 frisch=0 computer=0",
    "druck brett=1 feld=2,2 falsch fehler=nenner-addiert",
    "meldung-auf Schade! Das war leider falsch!",
    "meldung-zu",
    "loesungsweg-auf brett=1",
    "loesungsweg-zu brett=1",
    "aufgabe brett=2 feld=1,4 frisch=0 computer=1",
    "computer-beginnt brett=2 feld=1,4",
    "computer brett=2 feld=1,4",
    "aufgabe brett=1 feld=5,5 frisch=0 computer=0",
    "zeit brett=1",
    "meldung-auf Die Zeit ist um!",
    "meldung-zu",
    "loesungsweg-auf brett=1",
    "loesungsweg-zu brett=1",
    "aufgabe brett=2 feld=2,4 frisch=0 computer=1",
};

TEST(Zugfolge, TheHelpOfAMistakeInOrderPasses) {
  const Zugfolge z = ZugfolgePruefen(kMitHilfe);
  EXPECT_TRUE(z.fehler.isEmpty()) << z.fehler.join('\n').toStdString();
  EXPECT_EQ(z.zuege, 3);
  EXPECT_EQ(z.meldungen, 2);
  EXPECT_EQ(z.loesungswege, 2);
}

TEST(Zugfolge, TheHelpOfAMistakeOutOfOrderIsSeen) {
  // Line `an` of the log with the help (counted from 0) is replaced by `neu`;
  // with `einfuegen`, `neu` goes in before it instead.
  struct Fall {
    const char* was;
    int an;
    QStringList neu;
    bool einfuegen = false;
  } const faelle[] = {
      {"the help of a mistake inside its message", 4, {"loesungsweg-auf brett=1", "meldung-zu"}},
      {"the help of a mistake after a right press",
       2,
       {"druck brett=1 feld=2,2 richtig", "meldung-auf Schade!"}},
      {"the same player's task after the help of a mistake",
       7,
       {"aufgabe brett=1 feld=1,1 frisch=0 computer=0"}},
      {"a press while the help of a mistake is up", 6, {"druck brett=1 feld=1,1 richtig"}, true},
      {"the help of a mistake closed that was not up", 5, {"meldung-zu"}},
      {"the help of a mistake on the computer's turn",
       10,
       {"loesungsweg-auf brett=2", "loesungsweg-zu brett=2"},
       true},
      {"the help of a mistake opened twice",
       7,
       {"loesungsweg-auf brett=1", "loesungsweg-zu brett=1"},
       true},
  };
  for (const Fall& f : faelle) {
    QStringList log = kMitHilfe;
    if (!f.einfuegen) log.removeAt(f.an);
    for (qsizetype i = f.neu.size() - 1; i >= 0; --i) log.insert(f.an, f.neu[i]);
    EXPECT_FALSE(ZugfolgePruefen(log).fehler.isEmpty()) << f.was;
  }
}

TEST(Zugfolge, EachKindOfDisorderIsSeen) {
  // Line `an` of the good log (counted from 0) is replaced by `neu`; with
  // `einfuegen`, `neu` goes in before it instead.
  struct Fall {
    const char* was;
    int an;
    QStringList neu;
    bool einfuegen = false;
  } const faelle[] = {
      {"a message inside the help window", 10, {"meldung-auf Schade!", "meldung-zu"}, true},
      {"two computer moves in a row",
       8,
       {"aufgabe brett=2 feld=1,1 frisch=0 computer=1", "computer-beginnt brett=2 feld=1,1",
        "computer brett=2 feld=1,1"}},
      {"a press during a message", 4, {"druck brett=1 feld=1,1 richtig", "meldung-zu"}},
      {"a second message while one is up", 4, {"meldung-auf Das ist die Lösung!", "meldung-zu"}},
      {"a pass on the computer's board", 6, {"pass brett=2 richtig"}},
      {"a press during the computer's move",
       7,
       {"druck brett=1 feld=1,1 richtig", "computer brett=2 feld=1,4"}},
      {"a task during the computer's move",
       7,
       {"aufgabe brett=2 feld=1,1 frisch=0 computer=1", "computer brett=2 feld=1,4"}},
      {"player 2 begins", 1, {"aufgabe brett=2 feld=3,3 frisch=0 computer=1"}},
      {"another player after the help", 11, {"aufgabe brett=2 feld=4,4 frisch=0 computer=1"}},
      {"a press after the end", 24, {"druck brett=1 feld=1,1 richtig"}, true},
  };
  for (const Fall& f : faelle) {
    QStringList log = kGut;
    if (!f.einfuegen) log.removeAt(f.an);
    for (qsizetype i = f.neu.size() - 1; i >= 0; --i) log.insert(f.an, f.neu[i]);
    EXPECT_FALSE(ZugfolgePruefen(log).fehler.isEmpty()) << f.was;
  }
}

}  // namespace
