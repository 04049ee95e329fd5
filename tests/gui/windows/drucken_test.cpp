// SPDX-License-Identifier: GPL-3.0-or-later
// The print dialog: the kinds the teacher offers, every field reachable by
// its letter, the number's range by sheet or cards, a PDF saved where the
// teacher says (or the reason why not), and the preview with its pages.
#include "gui/windows/drucken.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <set>

#include "core/exercises/katalog.h"
#include "tests/gui/windows/mitkontext.h"

namespace {

// Drives a real TDruckDialog through its public widgets and checks both the widgets and the job
// objects built from them, Blatt() for a sheet and Karten() for cards. The fixture's two helpers
// read and set the ticks in the list of kinds. Native dialogs never block a test: the file chooser
// is replaced by a callback, messages are recorded in dialoge, and the preview is closed by a
// timer that was queued before it opened.
class DruckDialogTest : public MitKontext {
 protected:
  // Reads the codes from each row's user data in row order, so a comparison also checks the order
  // of the kinds.
  std::vector<std::int32_t> Liste(const TDruckDialog& d) const {
    std::vector<std::int32_t> codes;
    for (int i = 0; i < d.ArtenListe->count(); ++i) {
      codes.push_back(d.ArtenListe->item(i)->data(Qt::UserRole).toInt());
    }
    return codes;
  }
  // Sets every row, not just the named ones, so each call replaces the earlier selection and an
  // empty list unticks everything.
  void Ankreuzen(TDruckDialog& d, std::initializer_list<int> zeilen) {
    for (int i = 0; i < d.ArtenListe->count(); ++i) {
      d.ArtenListe->item(i)->setCheckState(std::find(zeilen.begin(), zeilen.end(), i) != zeilen.end()
                                               ? Qt::Checked
                                               : Qt::Unchecked);
    }
  }
};

TEST_F(DruckDialogTest, OffersTheKindsTheTeacherOffersAndEveryKindWithoutTheKey) {
  std::vector<std::int32_t> alle;
  for (const Aufgabenart& art : Aufgabenarten()) alle.push_back(art.Code);
  EXPECT_EQ(Liste(TDruckDialog(kontext)), alle);
  const std::vector<std::int32_t> einige = {alle[1], alle[5], alle.back()};
  kontext.Lehrkraft.Aufgabenarten = einige;
  // A new dialog is built because the changed teacher's list has to be in kontext before
  // construction.
  EXPECT_EQ(Liste(TDruckDialog(kontext)), einige);
}

// Every field has its own letter, in German, and the list tells how to tick.
TEST_F(DruckDialogTest, EveryFieldHasItsOwnLetter) {
  TDruckDialog d(kontext);
  QStringList texte;
  for (QAbstractButton* k : d.findChildren<QAbstractButton*>()) texte << k->text();
  for (QLabel* l : d.findChildren<QLabel*>()) {
    // Only labels tied to a field count; the others, such as a plain hint, need no letter.
    if (l->buddy()) texte << l->text();
  }
  // Sorted because findChildren follows the widget tree, not the alphabet; '&' sorts before the
  // letters, so "A&nzahl:" precedes "Als &PDF speichern …".
  texte.sort();
  EXPECT_EQ(texte, (QStringList{"&Arbeitsblatt mit Lösungen", "&Bingokarten für die Klasse",
                                "&Folien für den Beamer (jede Aufgabe groß)",
                                "&Lösungen auf eigenen Seiten", "&Saat (gleiche Saat, gleiche Aufgaben):",
                                "&Vorschau …", "A&nzahl:", "Als &PDF speichern …",
                                "Aufgabenar&ten (Leertaste kreuzt an):", "Dr&ucken …",
                                "Ergebnisse &kürzen", "S&chließen"}));
  std::set<QChar> buchstaben;
  for (const QString& t : texte) {
    const qsizetype i = t.indexOf('&');
    // Stops here when there is no '&': with i = -1 the next line would take the first character as
    // the letter. "A&nzahl:" gives i = 1 and the letter n.
    ASSERT_GE(i, 0) << t.toStdString();
    EXPECT_TRUE(buchstaben.insert(t[i + 1].toLower()).second) << t.toStdString();
  }
}

TEST_F(DruckDialogTest, SheetOrCardsSetTheNumbersRangeAndHowManyKinds) {
  TDruckDialog d(kontext);
  EXPECT_EQ(d.AnzahlFeld->minimum(), kBlattMindestens);
  EXPECT_EQ(d.AnzahlFeld->maximum(), kBlattHoechstens);
  EXPECT_EQ(d.AnzahlFeld->value(), 20);
  Ankreuzen(d, {0, 3});
  EXPECT_TRUE(d.DruckenKnopf->isEnabled());
  EXPECT_FALSE(d.FolienFeld->isEnabled());
  EXPECT_EQ(d.Blatt().Arten.size(), 2u);
  d.KartenKnopf->setChecked(true);
  EXPECT_EQ(d.AnzahlFeld->minimum(), kKartenMindestens);
  EXPECT_EQ(d.AnzahlFeld->maximum(), kKartenHoechstens);
  EXPECT_EQ(d.AnzahlFeld->value(), 30);
  EXPECT_FALSE(d.LoesungenFeld->isEnabled());
  EXPECT_TRUE(d.FolienFeld->isEnabled());
  d.FolienFeld->setChecked(true);
  EXPECT_TRUE(d.Karten().Folien);
  // Cards are of one kind.
  for (QPushButton* k : {d.VorschauKnopf, d.DruckenKnopf, d.PdfKnopf}) EXPECT_FALSE(k->isEnabled());
  EXPECT_EQ(d.Hinweis->text(), "Für Bingokarten genau eine Aufgabenart ankreuzen.");
  Ankreuzen(d, {3});
  EXPECT_TRUE(d.PdfKnopf->isEnabled());
  EXPECT_EQ(d.Karten().Art, Liste(d)[3]);
  // A number set for the cards must not carry over: back on the sheet the field shows 20.
  d.AnzahlFeld->setValue(12);
  d.BlattKnopf->setChecked(true);
  EXPECT_EQ(d.AnzahlFeld->value(), 20);
  Ankreuzen(d, {});
  EXPECT_FALSE(d.DruckenKnopf->isEnabled());
  EXPECT_EQ(d.Hinweis->text(), "Mindestens eine Aufgabenart ankreuzen.");
}

TEST_F(DruckDialogTest, SavesThePdfWhereAskedOrSaysWhyNot) {
  QTemporaryDir ordner;
  ASSERT_TRUE(ordner.isValid());
  TDruckDialog d(kontext);
  d.SaatFeld->setValue(321);
  d.AnzahlFeld->setValue(8);
  d.LoesungenFeld->setChecked(false);
  QString gefragt;
  QString antwort = ordner.filePath(QStringLiteral("blatt.pdf"));
  // Captures antwort by reference, so changing that variable later decides what the next click on
  // the PDF button gets as its path.
  d.DateiWaehlen = [&](QWidget*, const QString& vorschlag) {
    gefragt = vorschlag;
    return antwort;
  };
  d.PdfKnopf->click();
  EXPECT_EQ(gefragt, "arbeitsblatt.pdf");
  EXPECT_TRUE(dialoge.gezeigt.empty());
  EXPECT_EQ(d.Blatt().Saat, 321u);
  EXPECT_EQ(d.Blatt().Anzahl, 8);
  EXPECT_FALSE(d.Blatt().Loesungen);
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {antwort});
  // The page count is checked only where pdfinfo runs; without the tool waitForFinished returns
  // false and the test goes on.
  if (info.waitForFinished(10000) && info.exitCode() == 0) {
    EXPECT_TRUE(info.readAllStandardOutput().contains("Pages:           1\n"));
  }
  // Not saved: nothing happens; cannot be saved: the reason in an error dialog.
  antwort.clear();
  d.PdfKnopf->click();
  EXPECT_TRUE(dialoge.gezeigt.empty());
  // The folder "fehlt" is never created, so the file cannot be opened for writing.
  antwort = ordner.filePath(QStringLiteral("fehlt/blatt.pdf"));
  d.PdfKnopf->click();
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].typ, DialogTyp::Fehler);
  EXPECT_TRUE(dialoge.gezeigt[0].text.startsWith("Die Datei „" + antwort + "“ kann nicht geschrieben werden"));
}

TEST_F(DruckDialogTest, ThePreviewShowsThePagesOfTheCards) {
  TDruckDialog d(kontext);
  d.KartenKnopf->setChecked(true);
  d.AnzahlFeld->setValue(4);
  // Counted before the preview opens, from the same settings the preview will use.
  const std::size_t seiten = d.Stueck().seiten.size();
  int gesehen = -1;
  bool offen = false;
  // Queued first because VorschauClick blocks in the preview's modal loop; the timer fires inside
  // that loop and can inspect the open window.
  QTimer::singleShot(0, [&] {
    auto* vorschau = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    offen = vorschau != nullptr;
    if (!vorschau) return;
    auto* seite = vorschau->findChild<QPrintPreviewWidget*>();
    // The pages appear only after the preview has laid them out, so this waits up to five seconds
    // for a count above zero.
    EXPECT_TRUE(QTest::qWaitFor([&] { return seite && seite->pageCount() > 0; }, 5000))
        << "the preview shows no page";
    gesehen = seite ? seite->pageCount() : -1;
    // Closes the preview, which ends the modal loop and lets VorschauClick return.
    vorschau->reject();
  });
  d.VorschauClick();
  EXPECT_TRUE(offen) << "no preview came up";
  EXPECT_EQ(gesehen, static_cast<int>(seiten));
}

}  // namespace
