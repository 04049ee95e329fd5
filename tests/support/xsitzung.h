#pragma once
// A private X session for tests of the real program: a virtual display (Xvfb)
// on a free number, a working folder of its own, the program started there as
// its own processes, its windows found by their captions, keys, clicks and the
// pointer through xdotool, screenshots through ImageMagick's import. Everything
// a session started ends with it, also when a test fails; should the test
// process die, its children get SIGKILL from the kernel (parent-death signal).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

/// Longest wait for a process, a window or a condition: a start takes well
/// under a second, the margin is for a machine loaded by parallel tests.
constexpr int kXWarteMs = 20000;

/// Polls bedingung until it holds; false after ms milliseconds.
bool WarteBis(const std::function<bool()>& bedingung, int ms = kXWarteMs);

/// A top-level window as xwininfo describes it.
struct XFenster {
  QString id;
  QString name;
  QRect rechteck;      ///< on the screen, without decorations (there is no window manager)
  bool menue = false;  ///< override-redirect: a popup menu, not a window of its own
};

class XSitzung {
 public:
  /// Which of the given programs are not installed.
  static QStringList FehlendeWerkzeuge(const QStringList& programme);

  /// Starts the display with a 24-bit screen of this size.
  explicit XSitzung(QSize bildschirm);
  ~XSitzung();
  XSitzung(const XSitzung&) = delete;
  XSitzung& operator=(const XSitzung&) = delete;

  /// Empty once the display accepts clients; else what went wrong.
  const QString& Fehler() const { return fehler_; }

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

  // ------------------------------------------------------------ input
  /// Keys (xdotool names, e.g. "alt+g", "Return") typed into that window.
  void Taste(const XFenster& fenster, const QString& tasten) const;
  void Taste(const QString& caption, const QString& tasten) const;
  /// Text typed into the focused control of that window.
  void Tippen(const XFenster& fenster, const QString& text) const;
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
  XFenster Beschreibung(const QString& id) const;
  std::vector<XFenster> Sichtbare(const QStringList& suche) const;

  QTemporaryDir ordner_;
  QProcess xvfb_;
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

/// Number of pixels inside a rectangle of the picture for which the test holds.
int ZaehlePunkte(const QImage& bild, const QRect& bereich, const std::function<bool(QRgb)>& test);
/// Number of pixels of exactly this colour inside a rectangle of the picture.
int ZaehleFarbe(const QImage& bild, const QRect& bereich, QRgb farbe);

/// Fixture of tests that run the real program, each on a display of its own;
/// skipped when the X tools are missing.
class MitXSitzung : public ::testing::Test {
 protected:
  explicit MitXSitzung(QSize bildschirm = QSize(1280, 1024),
                       QStringList werkzeuge = {"Xvfb", "xdotool", "xwininfo", "import"})
      : bildschirm_(bildschirm), werkzeuge_(std::move(werkzeuge)) {}
  void SetUp() override;
  void TearDown() override { sitzung_.reset(); }

  XSitzung& X() const { return *sitzung_; }

 private:
  QSize bildschirm_;
  QStringList werkzeuge_;
  std::unique_ptr<XSitzung> sitzung_;
};
