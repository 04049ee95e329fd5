// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/start.h"

#include <QApplication>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>

#include "core/config/konfiguration.h"
#include "core/exercises/katalog.h"
#include "gui/platform/anwendung.h"
#include "gui/platform/anzeige.h"
#include "gui/platform/bildschirm.h"
#include "gui/platform/dialoge.h"
#include "gui/platform/fenster.h"
#include "gui/platform/jpegbild.h"
#include "gui/platform/symbol.h"
#include "gui/print/befehlszeile.h"
#include "gui/windows/auswertung.h"
#include "gui/windows/bingospiel.h"
#include "gui/windows/bkg.h"
#include "gui/windows/einstellungen.h"
#include "gui/windows/hilfe.h"
#include "gui/windows/kontext.h"
#include "gui/windows/protokollschalter.h"
#include "gui/windows/programm.h"
#include "gui/windows/titelbild.h"

namespace {

// The look the program's windows and messages share, and its name on the desktop.
void AussehenEinrichten(QApplication& app) {
  // The application title: the task bar's name for the program and the caption of
  // its plain message boxes. Set as the application name, not as a display name,
  // which the window system would append to every window's caption.
  QCoreApplication::setApplicationName(QStringLiteral("Morla-Vi"));
  // Lets the desktop match the windows to the menu entry and its icon.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(kProgrammId));
  AnwendungEinrichten(app);
  QApplication::setWindowIcon(Programmsymbol());
}

}  // namespace

bool EinzigeInstanz(InstanzSperre& sperre, Dialoge& dialoge, const std::string& programmPfad,
                    std::optional<std::string> ordner) {
  if (sperre.Nehmen(programmPfad, std::move(ordner)) != Sperre::LaeuftBereits) return true;
  // The refusal looks like every other message of the program.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    AussehenEinrichten(*app);
  }
  dialoge.Meldung(QStringLiteral("Das Programm läuft bereits!"));
  return false;
}

int ProgrammStarten(int& argc, char** argv) {
  // Printing from the command line makes no window and needs no display.
  if (const std::optional<int> status = DruckbefehlAusfuehren(argc, argv)) return *status;
  // Only the first argument counts, as given: taken before Qt removes its own options.
  const std::string erstesArgument = argc > 1 ? argv[1] : "";

  std::optional<QApplication> anwendung;
  {
    // Without a display this ends the process with a message (exit status 1).
    const AnzeigeWache wache;
    anwendung.emplace(argc, argv);
  }
  QApplication& app = *anwendung;
  if (!GenugFarben()) return 1;
  // The teacher's overview of a class on the school's server: a window of its
  // own, no game and no lock of the game.
  if (erstesArgument == "--auswertung") {
    AussehenEinrichten(app);
    const Vorgaben vorgaben = VorgabenLesen(kKonfigDatei, KatalogVerzeichnis());
    // Without a school's server it opens a pupil's own log file instead.
    TAuswertung auswertung(vorgaben.Protokoll == Protokollvorgabe::Schulserver
                               ? vorgaben.ProtokollServer
                               : std::string(),
                           EchterDialogdienst());
    auswertung.show();
    return app.exec();
  }
  // What the windows share, with the platform's real services. The settings
  // start with their initial values: Cursortempo 1, Bedenkzeit 30, everything
  // else zero, empty or false.
  Kontext kontext;
  kontext.ErstesArgument = erstesArgument;
  // The guard runs before any window exists; the lock is held until the process ends.
  InstanzSperre sperre;
  if (!EinzigeInstanz(sperre, kontext.Dialogdienst(), ProgrammPfad())) return 0;
  // The teacher's choices; what could not count is told once here and in the
  // program information.
  kontext.Lehrkraft = VorgabenLesen(kKonfigDatei, KatalogVerzeichnis());
  for (const std::string& hinweis : kontext.Lehrkraft.Hinweise) {
    std::fprintf(stderr, "telvarin: %s: %s\n", kKonfigDatei, hinweis.c_str());
  }
  // The practice log, kept where the pupil switched it on or the teacher says so.
  ProtokollEinrichten(kontext);
  // The title picture is decoded on another core while the windows are made; the
  // title window waits for it only if it is not done yet. Not before the
  // application exists: the first thread that uses Qt becomes its main thread.
  auto titelbildVorab = std::async(std::launch::async, [] { Titelbild(); });
  AussehenEinrichten(app);

  std::unique_ptr<TBackGr> hintergrund;
  if (kontext.ErstesArgument == "-bkg") hintergrund = std::make_unique<TBackGr>();
  // The windows, created once and hidden, in this order: the title window sets the
  // players' names that the settings window's creation takes into its fields.
  TTitelBild titel(kontext);
  TBingoForm spiel(kontext);
  TEinstell einstellungen(kontext);
  THelpForm hilfe(kontext);
  titel.SetzeFenster(&spiel, &einstellungen);
  spiel.SetzeTitelfenster(&titel);
  spiel.SetzeHilfefenster(&hilfe);
  hilfe.SetzeSpielfenster(&spiel);
  hilfe.SetzeSchriftmasse(spiel.PaintBox1->Satz);
  // Each dialog stays above the window it belongs to: the settings above the
  // title window, the help above the game.
  SetzeBesitzer(einstellungen, &titel);
  SetzeBesitzer(hilfe, &spiel);

  if (hintergrund) {
    hintergrund->TitelfensterModal = [&titel] { titel.ModalZeigen(); };
    hintergrund->show();
  } else {
    titel.show();
  }
  return app.exec();
}
