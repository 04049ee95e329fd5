// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An exercise kind: one object that knows everything about its tasks. It
// draws a task, explains it, builds its worked example, speaks it, and says
// how its task, its answer and its solution are shown. The windows and the
// drawing code ask the kind; none of them looks at a kind's code. It also
// lists the typical mistakes with its tasks. A family of
// kinds that differ only in numbers is one class with a row of numbers per
// kind (its catalogue data and its number ranges).
//
// The kinds are defined in arten/, one family per file; the catalogue
// (katalog.cpp) lists them in menu order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/exercises/aufgabe.h"
#include "core/exercises/beispiel.h"
#include "core/exercises/denkfehler.h"
#include "core/exercises/generator.h"
#include "core/exercises/hilfefall.h"
#include "core/fractions/bruch.h"
#include "core/fractions/bruchbild.h"

/// The exercise menus of the title window, in menu-bar order.
enum class Menue { Grundlagen, Plus, Minus, Mal, Geteilt, Dezimal };

/// How the task of a kind is shown: a typeset task line, or the picture of
/// its fraction (TBruchBild, drawn by its Bildart).
enum class Darstellung { Aufgabenzeile, Bild };

/// What the help window has for a kind: none at all (the game shows no help
/// button), the task and its solution only, or that with an explanation text,
/// and with a worked example from the task's own numbers.
enum class Hilfe { KeinFenster, NurLoesung, Erklaerung, ErklaerungMitBeispiel };

/// The form the help window converts the answer on show into before it shows
/// the solution (into the form the generator gave it already).
enum class Loesungsform { WieGezogen, UnechterBruch, GemischteZahl };

/// Converts an answer into the form the help window shows it in.
void InLoesungsform(TBruch& ergebnis, Loesungsform form);

/// The text of an answer in a form written on one line: "0,75" (Dezimalzahl),
/// "15 %" (Prozent). Empty for the typeset forms (Bruch) and for a value the
/// form cannot write (a decimal that does not end), which is then typeset as
/// a fraction.
std::string AntwortText(const TBruch& antwort, Antwortform form);

/// What a kind is in the catalogue: its code and its place in the menus.
struct Katalogdaten {
  std::int32_t Code;         ///< the number settings, logs and files use; stable
  Menue menue;               ///< the menu that holds the entry
  std::string_view Eintrag;  ///< menu text with its accelerator
  std::string_view Name;     ///< object name of the menu item
  std::string_view Trenner;  ///< object name of a separator line before the entry, if any
  std::string_view Caption;  ///< caption of the game window
  bool Kuerzfrage;           ///< the entry first asks whether results are to be reduced
  std::string_view Meldung;  ///< shown in a message box before the game, if any
};

/// A kind's number ranges, one record for each Zahlenraumstufe: the numbers
/// its tasks are drawn from (denominators, whole parts, factors, ...). Mittel
/// is the game's own; Klein and Gross are designed per kind so that a board
/// still gets 25 different answers, with some to spare for the fresh tasks.
template <typename Raum>
struct Zahlenraeume {
  Raum Klein, Mittel, Gross;
  const Raum& operator[](Zahlenraumstufe stufe) const {
    switch (stufe) {
      case Zahlenraumstufe::Klein: return Klein;
      case Zahlenraumstufe::Mittel: return Mittel;
      case Zahlenraumstufe::Gross: return Gross;
    }
    return Mittel;
  }
};

/// One range of numbers a kind draws from, as the teachers' table shows it.
struct Zahlangabe {
  std::string_view Was;             ///< what the numbers are, in German: "Nenner", "Ganze", ...
  Bereich bereich;                  ///< from .. to, both included
  std::vector<std::int32_t> Werte;  ///< where the numbers are no range: these, in order
};

/// How a kind's task, answer and help are shown: data the windows and the
/// drawing code follow.
struct Anzeige {
  Darstellung darstellung = Darstellung::Aufgabenzeile;
  Antwortform antwort = Antwortform::Bruch;
  Hilfe hilfe = Hilfe::ErklaerungMitBeispiel;
  Loesungsform loesung = Loesungsform::WieGezogen;
  /// The worked example is drawn again whenever the help window is painted,
  /// not only when it opens.
  bool beispielBeimZeichnen = false;
};

class Aufgabenart : public Katalogdaten {
 public:
  Aufgabenart(const Katalogdaten& daten, const Anzeige& anzeige)
      : Katalogdaten(daten), anzeige(anzeige) {}
  virtual ~Aufgabenart() = default;
  Aufgabenart(const Aufgabenart&) = delete;
  Aufgabenart& operator=(const Aufgabenart&) = delete;

  const Anzeige anzeige;
  bool IstBildart() const { return anzeige.darstellung == Darstellung::Bild; }

  /// One drawing of a task, without the board check: writes Ergebnis always,
  /// the task line unless the kind shows a picture, the picture's fraction
  /// and Bildart only if it does. What it does not write keeps the caller's
  /// contents. The draws happen in the order of the kind's rules, so that a
  /// seed gives the same tasks again.
  virtual void Ziehen(TBruch& Ergebnis, TBrAufgabe& Aufgabe, TBruchBild& Bild,
                      const ErzeugerUmgebung& u) const = 0;

  /// The numbers the kind draws from at this stufe, in the order its rules
  /// draw them; what the teachers' table of number ranges shows.
  virtual std::vector<Zahlangabe> Zahlbereiche(Zahlenraumstufe stufe) const = 0;

  /// The help window's explanation of the task on show; UTF-8, CR line breaks.
  virtual std::string Erklaerung(const Hilfefall& fall) const = 0;
  /// Its worked example, down to the answer in the form the game expects;
  /// none where the task gives nothing to work with.
  virtual TBeispiel Beispiel(const Hilfefall& fall) const = 0;
  /// The task as German speech, for screen readers.
  virtual std::string Gesprochen(const Hilfefall& fall) const = 0;
  /// What the help window writes after the task when the solution is asked
  /// for, in order: the answer (fall.Ergebnis), and where the kind says more,
  /// steps before it or words after it.
  virtual std::vector<TGlied> Loesung(const Hilfefall& fall) const;
  /// The typical mistakes with the kind's tasks, one row each, for the
  /// message after a wrong press (denkfehler.h); none by default.
  virtual std::vector<Denkfehler> Fehlerbilder() const { return {}; }
};
