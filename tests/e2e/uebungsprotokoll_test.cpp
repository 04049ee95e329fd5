// SPDX-License-Identifier: GPL-3.0-or-later
// The practice log from outside, under xfwm4: switched on in the settings, a
// seeded game against the computer with a wrong press, a pass and the help;
// the database read with the sqlite3 command holds exactly the pupil's turns
// of the turn log; the program killed with kill -9 in the middle of the game
// leaves every finished turn and an intact file; at the next start the box
// is ticked, and switching it off with "&Ja" deletes the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include "tests/e2e/telvarin.h"

namespace {

class Uebungsprotokoll : public Telvarin {
 protected:
  static void Ablegen(const QImage& bild, const QString& name) {
    const QDir ordner(QStringLiteral(TELVARIN_ARTEFAKTE "/uebungsprotokoll"));
    QDir().mkpath(ordner.path());
    EXPECT_TRUE(bild.save(ordner.filePath(name), "PNG")) << name.toStdString();
  }

  // Whether the box "Übungsprotokoll führen" (at 16, 240 in the settings) shows its tick.
  static bool Haekchen(const QImage& einstellungen) {
    int dunkel = 0;
    for (int y = 240; y < 258; ++y) {
      for (int x = 16; x < 34; ++x) dunkel += qGray(einstellungen.pixel(x, y)) < 80;
    }
    return dunkel > 8;
  }

  // "Programm -> Einstellungen" from the title window.
  XFenster Einstellungen() {
    const XFenster titel = X().WarteAufFenster(kTitel);
    X().Klick(titel, kProgrammMenue);
    EXPECT_TRUE(WarteBis([&] { return X().Menue(*lauf).has_value(); }));
    X().TastenAnDenFokus("e");
    return X().WarteAufFenster("Einstellungen");
  }

  // The pupil's turns as the turn log shows them: "brett|handlung|richtig".
  static QStringList PersonenzuegeImZugprotokoll(const QStringList& zeilen) {
    QStringList zuege;
    bool person = false;
    QString brett;
    for (const QString& z : zeilen) {
      const QStringList w = z.split(' ');
      if (w[0] == "aufgabe") {
        person = z.endsWith("computer=0");
        brett = w[1].mid(6);
      } else if (!person) {
        continue;
      } else if (w[0] == "druck") {
        zuege << brett + "|gedrueckt|" + (z.endsWith("richtig") ? "1" : "0");
      } else if (w[0] == "pass") {
        zuege << brett + "|gepasst|" + (w[2] == "richtig" ? "1" : "0");
      } else if (w[0] == "zeit") {
        zuege << brett + "|zeit|0";
      } else if (w[0] == "hilfe-auf") {
        zuege << brett + "|hilfe|";
      }
    }
    return zuege;
  }
};

TEST_F(Uebungsprotokoll, SwitchedOnAGameIsInTheDatabaseAndSwitchedOffTheFileIsGone) {
  X().Umgebung().insert("TELVARIN_SEED", "1194");
  X().Umgebung().insert("TELVARIN_PROTOKOLL", Protokolldatei());
  Starten({"test"});
  ASSERT_FALSE(QFile::exists(X().Ordner() + "/daten")) << "off until switched on";

  // Switched on: the box, and "&OK"; the file is there at once, the pupil's alone.
  XFenster einstellungen = Einstellungen();
  ASSERT_FALSE(einstellungen.id.isEmpty());
  X().Taste(einstellungen, "alt+f");
  ASSERT_TRUE(WarteBis([&] { return Haekchen(X().Foto(einstellungen)); })) << "Alt+F ticks the box";
  Ablegen(X().Foto(einstellungen), "eingeschaltet.png");
  X().Taste(einstellungen, "Return");
  ASSERT_TRUE(X().WarteBisWeg("Einstellungen"));
  ASSERT_TRUE(WarteBis([&] { return QFile::exists(Uebungsprotokolldatei()); }))
      << "switching on makes the file";
  const QFileDevice::Permissions rechte = QFile::permissions(Uebungsprotokolldatei());
  EXPECT_TRUE(rechte.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  EXPECT_FALSE(rechte & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                         QFileDevice::WriteOther));

  // The game: a wrong press ((1, 1) holds no answer of the seed's first task),
  // a pass, the help.
  const XFenster spiel = Waehlen("alt+g r", kBruchInGemischt);
  ASSERT_TRUE(FalschGepasstHilfe(spiel));

  // The database holds the pupil's turns of the turn log, in order.
  const QStringList erwartet = PersonenzuegeImZugprotokoll(Protokoll());
  ASSERT_EQ(erwartet.size(), 3) << Protokoll().join('\n').toStdString();
  EXPECT_EQ(erwartet[0], "1|gedrueckt|0");
  EXPECT_TRUE(erwartet[1].startsWith("1|gepasst|"));
  EXPECT_EQ(erwartet[2], "1|hilfe|");
  const QString abfrage = "SELECT brett, handlung, coalesce(richtig, '') FROM zug ORDER BY rowid";
  ASSERT_TRUE(WarteBis([&] { return Sqlite(abfrage) == erwartet.join('\n'); }))
      << Sqlite(abfrage).toStdString();

  // kill -9 in the middle of the game, the pupil's task on show.
  lauf->kill();
  ASSERT_TRUE(lauf->waitForFinished(10000));
  EXPECT_EQ(Sqlite("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(Sqlite(abfrage), erwartet.join('\n')) << "every finished turn is there";
  EXPECT_EQ(Sqlite("SELECT DISTINCT anmeldename || '|' || anzeigename || '|' || length(id) FROM zug"),
            "probe|Anna|32");
  EXPECT_EQ(Sqlite("SELECT count(*) FROM zug WHERE bedenkzeit_ms > 0 AND aufgabe <> ''"), "3");
  const QString art = Protokoll().first().section(' ', 1, 1).mid(4);
  EXPECT_EQ(Sqlite("SELECT art || '|' || gegner || '|' || bedenkzeit_s || '|' || coalesce(sieger, '-') FROM spiel"),
            art + "|computer|60|-");
  EXPECT_EQ(Sqlite("SELECT count(DISTINCT art) FROM zug WHERE art = " + art), "1");
  // The wrong press's value and the right answer, as numbers.
  EXPECT_EQ(Sqlite("SELECT count(*) FROM zug WHERE handlung = 'gedrueckt' AND wert_nenner IS NOT NULL "
                   "AND NOT (wert_ganze = loesung_ganze AND wert_zaehler = loesung_zaehler "
                   "AND wert_nenner = loesung_nenner)"),
            "1");

  // The next start: the box is ticked; switched off, "&Ja" deletes the log.
  Starten({"test"});
  einstellungen = Einstellungen();
  ASSERT_FALSE(einstellungen.id.isEmpty());
  ASSERT_TRUE(WarteBis([&] { return Haekchen(X().Foto(einstellungen)); })) << "ticked: the file exists";
  Ablegen(X().Foto(einstellungen), "beim_naechsten_start.png");
  X().Taste(einstellungen, "alt+f");
  ASSERT_TRUE(WarteBis([&] { return !Haekchen(X().Foto(einstellungen)); }));
  X().Taste(einstellungen, "Return");
  const XFenster frage = X().WarteAufFenster("Bestätigung");
  ASSERT_FALSE(frage.id.isEmpty());
  Ablegen(X().Foto(), "loeschen_frage.png");
  X().Taste(frage, "alt+j");
  ASSERT_TRUE(X().WarteBisWeg("Bestätigung"));
  ASSERT_TRUE(X().FensterWerden(*lauf, {kTitel}));
  EXPECT_FALSE(QFile::exists(Uebungsprotokolldatei()));
  EXPECT_FALSE(QFile::exists(Uebungsprotokolldatei() + "-wal"));
}

// A log that cannot be made (a file where its folder should be): one message
// when it is switched on, then a game as always, and no message after it.
TEST_F(Uebungsprotokoll, ALogThatCannotBeMadeIsToldOnceAndTheGameRuns) {
  X().Umgebung().insert("TELVARIN_SEED", "1194");
  X().Umgebung().insert("TELVARIN_PROTOKOLL", Protokolldatei());
  QDir().mkpath(X().Ordner() + "/daten");
  {
    QFile im_weg(X().Ordner() + "/daten/telvarin");
    ASSERT_TRUE(im_weg.open(QIODevice::WriteOnly));
  }
  Starten({"test"});
  const XFenster einstellungen = Einstellungen();
  ASSERT_FALSE(einstellungen.id.isEmpty());
  X().Taste(einstellungen, "alt+f");
  ASSERT_TRUE(WarteBis([&] { return Haekchen(X().Foto(einstellungen)); }));
  X().Taste(einstellungen, "Return");
  const XFenster warnung = X().WarteAufFenster("Warnung");
  ASSERT_FALSE(warnung.id.isEmpty());
  Ablegen(X().Foto(), "stoerung.png");
  X().Taste(warnung, "Return");
  ASSERT_TRUE(X().FensterWerden(*lauf, {kTitel}));

  // A wrong press, the computer's move, and the pupil on turn again: the game
  // goes on, the only message is the game's own.
  const XFenster spiel = Waehlen("alt+g r", kBruchInGemischt);
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  X().Klick(spiel, Spielfeld::Mitte(Brett::Links, {1, 1}));
  const XFenster fehler = X().WarteAufFenster("Fehler");
  ASSERT_FALSE(fehler.id.isEmpty());
  X().Taste(fehler, "Return");
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  X().Taste(spiel, "alt+e");
  ASSERT_TRUE(X().FensterWerden(*lauf, {kTitel})) << "no second message when the game is left";
  EXPECT_TRUE(Protokoll().filter(QRegularExpression("^druck brett=1 .* falsch$")).size() == 1);
}

}  // namespace
