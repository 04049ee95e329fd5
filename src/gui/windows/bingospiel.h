#pragma once
// The game window: two 5 x 5 boards side by side, the task below them, the
// players' names above them, the thinking-time clock and three buttons. It
// sets up a game (Init), runs the turns of people and the computer, and
// paints the boards, names and clock.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "core/game/brett.h"
#include "gui/platform/dialoge.h"
#include "gui/platform/paintbox.h"

class QPushButton;
class QTimer;

/// Sizes chosen by screen width when the game window is created.
struct Spielmasse {
  std::int32_t Zellgroesse = 80;  ///< pitch of the board cells in pixels
  std::int32_t GanzHoehe = 38;    ///< font cell height of whole parts
  std::int32_t BruchHoehe = 22;   ///< font cell height of numerators, denominators, task texts
};
Spielmasse MasseFuerBildschirmbreite(int breite);

class TBingoForm : public MitFlaeche<QDialog> {
 public:
  explicit TBingoForm(QWidget* parent = nullptr);

  // Controls, in the window's declaration order.
  QPushButton* EndeButton;
  PaintBox* PaintBox1;  ///< both boards; presses on it are moves
  QPushButton* PassButton;
  QTimer* Timer1;       ///< the thinking-time clock, 100 ms
  PaintBox* PaintBox2;  ///< the task or picture on show
  QPushButton* HilfeButton;

  bool ZeitAnzeigen = false;  ///< the win message also tells the time of day
  std::int32_t Zellgroesse = 80;

  /// Prepares a new game for the current exercise kind and settings.
  void Init();

  // Turns.
  void NeueAufgabe();
  void SpielEnde();
  void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
  void PassButtonClick();
  void EndeButtonClick();
  void HilfeButtonClick();
  void FormActivate();
  void FormDeactivate();

  // Painting and clock.
  void FormPaint();
  void FormShow();
  void NamenZeigen();
  void UhrStarten();
  void Timer1Timer();

  /// The window shown again when this one closes, and the help window.
  void SetzeTitelfenster(QWidget* titel) { titelfenster_ = titel; }
  void SetzeHilfefenster(QDialog* hilfe) { hilfefenster_ = hilfe; }

  /// Degrees of the disc wiped so far, and per clock tick.
  double Verstrichen = 0;
  double WinkelSchritt = 0;

  /// Whether the computer is making its move right now (glide, pass press).
  bool ComputerZieht() const { return computerZieht_; }
  /// Nominal outer width and height (frame and caption included).
  int AussenBreite() const;
  int AussenHoehe() const;

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  /// Steps 1 to 9 of a turn; false when no turn may start now.
  bool ZugBeginnen();
  void ComputerZug();
  void ZelleErzeugen(TBrett& brett, MyButton& zelle);
  void AufgabeZeigen();
  /// Clears window and paint boxes, then FormPaint: what a repaint of the whole window shows.
  void FensterNeuZeichnen();
  void BretterZeichnen();
  void FormClose();
  /// Nominal outer top-left corner of the window on the screen.
  QPoint AussenLinksOben() const;
  const std::string& NameAmZug() const;
  /// Stops the clock, holds turns, presses and ticks off (MeldungOffen) and shows a
  /// game message until it is confirmed; the caller lets go of MeldungOffen.
  void SpielMeldung(const std::function<Antwort()>& zeigen);

  QWidget* titelfenster_ = nullptr;
  QDialog* hilfefenster_ = nullptr;
  bool computerZieht_ = false;
  bool endeAngefordert_ = false;
};
