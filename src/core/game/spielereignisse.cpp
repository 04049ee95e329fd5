// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/spielereignisse.h"

#include "core/config/texte.h"

// Builds a game message's German text: three kinds return fixed sentences, and only a win uses the
// name, computer flag and time.
std::string Meldungstext(Meldungsart art, const std::string& name, bool computer,
                         std::optional<Uhrzeit> uhrzeit) {
  switch (art) {
    case Meldungsart::Falsch: return "Schade! Das war leider falsch!";
    case Meldungsart::Loesung: return "Das ist die Lösung!";
    case Meldungsart::Zeit: return "Die Zeit ist um!";
    case Meldungsart::Gewonnen: break;
  }
  // A computer's win ignores name: side "PC" gives "Der PC hat gewonnen!", without a time nothing
  // follows.
  std::string text = (computer ? std::string("Der PC") : name) + " hat gewonnen!";
  if (uhrzeit) {
    text += "\r\rGenaue Zeit:\r" + UhrzeitText(uhrzeit->stunde, uhrzeit->minute, uhrzeit->sekunde);
  }
  return text;
}
