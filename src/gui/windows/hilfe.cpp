#include "gui/windows/hilfe.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <initializer_list>
#include <string>

#include "core/config/texte.h"
#include "core/exercises/katalog.h"
#include "core/game/brett.h"
#include "core/game/spielwerte.h"
#include "gui/drawing/bilder.h"
#include "gui/drawing/bruchsatz.h"
#include "gui/platform/dialoge.h"
#include "gui/platform/paintbox.h"
#include "gui/platform/palette.h"
#include "gui/platform/schrift.h"

namespace {

// Everything in this window is drawn on button face.
constexpr TColor kGrund = clBtnFace;
// The axis of the task line in the task box.
constexpr int kAchse = 45;

// The operators of the example lines.
const std::string kIst = "=";
const std::string kPlus = "+";

enum class Schnitt { Normal, Fett };

// a div b; 0 for a divisor 0, which a task of the generator never has.
std::int32_t Teilen(std::int32_t a, std::int32_t b) { return b == 0 ? 0 : a / b; }

// The pieces of a text, one after the other.
std::string Verbunden(std::initializer_list<std::string_view> teile) {
  std::string s;
  for (std::string_view t : teile) s.append(t);
  return s;
}

QString Text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QLabel* Beschriftung(QWidget* eltern, const QString& text, const QRect& ort, int pixel,
                     Schnitt schnitt) {
  auto* label = new QLabel(text, eltern);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFont(SchriftMitPixelHoehe("MS Sans Serif", pixel, schnitt == Schnitt::Fett));
  label->setGeometry(ort);
  return label;
}

// A heading label at its designed place; it grows with its text, as the
// designed labels size themselves to theirs, so no letter is cut off.
QLabel* Ueberschrift(QWidget* eltern, const QString& text, const QRect& ort) {
  QLabel* label = Beschriftung(eltern, text, ort, 25, Schnitt::Fett);
  label->resize(std::max(ort.width(), label->sizeHint().width()), ort.height());
  return label;
}

QPushButton* Knopf(QWidget* eltern, const QString& text, const QRect& ort) {
  auto* knopf = new QPushButton(text, eltern);
  knopf->setGeometry(ort);
  return knopf;
}

// Kind 110: how many parts of size 1/D make the whole parts of W N/D.
QString ErklaerungGemischt(const TBruch& B2) {
  const QString Wt = Text(B2.GanzeText);
  const QString Dt = Text(B2.NennerText);
  const QString wort = Text(NennerWort(B2.Nenner));
  return QStringLiteral("\rEin Ganzes besteht aus ") + Dt + QStringLiteral(" ") + wort +
         QStringLiteral(".\r\r") + Wt + QStringLiteral(" Ganze bestehen aus ") + Wt +
         QStringLiteral(" * ") + Dt + QStringLiteral(" ") + wort +
         QStringLiteral(".\r\rNun kommt noch der Bruchanteil hinzu.");
}

// Kind 110, the three example lines for W N/D: 1 = D/D, W = (W * D)/D = WD/D,
// WD/D + N/D = ?. Each line shows the result part the record is given before it.
void BeispielGemischt(const TBruch& B2, PaintBox& box) {
  const std::int32_t W = B2.Ganze;
  const std::int32_t N = B2.Zaehler;
  const std::int32_t D = B2.Nenner;

  Beispiel.OpText.clear();
  BruchSetzen(Beispiel.Bruch1, 1, 0, 1);
  BruchSetzen(Beispiel.Bruch2, 0, 0, 1);
  BruchSetzen(Beispiel.RechteSeite, 0, D, D);
  AufgabeZeichnen(Beispiel, 10, 21, box, kGrund, Loeschen::Ja, MitErgebnis::Ja);

  Beispiel.OpText = kIst;
  BruchSetzen(Beispiel.Bruch1, W, 0, 1);
  // A fraction part only, with the product written out: its whole part
  // counts (so the fraction is drawn 2 pixels further right) but shows nothing.
  BruchSetzen(Beispiel.Bruch2, 1, 1, 1);
  Beispiel.Bruch2.GanzeText = "";
  Beispiel.Bruch2.ZaehlerText = Verbunden({ZahlFormat(W), " * ", ZahlFormat(D)});
  Beispiel.Bruch2.NennerText = ZahlFormat(D);
  BruchSetzen(Beispiel.RechteSeite, 0, W * D, D);
  AufgabeZeichnen(Beispiel, 10, 81, box, kGrund, Loeschen::Nein, MitErgebnis::Ja);

  Beispiel.OpText = kPlus;
  BruchSetzen(Beispiel.Bruch1, 0, W * D, D);
  BruchSetzen(Beispiel.Bruch2, 0, N, D);
  // A whole part 1 makes the result part count as not empty; it shows "?".
  BruchSetzen(Beispiel.RechteSeite, 1, 0, 1);
  Beispiel.RechteSeite.GanzeText = "?";
  AufgabeZeichnen(Beispiel, 10, 141, box, kGrund, Loeschen::Nein, MitErgebnis::Ja);
}

// Kinds 131 and 132: the fraction F, "=", and F with numerator and denominator
// written out with the factor k and the operator zeichen ("*" or ":").
void BeispielMitFaktor(const TBruch& F, std::int32_t k, std::string_view zeichen) {
  Beispiel.OpText = kIst;
  BruchSetzen(Beispiel.Bruch1, F.Ganze, F.Zaehler, F.Nenner);
  BruchSetzen(Beispiel.Bruch2, F.Ganze, F.Zaehler, F.Nenner);
  const std::string faktor = std::to_string(k);
  Beispiel.Bruch2.ZaehlerText = Verbunden({Beispiel.Bruch1.ZaehlerText, " ", zeichen, " ", faktor});
  Beispiel.Bruch2.NennerText = Verbunden({Beispiel.Bruch1.NennerText, " ", zeichen, " ", faktor});
}

// Kind 303: numerator times numerator over denominator times denominator.
void ProduktbruchSetzen(const TBrAufgabe& T) {
  BruchSetzen(Produktbruch, 0, 1, 1);
  Produktbruch.ZaehlerText = Verbunden({T.Bruch1.ZaehlerText, " * ", T.Bruch2.ZaehlerText});
  Produktbruch.NennerText = Verbunden({T.Bruch1.NennerText, " * ", T.Bruch2.NennerText});
}

// Writes text with its top-left corner at (x, y) in the canvas's font. Where
// it would run past the right edge, whole words go on to further lines
// below, each starting at x.
void ZeilenSchreiben(Canvas& c, int x, int y, std::string_view text) {
  const int rechts = c.Width();
  const int zeilenHoehe = c.TextHeight(text);
  std::string zeile;
  std::size_t anfang = 0;
  while (anfang <= text.size()) {
    std::size_t ende = text.find(' ', anfang);
    if (ende == std::string_view::npos) ende = text.size();
    const std::string_view wort = text.substr(anfang, ende - anfang);
    const std::string laenger = zeile.empty() ? std::string(wort) : Verbunden({zeile, " ", wort});
    if (!zeile.empty() && x + c.TextWidth(laenger) > rechts) {
      c.TextOut(x, y, zeile);
      y += zeilenHoehe;
      zeile = wort;
    } else {
      zeile = laenger;
    }
    anfang = ende + 1;
  }
  c.TextOut(x, y, zeile);
}

}  // namespace

THelpForm::THelpForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Wie geht das?"));
  // No caption buttons and no system menu: the window is left through its button only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(631, 384);
  QPalette p = palette();
  p.setColor(QPalette::Window, QFarbe(kGrund));
  setPalette(p);
  setAutoFillBackground(true);
  setFont(SchriftMitPixelHoehe("MS Sans Serif", 10));
  // Qt places the window's frame there; where the window manager ignores
  // that, the client area's top-left is there instead.
  move(192, 116);

  Label1 = Ueberschrift(this, QStringLiteral("Deine Aufgabe:"), {20, 13, 180, 29});
  PaintBox1 = new PaintBox(this, kGrund);
  PaintBox1->setGeometry(221, 13, 404, 124);
  BeispielBox = new PaintBox(this, kGrund);
  BeispielBox->setGeometry(371, 150, 254, 187);
  Label2 = Ueberschrift(this, QStringLiteral("So geht's:"), {7, 109, 116, 29});
  // Created after the example box and before the buttons: in front of the
  // box, behind the buttons (moved on activation, it reaches into both).
  Label3 = Beschriftung(this, QStringLiteral("Label3"), {13, 150, 345, 187}, 16, Schnitt::Normal);
  Label3->setWordWrap(true);
  LoesButton = Knopf(this, QStringLiteral("&Lösung zeigen"), {207, 348, 98, 27});
  Button1 = Knopf(this, QStringLiteral("&zurück zum Spiel"), {323, 348, 98, 27});

  connect(LoesButton, &QPushButton::clicked, this, [this] { LoesButtonClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// ---------------------------------------------------------------- drawing

void THelpForm::ErklaerungSetzen(const QString& text) {
  erklaerung_ = text;
  Label3->setText(Zeilenumbrueche(text));
}

void THelpForm::AufgabeZeigen() {
  if (IstBildart(Einst.Aufgabenart)) {
    // On a blank box, as on a freshly painted window: drawn over itself, the
    // picture's smoothed edges would darken.
    PaintBox1->flaeche().Loeschen();
    BildZeichnen(Spiel.AktBild, *PaintBox1);
  } else {
    AufgabeZeichnen(Spiel.AktAufgabe, 10, kAchse, *PaintBox1, kGrund, Loeschen::Ja,
                    MitErgebnis::Nein);
  }
}

void THelpForm::BeispielZeigen() {
  AufgabeZeichnen(Beispiel, 10, 25, *BeispielBox, kGrund, Loeschen::Ja, MitErgebnis::Nein);
}

void THelpForm::init() {
  ErklaerungSetzen({});
  AufgabeZeigen();
  TBrAufgabe& A = Spiel.AktAufgabe;
  const TBruch& B1 = A.Bruch1;
  const TBruch& B2 = A.Bruch2;
  switch (Einst.Aufgabenart) {
    case 110:
      ErklaerungSetzen(ErklaerungGemischt(B2));
      BeispielGemischt(B2, *BeispielBox);
      break;
    case 111:
      ErklaerungSetzen(QStringLiteral("Wie oft passt der Nenner in den Zähler?\r") +
                       Text(B2.ZaehlerText) + QStringLiteral(" : ") + Text(B2.NennerText) +
                       QStringLiteral(" = ?\rDas Ergebnis gibt an, wieviele Ganze du erhältst."
                                      "\r\rWie groß ist der Rest?"));
      break;
    case 121: {
      const QString q = QString::number(Teilen(B2.Ganze, B1.Nenner));
      ErklaerungSetzen(QStringLiteral("Teile das Ganze durch den Nenner des Bruches.\r") +
                       Text(B2.GanzeText) + QStringLiteral(" : ") + Text(B1.NennerText) +
                       QStringLiteral(" = ") + q +
                       QStringLiteral("\r\rAnschließend multipliziere das Ergebnis mit dem "
                                      "Zähler des Bruches!\r") +
                       q + QStringLiteral(" * ") + Text(B1.ZaehlerText) + QStringLiteral(" = ?"));
      break;
    }
    case 122:
      ErklaerungSetzen(QStringLiteral(
          "Im Nenner steht, aus wievielen Teilen das Ganze besteht. Im Zähler steht, wieviele "
          "Teile davon vorhanden sind.\r\rDer Nenner ist die Zahl unter dem Bruchstrich, der "
          "Zähler ist die Zahl über dem Bruchstrich."));
      // The task together with its answer, which starts where the task box's line ended.
      AufgabeZeichnen(A, 10, kAchse, *BeispielBox, kGrund, Loeschen::Ja, MitErgebnis::Nein);
      BruchZeichnen(Spiel.AktErgebnis, PaintBox1->canvas().PenPos.x + 10, kAchse, *BeispielBox,
                    kGrund);
      break;
    case 123:
      ErklaerungSetzen(QStringLiteral(
          "Aus wievielen Teilen bestand die ganze Pizza? Diese Zahl kommt in den Nenner!\r\r"
          "Wieviele Stücke wurden schon gegessen? Diese Zahl kommt in den Zähler!"));
      break;
    case 131:
      ErklaerungSetzen(QStringLiteral(
          "Man erweitert einen Bruch, indem man Zähler  und Nenner mit derselben Zahl "
          "multipliziert. \r\r Der Wert des Bruches ändert sich dabei nicht!"));
      BeispielMitFaktor(B2, Teilen(Spiel.AktErgebnis.Nenner, B2.Nenner), "*");
      BeispielZeigen();
      break;
    case 132:
      ErklaerungSetzen(QStringLiteral(
          "Man kürzt einen Bruch, indem man Zähler  und Nenner durch dieselbe Zahl teilt. "
          "\r\r Der Wert des Bruches ändert sich dabei nicht!"));
      BeispielMitFaktor(B2, Teilen(B2.Nenner, Spiel.AktErgebnis.Nenner), ":");
      BeispielZeigen();
      break;
    case 303: {
      ErklaerungSetzen(QStringLiteral(
          "Rechne so:\rZähler mal Zähler, Nenner mal Nenner!\r\rFalls möglich, kürze vor dem "
          "Ausrechnen!"));
      AufgabeZeichnen(A, 1, 25, *BeispielBox, kGrund, Loeschen::Ja, MitErgebnis::Nein);
      ProduktbruchSetzen(A);
      BruchZeichnen(Produktbruch, BeispielBox->canvas().PenPos.x + 5, 25, *BeispielBox, kGrund);
      break;
    }
    default:  // no explanation and no example
      break;
  }
  Label3->setGeometry(16, 185, 425, 230);
  // The label draws no background, so the example shows through it; its
  // lines end where the example box begins, so text and example never
  // run into each other.
  Label3->setContentsMargins(0, 0, std::max(0, Label3->geometry().right() + 1 - BeispielBox->x()),
                             0);
}

void THelpForm::FormPaint() {
  AufgabeZeigen();
  if (Einst.Aufgabenart == 131 || Einst.Aufgabenart == 132) BeispielZeigen();
}

void THelpForm::LoesButtonClick() {
  Canvas& c = PaintBox1->canvas();
  // Right of the picture, or 5 pixels after the task line's " = " (which
  // starts at 10). Every press draws at the same places, so a second press
  // changes nothing.
  std::int32_t x =
      IstBildart(Einst.Aufgabenart) ? PaintBox1->Height() + 10 : Spiel.AktAufgabe.Breite + 5;
  switch (Einst.Aufgabenart) {
    case 110: InUnechtenBruch(Spiel.AktErgebnis); break;
    case 111: InGemischteZahl(Spiel.AktErgebnis); break;
    case 123:
      BruchZeichnen(Spiel.AktErgebnis, x + 10, kAchse, *PaintBox1, kGrund);
      x = c.PenPos.x;
      ZeilenSchreiben(c, x + 5, 30, "der Pizza wurde schon gegessen.");
      return;
    case 303:
      // The product written out, "=", then the answer.
      ProduktbruchSetzen(Spiel.AktAufgabe);
      BruchZeichnen(Produktbruch, x + 10, kAchse, *PaintBox1, kGrund);
      c.Font.Height = Satz.BruchHoehe;
      x = c.PenPos.x + 10;
      c.TextOut(x, 32, "=");
      x = c.PenPos.x;
      break;
    default: break;
  }
  BruchZeichnen(Spiel.AktErgebnis, x + 10, kAchse, *PaintBox1, kGrund);
}

// ---------------------------------------------------------------- window

void THelpForm::Button1Click() {
  verlassen_ = true;
  close();  // ends the modal showing
  verlassen_ = false;
  if (QWidget* spiel = spielfenster_ ? spielfenster_ : parentWidget()) {
    spiel->raise();
    spiel->activateWindow();
  }
}

// Painting model: the paint boxes keep what was drawn into them, so the
// drawn examples and a shown solution stay visible when the window is covered
// and uncovered. FormPaint therefore runs where the window comes up (with
// init), not from Qt's paint events, which only copy the boxes' images.
void THelpForm::Aktivieren() {
  if (!aktivierungOffen_ || !isVisible()) return;
  aktivierungOffen_ = false;
  // A showing starts from blank boxes: nothing of the last opening remains.
  PaintBox1->flaeche().Loeschen();
  BeispielBox->flaeche().Loeschen();
  init();
  FormPaint();
}

void THelpForm::changeEvent(QEvent* event) {
  // Once per showing: the window is modal, so becoming active again within a
  // showing only means returning from another program, and the boxes still
  // show everything.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Aktivieren();
  QDialog::changeEvent(event);
}

void THelpForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  aktivierungOffen_ = true;
  // Without a window manager the activation may never come: then the showing
  // itself starts the window as soon as the event loop (of exec()) turns.
  // Whichever comes first runs it.
  QMetaObject::invokeMethod(
      this, [this] { Aktivieren(); }, Qt::QueuedConnection);
}

void THelpForm::closeEvent(QCloseEvent* event) {
  // Alt+F4 or the window manager: refused. Only "&zurück zum Spiel" closes.
  if (!verlassen_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void THelpForm::keyPressEvent(QKeyEvent* event) {
  // Esc would cancel the dialog; this window is left through its button only.
  if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
