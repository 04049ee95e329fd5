// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader learns of what the game only draws (Qt's accessibility;
// on Linux over AT-SPI): the drawn elements of a paint box, in groups (the
// boards and their cells), and spots of a window that stand for a drawn text
// (who is on turn, the clock). Names and states are read when a reader asks
// for them; focus and changes worth saying are sent as events.
//
// Qt 6.4 has no event for an announcement, and its AT-SPI bridge drops the
// alert event: what is to be said is set as the name of a live object (a
// Zugangsfeld), whose change goes out as object:property-change:accessible-name.
// Screen readers speak such a change; messages are dialogs and read as such.
#include <QAccessible>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class PaintBox;

/// One drawn element as a screen reader sees it.
struct Zugangsinfo {
  QString name;
  QString beschreibung;
  QRect rechteck;  ///< in paint-box coordinates
  bool fokussiert = false;
};

/// The drawn elements of a paint box, in groups: the boards and their cells.
class ZugangsQuelle {
 public:
  virtual ~ZugangsQuelle() = default;
  virtual int Gruppen() const = 0;
  virtual Zugangsinfo Gruppe(int g) const = 0;
  virtual int Elemente(int g) const = 0;
  virtual Zugangsinfo Element(int g, int i) const = 0;
};

/// Roles of the groups and their elements.
constexpr QAccessible::Role kGruppenRolle = QAccessible::List;
constexpr QAccessible::Role kElementRolle = QAccessible::ListItem;

/// Installs the interfaces of paint boxes and Zugangsfelder with Qt (once;
/// every paint box does it when it is made).
void ZugangEinrichten();

/// The element has the focus now: readers follow it (while its box has the focus).
void ZugangFokusMelden(PaintBox& box, int g, int i);
/// Name or state of an element changed.
void ZugangGeaendert(PaintBox& box, int g, int i);
/// The interface of an element (i >= 0) or of a group (i = -1); nullptr outside the source.
QAccessibleInterface* ZugangsElement(PaintBox& box, int g, int i);

/// A spot of a window that stands for a drawn text: it draws nothing and lets
/// the mouse through. Its text comes from a function, read when a reader asks,
/// or is set with Ansagen, which readers speak.
class Zugangsfeld : public QWidget {
 public:
  Zugangsfeld(QWidget* parent, QAccessible::Role rolle, std::function<QString()> text = {});

  QAccessible::Role Rolle() const { return rolle_; }
  QString Text() const { return text_ ? text_() : fest_; }
  /// The text from now on, told to readers when it changed.
  void Ansagen(const QString& text);

 private:
  QAccessible::Role rolle_;
  std::function<QString()> text_;
  QString fest_;
};
