#include "platform/zeiger.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

namespace {

class QtZeiger final : public Zeiger {
 public:
  Punkt Position() override {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
  }
  // On X11 this really moves the pointer; Wayland ignores it.
  void Setzen(std::int32_t x, std::int32_t y) override { QCursor::setPos(x, y); }
  void HandAn() override { QGuiApplication::setOverrideCursor(Qt::PointingHandCursor); }
  void FormZurueck() override { QGuiApplication::restoreOverrideCursor(); }
  // Qt never hides the pointer behind the program's back: nothing to undo.
  void Zeigen() override {}
};

Zeiger* eingesetzt = nullptr;

}  // namespace

Zeiger& Mauszeiger() {
  static QtZeiger echt;
  return eingesetzt ? *eingesetzt : echt;
}

void SetzeMauszeiger(Zeiger* zeiger) { eingesetzt = zeiger; }
