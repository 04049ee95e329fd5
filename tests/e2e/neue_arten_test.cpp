// SPDX-License-Identifier: GPL-3.0-or-later
// The number line and the decimals played to the win under xfwm4: a pupil
// against the computer ("test"), chosen from the title window's menus; the
// number line asks the reduce question first. The pupil presses the cell of
// each task, which the turn log names, and passes a fresh task, whose answer
// is on no cell; with the seed of each kind the pupil wins before the
// computer. A picture of the board at the end is kept in the build folder for
// review.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "tests/e2e/telvarin.h"

namespace {

struct Art {
  const char* name;
  const char* tasten;  ///< in the title window
  bool kuerzfrage;     ///< the entry asks whether to reduce first
  const char* caption;
  int code;
  const char* saat;  ///< a seed with which the pupil, answering every task right, wins
  friend void PrintTo(const Art& a, std::ostream* os) { *os << a.name; }
};

class NeueArten : public Telvarin, public ::testing::WithParamInterface<Art> {
 protected:
  QStringList Zeilen(const QString& wort) const {
    QStringList z;
    for (const QString& zeile : Protokoll()) {
      if (zeile.startsWith(wort + ' ')) z << zeile;
    }
    return z;
  }
};

TEST_P(NeueArten, APupilWinsAGameAgainstTheComputer) {
  const Art& art = GetParam();
  X().Umgebung().insert("TELVARIN_SEED", qEnvironmentVariable("SAAT_PROBE", art.saat));
  X().Umgebung().insert("TELVARIN_PROTOKOLL", Protokolldatei());
  Starten({"test"});
  X().Taste(kTitel, art.tasten);
  if (art.kuerzfrage) {
    const XFenster frage = X().WarteAufFenster("Bestätigung");
    ASSERT_FALSE(frage.id.isEmpty()) << "no reduce question";
    X().Taste(frage, "Return");  // "&Ja"
  }
  const XFenster spiel = X().WarteAufFenster(QString::fromUtf8(art.caption));
  ASSERT_FALSE(spiel.id.isEmpty());
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  ASSERT_TRUE(Zeilen("spiel").value(0).startsWith(QStringLiteral("spiel art=%1 ").arg(art.code)))
      << Zeilen("spiel").value(0).toStdString();

  static const QRegularExpression aufgabe(
      "^aufgabe brett=1 feld=(\\d),(\\d) frisch=(\\d) computer=0$");
  qsizetype erledigt = 0;  // the pupil's tasks answered so far
  std::optional<XFenster> gewonnen;
  ASSERT_TRUE(WarteBis(
      [&] {
        if ((gewonnen = X().Fenster("Gratulation!"))) return true;
        if (X().Fenster("Schade!")) {
          ADD_FAILURE() << "the computer won first";
          return true;
        }
        if (const auto fehler = X().Fenster("Fehler")) {  // the solution after a pass
          X().Taste(*fehler, "Return");
          EXPECT_TRUE(X().WarteBisWeg("Fehler")) << "the solution stays after OK";
          return false;
        }
        QStringList meine;
        for (const QString& z : Zeilen("aufgabe")) {
          if (aufgabe.match(z).hasMatch()) meine << z;
        }
        if (meine.size() <= erledigt) return false;
        erledigt = meine.size();
        const QRegularExpressionMatch m = aufgabe.match(meine.back());
        if (m.captured(3) == "1") {
          X().Taste(spiel, "alt+p");
        } else {
          X().Klick(spiel, Spielfeld::Mitte(Brett::Links,
                                            {m.captured(1).toInt(), m.captured(2).toInt()}));
        }
        return false;
      },
      90000))
      << "after " << erledigt << " tasks; the turn log:\n"
      << Protokoll().join('\n').toStdString();
  ASSERT_TRUE(gewonnen);
  // Every press was right: the cells hold the answers in the kind's form.
  const QStringList drucke = Zeilen("druck");
  ASSERT_GE(drucke.size(), 5);
  for (const QString& d : drucke) EXPECT_TRUE(d.endsWith(" richtig")) << d.toStdString();
  X().Taste(*gewonnen, "Return");
  ASSERT_TRUE(X().WarteBisWeg("Gratulation!"));
  const QImage ende = X().Foto(spiel);
  EXPECT_GE(Scheiben(ende, Brett::Links, kGelb).size(), 5u);
  ende.save(QStringLiteral(TELVARIN_ARTEFAKTE "/gewonnen_%1.png").arg(art.code));
  X().Taste(spiel, "alt+e");
  EXPECT_TRUE(X().FensterWerden(*lauf, {kTitel}));
}

INSTANTIATE_TEST_SUITE_P(
    Arten, NeueArten,
    ::testing::Values(Art{"Zahlenstrahl", "alt+g z", true, "Brüche am Zahlenstrahl", 124, "3"},
                      Art{"BruchAlsDezimalzahl", "alt+d b", false,
                          "Brüche als Dezimalzahlen schreiben", 151, "4711"}),
    ::testing::PrintToStringParamName());

}  // namespace
