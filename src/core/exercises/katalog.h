// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue of exercise kinds: one row per kind, with everything the
// program knows about a kind besides how its tasks are made (generator) and
// explained (help window). The title window builds its menus from it; the
// game window and the help window ask it instead of repeating codes. Adding a
// kind is a new row here plus its generator and help entries.
#include <cstdint>
#include <span>
#include <string_view>

/// The exercise menus of the title window, in menu-bar order.
enum class Menue { Grundlagen, Plus, Minus, Mal, Geteilt };

struct Menuetitel {
  Menue menue;
  std::string_view Text;  ///< with its accelerator
  std::string_view Name;  ///< object name of the menu
};

/// How the task of a kind is shown: a task line, or a picture of the fraction.
enum class Darstellung { Aufgabenzeile, TorteOderTafel, Pizza };

/// What the help window has for a kind: none at all (the game shows no help
/// button), the task and its solution only, or that with an explanation text,
/// and with a worked example from the task's own numbers.
enum class Hilfe { KeinFenster, NurLoesung, Erklaerung, ErklaerungMitBeispiel };

struct Aufgabenart {
  std::int32_t Code;         ///< the number settings, generator and files use (101 .. 403)
  Menue menue;               ///< the menu that holds the entry
  std::string_view Eintrag;  ///< menu text with its accelerator
  std::string_view Name;     ///< object name of the menu item
  std::string_view Trenner;  ///< object name of a separator line before the entry, if any
  std::string_view Caption;  ///< caption of the game window
  bool Kuerzfrage;           ///< the entry first asks whether results are to be reduced
  Darstellung darstellung;
  std::string_view Meldung;  ///< shown in a message box before the game, if any
  Hilfe hilfe;

  bool IstBildart() const { return darstellung != Darstellung::Aufgabenzeile; }
};

/// The menus, in menu-bar order.
std::span<const Menuetitel> Menues();
/// Every kind, in menu order.
std::span<const Aufgabenart> Aufgabenarten();
/// The row of a code; nullptr for a code outside the catalogue.
const Aufgabenart* ArtZuCode(std::int32_t code);
/// Whether the kind of this code shows its tasks as pictures (pies and bars, pizza).
bool IstBildart(std::int32_t code);
