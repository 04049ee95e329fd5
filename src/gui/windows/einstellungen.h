// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings window: players' names, who plays against whom, the speed of the
// computer's pointer and the maximum thinking time. Created once at start-up
// (after the title window has set the names) and shown modally again and again;
// its fields keep what was typed between showings. Writes the settings'
// Spieler1, Spieler2, Cursortempo and Bedenkzeit, only on "&OK". The
// teacher's choices give the fields their start values, and a field the
// teacher fixed cannot be changed. "Übungsprotokoll führen" switches the
// practice log on "&OK" (switching it off asks whether to delete it).
#include <QDialog>

class Kontext;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

class TEinstell final : public QDialog {
  Q_OBJECT

 public:
  /// The game modes, in the order of the SpielArt items.
  enum Spielart { MenschGegenComputer, MenschGegenMensch, ComputerGegenMensch };

  explicit TEinstell(Kontext& kontext, QWidget* parent = nullptr);

  // Handlers.
  void FormCreate();      ///< fills the fields from the names the title window set
  void FormActivate();    ///< asks for a name while a stored name is "Mensch"
  void SpielArtClick();   ///< the selected game mode changed: refill the name fields
  void OkButtonClick();   ///< checks and stores the settings, then closes
  void EscButtonClick();  ///< closes without storing

  /// The selected game mode.
  Spielart GewaehlteSpielart() const;

  // The controls, by their form names. Owned by the window.
  QGroupBox* SpielArt;
  QRadioButton* SpielArtKnopf[3];  ///< the items of SpielArt, indexed by Spielart
  QGroupBox* NamenBox;
  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QLineEdit* Edit2;
  QGroupBox* ZeitBox;
  QLineEdit* Edit3;
  QLabel* Label6;
  QGroupBox* SpeedBox;
  QSlider* TrackBar1;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QCheckBox* ProtokollBox;  ///< "Übungsprotokoll &führen"
  QPushButton* OkButton;
  QPushButton* EscButton;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  /// The game-mode box with its three items.
  void SpielArtAnlegen();
  /// The boxes of the names, the thinking time and the pointer's speed.
  void BoxenAnlegen();
  /// A box whose field the teacher fixed: greyed, with the hint below it (a
  /// label of this object name).
  void Festlegen(QGroupBox* box, const QString& name);
  /// "&OK": the practice log on or off as the box says.
  void ProtokollSchalten();

  Kontext& kontext_;
  QButtonGroup* spielArtGruppe;
  bool aktivierungAngefordert = false;  ///< FormActivate is queued for this showing
};
