// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Drucken …" of the title window's "&Programm" menu: a worksheet or bingo
// cards for the class, of the kinds the teacher offers, previewed, printed or
// saved as a PDF.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "gui/print/druck.h"

class Kontext;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TDruckDialog final : public QDialog {
 public:
  explicit TDruckDialog(Kontext& kontext, QWidget* parent = nullptr);

  /// What the fields ask for; only valid where Bereit().
  Blattauftrag Blatt() const;
  Kartenauftrag Karten() const;
  bool Bingo() const;
  /// Whether the fields make something to print (one kind for cards, at least one for a sheet).
  bool Bereit() const;
  /// The pages of what the fields ask for.
  Druckstueck Stueck() const;

  /// Asks where to save the PDF (a file dialog; tests answer themselves). Empty: not saved.
  std::function<QString(QWidget*, const QString& vorschlag)> DateiWaehlen;

  void VorschauClick();
  void DruckenClick();
  void PdfClick();

  QRadioButton* BlattKnopf;
  QRadioButton* KartenKnopf;
  QListWidget* ArtenListe;
  QSpinBox* AnzahlFeld;
  QSpinBox* SaatFeld;
  QCheckBox* LoesungenFeld;
  QCheckBox* KuerzenFeld;
  QCheckBox* FolienFeld;
  QLabel* Hinweis;
  QPushButton* VorschauKnopf;
  QPushButton* DruckenKnopf;
  QPushButton* PdfKnopf;
  QPushButton* SchliessenKnopf;

 private:
  void Anpassen();

  Kontext& kontext_;
  std::optional<bool> anzahlFuerBingo_;  ///< what the number's range was set for
};
