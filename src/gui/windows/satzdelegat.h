// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns of the practice log in a table as the game draws them: the task line,
// the answer given and the right answer typeset by Satzdelegat, with their
// spoken words for a screen reader. The pupil's window and the teacher's
// overview both list turns this way.
#include <QStyledItemDelegate>
#include <memory>

#include "core/log/protokollspeicher.h"
#include "gui/platform/paintbox.h"

class QTableWidgetItem;

/// Draws the cells of the last tasks that hold numbers (the task line, the
/// answer given, the right answer) with the game's typesetting on a paint box
/// of its own, and copies the result into the view. Other cells as usual.
class Satzdelegat final : public QStyledItemDelegate {
 public:
  /// Item roles: what to typeset (Zelleninhalt as a QVariantList, see .cpp).
  static constexpr int kSatzRolle = Qt::UserRole + 1;

  explicit Satzdelegat(QObject* parent = nullptr);
  ~Satzdelegat() override;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  /// The typeset picture of a cell's contents at a size on a background.
  QImage Setzen(const QVariant& inhalt, QSize groesse, TColor grund) const;
  /// The font heights of the typesetting: the game's proportions, smaller.
  static Schriftmasse Satz();

 private:
  std::unique_ptr<PaintBox> box_;
};

/// The three typeset cells of a turn, new: the task (a picture's task by its
/// words only), the answer given (else what the pupil did instead) and the
/// right answer; each with its text and its spoken words.
struct Zugzellen {
  QTableWidgetItem* aufgabe = nullptr;
  QTableWidgetItem* antwort = nullptr;
  QTableWidgetItem* richtig = nullptr;
};
Zugzellen ZugzellenSetzen(const Zugsatz& zug);

/// A light selection colour for a table with typeset cells: the typesetting draws black.
void HelleAuswahl(QWidget& tabelle);
