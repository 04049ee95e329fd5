// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title window: the title picture under the main menu with the exercise
// catalogue. Each exercise entry starts one bingo game of its kind in the game
// window (StartIt); the window also shows the program information and practice
// tips, opens the settings window, ends the program, and stops the game clock
// whenever the application loses activation. Its creation sets the players'
// names, the first from the login name.
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/log/schulrolle.h"

class QEventLoop;
class QAction;
class QLabel;
class TAuswertung;
class TBingoForm;
class TEinstell;
class Kontext;
struct Aufgabenart;

/// What the program information names: the program's version, and the
/// distributor's addresses and author line, each of which may be empty.
struct InfoAngaben {
  QString Version;
  QString Kontakt;    ///< e-mail address for faults, suggestions and comments
  QString Download1;  ///< where further learning programs are
  QString Download2;
  QString Autor;  ///< author's name, school, city, month and year
};

/// The values this build was configured with.
InfoAngaben InfoAngabenDesBuilds();

/// The text of the program information, lines separated by single CRs. Where no
/// contact address is given, its lines are left out; so are the download lines
/// without a download address and the author line without an author. A single
/// download address takes the first address's line.
QString InfoText(const InfoAngaben& angaben);
/// The same, followed by the notes on the teacher's keys that could not
/// count (Vorgaben::Hinweise), when there are any.
QString InfoText(const InfoAngaben& angaben, const std::vector<std::string>& hinweise);

class TTitelBild final : public QMainWindow {
  Q_OBJECT

 public:
  explicit TTitelBild(Kontext& kontext, QWidget* parent = nullptr);
  /// Ends a question to the school's server under way at once, and closes the overview.
  ~TTitelBild() override;

  /// The game window and the settings window, created after this one.
  void SetzeFenster(TBingoForm* spiel, TEinstell* einstellungen);

  /// Shows the window modally over everything else of the program (the backdrop)
  /// and returns when it is closed. Hiding it meanwhile (a game runs) does not
  /// end the modal showing.
  void ModalZeigen();

  /// How a dialog is shown modally: exec() unless a test puts something else in.
  std::function<void(QDialog&)> DialogModal = [](QDialog& dialog) { dialog.exec(); };

  // Handlers.
  void FormCreate();
  /// Starts a game of exercise kind kind whose game window carries caption.
  void StartIt(const QString& caption, std::int32_t kind);
  void AppDeactivate();
  /// An exercise entry of the menu: the reduce question where the kind asks it, then StartIt.
  void AufgabeWaehlen(const Aufgabenart& art);
  void InfoClick();
  void UebenClick();
  void EinstellungenClick();
  void DruckenClick();  ///< the print dialog: worksheets and bingo cards
  /// "&Mein Übungsprotokoll": the pupil's practice log in its window.
  void ProtokollClick();
  /// "&Auswertung …": the teacher's overview of the school's server, as
  /// telvarin --auswertung opens it; once, raised again when asked again.
  void AuswertungClick();
  void Ende1Click();

  /// What the school's server said of the login: none yet while it is asked
  /// (or no server is named). Teachers and the admin get "&Auswertung …".
  std::optional<Schulrolle> Rolle() const { return rolle_; }
  /// The overview opened from the menu, while it is open.
  TAuswertung* Auswertung() const;

  // Controls. The menu items are children of the menu bar, found by their names
  // (Grundlagen1, TortenundTafeln, N6, ..., Ende1).
  QLabel* Image1;  ///< the title picture at natural size, as large as the screen

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  /// Asks whether results are to be reduced, stores the answer, then starts the game.
  void MitKuerzfrage(const QString& caption, std::int32_t kind);
  void MenueAnlegen();
  /// Asks the school's server for the login's role on a thread of its own.
  void RolleFragen();

  Kontext& kontext_;
  std::string Anmeldename;  ///< the login name, read once at creation
  TBingoForm* spiel_ = nullptr;
  TEinstell* einstellungen_ = nullptr;
  QEventLoop* modalSchleife_ = nullptr;  ///< the running modal showing, if any
  QAction* auswertungPunkt_ = nullptr;   ///< only where a school's server is named
  std::optional<Schulrolle> rolle_;
  bool fragt_ = false;  ///< a question to the server is under way
  QPointer<TAuswertung> auswertung_;
  /// Last: destroyed first, so that its thread has ended before the rest goes.
  std::unique_ptr<Rollenfrage> rollenfrage_;
};
