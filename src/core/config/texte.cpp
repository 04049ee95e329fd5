// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/texte.h"

#include <cstdio>
#include <utility>

std::string Leerzeichen(std::int32_t count) {
  return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : std::string();
}

std::string ZahlFormat(std::int32_t value) {
  // No caller passes a negative value; it gets a "-" before the grouped digits.
  const std::int64_t betrag = value < 0 ? -std::int64_t{value} : value;
  const std::string ziffern = std::to_string(betrag);
  std::string text = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < ziffern.size(); ++i) {
    if (i > 0 && (ziffern.size() - i) % 3 == 0) text += ' ';
    text += ziffern[i];
  }
  return text;
}

std::string ZeichenLoeschen(std::string_view text, std::string_view set) {
  std::string rest;
  rest.reserve(text.size());
  for (const char c : text) {
    if (set.find(c) == std::string_view::npos) rest += c;
  }
  return rest;
}

bool HatKomma(std::string_view text) { return text.find(',') != std::string_view::npos; }

std::string ZahlBereinigen(std::string_view text) {
  if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
  std::string s = ZeichenLoeschen(text, " ()");
  if (!s.empty()) {
    // Leading zeros go, except the last character and a zero before a comma.
    std::size_t nullen = 0;
    while (s.size() - nullen >= 2 && s[nullen] == '0' && s[nullen + 1] != ',') ++nullen;
    s.erase(0, nullen);
    if (HatKomma(s)) {
      while (!s.empty() && s.back() == '0') s.pop_back();
    }
    if (!s.empty() && s.back() == ',') s.pop_back();
  }
  // A "+" directly before a "-" goes; in one left-to-right pass that is every
  // such "+" of the text as it stands now.
  std::string ergebnis;
  ergebnis.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!(s[i] == '+' && i + 1 < s.size() && s[i + 1] == '-')) ergebnis += s[i];
  }
  return ergebnis;
}

// The four steps of ZahlBereinigen, character by character: the leading "+"
// (step 1) goes once a second character comes; spaces and parentheses (2) never
// count; a leading zero (3a) is held until the next character decides; zeros
// and a "," at the end (3b, 3c) are held until something else follows or the
// text ends; a "+" (4) is held until the next character. Whatever is not held
// is fixed: nothing that follows can change it.
void ZahlBereiniger::Anhaengen(std::string_view teil) {
  for (const char c : teil) {
    if (zuLang_) return;
    if (erstesZeichen_) {
      erstesZeichen_ = false;
      if (c == '+') {
        erstesPlus_ = true;
        continue;
      }
    } else {
      erstesPlus_ = false;  // a second character: the leading "+" goes
    }
    if (c == ' ' || c == '(' || c == ')') continue;
    Zeichen(c);
  }
}

void ZahlBereiniger::Zeichen(char c) {
  if (amAnfang_) {
    if (c == '0') {
      fuehrendeNull_ = true;  // the one before it, if any, has gone
      return;
    }
    amAnfang_ = false;
    // A zero before a comma stays; before anything else it goes.
    if (fuehrendeNull_ && c == ',') Festlegen('0');
    fuehrendeNull_ = false;
  }
  if (plus_) {
    plus_ = false;
    if (c == '-') {
      Festlegen('-');
      return;
    }
    Festlegen('+');
  }
  if (c == '0') {
    ++nullen_;
    return;
  }
  // Anything but a zero: the held comma and zeros stay.
  if (kommaOffen_) Festlegen(',');
  Festlegen(nullen_, '0');
  kommaOffen_ = false;
  nullen_ = 0;
  if (c == ',') {
    komma_ = kommaOffen_ = true;
  } else if (c == '+') {
    plus_ = true;
  } else {
    Festlegen(c);
  }
}

void ZahlBereiniger::Festlegen(char c) { Festlegen(1, c); }

void ZahlBereiniger::Festlegen(std::size_t anzahl, char c) {
  if (zuLang_ || anzahl == 0) return;
  if (anzahl > hoechstens_ - std::min(hoechstens_, text_.size())) {
    zuLang_ = true;
    text_.clear();
    text_.shrink_to_fit();
    return;
  }
  text_.append(anzahl, c);
}

std::optional<std::string> ZahlBereiniger::Ergebnis() const {
  ZahlBereiniger ende = *this;
  ende.EndeFestlegen();
  if (ende.zuLang_) return std::nullopt;
  return std::move(ende.text_);
}

void ZahlBereiniger::EndeFestlegen() {
  // A lone "+" stays; a lone zero (or the last of leading zeros) stays.
  if (erstesPlus_) Zeichen('+');
  if (amAnfang_ && fuehrendeNull_) Festlegen('0');
  if (plus_) Festlegen('+');
  // Trailing zeros go when the text holds a comma, then one comma at the end.
  if (!komma_) Festlegen(nullen_, '0');
}

std::string GrossAZ(std::string_view text) {
  std::string gross(text);
  for (char& c : gross) c = GrossAZ(c);
  return gross;
}

bool GleichOhneGrossKlein(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (GrossAZ(a[i]) != GrossAZ(b[i])) return false;
  }
  return true;
}

std::string UhrzeitText(std::int32_t stunde, std::int32_t minute, std::int32_t sekunde) {
  char uhr[48];
  std::snprintf(uhr, sizeof uhr, "%02d:%02d Uhr %d ", static_cast<int>(stunde),
                static_cast<int>(minute), static_cast<int>(sekunde));
  return uhr + std::string(sekunde == 1 ? "Sekunde" : "Sekunden");
}

std::string ErsteZeichen(std::string_view text, std::size_t n) {
  return std::string(text.substr(0, ZeichenBytes(text, n)));
}

std::string OhneSteuerzeichen(std::string_view utf8) {
  std::string gezeigt;
  gezeigt.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 || c == 0x7F) continue;
    // U+0080..U+009F are C2 80..C2 9F.
    if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0 &&
        static_cast<unsigned char>(utf8[i + 1]) >= 0x80) {
      ++i;
      continue;
    }
    gezeigt += utf8[i];
  }
  return gezeigt;
}
