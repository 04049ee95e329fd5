// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private X session for tests of the real program: a virtual display (Xvfb)
// on a free number with a real window manager (xfwm4, with a session bus and
// settings daemon of its own, or openbox), a working folder of its own, the
// program started there as its own processes, its windows found by their
// captions, keys, clicks and the pointer through xdotool, what each window
// tells the manager and what the manager made of it through xprop, screenshots
// through ImageMagick's import. Everything a session started ends with it, also
// when a test fails; should the test process die, its children get SIGKILL
// from the kernel (parent-death signal).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

struct xcb_connection_t;

/// Longest wait for a process, a window or a condition: a start takes well
/// under a second, the margin is for a machine loaded by parallel tests.
constexpr int kXWarteMs = 20000;

/// Polls bedingung until it holds; false after ms milliseconds.
bool WarteBis(const std::function<bool()>& bedingung, int ms = kXWarteMs);

/// The window manager of a session. The desktop of the suite is xfwm4 (Xfce,
/// common in schools); openbox where stacking, decorations or placement matter.
enum class Fenstermanager { Keiner, Xfwm4, Openbox };
const char* Name(Fenstermanager wm);

/// A top-level window as xwininfo describes it.
struct XFenster {
  QString id;  ///< decimal, as xdotool prints it
  QString name;
  QRect rechteck;      ///< the client area on the screen
  QRect rahmen;        ///< with the window manager's frame (_NET_FRAME_EXTENTS)
  bool menue = false;  ///< override-redirect: a popup menu, not a window of its own
  quint32 Nummer() const { return id.toUInt(); }
};

/// What a window tells the window manager, and what the manager made of it,
/// as xprop reads them. Atom names without their prefix ("DIALOG", "MINIMIZE").
struct WmAngaben {
  std::optional<QSize> kleinste, groesste;  ///< WM_NORMAL_HINTS minimum and maximum size
  std::optional<QPoint> ort;                ///< WM_NORMAL_HINTS location the program asks for
  bool motif = false;                       ///< _MOTIF_WM_HINTS set at all
  quint32 motifFunktionen =
      0;  ///< MWM_FUNC_* (1 all, 2 resize, 4 move, 8 minimise, 16 maximise, 32 close)
  quint32 motifDekoration =
      0;  ///< MWM_DECOR_* (2 border, 8 title, 16 menu, 32 minimise, 64 maximise)
  quint32 transientFuer = 0;  ///< WM_TRANSIENT_FOR, 0 when none
  QStringList typen;          ///< _NET_WM_WINDOW_TYPE
  QStringList aktionen;       ///< _NET_WM_ALLOWED_ACTIONS, as the manager set them
  QStringList zustand;        ///< _NET_WM_STATE
  QMargins rahmen;            ///< _NET_FRAME_EXTENTS
  bool Fest() const { return kleinste && groesste && *kleinste == *groesste; }
};

class XSitzung {
 public:
  /// Which of the given programs are not installed.
  static QStringList FehlendeWerkzeuge(const QStringList& programme);

  /// The programs a session with this window manager needs.
  static QStringList Werkzeuge(Fenstermanager wm);

  /// Starts the display with a 24-bit screen of this size, then the window manager.
  explicit XSitzung(QSize bildschirm, Fenstermanager wm = Fenstermanager::Xfwm4);
  ~XSitzung();
  XSitzung(const XSitzung&) = delete;
  XSitzung& operator=(const XSitzung&) = delete;

  /// Empty once the display accepts clients and the window manager runs; else what went wrong.
  const QString& Fehler() const { return fehler_; }
  Fenstermanager Manager() const { return wm_; }
  QSize Bildschirm() const { return bildschirm_; }

  /// The working folder of the programs started here.
  QString Ordner() const { return ordner_.path(); }
  void DateiSchreiben(const QString& name, const QByteArray& bytes) const;
  /// Sets LOGINNAME; with a display name also writes tessik.cfg and the user
  /// file that give that login this name.
  void Anmelden(const QString& login, const QString& anzeigename = {});
  /// Environment of the programs started from now on (DISPLAY, a runtime folder
  /// of its own for the single-instance lock, no TELVARIN_SEED unless set).
  QProcessEnvironment& Umgebung() { return umgebung_; }

  /// Starts a program in the working folder; its output goes to a file there.
  QProcess& Starten(const QString& programm, const QStringList& argumente = {});
  /// What a started program wrote to its standard error, for failure messages.
  QString Fehlerausgabe(const QProcess& p) const;

  /// Runs a helper program on this display to its end; its standard output,
  /// or nothing when it failed.
  QString Ausgabe(const QString& programm, const QStringList& argumente) const;

  // ------------------------------------------------------------ windows
  /// The visible windows of a process (menus left out), in stacking order.
  std::vector<XFenster> FensterVon(const QProcess& p) const;
  /// Their captions, sorted.
  QStringList Captions(const QProcess& p) const;
  /// The visible window with exactly this caption, if there is one.
  std::optional<XFenster> Fenster(const QString& caption) const;
  /// Waits for the window with this caption; a failure names what is on screen.
  XFenster WarteAufFenster(const QString& caption) const;
  /// Waits until no visible window has this caption.
  bool WarteBisWeg(const QString& caption) const;
  /// Waits until the process shows exactly these windows (captions sorted).
  ::testing::AssertionResult FensterWerden(const QProcess& p, const QStringList& erwartet) const;
  /// Any visible menu popup of the process.
  std::optional<XFenster> Menue(const QProcess& p) const;

  // ------------------------------------------------------------ the window manager's view
  /// What the window tells the manager and what the manager made of it.
  WmAngaben Angaben(const XFenster& fenster) const;
  /// The managed windows from bottom to top (_NET_CLIENT_LIST_STACKING).
  std::vector<quint32> Stapel() const;
  /// The visible windows of the process from bottom to top; the last one is in front.
  std::vector<XFenster> StapelVon(const QProcess& p) const;
  /// The window the manager has made active (_NET_ACTIVE_WINDOW); 0 when none.
  quint32 AktivesFenster() const;
  /// Waits until this window is the active one.
  ::testing::AssertionResult WarteBisAktiv(const XFenster& fenster, int ms = 5000) const;
  /// Waits until this window is the active one and in front of all other windows of the process.
  ::testing::AssertionResult WarteBisVorn(const QProcess& p, const XFenster& fenster,
                                          int ms = 5000) const;
  /// Activates the window through the manager, as a click on it or the task
  /// bar would; false when it did not become active.
  bool Aktivieren(const XFenster& fenster) const;
  /// Asks the manager to activate the window, as a click in the task bar
  /// does; the manager may give the focus to a dialog that blocks it.
  void AktivierenAnfordern(const XFenster& fenster) const;
  /// Asks the manager to minimise the window as its minimise button would
  /// (WM_CHANGE_STATE, what xdotool windowminimize sends) ...
  void Minimieren(const XFenster& fenster) const;
  /// ... or through the _NET_WM_STATE request to add _NET_WM_STATE_HIDDEN.
  void VersteckenDurchNetWmState(const XFenster& fenster) const;
  /// Asks the manager to close the window, as its close button would (_NET_CLOSE_WINDOW).
  void SchliessenAnfragen(const XFenster& fenster) const;
  /// Sends the close request straight to the window, as a window manager
  /// passes it on (WM_PROTOCOLS with WM_DELETE_WINDOW), and returns once the
  /// X server has queued it for the program.
  void SchliessenSenden(const XFenster& fenster) const;
  // ------------------------------------------------------------ input
  /// Keys (xdotool names, e.g. "alt+g", "Return") typed into that window. The
  /// window is made active first, as a pupil would click on it.
  void Taste(const XFenster& fenster, const QString& tasten) const;
  void Taste(const QString& caption, const QString& tasten) const;
  /// Text typed into the focused control of that window.
  void Tippen(const XFenster& fenster, const QString& text) const;
  /// Keys and text to whatever has the keyboard focus now, as a pupil who
  /// just types: nothing is activated first.
  void TastenAnDenFokus(const QString& tasten) const;
  void TippenAnDenFokus(const QString& text) const;
  /// A press and release of a mouse button at a point of the window's client area.
  void Klick(const XFenster& fenster, QPoint imFenster, int knopf = 1) const;
  /// Moves the mouse pointer to a point of the window's client area.
  void ZeigerSetzen(const XFenster& fenster, QPoint imFenster) const;
  /// Where the mouse pointer is on the screen.
  QPoint Zeiger() const;

  // ------------------------------------------------------------ pictures
  /// What the screen shows of the window (or of the whole screen), pixel for pixel.
  QImage Foto(const std::optional<XFenster>& fenster = std::nullopt) const;
  /// The same as a PNG file.
  bool FotoSpeichern(const XFenster& fenster, const QString& datei) const;

 private:
  quint32 Atom(const char* name) const;
  QByteArray Eigenschaft(quint32 fenster, const char* name, quint32 typ) const;
  std::vector<quint32> Zahlen(quint32 fenster, const char* name, quint32 typ) const;
  /// The window if it is visible; an empty id when not (or gone).
  XFenster Beschreibung(quint32 id) const;
  /// The visible windows with a name, of one process or all, from bottom to top.
  std::vector<XFenster> Sichtbare(std::optional<qint64> pid = std::nullopt) const;
  /// Starts the window manager (and what it needs) and waits until it runs.
  QString ManagerStarten();
  /// Sends a client message to the root window, as pagers and task bars do.
  void AnDieWurzel(quint32 fenster, const char* nachricht, std::array<quint32, 5> daten) const;

  QTemporaryDir ordner_;
  xcb_connection_t* xcb_ = nullptr;
  quint32 wurzel_ = 0;
  mutable std::map<std::string, quint32> atome_;
  QSize bildschirm_;
  Fenstermanager wm_;
  QProcess xvfb_;
  QProcess bus_;      ///< the session bus of xfwm4's settings
  QProcess xfconf_;   ///< xfwm4's settings daemon
  QProcess manager_;  ///< the window manager
  QProcessEnvironment wmUmgebung_;
  QString fehler_;
  QProcessEnvironment umgebung_;
  std::vector<std::unique_ptr<QProcess>> laeufe_;
};

// Readable failure messages.
inline void PrintTo(const QPoint& p, std::ostream* os) {
  *os << "(" << p.x() << ", " << p.y() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.width() << " x " << r.height() << " at (" << r.x() << ", " << r.y() << ")";
}
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << "[" << l.join(", ").toStdString() << "]";
}
inline void PrintTo(Fenstermanager wm, std::ostream* os) { *os << Name(wm); }

/// Number of pixels inside a rectangle of the picture for which the test holds.
int ZaehlePunkte(const QImage& bild, const QRect& bereich, const std::function<bool(QRgb)>& test);
/// Number of pixels of exactly this colour inside a rectangle of the picture.
int ZaehleFarbe(const QImage& bild, const QRect& bereich, QRgb farbe);

/// Fixture of tests that run the real program, each on a display of its own
/// under a window manager (xfwm4 unless the test names another); skipped when
/// the X tools are missing.
class MitXSitzung : public ::testing::Test {
 protected:
  explicit MitXSitzung(QSize bildschirm = QSize(1280, 1024),
                       QStringList werkzeuge = {"Xvfb", "xdotool", "xwininfo", "import"},
                       Fenstermanager wm = Fenstermanager::Xfwm4)
      : bildschirm_(bildschirm), werkzeuge_(std::move(werkzeuge)), wm_(wm) {}
  void SetUp() override;
  void TearDown() override { sitzung_.reset(); }

  XSitzung& X() const { return *sitzung_; }
  /// Screen and window manager, for fixtures whose tests choose them (before SetUp).
  void SetzeBildschirm(QSize bildschirm) { bildschirm_ = bildschirm; }
  void SetzeManager(Fenstermanager wm) { wm_ = wm; }

 private:
  QSize bildschirm_;
  QStringList werkzeuge_;
  Fenstermanager wm_;
  std::unique_ptr<XSitzung> sitzung_;
};
