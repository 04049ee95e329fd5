// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/auswertung.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>
#include <set>

#include "core/exercises/aufgabenart.h"
#include "core/exercises/katalog.h"
#include "gui/platform/dialoge.h"

namespace {

QString ArtName(std::int32_t code) {
  const Aufgabenart* art = ArtZuCode(code);
  return art ? QString::fromUtf8(art->Caption.data(), static_cast<int>(art->Caption.size()))
             : QString::number(code);
}

// Light tones, the share in the text as well: the colour only repeats it.
QColor Farbe(double anteil) {
  if (anteil >= 0.8) return QColor(0xc8, 0xe6, 0xc9);
  if (anteil >= 0.5) return QColor(0xff, 0xf3, 0xb0);
  return QColor(0xf8, 0xc8, 0xc8);
}

QString Zelltext(const Auswertungszelle& z) {
  const int prozent = z.aufgaben ? (200 * z.richtig + z.aufgaben) / (2 * z.aufgaben) : 0;
  QString text = (z.aufgaben == 1 ? QStringLiteral("1 Aufgabe")
                                  : QStringLiteral("%1 Aufgaben").arg(z.aufgaben)) +
                 QStringLiteral(", %1 % richtig").arg(prozent);
  if (z.medianMs) {
    text += QStringLiteral(", %1 s").arg(QLocale(QLocale::German).toString(*z.medianMs / 1000.0, 'f', 1));
  }
  return text;
}

}  // namespace

TAuswertung::TAuswertung(const std::string& server, Dialoge& dialoge, QWidget* parent)
    : QWidget(parent), auswertung_(server), dialoge_(dialoge) {
  setWindowTitle(QStringLiteral("Auswertung"));
  auto* spalten = new QVBoxLayout(this);
  auto* wahl = new QHBoxLayout;
  spalten->addLayout(wahl);
  auto beschriftet = [&](const QString& text, QWidget* feld) {
    auto* label = new QLabel(text, this);
    label->setBuddy(feld);
    wahl->addWidget(label);
    wahl->addWidget(feld);
  };
  KlasseBox = new QComboBox(this);
  KlasseBox->setAccessibleName(QStringLiteral("Klasse"));
  beschriftet(QStringLiteral("&Klasse:"), KlasseBox);
  const QDate heute = QDate::currentDate();
  // The school year so far: from 1 August.
  const QDate beginn(heute.month() >= 8 ? heute.year() : heute.year() - 1, 8, 1);
  VonFeld = new QDateEdit(beginn, this);
  VonFeld->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  VonFeld->setAccessibleName(QStringLiteral("von"));
  beschriftet(QStringLiteral("&von:"), VonFeld);
  BisFeld = new QDateEdit(heute, this);
  BisFeld->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  BisFeld->setAccessibleName(QStringLiteral("bis"));
  beschriftet(QStringLiteral("&bis:"), BisFeld);
  auto* anzeigen = new QPushButton(QStringLiteral("&Anzeigen"), this);
  wahl->addWidget(anzeigen);
  wahl->addStretch();

  Tabelle = new QTableWidget(this);
  Tabelle->setAccessibleName(QStringLiteral("Schülerinnen und Schüler nach Aufgabenarten"));
  Tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
  Tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
  spalten->addWidget(Tabelle, 1);
  Zustand = new QLabel(this);
  Zustand->setWordWrap(true);
  spalten->addWidget(Zustand);

  auto* knoepfe = new QHBoxLayout;
  spalten->addLayout(knoepfe);
  ExportKnopf = new QPushButton(QStringLiteral("&CSV exportieren …"), this);
  SchuelerLoeschenKnopf = new QPushButton(QStringLiteral("Kind &löschen …"), this);
  KlasseLoeschenKnopf = new QPushButton(QStringLiteral("Klasse l&öschen …"), this);
  AelteresKnopf = new QPushButton(QStringLiteral("Älteres &entfernen …"), this);
  auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
  for (QPushButton* k :
       {ExportKnopf, SchuelerLoeschenKnopf, KlasseLoeschenKnopf, AelteresKnopf, schliessen}) {
    knoepfe->addWidget(k);
  }
  connect(anzeigen, &QPushButton::clicked, this, [this] { Anzeigen(); });
  connect(KlasseBox, &QComboBox::currentIndexChanged, this, [this] { Anzeigen(); });
  connect(ExportKnopf, &QPushButton::clicked, this, [this] { ExportFragen(); });
  connect(SchuelerLoeschenKnopf, &QPushButton::clicked, this, [this] { SchuelerLoeschen(); });
  connect(KlasseLoeschenKnopf, &QPushButton::clicked, this, [this] { KlasseLoeschen(); });
  connect(AelteresKnopf, &QPushButton::clicked, this, [this] { AelteresLoeschen(); });
  connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
  resize(900, 520);

  if (!auswertung_.Verbunden()) {
    Zustand->setText(QStringLiteral("Der Schulserver ist nicht erreichbar oder lehnt die "
                                    "Anmeldung ab: ") +
                     QString::fromStdString(auswertung_.Fehler()));
    return;
  }
  const QSignalBlocker still(KlasseBox);
  for (const auto& k : auswertung_.Klassen()) KlasseBox->addItem(QString::fromStdString(k));
  if (KlasseBox->count() == 0) {
    Zustand->setText(QStringLiteral("Dieser Anmeldung ist keine Klasse zugeordnet."));
    return;
  }
  Anzeigen();
}

TAuswertung::~TAuswertung() = default;

QString TAuswertung::Klasse() const { return KlasseBox->currentText(); }

Zeitraum TAuswertung::Spanne() const {
  return {VonFeld->date().toString(Qt::ISODate).toStdString(),
          BisFeld->date().toString(Qt::ISODate).toStdString()};
}

void TAuswertung::Anzeigen() {
  Tabelle->clear();
  Tabelle->setRowCount(0);
  Tabelle->setColumnCount(0);
  if (Klasse().isEmpty()) return;
  const std::string klasse = Klasse().toStdString();
  const auto schueler = auswertung_.Schueler(klasse);
  const auto zellen = auswertung_.Tabelle(klasse, Spanne());
  std::set<std::int32_t> arten;
  for (const auto& z : zellen) arten.insert(z.art);
  std::map<std::int32_t, int> spalte;
  QStringList koepfe;
  for (const std::int32_t art : arten) {
    spalte[art] = static_cast<int>(koepfe.size());
    koepfe << ArtName(art);
  }
  std::map<std::string, int> zeile;
  QStringList namen;
  for (const auto& s : schueler) {
    zeile[s] = static_cast<int>(namen.size());
    namen << QString::fromStdString(s);
  }
  Tabelle->setColumnCount(static_cast<int>(koepfe.size()));
  Tabelle->setRowCount(static_cast<int>(namen.size()));
  Tabelle->setHorizontalHeaderLabels(koepfe);
  Tabelle->setVerticalHeaderLabels(namen);
  for (const auto& z : zellen) {
    const auto it = zeile.find(z.anmeldung);
    if (it == zeile.end()) continue;
    auto* zelle = new QTableWidgetItem(Zelltext(z));
    if (z.aufgaben > 0) zelle->setBackground(Farbe(static_cast<double>(z.richtig) / z.aufgaben));
    zelle->setForeground(Qt::black);
    Tabelle->setItem(it->second, spalte[z.art], zelle);
  }
  Tabelle->resizeColumnsToContents();
  const auto zahl = [](qsizetype n, const char* eins, const char* mehr) {
    return n == 1 ? QString::fromUtf8(eins) : QStringLiteral("%1 ").arg(n) + QString::fromUtf8(mehr);
  };
  Zustand->setText(QStringLiteral("Klasse %1: %2, %3 vom %4 bis %5.")
                       .arg(Klasse(), zahl(namen.size(), "ein Kind", "Kinder"),
                            zahl(koepfe.size(), "eine Aufgabenart", "Aufgabenarten"))
                       .arg(VonFeld->date().toString(QStringLiteral("dd.MM.yyyy")))
                       .arg(BisFeld->date().toString(QStringLiteral("dd.MM.yyyy"))));
}

bool TAuswertung::Exportieren(const QString& datei) {
  const bool gut = auswertung_.CsvExportieren(Klasse().toStdString(), Spanne(), datei.toStdString());
  Zustand->setText(gut ? QStringLiteral("Die Klasse %1 steht in %2.").arg(Klasse(), datei)
                       : QStringLiteral("Die Datei %1 ließ sich nicht schreiben.").arg(datei));
  return gut;
}

void TAuswertung::ExportFragen() {
  if (Klasse().isEmpty()) return;
  const QString datei = QFileDialog::getSaveFileName(
      this, QStringLiteral("Klasse als CSV exportieren"),
      QStringLiteral("klasse-%1.csv").arg(Klasse()), QStringLiteral("CSV-Dateien (*.csv)"));
  if (!datei.isEmpty()) Exportieren(datei);
}

bool TAuswertung::VorDemLoeschen(const QString& frage) {
  if (dialoge_.TypDialog(DialogTyp::Bestaetigung,
                         QStringLiteral("Vor dem Löschen die Klasse %1 als CSV-Datei "
                                        "exportieren?")
                             .arg(Klasse()),
                         Knoepfe::JaNein, std::nullopt) == Antwort::Ja) {
    ExportFragen();
  }
  return dialoge_.TypDialog(DialogTyp::Bestaetigung,
                            frage + QStringLiteral(" Das lässt sich nicht rückgängig machen."),
                            Knoepfe::JaNein, std::nullopt) == Antwort::Ja;
}

namespace {
QString Ergebnistext(const std::optional<long>& zuege, const Klassenauswertung& a) {
  return zuege ? QStringLiteral("Gelöscht: %1 Züge.").arg(*zuege)
               : QStringLiteral("Nicht gelöscht: ") + QString::fromStdString(a.Fehler());
}
}  // namespace

void TAuswertung::SchuelerLoeschen() {
  const int zeile = Tabelle->currentRow();
  if (zeile < 0 || !Tabelle->verticalHeaderItem(zeile)) {
    Zustand->setText(QStringLiteral("Bitte zuerst ein Kind in der Tabelle wählen."));
    return;
  }
  const QString name = Tabelle->verticalHeaderItem(zeile)->text();
  if (!VorDemLoeschen(QStringLiteral("Sollen „%1“ und alle Züge von „%1“ gelöscht werden?")
                          .arg(name))) {
    return;
  }
  const auto zuege = auswertung_.SchuelerLoeschen(name.toStdString());
  Anzeigen();
  Zustand->setText(Ergebnistext(zuege, auswertung_));
}

void TAuswertung::KlasseLoeschen() {
  if (Klasse().isEmpty()) return;
  if (!VorDemLoeschen(QStringLiteral("Soll die Klasse %1 mit allen ihren Kindern und Zügen "
                                     "gelöscht werden?")
                          .arg(Klasse()))) {
    return;
  }
  const auto zuege = auswertung_.KlasseLoeschen(Klasse().toStdString());
  Anzeigen();
  Zustand->setText(Ergebnistext(zuege, auswertung_));
}

void TAuswertung::AelteresLoeschen() {
  const QString tag = VonFeld->date().toString(QStringLiteral("dd.MM.yyyy"));
  if (!VorDemLoeschen(QStringLiteral("Soll alles vor dem %1 gelöscht werden, in allen Klassen?")
                          .arg(tag))) {
    return;
  }
  const auto zuege =
      auswertung_.AelteresLoeschen(VonFeld->date().toString(Qt::ISODate).toStdString());
  Anzeigen();
  Zustand->setText(Ergebnistext(zuege, auswertung_));
}
