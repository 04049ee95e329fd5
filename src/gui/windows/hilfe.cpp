// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/hilfe.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <string>

#include "core/config/texte.h"
#include "core/exercises/katalog.h"
#include "gui/drawing/bilder.h"
#include "gui/drawing/bruchsatz.h"
#include "gui/platform/dialoge.h"
#include "gui/platform/fenster.h"
#include "gui/platform/paintbox.h"
#include "gui/platform/palette.h"
#include "gui/platform/schrift.h"
#include "gui/windows/kontext.h"

namespace {

// Everything in this window is drawn on button face.
constexpr TColor kGrund = clBtnFace;
// The axis of the task line in the task box.
constexpr int kAchse = 45;

enum class Schnitt { Normal, Fett };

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
    const std::string laenger = zeile.empty() ? std::string(wort) : zeile + " " + std::string(wort);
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

THelpForm::THelpForm(Kontext& kontext, QWidget* parent) : QDialog(parent), kontext_(kontext) {
  setWindowTitle(QStringLiteral("Wie geht das?"));
  // No caption buttons and no system menu: the window is left through its button only.
  FensterEinrichten(*this, Fensterart::OhneKnoepfe);
  setFixedSize(631, 384);
  QPalette p = palette();
  p.setColor(QPalette::Window, QFarbe(kGrund));
  setPalette(p);
  setAutoFillBackground(true);
  setFont(SchriftMitPixelHoehe("MS Sans Serif", 10));
  // The designed place of the frame on the screen.
  SetzePlatz(*this, QPoint(192, 116));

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

void THelpForm::SetzeSchriftmasse(const Schriftmasse& masse) {
  PaintBox1->Satz = masse;
  BeispielBox->Satz = masse;
}

// ---------------------------------------------------------------- drawing

void THelpForm::ErklaerungSetzen(const QString& text) {
  erklaerung_ = text;
  Label3->setText(Zeilenumbrueche(text));
}

void THelpForm::AufgabeZeigen() {
  if (IstBildart(fall_.Art)) {
    // On a blank box, as on a freshly painted window: drawn over itself, the
    // picture's smoothed edges would darken.
    PaintBox1->flaeche().Loeschen();
    BildZeichnen(fall_.Bild, *PaintBox1, kontext_.Farbzufall);
    aufgabeBreite_ = 0;
  } else {
    aufgabeBreite_ = AufgabeZeichnen(fall_.Aufgabe, 10, kAchse, *PaintBox1, kGrund, Loeschen::Ja,
                                     MitErgebnis::Nein);
  }
}

void THelpForm::BeispielZeigen() {
  Canvas& c = BeispielBox->canvas();
  c.Brush = {kGrund, PinselArt::Solid};
  c.FillRect(0, 0, BeispielBox->Width(), BeispielBox->Height());
  beispielsatz_ =
      BeispielSetzen(beispiel_, *BeispielBox, {0, 0, BeispielBox->Width(), BeispielBox->Height()});
  BeispielZeichnen(beispiel_, beispielsatz_, *BeispielBox, kGrund);
}

void THelpForm::init() {
  ErklaerungSetzen({});
  AufgabeZeigen();
  ErklaerungSetzen(Text(::Erklaerung(fall_)));
  beispiel_ = BeispielErzeugen(fall_);
  BeispielZeigen();
  Label3->setGeometry(16, 185, 425, 230);
  // The label draws no background, so the example shows through it; its
  // lines end where the example box begins, so text and example never
  // run into each other.
  Label3->setContentsMargins(0, 0, std::max(0, Label3->geometry().right() + 1 - BeispielBox->x()),
                             0);
}

void THelpForm::FormPaint() {
  AufgabeZeigen();
  const Aufgabenart* art = ArtZuCode(fall_.Art);
  if (art && art->anzeige.beispielBeimZeichnen) BeispielZeigen();
}

void THelpForm::LoesButtonClick() {
  const Aufgabenart* art = ArtZuCode(fall_.Art);
  if (art == nullptr) return;
  InLoesungsform(fall_.Ergebnis, art->anzeige.loesung);
  Canvas& c = PaintBox1->canvas();
  // Right of the picture, or 5 pixels after the task line's " = " (which
  // starts at 10). The first piece stands 10 further, each next one 10 after
  // the last (words 5). Every press draws at the same places, so a second
  // press changes nothing.
  const std::int32_t x = art->IstBildart() ? PaintBox1->Height() + 10 : aufgabeBreite_ + 5;
  bool erstes = true;
  for (const TGlied& g : art->Loesung(fall_)) {
    const bool wort = g.art == TGlied::Art::Wort;
    const std::int32_t links = erstes ? x + 10 : c.PenPos.x + (wort ? 5 : 10);
    erstes = false;
    if (g.art == TGlied::Art::Zahl || g.art == TGlied::Art::Wortbruch) {
      AntwortZeichnen(g.Bruch, g.Form, links, kAchse, *PaintBox1, kGrund);
      continue;
    }
    // Signs and words in the numerators' font, black on the window's colour.
    c.Font.Name = "Arial";
    c.Font.Bold = false;
    c.Font.Height = PaintBox1->Satz.BruchHoehe;
    c.Font.Color = clBlack;
    c.Brush = {kGrund, PinselArt::Solid};
    if (wort) {
      // A sentence: above the axis, on further lines where it is too long.
      ZeilenSchreiben(c, links, kAchse - 15, g.Text);
    } else {
      c.TextOut(links, kAchse - 13, g.Text);
    }
  }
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
  if (loesungZeigen_) LoesButtonClick();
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
