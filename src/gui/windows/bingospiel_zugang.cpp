// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's keyboard play and what it tells screen readers: the
// focus frame on the board on turn, the keys that move and press it, and the
// boards, cells, task, clock and turn as accessible objects.
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "core/exercises/gesprochen.h"
#include "core/game/spielwerte.h"
#include "gui/drawing/zeichnebutton.h"
#include "gui/platform/zugang.h"
#include "gui/windows/bingospiel.h"

// ---------------------------------------------------------------- keyboard

namespace {

const TBrett& BrettNr(const Spielzustand& spiel, int brett) {
  return brett == 1 ? spiel.Brett1 : spiel.Brett2;
}

// Cells for screen readers are counted row by row, as they are read.
int ElementIndex(Feld f) { return (f.l - 1) * 5 + (f.k - 1); }
Feld ElementFeld(int i) { return {i % 5 + 1, i / 5 + 1}; }

// "von Anna", "vom PC"
QString Von(const std::string& name) {
  return IstComputer(name) ? QStringLiteral("vom PC")
                           : QStringLiteral("von ") + QString::fromStdString(name);
}

}  // namespace

Zellansicht TBingoForm::Ansicht(int brett, Feld feld) const {
  Zellansicht a = ZellansichtVon(BrettNr(Spiel(), brett)(feld.k, feld.l), brett, Zellgroesse,
                                 AntwortformDerArt());
  // The solution of a wrong pass: a red disc with the answer on a sunken cell.
  if (ablauf_.Loesung() == std::pair{brett, feld})
    SetzeButton(a, a.X, a.Y, a.Breite, a.Hoehe, 4, false, clRed);
  return a;
}

void TBingoForm::ZelleZeichnen(int brett, Feld feld) {
  ZelleZeichnen(brett, feld, Ansicht(brett, feld));
}

void TBingoForm::ZelleZeichnen(int brett, Feld feld, const Zellansicht& ansicht) {
  ZeichneButton(ansicht, *PaintBox1);
  if (fokusGezeichnet_ == std::pair{brett, feld}) ZeichneFokus(ansicht, *PaintBox1);
  ZugangGeaendert(*PaintBox1, brett - 1, ElementIndex(feld));
}

void TBingoForm::FokusZeigen() {
  std::optional<std::pair<int, Feld>> soll;
  if (EingabeMoeglich() && focusWidget() == PaintBox1) {
    const int b = Spiel().Spieler1AmZug ? 1 : 2;
    soll = std::pair{b, fokusFeld_[b - 1]};
  }
  if (soll == fokusGezeichnet_) return;
  if (fokusGezeichnet_) {
    const auto [b, f] = *fokusGezeichnet_;
    FokusEntfernen(Ansicht(b, f), *PaintBox1);
  }
  fokusGezeichnet_ = soll;
  if (soll) {
    const auto [b, f] = *soll;
    ZeichneFokus(Ansicht(b, f), *PaintBox1);
    ZugangFokusMelden(*PaintBox1, b - 1, ElementIndex(f));
  }
}

bool TBingoForm::PaintBox1KeyDown(int taste, Qt::KeyboardModifiers mods) {
  if ((mods & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier) return false;
  // The buttons' letters alone: as a click on the button, with its own rules.
  switch (taste) {
    case Qt::Key_P:
      if (!Spiel().SpielAus) PassButton->click();
      return true;
    case Qt::Key_N:
      if (Spiel().SpielAus) PassButton->click();  // "&Nochmal"
      return true;
    case Qt::Key_H:
      if (HilfeButton->isVisible()) HilfeButton->click();
      return true;
    case Qt::Key_E: EndeButton->click(); return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: break;
    default: return false;
  }
  // Not now (the computer moves, the game is over): ignored, as a press would be.
  if (!EingabeMoeglich()) return true;
  Feld& f = fokusFeld_[Spiel().Spieler1AmZug ? 0 : 1];
  switch (taste) {
    case Qt::Key_Left: f.k = std::max(1, f.k - 1); break;
    case Qt::Key_Right: f.k = std::min(5, f.k + 1); break;
    case Qt::Key_Up: f.l = std::max(1, f.l - 1); break;
    case Qt::Key_Down: f.l = std::min(5, f.l + 1); break;
    case Qt::Key_Home: f.k = 1; break;
    case Qt::Key_End: f.k = 5; break;
    default: {
      // As a click at the cell's middle.
      const Feld feld = f;
      ablauf_.Druecken(feld);
      MeldungenZeigen();
      return true;
    }
  }
  FokusZeigen();
  return true;
}

bool TBingoForm::eventFilter(QObject* objekt, QEvent* event) {
  if (objekt == PaintBox1) {
    if (event->type() == QEvent::KeyPress) {
      auto* taste = static_cast<QKeyEvent*>(event);
      if (PaintBox1KeyDown(taste->key(), taste->modifiers())) {
        taste->accept();
        return true;
      }
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      // After Qt has told readers of the box's focus: then of the framed cell.
      QTimer::singleShot(0, this, [this] {
        FokusZeigen();
        if (fokusGezeichnet_) {
          ZugangFokusMelden(*PaintBox1, fokusGezeichnet_->first - 1,
                            ElementIndex(fokusGezeichnet_->second));
        }
      });
    }
  }
  return MitFlaeche<QDialog>::eventFilter(objekt, event);
}

// ---------------------------------------------------------------- screen readers

void TBingoForm::Ansagen(const QString& text) { Ansage->Ansagen(text); }

QString TBingoForm::AmZugText() const {
  const std::string& name = ablauf_.NameAmZug();
  const QString wer = IstComputer(name) ? QStringLiteral("Der PC") : QString::fromStdString(name);
  return wer + QStringLiteral(" ist am Zug. ") + PaintBox2->accessibleName();
}

QString TBingoForm::UhrAnsage() const {
  if (kontext_.Einst.Bedenkzeit <= 0) return QStringLiteral("Bedenkzeit: ohne Zeitlimit");
  if (Spiel().SpielAus) return QStringLiteral("Bedenkzeit: Das Spiel ist aus");
  const double rest = kontext_.Einst.Bedenkzeit * (360.0 - ablauf_.Verstrichen()) / 360.0;
  const long sekunden = std::max(0L, std::lround(std::ceil(rest)));
  if (sekunden == 1) return QStringLiteral("Bedenkzeit: noch eine Sekunde");
  return QStringLiteral("Bedenkzeit: noch %1 Sekunden").arg(sekunden);
}

int TBingoForm::Gruppen() const { return 2; }

Zugangsinfo TBingoForm::Gruppe(int g) const {
  const std::string& name = g == 0 ? kontext_.Einst.Spieler1 : kontext_.Einst.Spieler2;
  Zugangsinfo info;
  info.name = QStringLiteral("Brett ") + Von(name);
  if (Spiel().Spieler1AmZug == (g == 0) && !Spiel().SpielAus)
    info.beschreibung = QStringLiteral("am Zug");
  const Zellansicht a = Ansicht(g + 1, {1, 1});
  const Zellansicht z = Ansicht(g + 1, {5, 5});
  info.rechteck = QRect(QPoint(a.X, a.Y), QPoint(z.X + z.Breite + 1, z.Y + z.Hoehe + 1));
  return info;
}

int TBingoForm::Elemente(int /*g*/) const { return 25; }

Zugangsinfo TBingoForm::Element(int g, int i) const {
  const Feld f = ElementFeld(i);
  const MyButton& zelle = BrettNr(Spiel(), g + 1)(f.k, f.l);
  const Zellansicht ansicht = Ansicht(g + 1, f);
  const std::string& name = g == 0 ? kontext_.Einst.Spieler1 : kontext_.Einst.Spieler2;
  QString stand = QStringLiteral("frei");
  if (!zelle.Frei) stand = QStringLiteral("belegt ") + Von(name);
  // Shown in red while its message is up, it is still open.
  if (ablauf_.Loesung() == std::pair{g + 1, f}) stand = QStringLiteral("frei, die Lösung");
  Zugangsinfo info;
  info.name = QString::fromStdString(AntwortGesprochen(zelle.Ergebnis, ansicht.Form)) +
              QStringLiteral(", ") + stand;
  info.beschreibung = QStringLiteral("Zeile %1, Spalte %2").arg(f.l).arg(f.k);
  info.rechteck = QRect(ansicht.X, ansicht.Y, ansicht.Breite + 2, ansicht.Hoehe + 2);
  info.fokussiert = fokusGezeichnet_ == std::pair{g + 1, f};
  return info;
}
