// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/auswertung.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <map>
#include <set>

#include "core/exercises/aufgabenart.h"
#include "core/exercises/katalog.h"
#include "core/log/csvexport.h"
#include "core/log/sqlitespeicher.h"
#include "gui/platform/dialoge.h"
#include "gui/windows/satzdelegat.h"

namespace {

// Shows in one window how children did in their exercises and writes the same figures to CSV or a
// one-page PDF. The turns come from a school server (auswertung_) or from a single opened file
// (datei_), and where both are present the file wins. Anzeigen rebuilds the table, the list of
// names and the head line for the class and dates chosen; ZuegeZeigen and VerlaufZeigen then fetch
// the turns or daily values for one name. The report is drawn from the table's own cells, so
// Anzeigen has to have filled them first. Deleting works on the server alone and ends in a fresh
// Anzeigen.
QString ArtName(std::int32_t code) {
  const Aufgabenart* art = ArtZuCode(code);
  return art ? QString::fromUtf8(art->Caption.data(), static_cast<int>(art->Caption.size()))
             : QString::number(code);
}

// A cell of the report in two short lines: "67 % richtig", "3 · 4,0 s".
constexpr int kBerichtRolle = Qt::UserRole + 7;
// The percentage is rounded half up in whole numbers: 2 right of 3 gives (400 + 3) / 6 = 67, and 1
// of 8 gives (200 + 8) / 16 = 13. With no tasks it is 0, which also avoids the division.
QStringList Berichtzeilen(const Auswertungszelle& z) {
  const int prozent = z.aufgaben ? (200 * z.richtig + z.aufgaben) / (2 * z.aufgaben) : 0;
  QString zweite = QString::number(z.aufgaben);
  // Without a median the second line is the bare number of tasks.
  if (z.medianMs) {
    zweite += QStringLiteral(" · %1 s").arg(
        QLocale(QLocale::German).toString(*z.medianMs / 1000.0, 'f', 1));
  }
  // The lines stay separate entries because BerichtSchreiben measures each for the column width
  // before it joins them.
  return {QStringLiteral("%1 % richtig").arg(prozent), zweite};
}

// Light tones, the share in the text as well: the colour only repeats it.
QColor Farbe(double anteil) {
  // Both limits belong to the better tone, so 4 of 5 is green. The share arrives here unrounded:
  // 159 of 200 is 0.795 and gets yellow, while its text reads 80 %.
  if (anteil >= 0.8) return QColor(0xc8, 0xe6, 0xc9);
  if (anteil >= 0.5) return QColor(0xff, 0xf3, 0xb0);
  return QColor(0xf8, 0xc8, 0xc8);
}

// The cell's text on screen, such as "3 Aufgaben, 67 % richtig, 4,0 s". The percentage is computed
// as in Berichtzeilen; change both together, or screen and report will differ.
QString Zelltext(const Auswertungszelle& z) {
  const int prozent = z.aufgaben ? (200 * z.richtig + z.aufgaben) / (2 * z.aufgaben) : 0;
  QString text = (z.aufgaben == 1 ? QStringLiteral("1 Aufgabe")
                                  : QStringLiteral("%1 Aufgaben").arg(z.aufgaben)) +
                 QStringLiteral(", %1 % richtig").arg(prozent);
  // The median is optional; without one the text ends at the percentage.
  if (z.medianMs) {
    text += QStringLiteral(", %1 s").arg(QLocale(QLocale::German).toString(*z.medianMs / 1000.0, 'f', 1));
  }
  return text;
}

// Takes the bytes as UTF-8, with the length from the string itself.
QString Text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Milliseconds as seconds with one decimal and the German comma, whatever the system's locale:
// 12345 becomes "12,3 s".
QString Sekunden(std::int32_t ms) {
  return QLocale(QLocale::German).toString(ms / 1000.0, 'f', 1) + QStringLiteral(" s");
}

// The item has no owner until it is handed to a table with setItem, which then deletes it.
QTableWidgetItem* Zelle(const QString& text, Qt::Alignment ausrichtung = Qt::AlignLeft) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(ausrichtung | Qt::AlignVCenter);
  return item;
}

// Whether a file begins as every SQLite database does: nothing else goes to
// the store, which would move a file it cannot read aside as damaged.
bool IstSqlite(const QString& datei) {
  // The 16 bytes are fifteen characters and a zero byte, hence the explicit length. A file that is
  // empty or shorter yields fewer bytes, so it compares unequal and is refused like one that
  // cannot be opened.
  QFile f(datei);
  return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

}  // namespace

// Builds all widgets and connections first and turns to the server last. Without a server, a
// connection or a class it returns early, and the window still stands complete with a reason in
// Zustand and the button for opening a file.
TAuswertung::TAuswertung(const std::string& server, Dialoge& dialoge, QWidget* parent)
    : QWidget(parent), dialoge_(dialoge) {
  setWindowTitle(QStringLiteral("Auswertung"));
  auto* spalten = new QVBoxLayout(this);
  auto* wahl = new QHBoxLayout;
  spalten->addLayout(wahl);
  // Puts a label before its field in the top row. The buddy makes the label's & shortcut move the
  // focus to the field, which has no shortcut of its own.
  auto beschriftet = [&](const QString& text, QWidget* feld) {
    auto* label = new QLabel(text, this);
    label->setBuddy(feld);
    wahl->addWidget(label);
    wahl->addWidget(feld);
  };
  KlasseBox = new QComboBox(this);
  KlasseBox->setAccessibleName(QStringLiteral("Klasse"));
  KlasseBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  beschriftet(QStringLiteral("&Klasse:"), KlasseBox);
  // Read once, so that the start of the school year and the end date come from the same day. In
  // March the range therefore opens in August of the year before.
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

  DateiKnopf = new QPushButton(QStringLiteral("&Datei öffnen …"), this);
  DateiKnopf->setToolTip(
      QStringLiteral("Das Übungsprotokoll eines Kindes aus seiner Datei ansehen "
                     "(für eine Schule ohne Server)"));
  wahl->addWidget(DateiKnopf);

  Seiten = new QTabWidget(this);
  spalten->addWidget(Seiten, 1);
  Tabelle = new QTableWidget(Seiten);
  Tabelle->setAccessibleName(QStringLiteral("Schülerinnen und Schüler nach Aufgabenarten"));
  Tabelle->setAccessibleDescription(
      QStringLiteral("Eingabetaste oder Doppelklick: die Züge des Kindes in der Zeile"));
  // The cells are computed from the turns, so there is nothing to edit in them; this also leaves
  // Return and the double click free for opening a child's turns.
  Tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
  Tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
  Tabelle->setTabKeyNavigation(false);  // Tab leaves the table; arrows move inside
  Seiten->addTab(Tabelle, QStringLiteral("&Tabelle"));

  auto* zugseite = new QWidget(Seiten);
  auto* zugspalte = new QVBoxLayout(zugseite);
  ZuegeTitel = new QLabel(QStringLiteral("Bitte in der Tabelle ein Kind wählen (Eingabetaste "
                                         "oder Doppelklick)."),
                          zugseite);
  ZuegeTitel->setWordWrap(true);
  zugspalte->addWidget(ZuegeTitel);
  // The eight columns are filled by number in ZuegeZeigen; a column added or moved here must be
  // moved there too.
  Zuege = new QTableWidget(0, 8, zugseite);
  Zuege->setHorizontalHeaderLabels({"Zeit", "Aufgabenart", "Aufgabe", "Antwort", "Richtige Antwort",
                                    "Ergebnis", "Typischer Fehler", "Bedenkzeit"});
  Zuege->setAccessibleName(QStringLiteral("Die Züge des gewählten Kindes"));
  Zuege->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Zuege->setSelectionBehavior(QAbstractItemView::SelectRows);
  Zuege->setSelectionMode(QAbstractItemView::SingleSelection);
  Zuege->setTabKeyNavigation(false);
  Zuege->verticalHeader()->setVisible(false);
  Zuege->setWordWrap(false);
  Zuege->setItemDelegate(new Satzdelegat(Zuege));
  HelleAuswahl(*Zuege);
  ZuegeTitel->setBuddy(Zuege);
  zugspalte->addWidget(Zuege, 1);
  // This has to stay the second tab: ZuegeZeigen switches to it by index 1.
  Seiten->addTab(zugseite, QStringLiteral("&Züge"));

  auto* verlaufseite = new QWidget(Seiten);
  auto* verlaufspalte = new QVBoxLayout(verlaufseite);
  auto* fuer = new QHBoxLayout;
  auto* fuerLabel = new QLabel(QStringLiteral("&Für:"), verlaufseite);
  VerlaufBox = new QComboBox(verlaufseite);
  VerlaufBox->setAccessibleName(QStringLiteral("Verlauf für"));
  fuerLabel->setBuddy(VerlaufBox);
  fuer->addWidget(fuerLabel);
  fuer->addWidget(VerlaufBox);
  fuer->addStretch();
  verlaufspalte->addLayout(fuer);
  Verlauf = new QChartView(verlaufseite);
  Verlauf->setRenderHint(QPainter::Antialiasing);
  Verlauf->setFocusPolicy(Qt::StrongFocus);  // reached by Tab, so a screen reader reads its name
  Verlauf->setAccessibleName(
      QStringLiteral("Diagramm: Anteil richtig und Bedenkzeit (Median) pro Tag"));
  Verlauf->setAccessibleDescription(QStringLiteral("Die einzelnen Züge stehen auf der Seite „Züge“."));
  verlaufspalte->addWidget(Verlauf, 1);
  Seiten->addTab(verlaufseite, QStringLiteral("Ve&rlauf"));

  Zustand = new QLabel(this);
  Zustand->setWordWrap(true);
  spalten->addWidget(Zustand);

  auto* knoepfe = new QHBoxLayout;
  spalten->addLayout(knoepfe);
  ExportKnopf = new QPushButton(QStringLiteral("&CSV exportieren …"), this);
  BerichtKnopf = new QPushButton(QStringLiteral("&PDF-Bericht …"), this);
  SchuelerLoeschenKnopf = new QPushButton(QStringLiteral("Kind &löschen …"), this);
  KlasseLoeschenKnopf = new QPushButton(QStringLiteral("Klasse l&öschen …"), this);
  AelteresKnopf = new QPushButton(QStringLiteral("Älteres &entfernen …"), this);
  auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
  for (QPushButton* k : {ExportKnopf, BerichtKnopf, SchuelerLoeschenKnopf, KlasseLoeschenKnopf,
                         AelteresKnopf, schliessen}) {
    knoepfe->addWidget(k);
  }
  // The date fields are not connected to anything: after a change of dates the table waits for
  // this button, while a change of class reloads at once.
  connect(anzeigen, &QPushButton::clicked, this, [this] { Anzeigen(); });
  connect(KlasseBox, &QComboBox::currentIndexChanged, this, [this] { Anzeigen(); });
  connect(ExportKnopf, &QPushButton::clicked, this, [this] { ExportFragen(); });
  connect(BerichtKnopf, &QPushButton::clicked, this, [this] { BerichtFragen(); });
  connect(DateiKnopf, &QPushButton::clicked, this, [this] { DateiWaehlen(); });
  // Return or a double click on a row (or on its name): the pupil's turns.
  connect(Tabelle, &QAbstractItemView::activated, this,
          [this](const QModelIndex& i) { ZuegeZeigen(i.row()); });
  connect(Tabelle->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
          [this](int zeile) { ZuegeZeigen(zeile); });
  connect(VerlaufBox, &QComboBox::currentIndexChanged, this, [this] { VerlaufZeigen(); });
  // A callable that returns the path for the report, or an empty text when the dialog is
  // cancelled. BerichtFragen asks through it instead of opening the dialog itself.
  BerichtWaehlen = [](QWidget* fenster) {
    return QFileDialog::getSaveFileName(fenster, QStringLiteral("Klassenbericht als PDF speichern"),
                                        QStringLiteral("klassenbericht.pdf"),
                                        QStringLiteral("PDF-Dateien (*.pdf)"));
  };
  connect(SchuelerLoeschenKnopf, &QPushButton::clicked, this, [this] { SchuelerLoeschen(); });
  connect(KlasseLoeschenKnopf, &QPushButton::clicked, this, [this] { KlasseLoeschen(); });
  connect(AelteresKnopf, &QPushButton::clicked, this, [this] { AelteresLoeschen(); });
  connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
  resize(960, 600);

  // Deleting is the server's alone: without one the buttons rest.
  for (QPushButton* k : {SchuelerLoeschenKnopf, KlasseLoeschenKnopf, AelteresKnopf}) {
    k->setEnabled(false);
  }
  // auswertung_ stays null on this path, which is why the methods below test it before use.
  if (server.empty()) {
    Zustand->setText(
        QStringLiteral("In der tessik.cfg ist kein Schulserver eingetragen. Mit "
                       "„Datei öffnen …“ lässt sich das Übungsprotokoll eines "
                       "Kindes aus seiner Datei ansehen."));
    return;
  }
  // The object is kept even when the connection fails. The class box is then empty, and Anzeigen
  // stops at the empty class before it asks the server for anything.
  auswertung_ = std::make_unique<Klassenauswertung>(server);
  if (!auswertung_->Verbunden()) {
    Zustand->setText(QStringLiteral("Der Schulserver ist nicht erreichbar oder lehnt die "
                                    "Anmeldung ab: ") +
                     QString::fromStdString(auswertung_->Fehler()));
    return;
  }
  // Reached with a connection only, so the deleting buttons wake up here and not earlier.
  for (QPushButton* k : {SchuelerLoeschenKnopf, KlasseLoeschenKnopf, AelteresKnopf}) {
    k->setEnabled(true);
  }
  // The first entry added to an empty box changes its index and would start Anzeigen while the
  // list is still being filled. The signals stay blocked to the end of the constructor, hence the
  // explicit call below.
  const QSignalBlocker still(KlasseBox);
  for (const auto& k : auswertung_->Klassen()) KlasseBox->addItem(QString::fromStdString(k));
  if (KlasseBox->count() == 0) {
    Zustand->setText(QStringLiteral("Dieser Anmeldung ist keine Klasse zugeordnet."));
    return;
  }
  Anzeigen();
}

TAuswertung::~TAuswertung() = default;

QString TAuswertung::Klasse() const { return KlasseBox->currentText(); }

// Both days as ISO text, read from the fields at each call. Exports, turns and trend thus follow
// the fields as they stand now, even if the table was built for other dates.
Zeitraum TAuswertung::Spanne() const {
  return {VonFeld->date().toString(Qt::ISODate).toStdString(),
          BisFeld->date().toString(Qt::ISODate).toStdString()};
}

// Loads the cells for the class and dates chosen and rebuilds everything that depends on them:
// table, list of names, trend, turns and head line. It overwrites Zustand, so a caller with a
// message of its own must set it afterwards.
void TAuswertung::Anzeigen() {
  // Emptied before the check for a class, so that without one no old figures remain. clear() drops
  // the headings along with the cells.
  Tabelle->clear();
  Tabelle->setRowCount(0);
  Tabelle->setColumnCount(0);
  if (Klasse().isEmpty()) return;
  const std::string klasse = Klasse().toStdString();
  std::vector<std::string> schueler;
  std::vector<Auswertungszelle> zellen;
  // The file is asked first: once one is open, a server connection that still exists no longer
  // supplies the figures.
  if (datei_) {
    zellen = ZellenAus(DateiZuege());
    for (const auto& z : zellen) {
      // Compares with the last name only, so a person's cells must stand next to each other. Were
      // they split, the name would get two rows and the later one would take all its cells.
      if (schueler.empty() || schueler.back() != z.anmeldung) schueler.push_back(z.anmeldung);
    }
  } else if (auswertung_) {
    // The names are fetched apart from the cells, so a pupil without any turns in the period still
    // has a row.
    schueler = auswertung_->Schueler(klasse);
    zellen = auswertung_->Tabelle(klasse, Spanne());
  }
  // The set gives one column per kind that occurs, ordered by code: cells of kinds 7, 3 and 7 make
  // the columns 3 and 7.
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
  // The size comes before headings and cells, because the table takes labels and items only for
  // rows and columns it already has.
  Tabelle->setColumnCount(static_cast<int>(koepfe.size()));
  Tabelle->setRowCount(static_cast<int>(namen.size()));
  Tabelle->setHorizontalHeaderLabels(koepfe);
  Tabelle->setVerticalHeaderLabels(namen);
  for (const auto& z : zellen) {
    const auto it = zeile.find(z.anmeldung);
    // A cell whose person is not in the list of names is left out. Looking it up with zeile[...]
    // instead would create an entry for row 0 and overwrite another child's cell.
    if (it == zeile.end()) continue;
    auto* zelle = new QTableWidgetItem(Zelltext(z));
    // The report's two lines travel with the cell; BerichtSchreiben reads them back through the
    // same role.
    zelle->setData(kBerichtRolle, Berichtzeilen(z));
    if (z.aufgaben > 0) zelle->setBackground(Farbe(static_cast<double>(z.richtig) / z.aufgaben));
    // The backgrounds are light in every case, so the text is fixed to black and stays readable
    // under a dark colour scheme.
    zelle->setForeground(Qt::black);
    Tabelle->setItem(it->second, spalte[z.art], zelle);
  }
  Tabelle->resizeColumnsToContents();
  // One is written as a word and other numbers as digits: "ein Kind", but "3 Kinder".
  const auto zahl = [](qsizetype n, const char* eins, const char* mehr) {
    return n == 1 ? QString::fromUtf8(eins) : QStringLiteral("%1 ").arg(n) + QString::fromUtf8(mehr);
  };
  {
    // The name chosen is remembered across the refill. If it is gone, findData gives -1 and max
    // turns that into 0, the entry for everyone. With the signals blocked the trend is drawn once,
    // by the call after this block, and not at each change of the box.
    const QString gewaehlt = VerlaufBox->currentData().toString();
    const QSignalBlocker still(VerlaufBox);
    VerlaufBox->clear();
    VerlaufBox->addItem(
        datei_ ? QStringLiteral("alle in der Datei") : QStringLiteral("die ganze Klasse"),
        QString());
    for (const QString& n : namen) VerlaufBox->addItem(n, n);
    VerlaufBox->setCurrentIndex(std::max(0, VerlaufBox->findData(gewaehlt)));
  }
  VerlaufZeigen();
  // The turns listed may belong to a child or a period no longer shown, so the list goes back to
  // its opening request.
  Zuege->setRowCount(0);
  ZuegeTitel->setText(
      QStringLiteral("Bitte in der Tabelle ein Kind wählen (Eingabetaste oder "
                     "Doppelklick)."));
  // Kept in a member, not just in Zustand, because later messages replace the label's text while
  // the report still prints this line under its title.
  kopfzeile_ = QStringLiteral("%1: %2, %3 vom %4 bis %5.")
                   .arg(datei_ ? QStringLiteral("Datei %1").arg(dateiName_)
                               : QStringLiteral("Klasse %1").arg(Klasse()),
                        zahl(namen.size(), "ein Kind", "Kinder"),
                        zahl(koepfe.size(), "eine Aufgabenart", "Aufgabenarten"))
                   .arg(VonFeld->date().toString(QStringLiteral("dd.MM.yyyy")))
                   .arg(BisFeld->date().toString(QStringLiteral("dd.MM.yyyy")));
  Zustand->setText(kopfzeile_);
}

// Writes the turns of the period to datei and reports the outcome in Zustand. With neither a file
// nor a server gut stays false, and the message is that of a failed write.
bool TAuswertung::Exportieren(const QString& datei) {
  bool gut = false;
  if (datei_) {
    // The export pulls its turns through a callback; here they come from memory, already cut to
    // the dates by DateiZuege.
    gut = CsvExportieren(
        [&](const std::function<void(const Zugsatz&)>& zug) {
          for (const Zugsatz& z : DateiZuege()) zug(z);
        },
        QFile::encodeName(datei).toStdString());
  } else if (auswertung_) {
    gut = auswertung_->CsvExportieren(Klasse().toStdString(), Spanne(), datei.toStdString());
  }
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

// Asks two questions: whether to export first, and whether to delete at all. Whatever becomes of
// the first, the second alone decides the result, so the callers must delete only on true.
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
// An empty optional means the deletion failed and shows the server's reason; a count of 0 is a
// success and reads "Gelöscht: 0 Züge."
QString Ergebnistext(const std::optional<long>& zuege, const Klassenauswertung& a) {
  return zuege ? QStringLiteral("Gelöscht: %1 Züge.").arg(*zuege)
               : QStringLiteral("Nicht gelöscht: ") + QString::fromStdString(a.Fehler());
}
}  // namespace

// Deletes the child in the table's current row, after VorDemLoeschen has agreed. An open file
// rules it out, since the rows then show the file's people and not the server's.
void TAuswertung::SchuelerLoeschen() {
  if (!auswertung_ || datei_) return;
  // The current row is -1 while nothing is chosen, for example right after the table was rebuilt.
  const int zeile = Tabelle->currentRow();
  if (zeile < 0 || !Tabelle->verticalHeaderItem(zeile)) {
    Zustand->setText(QStringLiteral("Bitte zuerst ein Kind in der Tabelle wählen."));
    return;
  }
  // The row's heading is the name the server knows the child by. It is copied out here because
  // Anzeigen later deletes the heading.
  const QString name = Tabelle->verticalHeaderItem(zeile)->text();
  // A single arg() fills both places marked %1.
  if (!VorDemLoeschen(QStringLiteral("Sollen „%1“ und alle Züge von „%1“ gelöscht werden?")
                          .arg(name))) {
    return;
  }
  const auto zuege = auswertung_->SchuelerLoeschen(name.toStdString());
  // The table is reloaded before the result is shown: Anzeigen puts its head line into Zustand and
  // would wipe the message.
  Anzeigen();
  Zustand->setText(Ergebnistext(zuege, *auswertung_));
}

void TAuswertung::KlasseLoeschen() {
  if (!auswertung_ || datei_) return;
  if (Klasse().isEmpty()) return;
  if (!VorDemLoeschen(QStringLiteral("Soll die Klasse %1 mit allen ihren Kindern und Zügen "
                                     "gelöscht werden?")
                          .arg(Klasse()))) {
    return;
  }
  const auto zuege = auswertung_->KlasseLoeschen(Klasse().toStdString());
  Anzeigen();
  Zustand->setText(Ergebnistext(zuege, *auswertung_));
}

// The cut-off is the start date of the period; the end date and the class chosen do not limit what
// goes.
void TAuswertung::AelteresLoeschen() {
  if (!auswertung_ || datei_) return;
  const QString tag = VonFeld->date().toString(QStringLiteral("dd.MM.yyyy"));
  if (!VorDemLoeschen(QStringLiteral("Soll alles vor dem %1 gelöscht werden, in allen Klassen?")
                          .arg(tag))) {
    return;
  }
  const auto zuege =
      auswertung_->AelteresLoeschen(VonFeld->date().toString(Qt::ISODate).toStdString());
  Anzeigen();
  Zustand->setText(Ergebnistext(zuege, *auswertung_));
}

// ---------------------------------------------------------------- a pupil's turns, the trend

std::vector<Zugsatz> TAuswertung::DateiZuege() const {
  // The open file's turns within the dates, filtered anew at each call so that a changed date
  // field counts at once. Without a file the list is empty.
  std::vector<Zugsatz> zuege;
  if (!datei_) return zuege;
  const Zeitraum spanne = Spanne();
  for (const Zugsatz& z : *datei_) {
    if (ImZeitraum(z, spanne)) zuege.push_back(z);
  }
  return zuege;
}

// Fills the second tab with the turns of the child in this row and moves the trend and the focus
// along. A row outside the table, or one without a heading, is ignored.
void TAuswertung::ZuegeZeigen(int zeile) {
  if (zeile < 0 || !Tabelle->verticalHeaderItem(zeile)) return;
  const QString name = Tabelle->verticalHeaderItem(zeile)->text();
  std::vector<Zugsatz> zuege;
  if (datei_) {
    for (const Zugsatz& z : DateiZuege()) {
      // Finds the child by text: Person(z) has to read exactly like the row's heading.
      if (Text(Person(z)) == name) zuege.push_back(z);
    }
  } else if (auswertung_) {
    zuege = auswertung_->SchuelerZuege(name.toStdString(), Spanne());
  }
  // Rows that remain keep their old items until setItem replaces them, so the loop has to set all
  // eight columns in every row.
  Zuege->setRowCount(static_cast<int>(zuege.size()));
  for (int r = 0; r < static_cast<int>(zuege.size()); ++r) {
    const Zugsatz& z = zuege[static_cast<std::size_t>(r)];
    // Parsed only to be shown the German way and without seconds. A text that does not fit the
    // pattern gives an invalid time and so an empty cell.
    const QDateTime zeit =
        QDateTime::fromString(Text(Ortszeit(z.zeit)), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Zuege->setItem(r, 0, Zelle(zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
    Zuege->setItem(r, 1, Zelle(ArtName(z.art)));
    // Supplies the three cells for task, answer and right answer together; the table takes them
    // over below.
    const Zugzellen zellen = ZugzellenSetzen(z);
    Zuege->setItem(r, 2, zellen.aufgabe);
    Zuege->setItem(r, 3, zellen.antwort);
    Zuege->setItem(r, 4, zellen.richtig);
    // Three outcomes in an optional: no value means the help was opened, otherwise right or wrong.
    // The test for no value has to come first, since the next one dereferences it.
    Zuege->setItem(r, 5,
                   Zelle(!z.richtig   ? QStringLiteral("Hilfe geöffnet")
                         : *z.richtig ? QStringLiteral("richtig")
                                      : QStringLiteral("falsch")));
    Zuege->setItem(r, 6, Zelle(Text(FehlerSatz(z.art, z.fehler))));
    Zuege->setItem(r, 7, Zelle(Sekunden(z.bedenkzeitMs), Qt::AlignRight));
  }
  Zuege->resizeColumnsToContents();
  Zuege->resizeRowsToContents();
  ZuegeTitel->setText(
      (zuege.size() == 1 ? QStringLiteral("Ein Zug von „%1“") : QStringLiteral("%2 Züge von „%1“"))
          .arg(name)
          .arg(zuege.size()) +
      QStringLiteral(" vom %1 bis %2:")
          .arg(VonFeld->date().toString(QStringLiteral("dd.MM.yyyy")),
               BisFeld->date().toString(QStringLiteral("dd.MM.yyyy"))));
  // The trend follows the pupil chosen.
  const int i = VerlaufBox->findData(name);
  // If this changes the index, the box's signal redraws the trend through VerlaufZeigen. A name
  // not in the list leaves the trend as it is.
  if (i >= 0) VerlaufBox->setCurrentIndex(i);
  Seiten->setCurrentIndex(1);
  Zuege->setFocus();
  // Puts the keyboard on the first turn, so the arrow keys work from there; an empty list has no
  // cell to go to.
  if (Zuege->rowCount() > 0) Zuege->setCurrentCell(0, 0);
}

// Builds a new chart from the daily values, with the share on the left axis and the thinking time
// on the right, and puts it in place of the old one.
void TAuswertung::VerlaufZeigen() {
  // The box's first entry carries an empty text as its data, meaning everyone; the other entries
  // carry the name itself.
  const QString wer = VerlaufBox->currentData().toString();
  std::vector<Tagesverlauf> tage;
  if (datei_) {
    std::vector<Zugsatz> zuege;
    for (const Zugsatz& z : DateiZuege()) {
      if (wer.isEmpty() || Text(Person(z)) == wer) zuege.push_back(z);
    }
    tage = VerlaufAus(zuege);
  } else if (auswertung_ && !Klasse().isEmpty()) {
    tage = auswertung_->Verlauf(Klasse().toStdString(), wer.toStdString(), Spanne());
  }
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Anteil richtig und Bedenkzeit (Median) pro Tag – %1")
                      .arg(VerlaufBox->currentText()));
  chart->setMargins(QMargins(4, 4, 4, 4));
  auto* anteil = new QLineSeries;
  anteil->setName(QStringLiteral("Anteil richtig (%)"));
  auto* zeit = new QLineSeries;
  zeit->setName(QStringLiteral("Bedenkzeit, Median (s)"));
  // The right axis reaches at least one second, so it has a height even when no day has a median.
  double laengste = 1;
  qint64 erster = 0, letzter = 0;
  for (const Tagesverlauf& t : tage) {
    // A day is placed at noon local time, the same hour from which the ends of the axis are
    // counted.
    const qint64 x =
        QDateTime(QDate::fromString(Text(t.tag), Qt::ISODate), QTime(12, 0)).toMSecsSinceEpoch();
    // Takes the first day as the earliest and the last as the latest, so the days must come in
    // ascending order. 0 stands for no point yet.
    if (erster == 0) erster = x;
    letzter = x;
    anteil->append(static_cast<qreal>(x), t.aufgaben ? 100.0 * t.richtig / t.aufgaben : 0.0);
    // A day without a median gets no point on the time line, rather than a false zero; its share
    // is still drawn.
    if (t.medianMs) {
      zeit->append(static_cast<qreal>(x), *t.medianMs / 1000.0);
      laengste = std::max(laengste, *t.medianMs / 1000.0);
    }
  }
  // With no days at all the axis is laid around today, so the chart is empty but has a valid
  // range.
  if (erster == 0)
    erster = letzter = QDateTime(QDate::currentDate(), QTime(12, 0)).toMSecsSinceEpoch();
  for (QLineSeries* s : {anteil, zeit}) {
    // The points are drawn as well, because a single day has no second point to form a line with.
    s->setPointsVisible(true);
    chart->addSeries(s);
  }
  // A day before and after the points, a tick on every noon while the days are few.
  constexpr qint64 kTag = 24LL * 3600 * 1000;
  auto* x = new QDateTimeAxis;
  x->setFormat(QStringLiteral("dd.MM."));
  x->setTitleText(QStringLiteral("Tag"));
  x->setRange(QDateTime::fromMSecsSinceEpoch(erster - kTag),
              QDateTime::fromMSecsSinceEpoch(letzter + kTag));
  // Points from the 10th to the 12th give a range from the 9th to the 13th and 2 + 3 = 5 ticks,
  // one per day. From a span of six days on the count stays at 9, and over longer spans the ticks
  // no longer fall on each day.
  x->setTickCount(static_cast<int>(std::min<qint64>((letzter - erster) / kTag + 3, 9)));
  auto* links = new QValueAxis;
  // Fixed, not fitted to the data, so the trends of different children can be compared by height.
  links->setRange(0, 100);
  links->setLabelFormat(QStringLiteral("%d"));
  links->setTitleText(QStringLiteral("richtig (%)"));
  auto* rechts = new QValueAxis;
  rechts->setRange(0, laengste);
  // Widens the range to round numbers, so it has to follow setRange.
  rechts->applyNiceNumbers();
  rechts->setLabelFormat(QStringLiteral("%.1f"));
  rechts->setTitleText(QStringLiteral("Bedenkzeit (s)"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(links, Qt::AlignLeft);
  chart->addAxis(rechts, Qt::AlignRight);
  // Series and axes must both belong to the chart before they are attached; this is why the loop
  // comes after addSeries and addAxis.
  for (auto [s, y] : {std::pair{anteil, links}, std::pair{zeit, rechts}}) {
    s->attachAxis(x);
    s->attachAxis(y);
  }
  // The view lets go of the chart before: it is deleted here.
  QChart* vorher = Verlauf->chart();
  Verlauf->setChart(chart);
  delete vorher;
}

// ---------------------------------------------------------------- a pupil's own file

bool TAuswertung::DateiOeffnen(const QString& datei) {
  // A file goes through two checks, its first bytes and then a full reading, before anything in
  // the window changes. If either fails, the figures shown stay and only the message in Zustand is
  // new.
  const QString name = QFileInfo(datei).fileName();
  if (!IstSqlite(datei)) {
    Zustand->setText(QStringLiteral("Die Datei „%1“ ist kein Übungsprotokoll.").arg(name));
    return false;
  }
  std::vector<Zugsatz> zuege;
  std::optional<Stoerung> stoerung;
  {
    SqliteSpeicher speicher(QFile::encodeName(datei).toStdString());
    // The turns are copied into a local list, so the store can be closed at the end of the block.
    // Whether reading failed is asked afterwards, when it has run through.
    speicher.AlleZuege([&](const Zugsatz& z) { zuege.push_back(z); });
    stoerung = speicher.NeueStoerung();
  }
  // Turns read before the failure are dropped with the local list; a half-read file is not shown.
  if (stoerung) {
    Zustand->setText(QStringLiteral("Die Datei „%1“ ließ sich nicht lesen: ").arg(name) +
                     Text(StoerungsText(*stoerung)));
    return false;
  }
  // From here on the window works from the file, and nothing below switches it back to the server.
  datei_ = std::move(zuege);
  dateiName_ = name;
  {
    // The file's name becomes the sole entry of the class box. Klasse() is then not empty, which
    // Anzeigen and the questions for export and report require. The signals are blocked so that
    // the table loads once, in the call below.
    const QSignalBlocker still(KlasseBox);
    KlasseBox->clear();
    KlasseBox->addItem(name);
  }
  KlasseBox->setEnabled(false);
  // Goes with the checks for datei_ in the deleting methods: what the window shows is no longer
  // what the server holds.
  for (QPushButton* k : {SchuelerLoeschenKnopf, KlasseLoeschenKnopf, AelteresKnopf}) {
    k->setEnabled(false);
  }
  Anzeigen();
  return true;
}

void TAuswertung::DateiWaehlen() {
  const QString datei = QFileDialog::getOpenFileName(
      this, QStringLiteral("Übungsprotokoll eines Kindes öffnen"), QString(),
      QStringLiteral("Übungsprotokolle (*.sqlite);;Alle Dateien (*)"));
  if (!datei.isEmpty()) DateiOeffnen(datei);
}

// ---------------------------------------------------------------- the class report

bool TAuswertung::BerichtSchreiben(const QString& datei) {
  // Draws the table as it stands on one A4 page: first measures it at its natural size, then
  // chooses the page's orientation and a scale, then draws. It reads the widget's cells and
  // headings and loads nothing itself, so the report matches the screen.
  const QString titel = datei_ ? QStringLiteral("Bericht: %1").arg(dateiName_)
                               : QStringLiteral("Klassenbericht: Klasse %1").arg(Klasse());
  const int zeilen = Tabelle->rowCount();
  const int spalten = Tabelle->columnCount();
  // Used for the writer and for the page sizes computed below; both must agree, or the scale would
  // be worked out in other pixels than those drawn in.
  constexpr int kAufloesung = 300;
  // "Arial" is Liberation Sans, which the program needs anyway (and the worksheets use).
  const QFont gross(QStringLiteral("Arial"), 16, QFont::Bold);
  const QFont normal(QStringLiteral("Arial"), 8);
  QFont fett = normal;
  fett.setBold(true);

  // Writes to a temporary file that replaces datei only at commit(). If anything fails before, an
  // existing report stays as it was.
  QSaveFile ziel(datei);
  bool gut = ziel.open(QIODevice::WriteOnly);
  if (gut) {
    QPdfWriter pdf(&ziel);
    pdf.setResolution(kAufloesung);
    pdf.setTitle(titel);
    pdf.setCreator(QStringLiteral("Telvarin"));
    // The measures in the writer's pixels: its fonts at its resolution.
    const QFontMetricsF fm(normal, &pdf);
    const QFontMetricsF fmFett(fett, &pdf);
    const QFontMetricsF fmGross(gross, &pdf);
    const double rand = fm.height() * 0.3;
    const double zeile = fm.height();

    // The table: the names, then a column per kind as wide as its cells
    // (a kind's name wraps at its words within that, up to twice as wide);
    // every cell in two lines.
    std::vector<double> breiten(static_cast<std::size_t>(spalten) + 1, 0);
    // The heading sets the least width, so the column exists even without any children.
    breiten[0] = fmFett.horizontalAdvance(QStringLiteral("Kind"));
    for (int r = 0; r < zeilen; ++r) {
      if (auto* k = Tabelle->verticalHeaderItem(r)) {
        breiten[0] = std::max(breiten[0], fmFett.horizontalAdvance(k->text()));
      }
    }
    double kopfhoehe = zeile;
    for (int c = 0; c < spalten; ++c) {
      double& b = breiten[static_cast<std::size_t>(c) + 1];
      // The widest first line a cell can have, as the least width of a column; a longer second
      // line widens it below.
      b = fm.horizontalAdvance(QStringLiteral("100 % richtig"));
      for (int r = 0; r < zeilen; ++r) {
        if (auto* i = Tabelle->item(r, c)) {
          for (const QString& t : i->data(kBerichtRolle).toStringList()) {
            b = std::max(b, fm.horizontalAdvance(t));
          }
        }
      }
      // With cells 100 wide, a heading of 150 widens the column to 1.05 · 150 = 157.5 and stays on
      // one line. A heading of 300 gets 200, twice the cells' width, and wraps.
      const QString kopf = Tabelle->horizontalHeaderItem(c)->text();
      // With a little room to spare: the painter's text may come out a bit
      // wider than measured here, and its last word must not fall off.
      b = std::max(b, std::min(2 * b, 1.05 * fmFett.horizontalAdvance(kopf)));
      // Measured a little narrower than the column, so the height allows for a line that wraps
      // earlier when drawn. The tallest heading sets the height for the whole row.
      kopfhoehe = std::max(
          kopfhoehe,
          fmFett.boundingRect(QRectF(0, 0, 0.95 * b, 1e6), Qt::TextWordWrap, kopf).height());
    }
    double gesamt = 0;
    // Adds the margin on both sides to the stored widths themselves while summing, so the drawing
    // below uses the padded widths.
    for (double& b : breiten) gesamt += (b += 2 * rand);
    const double hoehe = 2 * zeile + 2 * rand;
    kopfhoehe += 2 * rand;
    const double tabellenhoehe = kopfhoehe + hoehe * zeilen;

    // Upright or across, whichever shows the table larger; smaller than
    // its natural size where it must, so that the report stays on one page.
    const double oben = fmGross.height() * 1.3 + zeile * 2.5;
    const double fuss = zeile * 3;
    // Returns the scale at which the table fits this orientation and hands back the printable area
    // through seite. A table twice as wide as the area gets at most 0.5; 1.0 as the upper limit
    // keeps a small table from being blown up. The inner max() calls avoid dividing by nearly
    // nothing.
    const auto massFuer = [&](QPageLayout::Orientation lage, QRectF& seite) {
      const QPageLayout layout(QPageSize(QPageSize::A4), lage, QMarginsF(15, 15, 15, 15),
                               QPageLayout::Millimeter);
      // Starts at zero because the painter's origin is the corner inside the margins.
      seite = QRectF(QPointF(0, 0), layout.paintRectPixels(kAufloesung).size());
      return std::min({1.0, seite.width() / std::max(gesamt, 1.0),
                       (seite.height() - oben - fuss) / std::max(tabellenhoehe, 1.0)});
    };
    QRectF hoch, quer;
    const double massHoch = massFuer(QPageLayout::Portrait, hoch);
    const double massQuer = massFuer(QPageLayout::Landscape, quer);
    // Upright wins a tie, as when both scales are 1.0; the small allowance keeps a rounding
    // difference from turning the page.
    const bool querformat = massQuer > massHoch + 1e-9;
    const double mass = querformat ? massQuer : massHoch;
    const QRectF seite = querformat ? quer : hoch;
    // Must be set before the painter begins, as a later change would not apply to the page already
    // started.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                  querformat ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));

    QPainter p(&pdf);
    p.setFont(gross);
    p.drawText(QRectF(0, 0, seite.width(), fmGross.height()), Qt::AlignLeft, titel);
    p.setFont(normal);
    p.drawText(QRectF(0, fmGross.height() * 1.3, seite.width(), zeile * 2),
               Qt::AlignLeft | Qt::TextWordWrap, kopfzeile_);

    // The scale holds for the table alone. The title and head line above and the legend below keep
    // their size, however small the table becomes.
    p.save();
    p.translate(0, oben);
    p.scale(mass, mass);
    // Draws one cell: the ground, the frame, then the text inset by the margin that was added to
    // the widths and heights before.
    auto zelle = [&](double x, double y, double breite, double h, const QStringList& text,
                     const QFont& f, const QColor& grund, int ausrichtung) {
      const QRectF r(x, y, breite, h);
      p.fillRect(r, grund);
      // A pen of width 0 is a hairline whatever the scale, so a table made smaller keeps its
      // rules.
      p.setPen(QPen(Qt::gray, 0));
      p.drawRect(r);
      p.setPen(Qt::black);
      p.setFont(f);
      p.drawText(r.adjusted(rand, rand, -rand, -rand), ausrichtung | Qt::TextWordWrap,
                 text.join(QLatin1Char('\n')));
    };
    const QColor kopf(0xe8, 0xe8, 0xe8);
    const int links = Qt::AlignLeft | Qt::AlignVCenter;
    double x = 0;
    zelle(x, 0, breiten[0], kopfhoehe, {QStringLiteral("Kind")}, fett, kopf,
          Qt::AlignLeft | Qt::AlignBottom);
    x += breiten[0];
    for (int c = 0; c < spalten; ++c) {
      const double b = breiten[static_cast<std::size_t>(c) + 1];
      zelle(x, 0, b, kopfhoehe, {Tabelle->horizontalHeaderItem(c)->text()}, fett, kopf,
            Qt::AlignLeft | Qt::AlignBottom);
      x += b;
    }
    for (int r = 0; r < zeilen; ++r) {
      const double y = kopfhoehe + hoehe * r;
      x = 0;
      zelle(x, y, breiten[0], hoehe, {Tabelle->verticalHeaderItem(r)->text()}, fett, Qt::white,
            links);
      x += breiten[0];
      for (int c = 0; c < spalten; ++c) {
        const double b = breiten[static_cast<std::size_t>(c) + 1];
        // A child without tasks of this kind has no item in the table; the report shows a dash on
        // white there.
        const QTableWidgetItem* i = Tabelle->item(r, c);
        zelle(x, y, b, hoehe, i ? i->data(kBerichtRolle).toStringList() : QStringList{"–"}, normal,
              i ? i->background().color() : QColor(Qt::white), links);
        x += b;
      }
    }
    p.restore();
    // restore() also brought back the earlier font, so the one for the legend is set again
    // explicitly.
    p.setFont(normal);
    p.drawText(QRectF(0, seite.height() - fuss, seite.width(), fuss),
               Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
               QStringLiteral("Jede Zelle: der Anteil richtig, darunter die Zahl der Aufgaben und "
                              "die Bedenkzeit (Median). Die Farbe wiederholt den Anteil: grün ab "
                              "80 %, gelb ab 50 %, rot darunter. Erstellt am %1 mit Telvarin.")
                   .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    // Ends the document explicitly so that a failure is noticed. Painter and writer are gone when
    // the block closes, before ziel is committed.
    gut = p.end();
  }
  // commit() runs only after a successful drawing; otherwise the temporary file is discarded with
  // ziel.
  gut = gut && ziel.commit();
  Zustand->setText(gut ? QStringLiteral("Der Bericht steht in %1.").arg(datei)
                       : QStringLiteral("Die Datei %1 ließ sich nicht schreiben.").arg(datei));
  return gut;
}

void TAuswertung::BerichtFragen() {
  if (Klasse().isEmpty()) return;
  const QString datei = BerichtWaehlen(this);
  if (!datei.isEmpty()) BerichtSchreiben(datei);
}
