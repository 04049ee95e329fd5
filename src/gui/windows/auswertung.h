// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's overview of a class on the school's server ("Auswertung",
// telvarin --auswertung): a class and a span of days, a table of pupils x
// kinds (tasks, share right, median thinking time; the cell's colour repeats
// the share), a pupil's turns typeset as in the game (Return or a double
// click on the pupil's row), the trend per day of the class or a pupil, the
// class's CSV export, a one-page class report as PDF, and the admin's
// deletions, each asked first with the export offered before. What the login
// may read the server decides; the window only asks. Without a server it
// shows one pupil's own log file (SQLite) the same way.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/log/klassenauswertung.h"

class Dialoge;
class QComboBox;
class QDateEdit;
class QLabel;
class QChartView;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TAuswertung final : public QWidget {
 public:
  /// server: Protokoll= of tessik.cfg; empty: no server, a pupil's file can be opened.
  TAuswertung(const std::string& server, Dialoge& dialoge, QWidget* parent = nullptr);
  ~TAuswertung() override;

  QComboBox* KlasseBox = nullptr;
  QDateEdit* VonFeld = nullptr;
  QDateEdit* BisFeld = nullptr;
  QPushButton* DateiKnopf = nullptr;
  QTabWidget* Seiten = nullptr;
  QTableWidget* Tabelle = nullptr;
  QLabel* ZuegeTitel = nullptr;
  QTableWidget* Zuege = nullptr;    ///< the chosen pupil's turns
  QComboBox* VerlaufBox = nullptr;  ///< the class, or one of its pupils
  QChartView* Verlauf = nullptr;
  QLabel* Zustand = nullptr;
  QPushButton* ExportKnopf = nullptr;
  QPushButton* BerichtKnopf = nullptr;
  QPushButton* SchuelerLoeschenKnopf = nullptr;
  QPushButton* KlasseLoeschenKnopf = nullptr;
  QPushButton* AelteresKnopf = nullptr;

  /// Fills the table for the chosen class and span.
  void Anzeigen();
  /// Writes the class's CSV file; whether it worked (told in the window).
  bool Exportieren(const QString& datei);
  /// Shows the turns of the pupil in a row of the table on their page.
  void ZuegeZeigen(int zeile);
  /// Draws the trend of what VerlaufBox names.
  void VerlaufZeigen();
  /// Shows a pupil's own log file instead of the server; whether it could be read.
  bool DateiOeffnen(const QString& datei);
  /// Writes the table as a one-page report (PDF, A4); whether it worked (told in the window).
  bool BerichtSchreiben(const QString& datei);

  /// Where the report goes: the file dialog unless a test puts something else in.
  std::function<QString(QWidget*)> BerichtWaehlen;

 private:
  Zeitraum Spanne() const;
  /// The turns of the file in the span.
  std::vector<Zugsatz> DateiZuege() const;
  void DateiWaehlen();
  void BerichtFragen();
  QString Klasse() const;
  /// Asks for the export first (and does it), then whether to delete; whether to delete.
  bool VorDemLoeschen(const QString& frage);
  void ExportFragen();
  void SchuelerLoeschen();
  void KlasseLoeschen();
  void AelteresLoeschen();

  std::unique_ptr<Klassenauswertung> auswertung_;  ///< none without a server
  std::optional<std::vector<Zugsatz>> datei_;      ///< a pupil's file on show
  QString dateiName_;
  QString kopfzeile_;  ///< what the table shows, for the report
  Dialoge& dialoge_;
};
