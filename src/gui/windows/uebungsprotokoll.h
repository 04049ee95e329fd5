// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Mein Übungsprotokoll": the pupil's practice log as the pupil reads it. Per
// day and kind the tasks, the mistakes and the median thinking time, as a
// table and as charts over the days (mistakes and thinking time, for the kinds
// picked in a list); the last 50 tasks with the answer given and the right
// one, typeset as in the game; the export as CSV and "Protokoll löschen". It
// reads through the log's interface only, so a school's server can stand
// behind it as the pupil's own file does. An empty log, and a log switched
// off, show a sentence that says so instead of empty charts.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "core/log/protokollspeicher.h"
#include "gui/platform/paintbox.h"
#include "gui/windows/satzdelegat.h"

class QChartView;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class Kontext;

/// The name of a kind in the log's window: its menu and its entry without the
/// accelerator ("Plus: gleichnamige Brüche"); a code the catalogue does not
/// know (a newer program's) by its number.
QString ArtBezeichnung(std::int32_t code);

/// Whether the log is kept now; off, either the pupil's choice or the teacher's.
enum class Protokollstand { Gefuehrt, Aus, AusVonLehrkraft };

class TProtokollFenster final : public QDialog {
 public:
  /// speicher: the log to show (not owned).
  TProtokollFenster(Kontext& kontext, Protokollspeicher& speicher, Protokollstand stand,
                    QWidget* parent = nullptr);
  ~TProtokollFenster() override;

  /// Reads the log and fills table, charts and the last tasks.
  void Laden();

  /// "&CSV-Export …": a file chosen, the whole log written to it.
  void ExportClick();
  /// "Protokoll &löschen": asks, then deletes the log and shows it empty.
  void LoeschClick();

  /// After the log was deleted (the title window keeps a kept log switched on).
  std::function<void()> Geloescht;
  /// Where the export goes: asks with the file dialog unless a test puts something else in.
  std::function<QString(QWidget*)> DateiWaehlen;

  /// How many of the last tasks the window lists.
  static constexpr int kLetzte = 50;

  // Controls.
  QLabel* Hinweis;            ///< above the pages: the log is switched off
  QStackedWidget* Inhalt;     ///< the sentence of an empty log, or the pages
  QLabel* Leer;               ///< the sentence instead of empty charts
  QTabWidget* Seiten;
  QTableWidget* Tabelle;      ///< per day and kind
  QListWidget* Arten;         ///< the kinds the charts show, checkable
  QChartView* FehlerDiagramm;
  QChartView* ZeitDiagramm;
  QTableWidget* Letzte;       ///< the last tasks, newest first
  QPushButton* ExportKnopf;
  QPushButton* LoeschKnopf;
  QPushButton* SchliessenKnopf;

 private:
  void TabelleFuellen(const std::vector<Tageswert>& werte);
  void DiagrammeFuellen(const std::vector<Tageswert>& werte);
  void LetzteFuellen(const std::vector<Zugsatz>& zuege);
  /// Shows or hides a kind's series in both charts as its item is checked.
  void ArtUmschalten(std::int32_t code, bool sichtbar);

  Kontext& kontext_;
  Protokollspeicher& speicher_;
  const Protokollstand stand_;
};
