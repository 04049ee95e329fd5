// SPDX-License-Identifier: GPL-3.0-or-later
// Printing from the command line, with the real program and no display:
// a PDF and exit status 0, or for bad arguments one German line on standard
// error, exit status 2 and nothing written.
#include "gui/print/befehlszeile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "core/exercises/katalog.h"

namespace {

struct Lauf {
  // Neither 0 nor 2, the statuses the tests expect, so a run that gave no exit code cannot pass as
  // a right one.
  int status = -1;
  QString fehler;  ///< standard error
  QString ausgabe;
};

// Runs the program built with the tests in a process of its own, waits for its end and hands back
// all it wrote. The environment is the test's own less the display variables, so paths and locale
// still reach the program.
Lauf Starten(const QStringList& argumente) {
  QProcess p;
  QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
  // No display at all: the command line must not need one.
  umgebung.remove(QStringLiteral("DISPLAY"));
  umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // A test run may itself set this, for instance to offscreen. Passed on, it would hide a program
  // that cannot do without a display on its own.
  umgebung.remove(QStringLiteral("QT_QPA_PLATFORM"));
  p.setProcessEnvironment(umgebung);
  p.start(QStringLiteral(TELVARIN_PROGRAMM), argumente);
  // An EXPECT, since a fatal ASSERT cannot stand in a function that returns a value; after a
  // timeout the test is marked failed and goes on.
  EXPECT_TRUE(p.waitForFinished(30000)) << "the program did not end";
  // QProcess gives a meaningful exit code only after a normal exit, so a crash is turned into -1.
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardError()), QString::fromUtf8(p.readAllStandardOutput())};
}

// The first kind's code is taken from the catalogue, so the command lines hold a known kind
// whatever its number; the catalogue must not be empty.
QString Art() { return QString::number(Aufgabenarten()[0].Code); }

// GoogleTest builds the fixture anew for each test, so each starts with an empty folder, which
// QTemporaryDir removes at the end.
class Befehlszeile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ordner.isValid()); }
  // Hidden files count too, so a leftover temporary file with a leading dot would show. Subfolders
  // are left out, and QDir sorts by name, which lets the tests compare with a fixed list.
  QStringList Inhalt() const { return QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden); }
  QTemporaryDir ordner;
};

TEST_F(Befehlszeile, WritesTheSheetAndTheCardsWithoutADisplayAndLeavesNothingElse) {
  const QString blatt = ordner.filePath(QStringLiteral("blatt.pdf"));
  const QString karten = ordner.filePath(QStringLiteral("karten.pdf"));
  // Two kinds joined by a comma, the second being the catalogue's ninth entry, so the catalogue
  // needs at least nine.
  Lauf l = Starten({"--arbeitsblatt", Art() + "," + QString::number(Aufgabenarten()[8].Code),
                    "--anzahl", "12", "--saat", "5", "--ohne-loesungen", "--pdf", blatt});
  EXPECT_EQ(l.status, 0) << l.fehler.toStdString();
  l = Starten({"--bingokarten", Art(), "--anzahl", "4", "--kuerzen", "--pdf", karten});
  EXPECT_EQ(l.status, 0) << l.fehler.toStdString();
  EXPECT_EQ(Inhalt(), (QStringList{"blatt.pdf", "karten.pdf"}));
  QFile f(blatt);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5) == "%PDF-");
}

TEST_F(Befehlszeile, HelpListsTheOptionsAndTheKinds) {
  const Lauf l = Starten({"--help"});
  EXPECT_EQ(l.status, 0);
  for (const char* wort : {"--arbeitsblatt ART[,ART…]", "--bingokarten ART", "--anzahl N",
                           "--saat S", "--kuerzen", "--zahlenraum STUFE", "--ohne-loesungen", "--folien",
                           "--pdf DATEI"}) {
    EXPECT_TRUE(l.ausgabe.contains(QString::fromUtf8(wort))) << wort;
  }
  for (const Aufgabenart& art : Aufgabenarten()) {
    // The two spaces end the number: code 101 is not found in a line that begins with 1010.
    EXPECT_TRUE(l.ausgabe.contains(QString::number(art.Code) + "  ")) << art.Code;
  }
}

// Each bad command line: its line on standard error, status 2, and an
// existing file of that name left as it was.
TEST_F(Befehlszeile, BadArgumentsGiveOneLineAndStatusTwoAndWriteNothing) {
  const QString pdf = ordner.filePath(QStringLiteral("da.pdf"));
  {
    // The block closes the file, so its content is on disk before the program first runs.
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("vorher");
  }
  const QString ordnerDatei = ordner.filePath(QStringLiteral("unter"));
  ASSERT_TRUE(QDir().mkpath(ordnerDatei));
  struct Fall {
    QStringList argumente;
    // Only a part of the expected line, as some messages go on with a list or hold a path that
    // changes from run to run.
    const char* zeile;
  };
  // The counts lie just outside their ranges: 7 and 41 for a sheet's 8 to 40, 0 and 61 for the
  // cards' 1 to 60. The repeated count, 9, is itself allowed, so only the repetition can be at
  // fault.
  const Fall faelle[] = {
      {{"--arbeitsblatt", "999", "--pdf", pdf}, "unbekannte Aufgabenart „999“; bekannt sind "},
      {{"--arbeitsblatt", Art() + ",x", "--pdf", pdf}, "unbekannte Aufgabenart „x“"},
      {{"--bingokarten", "", "--pdf", pdf}, "unbekannte Aufgabenart „“"},
      {{"--arbeitsblatt", Art(), "--anzahl", "7", "--pdf", pdf},
       "--anzahl muss für ein Arbeitsblatt zwischen 8 und 40 liegen, nicht 7."},
      {{"--arbeitsblatt", Art(), "--anzahl", "41", "--pdf", pdf},
       "--anzahl muss für ein Arbeitsblatt zwischen 8 und 40 liegen, nicht 41."},
      {{"--bingokarten", Art(), "--anzahl", "0", "--pdf", pdf},
       "--anzahl muss für Bingokarten zwischen 1 und 60 liegen, nicht 0."},
      {{"--bingokarten", Art(), "--anzahl", "61", "--pdf", pdf},
       "--anzahl muss für Bingokarten zwischen 1 und 60 liegen, nicht 61."},
      {{"--bingokarten", Art(), "--anzahl", "zehn", "--pdf", pdf},
       "--anzahl erwartet eine Zahl, nicht „zehn“."},
      {{"--bingokarten", Art() + "," + Art(), "--pdf", pdf}, "--bingokarten nimmt genau eine Aufgabenart."},
      {{"--arbeitsblatt", Art(), "--saat", "-1", "--pdf", pdf},
       "--saat erwartet eine Zahl von 0 bis 4294967295, nicht „-1“."},
      {{"--arbeitsblatt", Art()}, "--pdf DATEI fehlt"},
      {{"--arbeitsblatt", Art(), "--pdf"}, "--pdf braucht einen Wert"},
      {{"--pdf", pdf}, "Bitte genau eines angeben: --arbeitsblatt ART oder --bingokarten ART."},
      {{"--arbeitsblatt", Art(), "--bingokarten", Art(), "--pdf", pdf}, "Bitte genau eines angeben"},
      {{"--arbeitsblatt", Art(), "--farbe", "--pdf", pdf}, "unbekanntes Argument „--farbe“"},
      {{"--arbeitsblatt", Art(), "--anzahl", "9", "--anzahl", "9", "--pdf", pdf},
       "--anzahl ist doppelt angegeben."},
      {{"--bingokarten", Art(), "--zahlenraum", "riesig", "--pdf", pdf},
       "--zahlenraum erwartet klein, mittel oder groß, nicht „riesig“."},
      {{"--arbeitsblatt", Art(), "--folien", "--pdf", pdf}, "--folien gilt nur für --bingokarten."},
      {{"--bingokarten", Art(), "--ohne-loesungen", "--pdf", pdf},
       "--ohne-loesungen gilt nur für --arbeitsblatt."},
      {{"--arbeitsblatt", Art(), "--pdf", ordner.filePath("fehlt/x.pdf")},
       "kann nicht geschrieben werden: den Ordner „"},
      {{"--arbeitsblatt", Art(), "--pdf", ordnerDatei}, "kann nicht geschrieben werden: das ist ein Ordner."},
  };
  for (const Fall& f : faelle) {
    const Lauf l = Starten(f.argumente);
    const std::string wo = f.argumente.join(' ').toStdString();
    EXPECT_EQ(l.status, 2) << wo;
    EXPECT_TRUE(l.fehler.startsWith("telvarin: ")) << wo << ": " << l.fehler.toStdString();
    EXPECT_TRUE(l.fehler.contains(QString::fromUtf8(f.zeile))) << wo << ": " << l.fehler.toStdString();
    // Together with the check for the ending, one newline in all means exactly one complete line.
    EXPECT_EQ(l.fehler.count('\n'), 1) << wo << ": " << l.fehler.toStdString();
    EXPECT_TRUE(l.fehler.endsWith('\n'));
  }
  // Checked once after all runs: a file left in this folder by any of them would show here. The
  // subfolder made above does not appear, since Inhalt lists files only.
  EXPECT_EQ(Inhalt(), QStringList{"da.pdf"});
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "vorher");
}

// The words the game reads: a command line without print options is the game's.
TEST(Befehlslesen, OnlyThePrintOptionsLeaveTheGame) {
  // The arguments come without the program's name; the first case is a start with none at all.
  for (const std::vector<std::string>& spiel :
       {std::vector<std::string>{}, {"test"}, {"dauer"}, {"-bkg"}, {"-platform", "offscreen"}}) {
    EXPECT_EQ(BefehlLesen(spiel, 1).was, Druckbefehl::Was::Spiel);
  }
  // Only reads the words, so x.pdf is never created. The 42 stands in for the clock and becomes
  // the seed because no --saat is given.
  const Druckbefehl b = BefehlLesen({"--arbeitsblatt", "101,303", "--kuerzen", "--pdf", "x.pdf"}, 42);
  ASSERT_EQ(b.was, Druckbefehl::Was::Arbeitsblatt);
  EXPECT_EQ(b.blatt.Arten, (std::vector<std::int32_t>{101, 303}));
  // No --anzahl was given, so this is the sheet's default; the answers and the middle number range
  // below are defaults too.
  EXPECT_EQ(b.blatt.Anzahl, 20);
  EXPECT_EQ(b.blatt.Saat, 42u);  // from the clock when none is given
  EXPECT_TRUE(b.blatt.Kuerzen);
  EXPECT_TRUE(b.blatt.Loesungen);
  EXPECT_EQ(b.pdf, "x.pdf");
  EXPECT_EQ(b.blatt.Stufe, Zahlenraumstufe::Mittel);
  const Druckbefehl k = BefehlLesen({"--bingokarten", "120", "--zahlenraum", "groß", "--pdf", "k.pdf"}, 1);
  // Cards have a default count of their own, 30 against the sheet's 20.
  EXPECT_EQ(k.karten.Anzahl, 30);
  EXPECT_EQ(k.karten.Stufe, Zahlenraumstufe::Gross);
}

}  // namespace
