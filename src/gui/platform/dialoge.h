// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// All messages of the program go through one dialog service. Texts keep the
// program's CR line breaks; the service shows them as line breaks. The windows
// are handed the service in use (their context); tests hand them a double that
// records and answers.
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

/// The typed dialogs; each has its caption: "Information", "Bestätigung", "Fehler", "Warnung".
enum class DialogTyp { Information, Bestaetigung, Fehler, Warnung };
enum class Knoepfe { Ok, JaNein };  ///< "OK", or "&Ja" (default) and "&Nein"
enum class Symbol { Information, Frage, Ausruf, Stopp };
/// How a dialog ended; Abgebrochen is Esc or the close box where no button takes them.
enum class Antwort { Ok, Ja, Nein, Abgebrochen };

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
};

/// The real service: message boxes on the screen.
Dialoge& EchterDialogdienst();

/// Shows a dialog again and again until it is confirmed with OK, or the
/// application is ending (a dialog shown then returns at once).
void BisOk(const std::function<Antwort()>& zeigen);

/// Whether the application has been told to quit. Watched from
/// AnwendungsendeBeobachten on; tests may set it.
bool AnwendungEndet();
void AnwendungsendeBeobachten();
void SetzeAnwendungEndet(bool endet);

/// The program's CR line breaks as Qt shows them.
QString Zeilenumbrueche(const QString& text);
