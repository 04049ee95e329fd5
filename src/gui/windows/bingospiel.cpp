// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/bingospiel.h"

#include <QCloseEvent>
#include <QEvent>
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

namespace {

constexpr int kKnopfHoehe = 27;
constexpr int kKnopfAbstandUnten = 17;  // buttons' bottom edge above the client bottom
// Measures answers on the board paint box for the generator, so cells can centre them.
class PaintBoxMesser final : public BruchMesser {
 public:
  explicit PaintBoxMesser(PaintBox& box) : box_(box) {}
  void Messen(TBruch& bruch) override { BruchMessen(bruch, box_); }

 private:
  PaintBox& box_;
};

}  // namespace

Spielmasse MasseFuerBildschirmbreite(int breite) {
  Spielmasse m{80, 38, 22};
  if (breite <= 1024) m = {70, 34, 20};
  if (breite <= 800) m = {60, 29, 17};
  if (breite <= 720) m = {53, 26, 15};
  if (breite <= 640) m = {46, 24, 14};
  return m;
}

TBingoForm::TBingoForm(QWidget* parent)
    : MitFlaeche<QDialog>(parent, clBtnFace),
      ablauf_(Spiel, Einst, Zufallsgenerator()),
      protokoll_(ProtokollAusUmgebung()) {
  ablauf_.SetzeProtokoll(protokoll_.get());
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
  const std::int32_t Z = Zellgroesse;
  PaintBoxMesser messer(*PaintBox1);
  const Automatik automatik = AutomatikAus(ErstesArgument());
  // Every game anew from the clock, or from TELVARIN_SEED (reproducible games).
  Zufallsgenerator().SeedAusUhrOderUmgebung();
  ablauf_.Init(automatik, messer);
  loesung_.reset();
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
  const Aufgabenart* art = ArtZuCode(Einst.Aufgabenart);
  HilfeButton->setVisible(art && art->hilfe != Hilfe::KeinFenster);

  int hoehe2 = 100;
  if (IstBildart(Einst.Aufgabenart)) hoehe2 = BildschirmGroesse().width() >= 1024 ? 190 : 150;
  PaintBox2->setGeometry(10, PaintBox1->height() + 55, W / 4, hoehe2);
  // A picture fills its box: 8 more rows keep it 10 pixels from the bottom edge.
  const int H =
      PaintBox1->height() + PaintBox2->height() + (IstBildart(Einst.Aufgabenart) ? 93 : 85);
  setFixedSize(ClientGroesse(QSize(W, H)));
  // Over the names and over the clock's disc (centre W/2, H-120, in outer coordinates).
  Ansage->setGeometry(0, 0, width(), PaintBox1->y());
  const QPoint uhr = QPoint(W / 2, H - kUhrAbstandUnten) - ClientVersatz();
  UhrText->setGeometry(uhr.x() - kUhrRadius, uhr.y() - kUhrRadius, 2 * kUhrRadius, 2 * kUhrRadius);
  // The buttons keep their bottom edge above the bottom of the client area.
  for (QPushButton* knopf : {PassButton, EndeButton, HilfeButton}) {
    knopf->move(knopf->x(), height() - kKnopfAbstandUnten - knopf->height());
  }
  // With automatic play the clock runs from the start.
  if (automatik != Automatik::Keine) Timer1->start();

  const QSize schirm = BildschirmGroesse();
  SetzePlatz(*this, QPoint((schirm.width() - W) / 2, (schirm.height() - H) / 2 - 20));
}

// ---------------------------------------------------------------- turns

bool TBingoForm::EingabeMoeglich() const {
  return isVisible() && !hilfeOffen_ && ablauf_.NimmtEingabe();
}

void TBingoForm::NeueAufgabe() {
  // Only a game on show gets a task; the help window's end brings its own.
  if (!isVisible() || hilfeOffen_) return;
  PaintBoxMesser messer(*PaintBox1);
  const std::optional<Zugbeginn> zug = ablauf_.ZugBeginnen(messer);
  if (!zug) return;
  NamenZeigen();
  if (Einst.Bedenkzeit > 0) UhrStarten();
  // The task area lies under the board on turn.
  PaintBox2->move(Spiel.Spieler1AmZug ? 10 : AussenBreite() - PaintBox2->width() - 10,
                  PaintBox2->y());
  // A picture of the board's own cell is drawn over a cleared box; one the
  // generator has just made, directly.
  if (IstBildart(Einst.Aufgabenart) && !Spiel.BildErzeugt) PaintBox2->flaeche().Loeschen();
  Spiel.BildErzeugt = false;
  AufgabeZeigen();
  Ansagen(AmZugText());
  if (zug->computer) {
    ComputerZugStarten();
  } else {
    Spiel.AufgabeGezeigt = true;
  }
  FokusZeigen();
}

void TBingoForm::ComputerZugStarten() {
  const std::optional<Feld> wahl = ablauf_.ComputerWahl();
  ablauf_.ComputerBeginnt(wahl);
  const QPoint fenster = AussenLinksOben();
  const Punkt start = Mauszeiger().Position();
  QPoint ziel;
  if (wahl) {
    const Zellansicht zelle = Ansicht(Spiel.Spieler1AmZug ? 1 : 2, *wahl);
    ziel = fenster + PaintBox1->pos() +
           QPoint(zelle.X + zelle.Breite / 2 + 4, zelle.Y + zelle.Hoehe / 2 + 23);
  } else {
    ziel = fenster + PassButton->pos() +
           QPoint(PassButton->width() / 2, PassButton->height() / 2 + 20);
  }
  CursorGleiten(this, Einst.Cursortempo, start.x, start.y, ziel.x(), ziel.y(),
                [this, wahl] { ComputerGeglitten(wahl); });
}

void TBingoForm::ComputerGeglitten(std::optional<Feld> wahl) {
  if (wahl) {
    ComputerZugEnde(wahl);
    return;
  }
  // The visible press of the pass button; the computer's pass is not judged.
  PassButton->setCheckable(true);
  PassButton->setChecked(true);
  PassButton->repaint();
  Taktgeber().Nach(100, this, [this] {
    PassButton->setChecked(false);
    PassButton->setCheckable(false);
    PassButton->repaint();
    ComputerZugEnde(std::nullopt);
  });
}

void TBingoForm::ComputerZugEnde(std::optional<Feld> wahl) {
  ablauf_.ComputerEndet(wahl);
  if (wahl) ZelleZeichnen(Spiel.Spieler1AmZug ? 1 : 2, *wahl);
  // "&Ende" or the close box during the move: carried out now, unless the
  // move won the game, whose message comes first.
  if (endeAngefordert_ && !ablauf_.Gewonnen()) {
    endeAngefordert_ = false;
    close();
    return;
  }
  ZugBeenden();
  if (endeAngefordert_) {
    endeAngefordert_ = false;
    close();
  }
}

void TBingoForm::ZugBeenden() {
  if (ablauf_.Gewonnen()) {
    SpielEnde();
    return;
  }
  ablauf_.ZugWechseln();
  FokusZeigen();
  NeueAufgabe();
}

void TBingoForm::SpielMeldung(const QString& text, const std::function<Antwort()>& zeigen) {
  Timer1->stop();
  ablauf_.MeldungAuf(text.toStdString());
  FokusZeigen();
  Ansagen(Zeilenumbrueche(text));
  BisOk(zeigen);
  ablauf_.MeldungZu();
  FokusZeigen();
}

void TBingoForm::PaintBox1MouseDown(Qt::MouseButton /*button*/, int x, int y) {
  if (!EingabeMoeglich()) return;
  // Cells do not overlap: at most one of the board on turn is hit; a point on
  // a frame line, between cells or on the other board hits none.
  const int brett = Spiel.Spieler1AmZug ? 1 : 2;
  for (int l = 1; l <= 5; ++l) {
    for (int k = 1; k <= 5; ++k) {
      if (ImButton(Ansicht(brett, {k, l}), x, y)) {
        DruckAuswerten(ablauf_.Druecken(Feld{k, l}));
        return;
      }
    }
  }
}

void TBingoForm::DruckAuswerten(const Druck& druck) {
  switch (druck.art) {
    case Druck::Art::Ignoriert: return;
    case Druck::Art::Richtig: ZelleZeichnen(Spiel.Spieler1AmZug ? 1 : 2, druck.feld); break;
    case Druck::Art::Falsch: {
      const QString text = QStringLiteral("Schade! Das war leider falsch!");
      const QPoint pos(AussenBreite() / 2, AussenHoehe() / 2);
      SpielMeldung(text, [&] {
        return Dialogdienst().TypDialog(DialogTyp::Fehler, text, Knoepfe::Ok, pos);
      });
      break;
    }
  }
  ZugBeenden();
}

void TBingoForm::PassButtonClick() {
  if (!isVisible() || hilfeOffen_) return;
  if (Spiel.SpielAus) {
    // "&Nochmal": a new game, on the screen before its first turn.
    if (Spiel.MeldungOffen) return;
    Init();
    FensterNeuZeichnen();
    NeueAufgabe();
    return;
  }
  if (!EingabeMoeglich()) return;
  const std::optional<Feld> loesung = ablauf_.Passen();
  if (loesung) {
    // A wrong pass: the solution in red while its message is up; the cell
    // stays open.
    const int brett = Spiel.Spieler1AmZug ? 1 : 2;
    loesung_ = std::pair{brett, *loesung};
    ZelleZeichnen(brett, *loesung);
    const Zellansicht andere = Ansicht(3 - brett, {1, 1});
    const QPoint pos = AussenLinksOben() + PaintBox1->pos() + QPoint(andere.X, andere.Y);
    const QString text = QStringLiteral("Das ist die Lösung!");
    SpielMeldung(
        text, [&] { return Dialogdienst().TypDialog(DialogTyp::Fehler, text, Knoepfe::Ok, pos); });
    loesung_.reset();
    // The disc drawn away in button face: the answer on a raised cell again.
    Zellansicht weg = Ansicht(brett, *loesung);
    weg.Zustand = 4;
    weg.Farbe = clBtnFace;
    ZelleZeichnen(brett, *loesung, weg);
  }
  // Passing never wins.
  ablauf_.ZugWechseln();
  NeueAufgabe();
}

void TBingoForm::SpielEnde() {
  Timer1->stop();
  QString name = QString::fromStdString(ablauf_.NameAmZug());
  QString titel = QStringLiteral("Gratulation!");
  Symbol symbol = Symbol::Ausruf;
  if (ablauf_.ComputerAmZug()) {
    name = QStringLiteral("Der PC");
    titel = QStringLiteral("Schade!");
    symbol = Symbol::Stopp;
  }
  QString text = name + QStringLiteral(" hat gewonnen!");
  if (ZeitAnzeigen) {
    const QTime jetzt = QTime::currentTime();
    text += QStringLiteral("\r\rGenaue Zeit:\r") +
            QString::fromStdString(UhrzeitText(jetzt.hour(), jetzt.minute(), jetzt.second()));
  }
  // Turns stay held off while the message is up, also against an activation
  // of the window that arrives before the message returns.
  SpielMeldung(text, [&] { return Dialogdienst().Nachricht(this, text, titel, symbol); });
  ablauf_.SpielBeenden();
  FokusZeigen();
  PassButton->setText(QStringLiteral("&Nochmal"));
  // Over is over: no clock, and no help that would promise a new task.
  UhrLoeschen(canvas(), AussenBreite(), AussenHoehe());
  HilfeButton->setEnabled(false);
}

void TBingoForm::HilfeButtonClick() {
  if (!EingabeMoeglich()) return;
  Timer1->stop();
  ablauf_.Protokollieren("hilfe-auf");
  // Until the new task comes, nothing else starts a turn or judges a press.
  hilfeOffen_ = true;
  FokusZeigen();
  if (hilfefenster_) hilfefenster_->exec();
  Dialogdienst().Meldung(QStringLiteral("Es kommt eine neue Aufgabe!"));
  hilfeOffen_ = false;
  ablauf_.Protokollieren("hilfe-zu");
  NeueAufgabe();
}

void TBingoForm::EndeButtonClick() { close(); }

void TBingoForm::FormActivate() {
  FensterNeuZeichnen();
  if (isVisible()) NeueAufgabe();
}

void TBingoForm::FormDeactivate() { Timer1->stop(); }

void TBingoForm::FormClose() {
  Timer1->stop();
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
  if (!event->spontaneous()) FormShow();
  MitFlaeche<QDialog>::showEvent(event);
}

void TBingoForm::closeEvent(QCloseEvent* event) {
  if (ablauf_.ComputerZieht()) {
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

void TBingoForm::AufgabeZeigen() {
  if (IstBildart(Einst.Aufgabenart)) {
    const QString bild = QString::fromStdString(BildBeschreibung(Spiel.AktBild));
    PaintBox2->setAccessibleName(QStringLiteral("Aufgabe: ") + bild);
    PaintBox2->setAccessibleDescription(bild);
    BildZeichnen(Spiel.AktBild, *PaintBox2);
  } else {
    PaintBox2->setAccessibleName(QStringLiteral("Aufgabe: ") +
                                 QString::fromStdString(AufgabeGesprochen(Spiel.AktAufgabe)));
    AufgabeZeichnen(Spiel.AktAufgabe, 10, 45, *PaintBox2, clBtnFace, Loeschen::Ja,
                    MitErgebnis::Nein);
  }
}

void TBingoForm::FormPaint() {
  BretterZeichnen();
  NamenZeigen();
  // After the end no clock runs, so none is drawn.
  if (Einst.Bedenkzeit > 0 && !Spiel.SpielAus) UhrStarten();
  if (Spiel.AufgabeGezeigt) AufgabeZeigen();
  FokusZeigen();
}

void TBingoForm::FensterNeuZeichnen() {
  flaeche().Loeschen();
  PaintBox2->flaeche().Loeschen();
  FormPaint();
}

void TBingoForm::FormShow() { FensterNeuZeichnen(); }

void TBingoForm::NamenZeigen() {
  NamenZeichnen(canvas(), AussenBreite(), Einst.Spieler1, Einst.Spieler2, Spiel.Spieler1AmZug);
}

void TBingoForm::UhrStarten() {
  ablauf_.UhrStarten();
  Timer1->start();
  UhrZeichnen(canvas(), AussenBreite(), AussenHoehe());
}

void TBingoForm::Timer1Timer() {
  // The clock only runs while a game is on show.
  if (!isVisible()) {
    Timer1->stop();
    return;
  }
  const Tick tick = ablauf_.Ticken();
  if (tick == Tick::Ignoriert) {
    if (Spiel.SpielAus) Timer1->stop();
    return;
  }
  UhrWischen(canvas(), AussenBreite(), AussenHoehe(), ablauf_.Verstrichen());
  // Time is up: the turn has passed, silently.
  if (tick == Tick::Abgelaufen) {
    FokusZeigen();
    NeueAufgabe();
  }
}
