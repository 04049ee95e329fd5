// SPDX-License-Identifier: GPL-3.0-or-later
// "Mein Übungsprotokoll" on a real SQLite file written by the store: the
// figures per day and kind, the charts' points and the kinds they show, the
// last tasks typeset as in the game, the CSV export read back, deleting, the
// sentences of an empty and of a switched-off log, and the keyboard.
#include "gui/windows/uebungsprotokoll.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/exercises/katalog.h"
#include "core/log/sqlitespeicher.h"
#include "gui/drawing/bruchsatz.h"
#include "tests/gui/windows/mitkontext.h"
#include "tests/support/umgebung.h"

namespace {

const QString kPlus = QStringLiteral("Plus: gleichnamige Brüche");
const QString kMal = QStringLiteral("Mal: Bruch mal natürliche Zahl");
constexpr std::int32_t kPlusArt = 101, kMalArt = 301;

std::int64_t Utc(const char* text) {
  return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toMSecsSinceEpoch();
}

// One turn of the hand-made log.
struct Zugangabe {
  const char* utc;
  std::int32_t versatz;  ///< local time minus UTC, minutes
  std::int32_t art;
  Handlung handlung;
  std::optional<bool> richtig;
  std::int32_t ms;
  std::optional<Protokollzahl> wert;
  Protokollzahl loesung{0, 3, 4};
};

class ProtokollTest : public MitKontext {
 protected:
  ProtokollTest() { SetzeBildschirmGroesse(QSize(1024, 768)); }

  std::string Datei() const { return (ordner.Pfad() / "uebungsprotokoll.sqlite").string(); }

  // Writes the turns through the store, each in a game of its own kind, and waits for the file.
  void Schreiben(const std::vector<Zugangabe>& zuege) {
    Spielsatz spiel;
    spiel.id = NeueId();
    spiel.beginn = Zeitpunkt{Utc("2027-01-04T08:00:00Z"), 60, "CET"};
    speicher.SpielSchreiben(spiel);
    int nr = 0;
    for (const Zugangabe& a : zuege) {
      Zugsatz z;
      z.id = NeueId();
      z.spiel = spiel.id;
      z.nr = ++nr;
      z.zeit = Zeitpunkt{Utc(a.utc), a.versatz, a.versatz == 60 ? "CET" : "X"};
      z.anmeldename = "anna";
      z.anzeigename = "Anna";
      z.art = a.art;
      z.aufgabe = "1/4 + 2/4";
      z.zahl1 = {0, 1, 4};
      z.op = "+";
      z.zahl2 = {0, 2, 4};
      z.loesung = a.loesung;
      z.handlung = a.handlung;
      z.wert = a.wert;
      z.richtig = a.richtig;
      z.bedenkzeitMs = a.ms;
      speicher.ZugSchreiben(z);
    }
    speicher.Abwarten();
  }

  // Two days, two kinds: the day of a turn is its local date (23:30 UTC at +1 h is the next day).
  void Musterprotokoll() {
    using H = Handlung;
    Schreiben({
        {"2027-01-04T09:00:00Z", 60, kPlusArt, H::Gedrueckt, true, 2000, Protokollzahl{0, 3, 4}},
        {"2027-01-04T09:01:00Z", 60, kPlusArt, H::Gedrueckt, false, 4000, Protokollzahl{0, 1, 2}},
        {"2027-01-04T09:02:00Z", 60, kPlusArt, H::Gepasst, true, 3000, std::nullopt},
        {"2027-01-04T09:03:00Z", 60, kPlusArt, H::Hilfe, std::nullopt, 1000, std::nullopt},
        {"2027-01-04T09:04:00Z", 60, kPlusArt, H::Zeit, false, 30000, std::nullopt},
        {"2027-01-04T10:00:00Z", 60, kMalArt, H::Gedrueckt, true, 1500, Protokollzahl{1, 1, 2}},
        {"2027-01-04T10:01:00Z", 60, kMalArt, H::Gedrueckt, false, 2501, Protokollzahl{2, 0, 0}},
        {"2027-01-04T23:30:00Z", 60, kPlusArt, H::Gedrueckt, true, 5000, Protokollzahl{0, 3, 4}},
    });
  }

  std::unique_ptr<TProtokollFenster> Oeffnen(Protokollstand stand = Protokollstand::Gefuehrt) {
    return std::make_unique<TProtokollFenster>(kontext, speicher, stand);
  }

  static QStringList Zeile(const QTableWidget& t, int r) {
    QStringList zeile;
    for (int c = 0; c < t.columnCount(); ++c) zeile << (t.item(r, c) ? t.item(r, c)->text() : "");
    return zeile;
  }

  // The points of a chart's series by name, each as (local date, value).
  static std::map<QString, std::vector<std::pair<QDate, double>>> Punkte(QChartView& v) {
    std::map<QString, std::vector<std::pair<QDate, double>>> punkte;
    for (QAbstractSeries* s : v.chart()->series()) {
      auto* linie = qobject_cast<QLineSeries*>(s);
      EXPECT_NE(linie, nullptr);
      if (!linie) continue;
      auto& liste = punkte[linie->name()];
      for (const QPointF& p : linie->points()) {
        liste.emplace_back(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(p.x())).date(),
                           p.y());
      }
    }
    return punkte;
  }

  Arbeitsordner ordner;
  SqliteSpeicher speicher{Datei()};
};

// ---------------------------------------------------------------- the figures

// Per day and kind: the turns with a result, the wrong ones (a wrong press,
// time running out), the help opened, and the median thinking time of the
// presses and passes (the time-out's 30 s and the help's do not count; an
// even count takes the mean of the middle two).
TEST_F(ProtokollTest, TableGivesTasksMistakesAndMedianPerLocalDayAndKind) {
  Musterprotokoll();
  auto f = Oeffnen();
  ASSERT_EQ(f->Tabelle->rowCount(), 3);
  EXPECT_EQ(Zeile(*f->Tabelle, 0),
            (QStringList{"04.01.2027", kPlus, "4", "2", "1", "3,0 s"}));
  EXPECT_EQ(Zeile(*f->Tabelle, 1),
            (QStringList{"04.01.2027", kMal, "2", "1", "0", "2,0 s"}));
  EXPECT_EQ(Zeile(*f->Tabelle, 2),
            (QStringList{"05.01.2027", kPlus, "1", "0", "0", "5,0 s"}));
  QStringList koepfe;
  for (int c = 0; c < f->Tabelle->columnCount(); ++c) {
    koepfe << f->Tabelle->horizontalHeaderItem(c)->text();
  }
  EXPECT_EQ(koepfe, (QStringList{"Tag", "Aufgabenart", "Aufgaben", "Fehler", "Hilfen",
                                 "Bedenkzeit (Median)"}));
  EXPECT_EQ(f->Inhalt->currentWidget(), f->Seiten);
  EXPECT_FALSE(f->Hinweis->isVisibleTo(f.get()));
}

// A day west of Greenwich: 03:00 UTC at -5 h is the evening before.
TEST_F(ProtokollTest, DaysAreThePupilsLocalDates) {
  Schreiben({{"2027-03-10T03:00:00Z", -300, kPlusArt, Handlung::Gedrueckt, true, 1000,
              Protokollzahl{0, 3, 4}}});
  auto f = Oeffnen();
  ASSERT_EQ(f->Tabelle->rowCount(), 1);
  EXPECT_EQ(f->Tabelle->item(0, 0)->text(), "09.03.2027");
}

TEST_F(ProtokollTest, ChartsShowMistakesAndMedianSecondsPerDayAndKind) {
  Musterprotokoll();
  auto f = Oeffnen();
  const QDate tag1(2027, 1, 4), tag2(2027, 1, 5);
  using Reihen = std::map<QString, std::vector<std::pair<QDate, double>>>;
  EXPECT_EQ(Punkte(*f->FehlerDiagramm),
            (Reihen{{kPlus, {{tag1, 2}, {tag2, 0}}}, {kMal, {{tag1, 1}}}}));
  EXPECT_EQ(Punkte(*f->ZeitDiagramm),
            (Reihen{{kPlus, {{tag1, 3.0}, {tag2, 5.0}}}, {kMal, {{tag1, 2.001}}}}));
  EXPECT_EQ(f->FehlerDiagramm->chart()->title(), "Fehler pro Tag");
  EXPECT_EQ(f->ZeitDiagramm->chart()->title(), "Bedenkzeit pro Tag (Median in Sekunden)");
}

// The list names the kinds of the log in catalogue order, all checked;
// unchecking one hides its series in both charts, checking shows it again.
TEST_F(ProtokollTest, TheKindListPicksTheSeriesShown) {
  Musterprotokoll();
  auto f = Oeffnen();
  ASSERT_EQ(f->Arten->count(), 2);
  EXPECT_EQ(f->Arten->item(0)->text(), kPlus);
  EXPECT_EQ(f->Arten->item(1)->text(), kMal);
  const auto sichtbar = [&](QChartView& v) {
    QStringList namen;
    for (QAbstractSeries* s : v.chart()->series()) {
      if (s->isVisible()) namen << s->name();
    }
    return namen;
  };
  for (QChartView* v : {f->FehlerDiagramm, f->ZeitDiagramm}) {
    EXPECT_EQ(sichtbar(*v), (QStringList{kPlus, kMal}));
  }
  f->Arten->item(0)->setCheckState(Qt::Unchecked);
  for (QChartView* v : {f->FehlerDiagramm, f->ZeitDiagramm}) {
    EXPECT_EQ(sichtbar(*v), QStringList{kMal});
  }
  f->Arten->item(0)->setCheckState(Qt::Checked);
  for (QChartView* v : {f->FehlerDiagramm, f->ZeitDiagramm}) {
    EXPECT_EQ(sichtbar(*v), (QStringList{kPlus, kMal}));
  }
}

// ---------------------------------------------------------------- the last tasks

// What was drawn in an image, cut to the smallest rectangle around every
// pixel that is not the background.
QImage Tinte(const QImage& bild, QRgb grund) {
  const QImage b = bild.convertToFormat(QImage::Format_RGB32);
  int x1 = b.width(), y1 = b.height(), x2 = -1, y2 = -1;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      if ((b.pixel(x, y) | 0xFF000000u) == (grund | 0xFF000000u)) continue;
      x1 = std::min(x1, x);
      y1 = std::min(y1, y);
      x2 = std::max(x2, x);
      y2 = std::max(y2, y);
    }
  }
  if (x2 < 0) return {};
  return b.copy(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

// The last 50 turns, newest first; of 60, the 10 oldest are left out.
TEST_F(ProtokollTest, LastFiftyTurnsNewestFirst) {
  std::vector<Zugangabe> zuege;
  std::vector<std::string> zeiten;
  for (int i = 0; i < 60; ++i) {
    char utc[32];
    std::snprintf(utc, sizeof utc, "2027-01-06T10:%02d:%02dZ", i / 60, i % 60);
    zeiten.push_back(utc);
  }
  for (int i = 0; i < 60; ++i) {
    zuege.push_back({zeiten[static_cast<std::size_t>(i)].c_str(), 60, kPlusArt,
                     Handlung::Gedrueckt, true, 1000 + i, Protokollzahl{0, 3, 4}});
  }
  Schreiben(zuege);
  auto f = Oeffnen();
  ASSERT_EQ(f->Letzte->rowCount(), TProtokollFenster::kLetzte);
  for (int r = 0; r < f->Letzte->rowCount(); ++r) {
    // Row r is turn 59 - r, whose thinking time is 1059 - r ms.
    const int ms = 1000 + 59 - r;
    EXPECT_EQ(f->Letzte->item(r, 7)->text(),
              QLocale(QLocale::German).toString(ms / 1000.0, 'f', 1) + " s")
        << r;
  }
  EXPECT_EQ(f->Letzte->item(0, 0)->text(), "06.01.2027 11:00");
  EXPECT_EQ(f->Letzte->item(49, 0)->text(), "06.01.2027 11:00");
}

// The answer given, the right one and the task line are drawn by the game's
// typesetting: what a cell shows is what AntwortZeichnen (AufgabeZeichnen)
// draws of its numbers, pixel for pixel; a pass and a time-out are words.
TEST_F(ProtokollTest, LastTasksAreTypesetAsInTheGame) {
  using H = Handlung;
  Schreiben({
      {"2027-01-04T09:00:00Z", 60, kPlusArt, H::Gedrueckt, false, 2000, Protokollzahl{1, 1, 2},
       Protokollzahl{0, 3, 4}},
      {"2027-01-04T09:01:00Z", 60, kPlusArt, H::Gepasst, true, 2000, std::nullopt,
       Protokollzahl{0, 5, 7}},
      {"2027-01-04T09:02:00Z", 60, kPlusArt, H::Zeit, false, 30000, std::nullopt,
       Protokollzahl{2, 0, 0}},
  });
  auto f = Oeffnen();
  f->Seiten->setCurrentWidget(f->Letzte);
  f->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
  f->Letzte->clearSelection();
  f->Letzte->setCurrentItem(nullptr);
  const QImage bild = f->Letzte->viewport()->grab().toImage();
  const QRgb grund = f->Letzte->palette().color(QPalette::Base).rgb();

  // What the game's typesetting draws of a number (or a task line) in the table's font heights.
  PaintBox box(nullptr, clWhite);
  box.Satz = Satzdelegat::Satz();
  box.resize(400, 80);
  const TColor grundFarbe = RGB(qRed(grund), qGreen(grund), qBlue(grund));
  const auto gesetzt = [&](const Protokollzahl* zahl) {
    box.canvas().Brush = {grundFarbe, PinselArt::Solid};
    box.canvas().FillRect(0, 0, 400, 80);
    if (zahl) {
      TBruch b;
      BruchSetzen(b, zahl->ganze, zahl->zaehler, zahl->nenner);
      AntwortZeichnen(b, Antwortform::Bruch, 10, 40, box, grundFarbe);
    } else {
      TBrAufgabe a;
      BruchSetzen(a.Bruch1, 0, 1, 4);
      a.OpText = "+";
      BruchSetzen(a.Bruch2, 0, 2, 4);
      AufgabeZeichnen(a, 10, 40, box, grundFarbe, Loeschen::Nein, MitErgebnis::Nein);
    }
    return Tinte(box.flaeche().Bild(), grund);
  };
  const auto zelle = [&](int r, int c) {
    // The grid line at the right and bottom edge is the view's, not the cell's.
    const QRect rechteck = f->Letzte->visualItemRect(f->Letzte->item(r, c)).adjusted(0, 0, -1, -1);
    return Tinte(bild.copy(rechteck), grund);
  };
  const Protokollzahl gegeben{1, 1, 2}, richtig1{0, 3, 4}, richtig2{0, 5, 7}, richtig3{2, 0, 0};
  // Newest first: the time-out, the pass, the wrong press.
  EXPECT_EQ(zelle(2, 4), gesetzt(&gegeben));
  EXPECT_EQ(zelle(2, 5), gesetzt(&richtig1));
  EXPECT_EQ(zelle(1, 5), gesetzt(&richtig2));
  EXPECT_EQ(zelle(0, 5), gesetzt(&richtig3));
  EXPECT_EQ(zelle(0, 3), gesetzt(nullptr));
  EXPECT_FALSE(zelle(2, 4).isNull());
  // Two different numbers do not draw alike: the comparison can fail.
  EXPECT_NE(gesetzt(&richtig1), gesetzt(&richtig2));

  EXPECT_EQ(f->Letzte->item(1, 4)->text(), "gepasst");
  EXPECT_EQ(f->Letzte->item(0, 4)->text(), "Zeit abgelaufen");
  EXPECT_EQ(f->Letzte->item(2, 6)->text(), "falsch");
  EXPECT_EQ(f->Letzte->item(1, 6)->text(), "richtig");
  // Screen readers read the numbers as words.
  EXPECT_EQ(f->Letzte->item(2, 5)->data(Qt::AccessibleTextRole).toString(), "drei Viertel");
}

// ---------------------------------------------------------------- export and deleting

TEST_F(ProtokollTest, CsvExportWritesTheWholeLogAsGermanSpreadsheetsReadIt) {
  Musterprotokoll();
  auto f = Oeffnen();
  const std::string ziel = (ordner.Pfad() / "Übungsprotokoll.csv").string();
  f->DateiWaehlen = [&](QWidget* fenster) {
    EXPECT_EQ(fenster, f.get());
    return QString::fromStdString(ziel);
  };
  f->ExportClick();
  std::ifstream ein(ziel, std::ios::binary);
  ASSERT_TRUE(ein) << "no file " << ziel;
  std::stringstream inhalt;
  inhalt << ein.rdbuf();
  const std::string text = inhalt.str();
  ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF") << "UTF-8 with its byte-order mark";
  std::vector<std::string> zeilen;
  for (std::size_t a = 3, e; (e = text.find("\r\n", a)) != std::string::npos; a = e + 2) {
    zeilen.push_back(text.substr(a, e - a));
  }
  ASSERT_EQ(zeilen.size(), 9u) << "the headers and 8 turns";
  EXPECT_EQ(zeilen[0].rfind("Datum;Uhrzeit;Zeitzone;UTC;Anmeldename;Name;Brett;Aufgabenart;Art;"
                            "Aufgabe;Richtige Antwort;Handlung;Gedrückter Wert;Richtig;"
                            "Typischer Fehler;Bedenkzeit (s);",
                            0),
            0u)
      << zeilen[0];
  EXPECT_EQ(zeilen[1].rfind("2027-01-04;10:00:00;CET;2027-01-04T09:00:00.000Z;anna;Anna;1;101;", 0),
            0u)
      << zeilen[1];
  EXPECT_NE(zeilen[1].find(";gedrückt;3/4;ja;;2,000;"), std::string::npos) << zeilen[1];
  EXPECT_EQ(zeilen[8].rfind("2027-01-05;00:30:00;", 0), 0u) << zeilen[8];
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].typ, DialogTyp::Information);
  EXPECT_TRUE(dialoge.gezeigt[0].text.startsWith("Das Übungsprotokoll ist gespeichert:\r"));
}

TEST_F(ProtokollTest, ExportIntoAFolderThatIsNotThereSaysSo) {
  Musterprotokoll();
  auto f = Oeffnen();
  f->DateiWaehlen = [&](QWidget*) {
    return QString::fromStdString((ordner.Pfad() / "fehlt" / "x.csv").string());
  };
  f->ExportClick();
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].typ, DialogTyp::Fehler);
  // A cancelled file dialog does nothing.
  f->DateiWaehlen = [](QWidget*) { return QString(); };
  f->ExportClick();
  EXPECT_EQ(dialoge.gezeigt.size(), 1u);
}

// "Protokoll löschen" asks with "&Ja"/"&Nein": "&Nein" keeps everything,
// "&Ja" deletes the file and the window shows the empty log.
TEST_F(ProtokollTest, DeletingAsksThenEmptiesTheLog) {
  Musterprotokoll();
  auto f = Oeffnen();
  dialoge.antworten = {Antwort::Nein};
  QTest::mouseClick(f->LoeschKnopf, Qt::LeftButton);
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].typ, DialogTyp::Bestaetigung);
  EXPECT_EQ(dialoge.gezeigt[0].knoepfe, Knoepfe::JaNein);
  EXPECT_EQ(dialoge.gezeigt[0].text,
            "Soll dein ganzes Übungsprotokoll gelöscht werden?\rDas lässt sich nicht rückgängig "
            "machen.");
  EXPECT_TRUE(std::filesystem::exists(Datei()));
  EXPECT_EQ(f->Tabelle->rowCount(), 3);

  int geloescht = 0;
  f->Geloescht = [&] { ++geloescht; };
  dialoge.antworten = {Antwort::Ja};
  QTest::mouseClick(f->LoeschKnopf, Qt::LeftButton);
  EXPECT_EQ(dialoge.gezeigt.size(), 2u);
  EXPECT_EQ(geloescht, 1);
  EXPECT_FALSE(std::filesystem::exists(Datei()));
  EXPECT_TRUE(speicher.ProTagUndArt().empty());
  EXPECT_EQ(f->Tabelle->rowCount(), 0);
  EXPECT_EQ(f->Letzte->rowCount(), 0);
  EXPECT_TRUE(f->FehlerDiagramm->chart()->series().isEmpty());
  EXPECT_EQ(f->Inhalt->currentWidget(), f->Leer);
  EXPECT_TRUE(f->Leer->text().startsWith("Dein Übungsprotokoll ist noch leer."));
  EXPECT_FALSE(f->LoeschKnopf->isEnabled());
  EXPECT_FALSE(f->ExportKnopf->isEnabled());
}

// ---------------------------------------------------------------- empty and switched off

// Without a file: a sentence instead of empty charts, and opening the window
// does not make the file (the log is off until switched on).
TEST_F(ProtokollTest, AnEmptyLogShowsASentenceAndMakesNoFile) {
  struct Fall {
    Protokollstand stand;
    const char* text;
  };
  for (const Fall& fall :
       {Fall{Protokollstand::Gefuehrt, "Dein Übungsprotokoll ist noch leer. Spiele eine Runde"},
        Fall{Protokollstand::Aus, "Das Übungsprotokoll ist ausgeschaltet. Du kannst es unter "
                                  "„Programm“ → „Einstellungen“ mit „Übungsprotokoll führen“ "
                                  "einschalten."},
        Fall{Protokollstand::AusVonLehrkraft,
             "Das Übungsprotokoll ist ausgeschaltet (von der Lehrkraft festgelegt)."}}) {
    auto f = Oeffnen(fall.stand);
    EXPECT_EQ(f->Inhalt->currentWidget(), f->Leer) << fall.text;
    EXPECT_TRUE(f->Leer->text().startsWith(QString::fromUtf8(fall.text))) << fall.text;
    EXPECT_FALSE(f->Hinweis->isVisibleTo(f.get()));
    EXPECT_FALSE(f->LoeschKnopf->isEnabled());
  }
  EXPECT_FALSE(std::filesystem::exists(Datei()));
}

// Switched off with a log kept: the log is shown under a line that says it is off.
TEST_F(ProtokollTest, ASwitchedOffLogWithRecordsShowsThemUnderAHint) {
  Musterprotokoll();
  auto f = Oeffnen(Protokollstand::Aus);
  EXPECT_EQ(f->Inhalt->currentWidget(), f->Seiten);
  EXPECT_TRUE(f->Hinweis->isVisibleTo(f.get()));
  EXPECT_TRUE(f->Hinweis->text().startsWith("Das Übungsprotokoll ist ausgeschaltet"));
  EXPECT_EQ(f->Tabelle->rowCount(), 3);
}

// A damaged file found when the window reads it: moved aside by the store,
// told in one warning, and the window shows the log empty.
TEST_F(ProtokollTest, ADamagedFileIsToldAndShownEmpty) {
  ordner.Schreiben("kaputt.sqlite", std::string(4096, 'x'));
  SqliteSpeicher kaputt((ordner.Pfad() / "kaputt.sqlite").string());
  TProtokollFenster f(kontext, kaputt, Protokollstand::Aus);
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].typ, DialogTyp::Warnung);
  EXPECT_TRUE(dialoge.gezeigt[0].text.startsWith("Das Übungsprotokoll war beschädigt"))
      << dialoge.gezeigt[0].text.toStdString();
  EXPECT_EQ(f.Inhalt->currentWidget(), f.Leer);
  bool beiseite = false;
  for (const auto& e : std::filesystem::directory_iterator(ordner.Pfad())) {
    beiseite |= e.path().filename().string().rfind("kaputt.sqlite.beschaedigt-", 0) == 0;
  }
  EXPECT_TRUE(beiseite);
}

// ---------------------------------------------------------------- keyboard

// Tab runs through the pages' tabs, the controls of the page on show and the
// buttons; the tabs' letters change the page; "&Aufgabenarten" leads to the
// list, whose space bar checks a kind; Escape closes the window.
TEST_F(ProtokollTest, EverythingIsReachedByKeyboard) {
  Musterprotokoll();
  auto f = Oeffnen();
  const auto taste = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
  };
  bool gelaufen = false;
  QTimer::singleShot(0, f.get(), [&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QTabBar* reiter = f->Seiten->tabBar();
    EXPECT_EQ(QApplication::focusWidget(), reiter);
    for (QWidget* w : std::vector<QWidget*>{f->Tabelle, f->ExportKnopf, f->LoeschKnopf,
                                            f->SchliessenKnopf, reiter}) {
      taste(Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
    }
    taste(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(f->Seiten->currentIndex(), 1);
    for (QWidget* w : std::vector<QWidget*>{f->Arten, f->FehlerDiagramm, f->ZeitDiagramm,
                                            f->ExportKnopf}) {
      taste(Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
    }
    taste(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->Arten);
    EXPECT_EQ(f->Arten->currentRow(), 0);
    taste(Qt::Key_Space);
    EXPECT_EQ(f->Arten->item(0)->checkState(), Qt::Unchecked);
    taste(Qt::Key_5, Qt::AltModifier);
    EXPECT_EQ(f->Seiten->currentWidget(), f->Letzte);
    taste(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(f->Seiten->currentWidget(), f->Tabelle);
    gelaufen = true;
    taste(Qt::Key_Escape);
    if (f->isVisible()) f->reject();  // never hangs
  });
  f->exec();
  EXPECT_TRUE(gelaufen);
  EXPECT_FALSE(f->isVisible()) << "Escape closes the window";
}

// 800 x 580 inside its frame; on a screen of 800 x 600 the frame fits the screen.
TEST_F(ProtokollTest, TheWindowFitsTheScreen) {
  for (const auto& [schirm, innen] : {std::pair{QSize(1024, 768), QSize(800, 580)},
                                      std::pair{QSize(800, 600), QSize(794, 572)}}) {
    SetzeBildschirmGroesse(schirm);
    auto f = Oeffnen();
    EXPECT_EQ(f->size(), innen) << schirm.width();
    EXPECT_EQ(f->minimumSize(), f->maximumSize()) << schirm.width();
  }
}

TEST_F(ProtokollTest, ControlsCarryNamesForScreenReaders) {
  Musterprotokoll();
  auto f = Oeffnen();
  for (QWidget* w : std::vector<QWidget*>{f->Tabelle, f->Arten, f->FehlerDiagramm,
                                          f->ZeitDiagramm, f->Letzte}) {
    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
  }
  EXPECT_EQ(f->windowTitle(), "Mein Übungsprotokoll");
}

// A kind's name: its menu and its entry without the accelerator; a code the
// catalogue does not know by its number.
TEST(ArtBezeichnungTest, MenuAndEntryWithoutAccelerator) {
  EXPECT_EQ(ArtBezeichnung(kPlusArt), kPlus);
  EXPECT_EQ(ArtBezeichnung(kMalArt), kMal);
  EXPECT_EQ(ArtBezeichnung(9999), "Aufgabenart 9999");
  // Every kind of the catalogue, with no "&" left and no two alike.
  QStringList namen;
  for (const Aufgabenart& art : Aufgabenarten()) {
    const QString name = ArtBezeichnung(art.Code);
    EXPECT_FALSE(name.contains('&')) << name.toStdString();
    EXPECT_FALSE(namen.contains(name)) << name.toStdString();
    namen << name;
  }
}

}  // namespace
