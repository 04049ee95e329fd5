// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/bingospiel.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include "core/config/konfiguration.h"
#include "core/config/texte.h"
#include "core/exercises/generator.h"
#include "core/exercises/gesprochen.h"
#include "core/exercises/katalog.h"
#include "core/exercises/zufall.h"
#include "core/fractions/gesprochen.h"
#include "core/game/protokoll.h"
#include "core/game/spielwerte.h"
#include "gui/drawing/bilder.h"
#include "gui/drawing/bruchsatz.h"
#include "gui/drawing/spielanzeige.h"
#include "gui/drawing/zeichnebutton.h"
#include "gui/platform/bildschirm.h"
#include "gui/platform/fenster.h"
#include "gui/platform/gleiten.h"
#include "gui/platform/takt.h"
#include "gui/platform/zeiger.h"
#include "gui/platform/zugang.h"
#include "gui/windows/hilfe.h"

namespace {

constexpr int kKnopfHoehe = 27;
constexpr int kKnopfAbstandUnten = 17;  // buttons' bottom edge above the client bottom

// The time of day for the win message.
Uhrzeit Jetzt() {
  const QTime jetzt = QTime::currentTime();
  return {jetzt.hour(), jetzt.minute(), jetzt.second()};
}

}  // namespace

Spielmasse MasseFuerBildschirmbreite(int breite) {
  Spielmasse m{80, 38, 22};
  if (breite <= 1024) m = {70, 34, 20};
  if (breite <= 800) m = {60, 29, 17};
  if (breite <= 720) m = {53, 26, 15};
  if (breite <= 640) m = {46, 24, 14};
  return m;
}

TBingoForm::TBingoForm(Kontext& kontext, QWidget* parent)
    : MitFlaeche<QDialog>(parent, clBtnFace),
      kontext_(kontext),
      ablauf_(kontext.Spiel, kontext.Einst, kontext.Aufgabenzufall),
      protokoll_(ProtokollAusUmgebung()) {
  // The turn log hears each event first, then the window draws it.
  if (protokoll_) {
    zugprotokoll_ = std::make_unique<Zugprotokoll>(*protokoll_);
    ablauf_.Anmelden(*zugprotokoll_);
  }
  // The practice log, while it is kept, before the window draws.
  ablauf_.Anmelden(uebungsprotokoll_);
  ablauf_.Anmelden(*this);
  ablauf_.SetzeSpieler(mensch_, computer_);
  // Every game anew from the clock, or from TELVARIN_SEED (reproducible games).
  ablauf_.SetzeSaat([this] { return kontext_.Saat(); });
  setWindowTitle(QStringLiteral("Morlavi"));
  // Single fixed border with system menu and minimise box.
  FensterEinrichten(*this, Fensterart::Spielfenster);
  setModal(true);

  EndeButton = new QPushButton(QStringLiteral("&Ende"), this);
  EndeButton->resize(57, kKnopfHoehe);
  // The boards lie on the window's canvas: the clock shows through their gap.
  PaintBox1 = new PaintBox(this, clBtnFace, Grund::Durchsichtig);
  PaintBox1->move(16, 45);
  PassButton = new QPushButton(QStringLiteral("Ich &passe"), this);
  PassButton->resize(57, kKnopfHoehe);
  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  PaintBox2 = new PaintBox(this);
  HilfeButton = new QPushButton(QStringLiteral("&Hilfe"), this);
  HilfeButton->resize(56, kKnopfHoehe);
  for (QPushButton* knopf : {EndeButton, PassButton, HilfeButton}) {
    knopf->setAutoDefault(false);
    knopf->setFocusPolicy(Qt::TabFocus);
  }
  // The boards take the keyboard: a game is played from the board by keys
  // (PaintBox1KeyDown); Tab reaches the buttons from there.
  PaintBox1->setFocusPolicy(Qt::StrongFocus);
  PaintBox1->installEventFilter(this);
  setTabOrder(PaintBox1, PassButton);
  setTabOrder(PassButton, HilfeButton);
  setTabOrder(HilfeButton, EndeButton);
  PaintBox1->setAccessibleName(QStringLiteral("Spielbretter"));
  PaintBox1->SetzeZugangsrolle(QAccessible::Grouping);
  PaintBox1->SetzeZugang(this);
  PaintBox2->SetzeZugangsrolle(QAccessible::StaticText);
  Ansage = new Zugangsfeld(this, QAccessible::StatusBar);
  UhrText = new Zugangsfeld(this, QAccessible::StaticText, [this] { return UhrAnsage(); });

  QObject::connect(EndeButton, &QPushButton::clicked, this, [this] { EndeButtonClick(); });
  QObject::connect(PassButton, &QPushButton::clicked, this, [this] { PassButtonClick(); });
  QObject::connect(HilfeButton, &QPushButton::clicked, this, [this] { HilfeButtonClick(); });
  QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  PaintBox1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseDown(b, x, y); };

  // Sizes by the screen width, and whether the win message tells the time.
  const Spielmasse m = MasseFuerBildschirmbreite(BildschirmGroesse().width());
  Zellgroesse = m.Zellgroesse;
  for (PaintBox* box : {PaintBox1, PaintBox2}) box->Satz = {m.GanzHoehe, m.BruchHoehe};
  ZeitAnzeigen = GrossAZ(CfgWert(kKonfigDatei, "BingoZeit")) == "JA";
  // The clock starts with a game's first turn, not before: an idle program
  // is not woken ten times a second.
}

TBingoForm::~TBingoForm() { PaintBox1->SetzeZugang(nullptr); }

int TBingoForm::AussenBreite() const { return AussenGroesse(size()).width(); }
int TBingoForm::AussenHoehe() const { return AussenGroesse(size()).height(); }

QPoint TBingoForm::AussenLinksOben() const { return mapToGlobal(QPoint(0, 0)) - ClientVersatz(); }

// ---------------------------------------------------------------- set-up

void TBingoForm::Init() {
  ablauf_.SetzeAutomatik(AutomatikAus(kontext_.ErstesArgument));
  ablauf_.SetzeUhrzeit(ZeitAnzeigen ? Jetzt : std::function<Uhrzeit()>());
  ablauf_.NeuesSpiel();
}

void TBingoForm::SpielBegonnen(const Spieleinstellungen& /*einst*/) {
  Einrichten();
  // "&Nochmal": the new boards, the cleared task area and the clock are on the
  // screen before the first turn.
  if (isVisible()) FensterNeuZeichnen();
}

void TBingoForm::Einrichten() {
  const std::int32_t Z = Zellgroesse;
  // The frame starts on the centre of each board; the boards are drawn anew.
  fokusFeld_[0] = fokusFeld_[1] = Feld{3, 3};
  fokusGezeichnet_.reset();
  PassButton->setText(QStringLiteral("Ich &passe"));
  HilfeButton->setEnabled(true);
  // A game is played from the board: it has the keyboard (shown once a person is on turn).
  PaintBox1->setFocus(Qt::OtherFocusReason);

  PaintBox1->setGeometry(16, 45, 10 * Z + 60, 5 * Z + 1);
  const int W = PaintBox1->width() + 26;
  const int knopfMitte = W / 2;
  PassButton->move(knopfMitte - PassButton->width() / 2 - 100, PassButton->y());
  EndeButton->move(knopfMitte - EndeButton->width() / 2 + 100, EndeButton->y());
  HilfeButton->move(knopfMitte - HilfeButton->width() / 2, HilfeButton->y());
  const Aufgabenart* art = ArtZuCode(kontext_.Einst.Aufgabenart);
  HilfeButton->setVisible(art && art->anzeige.hilfe != Hilfe::KeinFenster);

  int hoehe2 = 100;
  if (IstBildart(kontext_.Einst.Aufgabenart))
    hoehe2 = BildschirmGroesse().width() >= 1024 ? 190 : 150;
  PaintBox2->setGeometry(10, PaintBox1->height() + 55, W / 4, hoehe2);
  // A picture fills its box: 8 more rows keep it 10 pixels from the bottom edge.
  const int H = PaintBox1->height() + PaintBox2->height() +
                (IstBildart(kontext_.Einst.Aufgabenart) ? 93 : 85);
  setFixedSize(ClientGroesse(QSize(W, H)));
  // Over the names and over the clock's disc (centre W/2, H-120, in outer coordinates).
  Ansage->setGeometry(0, 0, width(), PaintBox1->y());
  const QPoint uhr = QPoint(W / 2, H - kUhrAbstandUnten) - ClientVersatz();
  UhrText->setGeometry(uhr.x() - kUhrRadius, uhr.y() - kUhrRadius, 2 * kUhrRadius, 2 * kUhrRadius);
  // The buttons keep their bottom edge above the bottom of the client area.
  for (QPushButton* knopf : {PassButton, EndeButton, HilfeButton}) {
    knopf->move(knopf->x(), height() - kKnopfAbstandUnten - knopf->height());
  }

  const QSize schirm = BildschirmGroesse();
  SetzePlatz(*this, QPoint((schirm.width() - W) / 2, (schirm.height() - H) / 2 - 20));
}

// ---------------------------------------------------------------- input

void TBingoForm::MeldungenZeigen() {
  // From a tick or a click inside a message's modal loop: that message is
  // shown already, and the engine holds everything off until it is confirmed.
  if (meldungOffen_) return;
  while (const Spielmeldung* offen = ablauf_.OffeneMeldung()) {
    const Spielmeldung meldung = *offen;
    const QString text = QString::fromStdString(meldung.text);
    std::function<Antwort()> zeigen;
    switch (meldung.art) {
      case Meldungsart::Falsch: {
        const QPoint pos(AussenBreite() / 2, AussenHoehe() / 2);
        zeigen = [this, text, pos] {
          return kontext_.Dialogdienst().TypDialog(DialogTyp::Fehler, text, Knoepfe::Ok, pos);
        };
        break;
      }
      case Meldungsart::Loesung: {
        // Over the other board's top-left corner, not over the solution.
        const Zellansicht andere = Ansicht(3 - meldung.brett, {1, 1});
        const QPoint pos = AussenLinksOben() + PaintBox1->pos() + QPoint(andere.X, andere.Y);
        zeigen = [this, text, pos] {
          return kontext_.Dialogdienst().TypDialog(DialogTyp::Fehler, text, Knoepfe::Ok, pos);
        };
        break;
      }
      case Meldungsart::Gewonnen: {
        const QString titel =
            meldung.computer ? QStringLiteral("Schade!") : QStringLiteral("Gratulation!");
        const Symbol symbol = meldung.computer ? Symbol::Stopp : Symbol::Ausruf;
        zeigen = [this, text, titel, symbol] {
          return kontext_.Dialogdienst().Nachricht(this, text, titel, symbol);
        };
        break;
      }
    }
    meldungOffen_ = true;
    BisOk(zeigen);
    meldungOffen_ = false;
    ablauf_.MeldungBestaetigt();
  }
  // A fault of the practice log is told after the game, never between its turns.
  if (Spiel().SpielAus) ProtokollstoerungZeigen(kontext_);
}

void TBingoForm::PaintBox1MouseDown(Qt::MouseButton /*button*/, int x, int y) {
  if (!EingabeMoeglich()) return;
  // Cells do not overlap: at most one of the board on turn is hit; a point on
  // a frame line, between cells or on the other board hits none.
  const int brett = Spiel().Spieler1AmZug ? 1 : 2;
  for (int l = 1; l <= 5; ++l) {
    for (int k = 1; k <= 5; ++k) {
      if (ImButton(Ansicht(brett, {k, l}), x, y)) {
        ablauf_.Druecken(Feld{k, l});
        MeldungenZeigen();
        return;
      }
    }
  }
}

void TBingoForm::PassButtonClick() {
  // After the end the button reads "&Nochmal".
  if (Spiel().SpielAus) {
    ablauf_.Nochmal();
  } else {
    ablauf_.Passen();
  }
  MeldungenZeigen();
}

void TBingoForm::HilfeButtonClick() {
  if (!ablauf_.HilfeOeffnen()) return;
  if (hilfefenster_) {
    hilfefenster_->SetzeFall(ablauf_.HilfeFall());
    hilfefenster_->exec();
  }
  kontext_.Dialogdienst().Meldung(QStringLiteral("Es kommt eine neue Aufgabe!"));
  ablauf_.HilfeGeschlossen();
  MeldungenZeigen();
}

void TBingoForm::EndeButtonClick() { close(); }

void TBingoForm::FormActivate() {
  FensterNeuZeichnen();
  ablauf_.NeueAufgabe();
  MeldungenZeigen();
}

void TBingoForm::FormDeactivate() { ablauf_.UhrAnhalten(); }

void TBingoForm::UhrAnhalten() { ablauf_.UhrAnhalten(); }

void TBingoForm::FormClose() {
  ablauf_.UhrAnhalten();
  // A fault of the practice log is told when the game is left, if not after its end.
  ProtokollstoerungZeigen(kontext_);
  if (titelfenster_) titelfenster_->show();
}

void TBingoForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      FormActivate();
    } else {
      FormDeactivate();
    }
  }
  MitFlaeche<QDialog>::changeEvent(event);
}

void TBingoForm::showEvent(QShowEvent* event) {
  ablauf_.Gezeigt();
  if (!event->spontaneous()) FormShow();
  MitFlaeche<QDialog>::showEvent(event);
}

void TBingoForm::hideEvent(QHideEvent* event) {
  // Minimised, a window is still shown; hidden, its game leaves the screen.
  if (!event->spontaneous()) ablauf_.Verborgen();
  MitFlaeche<QDialog>::hideEvent(event);
}

void TBingoForm::closeEvent(QCloseEvent* event) {
  // During the computer's move the window closes right after it.
  if (!ablauf_.Verlassen()) {
    endeAngefordert_ = true;
    event->ignore();
    return;
  }
  FormClose();
  MitFlaeche<QDialog>::closeEvent(event);
}

void TBingoForm::keyPressEvent(QKeyEvent* event) {
  // The game window is left with "&Ende" or its close box, not with Esc.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  MitFlaeche<QDialog>::keyPressEvent(event);
}

// ---------------------------------------------------------------- the computer's move

void TBingoForm::Vorfuehren(int brett, std::optional<Feld> wahl, std::function<void()> fertig) {
  const QPoint fenster = AussenLinksOben();
  const Punkt start = kontext_.Mauszeiger().Position();
  QPoint ziel;
  if (wahl) {
    const Zellansicht zelle = Ansicht(brett, *wahl);
    ziel = fenster + PaintBox1->pos() +
           QPoint(zelle.X + zelle.Breite / 2 + 4, zelle.Y + zelle.Hoehe / 2 + 23);
  } else {
    ziel = fenster + PassButton->pos() +
           QPoint(PassButton->width() / 2, PassButton->height() / 2 + 20);
  }
  CursorGleiten(this, kontext_.Taktgeber(), kontext_.Mauszeiger(), kontext_.Einst.Cursortempo,
                start.x, start.y, ziel.x(), ziel.y(),
                [this, wahl, fertig = std::move(fertig)]() mutable {
                  ComputerGeglitten(wahl, std::move(fertig));
                });
}

void TBingoForm::ComputerGeglitten(std::optional<Feld> wahl, std::function<void()> fertig) {
  if (wahl) {
    ComputerZugEnde(fertig);
    return;
  }
  // The visible press of the pass button; the computer's pass is not judged.
  PassButton->setCheckable(true);
  PassButton->setChecked(true);
  PassButton->repaint();
  kontext_.Taktgeber().Nach(100, this, [this, fertig = std::move(fertig)] {
    PassButton->setChecked(false);
    PassButton->setCheckable(false);
    PassButton->repaint();
    ComputerZugEnde(fertig);
  });
}

void TBingoForm::ComputerZugEnde(const std::function<void()>& fertig) {
  fertig();
  MeldungenZeigen();
  // "&Ende" or the close box during the move: carried out now, after the win
  // message if the move won.
  if (endeAngefordert_) {
    endeAngefordert_ = false;
    close();
  }
}

// ---------------------------------------------------------------- what the engine tells

void TBingoForm::AufgabeGestellt(const Zug& zug) {
  NamenZeigen();
  // The task area lies under the board on turn.
  PaintBox2->move(zug.brett == 1 ? 10 : AussenBreite() - PaintBox2->width() - 10, PaintBox2->y());
  // A picture of the board's own cell is drawn over a cleared box; one the
  // generator has just made, directly.
  if (IstBildart(kontext_.Einst.Aufgabenart) && !zug.bildNeu) PaintBox2->flaeche().Loeschen();
  AufgabeZeigen();
  Ansagen(AmZugText());
  FokusZeigen();
}

void TBingoForm::ZelleGenommen(int brett, Feld feld) { ZelleZeichnen(brett, feld); }

void TBingoForm::LoesungGezeigt(int brett, Feld feld) { ZelleZeichnen(brett, feld); }

void TBingoForm::LoesungZurueckgenommen(int brett, Feld feld) {
  // The disc drawn away in button face: the answer on a raised cell again.
  Zellansicht weg = Ansicht(brett, feld);
  SetzeButton(weg, weg.X, weg.Y, weg.Breite, weg.Hoehe, 4, true, clBtnFace);
  ZelleZeichnen(brett, feld, weg);
}

void TBingoForm::MeldungAuf(const Spielmeldung& meldung) {
  FokusZeigen();
  Ansagen(Zeilenumbrueche(QString::fromStdString(meldung.text)));
}

void TBingoForm::MeldungZu(const Spielmeldung& /*meldung*/) { FokusZeigen(); }

void TBingoForm::HilfeAuf(const Zug& /*zug*/) { FokusZeigen(); }

void TBingoForm::ZugGewechselt(int /*brett*/) { FokusZeigen(); }

void TBingoForm::SpielBeendet(int /*sieger*/) {
  FokusZeigen();
  PassButton->setText(QStringLiteral("&Nochmal"));
  // Over is over: no clock, and no help that would promise a new task.
  UhrLoeschen(canvas(), AussenBreite(), AussenHoehe());
  HilfeButton->setEnabled(false);
}

void TBingoForm::UhrGestartet() {
  Timer1->start();
  UhrZeichnen(canvas(), AussenBreite(), AussenHoehe());
}

void TBingoForm::UhrGewischt(double verstrichen) {
  UhrWischen(canvas(), AussenBreite(), AussenHoehe(), verstrichen);
}

void TBingoForm::UhrAngehalten() { Timer1->stop(); }

// ---------------------------------------------------------------- painting

void TBingoForm::BretterZeichnen() {
  PaintBox1->flaeche().Loeschen();
  fokusGezeichnet_.reset();
  for (int l = 1; l <= 5; ++l) {
    for (int k = 1; k <= 5; ++k) {
      ZeichneButton(Ansicht(1, {k, l}), *PaintBox1);
      ZeichneButton(Ansicht(2, {k, l}), *PaintBox1);
    }
  }
}

Antwortform TBingoForm::AntwortformDerArt() const {
  const Aufgabenart* art = ArtZuCode(kontext_.Einst.Aufgabenart);
  return art ? art->anzeige.antwort : Antwortform::Bruch;
}

void TBingoForm::AufgabeZeigen() {
  const Hilfefall fall{kontext_.Einst.Aufgabenart, Spiel().AktAufgabe, Spiel().AktErgebnis,
                       Spiel().AktBild, kontext_.Einst.ErgebnisKuerzen};
  const QString gesprochen = QString::fromStdString(AufgabeGesprochen(fall));
  PaintBox2->setAccessibleName(QStringLiteral("Aufgabe: ") + gesprochen);
  if (IstBildart(kontext_.Einst.Aufgabenart)) {
    PaintBox2->setAccessibleDescription(gesprochen);
    BildZeichnen(Spiel().AktBild, *PaintBox2, kontext_.Farbzufall);
  } else {
    AufgabeZeichnen(Spiel().AktAufgabe, 10, 45, *PaintBox2, clBtnFace, Loeschen::Ja,
                    MitErgebnis::Nein);
  }
}

void TBingoForm::FormPaint() {
  BretterZeichnen();
  NamenZeigen();
  // Every repaint restarts the thinking time (none after the end).
  ablauf_.UhrStarten();
  if (Spiel().AufgabeGezeigt) AufgabeZeigen();
  FokusZeigen();
}

void TBingoForm::FensterNeuZeichnen() {
  flaeche().Loeschen();
  PaintBox2->flaeche().Loeschen();
  FormPaint();
}

void TBingoForm::FormShow() { FensterNeuZeichnen(); }

void TBingoForm::NamenZeigen() {
  NamenZeichnen(canvas(), AussenBreite(), kontext_.Einst.Spieler1, kontext_.Einst.Spieler2,
                Spiel().Spieler1AmZug);
}

void TBingoForm::UhrStarten() { ablauf_.UhrStarten(); }

void TBingoForm::Timer1Timer() {
  ablauf_.Ticken();
  MeldungenZeigen();
}
