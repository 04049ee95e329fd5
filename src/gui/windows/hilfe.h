// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help window: explains the task on show in the game. It shows the task
// (for the picture kinds the picture), an explanation text for the exercise
// kind, a worked example built from the task's own numbers, and on request
// the solution. Created once at start-up and shown modally by the game
// window's help button, again and again.
#include <QDialog>
#include <QString>

#include "core/exercises/beispiel.h"
#include "core/exercises/hilfefall.h"
#include "core/exercises/hilfetexte.h"
#include "gui/drawing/beispielsatz.h"

class QLabel;
class QPushButton;
class PaintBox;
class Kontext;

class THelpForm : public QDialog {
 public:
  /// Created hidden; the caller shows it with exec().
  explicit THelpForm(Kontext& kontext, QWidget* parent = nullptr);

  // Controls, in the window's declaration order.
  QLabel* Label1;
  PaintBox* PaintBox1;    ///< the task box: the task or the picture, later the solution
  PaintBox* BeispielBox;  ///< the worked example
  QLabel* Label2;
  QLabel* Label3;  ///< the explanation, word-wrapped; lies in front of BeispielBox
  QPushButton* LoesButton;
  QPushButton* Button1;

  /// The task to explain at the next showing: the game's task on show, or
  /// the missed one after a mistake, whose solution is then shown at once.
  void SetzeFall(const Hilfefall& fall, bool loesungZeigen = false) {
    fall_ = fall;
    loesungZeigen_ = loesungZeigen;
  }
  const Hilfefall& Fall() const { return fall_; }

  /// Activation: explanation, example records and example drawing from the task.
  void init();
  /// The window's paint handler: the task (or the picture) and, where the kind
  /// says so, the example.
  void FormPaint();
  /// "&Lösung zeigen": the answer in the task box after the task, with what
  /// the kind puts before or after it.
  void LoesButtonClick();
  /// "&zurück zum Spiel": the only way out of the window.
  void Button1Click();

  /// The window brought to the front when this one is left; without one, the parent.
  void SetzeSpielfenster(QWidget* spiel) { spielfenster_ = spiel; }
  /// The font heights the game typesets with, for the task and the example.
  void SetzeSchriftmasse(const Schriftmasse& masse);

  /// The explanation as the program holds it, with CR line breaks; Label3
  /// shows them as line breaks.
  const QString& Erklaerung() const { return erklaerung_; }
  /// The worked example of the task on show, and where it stands in BeispielBox.
  const TBeispiel& Beispiel() const { return beispiel_; }
  const TBeispielsatz& Beispielsatz() const { return beispielsatz_; }

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ErklaerungSetzen(const QString& text);
  /// Task line or picture into PaintBox1, clearing it.
  void AufgabeZeigen();
  /// The worked example into BeispielBox, clearing it.
  void BeispielZeigen();
  /// What one showing of the window begins with: blank boxes, init, FormPaint.
  /// Runs once per showing.
  void Aktivieren();

  Kontext& kontext_;
  QWidget* spielfenster_ = nullptr;
  /// The task explained: the window's own copy (showing the solution converts its answer's form).
  Hilfefall fall_;
  QString erklaerung_;
  std::int32_t aufgabeBreite_ = 0;  ///< width of the task line as AufgabeZeigen last drew it
  TBeispiel beispiel_;
  TBeispielsatz beispielsatz_;
  bool aktivierungOffen_ = false;  ///< shown, and init has not run for this showing yet
  bool verlassen_ = false;         ///< Button1Click is closing the window
  bool loesungZeigen_ = false;     ///< the solution is shown as the window comes up
};
