// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Quiet platform services for sheets that play part of a game offscreen:
// every message is confirmed at once, waits take no time, and the pointer
// stays where it is. The sheet's windows get them through their context.
#include <QPoint>
#include <QTimer>

#include "gui/platform/dialoge.h"
#include "gui/platform/takt.h"
#include "gui/platform/zeiger.h"
#include "gui/windows/kontext.h"

class StilleDienste final : public Dialoge, public Takt, public Zeiger {
 public:
  Dienste Alle() { return {this, this, this}; }

  Antwort Meldung(const QString&) override { return Antwort::Ok; }
  Antwort TypDialog(DialogTyp, const QString&, Knoepfe k, std::optional<QPoint>) override {
    return k == Knoepfe::JaNein ? Antwort::Ja : Antwort::Ok;
  }
  Antwort Nachricht(QWidget*, const QString&, const QString&, Symbol) override {
    return Antwort::Ok;
  }
  Antwort Satzdialog(const Satzmeldung&, std::optional<QPoint>) override { return Antwort::Ok; }

  std::uint32_t Ticks() override { return ticks_; }
  void Nach(std::uint32_t ms, QObject* kontext, std::function<void()> dann) override {
    ticks_ += 16 * (ms / 16 + 1);
    QTimer::singleShot(0, kontext, std::move(dann));
  }

  Punkt Position() override { return pos_; }
  void Setzen(std::int32_t x, std::int32_t y) override { pos_ = {x, y}; }
  void HandAn() override {}
  void FormZurueck() override {}
  void Zeigen() override {}

 private:
  std::uint32_t ticks_ = 0;
  Punkt pos_;
};
