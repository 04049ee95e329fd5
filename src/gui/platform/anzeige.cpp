// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/anzeige.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef TELVARIN_XCB
#include <xcb/xcb.h>
#endif

#include "core/config/texte.h"

namespace {

// Fewer bits a pixel than this and Qt's X11 back end has no image format to
// paint windows in.
constexpr int kMindestFarbtiefe = 15;

// A message of Qt held back while the application is created.
struct Vermerk {
  QtMsgType typ;
  QByteArray datei, funktion, kategorie;
  int zeile;
  QString text;
};

QtMessageHandler vorheriger = nullptr;
std::vector<Vermerk>* zurueckgehalten = nullptr;

void Ausgeben(const char* deutsch, const char* englisch) {
  std::fprintf(stderr, "telvarin: %s\ntelvarin: %s\n", deutsch, englisch);
  std::fflush(stderr);
}

void Weitergeben() {
  if (!zurueckgehalten) return;
  for (const Vermerk& v : *zurueckgehalten) {
    const QMessageLogContext ort(v.datei.isNull() ? nullptr : v.datei.constData(), v.zeile,
                                 v.funktion.isNull() ? nullptr : v.funktion.constData(),
                                 v.kategorie.isNull() ? nullptr : v.kategorie.constData());
    vorheriger(v.typ, ort, v.text);
  }
  zurueckgehalten->clear();
}

bool Gesetzt(const char* variable) {
  const char* wert = std::getenv(variable);
  return wert != nullptr && *wert != '\0';
}

// Whether an X server answers on DISPLAY. Without xcb only a missing DISPLAY counts.
bool AnzeigeErreichbar() {
  if (!Gesetzt("DISPLAY")) return false;
#ifdef TELVARIN_XCB
  xcb_connection_t* verbindung = xcb_connect(nullptr, nullptr);
  const bool erreichbar = xcb_connection_has_error(verbindung) == 0;
  xcb_disconnect(verbindung);
  return erreichbar;
#else
  return true;
#endif
}

[[noreturn]] void KeineAnzeige() {
  const bool gesetzt = Gesetzt("DISPLAY");
  const std::string wert = gesetzt ? std::string("DISPLAY=") + std::getenv("DISPLAY") : "";
  // On a Wayland desktop the program runs through XWayland, which gives it a DISPLAY.
  const bool wayland = Gesetzt("WAYLAND_DISPLAY");
  const std::string de =
      "Keine Verbindung zum Bildschirm (" + (gesetzt ? wert : "DISPLAY ist nicht gesetzt") +
      "). Das Programm braucht " + (wayland ? "X11 oder XWayland." : "eine grafische Oberfläche.");
  const std::string en = "cannot connect to the display (" +
                         (gesetzt ? wert : "DISPLAY is not set") + "). The program needs " +
                         (wayland ? "X11 or XWayland." : "a graphical desktop.");
  Ausgeben(de.c_str(), en.c_str());
  // Qt is half set up: nothing of it may run any more.
  std::_Exit(1);
}

void Zurueckhalten(QtMsgType typ, const QMessageLogContext& ort, const QString& text) {
  if (typ == QtFatalMsg) {
    // Qt found no platform to show on: when no X display answers, that is why
    // (the game needs X11 to move the pointer, also on a Wayland desktop).
    if (!AnzeigeErreichbar()) KeineAnzeige();
    Weitergeben();
    vorheriger(typ, ort, text);  // Qt aborts as it would without this guard
    return;
  }
  zurueckgehalten->push_back({typ, QByteArray(ort.file), QByteArray(ort.function),
                              QByteArray(ort.category), ort.line, text});
}

}  // namespace

AnzeigeWache::AnzeigeWache() {
  static std::vector<Vermerk> vermerke;
  zurueckgehalten = &vermerke;
  vorheriger = qInstallMessageHandler(Zurueckhalten);
}

AnzeigeWache::~AnzeigeWache() {
  qInstallMessageHandler(vorheriger);
  Weitergeben();
  zurueckgehalten = nullptr;
}

bool GenugFarben() {
  const QScreen* schirm = QGuiApplication::primaryScreen();
  if (!schirm || schirm->depth() >= kMindestFarbtiefe) return true;
  const std::string tiefe = std::to_string(schirm->depth());
  const std::string mindestens = std::to_string(kMindestFarbtiefe);
  const std::string farben = ZahlFormat(1 << schirm->depth());  // fewer than 15 bits
  const std::string de = "Der Bildschirm zeigt nur " + farben + " Farben (" + tiefe +
                         " Bit Farbtiefe). Das Programm braucht mindestens " + mindestens +
                         " Bit, besser 24.";
  const std::string en = "the screen shows only " + farben + " colours (" + tiefe +
                         "-bit colour depth). The program needs at least " + mindestens +
                         " bits, better 24.";
  Ausgeben(de.c_str(), en.c_str());
  return false;
}
