// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test doubles of the platform services: a dialog service that records and
// answers, a tick counter that advances only when waited on, and a pointer that
// records where it was moved. A test hands them to its windows' context.
#include <QPoint>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "gui/platform/dialoge.h"
#include "gui/platform/takt.h"
#include "gui/platform/zeiger.h"

struct AufgezeichneterDialog {
  enum class Art { Meldung, TypDialog, Nachricht, Satzdialog } art;
  QString caption;  ///< "" for Meldung (the application title is the caption)
  QString text;
  std::optional<DialogTyp> typ;
  std::optional<Symbol> symbol;
  std::optional<QPoint> pos;
  Knoepfe knoepfe = Knoepfe::Ok;
  std::optional<Satzmeldung> satz;  ///< a Satzdialog's lines and second button
};

class DialogDouble final : public Dialoge {
 public:
  std::vector<AufgezeichneterDialog> gezeigt;
  /// Answers given in turn; when empty, OK (or Ja for Ja/Nein questions).
  /// A Satzdialog's text is its first line's.
  std::deque<Antwort> antworten;
  /// Runs while a dialog is "up" (e.g. to check state during a message).
  std::function<void(const AufgezeichneterDialog&)> waehrend;

  Antwort Meldung(const QString& text) override {
    return merken({AufgezeichneterDialog::Art::Meldung, {}, text, {}, {}, {}, Knoepfe::Ok, {}});
  }
  Antwort TypDialog(DialogTyp typ, const QString& text, Knoepfe knoepfe,
                    std::optional<QPoint> pos) override {
    return merken({AufgezeichneterDialog::Art::TypDialog, {}, text, typ, {}, pos, knoepfe, {}});
  }
  Antwort Nachricht(QWidget*, const QString& text, const QString& caption, Symbol symbol) override {
    return merken(
        {AufgezeichneterDialog::Art::Nachricht, caption, text, {}, symbol, {}, Knoepfe::Ok, {}});
  }
  Antwort Satzdialog(const Satzmeldung& m, std::optional<QPoint> pos) override {
    AufgezeichneterDialog d{
        AufgezeichneterDialog::Art::Satzdialog, {}, {}, m.typ, {}, pos, Knoepfe::Ok, {}};
    if (!m.zeilen.empty()) d.text = m.zeilen.front().vor;
    d.satz = m;
    return merken(std::move(d));
  }

 private:
  Antwort merken(AufgezeichneterDialog d) {
    gezeigt.push_back(d);
    if (waehrend) waehrend(d);
    if (antworten.empty()) return d.knoepfe == Knoepfe::JaNein ? Antwort::Ja : Antwort::Ok;
    const Antwort a = antworten.front();
    antworten.pop_front();
    return a;
  }
};

/// A tick counter that moves on by one 16-ms step for each step a wait lasts,
/// at once: what waits runs from the event loop as soon as it is served.
class TaktDouble final : public Takt {
 public:
  std::uint32_t jetzt = 0;
  int bedient = 0;                     ///< steps of the counter waited through
  std::function<void()> beimBedienen;  ///< at every such step, e.g. to deliver an event mid-wait

  std::uint32_t Ticks() override { return jetzt; }
  void Nach(std::uint32_t ms, QObject* kontext, std::function<void()> dann) override {
    QTimer::singleShot(0, kontext, [this, schritte = ms / 16 + 1, dann = std::move(dann)] {
      for (std::uint32_t i = 0; i < schritte; ++i) {
        ++bedient;
        if (beimBedienen) beimBedienen();
        jetzt += 16;
      }
      dann();
    });
  }
};

class ZeigerDouble final : public Zeiger {
 public:
  Punkt pos;
  std::vector<Punkt> wege;  ///< every position the pointer was set to
  int hand = 0;             ///< HandAn calls not yet undone
  int handJemals = 0;
  int gezeigt = 0;  ///< Zeigen calls

  Punkt Position() override { return pos; }
  void Setzen(std::int32_t x, std::int32_t y) override {
    pos = {x, y};
    wege.push_back(pos);
  }
  void HandAn() override {
    ++hand;
    ++handJemals;
  }
  void FormZurueck() override { --hand; }
  void Zeigen() override { ++gezeigt; }
};
