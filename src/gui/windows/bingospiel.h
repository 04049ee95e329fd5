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

#include "core/exercises/aufgabenart.h"
#include "core/game/brett.h"
#include "core/game/protokoll.h"
#include "core/game/spielablauf.h"
#include "gui/drawing/zeichnebutton.h"
#include "gui/platform/dialoge.h"
#include "gui/platform/paintbox.h"
#include "gui/platform/zugang.h"
#include "gui/windows/kontext.h"
#include "gui/windows/protokollschalter.h"

class QPushButton;
class QTimer;

/// Sizes chosen by screen width when the game window is created.
struct Spielmasse {
  std::int32_t Zellgroesse = 80;  ///< pitch of the board cells in pixels
  std::int32_t GanzHoehe = 38;    ///< font cell height of whole parts
  std::int32_t BruchHoehe = 22;   ///< font cell height of numerators, denominators, task texts
};
Spielmasse MasseFuerBildschirmbreite(int breite);

class THelpForm;

class TBingoForm : public MitFlaeche<QDialog>,
                   private ZugangsQuelle,
                   private Spielbeobachter,
                   private Zugvorfuehrung {
 public:
  explicit TBingoForm(Kontext& kontext, QWidget* parent = nullptr);
  ~TBingoForm() override;

  // Controls, in the window's declaration order.
  QPushButton* EndeButton;
  PaintBox* PaintBox1;  ///< both boards; presses on it are moves
  QPushButton* PassButton;
  QTimer* Timer1;       ///< the thinking-time clock, 100 ms; runs while the engine's clock runs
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

  // Input, turned into the engine's entries.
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
  /// The application lost the activation: the clock stops.
  void UhrAnhalten();

  /// The window shown again when this one closes, and the help window.
  void SetzeTitelfenster(QWidget* titel) { titelfenster_ = titel; }
  void SetzeHilfefenster(THelpForm* hilfe) { hilfefenster_ = hilfe; }

  /// The game on show.
  Spielablauf& Ablauf() { return ablauf_; }
  const Spielablauf& Ablauf() const { return ablauf_; }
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
  /// How the kind of the game writes its answers on the cells.
  Antwortform AntwortformDerArt() const;

  /// Whether the computer is making its move right now (glide, pass press).
  bool ComputerZieht() const { return ablauf_.ComputerZieht(); }
  /// Nominal outer width and height (frame and caption included).
  int AussenBreite() const;
  int AussenHoehe() const;

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* objekt, QEvent* event) override;

 private:
  // What the engine tells, drawn.
  void SpielBegonnen(const Spieleinstellungen& einst) override;
  void AufgabeGestellt(const Zug& zug) override;
  void ZelleGenommen(int brett, Feld feld) override;
  void LoesungGezeigt(int brett, Feld feld) override;
  void LoesungZurueckgenommen(int brett, Feld feld) override;
  void MeldungAuf(const Spielmeldung& meldung) override;
  void MeldungZu(const Spielmeldung& meldung) override;
  void HilfeAuf(const Zug& zug) override;
  void ZugGewechselt(int brett) override;
  void SpielBeendet(int sieger) override;
  void UhrGestartet() override;
  void UhrGewischt(double verstrichen) override;
  void UhrAngehalten() override;
  /// The computer's move shown: the glide to its cell, or to the pass button
  /// and its visible press, driven by the clock; fertig from the event loop.
  void Vorfuehren(int brett, std::optional<Feld> wahl, std::function<void()> fertig) override;
  void ComputerGeglitten(std::optional<Feld> wahl, std::function<void()> fertig);
  void ComputerZugEnde(const std::function<void()>& fertig);

  /// The game record, as the engine keeps it.
  const Spielzustand& Spiel() const { return ablauf_.Zustand(); }
  /// Whether a person's press, pass or help is taken now (the engine's rule).
  bool EingabeMoeglich() const { return ablauf_.NimmtEingabe(); }
  /// Shows the game message the engine put up, until it is confirmed, and
  /// tells the engine; then what follows. Not from inside a message's own
  /// modal loop: one message at a time.
  void MeldungenZeigen();
  /// The view of a new game: frame in the centres, buttons, layout and place.
  void Einrichten();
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

  Kontext& kontext_;
  Spielablauf ablauf_;
  Mensch mensch_;
  Computer computer_{this};
  std::unique_ptr<Protokoll> protokoll_;
  std::unique_ptr<Zugprotokoll> zugprotokoll_;
  Protokollweiche uebungsprotokoll_{kontext_};
  QWidget* titelfenster_ = nullptr;
  THelpForm* hilfefenster_ = nullptr;
  bool meldungOffen_ = false;     ///< a game message is shown now (its modal loop runs)
  bool endeAngefordert_ = false;  ///< "&Ende" or the close box during the computer's move
  /// View state: the focus frame's cell on each board, and where it is drawn.
  Feld fokusFeld_[2] = {{3, 3}, {3, 3}};
  std::optional<std::pair<int, Feld>> fokusGezeichnet_;
};
