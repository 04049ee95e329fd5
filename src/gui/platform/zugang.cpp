// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/zugang.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "gui/platform/paintbox.h"

namespace {

// A group (element -1) or an element of a paint box's source. It keeps no
// data of its own: every answer is read from the source at the time.
class ElementZugang final : public QAccessibleInterface {
 public:
  ElementZugang(PaintBox* box, int g, int i) : box_(box), g_(g), i_(i) {}

  // Checked anew at each call, since the source may be replaced or shrink after the interface was
  // handed out. For a group i_ is -1, so the second comparison holds with any element count, even
  // 0.
  bool isValid() const override {
    const ZugangsQuelle* q = quelle();
    return q && g_ < q->Gruppen() && i_ < q->Elemente(g_);
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return box_ ? box_->window()->windowHandle() : nullptr; }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation) const override {
    return {};
  }
  // Gives the first element the source marks as focused. Whether the box itself has the keyboard
  // focus is checked in PaintBoxZugang::focusChild, not here.
  QAccessibleInterface* focusChild() const override {
    if (i_ >= 0 || !isValid()) return nullptr;
    for (int i = 0; i < quelle()->Elemente(g_); ++i) {
      if (quelle()->Element(g_, i).fokussiert) return kind(i);
    }
    return nullptr;
  }
  // x and y are screen coordinates, as rect() returns them; where elements overlap, the lowest
  // index wins.
  QAccessibleInterface* childAt(int x, int y) const override {
    if (i_ >= 0 || !isValid()) return nullptr;
    for (int i = 0; i < quelle()->Elemente(g_); ++i) {
      if (kind(i)->rect().contains(x, y)) return kind(i);
    }
    return nullptr;
  }
  // The way up mirrors the way down: element, its group, then the box's own interface.
  QAccessibleInterface* parent() const override {
    if (!box_) return nullptr;
    if (i_ < 0) return QAccessible::queryAccessibleInterface(box_.data());
    return ZugangsElement(*box_, g_, -1);
  }
  QAccessibleInterface* child(int index) const override {
    if (i_ >= 0 || !isValid() || index < 0 || index >= quelle()->Elemente(g_)) return nullptr;
    return kind(index);
  }
  int childCount() const override { return i_ < 0 && isValid() ? quelle()->Elemente(g_) : 0; }
  // An element's index is its i_, so no search is needed, but it counts only within the same box
  // and group.
  int indexOfChild(const QAccessibleInterface* kind) const override {
    const auto* e = dynamic_cast<const ElementZugang*>(kind);
    return e && i_ < 0 && e->box_ == box_ && e->g_ == g_ ? e->i_ : -1;
  }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const Zugangsinfo info = infoLesen();
    if (t == QAccessible::Name) return info.name;
    if (t == QAccessible::Description) return info.beschreibung;
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = infoLesen().rechteck;
    // The source gives rectangles in box coordinates and accessibility wants screen ones; only the
    // corner is mapped, the size stays.
    return QRect(box_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return i_ < 0 ? kGruppenRolle : kElementRolle; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.focusable = i_ >= 0;
    // The source's mark alone is not enough: an element is focused only while its box holds the
    // keyboard focus.
    s.focused = i_ >= 0 && box_->hasFocus() && infoLesen().fokussiert;
    s.invisible = !box_->isVisible();
    return s;
  }

 private:
  const ZugangsQuelle* quelle() const { return box_ ? box_->Zugang() : nullptr; }
  // Uses quelle() unchecked, so callers test isValid() first.
  Zugangsinfo infoLesen() const { return i_ < 0 ? quelle()->Gruppe(g_) : quelle()->Element(g_, i_); }
  QAccessibleInterface* kind(int i) const { return ZugangsElement(*box_, g_, i); }

  // Becomes null when the box is destroyed, which makes isValid() false instead of leaving a
  // dangling pointer.
  QPointer<PaintBox> box_;
  int g_, i_;
};

// A paint box: its role, and the groups of its source as children.
class PaintBoxZugang final : public QAccessibleWidget {
 public:
  explicit PaintBoxZugang(PaintBox* box) : QAccessibleWidget(box, box->Zugangsrolle()) {}

  // Read from the box each time, because SetzeZugangsrolle may change the role after the
  // constructor passed it on.
  QAccessible::Role role() const override { return box()->Zugangsrolle(); }
  int childCount() const override { return box()->Zugang() ? box()->Zugang()->Gruppen() : 0; }
  QAccessibleInterface* child(int index) const override {
    return index >= 0 && index < childCount() ? ZugangsElement(*box(), index, -1) : nullptr;
  }
  // Comparing pointers works because ZugangsElement returns the same registered interface for the
  // same pair as long as the box lives.
  int indexOfChild(const QAccessibleInterface* kind) const override {
    for (int g = 0; g < childCount(); ++g) {
      if (child(g) == kind) return g;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int g = 0; g < childCount(); ++g) {
      if (QAccessibleInterface* c = child(g); c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    if (!box()->hasFocus()) return nullptr;
    for (int g = 0; g < childCount(); ++g) {
      if (QAccessibleInterface* f = child(g)->focusChild()) return f;
    }
    return nullptr;
  }

 private:
  // The cast holds because Fabrik creates this class only for a PaintBox.
  PaintBox* box() const { return static_cast<PaintBox*>(widget()); }
};

// Exposes a Zugangsfeld with its current text as the accessible name, fetched at each query; other
// kinds of text come from QAccessibleWidget.
class FeldZugang final : public QAccessibleWidget {
 public:
  explicit FeldZugang(Zugangsfeld* feld) : QAccessibleWidget(feld, feld->Rolle()) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<Zugangsfeld*>(widget())->Text();
    return QAccessibleWidget::text(t);
  }
};

// Decides by the object's real type, so derived classes match too; null leaves other objects to
// Qt's remaining factories.
QAccessibleInterface* Fabrik(const QString& /*klasse*/, QObject* objekt) {
  if (auto* box = dynamic_cast<PaintBox*>(objekt)) return new PaintBoxZugang(box);
  if (auto* feld = dynamic_cast<Zugangsfeld*>(objekt)) return new FeldZugang(feld);
  return nullptr;
}

void Senden(QAccessibleInterface* iface, QAccessible::Event art) {
  // ZugangsElement gives null for an index outside the source, and then no event is sent.
  if (!iface) return;
  QAccessibleEvent ereignis(iface, art);
  QAccessible::updateAccessibility(&ereignis);
}

}  // namespace

void ZugangEinrichten() {
  // Boxes and fields call this from their constructors; the static initialiser installs the
  // factory only the first time.
  static const bool eingerichtet = [] {
    QAccessible::installFactory(Fabrik);
    return true;
  }();
  (void)eingerichtet;
}

// Finds or creates the interface for a group (i = -1) or an element. With 2 groups of 3 elements,
// g runs from 0 to 1 and i from -1 to 2. The bounds are tested before the table, so an entry left
// from a larger source is not returned while its index is out of range.
QAccessibleInterface* ZugangsElement(PaintBox& box, int g, int i) {
  const ZugangsQuelle* q = box.Zugang();
  if (!q || g < 0 || g >= q->Gruppen() || i < -1 || i >= q->Elemente(g)) return nullptr;
  const auto wo = std::pair{g, i};
  if (const auto it = box.zugangsIds_.find(wo); it != box.zugangsIds_.end()) {
    return QAccessible::accessibleInterface(it->second);
  }
  auto* iface = new ElementZugang(&box, g, i);
  // Registering hands ownership to QAccessible; the box keeps the id to find the interface again
  // and to delete it in its destructor.
  box.zugangsIds_[wo] = QAccessible::registerAccessibleInterface(iface);
  return iface;
}

// Elements are drawn, not widgets, so Qt sends no focus event of its own when the focus moves
// between them.
void ZugangFokusMelden(PaintBox& box, int g, int i) {
  if (!QAccessible::isActive() || !box.hasFocus()) return;
  Senden(ZugangsElement(box, g, i), QAccessible::Focus);
}

void ZugangGeaendert(PaintBox& box, int g, int i) {
  if (!QAccessible::isActive()) return;
  Senden(ZugangsElement(box, g, i), QAccessible::NameChanged);
}

Zugangsfeld::Zugangsfeld(QWidget* parent, QAccessible::Role rolle, std::function<QString()> text)
    : QWidget(parent), rolle_(rolle), text_(std::move(text)) {
  ZugangEinrichten();
  // Mouse events pass through to whatever lies beneath, and the field is skipped by the Tab key.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

// Replaces the text function given to the constructor with a fixed text, for good, even when that
// text equals the last one. Listeners hear of it only if it differs: announcing the same words
// twice sends one event.
void Zugangsfeld::Ansagen(const QString& text) {
  text_ = nullptr;
  if (text == fest_) return;
  fest_ = text;
  if (!QAccessible::isActive()) return;
  QAccessibleEvent ereignis(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&ereignis);
}
