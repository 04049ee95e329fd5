// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/takt.h"

#include <QElapsedTimer>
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

  void Nach(std::uint32_t ms, QObject* kontext, std::function<void()> dann) override {
    // The first step of the counter past now + ms; the timer sleeps until then.
    const auto jetzt = static_cast<std::uint64_t>(uhr_.elapsed());
    const std::uint64_t stand = jetzt - jetzt % kTickSchritt;
    const std::uint64_t ziel = stand + kTickSchritt * (ms / kTickSchritt + 1);
    QTimer::singleShot(static_cast<int>(ziel - jetzt), Qt::PreciseTimer, kontext, std::move(dann));
  }

 private:
  QElapsedTimer uhr_;
};

}  // namespace

Takt& EchterTaktgeber() {
  static QtTakt echt;
  return echt;
}
