// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/satzdelegat.h"

#include <QPainter>
#include <QTableWidgetItem>
#include <algorithm>

#include "core/exercises/gesprochen.h"
#include "core/exercises/katalog.h"
#include "gui/drawing/bruchsatz.h"

namespace {

// Turns a logged turn into table cells and draws their numbers with the game's typesetting.
// ZugzellenSetzen packs the numbers into a list under kSatzRolle, beside the plain text and the
// spoken words; sizeHint and paint read the list back, rebuild the fractions and measure or draw
// them on one shared PaintBox. Cells without that role go to the base delegate. The positions in
// the list tie the packing functions to Setzen and sizeHint, so they must change together.
QString Text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

TBruch AlsBruch(const Protokollzahl& z) {
  TBruch b;
  BruchSetzen(b, z.ganze, z.zaehler, z.nenner);
  return b;
}

// A code the catalogue does not know falls back to Bruch, so its answer can still be drawn.
Antwortform FormDerArt(std::int32_t code) {
  const Aufgabenart* art = ArtZuCode(code);
  return art ? art->anzeige.antwort : Antwortform::Bruch;
}

// What a typeset cell holds, as a QVariantList: [0, art, ganze, zaehler, nenner]
// for an answer, [1, ganze1, zaehler1, nenner1, op, ganze2, zaehler2, nenner2]
// for a task line.
enum Zellenart { kAntwort = 0, kAufgabe = 1 };

// Art 7 with 2 1/3 gives [0, 7, 2, 1, 3]: the number starts at index 2.
QVariant Antwortzelle(std::int32_t art, const Protokollzahl& z) {
  return QVariantList{kAntwort, art, z.ganze, z.zaehler, z.nenner};
}

// 1/2 + 3 1/4 gives [1, 0, 1, 2, "+", 3, 1, 4]: the numbers start at 1 and 5, the operator is at
// 4.
QVariant Aufgabenzelle(const Zugsatz& z) {
  return QVariantList{kAufgabe,       z.zahl1.ganze, z.zahl1.zaehler, z.zahl1.nenner, Text(z.op),
                      z.zahl2.ganze, z.zahl2.zaehler, z.zahl2.nenner};
}

// QList::value returns an empty variant past the end, so a list that is too short reads as zeros.
Protokollzahl Zahl(const QVariantList& l, int ab) {
  return {l.value(ab).toInt(), l.value(ab + 1).toInt(), l.value(ab + 2).toInt()};
}

TColor AlsTColor(const QColor& c) {
  return RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
             static_cast<std::uint8_t>(c.blue()));
}

// Left of a typeset cell, as the table's text keeps it.
constexpr int kRand = 6;

QTableWidgetItem* Zelle(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return item;
}

}  // namespace

Satzdelegat::Satzdelegat(QObject* parent)
    : QStyledItemDelegate(parent), box_(std::make_unique<PaintBox>(nullptr, clWhite)) {
  box_->setAttribute(Qt::WA_DontShowOnScreen);
  // Set before any use, since measuring and drawing both take the box and must agree on the font
  // heights.
  box_->Satz = Satz();
}

Satzdelegat::~Satzdelegat() = default;

Schriftmasse Satzdelegat::Satz() { return {24, 15}; }

// Each call resizes and repaints the shared box although the method is const.
QImage Satzdelegat::Setzen(const QVariant& inhalt, QSize groesse, TColor grund) const {
  PaintBox& box = *box_;
  box.resize(groesse);
  Canvas& c = box.canvas();
  c.Brush = {grund, PinselArt::Solid};
  // Clears what the previous cell left in the box; the task line below is drawn with
  // Loeschen::Nein and relies on this.
  c.FillRect(0, 0, groesse.width(), groesse.height());
  const QVariantList l = inhalt.toList();
  const int achse = groesse.height() / 2;
  if (l.value(0).toInt() == kAntwort) {
    AntwortZeichnen(AlsBruch(Zahl(l, 2)), FormDerArt(l.value(1).toInt()), kRand, achse, box,
                    grund);
  } else {
    TBrAufgabe a;
    a.Bruch1 = AlsBruch(Zahl(l, 1));
    a.OpText = l.value(4).toString().toStdString();
    a.Bruch2 = AlsBruch(Zahl(l, 5));
    AufgabeZeichnen(a, kRand, achse, box, grund, Loeschen::Nein, MitErgebnis::Nein);
  }
  return box.flaeche().Bild();
}

void Satzdelegat::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
  const QVariant inhalt = index.data(kSatzRolle);
  if (!inhalt.isValid()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const bool gewaehlt = option.state & QStyle::State_Selected;
  const QColor grund = gewaehlt ? option.palette.color(QPalette::Highlight)
                                : option.palette.color(QPalette::Base);
  // The base class does not draw these cells, so a selection shows only through the background
  // handed to Setzen.
  painter->drawImage(option.rect.topLeft(), Setzen(inhalt, option.rect.size(), AlsTColor(grund)));
}

QSize Satzdelegat::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVariant inhalt = index.data(kSatzRolle);
  if (!inhalt.isValid()) return QStyledItemDelegate::sizeHint(option, index);
  const QVariantList l = inhalt.toList();
  PaintBox& box = *box_;
  int breite = 0, hoehe = 0;
  if (l.value(0).toInt() == kAntwort) {
    const Bruchmass m = AntwortMessen(AlsBruch(Zahl(l, 2)), FormDerArt(l.value(1).toInt()), box);
    breite = m.Breite;
    hoehe = m.Hoehe;
  } else {
    // Drawn once into a box wide enough: the drawn width is the measure.
    box.resize(600, 60);
    TBrAufgabe a;
    a.Bruch1 = AlsBruch(Zahl(l, 1));
    a.OpText = l.value(4).toString().toStdString();
    a.Bruch2 = AlsBruch(Zahl(l, 5));
    // Starting at x 0 keeps the margin out of the width; it is added once at the end. The axis 30
    // is half the box's height.
    breite = AufgabeZeichnen(a, 0, 30, box, clWhite, Loeschen::Ja, MitErgebnis::Nein);
    // The drawing call gives only a width, so the taller of the two numbers sets the height.
    hoehe = std::max(BruchMessen(a.Bruch1, box).Hoehe, BruchMessen(a.Bruch2, box).Hoehe);
  }
  // Adds the margin on both sides and 8 pixels of height: a measure of 50 by 30 becomes 62 by 38.
  return {breite + 2 * kRand, hoehe + 8};
}


// The items belong to no table yet; the caller has to insert them, which hands over ownership, or
// delete them.
Zugzellen ZugzellenSetzen(const Zugsatz& z) {
  Zugzellen zellen;
  // The task: a task line typeset as in the game; a picture by its words.
  zellen.aufgabe = Zelle(Text(z.aufgabe));
  // A picture's task gets no kSatzRolle, so paint and sizeHint treat it as ordinary text.
  if (!z.bildart) {
    zellen.aufgabe->setData(Satzdelegat::kSatzRolle, Aufgabenzelle(z));
    zellen.aufgabe->setData(Qt::AccessibleTextRole, Text(baukasten::ZahlenGesprochen(z.aufgabe)));
  }
  const Antwortform form = FormDerArt(z.art);
  // The value is optional and is read below, so both conditions must hold; otherwise the cell
  // names the action in plain text.
  if (z.handlung == Handlung::Gedrueckt && z.wert) {
    zellen.antwort = Zelle(Text(ZahlText(*z.wert)));
    zellen.antwort->setData(Satzdelegat::kSatzRolle, Antwortzelle(z.art, *z.wert));
    zellen.antwort->setData(Qt::AccessibleTextRole,
                            Text(AntwortGesprochen(AlsBruch(*z.wert), form)));
  } else {
    zellen.antwort = Zelle(Text(HandlungText(z.handlung)));
  }
  // Filled for every turn, also where the pupil gave no answer.
  zellen.richtig = Zelle(Text(ZahlText(z.loesung)));
  zellen.richtig->setData(Satzdelegat::kSatzRolle, Antwortzelle(z.art, z.loesung));
  zellen.richtig->setData(Qt::AccessibleTextRole, Text(AntwortGesprochen(AlsBruch(z.loesung), form)));
  return zellen;
}

void HelleAuswahl(QWidget& tabelle) {
  QPalette p = tabelle.palette();
  // Both groups are set so the selection stays light when the window loses the focus.
  for (const auto gruppe : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(gruppe, QPalette::Highlight, QColor(204, 228, 247));
    p.setColor(gruppe, QPalette::HighlightedText, Qt::black);
  }
  tabelle.setPalette(p);
}
