// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/titelbild.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <optional>

#include "core/config/konfiguration.h"
#include "core/config/texte.h"
#include "core/exercises/katalog.h"
#include "core/game/spielwerte.h"
#include "core/log/sqlitespeicher.h"
#include "gui/platform/bildschirm.h"
#include "gui/platform/dialoge.h"
#include "gui/platform/fenster.h"
#include "gui/platform/jpegbild.h"
#include "gui/platform/palette.h"
#include "gui/platform/symbol.h"
#include "gui/windows/auswertung.h"
#include "gui/windows/bingospiel.h"
#include "gui/windows/drucken.h"
#include "gui/windows/einstellungen.h"
#include "gui/windows/kontakt.h"
#include "gui/windows/kontext.h"
#include "gui/windows/programm.h"
#include "gui/windows/protokollschalter.h"
#include "gui/windows/uebungsprotokoll.h"

namespace {

/// Nominal outer size: frame, caption and menu bar included.
constexpr QSize kAussen(586, 440);
/// Screen position of the information and tips dialogs.
constexpr QPoint kDialogPos(50, 50);

QString Text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

const QString kKuerzfrage =
    QStringLiteral("Sollen die Ergebnisse gekürzt werden?\rDie Aufgaben werden dadurch schwerer!");

const QString kTippText = QStringLiteral(
    "Wie du mit diesem Lernprogramm üben kannst!\r"
    "\r"
    "\r"
    "Übe möglichst oft!\r"
    "\r"
    "Übe nie länger als 30 Minuten, aber übe regelmäßig - am besten täglich!\r"
    "\r"
    "Übe an mehreren Tagen hintereinander die gleichen Aufgaben und notiere\r"
    "deine Ergebnisse! Du wirst feststellen, dass sich deine Leistungen \r"
    "verbessern. Üben lohnt sich!\r"
    "\r"
    "Setze dir ein Übungsziel! Du kannst zum Beispiel trainieren, \r"
    "deine Bedenkzeit zu verbessern oder die Fehlerquote zu senken.\r"
    "\r"
    "Fertige dir ein Übungsprotokoll an, in dem du die Zahl der Fehler und\r"
    "die Bedenkzeit notierst! Das Programm kann es auch für dich führen:\r"
    "Schalte in den Einstellungen „Übungsprotokoll führen“ ein.\r"
    "\r"
    "Mit der Zeit wirst du sehen, wie sich die Werte immer weiter verbessern.\r"
    "\r"
    "Übe auch Aufgaben, die du schon kannst! Du kannst immer noch deine Geschwindigkeit "
    "und Sicherheit steigern.\r"
    "\r"
    "Übe nicht, wenn du müde, hungrig oder verärgert bist!\r"
    "\r"
    "Lass dich beim Üben nicht ablenken!\r"
    "\r"
    "Es ist besser, täglich 20 Minuten zu üben, als einmal pro Woche zwei Stunden!\r");

}  // namespace

TTitelBild::TTitelBild(Kontext& kontext, QWidget* parent) : QMainWindow(parent), kontext_(kontext) {
  setObjectName(QStringLiteral("TitelBild"));
  setWindowTitle(QStringLiteral("Telvarin v1.0"));
  // Fixed single border: system menu, minimise box and close box, no maximise box.
  FensterEinrichten(*this, Fensterart::Hauptfenster);
  setWindowIcon(Programmsymbol());
  MenueAnlegen();

  auto* flaeche = new QWidget(this);
  QPalette p = flaeche->palette();
  p.setColor(QPalette::Window, QFarbe(clSilver));
  flaeche->setPalette(p);
  flaeche->setAutoFillBackground(true);
  setCentralWidget(flaeche);

  Image1 = new QLabel(flaeche);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setPixmap(QPixmap::fromImage(Titelbild()));

  FormCreate();
}

void TTitelBild::MenueAnlegen() {
  QMenuBar* leiste = menuBar();
  leiste->setObjectName(QStringLiteral("MainMenu1"));
  QMenu* menue = nullptr;
  const auto titel = [&](std::string_view text, std::string_view name) {
    menue = leiste->addMenu(Text(text));
    menue->setObjectName(Text(name));
  };
  const auto punkt = [&](std::string_view text, std::string_view name,
                         void (TTitelBild::*handler)()) {
    QAction* aktion = menue->addAction(Text(text));
    aktion->setObjectName(Text(name));
    connect(aktion, &QAction::triggered, this, handler);
  };
  const auto trenner = [&](std::string_view name) {
    menue->addSeparator()->setObjectName(Text(name));
  };

  // The exercise menus, entry by entry, from the catalogue: the kinds the
  // teacher offers; a menu without one is left out, and so is a separator
  // with no entry above it.
  const Vorgaben& lehrkraft = kontext_.Lehrkraft;
  for (const Menuetitel& m : Menues()) {
    menue = nullptr;
    for (const Aufgabenart& art : Aufgabenarten()) {
      if (art.menue != m.menue || !lehrkraft.Angeboten(art.Code)) continue;
      if (menue == nullptr) {
        titel(m.Text, m.Name);
      } else if (!art.Trenner.empty()) {
        trenner(art.Trenner);
      }
      QAction* aktion = menue->addAction(Text(art.Eintrag));
      aktion->setObjectName(Text(art.Name));
      connect(aktion, &QAction::triggered, this, [this, &art] { AufgabeWaehlen(art); });
    }
  }

  titel("&Programm", "Verschiedenes1");
  punkt("&Info", "Info1", &TTitelBild::InfoClick);
  punkt("&Tipps zum Üben", "Ueben", &TTitelBild::UebenClick);
  punkt("&Mein Übungsprotokoll", "MeinProtokoll", &TTitelBild::ProtokollClick);
  punkt("&Einstellungen", "Einstellungen", &TTitelBild::EinstellungenClick);
  punkt("&Drucken …", "Drucken", &TTitelBild::DruckenClick);
  // The teacher's overview, where tessik.cfg names a school's server: hidden
  // until the server says the login is a teacher or the admin. The question
  // runs on a thread of its own; one that found no answer is asked again when
  // the menu opens.
  if (kontext_.Lehrkraft.Protokoll == Protokollvorgabe::Schulserver) {
    punkt("&Auswertung …", "Auswertung", &TTitelBild::AuswertungClick);
    auswertungPunkt_ = menue->actions().back();
    auswertungPunkt_->setVisible(false);
    connect(menue, &QMenu::aboutToShow, this, [this] {
      if (!fragt_ && rolle_ == Schulrolle::Unbekannt) RolleFragen();
    });
    RolleFragen();
  }

  // "&Ende" is an entry of the menu bar itself.
  QAction* ende = leiste->addAction(QStringLiteral("&Ende"));
  ende->setObjectName(QStringLiteral("Ende1"));
  connect(ende, &QAction::triggered, this, &TTitelBild::Ende1Click);

  // The menu bar has the nominal height, so the client area below it is as designed.
  leiste->setFixedHeight(kMenueHoehe);
}

TTitelBild::~TTitelBild() {
  rollenfrage_.reset();
  delete auswertung_.data();
}

void TTitelBild::RolleFragen() {
  fragt_ = true;
  rollenfrage_.reset();
  rollenfrage_ =
      std::make_unique<Rollenfrage>(kontext_.Lehrkraft.ProtokollServer, [this](Schulrolle rolle) {
        // From the question's thread into the window's: dropped if the window is gone.
        QMetaObject::invokeMethod(
            this,
            [this, rolle] {
              fragt_ = false;
              rolle_ = rolle;
              auswertungPunkt_->setVisible(rolle == Schulrolle::Lehrkraft ||
                                           rolle == Schulrolle::Admin);
            },
            Qt::QueuedConnection);
      });
}

void TTitelBild::SetzeFenster(TBingoForm* spiel, TEinstell* einstellungen) {
  spiel_ = spiel;
  einstellungen_ = einstellungen;
}

void TTitelBild::FormCreate() {
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s != Qt::ApplicationActive) AppDeactivate();
  });
  // The Qt window holds the menu bar and the client area below it.
  setFixedSize(ClientGroesse(kAussen, true) + QSize(0, kMenueHoehe));
  const QSize schirm = BildschirmGroesse();
  SetzePlatz(*this, QPoint(Maxi(0, schirm.width() / 2 - kAussen.width() / 2),
                           Maxi(0, schirm.height() / 2 - kAussen.height() / 2 - 40)));
  Image1->setGeometry(0, 0, schirm.width(), schirm.height());

  kontext_.Einst.Spieler1.clear();
  kontext_.Einst.Spieler2 = "PC";
  Anmeldename = LoginName();
  setWindowTitle(windowTitle() + QLatin1Char(' ') +
                 QString::fromStdString(OhneSteuerzeichen(Anmeldename)));
  if (!Anmeldename.empty()) {
    kontext_.Einst.Spieler1 = BenutzerName(kKonfigDatei, Anmeldename, kNamenLaenge);
  }
  if (kontext_.Einst.Spieler1.empty()) kontext_.Einst.Spieler1 = "Mensch";
  kontext_.Einst.Spieler1.front() = GrossAZ(kontext_.Einst.Spieler1.front());
  VorgabenAnwenden(kontext_.Lehrkraft, kontext_.Einst);
}

void TTitelBild::StartIt(const QString& caption, std::int32_t kind) {
  // A window destroyed from outside ends the program, also the reduce question
  // or the settings window before a game: then no game comes up.
  if (AnwendungEndet()) return;
  // A kind the teacher does not offer has no entry; nor does it start any other way.
  if (!kontext_.Lehrkraft.Angeboten(kind)) return;
  if (IstPlatzhalter(kontext_.Einst.Spieler1) || IstPlatzhalter(kontext_.Einst.Spieler2)) {
    DialogModal(*einstellungen_);
    if (AnwendungEndet()) return;
  }
  kontext_.Einst.Aufgabenart = kind;
  spiel_->Init();
  spiel_->setWindowTitle(caption);
  if (const Aufgabenart* art = ArtZuCode(kind); art && !art->Meldung.empty()) {
    kontext_.Dialogdienst().Meldung(Text(art->Meldung));
  }
  hide();
  // The game window in front, modally; its close shows this window again.
  spiel_->raise();
  spiel_->activateWindow();
  DialogModal(*spiel_);
}

void TTitelBild::MitKuerzfrage(const QString& caption, std::int32_t kind) {
  // The teacher may have answered the question for every game.
  switch (kontext_.Lehrkraft.Kuerzen) {
    case Kuerzvorgabe::Fragen:
      // Every end of the question but "&Ja" (No, Esc, the close box) means no.
      kontext_.Einst.ErgebnisKuerzen =
          kontext_.Dialogdienst().TypDialog(DialogTyp::Bestaetigung, kKuerzfrage, Knoepfe::JaNein,
                                            std::nullopt) == Antwort::Ja;
      break;
    case Kuerzvorgabe::Ja: kontext_.Einst.ErgebnisKuerzen = true; break;
    case Kuerzvorgabe::Nein: kontext_.Einst.ErgebnisKuerzen = false; break;
  }
  StartIt(caption, kind);
}

void TTitelBild::AppDeactivate() {
  if (spiel_) spiel_->UhrAnhalten();
}

void TTitelBild::ModalZeigen() {
  QEventLoop schleife;
  modalSchleife_ = &schleife;
  setWindowModality(Qt::ApplicationModal);
  show();
  schleife.exec(QEventLoop::DialogExec);
  modalSchleife_ = nullptr;
  setWindowModality(Qt::NonModal);
}

void TTitelBild::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  if (!event->isAccepted()) return;
  if (modalSchleife_) modalSchleife_->quit();
  // The overview belongs to the program: it goes with the title window.
  if (auswertung_) auswertung_->close();
}

// ---------------------------------------------------------------- program information

InfoAngaben InfoAngabenDesBuilds() {
  return {QString::fromUtf8(kProgrammVersion), QString::fromUtf8(kKontaktAdresse),
          QString::fromUtf8(kDownloadAdresse1), QString::fromUtf8(kDownloadAdresse2),
          QString::fromUtf8(kAutorZeile)};
}

// The layout: the version line and four empty lines; the contact lines and the
// download lines, each group closed by an empty line; one more empty line, the
// greeting; an empty line and the author line.
QString InfoText(const InfoAngaben& angaben) {
  QStringList zeilen = {
      QStringLiteral("Telvarin     Version ") + angaben.Version,
      QString(),
      QString(),
      QString(),
      QString(),
  };
  if (!angaben.Kontakt.isEmpty()) {
    zeilen << QStringLiteral("Fehlermeldungen, Anregungen, Bemerkungen und Kommentare zu")
           << QStringLiteral("diesem Programm bitte per E-Mail an:")
           << QStringLiteral("       ") + angaben.Kontakt << QString();
  }
  QStringList downloads;
  for (const QString& adresse : {angaben.Download1, angaben.Download2}) {
    if (!adresse.isEmpty()) downloads << adresse;
  }
  if (!downloads.isEmpty()) {
    zeilen << QStringLiteral("Weitere Lernprogramme zum Download unter")
           << QStringLiteral("          ") + downloads[0];
    if (downloads.size() > 1) zeilen << QStringLiteral("oder   ") + downloads[1];
    zeilen << QString();
  }
  zeilen << QString() << QStringLiteral("Viel Spaß beim Üben!");
  if (!angaben.Autor.isEmpty()) zeilen << QString() << angaben.Autor;
  return zeilen.join(QLatin1Char('\r'));
}

QString InfoText(const InfoAngaben& angaben, const std::vector<std::string>& hinweise) {
  QString text = InfoText(angaben);
  if (hinweise.empty()) return text;
  text += QStringLiteral("\r\rHinweise zur Datei ") + QString::fromUtf8(kKonfigDatei) +
          QLatin1Char(':');
  for (const std::string& hinweis : hinweise) text += QLatin1Char('\r') + Text(hinweis);
  return text;
}

// ---------------------------------------------------------------- menu handlers

void TTitelBild::AufgabeWaehlen(const Aufgabenart& art) {
  if (art.Kuerzfrage) {
    MitKuerzfrage(Text(art.Caption), art.Code);
  } else {
    StartIt(Text(art.Caption), art.Code);
  }
}

void TTitelBild::InfoClick() {
  kontext_.Dialogdienst().TypDialog(DialogTyp::Information,
                                    InfoText(InfoAngabenDesBuilds(), kontext_.Lehrkraft.Hinweise),
                                    Knoepfe::Ok, kDialogPos);
}
void TTitelBild::UebenClick() {
  kontext_.Dialogdienst().TypDialog(DialogTyp::Information, kTippText, Knoepfe::Ok, kDialogPos);
}
void TTitelBild::EinstellungenClick() { DialogModal(*einstellungen_); }
void TTitelBild::DruckenClick() {
  TDruckDialog drucken(kontext_, this);
  SetzeBesitzer(drucken, this);
  DialogModal(drucken);
}

void TTitelBild::ProtokollClick() {
  // The log in use while it is kept; else the pupil's file as it lies (a log
  // switched off without deleting), read for the window's time: opening the
  // window never makes the file.
  std::optional<SqliteSpeicher> ruhend;
  Protokollspeicher* speicher = kontext_.Uebungsprotokoll.get();
  if (!speicher) speicher = &ruhend.emplace(kontext_.Protokolldatei);
  const Protokollstand stand = kontext_.Uebungsprotokoll ? Protokollstand::Gefuehrt
                               : ProtokollSchaltbar(kontext_) ? Protokollstand::Aus
                                                              : Protokollstand::AusVonLehrkraft;
  TProtokollFenster fenster(kontext_, *speicher, stand, this);
  // Deleting a kept log keeps it switched on: an empty file again.
  fenster.Geloescht = [this] {
    if (kontext_.Uebungsprotokoll) ProtokollEinschalten(kontext_);
  };
  DialogModal(fenster);
}
TAuswertung* TTitelBild::Auswertung() const { return auswertung_; }
void TTitelBild::AuswertungClick() {
  if (!auswertung_) {
    auswertung_ = new TAuswertung(kontext_.Lehrkraft.ProtokollServer, kontext_.Dialogdienst());
    auswertung_->setAttribute(Qt::WA_DeleteOnClose);
  }
  auswertung_->show();
  auswertung_->raise();
  auswertung_->activateWindow();
}
void TTitelBild::Ende1Click() { close(); }
