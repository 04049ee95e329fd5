// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/gleiten.h"

#include <QMetaObject>
#include <memory>
#include <vector>

#include "core/geometrie/gleitweg.h"
#include "gui/platform/takt.h"
#include "gui/platform/zeiger.h"

namespace {

// One glide in progress. The pending step holds it; when the last holder lets
// go (the glide ended, or its context went away) the pointer shape comes back.
class Gleitlauf {
 public:
  Gleitlauf(Takt& takt, Zeiger& zeiger, std::vector<Gleitschritt> weg, std::function<void()> fertig)
      : takt_(takt), zeiger_(zeiger), weg_(std::move(weg)), fertig_(std::move(fertig)) {
    zeiger_.HandAn();
  }
  ~Gleitlauf() { zeiger_.FormZurueck(); }
  Gleitlauf(const Gleitlauf&) = delete;
  Gleitlauf& operator=(const Gleitlauf&) = delete;

  static void Weiter(std::shared_ptr<Gleitlauf> lauf, QObject* kontext) {
    if (lauf->schritt_ == lauf->weg_.size()) {
      std::function<void()> fertig = std::move(lauf->fertig_);
      lauf.reset();  // the old shape before the caller goes on
      if (fertig) fertig();
      return;
    }
    const Gleitschritt& s = lauf->weg_[lauf->schritt_++];
    lauf->zeiger_.Setzen(s.punkt.x, s.punkt.y);
    const bool zeigen = s.durchgangEnde;
    Takt& takt = lauf->takt_;
    takt.Nach(1, kontext, [lauf = std::move(lauf), kontext, zeigen]() mutable {
      if (zeigen) lauf->zeiger_.Zeigen();
      Weiter(std::move(lauf), kontext);
    });
  }

 private:
  Takt& takt_;
  Zeiger& zeiger_;
  std::vector<Gleitschritt> weg_;
  std::size_t schritt_ = 0;
  std::function<void()> fertig_;
};

}  // namespace

void CursorGleiten(QObject* kontext, Takt& takt, Zeiger& zeiger, std::int32_t tempo, std::int32_t x,
                   std::int32_t y, std::int32_t zx, std::int32_t zy, std::function<void()> fertig) {
  auto lauf = std::make_shared<Gleitlauf>(takt, zeiger, Gleitweg({x, y}, {zx, zy}, tempo),
                                          std::move(fertig));
  zeiger.Setzen(x, y);
  // Even a glide without a step ends from the event loop: the caller's state
  // is settled before it goes on.
  QMetaObject::invokeMethod(
      kontext,
      [lauf = std::move(lauf), kontext]() mutable { Gleitlauf::Weiter(std::move(lauf), kontext); },
      Qt::QueuedConnection);
}
