// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game window: two 5 x 5 boards side by side, the task below them, the
// players' names above them, the thinking-time clock and three buttons. It is
// the view and controller of a game whose rules live in Spielablauf: it turns
// clicks, keys and ticks into calls of the rules, and what they decide into
// drawing, messages and the computer's visible moves. Nothing here waits in a
// nested event loop but the modal messages themselves.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/game/brett.h"
#include "core/game/spielablauf.h"
#include "gui/drawing/zeichnebutton.h"
#include "gui/platform/dialoge.h"
#include "gui/platform/paintbox.h"
#include "gui/platform/zugang.h"

class QPushButton;
class QTimer;

/// Sizes chosen by screen width when the game window is created.
struct Spielmasse {
  std::int32_t Zellgroesse = 80;  ///< pitch of the board cells in pixels
  std::int32_t GanzHoehe = 38;    ///< font cell height of whole parts
  std::int32_t BruchHoehe = 22;   ///< font cell height of numerators, denominators, task texts
};
Spielmasse MasseFuerBildschirmbreite(int breite);

class TBingoForm : public MitFlaeche<QDialog>, private ZugangsQuelle {
 public:
  explicit TBingoForm(QWidget* parent = nullptr);
  ~TBingoForm() override;

  // Controls, in the window's declaration order.
  QPushButton* EndeButton;
  PaintBox* PaintBox1;  ///< both boards; presses on it are moves
  QPushButton* PassButton;
  QTimer* Timer1;       ///< the thinking-time clock, 100 ms; runs only while a game is shown
  PaintBox* PaintBox2;  ///< the task or picture on show
  QPushButton* HilfeButton;

  /// For screen readers: who is on turn with the task, or the message that is
  /// up (each change is spoken), and the thinking time left.
  Zugangsfeld* Ansage;
  Zugangsfeld* UhrText;

  bool ZeitAnzeigen = false;  ///< the win message also tells the time of day
  std::int32_t Zellgroesse = 80;

  /// Prepares a new game for the current exercise kind and settings.
  void Init();

  // Turns.
  void NeueAufgabe();
  void SpielEnde();
  void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
  /// A key on the board paint box: arrows, Home and End move the focus frame,
  /// Return and Space press its cell, P (N after the end), H and E work the buttons.
  /// Whether the key was the board's.
  bool PaintBox1KeyDown(int taste, Qt::KeyboardModifiers mods);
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

  /// The rules of the game on show.
  Spielablauf& Ablauf() { return ablauf_; }
  /// Degrees of the disc wiped so far, and per clock tick.
  double Verstrichen() const { return ablauf_.Verstrichen(); }
  double WinkelSchritt() const { return ablauf_.WinkelSchritt(); }

  /// The cell of the focus frame on a board (1 or 2): where the keyboard
  /// left it; the centre at the start of a game.
  Feld FokusFeld(int brett) const { return fokusFeld_[brett == 1 ? 0 : 1]; }
  /// The board (1 or 2) and cell where the frame is drawn now, if anywhere.
  std::optional<std::pair<int, Feld>> FokusGezeichnet() const { return fokusGezeichnet_; }

  /// A cell of board 1 or 2 as it is drawn now: at its place for the cell
  /// size, in its look (the solution of a wrong pass in red).
  Zellansicht Ansicht(int brett, Feld feld) const;

  /// Whether the computer is making its move right now (glide, pass press).
  bool ComputerZieht() const { return ablauf_.ComputerZieht(); }
  /// Nominal outer width and height (frame and caption included).
  int AussenBreite() const;
  int AussenHoehe() const;

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* objekt, QEvent* event) override;

 private:
  /// Whether a person's press, pass or help is taken now: the game is shown and
  /// not over, no message or help window is up, and a person is on turn.
  bool EingabeMoeglich() const;
  /// The computer's move: the glide to its cell or to the pass button, driven by
  /// the clock; its end (ComputerZugEnde) comes from the event loop.
  void ComputerZugStarten();
  void ComputerGeglitten(std::optional<Feld> wahl);
  void ComputerZugEnde(std::optional<Feld> wahl);
  /// What follows a person's press or pass, or the computer's move: the win, or
  /// the other player's turn.
  void ZugBeenden();
  /// What a person's press on a cell of the board on turn leads to.
  void DruckAuswerten(const Druck& druck);
  /// Draws a cell of a board as it looks now (or in the look given), with the
  /// focus frame if it has it, and tells screen readers of the change.
  void ZelleZeichnen(int brett, Feld feld);
  void ZelleZeichnen(int brett, Feld feld, const Zellansicht& ansicht);
  /// Draws the focus frame where it belongs now (on the board on turn while a
  /// person may press and the board has the keyboard), and only there.
  void FokusZeigen();
  /// Says the text to screen readers (who is on turn and the task, a message).
  void Ansagen(const QString& text);
  QString AmZugText() const;
  QString UhrAnsage() const;
  // The boards and cells for screen readers.
  int Gruppen() const override;
  Zugangsinfo Gruppe(int g) const override;
  int Elemente(int g) const override;
  Zugangsinfo Element(int g, int i) const override;
  void AufgabeZeigen();
  /// Clears window and paint boxes, then FormPaint: what a repaint of the whole window shows.
  void FensterNeuZeichnen();
  void BretterZeichnen();
  void FormClose();
  /// Nominal outer top-left corner of the window on the screen.
  QPoint AussenLinksOben() const;
  /// Stops the clock, holds turns, presses and ticks off (MeldungOffen) while a
  /// game message is shown until it is confirmed.
  void SpielMeldung(const QString& text, const std::function<Antwort()>& zeigen);

  Spielablauf ablauf_;
  std::unique_ptr<Protokoll> protokoll_;
  QWidget* titelfenster_ = nullptr;
  QDialog* hilfefenster_ = nullptr;
  bool hilfeOffen_ = false;       ///< the help window is up, or its closing message
  bool endeAngefordert_ = false;  ///< "&Ende" or the close box during the computer's move
  /// The solution of a wrong pass, shown while its message is up: board and cell.
  std::optional<std::pair<int, Feld>> loesung_;
  /// View state: the focus frame's cell on each board, and where it is drawn.
  Feld fokusFeld_[2] = {{3, 3}, {3, 3}};
  std::optional<std::pair<int, Feld>> fokusGezeichnet_;
};
