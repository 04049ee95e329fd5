// SPDX-License-Identifier: GPL-3.0-or-later
// Input at any moment: the real program under openbox, first with the key
// sequences that once broke it, then in storms of seeded random input (keys,
// accelerators, clicks on boards and buttons, close requests, menu starts) at
// random moments. After each round the process is alive with a window on the
// screen or has ended cleanly, does not spin, shows at most one game message,
// and its turn log (TELVARIN_PROTOKOLL) keeps the game's order.
//
// TELVARIN_STURM_RUNDEN sets the rounds of the storm (4 unless set; 200 by
// hand), TELVARIN_STURM_SEED its first seed; a failing round names its seed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <random>

#include <signal.h>

#include "tests/e2e/telvarin.h"
#include "tests/e2e/zugfolge.h"

namespace {

const QStringList kMeldungstitel = {"Fehler", "Gratulation!", "Schade!"};

// CPU time of a process so far (user + system), in clock ticks.
long CpuTicks(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QStringList felder = QString::fromLatin1(stat.readAll()).section(") ", 1).split(' ');
  return felder.size() > 12 ? felder[11].toLong() + felder[12].toLong() : -1;
}

// Whether the program still runs. Without an event loop in the test, QProcess
// learns of its end only when asked to wait for it.
bool Laeuft(QProcess& p) { return !p.waitForFinished(0) && p.state() == QProcess::Running; }

// The program's game messages on the screen.
int Meldungen(const XSitzung& x, const QProcess& p) {
  int n = 0;
  for (const XFenster& f : x.FensterVon(p)) n += kMeldungstitel.contains(f.name);
  return n;
}

class Eingabe : public Telvarin {
 protected:
  Eingabe()
      : Telvarin({"Xvfb", "xdotool", "xwininfo", "import"}, Fenstermanager::Openbox,
                 QSize(1024, 768)) {}

  void SetUp() override {
    Telvarin::SetUp();
    if (IsSkipped()) return;
    protokoll = QDir(X().Ordner()).filePath("zuege.log");
    X().Umgebung().insert("TELVARIN_PROTOKOLL", protokoll);
  }

  /// xdotool with these arguments on the session's display, as one command.
  void Xdotool(const QStringList& argumente) const { X().Ausgabe("xdotool", argumente); }

  /// Waits until the program shows no window and has ended; its exit status.
  std::optional<int> WarteAufEnde(int ms = 10000) const {
    if (!lauf->waitForFinished(ms)) return std::nullopt;
    return lauf->exitStatus() == QProcess::NormalExit ? lauf->exitCode() : -1;
  }

  /// Shows that the program has handled whatever was due by now. Qt clicks
  /// a button kKlickNachTasteMs after its accelerator's key: once that time
  /// has passed since a key, a later input that the program answers (a click
  /// on the title window's "&Grundlagen" opens its menu, a second one closes
  /// it) is handled in the same turn of its event loop as that click, or after
  /// it. The mouse, not the keyboard: after Escape the menu bar would keep
  /// the keys.
  ::testing::AssertionResult SpaetereEingabeBeantwortet(const XFenster& titel) const {
    QThread::msleep(kKlickNachTasteMs);
    const QPoint grundlagen(30, 10);
    X().Klick(titel, grundlagen);
    if (!WarteBis([&] { return X().Menue(*lauf).has_value(); })) {
      return ::testing::AssertionFailure() << "the title window's menu did not open on a click";
    }
    X().Klick(titel, grundlagen);
    if (!WarteBis([&] { return !X().Menue(*lauf).has_value(); })) {
      return ::testing::AssertionFailure() << "the title window's menu did not close on a click";
    }
    return ::testing::AssertionSuccess();
  }

  static constexpr unsigned long kKlickNachTasteMs = 100;

  /// An accelerator's key and, right behind it, the close request for the
  /// window, in this order in the program's queue whatever the machine's
  /// load: the program is held while both arrive, so it reads them in one go
  /// and its click on the button, due kKlickNachTasteMs after the key, comes
  /// after the close. (Alt+F4 through the window manager came too late when
  /// the machine was busy.)
  void TasteUndSchliessen(const XFenster& fenster, const QString& taste) const {
    const auto pid = static_cast<pid_t>(lauf->processId());
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    Xdotool({"key", taste});
    X().SchliessenSenden(fenster);
    ASSERT_EQ(::kill(pid, SIGCONT), 0);
  }

  /// The lines of the turn log so far.
  QStringList Protokollzeilen() const {
    QFile datei(protokoll);
    if (!datei.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(datei.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  ::testing::AssertionResult ZugfolgeGut() const {
    const Zugfolge z = ZugfolgeAusDatei(protokoll);
    if (z.fehler.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << z.fehler.join('\n').toStdString();
  }

  QString protokoll;
};

// Alt+P and at once a close request for the game window: the window closes
// first; the pass, clicked by its accelerator about 100 ms later, comes to a game that is
// not shown and is dropped: no solution over the title window, nothing more in
// the turn log (the computer's turn would begin there, before its glide). A
// new game then runs as any game does.
TEST_F(Eingabe, APassThatArrivesAfterTheGameClosedIsDropped) {
  X().Umgebung().insert("TELVARIN_SEED", "12");
  Starten({"test"});
  const XFenster spiel = Waehlen("alt+g e", "Erweitern");
  ASSERT_FALSE(spiel.id.isEmpty());
  ASSERT_TRUE(WarteBisMenschAmZug(spiel, Spielfeld::ZelleFuer(1024)));
  X().Aktivieren(spiel);
  const QStringList vorher = Protokollzeilen();
  TasteUndSchliessen(spiel, "alt+p");
  ASSERT_TRUE(X().WarteBisWeg("Erweitern"));
  ASSERT_TRUE(SpaetereEingabeBeantwortet(X().WarteAufFenster(kTitel)));
  EXPECT_EQ(Meldungen(X(), *lauf), 0) << "a message about the closed game";
  EXPECT_EQ(Protokollzeilen(), vorher) << "the closed game went on";

  // The next game shows its task, the computer moves, Alt+E ends it.
  const XFenster neu = Waehlen("alt+g e", "Erweitern");
  ASSERT_FALSE(neu.id.isEmpty());
  ASSERT_TRUE(WarteBisMenschAmZug(neu, Spielfeld::ZelleFuer(1024)));
  X().Taste(neu, "alt+p");
  // A wrong pass shows the solution until OK; then the computer answers.
  EXPECT_TRUE(WarteBis([&] {
    if (const auto m = X().Fenster("Fehler")) X().Taste(*m, "Return");
    return ZugfolgeAusDatei(protokoll).zuege >= 2;
  })) << "the pass and the computer's answer";
  ASSERT_TRUE(WarteBisMenschAmZug(neu, Spielfeld::ZelleFuer(1024)));
  X().Taste(X().WarteAufFenster("Erweitern"), "alt+e");
  EXPECT_TRUE(X().WarteBisWeg("Erweitern"));
  EXPECT_TRUE(ZugfolgeGut());
}

// "dauer": after the first win, Alt+N and at once a close request: the window closes,
// the new game's click comes to a hidden window and is dropped; closing the
// title window then ends the program, which neither lingers nor spins.
TEST_F(Eingabe, NochmalAfterTheGameClosedIsDroppedAndTheProgramEnds) {
  X().Umgebung().insert("TELVARIN_SEED", "5");
  Starten({"dauer"});
  const XFenster spiel = Waehlen("alt+g e", "Erweitern");
  ASSERT_FALSE(spiel.id.isEmpty());
  ASSERT_TRUE(WarteBis([&] { return X().Fenster("Schade!").has_value(); }, 60000));
  X().Taste("Schade!", "Return");
  ASSERT_TRUE(X().WarteBisWeg("Schade!"));
  const XFenster fertig = X().WarteAufFenster("Erweitern");
  X().Aktivieren(fertig);
  TasteUndSchliessen(fertig, "alt+n");
  ASSERT_TRUE(X().WarteBisWeg("Erweitern"));
  const XFenster titel = X().WarteAufFenster(kTitel);
  ASSERT_TRUE(SpaetereEingabeBeantwortet(titel));
  EXPECT_EQ(ZugfolgeAusDatei(protokoll).spiele, 1) << "no new game for the closed window";
  X().SchliessenAnfragen(titel);
  const std::optional<int> status = WarteAufEnde();
  ASSERT_TRUE(status) << "the program still runs without a window";
  EXPECT_EQ(*status, 0);
  EXPECT_TRUE(ZugfolgeGut());
}

// Alt+P, then at once a wrong press on the left board: "Schade!" comes up;
// the pass, clicked about 100 ms later, arrives during that message and is
// dropped. One message at a time, and one computer move between two of
// Anna's turns: once the computer has moved, the pass had long had its time.
TEST_F(Eingabe, APassDuringAMessageIsDroppedAndTurnsStayInOrder) {
  X().Umgebung().insert("TELVARIN_SEED", "3");
  Starten({"test"});
  const XFenster spiel = Waehlen("alt+g e", "Erweitern");
  ASSERT_FALSE(spiel.id.isEmpty());
  const int zelle = Spielfeld::ZelleFuer(1024);
  ASSERT_TRUE(WarteBisMenschAmZug(spiel, zelle));
  const int zuege = ZugfolgeAusDatei(protokoll).zuege;
  X().Aktivieren(spiel);
  const QPoint ziel = spiel.rechteck.topLeft() + Spielfeld::Mitte(Brett::Links, {1, 1}, zelle);
  Xdotool({"key", "alt+p", "mousemove", QString::number(ziel.x()), QString::number(ziel.y()),
           "click", "1"});
  // Whatever came of it, at most one message is ever up; each is confirmed
  // until Anna's press and the computer's move are in the log and she is on
  // turn again.
  int meldungenZugleich = 0;
  EXPECT_TRUE(WarteBis([&] {
    const int n = Meldungen(X(), *lauf);
    meldungenZugleich = std::max(meldungenZugleich, n);
    for (const QString& titel : kMeldungstitel) {
      if (const auto m = X().Fenster(titel)) X().Taste(*m, "Return");
    }
    return n == 0 && ZugfolgeAusDatei(protokoll).zuege >= zuege + 2 && MenschAmZug(spiel, zelle);
  })) << "Anna never came on turn again after the computer's move";
  EXPECT_LE(meldungenZugleich, 1) << "game messages up at the same time";
  EXPECT_TRUE(ZugfolgeGut());
}

// ---------------------------------------------------------------- the storm

struct Runde {
  std::uint32_t seed = 0;
  int eingaben = 0;
  int laeufe = 0;                                      ///< starts of the program
  int spiele = 0, zuege = 0, meldungen = 0, wege = 0;  ///< what the turn logs tell
  QStringList fehler;
  void Lesen(const QString& protokoll) {
    const Zugfolge z = ZugfolgeAusDatei(protokoll);
    spiele += z.spiele;
    zuege += z.zuege;
    meldungen += z.meldungen;
    wege += z.loesungswege;
    fehler << z.fehler;
    // To replay a fault, the log itself.
    QFile datei(protokoll);
    if (!z.fehler.isEmpty() && qEnvironmentVariableIsSet("TELVARIN_STURM_ZEIGEN") &&
        datei.open(QIODevice::ReadOnly)) {
      fehler << "turn log:" << QString::fromUtf8(datei.readAll()).trimmed();
    }
  }
};

class Sturm : public ::testing::Test {};

// One round on a display of its own: the program with "test" or "dauer", a
// seeded random sequence of inputs at random moments, then the checks.
// What a run of the program left behind when it ended: a clean end, a good log.
void EndePruefen(QProcess& p, const QString& protokoll, Runde& r) {
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    r.fehler << QStringLiteral("ended with status %1").arg(p.exitCode());
  }
  r.Lesen(protokoll);
}

Runde Sturmrunde(std::uint32_t seed) {
  Runde r;
  r.seed = seed;
  std::mt19937 zufall(seed);
  const auto wahl = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  XSitzung x(QSize(1024, 768), Fenstermanager::Openbox);
  if (!x.Fehler().isEmpty()) {
    r.fehler << x.Fehler();
    return r;
  }
  x.Umgebung().insert("TELVARIN_SEED", QString::number(seed));
  x.Anmelden("probe", "Anna");
  const QString titel = QStringLiteral("Telvarin v1.0 probe");
  const QStringList tasten = {"alt+p",  "alt+h",  "alt+e", "alt+n", "alt+z", "alt+l", "Return",
                              "Escape", "alt+F4", "Left",  "Right", "Up",    "Down",  "space",
                              "p",      "h",      "e",     "n",     "Tab",   "alt+s"};
  const QStringList starts = {"alt+g e", "alt+g k", "alt+g p", "alt+p g", "alt+a a", "alt+m g"};
  const int zelle = Spielfeld::ZelleFuer(1024);

  // The program with "test" or "dauer", each run with a log of its own; a run
  // that closed its last window cleanly is followed by the next.
  QProcess* p = nullptr;
  QString protokoll;
  const auto starten = [&] {
    protokoll = QDir(x.Ordner()).filePath(QStringLiteral("zuege-%1.log").arg(r.laeufe++));
    x.Umgebung().insert("TELVARIN_PROTOKOLL", protokoll);
    p = &x.Starten(QStringLiteral(TELVARIN_PROGRAMM), {wahl(2) ? "test" : "dauer"});
    const XFenster t = x.WarteAufFenster(titel);
    if (t.id.isEmpty()) return false;
    // Mostly straight into a game, as a pupil would.
    if (wahl(5) != 0 && x.Aktivieren(t)) x.TastenAnDenFokus(starts[wahl(2)]);
    return true;
  };
  if (!starten()) {
    r.fehler << "no title window";
    return r;
  }
  QStringList verlauf;
  for (; r.eingaben < 40; ++r.eingaben) {
    if (!Laeuft(*p)) {
      EndePruefen(*p, protokoll, r);
      verlauf << "(ended; started again)";
      if (!starten()) {
        r.fehler << "no title window";
        return r;
      }
    }
    const std::vector<XFenster> fenster = x.FensterVon(*p);
    const int wurf = wahl(100);
    if (wurf < 40 || fenster.empty()) {
      // Two keys in quick succession now and then, as pupils mash them.
      QStringList folge = {tasten[wahl(tasten.size())]};
      if (wahl(3) == 0) folge << tasten[wahl(tasten.size())];
      x.Ausgabe("xdotool", QStringList{"key", "--delay", "12"} + folge);
      verlauf << "keys " + folge.join(' ');
    } else if (wurf < 52) {
      // A menu start, when the title window takes input (no modal window over it).
      const QString start = starts[wahl(starts.size())];
      if (const auto t = x.Fenster(titel); t && x.Aktivieren(*t)) {
        x.TastenAnDenFokus(start);
        verlauf << "start " + start;
      }
    } else if (wurf < 85) {
      // A click on a cell of either board (or anywhere in another window).
      const XFenster& f = fenster[static_cast<std::size_t>(wahl(static_cast<int>(fenster.size())))];
      const QPoint punkt = f.rechteck.height() > 300
                               ? Spielfeld::Mitte(wahl(2) ? Brett::Links : Brett::Rechts,
                                                  {wahl(5) + 1, wahl(5) + 1}, zelle)
                               : QPoint(wahl(std::max(1, f.rechteck.width())),
                                        wahl(std::max(1, f.rechteck.height())));
      x.Klick(f, punkt);
      verlauf << QStringLiteral("click %1 %2,%3").arg(f.name).arg(punkt.x()).arg(punkt.y());
    } else if (wurf < 95) {
      const XFenster& f = fenster[static_cast<std::size_t>(wahl(static_cast<int>(fenster.size())))];
      x.SchliessenAnfragen(f);
      verlauf << "close " + f.name;
    } else {
      x.Ausgabe("xdotool", {"key", "--delay", "12", "alt+p", "alt+F4"});
      verlauf << "keys alt+p alt+F4";
    }
    QThread::msleep(static_cast<unsigned long>(wahl(150)));
  }

  // Settled: alive with a window and calm, or ended cleanly.
  QThread::msleep(1500);
  if (!Laeuft(*p)) {
    EndePruefen(*p, protokoll, r);
  } else {
    const auto fenster = x.FensterVon(*p);
    if (fenster.empty()) r.fehler << "the process runs without a window";
    int meldungen = 0;
    for (const XFenster& f : fenster) meldungen += kMeldungstitel.contains(f.name);
    if (meldungen > 1) r.fehler << QStringLiteral("%1 game messages up").arg(meldungen);
    const long t0 = CpuTicks(p->processId());
    QThread::msleep(1000);
    const long t1 = CpuTicks(p->processId());
    // A glide of "dauer" costs a few per cent; a loop that spins, a whole core.
    if (t0 >= 0 && t1 - t0 > 50) r.fehler << QStringLiteral("%1 % of a core").arg(t1 - t0);
    r.Lesen(protokoll);
  }
  if (!r.fehler.isEmpty() && qEnvironmentVariableIsSet("TELVARIN_STURM_ZEIGEN"))
    r.fehler << verlauf;
  return r;
}

TEST_F(Sturm, RandomInputAtRandomMomentsKeepsTheProgramWhole) {
  const QStringList fehlt = XSitzung::FehlendeWerkzeuge(
      XSitzung::Werkzeuge(Fenstermanager::Openbox) + QStringList{"Xvfb", "xdotool", "xwininfo"});
  if (!fehlt.isEmpty()) GTEST_SKIP() << "needs " << fehlt.join(", ").toStdString();
  const int runden = qEnvironmentVariableIsSet("TELVARIN_STURM_RUNDEN")
                         ? qEnvironmentVariableIntValue("TELVARIN_STURM_RUNDEN")
                         : 4;
  const std::uint32_t erster =
      qEnvironmentVariableIsSet("TELVARIN_STURM_SEED")
          ? static_cast<std::uint32_t>(qEnvironmentVariableIntValue("TELVARIN_STURM_SEED"))
          : 1;
  int eingaben = 0, laeufe = 0, spiele = 0, zuege = 0, meldungen = 0, wege = 0, fehlerhaft = 0;
  for (int i = 0; i < runden; ++i) {
    const Runde r = Sturmrunde(erster + static_cast<std::uint32_t>(i));
    eingaben += r.eingaben;
    laeufe += r.laeufe;
    spiele += r.spiele;
    zuege += r.zuege;
    meldungen += r.meldungen;
    wege += r.wege;
    if (!r.fehler.isEmpty()) {
      ++fehlerhaft;
      ADD_FAILURE() << "round with TELVARIN_STURM_SEED=" << r.seed << ":\n"
                    << r.fehler.join('\n').toStdString();
    }
  }
  std::cout << runden << " rounds, " << laeufe << " starts of the program, " << eingaben
            << " inputs; " << spiele << " games, " << zuege << " turns, " << meldungen
            << " game messages in the logs, " << wege << " helps of a mistake; " << fehlerhaft
            << " rounds with faults\n";
}

}  // namespace
