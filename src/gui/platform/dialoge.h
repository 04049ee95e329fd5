// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// All messages of the program go through one dialog service. Texts keep the
// program's CR line breaks; the service shows them as line breaks. The windows
// are handed the service in use (their context); tests hand them a double that
// records and answers.
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

/// The typed dialogs; each has its caption: "Information", "Bestätigung", "Fehler", "Warnung".
enum class DialogTyp { Information, Bestaetigung, Fehler, Warnung };
enum class Knoepfe { Ok, JaNein };  ///< "OK", or "&Ja" (default) and "&Nein"
enum class Symbol { Information, Frage, Ausruf, Stopp };
/// How a dialog ended; Abgebrochen is Esc or the close box where no button takes them;
/// Weg is the second button of a message with typeset lines ("&So geht's").
enum class Antwort { Ok, Ja, Nein, Abgebrochen, Weg };

/// A line of a message with typeset fractions: a text, the picture of what
/// is typeset (drawn by the caller, at the screen's pixel ratio), a text
/// after it. Each part may be empty.
struct Satzzeile {
  QString vor;
  QImage bild;
  QString nach;
  QString bildGesprochen;  ///< what screen readers read for the picture
};

/// A typed dialog whose lines may hold typeset fractions, with "OK" (the
/// default; Esc and the close box take it too) and, where weg is given, a
/// second button.
struct Satzmeldung {
  DialogTyp typ = DialogTyp::Fehler;
  std::vector<Satzzeile> zeilen;
  QString weg;         ///< the second button's text with its accelerator; empty: none
  QString vorgelesen;  ///< the whole message as screen readers read it
};

class Dialoge {
 public:
  virtual ~Dialoge() = default;
  /// Plain message box: the application title as caption, one "OK".
  virtual Antwort Meldung(const QString& text) = 0;
  /// Typed dialog with the type's caption and icon; top-left corner at pos (screen) when given.
  virtual Antwort TypDialog(DialogTyp typ, const QString& text, Knoepfe knoepfe,
                            std::optional<QPoint> pos) = 0;
  /// Message box owned by a window, with its own caption and icon, one "OK".
  virtual Antwort Nachricht(QWidget* owner, const QString& text, const QString& caption,
                            Symbol symbol) = 0;
  /// The typed dialog with typeset lines: Ok, or Weg for the second button.
  virtual Antwort Satzdialog(const Satzmeldung& meldung, std::optional<QPoint> pos) = 0;
};

/// The real service: message boxes on the screen.
Dialoge& EchterDialogdienst();

/// Shows a dialog again and again until it is confirmed with OK, or the
/// application is ending (a dialog shown then returns at once).
void BisOk(const std::function<Antwort()>& zeigen);
/// The same for a Satzdialog with a second button: until OK or that button
/// (Weg); the answer that ended it.
Antwort BisOkOderWeg(const std::function<Antwort()>& zeigen);

/// Whether the application has been told to quit. Watched from
/// AnwendungsendeBeobachten on; tests may set it.
bool AnwendungEndet();
void AnwendungsendeBeobachten();
void SetzeAnwendungEndet(bool endet);

/// The program's CR line breaks as Qt shows them.
QString Zeilenumbrueche(const QString& text);
