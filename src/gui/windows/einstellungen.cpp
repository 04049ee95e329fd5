// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/einstellungen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <limits>

#include "core/config/zahllesen.h"
#include "core/game/spielwerte.h"
#include "gui/platform/dialoge.h"
#include "gui/platform/fenster.h"
#include "gui/platform/palette.h"
#include "gui/windows/kontext.h"
#include "gui/windows/protokollschalter.h"

namespace {

const QString kComputer = QStringLiteral("PC");
const QString kPlatzhalter = QStringLiteral("Mensch");
const QString kFestgelegt = QStringLiteral("von der Lehrkraft festgelegt");
const QString kKeinComputer = QStringLiteral(
    "„PC“ ist der Name des Computers.\rDie Lehrkraft hat festgelegt, dass zwei Kinder "
    "gegeneinander spielen.");

const QString kProtokollLoeschen = QStringLiteral(
    "Soll das Übungsprotokoll gelöscht werden?\rBei „Nein“ bleibt es erhalten, es kommt aber "
    "nichts mehr hinzu.");

enum class Feldart { Offen, Gesperrt };

QLineEdit* Eingabefeld(QWidget* eltern, const QRect& bounds) {
  auto* feld = new QLineEdit(eltern);
  feld->setGeometry(bounds);
  feld->setMaxLength(std::numeric_limits<int>::max());  // the fields take text of any length
  return feld;
}

// A label sized to its text; with a buddy, its "&" letter focuses the buddy.
QLabel* Beschriftung(QWidget* eltern, const QString& text, QPoint pos, QWidget* buddy = nullptr) {
  auto* label = new QLabel(text, eltern);
  label->setBuddy(buddy);
  label->move(pos);
  label->adjustSize();
  return label;
}

// An editable name field has the window colour; a field locked to "PC" is
// disabled and has the inactive-caption-text colour.
void FeldSetzen(QLineEdit* feld, const QString& text, Feldart art) {
  feld->setText(text);
  feld->setEnabled(art == Feldart::Offen);
  QPalette p = feld->palette();
  const QColor grund = QFarbe(art == Feldart::Offen ? clWindow : clInactiveCaptionText);
  for (auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(gruppe, QPalette::Base, grund);
  }
  feld->setPalette(p);
}

void Fokus(QLineEdit* feld) {
  feld->setFocus(Qt::OtherFocusReason);
  feld->selectAll();  // so that a refused entry can be typed over at once
}

QString AlsText(const std::string& name) { return QString::fromStdString(name); }

// The first kNamenLaenge characters (code points) of text; a surrogate pair
// counts as one character and is never split.
std::string GespeicherterName(const QString& text) {
  qsizetype ende = 0;
  for (std::size_t zeichen = 0; zeichen < kNamenLaenge && ende < text.size(); ++zeichen) {
    const bool paar =
        text[ende].isHighSurrogate() && ende + 1 < text.size() && text[ende + 1].isLowSurrogate();
    ende += paar ? 2 : 1;
  }
  return text.left(ende).toStdString();
}

// The name to show for a human player: the stored one, or the placeholder
// when the computer had that seat.
QString MenschName(const std::string& gespeichert) {
  return IstComputer(gespeichert) ? kPlatzhalter : AlsText(gespeichert);
}

}  // namespace

TEinstell::TEinstell(Kontext& kontext, QWidget* parent) : QDialog(parent), kontext_(kontext) {
  setObjectName(QStringLiteral("Einstell"));
  setWindowTitle(QStringLiteral("Einstellungen"));
  // Fixed single border, system menu and close box.
  FensterEinrichten(*this, Fensterart::Dialog);
  setFixedSize(506, 321);
  QPalette p = palette();
  p.setColor(QPalette::Window, QFarbe(clBtnFace));
  setPalette(p);
  setAutoFillBackground(true);
  // The designed place of the frame on the screen.
  SetzePlatz(*this, QPoint(192, 109));

  SpielArtAnlegen();
  BoxenAnlegen();
  OkButton = new QPushButton(QStringLiteral("&OK"), this);
  OkButton->setGeometry(96, 272, 65, 33);
  OkButton->setDefault(true);
  EscButton = new QPushButton(QStringLiteral("&Abbruch"), this);
  EscButton->setGeometry(312, 272, 65, 33);

  // The mode items form one tab stop: Qt lets Tab enter an exclusive group only
  // at its checked (or last focused) item.
  QWidget* reihenfolge[] = {Edit1,
                            Edit2,
                            Edit3,
                            TrackBar1,
                            ProtokollBox,
                            OkButton,
                            EscButton,
                            SpielArtKnopf[0],
                            SpielArtKnopf[1],
                            SpielArtKnopf[2]};
  for (std::size_t i = 1; i < std::size(reihenfolge); ++i) {
    setTabOrder(reihenfolge[i - 1], reihenfolge[i]);
  }

  connect(spielArtGruppe, &QButtonGroup::idToggled, this, [this](int, bool gewaehlt) {
    if (gewaehlt) SpielArtClick();
  });
  connect(OkButton, &QPushButton::clicked, this, &TEinstell::OkButtonClick);
  connect(EscButton, &QPushButton::clicked, this, &TEinstell::EscButtonClick);

  FormCreate();
  Edit1->setFocus();  // the first showing starts on the first control in tab order
}

void TEinstell::SpielArtAnlegen() {
  SpielArt = new QGroupBox(QStringLiteral("Spielart"), this);
  SpielArt->setGeometry(16, 16, 177, 105);
  spielArtGruppe = new QButtonGroup(this);
  // The items share the box below its caption evenly, full width.
  const int schrift = fontMetrics().height();
  const int platz = SpielArt->height() - schrift - 5;
  const int hoehe = platz / 3;
  const int oben = schrift + 1 + (platz % 3) / 2;
  const QString texte[] = {QStringLiteral("&Mensch gegen Computer"),
                           QStringLiteral("Mensch &gegen Mensch"),
                           QStringLiteral("&Computer gegen Mensch")};
  for (int i = 0; i < 3; ++i) {
    SpielArtKnopf[i] = new QRadioButton(texte[i], SpielArt);
    SpielArtKnopf[i]->setGeometry(8, oben + i * hoehe, SpielArt->width() - 10, hoehe);
    spielArtGruppe->addButton(SpielArtKnopf[i], i);
  }
  SpielArtKnopf[MenschGegenComputer]->setChecked(true);
}

void TEinstell::BoxenAnlegen() {
  NamenBox = new QGroupBox(QStringLiteral("Namen der Spieler"), this);
  NamenBox->setGeometry(224, 16, 265, 105);
  Edit1 = Eingabefeld(NamenBox, {72, 24, 177, 21});
  Label1 = Beschriftung(NamenBox, QStringLiteral("&1. Spieler"), {16, 24}, Edit1);
  Edit2 = Eingabefeld(NamenBox, {72, 64, 177, 21});
  Label2 = Beschriftung(NamenBox, QStringLiteral("&2. Spieler"), {16, 64}, Edit2);

  ZeitBox = new QGroupBox(QStringLiteral("maximale Bedenkzeit"), this);
  ZeitBox->setGeometry(16, 144, 177, 73);
  Edit3 = Eingabefeld(ZeitBox, {16, 16, 41, 21});
  Edit3->setText(QStringLiteral("30"));
  Label6 = Beschriftung(ZeitBox, QStringLiteral("0 für ein Spiel ohne Zeitlimit!"), {16, 48});

  SpeedBox = new QGroupBox(QStringLiteral("Cursorgeschwindigkeit"), this);
  SpeedBox->setGeometry(224, 144, 265, 73);
  TrackBar1 = new QSlider(Qt::Horizontal, SpeedBox);
  TrackBar1->setGeometry(8, 16, 249, 25);
  TrackBar1->setRange(1, 7);
  TrackBar1->setValue(2);
  TrackBar1->setSingleStep(1);
  TrackBar1->setPageStep(1);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setTickInterval(1);
  Label3 = Beschriftung(SpeedBox, QStringLiteral("langsam"), {8, 48});
  Label4 = Beschriftung(SpeedBox, QStringLiteral("mittel"), {120, 48});
  Label5 = Beschriftung(SpeedBox, QStringLiteral("schnell"), {224, 48});

  // Below the boxes and the hints under them.
  ProtokollBox = new QCheckBox(QStringLiteral("Übungsprotokoll &führen"), this);
  ProtokollBox->move(16, 240);
  ProtokollBox->adjustSize();
}

TEinstell::Spielart TEinstell::GewaehlteSpielart() const {
  return static_cast<Spielart>(spielArtGruppe->checkedId());
}

void TEinstell::FormCreate() {
  const Vorgaben& lehrkraft = kontext_.Lehrkraft;
  if (lehrkraft.Gegner == Gegnervorgabe::Mensch) {
    // Two pupils: player 2 as the title window set it, still to be named.
    const QSignalBlocker still(spielArtGruppe);
    SpielArtKnopf[MenschGegenMensch]->setChecked(true);
    FeldSetzen(Edit2, AlsText(kontext_.Einst.Spieler2), Feldart::Offen);
  } else {
    FeldSetzen(Edit2, kComputer, Feldart::Gesperrt);
  }
  FeldSetzen(Edit1, AlsText(kontext_.Einst.Spieler1), Feldart::Offen);
  kontext_.Einst.Spieler1 = GespeicherterName(Edit1->text());
  kontext_.Einst.Spieler2 = GespeicherterName(Edit2->text());
  if (lehrkraft.Bedenkzeit) Edit3->setText(QString::number(*lehrkraft.Bedenkzeit));
  if (lehrkraft.Cursortempo) TrackBar1->setValue(*lehrkraft.Cursortempo);
  if (lehrkraft.Fest(Festfeld::Gegner)) Festlegen(SpielArt, QStringLiteral("SpielArtFest"));
  if (lehrkraft.Fest(Festfeld::Bedenkzeit)) Festlegen(ZeitBox, QStringLiteral("ZeitFest"));
  if (lehrkraft.Fest(Festfeld::Cursortempo)) Festlegen(SpeedBox, QStringLiteral("SpeedFest"));
  ProtokollBox->setChecked(kontext_.Uebungsprotokoll != nullptr);
  if (lehrkraft.Protokoll != Protokollvorgabe::Frei) {
    // The teacher decided: shown as decided, greyed, with the hint beside it.
    ProtokollBox->setChecked(lehrkraft.Protokoll != Protokollvorgabe::Nein);
    ProtokollBox->setEnabled(false);
    ProtokollBox->setToolTip(kFestgelegt);
    ProtokollBox->setAccessibleDescription(kFestgelegt);
    QLabel* hinweis = Beschriftung(this, kFestgelegt, ProtokollBox->geometry().topRight() +
                                                          QPoint(12, 0));
    hinweis->move(hinweis->x(), ProtokollBox->geometry().center().y() - hinweis->height() / 2);
    hinweis->setObjectName(QStringLiteral("ProtokollFest"));
  } else if (kontext_.Protokolldatei.empty()) {
    ProtokollBox->setEnabled(false);  // no home folder: nowhere to keep it
  }
}

void TEinstell::Festlegen(QGroupBox* box, const QString& name) {
  box->setEnabled(false);
  box->setToolTip(kFestgelegt);
  for (QWidget* feld : box->findChildren<QWidget*>()) feld->setAccessibleDescription(kFestgelegt);
  // The hint in the gap below the box.
  QLabel* hinweis = Beschriftung(this, kFestgelegt, box->geometry().bottomLeft() + QPoint(0, 4));
  hinweis->setObjectName(name);
}

void TEinstell::FormActivate() {
  if (IstPlatzhalter(kontext_.Einst.Spieler1) || IstPlatzhalter(kontext_.Einst.Spieler2)) {
    kontext_.Dialogdienst().Meldung(QStringLiteral("Bitte gib deinen Namen ein!"));
  }
}

void TEinstell::SpielArtClick() {
  switch (GewaehlteSpielart()) {
    case MenschGegenComputer:
      FeldSetzen(Edit2, kComputer, Feldart::Gesperrt);
      FeldSetzen(Edit1, MenschName(kontext_.Einst.Spieler1), Feldart::Offen);
      Fokus(Edit1);
      break;
    case MenschGegenMensch:
      FeldSetzen(Edit1, AlsText(kontext_.Einst.Spieler1), Feldart::Offen);
      FeldSetzen(Edit2, AlsText(kontext_.Einst.Spieler2), Feldart::Offen);
      Fokus(Edit1);
      break;
    case ComputerGegenMensch:
      FeldSetzen(Edit1, kComputer, Feldart::Gesperrt);
      FeldSetzen(Edit2, MenschName(kontext_.Einst.Spieler2), Feldart::Offen);
      Fokus(Edit2);
      break;
  }
}

void TEinstell::OkButtonClick() {
  if (Edit1->text() == kComputer && Edit2->text() == kComputer) {
    Fokus(Edit1->isEnabled() ? Edit1 : Edit2);
    return;
  }
  // Where the teacher fixed two pupils, neither seat is the computer's.
  if (kontext_.Lehrkraft.Fest(Festfeld::Gegner) &&
      kontext_.Lehrkraft.Gegner == Gegnervorgabe::Mensch) {
    for (QLineEdit* feld : {Edit1, Edit2}) {
      if (feld->text() != kComputer) continue;
      kontext_.Dialogdienst().Meldung(kKeinComputer);
      Fokus(feld);
      return;
    }
  }
  const auto zeit = GanzzahlLesen(Edit3->text().toStdString());
  if (!zeit) {
    kontext_.Dialogdienst().Meldung(QStringLiteral("Unerlaubtes Zeichen im Eingabefeld!"));
    Fokus(Edit3);
    return;
  }
  kontext_.Einst.Spieler1 = GespeicherterName(Edit1->text());
  kontext_.Einst.Spieler2 = GespeicherterName(Edit2->text());
  kontext_.Einst.Cursortempo = TrackBar1->value();
  kontext_.Einst.Bedenkzeit = *zeit;
  ProtokollSchalten();
  accept();
}

void TEinstell::ProtokollSchalten() {
  if (!ProtokollSchaltbar(kontext_)) return;
  const bool an = ProtokollBox->isChecked();
  const bool war = kontext_.Uebungsprotokoll != nullptr;
  if (an && !war) {
    // The file is made now: where it cannot be, the pupil hears it here, not in a game.
    if (ProtokollEinschalten(kontext_)) ProtokollstoerungZeigen(kontext_);
  }
  if (!an && war) {
    const Antwort antwort = kontext_.Dialogdienst().TypDialog(
        DialogTyp::Bestaetigung, kProtokollLoeschen, Knoepfe::JaNein, std::nullopt);
    ProtokollAusschalten(kontext_, antwort == Antwort::Ja);
  }
}

void TEinstell::EscButtonClick() { reject(); }

void TEinstell::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The name request comes once per showing (not when the window manager maps
  // the window again), after the window is on screen and its modal loop runs,
  // so that the message box opens over it.
  if (event->spontaneous()) return;
  // Switched off with "&Abbruch" or deleted elsewhere: the box shows the log as it is.
  if (ProtokollSchaltbar(kontext_)) ProtokollBox->setChecked(kontext_.Uebungsprotokoll != nullptr);
  if (aktivierungAngefordert) return;
  aktivierungAngefordert = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        aktivierungAngefordert = false;
        if (isVisible()) FormActivate();
      },
      Qt::QueuedConnection);
}

void TEinstell::keyPressEvent(QKeyEvent* event) {
  // Esc does not close this window (QDialog would cancel); only "&Abbruch" and
  // the close box do. Enter still presses the default button.
  if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
