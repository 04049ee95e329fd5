#include "gui/windows/bingospiel.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "core/config/konfiguration.h"
#include "core/config/texte.h"
#include "core/exercises/generator.h"
#include "core/exercises/katalog.h"
#include "core/exercises/zufall.h"
#include "core/game/spielwerte.h"
#include "gui/drawing/bilder.h"
#include "gui/drawing/bruchsatz.h"
#include "gui/drawing/zeichnebutton.h"
#include "gui/platform/bildschirm.h"
#include "gui/platform/gleiten.h"
#include "gui/platform/takt.h"
#include "gui/platform/zeiger.h"

namespace {

constexpr int kKnopfHoehe = 27;
constexpr int kKnopfAbstandUnten = 17;  // buttons' bottom edge above the client bottom
constexpr int kUhrRadius = 30;
constexpr double kNeueAufgabeComputer = 0.18;
constexpr double kNeueAufgabeMensch = 0.05;

// A cell fits the answer on show when it is the same number in the same or another form.
bool Passt(const TBruch& zelle) {
  const char v = BruchVergleich(zelle, Spiel.AktErgebnis);
  return v == '=' || v == '~';
}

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

TBingoForm::TBingoForm(QWidget* parent) : MitFlaeche<QDialog>(parent, clBtnFace) {
  setWindowTitle(QStringLiteral("Morlavi"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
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

  QObject::connect(EndeButton, &QPushButton::clicked, this, [this] { EndeButtonClick(); });
  QObject::connect(PassButton, &QPushButton::clicked, this, [this] { PassButtonClick(); });
  QObject::connect(HilfeButton, &QPushButton::clicked, this, [this] { HilfeButtonClick(); });
  QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  PaintBox1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseDown(b, x, y); };

  // Sizes by the screen width, and whether the win message tells the time.
  const Spielmasse m = MasseFuerBildschirmbreite(BildschirmGroesse().width());
  Zellgroesse = m.Zellgroesse;
  Satz.GanzHoehe = m.GanzHoehe;
  Satz.BruchHoehe = m.BruchHoehe;
  ZeitAnzeigen = GrossAZ(CfgWert(kKonfigDatei, "BingoZeit")) == "JA";

  Timer1->start();
}

int TBingoForm::AussenBreite() const { return AussenGroesse(size()).width(); }
int TBingoForm::AussenHoehe() const { return AussenGroesse(size()).height(); }

QPoint TBingoForm::AussenLinksOben() const { return mapToGlobal(QPoint(0, 0)) - ClientVersatz(); }

const std::string& TBingoForm::NameAmZug() const {
  return Spiel.Spieler1AmZug ? Einst.Spieler1 : Einst.Spieler2;
}

// ---------------------------------------------------------------- set-up

void TBingoForm::ZelleErzeugen(TBrett& brett, MyButton& zelle) {
  PaintBoxMesser messer(*PaintBox1);
  ErzeugerUmgebung umgebung{Zufallsgenerator(), messer, Einst.ErgebnisKuerzen, Spiel.BildErzeugt};
  AufgabeErzeugen(Einst.Aufgabenart, Antworten(brett), zelle.Ergebnis, zelle.Aufgabe, zelle.Bild,
                  umgebung);
}

void TBingoForm::Init() {
  const std::int32_t Z = Zellgroesse;
  Spiel.AufgabeGezeigt = false;
  Spiel.BildErzeugt = false;
  // Placeholder answers, so that no answer of the last game counts as taken.
  for (TBrett* brett : {&Spiel.Brett1, &Spiel.Brett2}) {
    for (MyButton& zelle : brett->Zellen) BruchSetzen(zelle.Ergebnis, 1, 1, 1);
  }
  Spiel.Spieler1AmZug = true;
  Spiel.SpielAus = false;
  Spiel.MeldungOffen = false;
  PassButton->setText(QStringLiteral("Ich &passe"));
  Zufallsgenerator().SeedAusUhrOderUmgebung();

  for (int l = 1; l <= 5; ++l) {
    for (int k = 1; k <= 5; ++k) {
      MyButton& links = Spiel.Brett1(k, l);
      SetzeButton(links, (k - 1) * Z, (l - 1) * Z, Z - 6, Z - 6, 1, true, clYellow);
      ZelleErzeugen(Spiel.Brett1, links);
      MyButton& rechts = Spiel.Brett2(k, l);
      SetzeButton(rechts, (k - 1) * Z + 5 * Z + 50, (l - 1) * Z, Z - 6, Z - 6, 1, true, clLime);
      ZelleErzeugen(Spiel.Brett2, rechts);
    }
  }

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
  const int H = PaintBox1->height() + PaintBox2->height() + 85;
  setFixedSize(ClientGroesse(QSize(W, H)));
  // The buttons keep their bottom edge above the bottom of the client area.
  for (QPushButton* knopf : {PassButton, EndeButton, HilfeButton}) {
    knopf->move(knopf->x(), height() - kKnopfAbstandUnten - knopf->height());
  }

  if (ErstesArgument() == "test") {
    Einst.Cursortempo = 9;
    Einst.Bedenkzeit = 60;
    Timer1->start();
    Einst.Spieler2 = "PC";
  } else if (ErstesArgument() == "dauer") {
    Einst.Cursortempo = 9;
    Einst.Bedenkzeit = 15;
    Timer1->start();
    Einst.Spieler1 = "PC";
    Einst.Spieler2 = "PC";
  }

  const QSize schirm = BildschirmGroesse();
  move((schirm.width() - W) / 2, (schirm.height() - H) / 2 - 20);
}

// ---------------------------------------------------------------- turns

bool TBingoForm::ZugBeginnen() {
  if (Spiel.MeldungOffen || Spiel.SpielAus) return false;
  NamenZeigen();
  if (Einst.Bedenkzeit > 0) UhrStarten();

  Zufall& z = Zufallsgenerator();
  TBrett& brett = BrettAmZug();
  int k = 0, l = 0;
  do {
    k = z.R(5) + 1;
    l = z.R(5) + 1;
  } while (!brett(k, l).Frei);
  const MyButton& zelle = brett(k, l);
  AufgabeSetzen(Spiel.AktAufgabe, zelle.Aufgabe.Bruch1, zelle.Aufgabe.Bruch2, zelle.Aufgabe.OpText);
  Spiel.AktErgebnis = zelle.Ergebnis;

  const double p = IstComputer(NameAmZug()) ? kNeueAufgabeComputer : kNeueAufgabeMensch;
  if (z.F() < p && !IstBildart(Einst.Aufgabenart)) {
    PaintBoxMesser messer(*PaintBox1);
    ErzeugerUmgebung umgebung{z, messer, Einst.ErgebnisKuerzen, Spiel.BildErzeugt};
    AufgabeErzeugen(Einst.Aufgabenart, Antworten(brett), Spiel.AktErgebnis, Spiel.AktAufgabe,
                    Spiel.AktBild, umgebung);
  }

  // The task area lies under the board on turn.
  PaintBox2->move(Spiel.Spieler1AmZug ? 10 : AussenBreite() - PaintBox2->width() - 10,
                  PaintBox2->y());
  if (IstBildart(Einst.Aufgabenart)) {
    BruchSetzen(Spiel.AktBild, zelle.Bild.Ganze, zelle.Bild.Zaehler, zelle.Bild.Nenner);
    Spiel.AktBild.Bildart = zelle.Bild.Bildart;
    if (!Spiel.BildErzeugt) PaintBox2->flaeche().Loeschen();
    BildZeichnen(Spiel.AktBild, *PaintBox2);
    Spiel.BildErzeugt = false;
  } else {
    AufgabeZeichnen(Spiel.AktAufgabe, 10, 45, *PaintBox2, clBtnFace, Loeschen::Ja,
                    MitErgebnis::Nein);
  }
  return true;
}

void TBingoForm::NeueAufgabe() {
  // A computer turn in progress starts the next turn itself, in the loop below.
  if (computerZieht_) return;
  // A run of computer turns is a loop, not a chain of nested calls: a whole
  // game of two computers does not deepen the stack.
  while (ZugBeginnen()) {
    if (Spiel.SpielAus || !IstComputer(NameAmZug())) {
      Spiel.AufgabeGezeigt = true;
      break;
    }
    computerZieht_ = true;
    ComputerZug();
    computerZieht_ = false;
    Spiel.AufgabeGezeigt = true;
    if (Gewonnen(BrettAmZug())) {
      SpielEnde();
      break;
    }
    if (endeAngefordert_) break;
    Spiel.Spieler1AmZug = !Spiel.Spieler1AmZug;
  }
  // "&Ende" or the close box during the computer's move: carried out now.
  if (endeAngefordert_) {
    endeAngefordert_ = false;
    close();
  }
}

void TBingoForm::ComputerZug() {
  TBrett& brett = BrettAmZug();
  MyButton* wahl = nullptr;
  for (int k = 1; k <= 5 && !wahl; ++k) {
    for (int l = 1; l <= 5 && !wahl; ++l) {
      if (brett(k, l).Frei && Passt(brett(k, l).Ergebnis)) wahl = &brett(k, l);
    }
  }
  const QPoint fenster = AussenLinksOben();
  const Punkt start = Mauszeiger().Position();
  if (wahl) {
    CursorGleiten(start.x, start.y, fenster.x() + PaintBox1->x() + wahl->X + wahl->Breite / 2 + 4,
                  fenster.y() + PaintBox1->y() + wahl->Y + wahl->Hoehe / 2 + 23);
    wahl->Frei = false;
    wahl->Zustand += 1;
    ZeichneButton(*wahl, *PaintBox1);
  } else {
    CursorGleiten(start.x, start.y, fenster.x() + PassButton->x() + PassButton->width() / 2,
                  fenster.y() + PassButton->y() + PassButton->height() / 2 + 20);
    // The visible press of the pass button; the computer's pass is not judged.
    PassButton->setCheckable(true);
    PassButton->setChecked(true);
    PassButton->repaint();
    Warte(100);
    PassButton->setChecked(false);
    PassButton->setCheckable(false);
    PassButton->repaint();
  }
}

void TBingoForm::SpielMeldung(const std::function<Antwort()>& zeigen) {
  Timer1->stop();
  Spiel.MeldungOffen = true;
  BisOk(zeigen);
}

void TBingoForm::PaintBox1MouseDown(Qt::MouseButton /*button*/, int x, int y) {
  if (Spiel.MeldungOffen || Spiel.SpielAus || IstComputer(NameAmZug())) return;
  TBrett& brett = BrettAmZug();
  bool getroffen = false;
  for (int l = 1; l <= 5; ++l) {
    for (int k = 1; k <= 5; ++k) {
      MyButton& zelle = brett(k, l);
      if (!ImButton(zelle, x, y)) continue;
      getroffen = true;
      if (Passt(zelle.Ergebnis)) {
        zelle.Frei = false;
        zelle.Zustand += 1;
        ZeichneButton(zelle, *PaintBox1);
      } else {
        const QPoint pos(AussenBreite() / 2, AussenHoehe() / 2);
        SpielMeldung([&] {
          return Dialogdienst().TypDialog(DialogTyp::Fehler,
                                          QStringLiteral("Schade! Das war leider falsch!"),
                                          Knoepfe::Ok, pos);
        });
        Spiel.MeldungOffen = false;
      }
    }
  }
  if (Gewonnen(brett)) {
    SpielEnde();
  } else if (getroffen) {
    Spiel.Spieler1AmZug = !Spiel.Spieler1AmZug;
    NeueAufgabe();
  }
}

void TBingoForm::PassButtonClick() {
  if (computerZieht_) return;  // a press during the computer's move is dropped
  if (PassButton->text() == QStringLiteral("&Nochmal")) {
    BretterZeichnen();
    Init();
    NeueAufgabe();
    BretterZeichnen();
    return;
  }
  TBrett& brett = BrettAmZug();
  MyButton* loesung = nullptr;
  for (int l = 1; l <= 5 && !loesung; ++l) {
    for (int k = 1; k <= 5 && !loesung; ++k) {
      MyButton& zelle = brett(k, l);
      if (zelle.Frei && BruchVergleich(zelle.Ergebnis, Spiel.AktErgebnis) == '=') loesung = &zelle;
    }
  }
  if (loesung) {
    // A wrong pass: the solution in red, then the cell as it was.
    loesung->Frei = false;
    const TColor farbe = loesung->Farbe;
    const std::int32_t zustand = loesung->Zustand;
    loesung->Farbe = clRed;
    loesung->Zustand = 4;
    ZeichneButton(*loesung, *PaintBox1);
    const TBrett& andere = Spiel.Spieler1AmZug ? Spiel.Brett2 : Spiel.Brett1;
    const QPoint fenster = AussenLinksOben();
    const QPoint pos(fenster.x() + PaintBox1->x() + andere(1, 1).X,
                     fenster.y() + PaintBox1->y() + andere(1, 1).Y);
    SpielMeldung([&] {
      return Dialogdienst().TypDialog(DialogTyp::Fehler, QStringLiteral("Das ist die Lösung!"),
                                      Knoepfe::Ok, pos);
    });
    loesung->Frei = true;
    loesung->Farbe = clBtnFace;
    ZeichneButton(*loesung, *PaintBox1);
    loesung->Farbe = farbe;
    loesung->Zustand = zustand;
    Spiel.MeldungOffen = false;
  }
  Spiel.Spieler1AmZug = !Spiel.Spieler1AmZug;
  NeueAufgabe();
}

void TBingoForm::SpielEnde() {
  Timer1->stop();
  QString name = QString::fromStdString(NameAmZug());
  QString titel = QStringLiteral("Gratulation!");
  Symbol symbol = Symbol::Ausruf;
  if (IstComputer(NameAmZug())) {
    name = QStringLiteral("Der PC");
    titel = QStringLiteral("Schade!");
    symbol = Symbol::Stopp;
  }
  QString text = name + QStringLiteral(" hat gewonnen!");
  if (ZeitAnzeigen) {
    const QTime jetzt = QTime::currentTime();
    text += QStringLiteral("\r\rGenaue Zeit:\r") + jetzt.toString(QStringLiteral("HH:mm")) +
            QStringLiteral(" Uhr ") + QString::number(jetzt.second()) + QStringLiteral(" Sekunden");
  }
  // Turns stay held off while the message is up, also against an activation
  // of the window that arrives before the message returns.
  SpielMeldung([&] { return Dialogdienst().Nachricht(this, text, titel, symbol); });
  Spiel.SpielAus = true;
  Spiel.MeldungOffen = false;
  PassButton->setText(QStringLiteral("&Nochmal"));
}

void TBingoForm::HilfeButtonClick() {
  if (computerZieht_) return;  // a press during the computer's move is dropped
  Timer1->stop();
  if (hilfefenster_) hilfefenster_->exec();
  Dialogdienst().Meldung(QStringLiteral("Es kommt eine neue Aufgabe!"));
  NeueAufgabe();
}

void TBingoForm::EndeButtonClick() { close(); }

void TBingoForm::FormActivate() {
  FensterNeuZeichnen();
  if (isVisible()) NeueAufgabe();
  if (Einst.Bedenkzeit > 0) {
    WinkelSchritt = 360.0 / (static_cast<double>(Einst.Bedenkzeit) * 10.0);
  }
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
  if (computerZieht_) {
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
  for (int l = 1; l <= 5; ++l) {
    for (int k = 1; k <= 5; ++k) {
      ZeichneButton(Spiel.Brett1(k, l), *PaintBox1);
      ZeichneButton(Spiel.Brett2(k, l), *PaintBox1);
    }
  }
}

void TBingoForm::AufgabeZeigen() {
  if (IstBildart(Einst.Aufgabenart)) {
    BildZeichnen(Spiel.AktBild, *PaintBox2);
  } else {
    AufgabeZeichnen(Spiel.AktAufgabe, 10, 45, *PaintBox2, clBtnFace, Loeschen::Ja,
                    MitErgebnis::Nein);
  }
}

void TBingoForm::FormPaint() {
  BretterZeichnen();
  NamenZeigen();
  if (Einst.Bedenkzeit > 0) UhrStarten();
  if (Spiel.AufgabeGezeigt) AufgabeZeigen();
}

void TBingoForm::FensterNeuZeichnen() {
  flaeche().Loeschen();
  PaintBox2->flaeche().Loeschen();
  FormPaint();
}

void TBingoForm::FormShow() { FensterNeuZeichnen(); }

void TBingoForm::NamenZeigen() {
  Canvas& c = canvas();
  c.Brush.Style = PinselArt::Clear;
  c.Font.Name = "MS Sans Serif";
  c.Font.Punkte(14);
  c.Font.Bold = false;
  const int h1 = c.TextWidth(Einst.Spieler1) / 2;
  const int h2 = c.TextWidth(Einst.Spieler2) / 2;
  const int q = AussenBreite() / 4;
  const int x1 = q - 4 - h1;
  const int x2 = 3 * q - 4 - h2;
  // Engraved: a light layer below right, a dark one above left, the face on top.
  const struct {
    TColor farbe;
    int dx, dy;
  } schichten[] = {{clWhite, 1, 12}, {clGrayText, -1, 10}, {clInactiveCaptionText, 0, 11}};
  for (const auto& s : schichten) {
    c.Font.Color = s.farbe;
    c.TextOut(x1 + s.dx, s.dy, Einst.Spieler1);
    c.TextOut(x2 + s.dx, s.dy, Einst.Spieler2);
  }
  if (Spiel.Spieler1AmZug) {
    c.Font.Color = clYellow;
    c.TextOut(x1, 11, Einst.Spieler1);
  } else {
    c.Font.Color = clLime;
    c.TextOut(x2, 11, Einst.Spieler2);
  }
}

void TBingoForm::UhrStarten() {
  Verstrichen = 0;
  Timer1->start();
  Canvas& c = canvas();
  c.Brush = {clBlue, PinselArt::Solid};
  c.Pen.Color = clBlue;
  const int mx = AussenBreite() / 2, my = AussenHoehe() - 120;
  c.Ellipse(mx - kUhrRadius, my - kUhrRadius, mx + kUhrRadius, my + kUhrRadius);
}

void TBingoForm::Timer1Timer() {
  if (Spiel.MeldungOffen || Spiel.SpielAus) return;
  Verstrichen += WinkelSchritt;
  const double a = Verstrichen / 360.0 * 2.0 * std::numbers::pi - std::numbers::pi / 2.0;
  const int W = AussenBreite(), H = AussenHoehe();
  const int px = static_cast<int>(std::trunc(std::cos(a) * kUhrRadius)) + W / 2;
  const int py = static_cast<int>(std::trunc(std::sin(a) * kUhrRadius)) + H - 120;
  Canvas& c = canvas();
  c.Brush = {clBtnFace, PinselArt::Solid};
  c.Pen.Color = clBtnFace;
  c.Pie(W / 2 - kUhrRadius, H - 120 - kUhrRadius, W / 2 + kUhrRadius, H - 120 + kUhrRadius, px, py,
        W / 2 - 1, H / 2 - 100);
  // Time is up: the other player's turn. Not under the computer's move,
  // which would then take a cell of the wrong board; its next turn restarts the clock.
  if (Verstrichen > 360.0 && !computerZieht_) {
    Spiel.Spieler1AmZug = !Spiel.Spieler1AmZug;
    NeueAufgabe();
  }
}
