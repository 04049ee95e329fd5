// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's overview of a class on the school's server ("Auswertung",
// telvarin --auswertung): a class and a span of days, a table of pupils x
// kinds (tasks, share right, median thinking time; the cell's colour repeats
// the share), the class's CSV export, and the admin's deletions, each asked
// first with the export offered before. What the login may read the server
// decides; the window only asks.
#include <QWidget>
#include <memory>
#include <string>

#include "core/log/klassenauswertung.h"

class Dialoge;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

class TAuswertung final : public QWidget {
 public:
  TAuswertung(const std::string& server, Dialoge& dialoge, QWidget* parent = nullptr);
  ~TAuswertung() override;

  QComboBox* KlasseBox = nullptr;
  QDateEdit* VonFeld = nullptr;
  QDateEdit* BisFeld = nullptr;
  QTableWidget* Tabelle = nullptr;
  QLabel* Zustand = nullptr;
  QPushButton* ExportKnopf = nullptr;
  QPushButton* SchuelerLoeschenKnopf = nullptr;
  QPushButton* KlasseLoeschenKnopf = nullptr;
  QPushButton* AelteresKnopf = nullptr;

  /// Fills the table for the chosen class and span.
  void Anzeigen();
  /// Writes the class's CSV file; whether it worked (told in the window).
  bool Exportieren(const QString& datei);

 private:
  Zeitraum Spanne() const;
  QString Klasse() const;
  /// Asks for the export first (and does it), then whether to delete; whether to delete.
  bool VorDemLoeschen(const QString& frage);
  void ExportFragen();
  void SchuelerLoeschen();
  void KlasseLoeschen();
  void AelteresLoeschen();

  Klassenauswertung auswertung_;
  Dialoge& dialoge_;
};
