// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/uebungsprotokoll.h"

#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <map>

#include "core/exercises/gesprochen.h"
#include "core/exercises/katalog.h"
#include "core/log/csvexport.h"
#include "core/log/sqlitespeicher.h"
#include "gui/drawing/bruchsatz.h"
#include "gui/platform/bildschirm.h"
#include "gui/platform/dialoge.h"
#include "gui/platform/fenster.h"
#include "gui/windows/kontext.h"
#include "gui/windows/protokollschalter.h"

namespace {

/// The outer size, frame and caption included.
constexpr QSize kGroesse(806, 608);

// Shown on the empty page while the log is being kept. Laden picks between this text and the next
// two by stand_.
const QString kLeer = QStringLiteral(
    "Dein Übungsprotokoll ist noch leer. Spiele eine Runde, dann siehst du hier, wie viele "
    "Aufgaben du gerechnet hast, wie viele Fehler du gemacht hast und wie lange du "
    "nachgedacht hast.");
const QString kAus = QStringLiteral(
    "Das Übungsprotokoll ist ausgeschaltet. Du kannst es unter „Programm“ → „Einstellungen“ "
    "mit „Übungsprotokoll führen“ einschalten.");
const QString kAusLehrkraft = QStringLiteral(
    "Das Übungsprotokoll ist ausgeschaltet (von der Lehrkraft festgelegt).");
// Stands above the tables when the log is off but still holds data. Its text never changes; Laden
// only shows or hides the label.
const QString kAusMitDaten = QStringLiteral(
    "Das Übungsprotokoll ist ausgeschaltet: Hier steht, was bis dahin aufgeschrieben wurde.");
// The carriage return separates the two lines of the question, the same line separator the other
// dialog texts use.
const QString kLoeschFrage = QStringLiteral(
    "Soll dein ganzes Übungsprotokoll gelöscht werden?\rDas lässt sich nicht rückgängig machen.");

// A string_view need not end in a null character, so the size is passed along with the pointer.
QString Text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Removes each '&', which marks the shortcut letter in menu texts: "&Programm" becomes "Programm".
// Without this the mark would turn up in table cells and chart labels.
QString OhneKuerzel(std::string_view eintrag) {
  QString text = Text(eintrag);
  text.remove(QLatin1Char('&'));
  return text;
}

// Built on the first call and shared afterwards, so numbers get the German decimal comma whatever
// language the system is set to.
const QLocale& Deutsch() {
  static const QLocale deutsch(QLocale::German, QLocale::Germany);
  return deutsch;
}

// Expects the day as yyyy-MM-dd. A string that does not parse gives an invalid QDate, whose
// toString is empty, so the table cell stays blank.
QDate Datum(const std::string& tag) { return QDate::fromString(Text(tag), Qt::ISODate); }

/// A day on the charts' axis: its noon in local time, so that the label names
/// that day in every time zone.
qint64 TagAufAchse(const QDate& tag) { return QDateTime(tag, QTime(12, 0)).toMSecsSinceEpoch(); }

// Dividing by 1000.0 rather than 1000 keeps the fraction. 1500 ms becomes "1,5 s" and 12340 ms
// becomes "12,3 s".
QString Sekunden(std::int32_t ms) { return Deutsch().toString(ms / 1000.0, 'f', 1) + " s"; }

// Makes a read-only table with no rows yet and one column per heading; the fill methods set the
// row count later. The parent owns it.
QTableWidget* NeueTabelle(QWidget* parent, const QStringList& koepfe) {
  auto* t = new QTableWidget(0, static_cast<int>(koepfe.size()), parent);
  t->setHorizontalHeaderLabels(koepfe);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setTabKeyNavigation(false);  // Tab leaves the table; arrows move inside
  t->verticalHeader()->setVisible(false);
  t->setWordWrap(false);
  return t;
}

// The caller must hand the item to a table with setItem, which takes ownership. Vertical centring
// is added here, so callers name only the horizontal side.
QTableWidgetItem* Zelle(const QString& text, Qt::Alignment ausrichtung = Qt::AlignLeft) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(ausrichtung | Qt::AlignVCenter);
  return item;
}

// The chart is created without a parent; it gets its owner when DiagrammeFuellen hands it to a
// view with setChart.
QChart* NeuesDiagramm(const QString& titel) {
  auto* chart = new QChart;
  chart->setTitle(titel);
  // The list beside the charts names the kinds in their colours.
  chart->legend()->hide();
  chart->setMargins(QMargins(4, 4, 4, 4));
  return chart;
}

}  // namespace

// Gives the one label used for a kind throughout the window: table cells, series names and the
// list of kinds. It joins the menu's text and the entry's text with a colon. A code the catalogue
// does not know still gets a distinct label, such as "Aufgabenart 99", so old or foreign entries
// remain readable. ArtUmschalten finds series by this label, so it must give the same result for
// the same code each time.
QString ArtBezeichnung(std::int32_t code) {
  const Aufgabenart* art = ArtZuCode(code);
  if (!art) return QStringLiteral("Aufgabenart ") + QString::number(code);
  for (const Menuetitel& m : Menues()) {
    if (m.menue == art->menue) return OhneKuerzel(m.Text) + ": " + OhneKuerzel(art->Eintrag);
  }
  // Reached only if no menu title matches the kind's menu; the entry's text then stands alone.
  return OhneKuerzel(art->Eintrag);
}

// ---------------------------------------------------------------- the window

TProtokollFenster::TProtokollFenster(Kontext& kontext, Protokollspeicher& speicher,
                                     Protokollstand stand, QWidget* parent)
    : QDialog(parent), kontext_(kontext), speicher_(speicher), stand_(stand) {
  setObjectName(QStringLiteral("Uebungsprotokoll"));
  setWindowTitle(QStringLiteral("Mein Übungsprotokoll"));
  FensterEinrichten(*this, Fensterart::Dialog);
  // Its frame fits a small screen (800 x 600) too, centred on a larger one.
  const QSize schirm = BildschirmGroesse();
  // On an 800 x 600 screen the outer size shrinks from 806 x 608 to 800 x 600 and the position
  // becomes (0, 0). On 1920 x 1080 the size stays and the position is (557, 236).
  const QSize aussen = kGroesse.boundedTo(schirm);
  // setFixedSize counts without the frame, so the outer size is converted to the client size
  // first.
  setFixedSize(ClientGroesse(aussen));
  SetzePlatz(*this, QPoint((schirm.width() - aussen.width()) / 2,
                           (schirm.height() - aussen.height()) / 2));

  auto* spalte = new QVBoxLayout(this);
  Hinweis = new QLabel(kAusMitDaten, this);
  Hinweis->setObjectName(QStringLiteral("Hinweis"));
  Hinweis->setWordWrap(true);
  spalte->addWidget(Hinweis);

  // Holds two pages, of which one is visible at a time: the label Leer for a log without data, and
  // the tabs for one with data. Laden switches between them.
  Inhalt = new QStackedWidget(this);
  spalte->addWidget(Inhalt, 1);
  Leer = new QLabel(Inhalt);
  Leer->setObjectName(QStringLiteral("Leer"));
  Leer->setWordWrap(true);
  Leer->setAlignment(Qt::AlignCenter);
  Leer->setMargin(60);
  QFont gross = Leer->font();
  gross.setPointSize(gross.pointSize() + 3);
  Leer->setFont(gross);
  Inhalt->addWidget(Leer);

  Seiten = new QTabWidget(Inhalt);
  Seiten->setObjectName(QStringLiteral("Seiten"));
  Inhalt->addWidget(Seiten);

  // Per day and kind.
  Tabelle = NeueTabelle(Seiten, {"Tag", "Aufgabenart", "Aufgaben", "Fehler", "Hilfen",
                                 "Bedenkzeit (Median)"});
  Tabelle->setObjectName(QStringLiteral("Tabelle"));
  Tabelle->setAccessibleName(QStringLiteral("Aufgaben, Fehler und Bedenkzeit pro Tag und Aufgabenart"));
  Tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Overrides the mode just set for all columns: the kind's name takes the width left over, while
  // the others stay as wide as their contents.
  Tabelle->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  Tabelle->verticalHeader()->setDefaultSectionSize(Tabelle->fontMetrics().height() + 8);
  Seiten->addTab(Tabelle, QStringLiteral("&Tabelle"));

  // The charts, with the kinds to show.
  auto* diagramme = new QWidget(Seiten);
  auto* zeile = new QHBoxLayout(diagramme);
  auto* links = new QVBoxLayout;
  auto* artenTitel = new QLabel(QStringLiteral("&Aufgabenarten:"), diagramme);
  Arten = new QListWidget(diagramme);
  Arten->setObjectName(QStringLiteral("Arten"));
  Arten->setAccessibleName(QStringLiteral("Aufgabenarten in den Diagrammen"));
  // The shortcut letter in the label moves the focus to the list, since a label cannot take it
  // itself.
  artenTitel->setBuddy(Arten);
  Arten->setFixedWidth(230);
  links->addWidget(artenTitel);
  links->addWidget(Arten, 1);
  zeile->addLayout(links);
  auto* rechts = new QVBoxLayout;
  // Builds both chart views alike and stacks them with equal height. Each view starts with an
  // empty chart, which DiagrammeFuellen replaces.
  const auto ansicht = [&](const QString& name, const QString& zugang) {
    auto* v = new QChartView(diagramme);
    v->setObjectName(name);
    v->setRenderHint(QPainter::Antialiasing);
    v->setFocusPolicy(Qt::StrongFocus);  // reached by Tab, so a screen reader reads its name
    v->setAccessibleName(zugang);
    v->setAccessibleDescription(QStringLiteral("Die Zahlen stehen auch auf der Seite „Tabelle“."));
    rechts->addWidget(v, 1);
    return v;
  };
  FehlerDiagramm = ansicht(QStringLiteral("FehlerDiagramm"), QStringLiteral("Diagramm: Fehler pro Tag"));
  ZeitDiagramm = ansicht(QStringLiteral("ZeitDiagramm"),
                         QStringLiteral("Diagramm: Bedenkzeit pro Tag, Median in Sekunden"));
  zeile->addLayout(rechts, 1);
  Seiten->addTab(diagramme, QStringLiteral("&Diagramme"));
  // itemChanged fires for any change to an item, not just its check mark. DiagrammeFuellen
  // therefore blocks the list's signals while it fills it. The code travels in the item's user
  // data, because the row number says nothing about the kind.
  connect(Arten, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    ArtUmschalten(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
  });

  // The last tasks.
  Letzte = NeueTabelle(Seiten, {"Zeit", "Name", "Aufgabenart", "Aufgabe", "Antwort",
                                "Richtige Antwort", "Ergebnis", "Bedenkzeit"});
  Letzte->setObjectName(QStringLiteral("Letzte"));
  Letzte->setAccessibleName(QStringLiteral("Die letzten 50 Aufgaben, die neueste zuerst"));
  // The delegate is a child of the table, because setItemDelegate does not take ownership.
  Letzte->setItemDelegate(new Satzdelegat(Letzte));
  // The typesetting draws black: a light selection keeps it readable.
  HelleAuswahl(*Letzte);
  Seiten->addTab(Letzte, QStringLiteral("Letzte &50 Aufgaben"));

  auto* knoepfe = new QHBoxLayout;
  ExportKnopf = new QPushButton(QStringLiteral("&CSV-Export …"), this);
  ExportKnopf->setObjectName(QStringLiteral("ExportKnopf"));
  LoeschKnopf = new QPushButton(QStringLiteral("Protokoll &löschen"), this);
  LoeschKnopf->setObjectName(QStringLiteral("LoeschKnopf"));
  SchliessenKnopf = new QPushButton(QStringLiteral("&Schließen"), this);
  SchliessenKnopf->setObjectName(QStringLiteral("SchliessenKnopf"));
  knoepfe->addWidget(ExportKnopf);
  knoepfe->addWidget(LoeschKnopf);
  knoepfe->addStretch(1);
  knoepfe->addWidget(SchliessenKnopf);
  spalte->addLayout(knoepfe);
  // Push buttons in a QDialog are auto-default, so Enter pressed in a table or list could trigger
  // one of them, for instance the export. Switching this off means a button has to be chosen
  // deliberately.
  for (QPushButton* k : {ExportKnopf, LoeschKnopf, SchliessenKnopf}) k->setAutoDefault(false);
  connect(ExportKnopf, &QPushButton::clicked, this, &TProtokollFenster::ExportClick);
  connect(LoeschKnopf, &QPushButton::clicked, this, &TProtokollFenster::LoeschClick);
  connect(SchliessenKnopf, &QPushButton::clicked, this, &QDialog::accept);

  // The tab order is the order of creation: the pages' tabs, the controls of
  // the page on show, the buttons.

  DateiWaehlen = [](QWidget* fenster) {
    // The default way to ask for the file; being a member, it can be replaced by another function.
    // A cancelled dialog returns an empty string, which ExportClick takes as a reason to stop.
    return QFileDialog::getSaveFileName(fenster, QStringLiteral("Übungsprotokoll exportieren"),
                                        QDir::home().filePath(QStringLiteral("Übungsprotokoll.csv")),
                                        QStringLiteral("CSV-Dateien (*.csv)"));
  };

  // Must come after all the controls exist, since it fills or switches nearly every one of them.
  // It can also show a message before the window itself is visible.
  Laden();
  Seiten->setFocus();
}

TProtokollFenster::~TProtokollFenster() = default;

// Reads the storage afresh and rebuilds all pages from it; called once at creation and again after
// a confirmed deletion. Both queries run before anything is shown, so the empty page appears only
// if neither days nor single tasks were found.
void TProtokollFenster::Laden() {
  const std::vector<Tageswert> werte = speicher_.ProTagUndArt();
  const std::vector<Zugsatz> zuege = speicher_.LetzteZuege(kLetzte);
  const bool leer = werte.empty() && zuege.empty();
  TabelleFuellen(werte);
  DiagrammeFuellen(werte);
  LetzteFuellen(zuege);

  const bool gefuehrt = stand_ == Protokollstand::Gefuehrt;
  // The hint explains old data in a log that is switched off. With no data, the empty page already
  // gives the reason, so the hint would say it twice.
  Hinweis->setVisible(!gefuehrt && !leer);
  Leer->setText(gefuehrt ? kLeer : stand_ == Protokollstand::Aus ? kAus : kAusLehrkraft);
  Inhalt->setCurrentWidget(leer ? static_cast<QWidget*>(Leer) : Seiten);
  ExportKnopf->setEnabled(!leer);
  LoeschKnopf->setEnabled(!leer);
  if (leer && (ExportKnopf->hasFocus() || LoeschKnopf->hasFocus())) SchliessenKnopf->setFocus();

  // What went wrong with the file while reading it (a damaged file moved
  // aside): the program's own log tells it once per run, as after a game.
  if (&speicher_ == kontext_.Uebungsprotokoll.get()) {
    ProtokollstoerungZeigen(kontext_);
  } else if (auto stoerung = speicher_.NeueStoerung()) {
    // A storage opened just for this window has no other place to report its trouble, so the
    // message comes from here. NeueStoerung returns nothing when there is none to tell.
    kontext_.Dialogdienst().TypDialog(DialogTyp::Warnung, Text(StoerungsText(*stoerung)),
                                      Knoepfe::Ok, std::nullopt);
  }
}

void TProtokollFenster::TabelleFuellen(const std::vector<Tageswert>& werte) {
  // The rows must exist before setItem is called, because a cell outside the table is not
  // accepted. On a second reading this also drops surplus rows.
  Tabelle->setRowCount(static_cast<int>(werte.size()));
  const Qt::Alignment rechts = Qt::AlignRight;
  for (int r = 0; r < static_cast<int>(werte.size()); ++r) {
    const Tageswert& w = werte[static_cast<std::size_t>(r)];
    Tabelle->setItem(r, 0, Zelle(Datum(w.tag).toString(QStringLiteral("dd.MM.yyyy"))));
    Tabelle->setItem(r, 1, Zelle(ArtBezeichnung(w.art)));
    Tabelle->setItem(r, 2, Zelle(QString::number(w.aufgaben), rechts));
    Tabelle->setItem(r, 3, Zelle(QString::number(w.fehler), rechts));
    Tabelle->setItem(r, 4, Zelle(QString::number(w.hilfen), rechts));
    // Without a median the cell shows a dash instead of a misleading "0,0 s".
    Tabelle->setItem(r, 5, Zelle(w.medianMs ? Sekunden(*w.medianMs) : QStringLiteral("–"), rechts));
  }
  // Relies on the storage delivering the days in ascending order, with the newest last.
  if (!werte.empty()) Tabelle->scrollToBottom();  // the latest days in view
}

void TProtokollFenster::DiagrammeFuellen(const std::vector<Tageswert>& werte) {
  // The kinds in the log, in the catalogue's order (unknown codes after them).
  std::vector<std::int32_t> codes;
  // Collects each code once, in order of first appearance; the sort below settles the final order.
  for (const Tageswert& w : werte) {
    if (std::find(codes.begin(), codes.end(), w.art) == codes.end()) codes.push_back(w.art);
  }
  const auto platz = [](std::int32_t code) {
    std::size_t i = 0;
    for (const Aufgabenart& art : Aufgabenarten()) {
      if (art.Code == code) return i;
      ++i;
    }
    // After the loop, i is the size of the catalogue, so an unknown code lands behind the known
    // ones, ordered by its number. With 30 kinds, code 99 would get place 129.
    return i + static_cast<std::size_t>(code);
  };
  std::sort(codes.begin(), codes.end(),
            [&](std::int32_t a, std::int32_t b) { return platz(a) < platz(b); });

  QChart* fehler = NeuesDiagramm(QStringLiteral("Fehler pro Tag"));
  QChart* zeit = NeuesDiagramm(QStringLiteral("Bedenkzeit pro Tag (Median in Sekunden)"));
  // Holds two series per kind, the first for mistakes and the second for thinking time. The charts
  // take ownership of them further down; the map only keeps the pointers for the steps in between.
  std::map<std::int32_t, std::pair<QLineSeries*, QLineSeries*>> reihen;
  for (std::int32_t code : codes) {
    auto* f = new QLineSeries;
    auto* z = new QLineSeries;
    for (QLineSeries* s : {f, z}) {
      s->setName(ArtBezeichnung(code));
      // A line needs two points to be drawn, so a kind practised on a single day would be
      // invisible without the markers.
      s->setPointsVisible(true);
    }
    reihen[code] = {f, z};
  }
  // Zero in erster means that no day has been seen yet.
  qint64 erster = 0, letzter = 0;
  // Both maxima start at 1 so that the axes keep some height even if there are no mistakes or only
  // very short times.
  int meisteFehler = 1;
  double laengste = 1;
  for (const Tageswert& w : werte) {
    const qint64 x = TagAufAchse(Datum(w.tag));
    if (erster == 0 || x < erster) erster = x;
    letzter = std::max(letzter, x);
    // The loop above made an entry for each kind in werte, so this lookup never inserts a pair of
    // null pointers.
    auto& [f, z] = reihen[w.art];
    // A day without counted tasks gets no point, since a zero would look like a day without
    // mistakes.
    if (w.aufgaben > 0) {
      f->append(static_cast<qreal>(x), w.fehler);
      meisteFehler = std::max(meisteFehler, w.fehler);
    }
    if (w.medianMs) {
      z->append(static_cast<qreal>(x), *w.medianMs / 1000.0);
      laengste = std::max(laengste, *w.medianMs / 1000.0);
    }
  }
  // Half a day is added at either end of the date axis. As the points lie at noon, the axis runs
  // from about midnight before the first day to midnight after the last, and a log of a single day
  // still has a range of 24 hours.
  constexpr qint64 kHalberTag = 12LL * 3600 * 1000;
  for (auto [chart, oben, format] : {std::tuple{fehler, double(meisteFehler), "%d"},
                                     std::tuple{zeit, laengste, "%.1f"}}) {
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd.MM."));
    x->setTitleText(QStringLiteral("Tag"));
    x->setRange(QDateTime::fromMSecsSinceEpoch(erster - kHalberTag),
                QDateTime::fromMSecsSinceEpoch(letzter + kHalberTag));
    auto* y = new QValueAxis;
    // The extra unit keeps the highest point off the upper edge. With at most 3 mistakes the range
    // is 0 to 4, and the 5 ticks set below fall on 0, 1, 2, 3 and 4.
    y->setRange(0, chart == fehler ? oben + 1 : oben);
    y->setLabelFormat(QString::fromLatin1(format));
    if (chart == fehler) {
      // Whole numbers of mistakes: a tick per mistake up to 10, else nice steps.
      y->setTickCount(meisteFehler < 10 ? meisteFehler + 2 : 6);
      if (meisteFehler > 10) y->applyNiceNumbers();
    } else {
      y->applyNiceNumbers();
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
  }
  // A series has to belong to the chart before it can be attached to that chart's axes, so
  // addSeries comes first. Adding also gives the series its colour from the chart's theme. Both
  // charts receive the kinds in the same order, so a kind has the same colour in each.
  for (std::int32_t code : codes) {
    auto [f, z] = reihen[code];
    for (auto [chart, s] : {std::pair{fehler, f}, std::pair{zeit, z}}) {
      chart->addSeries(s);
      for (QAbstractAxis* achse : chart->axes()) s->attachAxis(achse);
    }
  }
  // A view owns its chart but only lets go of the one before (the empty one it
  // was made with, or the last reading's): that one is deleted here.
  for (auto [ansicht, chart] : {std::pair{FehlerDiagramm, fehler}, std::pair{ZeitDiagramm, zeit}}) {
    QChart* vorher = ansicht->chart();
    ansicht->setChart(chart);
    delete vorher;
  }

  // Filling the list would otherwise emit itemChanged for half-finished items and call
  // ArtUmschalten with a check mark not yet set. The block lasts until the method returns.
  QSignalBlocker sperre(Arten);
  Arten->clear();
  for (std::int32_t code : codes) {
    auto* item = new QListWidgetItem(ArtBezeichnung(code), Arten);
    item->setData(Qt::UserRole, code);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    // New series are visible, so each box starts ticked. Reloading therefore brings back kinds
    // that had been hidden.
    item->setCheckState(Qt::Checked);
    QPixmap farbe(14, 14);
    // The colour is read only now, because the series gets it when it is added to the chart. The
    // mistakes series stands for both charts.
    farbe.fill(reihen[code].first->color());
    item->setIcon(QIcon(farbe));
  }
  if (Arten->count() > 0) Arten->setCurrentRow(0);
}

// Hides or shows the kind's line in both charts at once. The series carry no code, so they are
// matched by the label they were named with. The axes keep their ranges, which makes the remaining
// lines stay in place.
void TProtokollFenster::ArtUmschalten(std::int32_t code, bool sichtbar) {
  const QString name = ArtBezeichnung(code);
  for (QChartView* v : {FehlerDiagramm, ZeitDiagramm}) {
    for (QAbstractSeries* s : v->chart()->series()) {
      if (s->name() == name) s->setVisible(sichtbar);
    }
  }
}

void TProtokollFenster::LetzteFuellen(const std::vector<Zugsatz>& zuege) {
  Letzte->setRowCount(static_cast<int>(zuege.size()));
  const Qt::Alignment rechts = Qt::AlignRight;
  for (int r = 0; r < static_cast<int>(zuege.size()); ++r) {
    const Zugsatz& z = zuege[static_cast<std::size_t>(r)];
    // The stored time is converted to local time as text and parsed again to display it the German
    // way, without the seconds.
    const QDateTime zeit =
        QDateTime::fromString(Text(Ortszeit(z.zeit)), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Letzte->setItem(r, 0, Zelle(zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
    Letzte->setItem(r, 1, Zelle(Text(z.anzeigename)));
    Letzte->setItem(r, 2, Zelle(ArtBezeichnung(z.art)));

    // Supplies the three cells for task, answer and right answer, which the table's delegate
    // draws; setItem hands them over to the table.
    const Zugzellen zellen = ZugzellenSetzen(z);
    Letzte->setItem(r, 3, zellen.aufgabe);
    Letzte->setItem(r, 4, zellen.antwort);
    Letzte->setItem(r, 5, zellen.richtig);

    // z.richtig has three states, and its presence has to be tested before its value: empty means
    // that help was opened, otherwise true or false tells whether the answer was right.
    const QString ergebnis = !z.richtig ? QStringLiteral("Hilfe geöffnet")
                             : *z.richtig ? QStringLiteral("richtig")
                                          : QStringLiteral("falsch");
    Letzte->setItem(r, 6, Zelle(ergebnis));
    Letzte->setItem(r, 7, Zelle(Sekunden(z.bedenkzeitMs), rechts));
  }
  // Widths and heights are measured from the finished cells, so this has to follow the loop.
  // Afterwards the column of kinds takes up the remaining width.
  Letzte->resizeColumnsToContents();
  Letzte->resizeRowsToContents();
  Letzte->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

void TProtokollFenster::ExportClick() {
  const QString datei = DateiWaehlen(this);
  if (datei.isEmpty()) return;
  // The name is converted to the encoding the file system expects, so that umlauts, as in the
  // suggested file name, survive.
  if (CsvExportieren(speicher_, QFile::encodeName(datei).toStdString())) {
    kontext_.Dialogdienst().TypDialog(
        DialogTyp::Information,
        QStringLiteral("Das Übungsprotokoll ist gespeichert:\r") + QDir::toNativeSeparators(datei),
        Knoepfe::Ok, std::nullopt);
  } else {
    kontext_.Dialogdienst().TypDialog(
        DialogTyp::Fehler,
        QStringLiteral("Das Übungsprotokoll konnte nicht in die Datei\r") +
            QDir::toNativeSeparators(datei) +
            QStringLiteral("\rgeschrieben werden. Wähle bitte einen anderen Ordner."),
        Knoepfe::Ok, std::nullopt);
  }
}

void TProtokollFenster::LoeschClick() {
  // Anything other than a clear yes, including closing the question, leaves the log untouched.
  if (kontext_.Dialogdienst().TypDialog(DialogTyp::Bestaetigung, kLoeschFrage, Knoepfe::JaNein,
                                        std::nullopt) != Antwort::Ja) {
    return;
  }
  if (!speicher_.Loeschen()) {
    kontext_.Dialogdienst().TypDialog(
        DialogTyp::Fehler,
        QStringLiteral("Das Übungsprotokoll konnte nicht gelöscht werden.\rBitte die Lehrkraft, "
                       "die Rechte der Datei zu prüfen."),
        Knoepfe::Ok, std::nullopt);
  } else if (Geloescht) {
    // Lets the window's owner react to the deletion; the title window switches a kept log on again
    // here. It runs before Laden, so the reading below sees the state the owner leaves behind. The
    // callback may be unset.
    Geloescht();
  }
  // Runs after a failed deletion too, so the window shows what the storage really holds.
  Laden();
}
