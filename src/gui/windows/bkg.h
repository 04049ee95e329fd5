// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The backdrop: a borderless window in the desktop colour that covers the
// screen (first argument "-bkg"). It is the main window then: when it is first
// activated it shows the title window modally, and when that is closed it
// closes itself, which ends the program.
#include <QWidget>
#include <functional>

class TBackGr final : public QWidget {
 public:
  explicit TBackGr(QWidget* parent = nullptr);

  /// Shows the title window (created after the backdrop) modally and returns
  /// when it is closed.
  std::function<void()> TitelfensterModal;

  // Handlers.
  void FormCreate();    ///< covers the screen as it is at creation
  void FormActivate();  ///< once: the title window modally, then close

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  /// Runs FormActivate from the event loop, once per run of the program.
  void AktivierungVormerken();

  bool aktiviert_ = false;  ///< FormActivate has been queued
};
