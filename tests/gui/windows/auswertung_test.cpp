// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's overview ("Auswertung") offscreen against a real PostgreSQL
// set up as the guide says: her class with both pupils, coloured cells, the
// class's CSV file, and deleting only after the questions, only as the admin.
#include "gui/windows/auswertung.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "core/exercises/katalog.h"
#include "tests/support/doubles.h"
#include "tests/support/schulserver.h"

namespace {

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
    Zug("ben.t", "4", false, 9000);
  }
  static void TearDownTestSuite() { server_.reset(); }

  static void Zug(const std::string& schueler, const std::string& nr, bool richtig, int ms) {
    const std::string art = std::to_string(Aufgabenarten()[0].Code);
    const auto a = server_->Sql(
        schueler,
        "INSERT INTO telvarin.zug (id, spiel, nr, zeit, utc_versatz_min, zeitzone, tag, "
        "anmeldename, anzeigename, brett, art, aufgabe, zahl1_ganze, zahl1_zaehler, "
        "zahl1_nenner, op, zahl2_ganze, zahl2_zaehler, zahl2_nenner, loesung_ganze, "
        "loesung_zaehler, loesung_nenner, handlung, richtig, bedenkzeit_ms) VALUES "
        "(lpad($1, 32, '0'), repeat('a', 32), 1, now(), 60, 'CET', current_date, $2, $2, 1, "
        "$3::integer, '1/2 + 1/4', 0, 1, 2, '+', 0, 1, 4, 0, 3, 4, 'gedrueckt', $4::boolean, "
        "$5::integer)",
        {nr, schueler, art, richtig ? "true" : "false", std::to_string(ms)});
    ASSERT_TRUE(a.gut) << a.fehler;
  }

  static std::unique_ptr<Datenbankserver> server_;
  DialogDouble dialoge;
};
std::unique_ptr<Datenbankserver> Auswertungsfenster::server_;

TEST_F(Auswertungsfenster, ShowsTheTeachersClassPupilsByKindsAndExportsIt) {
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
  fenster.BisFeld->setDate(QDate::currentDate().addDays(2));
  fenster.Anzeigen();
  EXPECT_EQ(fenster.Tabelle->columnCount(), 0);
  fenster.VonFeld->setDate(QDate::currentDate().addDays(-1));
  fenster.BisFeld->setDate(QDate::currentDate());
  fenster.Anzeigen();

  const QString datei = QDir::temp().filePath(QStringLiteral("telvarin-auswertung-7b.csv"));
  ASSERT_TRUE(fenster.Exportieren(datei)) << fenster.Zustand->text().toStdString();
  QFile csv(datei);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QStringList zeilen = QString::fromUtf8(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
  csv.remove();
  EXPECT_EQ(zeilen.size(), 5) << "the header and the four turns of the class";

  // The teacher deletes nothing: asked twice, refused by the server.
  fenster.Tabelle->setCurrentCell(1, 0);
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
  fenster.Tabelle->setCurrentCell(1, 0);
  dialoge.antworten = {Antwort::Nein, Antwort::Nein};  // no export, and not deleted
  fenster.SchuelerLoeschenKnopf->click();
  EXPECT_EQ(server_->Sql("schuladmin", "SELECT count(*) FROM telvarin.zug WHERE anmeldung = 'ben.t'").Wert(), "1");
  dialoge.antworten = {Antwort::Nein, Antwort::Ja};
  fenster.SchuelerLoeschenKnopf->click();
  EXPECT_EQ(fenster.Zustand->text(), "Gelöscht: 1 Züge.");
  EXPECT_EQ(server_->Sql("schuladmin", "SELECT count(*) FROM telvarin.zug WHERE anmeldung = 'ben.t'").Wert(), "0");
  EXPECT_EQ(fenster.Tabelle->rowCount(), 1);
}

}  // namespace
