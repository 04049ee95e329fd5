// SPDX-License-Identifier: GPL-3.0-or-later
// A screen reader's view of a game: the real program on a private session bus
// with the accessibility bus of at-spi2-core, read with python3-pyatspi
// (zugangsbaum.py). Skipped when those are not installed.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "tests/e2e/telvarin.h"

namespace {

// Debian's interpreter, where python3-pyatspi installs its modules.
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kBusStarter = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString kBaum = QStringLiteral(TELVARIN_ZUGANGSBAUM);

struct Objekt {
  int tiefe = 0;
  QString rolle, name, beschreibung;
  bool fokus = false;
};

class Zugang : public Telvarin {
 protected:
  Zugang() : Telvarin({"Xvfb", "xdotool", "xwininfo", "import", "dbus-daemon"}) {}

  void SetUp() override {
    Telvarin::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!QFile::exists(kBusStarter)) GTEST_SKIP() << "needs at-spi2-core";
    if (X().Ausgabe(kPython, {"-c", "import pyatspi; print('ja')"}) != "ja") {
      GTEST_SKIP() << "needs python3-pyatspi";
    }
    // A session bus of this test's own, and the accessibility bus on it.
    const QString bus = X().Ordner() + "/bus";
    X().Starten("dbus-daemon", {"--session", "--nofork", "--address=unix:path=" + bus});
    ASSERT_TRUE(WarteBis([&] { return QFile::exists(bus); }));
    X().Umgebung().insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus);
    starter_ = &X().Starten(kBusStarter, {"--launch-immediately"});
    X().Umgebung().insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  }
  // The bus starter ends its accessibility bus only when asked to end itself.
  void TearDown() override {
    if (starter_) {
      starter_->terminate();
      starter_->waitForFinished(kXWarteMs);
    }
    Telvarin::TearDown();
  }

  std::vector<Objekt> Baum(const QString& caption) const {
    std::vector<Objekt> baum;
    for (const QString& zeile : X().Ausgabe(kPython, {kBaum, "baum", caption}).split('\n')) {
      const QStringList f = zeile.split('\t');
      // The output comes trimmed: the last line may lack its empty last fields.
      if (f.size() >= 3)
        baum.push_back({f[0].toInt(), f[1], f[2], f.value(3), f.value(4) == "fokus"});
    }
    return baum;
  }
  // The objects with this role, in tree order.
  static std::vector<Objekt> Mit(const std::vector<Objekt>& baum, const QString& rolle) {
    std::vector<Objekt> treffer;
    for (const Objekt& o : baum) {
      if (o.rolle == rolle) treffer.push_back(o);
    }
    return treffer;
  }
  // The focused cell: its index on the pupil's board (row by row), or -1.
  static int FokusZelle(const std::vector<Objekt>& baum) {
    const std::vector<Objekt> zellen = Mit(baum, "list item");
    for (std::size_t i = 0; i < zellen.size(); ++i) {
      if (zellen[i].fokus) return static_cast<int>(i);
    }
    return -1;
  }
  QProcess* starter_ = nullptr;

  QString Protokoll() const {
    QFile datei(X().Ordner() + "/zuege.log");
    return datei.open(QIODevice::ReadOnly) ? QString::fromUtf8(datei.readAll()) : QString();
  }
};

TEST_F(Zugang, CellsTaskClockAndFocusOfAGame) {
  X().Umgebung().insert("TELVARIN_SEED", "1194");
  X().Umgebung().insert("TELVARIN_PROTOKOLL", X().Ordner() + "/zuege.log");
  Starten({"test"});
  const XFenster spiel = Waehlen("alt+g r", kBruchInGemischt);
  ASSERT_FALSE(spiel.id.isEmpty());
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  X().Taste(spiel, "Left");  // the keyboard on the board: the frame one cell left of the centre

  std::vector<Objekt> baum;
  const auto uhr = [](const std::vector<Objekt>& b) {
    for (const Objekt& o : b) {
      if (QRegularExpression("^Bedenkzeit: noch \\d+ Sekunden$").match(o.name).hasMatch()) {
        return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(WarteBis([&] {
    baum = Baum(kBruchInGemischt);
    return FokusZelle(baum) >= 0 && uhr(baum);
  })) << "no focused cell or no clock:\n"
      << [&] {
           QString s;
           for (const Objekt& o : baum)
             s += o.rolle + ": " + o.name + (o.fokus ? " [fokus]\n" : "\n");
           return s.toStdString();
         }();
  const std::vector<Objekt> bretter = Mit(baum, "list");
  ASSERT_EQ(bretter.size(), 2u);
  EXPECT_EQ(bretter[0].name, QStringLiteral("Brett von Anna"));
  EXPECT_EQ(bretter[1].name, QStringLiteral("Brett vom PC"));
  const std::vector<Objekt> zellen = Mit(baum, "list item");
  ASSERT_EQ(zellen.size(), 50u);
  // "zwei Ganze und drei Sechstel, frei": a mixed number, spoken, and the state.
  static const QRegularExpression zelle(
      "^[a-zäöüß]+ Ganze(s)? und [a-zäöüß]+ [A-ZÄÖÜ][a-zäöü]+, frei$");
  for (const Objekt& z : zellen)
    EXPECT_TRUE(zelle.match(z.name).hasMatch()) << z.name.toStdString();
  EXPECT_EQ(zellen[7].beschreibung, QStringLiteral("Zeile 2, Spalte 3"));
  EXPECT_EQ(FokusZelle(baum), 11) << "row 3, column 2";

  // The task as spoken text, who is on turn with it, the clock.
  QString aufgabe;
  for (const Objekt& o : baum) {
    if (o.name.startsWith(QStringLiteral("Aufgabe: "))) aufgabe = o.name;
  }
  EXPECT_TRUE(QRegularExpression("^Aufgabe: [a-zäöüß]+ [A-ZÄÖÜ][a-zäöü]+ als gemischte Zahl$")
                  .match(aufgabe)
                  .hasMatch())
      << aufgabe.toStdString();
  const std::vector<Objekt> status = Mit(baum, "status bar");
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status[0].name, QStringLiteral("Anna ist am Zug. ") + aufgabe);

  // The focus follows the frame; readers are told of each step and of the turns.
  QProcess& lauscher = X().Starten(kPython, {kBaum, "lauschen", "6"});
  const QString ausgabe = lauscher.property("fehlerdatei").toString().replace(".err", ".out");
  const auto gehoert = [&] {
    QFile datei(ausgabe);
    return datei.open(QIODevice::ReadOnly) ? QString::fromUtf8(datei.readAll()) : QString();
  };
  ASSERT_TRUE(WarteBis([&] { return gehoert().contains("bereit"); }));
  X().Taste(spiel, "Up");
  ASSERT_TRUE(WarteBis([&] { return FokusZelle(Baum(kBruchInGemischt)) == 6; }));
  X().Taste(spiel, "p");  // a pass: the computer's turn, then the pupil's again
  // The turn log tells whether it was wrong: then the solution shows until OK.
  QRegularExpressionMatch pass;
  ASSERT_TRUE(WarteBis([&] {
    pass = QRegularExpression("pass brett=1 (falsch|richtig)").match(Protokoll());
    return pass.hasMatch();
  })) << "the pass is not in the turn log";
  if (pass.captured(1) == "falsch") {
    const XFenster loesung = X().WarteAufFenster("Fehler");
    ASSERT_FALSE(loesung.id.isEmpty());
    X().Taste(loesung, "Return");
  }
  ASSERT_TRUE(lauscher.waitForFinished(kXWarteMs));
  const QString text = gehoert();
  EXPECT_TRUE(text.contains("fokus\tlist item\t" + zellen[6].name)) << text.toStdString();
  EXPECT_TRUE(text.contains("name\tstatus bar\tDer PC ist am Zug. Aufgabe: "))
      << text.toStdString();
  EXPECT_TRUE(text.contains("name\tstatus bar\tAnna ist am Zug. Aufgabe: ")) << text.toStdString();
  // The computer's cell now says whose it is.
  ASSERT_TRUE(Protokoll().contains("computer brett=2 feld="));
  const std::vector<Objekt> danach = Mit(Baum(kBruchInGemischt), "list item");
  int vomPC = 0;
  for (const Objekt& z : danach) vomPC += z.name.endsWith(QStringLiteral(", belegt vom PC"));
  EXPECT_EQ(vomPC, 1);
}

// The message after a wrong press, as a reader has it: the dialog's
// description and the game's status line say the whole message with the
// right answer spoken; the typeset pictures are named by their spoken forms.
TEST_F(Zugang, TheMessageOfAMistakeWithTheRightAnswerSpoken) {
  X().Umgebung().insert("TELVARIN_SEED", "1194");
  X().Umgebung().insert("TELVARIN_PROTOKOLL", X().Ordner() + "/zuege.log");
  Starten({"test"});
  const XFenster spiel = Waehlen("alt+g r", kBruchInGemischt);
  ASSERT_FALSE(spiel.id.isEmpty());
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  // The seed's first task, 15/6, has its answer 2 3/6 elsewhere than in (1, 1).
  X().Klick(spiel, Spielfeld::Mitte(Brett::Links, {1, 1}));
  const XFenster meldung = X().WarteAufFenster("Fehler");
  ASSERT_FALSE(meldung.id.isEmpty());
  std::vector<Objekt> baum;
  ASSERT_TRUE(WarteBis([&] { return !(baum = Baum("Fehler")).empty(); }));
  const QString richtig = QStringLiteral("Richtig ist: zwei Ganze und drei Sechstel.");
  EXPECT_TRUE(
      baum[0].beschreibung.startsWith(QStringLiteral("Schade! Das war leider falsch! Du hast ")))
      << baum[0].beschreibung.toStdString();
  EXPECT_TRUE(baum[0].beschreibung.contains(richtig)) << baum[0].beschreibung.toStdString();
  QStringList namen;
  for (const Objekt& o : baum) namen << o.name;
  EXPECT_TRUE(namen.contains(QStringLiteral("Richtig ist:"))) << namen.join('|').toStdString();
  EXPECT_TRUE(
      namen.contains(QStringLiteral("fünfzehn Sechstel als gemischte Zahl zwei Ganze und "
                                    "drei Sechstel")))
      << namen.join('|').toStdString();
  EXPECT_TRUE(namen.contains(QStringLiteral("So geht's"))) << namen.join('|').toStdString();
  const std::vector<Objekt> status = Mit(Baum(kBruchInGemischt), "status bar");
  ASSERT_EQ(status.size(), 1u);
  EXPECT_TRUE(status[0].name.contains(richtig)) << status[0].name.toStdString();
  X().Taste(meldung, "Return");
  EXPECT_TRUE(X().WarteBisWeg("Fehler"));
}

}  // namespace
