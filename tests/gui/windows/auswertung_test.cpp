// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's overview ("Auswertung") offscreen against a real PostgreSQL
// set up as the guide says: her class with both pupils, coloured cells, the
// class's CSV file, and deleting only after the questions, only as the admin.
#include "gui/windows/auswertung.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <memory>

#include "core/exercises/katalog.h"
#include "core/log/csvexport.h"
#include "core/log/sqlitespeicher.h"
#include "gui/windows/satzdelegat.h"
#include "tests/gui/print/pdflesen.h"
#include "tests/support/doubles.h"
#include "tests/support/schulserver.h"
#include "tests/support/umgebung.h"

namespace {

// These tests drive the teacher's window through its own widgets and then read back what it shows
// and writes. Here the turns come from a PostgreSQL server set up once for the suite; the second
// fixture below writes them to a SQLite file instead. The same few turns are followed from the
// table to a pupil's turns, her trend, the CSV file and the PDF report, so the expected figures
// all derive from the seeded rows. Rows changed by one test stay changed for later tests of the
// same process, while the window and the dialog double are new in each test.
class Auswertungsfenster : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<Datenbankserver>();
    SchuleEinrichten(*server_);
    for (const char* rolle : {"anna.k", "ben.t", "frau.m", "schuladmin"}) {
      if (std::string(rolle) != "schuladmin") server_->Passwort(rolle);
    }
    // anna.k: 3 turns, 2 right; ben.t: 1 turn, wrong; one kind (the first of the catalogue).
    Zug("anna.k", "1", true, 3000);
    Zug("anna.k", "2", true, 5000);
    Zug("anna.k", "3", false, 4000);
    Zug("ben.t", "4", false, 9000, Fehler());
  }
  // The server is held by a static pointer, so it is released here, after the suite's last test,
  // and not only when the process's statics are destroyed.
  static void TearDownTestSuite() { server_.reset(); }

  // The kind's first typical mistake: 1/2 + 1/4 answered 2/6.
  static std::string Fehler() {
    // A kind without typical mistakes gives an empty string, which Zug stores as NULL. Tests that
    // need the sentence assert first that this is not empty.
    const auto bilder = Aufgabenarten()[0].Fehlerbilder();
    return bilder.empty() ? std::string() : std::string(bilder[0].Id);
  }

  // Inserts one turn of 1/2 + 1/4 under the pupil's own name; a right one answers 3/4, a wrong one
  // 2/6. The number is padded with zeros to the 32 characters of the id, so "4" becomes 31 zeros
  // and a 4, and each call needs a number of its own. The column anmeldung, by which the deletion
  // test counts, is not given here: the database fills it in.
  static void Zug(const std::string& schueler, const std::string& nr, bool richtig, int ms,
                  const std::string& fehler = "") {
    // All parameters travel as text, the code too, and the statement casts them to integer or
    // boolean where the column needs it.
    const std::string art = std::to_string(Aufgabenarten()[0].Code);
    const auto a = server_->Sql(
        schueler,
        "INSERT INTO telvarin.zug (id, spiel, nr, zeit, utc_versatz_min, zeitzone, tag, "
        "anmeldename, anzeigename, brett, art, aufgabe, zahl1_ganze, zahl1_zaehler, "
        "zahl1_nenner, op, zahl2_ganze, zahl2_zaehler, zahl2_nenner, loesung_ganze, "
        "loesung_zaehler, loesung_nenner, handlung, richtig, bedenkzeit_ms, wert_ganze, "
        "wert_zaehler, wert_nenner, fehler) VALUES "
        "(lpad($1, 32, '0'), repeat('a', 32), 1, now(), 60, 'CET', current_date, $2, $2, 1, "
        "$3::integer, '1/2 + 1/4', 0, 1, 2, '+', 0, 1, 4, 0, 3, 4, 'gedrueckt', $4::boolean, "
        "$5::integer, 0, $6::integer, $7::integer, nullif($8, ''))",
        {nr, schueler, art, richtig ? "true" : "false", std::to_string(ms), richtig ? "3" : "2",
         richtig ? "4" : "6", fehler});
    // ASSERT_TRUE leaves only this helper: after a failed insert the set-up goes on with the next
    // turn, and the failure carries the server's message.
    ASSERT_TRUE(a.gut) << a.fehler;
  }

  // One server for all tests of the suite, whereas dialoge belongs to the single test, so answers
  // prepared in one test cannot reach the next.
  static std::unique_ptr<Datenbankserver> server_;
  DialogDouble dialoge;
};
std::unique_ptr<Datenbankserver> Auswertungsfenster::server_;

TEST_F(Auswertungsfenster, ShowsTheTeachersClassPupilsByKindsAndExportsIt) {
  // The constructor already loads the class and fills the table for the default span; Anzeigen is
  // called only after the dates change.
  TAuswertung fenster(server_->Verbindung("frau.m"), dialoge);
  fenster.show();
  ASSERT_EQ(fenster.KlasseBox->count(), 1) << fenster.Zustand->text().toStdString();
  EXPECT_EQ(fenster.KlasseBox->currentText(), "7b");
  ASSERT_EQ(fenster.Tabelle->rowCount(), 2);
  ASSERT_EQ(fenster.Tabelle->columnCount(), 1);
  EXPECT_EQ(fenster.Tabelle->verticalHeaderItem(0)->text(), "anna.k");
  EXPECT_EQ(fenster.Tabelle->horizontalHeaderItem(0)->text(),
            QString::fromUtf8(Aufgabenarten()[0].Caption.data(),
                              static_cast<int>(Aufgabenarten()[0].Caption.size())));
  ASSERT_NE(fenster.Tabelle->item(0, 0), nullptr);
  // Two of three right is 66.7 %, shown rounded as 67 %, and the median of 3, 4 and 5 s is 4,0 s.
  // The text has a decimal comma, and a single task takes the singular, as in ben's cell.
  EXPECT_EQ(fenster.Tabelle->item(0, 0)->text(), "3 Aufgaben, 67 % richtig, 4,0 s");
  EXPECT_EQ(fenster.Tabelle->item(1, 0)->text(), "1 Aufgabe, 0 % richtig, 9,0 s");
  // The colour repeats the share: anna's (67 %) between, ben's (0 %) low.
  EXPECT_NE(fenster.Tabelle->item(0, 0)->background().color(),
            fenster.Tabelle->item(1, 0)->background().color());
  EXPECT_TRUE(fenster.Zustand->text().startsWith("Klasse 7b: 2 Kinder, eine Aufgabenart vom "))
      << fenster.Zustand->text().toStdString();
  const QString bild = QStringLiteral(TELVARIN_GUI_ARTEFAKTE "/auswertung.png");
  EXPECT_TRUE(fenster.grab().save(bild, "PNG")) << bild.toStdString();

  // A span without the turns: nobody has a cell.
  fenster.VonFeld->setDate(QDate::currentDate().addDays(1));
  // All turns were stored with the server's current date, so tomorrow and the day after hold none.
  // The columns are the kinds that occur in the span, hence no column is left.
  fenster.BisFeld->setDate(QDate::currentDate().addDays(2));
  fenster.Anzeigen();
  EXPECT_EQ(fenster.Tabelle->columnCount(), 0);
  // The export below covers the span shown, so the turns must be back in it first. Starting
  // yesterday also keeps them in should midnight pass after the set-up.
  fenster.VonFeld->setDate(QDate::currentDate().addDays(-1));
  fenster.BisFeld->setDate(QDate::currentDate());
  fenster.Anzeigen();

  const QString datei = QDir::temp().filePath(QStringLiteral("telvarin-auswertung-7b.csv"));
  ASSERT_TRUE(fenster.Exportieren(datei)) << fenster.Zustand->text().toStdString();
  QFile csv(datei);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  // Skipping empty parts drops the piece after the last line end, so one header and four turns
  // count as exactly five.
  const QStringList zeilen = QString::fromUtf8(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
  // The file lies in the common temp folder, not in a folder of the test's own, so it goes as soon
  // as its lines are in memory.
  csv.remove();
  EXPECT_EQ(zeilen.size(), 5) << "the header and the four turns of the class";

  // The teacher deletes nothing: asked twice, refused by the server.
  fenster.Tabelle->setCurrentCell(1, 0);
  // Answers in the order of the questions: no to exporting first, yes to deleting. The yes
  // matters, as only then does the request reach the server, whose refusal is tested here.
  dialoge.antworten = {Antwort::Nein, Antwort::Ja};
  fenster.SchuelerLoeschenKnopf->click();
  ASSERT_EQ(dialoge.gezeigt.size(), 2u);
  EXPECT_NE(dialoge.gezeigt[0].text.indexOf("als CSV-Datei exportieren"), -1);
  EXPECT_NE(dialoge.gezeigt[1].text.indexOf("„ben.t“"), -1);
  EXPECT_TRUE(fenster.Zustand->text().startsWith("Nicht gelöscht")) << fenster.Zustand->text().toStdString();
  EXPECT_EQ(fenster.Tabelle->rowCount(), 2);
}

TEST_F(Auswertungsfenster, TheAdminDeletesAPupilAfterTheQuestionsAndNotWithoutThem) {
  TAuswertung fenster(server_->Verbindung("schuladmin"), dialoge);
  ASSERT_EQ(fenster.KlasseBox->currentText(), "7b") << fenster.Zustand->text().toStdString();
  // The button acts on the current row, so ben.t's has to be chosen before the click.
  fenster.Tabelle->setCurrentCell(1, 0);
  dialoge.antworten = {Antwort::Nein, Antwort::Nein};  // no export, and not deleted
  fenster.SchuelerLoeschenKnopf->click();
  // Counted in the database itself, so the check does not rest on what the window shows.
  EXPECT_EQ(server_->Sql("schuladmin", "SELECT count(*) FROM telvarin.zug WHERE anmeldung = 'ben.t'").Wert(), "1");
  dialoge.antworten = {Antwort::Nein, Antwort::Ja};
  fenster.SchuelerLoeschenKnopf->click();
  EXPECT_EQ(fenster.Zustand->text(), "Gelöscht: 1 Züge.");
  EXPECT_EQ(server_->Sql("schuladmin", "SELECT count(*) FROM telvarin.zug WHERE anmeldung = 'ben.t'").Wert(), "0");
  // No call of Anzeigen stands before this: after deleting, the window refreshes its table by
  // itself.
  EXPECT_EQ(fenster.Tabelle->rowCount(), 1);
}

// The trend's points: (share right in %, median in s) per day, by the series' order.
std::vector<std::pair<double, double>> Verlaufspunkte(QChartView& v) {
  std::vector<std::pair<double, double>> punkte;
  const auto reihen = v.chart()->series();
  // An EXPECT with a return of its own, because the ASSERT macros work only in functions returning
  // void. Callers get an empty list and stop at their own check of its size.
  EXPECT_EQ(reihen.size(), 2);
  if (reihen.size() != 2) return punkte;
  const auto anteil = qobject_cast<QLineSeries*>(reihen[0])->points();
  const auto zeit = qobject_cast<QLineSeries*>(reihen[1])->points();
  EXPECT_EQ(anteil.size(), zeit.size());
  // Running to the shorter length keeps the indices valid when the sizes, checked just above,
  // differ. Pairing by index holds only if both series have the same x at each place, so that is
  // checked too.
  for (qsizetype i = 0; i < std::min(anteil.size(), zeit.size()); ++i) {
    EXPECT_EQ(anteil[i].x(), zeit[i].x());
    punkte.emplace_back(anteil[i].y(), zeit[i].y());
  }
  return punkte;
}

// Reads a column from top to bottom. A cell without an item gives "" just like one with empty
// text, so the list always has one entry per row.
QStringList Spalte(const QTableWidget& t, int c) {
  QStringList werte;
  for (int r = 0; r < t.rowCount(); ++r) werte << (t.item(r, c) ? t.item(r, c)->text() : "");
  return werte;
}

TEST_F(Auswertungsfenster, APupilsRowOpensHerTurnsTypesetWithTheMistakesSentenceAndHerTrend) {
  // Without a mistake id ben's turn would be stored with NULL, and the sentence checked further
  // down could not appear.
  ASSERT_FALSE(Fehler().empty()) << "the first kind names typical mistakes";
  TAuswertung fenster(server_->Verbindung("frau.m"), dialoge);
  fenster.show();
  ASSERT_EQ(fenster.Tabelle->rowCount(), 2) << fenster.Zustand->text().toStdString();

  // Return on anna's row.
  fenster.Tabelle->setFocus();
  fenster.Tabelle->setCurrentCell(0, 0);
  QTest::keyClick(fenster.Tabelle, Qt::Key_Return);
  // Page 0 holds the class table, 1 the turns of one pupil and 2 the trend.
  EXPECT_EQ(fenster.Seiten->currentIndex(), 1);
  EXPECT_TRUE(fenster.ZuegeTitel->text().startsWith("3 Züge von „anna.k“ vom "))
      << fenster.ZuegeTitel->text().toStdString();
  ASSERT_EQ(fenster.Zuege->rowCount(), 3);
  EXPECT_EQ(Spalte(*fenster.Zuege, 2), QStringList({"1/2 + 1/4", "1/2 + 1/4", "1/2 + 1/4"}));
  // Column 3 is the answer given, column 4 the solution; they differ only in the third turn, the
  // wrong one.
  EXPECT_EQ(Spalte(*fenster.Zuege, 3), QStringList({"3/4", "3/4", "2/6"}));
  EXPECT_EQ(Spalte(*fenster.Zuege, 4), QStringList({"3/4", "3/4", "3/4"}));
  EXPECT_EQ(Spalte(*fenster.Zuege, 5), QStringList({"richtig", "richtig", "falsch"}));
  // Empty for the wrong turn as well, since it was stored without a mistake id. Ben's turn below
  // has one.
  EXPECT_EQ(Spalte(*fenster.Zuege, 6), QStringList({"", "", ""}));
  EXPECT_EQ(Spalte(*fenster.Zuege, 7), QStringList({"3,0 s", "5,0 s", "4,0 s"}));
  // Task and answers are typeset, and a screen reader gets their words.
  for (int c : {2, 3, 4}) {
    EXPECT_TRUE(fenster.Zuege->item(0, c)->data(Satzdelegat::kSatzRolle).isValid()) << c;
    EXPECT_FALSE(fenster.Zuege->item(0, c)->data(Qt::AccessibleTextRole).toString().isEmpty()) << c;
  }
  EXPECT_GT(fenster.Zuege->rowHeight(0), fenster.Zuege->fontMetrics().height() * 2)
      << "a fraction's row holds numerator and denominator";
  // The trend follows her: one day, 2 of 3 right, median 4 s.
  EXPECT_EQ(fenster.VerlaufBox->currentText(), "anna.k");
  const auto anna = Verlaufspunkte(*fenster.Verlauf);
  ASSERT_EQ(anna.size(), 1u);
  // The share is a periodic fraction whose last bits depend on the order of the calculation, so it
  // gets a tolerance; the median of 4 s is exact.
  EXPECT_NEAR(anna[0].first, 200.0 / 3, 1e-9);
  EXPECT_DOUBLE_EQ(anna[0].second, 4.0);
  const QString zuege = QStringLiteral(TELVARIN_GUI_ARTEFAKTE "/auswertung-zuege.png");
  EXPECT_TRUE(fenster.grab().save(zuege, "PNG")) << zuege.toStdString();

  // A double click on ben's row: his wrong answer with the mistake's sentence.
  fenster.Seiten->setCurrentIndex(0);
  // visualRect answers in coordinates of the viewport, which is why the mouse events below go to
  // the viewport and not to the table.
  const QRect ben = fenster.Tabelle->visualRect(fenster.Tabelle->model()->index(1, 0));
  // As a display delivers it: a click, then the second press as a double click.
  QTest::mouseClick(fenster.Tabelle->viewport(), Qt::LeftButton, {}, ben.center());
  EXPECT_EQ(fenster.Seiten->currentIndex(), 0) << "one click only chooses the row";
  QTest::mouseDClick(fenster.Tabelle->viewport(), Qt::LeftButton, {}, ben.center());
  EXPECT_EQ(fenster.Seiten->currentIndex(), 1);
  ASSERT_EQ(fenster.Zuege->rowCount(), 1) << fenster.ZuegeTitel->text().toStdString();
  EXPECT_TRUE(fenster.ZuegeTitel->text().startsWith("Ein Zug von „ben.t“ vom "));
  const std::string satz = FehlerSatz(Aufgabenarten()[0].Code, Fehler());
  // Had the lookup merely handed back the id, the next comparison would also pass with the bare id
  // in the cell; this rules that out.
  EXPECT_NE(satz, Fehler()) << "the kind's sentence, not its id";
  EXPECT_EQ(fenster.Zuege->item(0, 6)->text().toStdString(), satz);
  EXPECT_EQ(fenster.Zuege->item(0, 3)->text(), "2/6");

  // The class's trend: 2 of 4 right, median of 3, 4, 5 and 9 s.
  fenster.VerlaufBox->setCurrentIndex(0);
  EXPECT_EQ(fenster.VerlaufBox->currentText(), "die ganze Klasse");
  const auto klasse = Verlaufspunkte(*fenster.Verlauf);
  ASSERT_EQ(klasse.size(), 1u);
  EXPECT_DOUBLE_EQ(klasse[0].first, 50.0);
  // With an even number of turns the median is the mean of the middle two, (4 + 5) / 2 = 4.5. A
  // plain mean of 3, 4, 5 and 9 would give 5.25, so the two cannot be confused.
  EXPECT_DOUBLE_EQ(klasse[0].second, 4.5);
  fenster.Seiten->setCurrentIndex(2);
  const QString verlauf = QStringLiteral(TELVARIN_GUI_ARTEFAKTE "/auswertung-verlauf.png");
  EXPECT_TRUE(fenster.grab().save(verlauf, "PNG")) << verlauf.toStdString();
}

TEST_F(Auswertungsfenster, TheClassReportIsOneA4PageWithTheTable) {
  TAuswertung fenster(server_->Verbindung("frau.m"), dialoge);
  ASSERT_EQ(fenster.Tabelle->rowCount(), 2) << fenster.Zustand->text().toStdString();
  const Arbeitsordner ordner;
  const QString pdf = QString::fromStdString((ordner.Pfad() / "bericht 7b.pdf").string());
  // Stands in for choosing the file, so the click runs through without a dialog. The lambda refers
  // to pdf, which must live until the click is done.
  fenster.BerichtWaehlen = [&](QWidget*) { return pdf; };
  fenster.BerichtKnopf->click();
  ASSERT_EQ(fenster.Zustand->text(), QStringLiteral("Der Bericht steht in %1.").arg(pdf));
  const std::string info = pdflesen::Werkzeug("pdfinfo", {pdf});
  // If pdfinfo fails, Werkzeug reports it and returns an empty text, for which Seiten gives -1, so
  // this check fails as well.
  EXPECT_EQ(pdflesen::Seiten(info), 1) << info;
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Klassenbericht: Klasse 7b"), std::string::npos) << info;
  const std::string text = pdflesen::Werkzeug("pdftotext", {"-layout", pdf, "-"});
  for (const char* wort : {"Klassenbericht: Klasse 7b", "Klasse 7b: 2 Kinder, eine Aufgabenart vom",
                           "anna.k", "ben.t"}) {
    EXPECT_NE(text.find(wort), std::string::npos) << wort << " in\n" << text;
  }
  // Each cell in two lines: the share right, then the tasks and the median.
  const std::string raw = pdflesen::Werkzeug("pdftotext", {"-raw", pdf, "-"});
  for (const char* wort : {"anna.k\n67 % richtig\n3 · 4,0 s", "ben.t\n0 % richtig\n1 · 9,0 s"}) {
    EXPECT_NE(raw.find(wort), std::string::npos) << wort << " in\n" << raw;
  }
  // With -singlefile pdftoppm adds only ".png" to the name given, without a page number, so the
  // path is passed without an ending. The picture is for looking at; only a failing tool fails the
  // test.
  pdflesen::Werkzeug("pdftoppm", {"-png", "-r", "60", "-singlefile", pdf,
                                  QStringLiteral(TELVARIN_GUI_ARTEFAKTE "/auswertung-bericht")});
  const std::string art(Aufgabenarten()[0].Caption);
  EXPECT_NE(text.find(art), std::string::npos) << art << " in\n" << text;

  // A folder that is not there: told, and nothing left behind.
  const QString nirgends = QString::fromStdString((ordner.Pfad() / "fehlt" / "b.pdf").string());
  // Called directly, since the folder "fehlt" is never created and the path needs no choosing. The
  // failure must show both in the return value and in the status line.
  EXPECT_FALSE(fenster.BerichtSchreiben(nirgends));
  EXPECT_EQ(fenster.Zustand->text(),
            QStringLiteral("Die Datei %1 ließ sich nicht schreiben.").arg(nirgends));
  EXPECT_FALSE(QFile::exists(nirgends));
}

// A pupil's own log file, for a school without a server.
class Auswertungsdatei : public ::testing::Test {
 protected:
  std::string Datei() const { return (ordner.Pfad() / "uebungsprotokoll.sqlite").string(); }

  // One turn to be written. An empty anmeldung means a person without a login, whom the table then
  // lists by name; tageZurueck counts back from now.
  struct Angabe {
    std::string anmeldung, name;
    int tageZurueck;
    std::int32_t art;
    bool richtig;
    int ms;
    std::string fehler;
  };
  // Writes all turns into one game, numbered from 1 in the order given. The store is local to this
  // method, so it is gone again before a test lets the window open the file.
  void Schreiben(const std::vector<Angabe>& angaben) {
    SqliteSpeicher speicher(Datei());
    Spielsatz spiel;
    spiel.id = NeueId();
    spiel.beginn = ZeitpunktJetzt();
    speicher.SpielSchreiben(spiel);
    int nr = 0;
    for (const Angabe& a : angaben) {
      Zugsatz z;
      z.id = NeueId();
      z.spiel = spiel.id;
      z.nr = ++nr;
      z.zeit = ZeitpunktJetzt();
      // The 64-bit first factor makes the whole product 64-bit: in 32 bits it would overflow from
      // 25 days on (2,160,000,000 ms). A day counts as 24 hours here, whatever the clock change
      // does.
      z.zeit.utcMs -= std::int64_t{a.tageZurueck} * 24 * 3600 * 1000;
      z.anmeldename = a.anmeldung;
      z.anzeigename = a.name;
      z.art = a.art;
      z.aufgabe = "1/2 + 1/4";
      z.zahl1 = {0, 1, 2};
      z.op = "+";
      z.zahl2 = {0, 1, 4};
      z.loesung = {0, 3, 4};
      // A right answer equals the solution, a wrong one is 2/6, numerators and denominators added,
      // as in the server's rows.
      z.wert = a.richtig ? Protokollzahl{0, 3, 4} : Protokollzahl{0, 2, 6};
      z.fehler = a.fehler;
      z.richtig = a.richtig;
      z.bedenkzeitMs = a.ms;
      speicher.ZugSchreiben(z);
    }
    speicher.Abwarten();
  }

  Arbeitsordner ordner;
  DialogDouble dialoge;
};

TEST_F(Auswertungsdatei, APupilsFileShowsTableTurnsTrendExportAndReportWithoutAServer) {
  const std::int32_t art = Aufgabenarten()[0].Code;
  const auto bilder = Aufgabenarten()[0].Fehlerbilder();
  ASSERT_FALSE(bilder.empty());
  const std::string fehler(bilder[0].Id);
  // mia.s: yesterday 1 of 2 right (2 s, 6 s), today 1 of 1 (3 s); a second
  // person without a login today, wrong; and one turn 20 days ago, outside the span.
  Schreiben({{"mia.s", "Mia", 1, art, true, 2000, ""},
             {"mia.s", "Mia", 1, art, false, 6000, fehler},
             {"mia.s", "Mia", 0, art, true, 3000, ""},
             {"", "Gast", 0, art, false, 7000, ""},
             {"mia.s", "Mia", 20, art, true, 1000, ""}});

  TAuswertung fenster("", dialoge);
  fenster.show();
  EXPECT_TRUE(
      fenster.Zustand->text().startsWith("In der tessik.cfg ist kein Schulserver eingetragen."))
      << fenster.Zustand->text().toStdString();
  EXPECT_EQ(fenster.KlasseBox->count(), 0);
  EXPECT_FALSE(fenster.SchuelerLoeschenKnopf->isEnabled()) << "deleting is the server's";
  // Seven days back takes in yesterday's and today's turns and leaves out the one of 20 days ago.
  fenster.VonFeld->setDate(QDate::currentDate().addDays(-7));

  // Anything but a database is refused and left as it is (the store would move it aside).
  const QString csv = QString::fromStdString((ordner.Pfad() / "klasse.csv").string());
  { std::ofstream(csv.toStdString()) << "Datum;Uhrzeit\r\n"; }
  EXPECT_FALSE(fenster.DateiOeffnen(csv));
  EXPECT_EQ(fenster.Zustand->text(), "Die Datei „klasse.csv“ ist kein Übungsprotokoll.");
  EXPECT_TRUE(QFile::exists(csv));

  ASSERT_TRUE(fenster.DateiOeffnen(QString::fromStdString(Datei())))
      << fenster.Zustand->text().toStdString();
  EXPECT_FALSE(fenster.KlasseBox->isEnabled());
  EXPECT_FALSE(fenster.SchuelerLoeschenKnopf->isEnabled());
  EXPECT_TRUE(fenster.Zustand->text().startsWith(
      "Datei uebungsprotokoll.sqlite: 2 Kinder, eine Aufgabenart vom "))
      << fenster.Zustand->text().toStdString();
  ASSERT_EQ(fenster.Tabelle->rowCount(), 2);
  ASSERT_EQ(fenster.Tabelle->columnCount(), 1);
  // Gast has no login and appears by name, whereas mia.s appears by her login and not as "Mia".
  EXPECT_EQ(fenster.Tabelle->verticalHeaderItem(0)->text(), "Gast");
  EXPECT_EQ(fenster.Tabelle->verticalHeaderItem(1)->text(), "mia.s");
  ASSERT_NE(fenster.Tabelle->item(1, 0), nullptr);
  // Three turns of 2, 6 and 3 s lie in the span, two of them right. Were the old turn of 1 s
  // counted too, the cell would read 4 tasks, 75 % and a median of 2.5 s.
  EXPECT_EQ(fenster.Tabelle->item(1, 0)->text(), "3 Aufgaben, 67 % richtig, 3,0 s");
  EXPECT_EQ(fenster.Tabelle->item(0, 0)->text(), "1 Aufgabe, 0 % richtig, 7,0 s");

  fenster.Tabelle->setFocus();
  fenster.Tabelle->setCurrentCell(1, 0);
  QTest::keyClick(fenster.Tabelle, Qt::Key_Return);
  ASSERT_EQ(fenster.Zuege->rowCount(), 3);
  // Oldest first: yesterday's right and wrong answers, then today's right one. The mistake's
  // sentence is therefore expected in row 1.
  EXPECT_EQ(Spalte(*fenster.Zuege, 3), QStringList({"3/4", "2/6", "3/4"}));
  EXPECT_EQ(fenster.Zuege->item(1, 6)->text().toStdString(), std::string(bilder[0].Satz));
  EXPECT_TRUE(fenster.Zuege->item(1, 2)->data(Satzdelegat::kSatzRolle).isValid());

  // Her trend over the two days: 50 % at 4 s, then 100 % at 3 s.
  const auto mia = Verlaufspunkte(*fenster.Verlauf);
  ASSERT_EQ(mia.size(), 2u);
  EXPECT_EQ(mia[0], std::make_pair(50.0, 4.0));
  EXPECT_EQ(mia[1], std::make_pair(100.0, 3.0));
  fenster.Seiten->setCurrentIndex(2);
  const QString bild = QStringLiteral(TELVARIN_GUI_ARTEFAKTE "/auswertung-datei-verlauf.png");
  EXPECT_TRUE(fenster.grab().save(bild, "PNG")) << bild.toStdString();
  fenster.VerlaufBox->setCurrentIndex(0);
  EXPECT_EQ(fenster.VerlaufBox->currentText(), "alle in der Datei");
  const auto alle = Verlaufspunkte(*fenster.Verlauf);
  ASSERT_EQ(alle.size(), 2u);
  // Today's point joins Mia's right answer in 3 s and Gast's wrong one in 7 s: 1 of 2 is 50 %, and
  // the median is (3 + 7) / 2 = 5 s.
  EXPECT_EQ(alle[1], std::make_pair(50.0, 5.0));

  const QString aus = QString::fromStdString((ordner.Pfad() / "mia.csv").string());
  ASSERT_TRUE(fenster.Exportieren(aus)) << fenster.Zustand->text().toStdString();
  QFile datei(aus);
  ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
  const QStringList zeilen = QString::fromUtf8(datei.readAll()).split("\r\n", Qt::SkipEmptyParts);
  EXPECT_EQ(zeilen.size(), 5) << "the header and the four turns in the span";

  const QString pdf = QString::fromStdString((ordner.Pfad() / "mia.pdf").string());
  ASSERT_TRUE(fenster.BerichtSchreiben(pdf)) << fenster.Zustand->text().toStdString();
  const std::string text = pdflesen::Werkzeug("pdftotext", {"-layout", pdf, "-"});
  EXPECT_NE(text.find("Bericht: uebungsprotokoll.sqlite"), std::string::npos) << text;
  EXPECT_NE(text.find("67 % richtig"), std::string::npos) << text;
  EXPECT_NE(text.find("3 · 3,0 s"), std::string::npos) << text;
}

TEST_F(Auswertungsdatei, AReportOfManyPupilsAndEveryKindStaysOnOnePage) {
  std::vector<Angabe> angaben;
  // Each of the 40 pupils does one task of each kind, so the table has a column for the whole
  // catalogue and no empty cell. Pupils with an even number are right, the others wrong.
  for (int s = 0; s < 40; ++s) {
    for (const Aufgabenart& art : Aufgabenarten()) {
      angaben.push_back({"kind." + std::to_string(s), "Kind", 0, art.Code, s % 2 == 0, 2000, ""});
    }
  }
  Schreiben(angaben);
  TAuswertung fenster("", dialoge);
  ASSERT_TRUE(fenster.DateiOeffnen(QString::fromStdString(Datei())));
  ASSERT_EQ(fenster.Tabelle->rowCount(), 40);
  ASSERT_EQ(fenster.Tabelle->columnCount(), static_cast<int>(Aufgabenarten().size()));
  const QString pdf = QString::fromStdString((ordner.Pfad() / "gross.pdf").string());
  ASSERT_TRUE(fenster.BerichtSchreiben(pdf));
  pdflesen::Werkzeug("pdftoppm",
                     {"-png", "-r", "60", "-singlefile", pdf,
                      QStringLiteral(TELVARIN_GUI_ARTEFAKTE "/auswertung-bericht-gross")});
  EXPECT_EQ(pdflesen::Seiten(pdflesen::Werkzeug("pdfinfo", {pdf})), 1);
  // Smaller, but all there: the last pupil, the last kind's column.
  const std::string text = pdflesen::Werkzeug("pdftotext", {"-raw", pdf, "-"});
  EXPECT_NE(text.find("kind.39"), std::string::npos);
  // In text order "kind.9" comes after "kind.39", so both the highest number and the last name in
  // that order are sought. Numbers end at 39, so "kind.9" cannot match a longer name.
  EXPECT_NE(text.find("kind.9"), std::string::npos);
  const auto woerter = pdflesen::Woerter(pdf);
  double rechts = 0, unten = 0;
  for (const auto& w : woerter) {
    // The boxes are measured from the page's top-left corner, so the largest x1 and y1 are the
    // rightmost and lowest edges of any word.
    rechts = std::max(rechts, w.x1);
    unten = std::max(unten, w.y1);
  }
  // So wide a table goes across the page, within its margins of 15 mm.
  const std::string info = pdflesen::Werkzeug("pdfinfo", {pdf});
  std::smatch masse;
  ASSERT_TRUE(std::regex_search(info, masse,
                                std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts \(A4\))")))
      << info;
  // Wider than high means landscape; the pattern above has already required that pdfinfo calls the
  // size A4.
  EXPECT_GT(std::stod(masse[1]), std::stod(masse[2])) << info;
  // A4 across is 841.9 by 595.3 points, and 15 mm are about 42.5 points. Subtracting 40 leaves
  // some 2.5 points of play for the word boxes.
  EXPECT_LT(rechts, 841.9 - 40);
  EXPECT_LT(unten, 595.3 - 40);
}

}  // namespace
