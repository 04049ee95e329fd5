// SPDX-License-Identifier: GPL-3.0-or-later
// The title window with the real game and settings windows: caption and
// players' names from the login, place and size, the picture, the whole menu,
// and what each entry starts. Modal showings go through the window's seam, so
// a test sees which window was shown, in what state, and in what order.
#include "gui/windows/titelbild.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <map>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/config/konfiguration.h"
#include "core/exercises/katalog.h"
#include "core/game/spielwerte.h"
#include "core/log/sqlitespeicher.h"
#include "gui/platform/bildschirm.h"
#include "gui/platform/jpegbild.h"
#include "gui/platform/palette.h"
#include "gui/windows/auswertung.h"
#include "gui/windows/bingospiel.h"
#include "gui/windows/einstellungen.h"
#include "gui/windows/protokollschalter.h"
#include "gui/windows/uebungsprotokoll.h"
#include "tests/gui/windows/mitkontext.h"
#include "tests/support/schulserver.h"
#include "tests/support/umgebung.h"

namespace {

const QString kKuerzfrage =
    QStringLiteral("Sollen die Ergebnisse gekürzt werden?\rDie Aufgaben werden dadurch schwerer!");
const QString kPizzaText = QStringLiteral("Wie viel Pizza wurde schon gegessen?");

// What the game window looked like when it was shown modally.
struct Spielstart {
  QString caption;
  std::int32_t art;
  bool kuerzen;
  bool titelSichtbar;
};

class TitelTest : public MitKontext {
 protected:
  TitelTest() { SetzeBildschirmGroesse(QSize(1024, 768)); }
  ~TitelTest() override {
    fenster.clear();
    einstellungen.reset();
    spiel.reset();
    titel.reset();
  }

  // As at start-up: title window, game window, settings window, in this order.
  void Erzeugen() {
    titel = std::make_unique<TTitelBild>(kontext);
    spiel = std::make_unique<TBingoForm>(kontext);
    einstellungen = std::make_unique<TEinstell>(kontext);
    titel->SetzeFenster(spiel.get(), einstellungen.get());
    spiel->SetzeTitelfenster(titel.get());
    titel->DialogModal = [this](QDialog& dialog) {
      if (&dialog == einstellungen.get()) {
        fenster.push_back(QStringLiteral("Einstellungen"));
        return;
      }
      if (auto* protokoll = dynamic_cast<TProtokollFenster*>(&dialog)) {
        fenster.push_back(protokoll->Inhalt->currentWidget() == protokoll->Leer
                              ? QStringLiteral("Protokoll: ") + protokoll->Leer->text()
                              : QStringLiteral("Protokoll: %1 Zeilen")
                                    .arg(protokoll->Tabelle->rowCount()));
        return;
      }
      ASSERT_EQ(&dialog, spiel.get());
      fenster.push_back(QStringLiteral("Spiel"));
      starts.push_back(
          {spiel->windowTitle(), Einst.Aufgabenart, Einst.ErgebnisKuerzen, titel->isVisible()});
      spiel->close();  // "&Ende": the game window shows the title window again
    };
    // Messages join the order of windows.
    dialoge.waehrend = [this](const AufgezeichneterDialog& d) { fenster.push_back(d.text); };
  }

  void Waehlen(const char* eintrag) {
    QAction* aktion = titel->menuBar()->findChild<QAction*>(QString::fromUtf8(eintrag));
    ASSERT_NE(aktion, nullptr) << eintrag;
    aktion->trigger();
  }

  // The menu, one line per title, entry and separator ("-"), with its object name.
  QStringList Menuebaum() const {
    QStringList baum;
    const auto zeile = [](const QAction* a, const QString& name) {
      return (a->isSeparator() ? QStringLiteral("-") : a->text()) + ' ' + name;
    };
    for (const QAction* oben : titel->menuBar()->actions()) {
      if (QMenu* menue = oben->menu()) {
        baum << zeile(oben, menue->objectName());
        for (const QAction* a : menue->actions()) baum << "  " + zeile(a, a->objectName());
      } else {
        baum << zeile(oben, oben->objectName());
      }
    }
    return baum;
  }

  // The teacher's file, as start-up reads it before the windows are made.
  void Lehrkraft(std::string_view datei) {
    ordner.Schreiben("tessik.cfg", datei);
    kontext.Lehrkraft = VorgabenLesen("tessik.cfg", KatalogVerzeichnis());
  }

  int Kuerzfragen() const {
    int n = 0;
    for (const auto& d : dialoge.gezeigt) {
      const bool frage = d.art == AufgezeichneterDialog::Art::TypDialog &&
                         d.typ == DialogTyp::Bestaetigung && d.text == kKuerzfrage &&
                         d.knoepfe == Knoepfe::JaNein;
      n += frage;
    }
    return n;
  }

  Arbeitsordner ordner;
  Umgebung login{"LOGINNAME", nullptr};
  std::unique_ptr<TTitelBild> titel;
  std::unique_ptr<TBingoForm> spiel;
  std::unique_ptr<TEinstell> einstellungen;
  std::vector<QString> fenster;  ///< modal windows and messages, in the order shown
  std::vector<Spielstart> starts;
};

// ---------------------------------------------------------------- creation

TEST_F(TitelTest, CaptionCarriesTheLoginNameAndATrailingSpaceWithoutOne) {
  Erzeugen();
  EXPECT_EQ(titel->windowTitle(), "Telvarin v1.0 ");
  EXPECT_EQ(Einst.Spieler1, "Mensch");
  EXPECT_EQ(Einst.Spieler2, "PC");

  Umgebung anna("LOGINNAME", "anna");
  Erzeugen();
  EXPECT_EQ(titel->windowTitle(), "Telvarin v1.0 anna");
  EXPECT_EQ(Einst.Spieler1, "Mensch");  // no configuration file

  // Control characters of the login name are not shown.
  Umgebung steuer("LOGINNAME", "a\tn\x1b[1mn\u0085a\x7f");
  Erzeugen();
  EXPECT_EQ(titel->windowTitle(), "Telvarin v1.0 an[1mna");
}

TEST_F(TitelTest, FirstPlayerIsTheDisplayNameFromTheUserFile) {
  const std::string lang(90, 'x');
  const std::string langUmlaute = std::string(85, '\xe4');  // 85 times "ä" in Windows-1252
  struct Fall {
    const char* login;
    std::string zeile;  // Windows-1252
    std::string spieler1;
  } faelle[] = {
      {"anna", "anna\tanna", "Anna"},
      {"anna", "anna\tzoe Berg", "Zoe Berg"},
      {"umit", "umit\t\xfcmit", "ümit"},  // an umlaut keeps its case
      {"emil", "emil\t\xe9mile", "émile"},
      {"jo", "jo\t7b", "7b"},
      {"lang", "lang\t" + lang, "X" + std::string(79, 'x')},
      {"lang", "lang\t" + langUmlaute,
       [] {
         std::string s;
         for (int i = 0; i < 80; ++i) s += "ä";
         return s;
       }()},
      // Control characters are not shown, nor counted among the 80.
      {"zoe",
       "zoe\t\x01z\x81o\x9d"
       "e\x7f",
       "Zoe"},
      {"lang", "lang\t" + std::string(10, '\x1f') + lang, "X" + std::string(79, 'x')},
      {"fremd", "anna\tAnna", "Mensch"},  // no line for the login name
      {"leer", "leer\t", "Mensch"},
  };
  ordner.Schreiben("tessik.cfg", "UserFile=schueler.txt\r\n");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    ordner.Schreiben("schueler.txt", f.zeile + "\r\n");
    Umgebung u("LOGINNAME", f.login);
    Erzeugen();
    EXPECT_EQ(Einst.Spieler1, f.spieler1);
    EXPECT_EQ(Einst.Spieler2, "PC");
  }
}

TEST_F(TitelTest, FixedSizeWithMenuBarAndClientAreaAsDesigned) {
  Erzeugen();
  titel->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(titel.get()));
  // 586 x 440 outside with the nominal frame, caption and menu bar.
  EXPECT_EQ(AussenGroesse(titel->centralWidget()->size(), true), QSize(586, 440));
  EXPECT_EQ(titel->menuBar()->geometry(), QRect(0, 0, 580, kMenueHoehe));
  EXPECT_EQ(titel->centralWidget()->geometry(), QRect(0, kMenueHoehe, 580, 392));
  EXPECT_EQ(titel->minimumSize(), titel->maximumSize());
  const Qt::WindowFlags flags = titel->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(titel->windowIcon().isNull());
}

TEST_F(TitelTest, PlacedByTheScreenSize) {
  struct Fall {
    QSize schirm;
    QPoint pos;
  } faelle[] = {
      {{800, 600}, {107, 40}},
      {{1024, 768}, {219, 124}},
      {{640, 480}, {27, 0}},  // -20 is raised to 0
  };
  for (const Fall& f : faelle) {
    SetzeBildschirmGroesse(f.schirm);
    Erzeugen();
    EXPECT_EQ(titel->pos(), f.pos) << f.schirm.width();
    EXPECT_EQ(titel->Image1->geometry(), QRect(QPoint(0, 0), f.schirm));
  }
}

// The picture at natural size from the client area's top-left corner: the
// client area shows exactly the picture's top-left 580 x 392 pixels.
TEST_F(TitelTest, ClientAreaShowsTheTitlePictureUnscaled) {
  Erzeugen();
  titel->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(titel.get()));
  const QImage bild = Titelbild().convertToFormat(QImage::Format_RGB32);
  const QImage client =
      titel->centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(client.size(), QSize(580, 392));
  for (const QPoint p : {QPoint(0, 0), QPoint(579, 0), QPoint(0, 391), QPoint(579, 391),
                         QPoint(290, 200), QPoint(123, 321)}) {
    EXPECT_EQ(client.pixel(p), bild.pixel(p)) << p.x() << "," << p.y();
  }
  EXPECT_EQ(titel->centralWidget()->palette().color(QPalette::Window), QFarbe(clSilver));
}

// ---------------------------------------------------------------- menu

// The whole menu: titles with their letters, entries, separators, order and
// the item names, one line each; "-" is a separator.
TEST_F(TitelTest, MenuTreeAsDesigned) {
  Erzeugen();
  const QStringList erwartet = {
      "&Grundlagen Grundlagen1",
      "  &Torten und Tafeln TortenundTafeln",
      "  &Pizza Pizza",
      "  &Zahlenstrahl Zahlenstrahl",
      "  &Anteile bestimmen Anteilebestimmen",
      "  &Bruchteile bestimmen Bruchteilebestimmen",
      "  - N6",
      "  &gemischte Zahl -> Bruch gemischteZahlBruch",
      "  B&ruch -> gemischte Zahl BruchgemischteZahl",
      "  - N8",
      "  &Erweitern Erweitern",
      "  &Kürzen Kuerzen",
      "&Plus Plus1",
      "  &gleichnamige Brüche Plus_gleichnamig",
      "  &ungleichnamige Brüche Plus_ungleichnamige",
      "  - N2",
      "  ge&mischte Zahlen Plus_gemischteZ",
      "  gemischte &Aufgaben Plus_gemischteAufgaben",
      "&Minus Minus1",
      "  &gleichnamige Brüche Minus_gleichnami",
      "  &ungleichnamige Brüche Minus_ungleichnamig",
      "  - N3",
      "  ge&mischte Zahlen Minus_gemischteZ",
      "  gemischte &Aufgaben gemischteAufgabem1",
      "M&al Mal1",
      "  B&ruch mal natürliche Zahl BruchMalZahl",
      "  &natürliche Zahl mal Bruch ZahlMalBruch",
      "  &Bruch mal Bruch BruchMalBruch",
      "&Geteilt Geteilt1",
      "  B&ruch durch natürliche Zahl BruchdurchN",
      "  &natürliche Zahl durch Bruch NdurchBruch",
      "  &Bruch durch Bruch BruchdurchBruch",
      "&Dezimalzahlen Dezimal1",
      "  &Dezimalzahl als Bruch DezimalzahlalsBruch",
      "  &Bruch als Dezimalzahl BruchalsDezimalzahl",
      "  - N10",
      "  &Prozent als Bruch ProzentalsBruch",
      "  B&ruch als Prozent BruchalsProzent",
      "&Programm Verschiedenes1",
      "  &Info Info1",
      "  &Tipps zum Üben Ueben",
      "  &Mein Übungsprotokoll MeinProtokoll",
      "  &Einstellungen Einstellungen",
      "  &Drucken … Drucken",
      "&Ende Ende1",
  };
  EXPECT_EQ(Menuebaum(), erwartet);
}

// The letters of the menu bar: each opens one title, but for the two pairs
// of the design ("&Grundlagen" and "&Geteilt", "&Plus" and "&Programm");
// within each menu, every entry has a letter of its own.
TEST_F(TitelTest, EveryLetterOfTheMenuBarIsItsOwnButTheDesignedPairs) {
  Erzeugen();
  const auto buchstabe = [](const QString& text) {
    const qsizetype i = text.indexOf('&');
    return i < 0 || i + 1 >= text.size() ? QChar() : text[i + 1].toLower();
  };
  std::map<QChar, QStringList> leiste;
  for (const QAction* oben : titel->menuBar()->actions()) {
    leiste[buchstabe(oben->text())] << oben->text();
    if (QMenu* menue = oben->menu()) {
      std::map<QChar, QStringList> eintraege;
      for (const QAction* a : menue->actions()) {
        if (!a->isSeparator()) eintraege[buchstabe(a->text())] << a->text();
      }
      for (const auto& [b, texte] : eintraege) {
        EXPECT_FALSE(b.isNull()) << texte.join(", ").toStdString();
        EXPECT_EQ(texte.size(), 1) << texte.join(", ").toStdString();
      }
    }
  }
  for (const auto& [b, texte] : leiste) {
    EXPECT_FALSE(b.isNull()) << texte.join(", ").toStdString();
    const bool paar = texte == QStringList{"&Grundlagen", "&Geteilt"} ||
                      texte == QStringList{"&Plus", "&Programm"};
    EXPECT_TRUE(texte.size() == 1 || paar) << texte.join(", ").toStdString();
  }
  EXPECT_EQ(leiste[QChar('d')], QStringList{"&Dezimalzahlen"});
}

// Each exercise entry: the kind and game caption it starts, and whether it
// asks the reduce question first.
struct Eintrag {
  const char* name;
  std::int32_t art;
  const char* caption;
  bool fragt;
};

void PrintTo(const Eintrag& e, std::ostream* os) { *os << e.name; }

class Eintraege : public TitelTest, public ::testing::WithParamInterface<Eintrag> {};

TEST_P(Eintraege, StartTheirKindWithTheirCaption) {
  const Eintrag& e = GetParam();
  Erzeugen();
  Einst.Spieler1 = "Anna";  // no settings window first
  titel->show();
  // Yes to the question where it comes; entries that do not ask keep the setting.
  Einst.ErgebnisKuerzen = !e.fragt;
  Waehlen(e.name);

  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].art, e.art);
  EXPECT_EQ(starts[0].caption, QString::fromUtf8(e.caption));
  EXPECT_TRUE(starts[0].kuerzen);
  EXPECT_FALSE(starts[0].titelSichtbar);  // hidden while the game runs
  EXPECT_EQ(Kuerzfragen(), e.fragt ? 1 : 0);
  EXPECT_TRUE(titel->isVisible());  // shown again when the game window closed
}

INSTANTIATE_TEST_SUITE_P(
    Menue, Eintraege,
    ::testing::Values(
        Eintrag{"TortenundTafeln", 120, "Torten und Tafeln", false},
        Eintrag{"Pizza", 123, "Wie viel Pizza wurde schon gegessen?", false},
        Eintrag{"Zahlenstrahl", 124, "Brüche am Zahlenstrahl", true},
        Eintrag{"Anteilebestimmen", 122, "Anteile bestimmen", false},
        Eintrag{"Bruchteilebestimmen", 121, "Bruchteile bestimmen", false},
        Eintrag{"gemischteZahlBruch", 110, "gemischte Zahlen in Brüche umwandeln", false},
        Eintrag{"BruchgemischteZahl", 111, "Brüche in gemischte Zahlen umwandeln", false},
        Eintrag{"Erweitern", 131, "Erweitern", false}, Eintrag{"Kuerzen", 132, "Kürzen", false},
        Eintrag{"Plus_gleichnamig", 101, "gleichnamige Brüche addieren", true},
        Eintrag{"Plus_ungleichnamige", 102, "ungleichnamige Brüche addieren", true},
        Eintrag{"Plus_gemischteZ", 103, "gemischte Zahlen addieren", true},
        Eintrag{"Plus_gemischteAufgaben", 104, "gemischte Additionsaufgaben", true},
        Eintrag{"Minus_gleichnami", 201, "gleichnamige Brüche subtrahieren", true},
        Eintrag{"Minus_ungleichnamig", 202, "ungleichnamige Brüche subtrahieren", true},
        Eintrag{"Minus_gemischteZ", 203, "gemischte Zahlen subtrahieren", true},
        Eintrag{"gemischteAufgabem1", 204, "gemischte Subtraktionsaufgaben", true},
        Eintrag{"BruchMalZahl", 301, "Bruch mal natürliche Zahl", true},
        Eintrag{"ZahlMalBruch", 302, "natürliche Zahl mal Bruch", true},
        Eintrag{"BruchMalBruch", 303, "Bruch mal Bruch", true},
        Eintrag{"BruchdurchN", 401, "Bruch durch natürliche Zahl", false},
        Eintrag{"NdurchBruch", 402, "natürliche Zahl durch Bruch", false},
        Eintrag{"BruchdurchBruch", 403, "Bruch durch Bruch", false},
        Eintrag{"DezimalzahlalsBruch", 150, "Dezimalzahlen als Brüche schreiben", false},
        Eintrag{"BruchalsDezimalzahl", 151, "Brüche als Dezimalzahlen schreiben", false},
        Eintrag{"ProzentalsBruch", 152, "Prozente als Brüche schreiben", false},
        Eintrag{"BruchalsProzent", 153, "Brüche als Prozente schreiben", false}),
    [](const ::testing::TestParamInfo<Eintrag>& info) { return std::string(info.param.name); });

TEST_F(TitelTest, EveryOtherEndOfTheReduceQuestionStartsTheGameUnreduced) {
  Erzeugen();
  Einst.Spieler1 = "Anna";
  for (Antwort antwort : {Antwort::Nein, Antwort::Abgebrochen}) {
    Einst.ErgebnisKuerzen = true;
    dialoge.antworten = {antwort};
    Waehlen("Minus_gleichnami");
  }
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_FALSE(starts[0].kuerzen);
  EXPECT_FALSE(starts[1].kuerzen);
}

TEST_F(TitelTest, DivisionAfterAYesKeepsResultsReduced) {
  Erzeugen();
  Einst.Spieler1 = "Anna";
  dialoge.antworten = {Antwort::Ja};
  Waehlen("Plus_gleichnamig");
  Waehlen("BruchdurchN");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_TRUE(starts[1].kuerzen);
  EXPECT_EQ(Kuerzfragen(), 1);
}

TEST_F(TitelTest, PizzaIsAnnouncedWhileTheTitleWindowIsStillUp) {
  Erzeugen();
  Einst.Spieler1 = "Anna";
  titel->show();
  bool titelBeiMeldung = false;
  dialoge.waehrend = [&](const AufgezeichneterDialog& d) {
    fenster.push_back(d.text);
    titelBeiMeldung = titel->isVisible();
    EXPECT_EQ(spiel->windowTitle(), kPizzaText);  // the caption is set before
  };
  Waehlen("Pizza");
  EXPECT_EQ(fenster, (std::vector<QString>{kPizzaText, QStringLiteral("Spiel")}));
  EXPECT_EQ(dialoge.gezeigt.at(0).art, AufgezeichneterDialog::Art::Meldung);
  EXPECT_TRUE(titelBeiMeldung);
}

// While a player is still called "Mensch", every start opens the settings
// window first, before the question is asked or the game is prepared.
TEST_F(TitelTest, MenschOpensTheSettingsWindowBeforeEveryGame) {
  Erzeugen();
  ASSERT_EQ(Einst.Spieler1, "Mensch");
  Waehlen("Erweitern");
  Waehlen("Plus_ungleichnamige");
  EXPECT_EQ(fenster, (std::vector<QString>{"Einstellungen", "Spiel", kKuerzfrage, "Einstellungen",
                                           "Spiel"}));

  fenster.clear();
  Einst.Spieler1 = "Anna";
  Einst.Spieler2 = "Mensch";
  Waehlen("Erweitern");
  EXPECT_EQ(fenster, (std::vector<QString>{"Einstellungen", "Spiel"}));

  fenster.clear();
  Einst.Spieler2 = "mensch";  // only the exact placeholder
  Waehlen("Erweitern");
  EXPECT_EQ(fenster, std::vector<QString>{"Spiel"});
}

TEST_F(TitelTest, SettingsEntryShowsTheSettingsWindowOnly) {
  Erzeugen();
  Waehlen("Einstellungen");
  EXPECT_EQ(fenster, std::vector<QString>{"Einstellungen"});
  EXPECT_TRUE(starts.empty());
}

// "&Mein Übungsprotokoll" shows the pupil's own log ($XDG_DATA_HOME/telvarin/),
// set up as start-up does: off without a file, and opening the window makes
// none; switched on, the records kept; the teacher's Protokoll=nein says who
// decided. Deleting a kept log leaves it switched on, with an empty file.
TEST_F(TitelTest, LogEntryShowsThePupilsOwnLog) {
  const Umgebung daten("XDG_DATA_HOME", ordner.Pfad().c_str());
  ProtokollEinrichten(kontext);
  Erzeugen();
  Waehlen("MeinProtokoll");
  ASSERT_EQ(fenster.size(), 1u);
  EXPECT_TRUE(fenster[0].startsWith("Protokoll: Das Übungsprotokoll ist ausgeschaltet. Du kannst"))
      << fenster[0].toStdString();
  EXPECT_FALSE(std::filesystem::exists(ordner.Pfad() / "telvarin"));

  ASSERT_TRUE(ProtokollEinschalten(kontext));
  Zugsatz zug;
  zug.id = NeueId();
  zug.spiel = NeueId();
  zug.zeit = ZeitpunktJetzt();
  zug.art = 101;
  zug.richtig = true;
  kontext.Uebungsprotokoll->ZugSchreiben(zug);
  fenster.clear();
  Waehlen("MeinProtokoll");
  EXPECT_EQ(fenster, std::vector<QString>{"Protokoll: 1 Zeilen"});

  int zeilen = -1;
  titel->DialogModal = [&](QDialog& dialog) {
    auto& protokoll = dynamic_cast<TProtokollFenster&>(dialog);
    QTest::mouseClick(protokoll.LoeschKnopf, Qt::LeftButton);  // the double answers "&Ja"
    zeilen = protokoll.Tabelle->rowCount();
  };
  Waehlen("MeinProtokoll");
  EXPECT_EQ(zeilen, 0);
  EXPECT_TRUE(ProtokollGefuehrt(kontext.Protokolldatei)) << "still switched on";

  kontext.Uebungsprotokoll.reset();
  kontext.Lehrkraft.Protokoll = Protokollvorgabe::Nein;
  fenster.clear();
  Erzeugen();
  Waehlen("MeinProtokoll");
  EXPECT_EQ(fenster, std::vector<QString>{"Protokoll: Das Übungsprotokoll ist ausgeschaltet (von "
                                          "der Lehrkraft festgelegt)."});
}

// ---------------------------------------------------------------- information

TEST_F(TitelTest, InfoAndTipsAreInformationDialogsAt50x50) {
  Erzeugen();
  Waehlen("Info1");
  Waehlen("Ueben");
  ASSERT_EQ(dialoge.gezeigt.size(), 2u);
  for (const AufgezeichneterDialog& d : dialoge.gezeigt) {
    EXPECT_EQ(d.art, AufgezeichneterDialog::Art::TypDialog);
    EXPECT_EQ(d.typ, DialogTyp::Information);
    EXPECT_EQ(d.knoepfe, Knoepfe::Ok);
    EXPECT_EQ(d.pos, QPoint(50, 50));
  }

  // The values this build was configured with; the layout is InfoText's, below.
  const QString& info = dialoge.gezeigt[0].text;
  EXPECT_EQ(info, InfoText(InfoAngabenDesBuilds()));
  EXPECT_EQ(info.section('\r', 0, 0), "Telvarin     Version " TELVARIN_VERSION);

  const QString& tipps = dialoge.gezeigt[1].text;
  EXPECT_EQ(tipps.size(), 985);
  EXPECT_TRUE(tipps.startsWith("Wie du mit diesem Lernprogramm üben kannst!\r\r\rÜbe möglichst"));
  EXPECT_TRUE(tipps.contains("übe regelmäßig - am besten täglich!\r\r"));
  EXPECT_TRUE(tipps.contains("Leistungen \rverbessern. Üben lohnt sich!"));
  EXPECT_TRUE(tipps.contains(
      "Übe auch Aufgaben, die du schon kannst! Du kannst immer noch deine Geschwindigkeit und "
      "Sicherheit steigern."));
  EXPECT_TRUE(tipps.endsWith("als einmal pro Woche zwei Stunden!\r"));
  // The program keeps the log where the pupil switches it on.
  EXPECT_TRUE(tipps.contains("die Bedenkzeit notierst! Das Programm kann es auch für dich führen:\r"
                             "Schalte in den Einstellungen „Übungsprotokoll führen“ ein.\r"));
  EXPECT_EQ(tipps.count('\r'), 27);
}

// The program information names what the distributor set and leaves out the
// lines of what is empty; the rest of the layout stays.
TEST(InfoText, LeavesOutTheLinesOfWhatTheDistributorDidNotSet) {
  const QString version = "1.2.3";
  const QString kontakt = "lehrer@schule.example";
  const QString download1 = "https://schule.example/lernen";
  const QString download2 = "https://schule.example/mehr";
  const QString autor = "Name, Schule, Ort, Dezember 2026";
  const QStringList kopf = {"Telvarin     Version 1.2.3", "", "", "", ""};
  const QStringList kontaktZeilen = {
      "Fehlermeldungen, Anregungen, Bemerkungen und Kommentare zu",
      "diesem Programm bitte per E-Mail an:", "       lehrer@schule.example", ""};
  const QStringList gruss = {"", "Viel Spaß beim Üben!"};
  struct Fall {
    const char* name;
    InfoAngaben angaben;
    QStringList zeilen;
  };
  const std::vector<Fall> faelle = {
      {"everything set",
       {version, kontakt, download1, download2, autor},
       {
           "Telvarin     Version 1.2.3",
           "",
           "",
           "",
           "",
           "Fehlermeldungen, Anregungen, Bemerkungen und Kommentare zu",
           "diesem Programm bitte per E-Mail an:",
           "       lehrer@schule.example",
           "",
           "Weitere Lernprogramme zum Download unter",
           "          https://schule.example/lernen",
           "oder   https://schule.example/mehr",
           "",
           "",
           "Viel Spaß beim Üben!",
           "",
           "Name, Schule, Ort, Dezember 2026",
       }},
      {"nothing set", {version, "", "", "", ""}, kopf + gruss},
      {"contact only", {version, kontakt, "", "", ""}, kopf + kontaktZeilen + gruss},
      {"first download only",
       {version, "", download1, "", ""},
       kopf +
           QStringList{"Weitere Lernprogramme zum Download unter",
                       "          https://schule.example/lernen", ""} +
           gruss},
      {"second download only: it takes the first line",
       {version, "", "", download2, ""},
       kopf +
           QStringList{"Weitere Lernprogramme zum Download unter",
                       "          https://schule.example/mehr", ""} +
           gruss},
      {"author only",
       {version, "", "", "", autor},
       kopf + gruss + QStringList{"", "Name, Schule, Ort, Dezember 2026"}},
  };
  for (const Fall& fall : faelle) {
    const QString text = InfoText(fall.angaben);
    EXPECT_EQ(text.split('\r'), fall.zeilen) << fall.name;
    EXPECT_FALSE(text.endsWith('\r')) << fall.name;
  }
}

// ---------------------------------------------------------------- the teacher's file

const QStringList kProgrammUndEnde = {
    "&Programm Verschiedenes1",       "  &Info Info1", "  &Tipps zum Üben Ueben",
    "  &Mein Übungsprotokoll MeinProtokoll",
    "  &Einstellungen Einstellungen", "  &Drucken … Drucken", "&Ende Ende1",
};

// Aufgabenarten=: the menus hold the kinds offered, in catalogue order; a menu
// without one is left out, and so is a separator with no entry above it.
TEST_F(TitelTest, TheMenuOffersTheKindsOfTheTeachersFile) {
  struct Fall {
    const char* datei;
    QStringList menues;  ///< the exercise menus; "&Programm" and "&Ende" follow
  };
  const Fall faelle[] = {
      {"Aufgabenarten=Plus\r\n",
       {"&Plus Plus1", "  &gleichnamige Brüche Plus_gleichnamig",
        "  &ungleichnamige Brüche Plus_ungleichnamige", "  - N2",
        "  ge&mischte Zahlen Plus_gemischteZ", "  gemischte &Aufgaben Plus_gemischteAufgaben"}},
      {"Aufgabenarten=103,403\r\n",
       {"&Plus Plus1", "  ge&mischte Zahlen Plus_gemischteZ", "&Geteilt Geteilt1",
        "  &Bruch durch Bruch BruchdurchBruch"}},
      {"Aufgabenarten=mal,131,111,120\r\n",
       {"&Grundlagen Grundlagen1", "  &Torten und Tafeln TortenundTafeln",
        "  B&ruch -> gemischte Zahl BruchgemischteZahl", "  - N8", "  &Erweitern Erweitern",
        "M&al Mal1", "  B&ruch mal natürliche Zahl BruchMalZahl",
        "  &natürliche Zahl mal Bruch ZahlMalBruch", "  &Bruch mal Bruch BruchMalBruch"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    Lehrkraft(f.datei);
    Erzeugen();
    EXPECT_EQ(Menuebaum(), f.menues + kProgrammUndEnde);
  }
  // Nothing valid: every kind, as without the key.
  Lehrkraft("Aufgabenarten=999,Teilen\r\n");
  Erzeugen();
  EXPECT_EQ(Menuebaum().size(), 45);
}

// A kind that is not offered starts by no path: it has no entry, and neither
// the entry's handler nor StartIt starts its game.
TEST_F(TitelTest, AKindNotOfferedStartsByNoPath) {
  Lehrkraft("Aufgabenarten=Plus\r\n");
  Erzeugen();
  Einst.Spieler1 = "Anna";
  EXPECT_EQ(titel->menuBar()->findChild<QAction*>("Kuerzen"), nullptr);
  titel->AufgabeWaehlen(*ArtZuCode(132));
  titel->StartIt(QStringLiteral("Kürzen"), 132);
  titel->StartIt(QStringLiteral("Bruch durch Bruch"), 403);
  EXPECT_TRUE(fenster.empty());
  EXPECT_EQ(Einst.Aufgabenart, 0);
  Waehlen("Plus_gemischteAufgaben");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].art, 104);
}

// Kuerzen=ja|nein answers the reduce question for every game; fragen asks it.
TEST_F(TitelTest, TheTeachersAnswerToTheReduceQuestion) {
  struct Fall {
    const char* datei;
    int fragen;
    bool kuerzen;
  };
  for (const Fall& f : {Fall{"Kuerzen=ja\r\n", 0, true}, Fall{"Kuerzen=nein\r\n", 0, false},
                        Fall{"Kuerzen=fragen\r\n", 1, true}}) {
    SCOPED_TRACE(f.datei);
    Lehrkraft(f.datei);
    Erzeugen();
    Einst.Spieler1 = "Anna";
    Einst.ErgebnisKuerzen = !f.kuerzen;
    dialoge.gezeigt.clear();
    dialoge.antworten = {Antwort::Ja};
    starts.clear();
    Waehlen("BruchMalBruch");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].kuerzen, f.kuerzen);
    EXPECT_EQ(Kuerzfragen(), f.fragen);
  }
}

// The start values: the settings as the first game plays them. An opponent
// who is a person is still to be named: the settings window comes first.
TEST_F(TitelTest, TheTeachersStartValuesAndAPupilAsOpponent) {
  Lehrkraft("Bedenkzeit=45\r\nCursortempo=6\r\nZahlenraum=klein\r\nGegner=Mensch\r\n");
  Erzeugen();
  EXPECT_EQ(Einst.Bedenkzeit, 45);
  EXPECT_EQ(Einst.Cursortempo, 6);
  EXPECT_EQ(Einst.Zahlenraum, Zahlenraumstufe::Klein);
  EXPECT_EQ(Einst.Spieler2, "Mensch");
  Einst.Spieler1 = "Anna";
  Waehlen("Erweitern");
  EXPECT_EQ(fenster, (std::vector<QString>{"Einstellungen", "Spiel"}));
}

// What the file could not use is named in the program information, after
// what it always says.
TEST_F(TitelTest, InfoNamesWhatTheTeachersFileCouldNotUse) {
  Lehrkraft("Bedenkzeit=lang\r\nZahlenraum=riesig\r\n");
  Erzeugen();
  Waehlen("Info1");
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].text,
            InfoText(InfoAngabenDesBuilds()) +
                "\r\rHinweise zur Datei tessik.cfg:"
                "\rZahlenraum=riesig: erlaubt sind klein, mittel und groß. Es gilt mittel."
                "\rBedenkzeit=lang: erlaubt sind ganze Sekunden von 0 (ohne Zeitlimit) bis 3600. "
                "Es gelten 30 Sekunden.");
  EXPECT_EQ(InfoText(InfoAngabenDesBuilds(), {}), InfoText(InfoAngabenDesBuilds()));
}

// ---------------------------------------------------------------- ending, activation

TEST_F(TitelTest, EndeClosesTheWindow) {
  Erzeugen();
  titel->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(titel.get()));
  Waehlen("Ende1");
  EXPECT_FALSE(titel->isVisible());
  EXPECT_TRUE(starts.empty());
}

// Shown modally over the backdrop: hiding it for a game keeps the modal
// showing; only closing the window ends it.
TEST_F(TitelTest, ModalShowingOutlastsHidingAndEndsOnClose) {
  Erzeugen();
  Einst.Spieler1 = "Anna";
  std::vector<std::string> ablauf;
  titel->DialogModal = [&](QDialog& dialog) {
    ablauf.push_back(titel->isVisible() ? "Spiel, Titel sichtbar" : "Spiel, Titel versteckt");
    // Events are served while the title window is hidden: its showing goes on.
    QEventLoop warten;
    QTimer::singleShot(20, &warten, &QEventLoop::quit);
    warten.exec();
    dialog.close();
  };
  QTimer::singleShot(0, titel.get(), [&] {
    ablauf.push_back(QApplication::activeModalWidget() == titel.get() ? "modal" : "nicht modal");
    Waehlen("Kuerzen");
    ablauf.push_back(titel->isVisible() ? "Titel wieder sichtbar" : "Titel versteckt");
    Waehlen("Ende1");
  });
  titel->ModalZeigen();
  EXPECT_EQ(ablauf,
            (std::vector<std::string>{"modal", "Spiel, Titel versteckt", "Titel wieder sichtbar"}));
  EXPECT_FALSE(titel->isVisible());
}

// The application losing activation stops the game clock, with or without a
// game. Qt reports it as a change of the application state (on X11 when the
// focus leaves all of the program's windows); offscreen there is no other
// program to take the focus, so the test reports it as Qt would.
TEST_F(TitelTest, LosingActivationStopsTheGameClock) {
  Erzeugen();
  spiel->UhrStarten();
  Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_TRUE(spiel->Timer1->isActive());
  for (Qt::ApplicationState zustand : {Qt::ApplicationInactive, Qt::ApplicationHidden}) {
    spiel->UhrStarten();
    ASSERT_TRUE(spiel->Timer1->isActive());
    Q_EMIT qGuiApp->applicationStateChanged(zustand);
    EXPECT_FALSE(spiel->Timer1->isActive()) << zustand;
  }
}

}  // namespace

// ---------------------------------------------------------------- the teacher's entry

// A server that takes connections and never answers: a Unix socket where
// libpq looks for PostgreSQL's, listening, never speaking.
class StummerServer {
 public:
  StummerServer() {
    std::string muster =
        (std::filesystem::temp_directory_path() / "telvarin-stumm-XXXXXX").string();
    if (::mkdtemp(muster.data()) == nullptr) throw std::runtime_error("mkdtemp");
    ordner_ = muster;
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const std::string pfad = ordner_ + "/.s.PGSQL.5999";
    std::snprintf(adresse.sun_path, sizeof adresse.sun_path, "%s", pfad.c_str());
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
        ::listen(fd_, 8) != 0) {
      throw std::runtime_error("bind/listen " + pfad);
    }
  }
  ~StummerServer() {
    for (int k : angenommen_) ::close(k);
    ::close(fd_);
    std::error_code fehler;
    std::filesystem::remove_all(ordner_, fehler);
  }
  std::string Angabe() const {
    return "host=" + Datenbankserver::Wert(ordner_) + " port=5999 dbname=telvarin user=frau.m";
  }
  /// Connections taken so far (and held open, unanswered).
  int Verbindungen() {
    for (int k; (k = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      angenommen_.push_back(k);
    }
    return static_cast<int>(angenommen_.size());
  }

 private:
  std::string ordner_;
  int fd_ = -1;
  std::vector<int> angenommen_;
};

// Against the school's server set up as the guide says (pupils anna.k and
// ben.t, the teacher frau.m of 7b, the admin schuladmin).
class Lehrkrafteintrag : public TitelTest {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<Datenbankserver>();
    SchuleEinrichten(*server_);
    server_->Passwort("anna.k");
    server_->Passwort("frau.m");
  }
  static void TearDownTestSuite() { server_.reset(); }

  void MitServer(const std::string& angabe) {
    kontext.Lehrkraft.Protokoll = Protokollvorgabe::Schulserver;
    kontext.Lehrkraft.ProtokollServer = angabe;
  }
  QAction* Eintrag() const { return titel->menuBar()->findChild<QAction*>("Auswertung"); }
  ::testing::AssertionResult WarteAufRolle() const {
    if (QTest::qWaitFor([&] { return titel->Rolle().has_value(); }, 15000)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the server's answer never came";
  }

  static std::unique_ptr<Datenbankserver> server_;
};
std::unique_ptr<Datenbankserver> Lehrkrafteintrag::server_;

TEST_F(Lehrkrafteintrag, TeachersAndTheAdminSeeTheOverviewsEntryAPupilDoesNot) {
  struct Fall {
    const char* login;
    Schulrolle rolle;
  };
  for (const Fall& fall : {Fall{"frau.m", Schulrolle::Lehrkraft}, Fall{"anna.k", Schulrolle::Keine},
                           Fall{"schuladmin", Schulrolle::Admin}}) {
    SCOPED_TRACE(fall.login);
    MitServer(server_->Verbindung(fall.login));
    Erzeugen();
    ASSERT_NE(Eintrag(), nullptr);
    EXPECT_EQ(Eintrag()->text(), "&Auswertung …");
    ASSERT_TRUE(WarteAufRolle());
    EXPECT_EQ(*titel->Rolle(), fall.rolle);
    EXPECT_EQ(Eintrag()->isVisible(), fall.rolle != Schulrolle::Keine);
    // Last in "&Programm", after "&Drucken …", its letter its own there.
    const QList<QAction*> punkte = titel->menuBar()->findChild<QMenu*>("Verschiedenes1")->actions();
    EXPECT_EQ(punkte.back(), Eintrag());
    EXPECT_EQ(punkte[punkte.size() - 2]->objectName(), "Drucken");
    for (const QAction* a : punkte) {
      if (a != Eintrag()) {
        EXPECT_FALSE(a->text().startsWith("&A")) << a->text().toStdString();
      }
    }
    fenster.clear();
    einstellungen.reset();
    spiel.reset();
    titel.reset();
  }
}

TEST_F(Lehrkrafteintrag, TheEntryOpensTheTeachersOverviewOnceAndItGoesWithTheTitleWindow) {
  MitServer(server_->Verbindung("frau.m"));
  Erzeugen();
  titel->show();
  ASSERT_TRUE(WarteAufRolle());
  ASSERT_TRUE(Eintrag()->isVisible());
  Eintrag()->trigger();
  TAuswertung* auswertung = titel->Auswertung();
  ASSERT_NE(auswertung, nullptr);
  EXPECT_TRUE(auswertung->isVisible());
  EXPECT_TRUE(auswertung->isWindow());
  // Connected as the teacher: her class.
  EXPECT_EQ(auswertung->KlasseBox->currentText(), "7b");
  // Asked again: the same window, not a second one.
  Eintrag()->trigger();
  EXPECT_EQ(titel->Auswertung(), auswertung);
  EXPECT_EQ(dialoge.gezeigt.size(), 0u);
  titel->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return titel->Auswertung() == nullptr; }))
      << "the overview outlived the title window";
}

TEST_F(TitelTest, WithoutASchoolServerThereIsNoOverviewsEntryAndNoQuestion) {
  for (const std::string_view datei : {"", "Protokoll=ja\r\n"}) {
    Lehrkraft(datei);
    Erzeugen();
    EXPECT_EQ(titel->menuBar()->findChild<QAction*>("Auswertung"), nullptr);
    EXPECT_FALSE(titel->Rolle().has_value());
    fenster.clear();
    einstellungen.reset();
    spiel.reset();
    titel.reset();
  }
}

TEST_F(TitelTest, TheTitleWindowNeverWaitsForAServerThatDoesNotAnswer) {
  StummerServer stumm;
  kontext.Lehrkraft.Protokoll = Protokollvorgabe::Schulserver;
  kontext.Lehrkraft.ProtokollServer = stumm.Angabe();
  Erzeugen();
  titel->show();
  // The server holds the program's connection, unanswered; the window is up
  // meanwhile and its menu works, the entry hidden.
  ASSERT_TRUE(QTest::qWaitFor([&] { return stumm.Verbindungen() == 1; }, 10000))
      << "the program never asked the server";
  EXPECT_TRUE(titel->isVisible());
  EXPECT_FALSE(titel->Rolle().has_value());
  QAction* eintrag = titel->menuBar()->findChild<QAction*>("Auswertung");
  ASSERT_NE(eintrag, nullptr);
  EXPECT_FALSE(eintrag->isVisible());
  Waehlen("Info1");
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  // The question gives up after its few seconds: still no entry.
  ASSERT_TRUE(QTest::qWaitFor([&] { return titel->Rolle().has_value(); }, 15000));
  EXPECT_EQ(*titel->Rolle(), Schulrolle::Unbekannt);
  EXPECT_FALSE(eintrag->isVisible());
  // Opening the menu asks again; the window goes while that question waits.
  QMenu* menue = titel->menuBar()->findChild<QMenu*>("Verschiedenes1");
  menue->popup(QPoint(0, 0));
  menue->hide();
  ASSERT_TRUE(QTest::qWaitFor([&] { return stumm.Verbindungen() == 2; }, 10000))
      << "opening the menu did not ask again";
  titel.reset();
}
