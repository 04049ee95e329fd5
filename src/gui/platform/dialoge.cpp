// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/dialoge.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/platform/bildschirm.h"
#include "gui/platform/fenster.h"

namespace {

bool endet = false;

QString titel(DialogTyp typ) {
  switch (typ) {
    case DialogTyp::Information: return QStringLiteral("Information");
    case DialogTyp::Bestaetigung: return QStringLiteral("Bestätigung");
    case DialogTyp::Fehler: return QStringLiteral("Fehler");
    case DialogTyp::Warnung: return QStringLiteral("Warnung");
  }
  return {};
}

QMessageBox::Icon symbolVon(DialogTyp typ) {
  switch (typ) {
    case DialogTyp::Information: return QMessageBox::Information;
    case DialogTyp::Bestaetigung: return QMessageBox::Question;
    case DialogTyp::Fehler: return QMessageBox::Critical;
    case DialogTyp::Warnung: return QMessageBox::Warning;
  }
  return QMessageBox::NoIcon;
}

// The type's icon as the message box draws it.
QStyle::StandardPixmap Bildzeichen(DialogTyp typ) {
  switch (typ) {
    case DialogTyp::Information: return QStyle::SP_MessageBoxInformation;
    case DialogTyp::Bestaetigung: return QStyle::SP_MessageBoxQuestion;
    case DialogTyp::Fehler: return QStyle::SP_MessageBoxCritical;
    case DialogTyp::Warnung: return QStyle::SP_MessageBoxWarning;
  }
  return QStyle::SP_MessageBoxInformation;
}

QMessageBox::Icon symbolVon(Symbol symbol) {
  switch (symbol) {
    case Symbol::Information: return QMessageBox::Information;
    case Symbol::Frage: return QMessageBox::Question;
    case Symbol::Ausruf: return QMessageBox::Warning;
    case Symbol::Stopp: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// The window a message speaks about: the modal window in charge (the one the
// pupil acts on, whose handler shows the message), else the active window.
QWidget* Besitzer() {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
    return modal;
  }
  if (QWidget* aktiv = QApplication::activeWindow(); aktiv && aktiv->isVisible()) return aktiv;
  return nullptr;
}

// A message box whose caption and text are shown whole. Qt sizes the box to
// its text: a short text gave a box so narrow that the window manager cut its
// caption ("Grat…ion!" under openbox); it is made wide enough for the caption
// beside the caption buttons. Qt wraps a long text at half the screen's width,
// which on a small screen (the tips at 640 x 480) made the box taller than the
// screen and hid its button: it becomes as wide as the screen allows, so its
// lines wrap less.
class Meldungsfenster final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

  bool mittig = true;  ///< centred over its owner by Qt, not at a place of its own

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // Qt sizes the box and centres it here
    auto* text = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!text) return;
    const QRect schirm = Bildschirmflaeche();
    const QMargins rand = Rahmenraender(*this);
    const int frei = schirm.width() - rand.left() - rand.right();
    // The caption in a bold face, with room for an icon and three buttons.
    QFont fett = font();
    fett.setBold(true);
    int breite = std::min(frei, QFontMetrics(fett).horizontalAdvance(windowTitle()) + 6 * 24);
    if (height() + rand.top() + rand.bottom() > schirm.height()) breite = frei;
    if (breite > width()) {
      const int mehr = breite - width();
      text->setMinimumWidth(text->width() + mehr);
      setText(this->text());  // sizes the box again, now at least that wide
      if (mittig) move(pos() - QPoint(mehr / 2, 0));
    }
    // Not yet on the screen: the place it asks for lies on the screen too.
    move(PlatzAufDemSchirm(pos(), size().grownBy(rand), schirm));
  }
};

// One message box with German buttons; returns how it ended.
Antwort zeigen(QWidget* owner, const QString& caption, const QString& text, QMessageBox::Icon icon,
               Knoepfe knoepfe, std::optional<QPoint> pos) {
  // The program is ending: no new window comes up.
  if (endet) return Antwort::Abgebrochen;
  Meldungsfenster box(icon, caption, Zeilenumbrueche(text), QMessageBox::NoButton, owner);
  // A plain dialog that stays above the window it speaks about.
  FensterEinrichten(box, Fensterart::Dialog);
  SetzeBesitzer(box, owner);
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = nullptr;
  QPushButton* ja = nullptr;
  QPushButton* nein = nullptr;
  if (knoepfe == Knoepfe::Ok) {
    ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
  } else {
    ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(ja);
  }
  if (pos) {
    box.mittig = false;
    box.adjustSize();
    SetzePlatz(box, *pos);
  } else {
    AufDemBildschirmHalten(box);
  }
  box.exec();
  const QAbstractButton* gedrueckt = box.clickedButton();
  if (gedrueckt && gedrueckt == ok) return Antwort::Ok;
  if (gedrueckt && gedrueckt == ja) return Antwort::Ja;
  if (gedrueckt && gedrueckt == nein) return Antwort::Nein;
  return Antwort::Abgebrochen;
}

// A typed dialog whose lines hold typeset pictures between their texts: the
// type's icon and caption as the message box has them, the lines below one
// another, "OK" (the default, also for Esc and the close box) and the second
// button where the message has one.
class Satzfenster final : public QDialog {
 public:
  Satzfenster(const Satzmeldung& m, QWidget* owner) : QDialog(owner) {
    setWindowTitle(titel(m.typ));
    setAccessibleName(titel(m.typ));
    setAccessibleDescription(m.vorgelesen);
    auto* raster = new QGridLayout(this);
    // Its size is its contents': not to be resized, as the message box.
    raster->setSizeConstraint(QLayout::SetFixedSize);
    auto* symbol = new QLabel(this);
    const int groesse = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    symbol->setPixmap(style()->standardIcon(Bildzeichen(m.typ), nullptr, this).pixmap(groesse));
    symbol->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    raster->addWidget(symbol, 0, 0, Qt::AlignTop);
    auto* zeilen = new QVBoxLayout;
    zeilen->setSpacing(6);
    for (const Satzzeile& z : m.zeilen) {
      auto* zeile = new QHBoxLayout;
      zeile->setSpacing(6);
      if (!z.vor.isEmpty()) zeile->addWidget(Text(z.vor));
      if (!z.bild.isNull()) {
        auto* bild = new QLabel(this);
        bild->setPixmap(QPixmap::fromImage(z.bild));
        bild->setAccessibleName(z.bildGesprochen);
        zeile->addWidget(bild);
      }
      if (!z.nach.isEmpty()) zeile->addWidget(Text(z.nach));
      zeile->addStretch(1);
      zeilen->addLayout(zeile);
    }
    raster->addLayout(zeilen, 0, 1);
    auto* knoepfe = new QDialogButtonBox(this);
    ok_ = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setDefault(true);
    if (!m.weg.isEmpty()) weg_ = knoepfe->addButton(m.weg, QDialogButtonBox::ActionRole);
    raster->addWidget(knoepfe, 1, 0, 1, 2);
    connect(ok_, &QPushButton::clicked, this, [this] { Ende(Antwort::Ok); });
    if (weg_) connect(weg_, &QPushButton::clicked, this, [this] { Ende(Antwort::Weg); });
    // Wide enough for its caption beside the caption buttons, as every message.
    QFont fett = font();
    fett.setBold(true);
    const QMargins rand = Rahmenraender(*this);
    const int frei = Bildschirmflaeche().width() - rand.left() - rand.right();
    setMinimumWidth(std::min(frei, QFontMetrics(fett).horizontalAdvance(windowTitle()) + 6 * 24));
    ok_->setFocus();
  }

  Antwort antwort = Antwort::Ok;

  // Esc and the close box confirm, as "OK" does.
  void reject() override { Ende(Antwort::Ok); }

 private:
  QLabel* Text(const QString& text) {
    auto* label = new QLabel(Zeilenumbrueche(text), this);
    label->setTextFormat(Qt::PlainText);
    return label;
  }
  void Ende(Antwort a) {
    antwort = a;
    done(a == Antwort::Ok ? QDialog::Accepted : QDialog::Rejected);
  }

  QPushButton* ok_ = nullptr;
  QPushButton* weg_ = nullptr;
};

class QtDialoge final : public Dialoge {
 public:
  Antwort Meldung(const QString& text) override {
    return zeigen(Besitzer(), QGuiApplication::applicationDisplayName(), text, QMessageBox::NoIcon,
                  Knoepfe::Ok, std::nullopt);
  }
  Antwort TypDialog(DialogTyp typ, const QString& text, Knoepfe knoepfe,
                    std::optional<QPoint> pos) override {
    return zeigen(Besitzer(), titel(typ), text, symbolVon(typ), knoepfe, pos);
  }
  Antwort Nachricht(QWidget* owner, const QString& text, const QString& caption,
                    Symbol symbol) override {
    return zeigen(owner, caption, text, symbolVon(symbol), Knoepfe::Ok, std::nullopt);
  }
  Antwort Satzdialog(const Satzmeldung& m, std::optional<QPoint> pos) override {
    if (endet) return Antwort::Abgebrochen;
    QWidget* owner = Besitzer();
    Satzfenster box(m, owner);
    FensterEinrichten(box, Fensterart::Dialog);
    SetzeBesitzer(box, owner);
    box.adjustSize();
    if (pos) {
      SetzePlatz(box, *pos);
    } else {
      AufDemBildschirmHalten(box);
    }
    box.exec();
    // The application quit under it: no answer was given.
    if (endet) return Antwort::Abgebrochen;
    return box.antwort;
  }
};

// Sees the quit of the application, which every event loop obeys at once.
class Endewaechter final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* /*ziel*/, QEvent* ereignis) override {
    if (ereignis->type() == QEvent::Quit) endet = true;
    return false;
  }
};

}  // namespace

Dialoge& EchterDialogdienst() {
  static QtDialoge echt;
  return echt;
}

void BisOk(const std::function<Antwort()>& zeigen) {
  while (zeigen() != Antwort::Ok && !endet) {
  }
}

Antwort BisOkOderWeg(const std::function<Antwort()>& zeigen) {
  Antwort a = zeigen();
  while (a != Antwort::Ok && a != Antwort::Weg && !endet) a = zeigen();
  return a;
}

bool AnwendungEndet() { return endet; }

void AnwendungsendeBeobachten() {
  static QPointer<Endewaechter> waechter;
  if (waechter || !QCoreApplication::instance()) return;
  waechter = new Endewaechter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(waechter);
}

void SetzeAnwendungEndet(bool wert) { endet = wert; }

QString Zeilenumbrueche(const QString& text) {
  QString s = text;
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}
