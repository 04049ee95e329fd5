// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/drucken.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/exercises/katalog.h"
#include "gui/platform/dialoge.h"
#include "gui/platform/fenster.h"
#include "gui/windows/kontext.h"

namespace {

// Builds a print dialog for a worksheet or bingo cards and sends the result to a preview, a
// printer or a PDF file. The widgets themselves hold the state: Blatt() and Karten() read them
// afresh on each call, Bereit() judges the ticked kinds, and Stueck() turns the order into pages.
// A change of mode or of a tick runs Anpassen(), which refits the number field and enables the
// output buttons. The three click handlers check Bereit() first, since Stueck() does not check it
// itself.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A4 portrait on the whole sheet: the layout keeps its own margins.
void Einrichten(QPrinter& drucker) {
  // Zero margins together with full-page mode put the painter's origin at the corner of the paper,
  // so the layout's own margins are not added to the printer's.
  drucker.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  drucker.setFullPage(true);
}

}  // namespace

TDruckDialog::TDruckDialog(Kontext& kontext, QWidget* parent) : QDialog(parent), kontext_(kontext) {
  setObjectName(QStringLiteral("Drucken"));
  setWindowTitle(QStringLiteral("Drucken"));
  FensterEinrichten(*this, Fensterart::Dialog);
  // Held in a replaceable function so that PdfClick() can run without a real file dialog. A
  // cancelled dialog yields an empty string, which PdfClick() takes as "do not save".
  DateiWaehlen = [](QWidget* eltern, const QString& vorschlag) {
    return QFileDialog::getSaveFileName(eltern, QStringLiteral("Als PDF speichern"), vorschlag,
                                        QStringLiteral("PDF-Dateien (*.pdf)"));
  };

  BlattKnopf = new QRadioButton(QStringLiteral("&Arbeitsblatt mit Lösungen"), this);
  KartenKnopf = new QRadioButton(QStringLiteral("&Bingokarten für die Klasse"), this);
  // Set before the signals are connected, so Anpassen() does not run while the other widgets are
  // still missing.
  BlattKnopf->setChecked(true);

  // The kinds the teacher offers, as the menus do.
  ArtenListe = new QListWidget(this);
  for (const Aufgabenart& art : Aufgabenarten()) {
    // Kinds not offered are skipped, so a row number is no index into the catalogue; the item
    // carries the kind's code for Blatt() to read back.
    if (!kontext_.Lehrkraft.Angeboten(art.Code)) continue;
    auto* eintrag = new QListWidgetItem(Text(art.Caption), ArtenListe);
    eintrag->setData(Qt::UserRole, art.Code);
    eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    eintrag->setCheckState(Qt::Unchecked);
  }
  // One ticked kind satisfies both modes, so the dialog opens ready to print. With no kind offered
  // the list stays empty and Bereit() stays false.
  if (ArtenListe->count() > 0) {
    ArtenListe->item(0)->setCheckState(Qt::Checked);
    ArtenListe->setCurrentRow(0);
  }
  ArtenListe->setMinimumHeight(180);
  auto* artenText = new QLabel(QStringLiteral("Aufgabenar&ten (Leertaste kreuzt an):"), this);
  artenText->setBuddy(ArtenListe);

  AnzahlFeld = new QSpinBox(this);
  SaatFeld = new QSpinBox(this);
  SaatFeld->setRange(0, 99999);
  // The remainder fits the field's range of 0 to 99999: 1234567 becomes 34567.
  SaatFeld->setValue(static_cast<int>(NeueSaat() % 100000));
  LoesungenFeld = new QCheckBox(QStringLiteral("&Lösungen auf eigenen Seiten"), this);
  LoesungenFeld->setChecked(true);
  KuerzenFeld = new QCheckBox(QStringLiteral("Ergebnisse &kürzen"), this);
  KuerzenFeld->setChecked(kontext_.Einst.ErgebnisKuerzen);
  FolienFeld = new QCheckBox(QStringLiteral("&Folien für den Beamer (jede Aufgabe groß)"), this);
  Hinweis = new QLabel(this);

  auto* form = new QFormLayout;
  auto* anzahlText = new QLabel(QStringLiteral("A&nzahl:"), this);
  anzahlText->setBuddy(AnzahlFeld);
  auto* saatText = new QLabel(QStringLiteral("&Saat (gleiche Saat, gleiche Aufgaben):"), this);
  saatText->setBuddy(SaatFeld);
  form->addRow(anzahlText, AnzahlFeld);
  form->addRow(saatText, SaatFeld);

  VorschauKnopf = new QPushButton(QStringLiteral("&Vorschau …"), this);
  DruckenKnopf = new QPushButton(QStringLiteral("Dr&ucken …"), this);
  PdfKnopf = new QPushButton(QStringLiteral("Als &PDF speichern …"), this);
  SchliessenKnopf = new QPushButton(QStringLiteral("S&chließen"), this);
  DruckenKnopf->setDefault(true);
  auto* knoepfe = new QHBoxLayout;
  for (QPushButton* k : {VorschauKnopf, DruckenKnopf, PdfKnopf, SchliessenKnopf}) {
    // Otherwise a focused button would take over as the default; this way Enter in another field
    // keeps meaning DruckenKnopf.
    k->setAutoDefault(false);
    knoepfe->addWidget(k);
  }

  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(BlattKnopf);
  spalte->addWidget(KartenKnopf);
  spalte->addWidget(artenText);
  spalte->addWidget(ArtenListe);
  spalte->addLayout(form);
  spalte->addWidget(LoesungenFeld);
  spalte->addWidget(KuerzenFeld);
  spalte->addWidget(FolienFeld);
  spalte->addWidget(Hinweis);
  spalte->addLayout(knoepfe);

  // The two radio buttons share a parent and exclude each other, so each switch toggles this one
  // too and a single connection is enough.
  connect(BlattKnopf, &QRadioButton::toggled, this, [this] { Anpassen(); });
  connect(ArtenListe, &QListWidget::itemChanged, this, [this] { Anpassen(); });
  connect(VorschauKnopf, &QPushButton::clicked, this, [this] { VorschauClick(); });
  connect(DruckenKnopf, &QPushButton::clicked, this, [this] { DruckenClick(); });
  connect(PdfKnopf, &QPushButton::clicked, this, [this] { PdfClick(); });
  connect(SchliessenKnopf, &QPushButton::clicked, this, &QDialog::accept);
  // Must come before the size is fixed: it gives the number field its range and suffix, which
  // count towards the size hint.
  Anpassen();
  // A dialog of fixed size, as the program's others.
  setFixedSize(sizeHint());
}

bool TDruckDialog::Bingo() const { return KartenKnopf->isChecked(); }

Blattauftrag TDruckDialog::Blatt() const {
  Blattauftrag a;
  for (int i = 0; i < ArtenListe->count(); ++i) {
    const QListWidgetItem* e = ArtenListe->item(i);
    if (e->checkState() == Qt::Checked) a.Arten.push_back(e->data(Qt::UserRole).toInt());
  }
  a.Anzahl = AnzahlFeld->value();
  a.Saat = static_cast<std::uint32_t>(SaatFeld->value());
  a.Loesungen = LoesungenFeld->isChecked();
  // Examples have no field of their own; they come and go with the solutions.
  a.Beispiele = a.Loesungen;
  a.Kuerzen = KuerzenFeld->isChecked();
  a.Stufe = kontext_.Einst.Zahlenraum;
  return a;
}

Kartenauftrag TDruckDialog::Karten() const {
  const Blattauftrag b = Blatt();
  // Cards take a single kind, the first ticked one. The 0 only fills the place when nothing is
  // ticked, a case Bereit() rules out.
  return {b.Arten.empty() ? 0 : b.Arten.front(), AnzahlFeld->value(), b.Saat, b.Kuerzen, b.Stufe,
          FolienFeld->isChecked()};
}

bool TDruckDialog::Bereit() const {
  const std::size_t n = Blatt().Arten.size();
  return Bingo() ? n == 1 : n >= 1;
}

Druckstueck TDruckDialog::Stueck() const { return Bingo() ? Bingokarten(Karten()) : Arbeitsblatt(Blatt()); }

// The number's range and the key's field follow the choice of sheet or cards.
void TDruckDialog::Anpassen() {
  const bool bingo = Bingo();
  // Ticking a kind also lands here, so range and value are reset only when the mode really changed
  // or was never set. A typed 25 thus survives a new tick, but going to cards and back gives 20
  // again.
  if (!anzahlFuerBingo_ || *anzahlFuerBingo_ != bingo) {
    AnzahlFeld->setRange(bingo ? kKartenMindestens : kBlattMindestens,
                         bingo ? kKartenHoechstens : kBlattHoechstens);
    AnzahlFeld->setSuffix(bingo ? QStringLiteral(" Karten") : QStringLiteral(" Aufgaben"));
    AnzahlFeld->setValue(bingo ? 30 : 20);
    anzahlFuerBingo_ = bingo;
  }
  LoesungenFeld->setEnabled(!bingo);
  FolienFeld->setEnabled(bingo);
  const bool bereit = Bereit();
  Hinweis->setText(bereit ? QString()
                   : bingo ? QStringLiteral("Für Bingokarten genau eine Aufgabenart ankreuzen.")
                           : QStringLiteral("Mindestens eine Aufgabenart ankreuzen."));
  for (QPushButton* k : {VorschauKnopf, DruckenKnopf, PdfKnopf}) k->setEnabled(bereit);
}

void TDruckDialog::VorschauClick() {
  if (!Bereit()) return;
  // Built once, before the preview opens: paintRequested can fire repeatedly, and each time the
  // same pages are drawn. The lambda's reference stays valid because exec() returns only after the
  // preview closes.
  const Druckstueck stueck = Stueck();
  QPrinter drucker(QPrinter::HighResolution);
  Einrichten(drucker);
  QPrintPreviewDialog vorschau(&drucker, this);
  vorschau.setWindowTitle(QStringLiteral("Vorschau"));
  connect(&vorschau, &QPrintPreviewDialog::paintRequested, this,
          [&stueck](QPrinter* p) { Drucken(stueck, *p); });
  vorschau.exec();
}

void TDruckDialog::DruckenClick() {
  if (!Bereit()) return;
  QPrinter drucker(QPrinter::HighResolution);
  Einrichten(drucker);
  QPrintDialog auswahl(&drucker, this);
  auswahl.setWindowTitle(QStringLiteral("Drucken"));
  // Cancelling leaves before any pages are built. On acceptance the printer already carries the
  // choices made in the dialog.
  if (auswahl.exec() != QDialog::Accepted) return;
  Drucken(Stueck(), drucker);
}

void TDruckDialog::PdfClick() {
  if (!Bereit()) return;
  const QString vorschlag =
      Bingo() ? QStringLiteral("bingokarten.pdf") : QStringLiteral("arbeitsblatt.pdf");
  const QString datei = DateiWaehlen(this, vorschlag);
  if (datei.isEmpty()) return;
  const std::string fehler = PdfSchreiben(Stueck(), datei.toStdString());
  // PdfSchreiben() reports failure through its returned text; an empty one means there is nothing
  // to show, and the dialog stays open either way.
  if (!fehler.empty()) {
    kontext_.Dialogdienst().TypDialog(DialogTyp::Fehler, QString::fromStdString(fehler),
                                      Knoepfe::Ok, std::nullopt);
  }
}
