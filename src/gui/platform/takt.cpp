#include "gui/platform/takt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

constexpr std::uint32_t kTickSchritt = 16;  // ms per step of the tick counter

class QtTakt final : public Takt {
 public:
  QtTakt() { uhr_.start(); }

  std::uint32_t Ticks() override {
    const auto ms = static_cast<std::uint64_t>(uhr_.elapsed());
    return static_cast<std::uint32_t>(ms - ms % kTickSchritt);
  }

  void Bedienen() override {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Sleep in the event loop until the counter's next step, or earlier
    // when an event arrives; then serve what came.
    const auto ms = static_cast<std::uint64_t>(uhr_.elapsed());
    const int bisSchritt = static_cast<int>(kTickSchritt - ms % kTickSchritt);
    QEventLoop schleife;
    QTimer wecker;
    wecker.setSingleShot(true);
    wecker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wecker, &QTimer::timeout, &schleife, &QEventLoop::quit);
    wecker.start(bisSchritt);
    schleife.processEvents(QEventLoop::WaitForMoreEvents);
    if (wecker.isActive()) {
      // An event woke us early: serve it; the caller's loop comes back.
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
  }

 private:
  QElapsedTimer uhr_;
};

Takt* eingesetzt = nullptr;

}  // namespace

Takt& Taktgeber() {
  static QtTakt echt;
  return eingesetzt ? *eingesetzt : echt;
}

void SetzeTaktgeber(Takt* takt) { eingesetzt = takt; }

void Warte(std::uint32_t ms) {
  Takt& takt = Taktgeber();
  const std::uint32_t t0 = takt.Ticks();
  do {
    takt.Bedienen();
  } while (!(takt.Ticks() > t0 + ms));
}
