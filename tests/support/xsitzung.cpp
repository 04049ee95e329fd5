// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/xsitzung.h"

#include <signal.h>
#include <sys/prctl.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <cstring>

#include "tests/support/xprop.h"

namespace {

// Children die with the test process, even when it is killed (a CTest
// time-out): no display or program outlives a run.
void MitElternSterben(QProcess& p) {
  p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Runs a program to its end; its standard output, or nothing when it failed.
std::optional<QByteArray> Lauf(const QString& programm, const QStringList& argumente,
                               const QProcessEnvironment& umgebung) {
  QProcess p;
  p.setProcessEnvironment(umgebung);
  p.setStandardErrorFile(QProcess::nullDevice());
  MitElternSterben(p);
  p.start(programm, argumente);
  if (!p.waitForFinished(kXWarteMs) || p.exitStatus() != QProcess::NormalExit ||
      p.exitCode() != 0) {
    p.kill();
    p.waitForFinished(kXWarteMs);
    return std::nullopt;
  }
  return p.readAllStandardOutput();
}

// Ends a helper of the session: politely first.
void Beenden(QProcess& p) {
  if (p.state() == QProcess::NotRunning) return;
  p.terminate();
  if (!p.waitForFinished(kXWarteMs)) {
    p.kill();
    p.waitForFinished(kXWarteMs);
  }
}

}  // namespace

const char* Name(Fenstermanager wm) {
  switch (wm) {
    case Fenstermanager::Keiner: return "no window manager";
    case Fenstermanager::Xfwm4: return "xfwm4";
    case Fenstermanager::Openbox: return "openbox";
  }
  return "";
}

bool WarteBis(const std::function<bool()>& bedingung, int ms) {
  QElapsedTimer uhr;
  uhr.start();
  while (!bedingung()) {
    if (uhr.elapsed() > ms) return false;
    QThread::msleep(20);
  }
  return true;
}

QStringList XSitzung::FehlendeWerkzeuge(const QStringList& programme) {
  QStringList fehlt;
  for (const QString& p : programme) {
    if (QStandardPaths::findExecutable(p).isEmpty()) fehlt << p;
  }
  return fehlt;
}

QStringList XSitzung::Werkzeuge(Fenstermanager wm) {
  switch (wm) {
    case Fenstermanager::Keiner: return {};
    case Fenstermanager::Xfwm4: return {"xfwm4", "dbus-daemon", "dbus-send", "xprop"};
    case Fenstermanager::Openbox: return {"openbox", "xprop"};
  }
  return {};
}

XSitzung::XSitzung(QSize bildschirm, Fenstermanager wm) : bildschirm_(bildschirm), wm_(wm) {
  if (!ordner_.isValid()) {
    fehler_ = "no temporary folder";
    return;
  }
  // Xvfb picks a free display number and writes it once it accepts clients.
  // Without -noreset it would reset whenever its last client (one of the short
  // xdotool runs) goes, and a program connecting just then could hang.
  const QString schirm =
      QStringLiteral("%1x%2x24").arg(bildschirm.width()).arg(bildschirm.height());
  xvfb_.setStandardErrorFile(QProcess::nullDevice());
  MitElternSterben(xvfb_);
  xvfb_.start("Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", schirm, "-nolisten", "tcp"});
  QByteArray nummer;
  while (!nummer.contains('\n') && xvfb_.waitForReadyRead(kXWarteMs)) {
    nummer += xvfb_.readAllStandardOutput();
  }
  if (!nummer.contains('\n')) {
    fehler_ = "Xvfb did not start";
    return;
  }
  umgebung_ = QProcessEnvironment::systemEnvironment();
  umgebung_.insert("DISPLAY", ":" + QString::fromLatin1(nummer.trimmed()));
  umgebung_.insert("QT_QPA_PLATFORM", "xcb");
  for (const char* weg : {"WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                          "LOGINNAME", "TELVARIN_SEED"}) {
    umgebung_.remove(weg);
  }
  // The single-instance lock lives in the runtime folder: one of the session's
  // own, so that no other run of the program on this machine is in the way.
  umgebung_.insert("XDG_RUNTIME_DIR", ordner_.path());
  // The practice log, where a test switches it on, is the session's too, never the home folder's.
  umgebung_.insert("XDG_DATA_HOME", ordner_.path() + "/daten");
  xcb_ = xcb_connect(umgebung_.value("DISPLAY").toLocal8Bit().constData(), nullptr);
  if (xcb_connection_has_error(xcb_)) {
    fehler_ = "no connection to the display";
    return;
  }
  wurzel_ = xcb_setup_roots_iterator(xcb_get_setup(xcb_)).data->root;
  umgebung_.remove("DBUS_SESSION_BUS_ADDRESS");
  if (wm_ != Fenstermanager::Keiner) fehler_ = ManagerStarten();
}

QString XSitzung::ManagerStarten() {
  // The manager reads its settings from a home of its own, not from the
  // machine's user: every session starts from what a new user gets.
  const QString heim = ordner_.filePath("wm");
  QDir().mkpath(heim + "/.config");
  wmUmgebung_ = umgebung_;
  wmUmgebung_.insert("HOME", heim);
  wmUmgebung_.insert("XDG_CONFIG_HOME", heim + "/.config");
  wmUmgebung_.insert("XDG_CACHE_HOME", heim + "/.cache");
  wmUmgebung_.insert("XDG_DATA_HOME", heim + "/.local/share");
  wmUmgebung_.insert("NO_AT_BRIDGE", "1");  // no accessibility bus to look for

  if (wm_ == Fenstermanager::Xfwm4) {
    // xfwm4 reads its settings through xfconf, over the D-Bus session bus;
    // without a bus it ends at once. The daemon xfconfd also gives it the
    // desktop's key bindings (Alt+F4 closes, Alt+F9 minimises, Alt+Tab). A bus
    // of the session's own, which starts nothing by itself: the session
    // starts xfconfd and ends it again.
    QFile konfiguration(heim + "/bus.conf");
    if (!konfiguration.open(QIODevice::WriteOnly)) return "no bus configuration";
    konfiguration.write(
        QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig>\n"
            "  <type>session</type>\n"
            "  <listen>unix:dir=%1</listen>\n"
            "  <auth>EXTERNAL</auth>\n"
            "  <policy context=\"default\">\n"
            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "    <allow eavesdrop=\"true\"/>\n"
            "    <allow own=\"*\"/>\n"
            "  </policy>\n"
            "</busconfig>\n")
            .arg(heim)
            .toUtf8());
    konfiguration.close();
    bus_.setProcessEnvironment(wmUmgebung_);
    bus_.setStandardErrorFile(QProcess::nullDevice());
    MitElternSterben(bus_);
    bus_.start("dbus-daemon",
               {"--config-file=" + konfiguration.fileName(), "--nofork", "--print-address=1"});
    QByteArray adresse;
    while (!adresse.contains('\n') && bus_.waitForReadyRead(kXWarteMs)) {
      adresse += bus_.readAllStandardOutput();
    }
    if (!adresse.contains('\n')) return "dbus-daemon did not start";
    wmUmgebung_.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(adresse).trimmed());

    // Where xfconfd lives, the bus's service file says.
    QString daemon;
    const QString dienst = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                  "dbus-1/services/org.xfce.Xfconf.service");
    QFile datei(dienst.isEmpty() ? "/usr/share/dbus-1/services/org.xfce.Xfconf.service" : dienst);
    if (datei.open(QIODevice::ReadOnly)) {
      for (const QByteArray& zeile : datei.readAll().split('\n')) {
        if (zeile.startsWith("Exec=")) daemon = QString::fromUtf8(zeile.mid(5)).trimmed();
      }
    }
    if (daemon.isEmpty()) return "xfconfd not found (package xfconf)";
    xfconf_.setProcessEnvironment(wmUmgebung_);
    xfconf_.setStandardOutputFile(QProcess::nullDevice());
    xfconf_.setStandardErrorFile(QProcess::nullDevice());
    MitElternSterben(xfconf_);
    xfconf_.start(daemon, {});
    const bool daemonDa = WarteBis([&] {
      return Lauf("dbus-send",
                  {"--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                   "org.freedesktop.DBus.NameHasOwner", "string:org.xfce.Xfconf"},
                  wmUmgebung_)
          .value_or(QByteArray())
          .contains("true");
    });
    if (!daemonDa) return "xfconfd did not start";
  }

  manager_.setProcessEnvironment(wmUmgebung_);
  manager_.setStandardOutputFile(QProcess::nullDevice());
  manager_.setStandardErrorFile(ordner_.filePath("wm/manager.err"));
  MitElternSterben(manager_);
  if (wm_ == Fenstermanager::Xfwm4) {
    // No compositor: pixels on the screen are the windows' own.
    manager_.start("xfwm4", {"--compositor=off", "--sm-client-disable"});
  } else {
    manager_.start("openbox", {"--sm-disable"});
  }
  // It runs once it names itself on the root window (EWMH's supporting-WM check).
  const bool laeuft = WarteBis([&] {
    if (manager_.state() == QProcess::NotRunning) return true;
    const QString pruef = XpropZeile(Ausgabe("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}),
                                     "_NET_SUPPORTING_WM_CHECK");
    const std::vector<quint32> ids = FensterIds(pruef);
    return !ids.empty() &&
           !XpropZeile(Ausgabe("xprop", {"-id", QString::number(ids.front()), "_NET_WM_NAME"}),
                       "_NET_WM_NAME")
                .isEmpty();
  });
  if (!laeuft || manager_.state() == QProcess::NotRunning) {
    QFile fehler(ordner_.filePath("wm/manager.err"));
    fehler.open(QIODevice::ReadOnly);
    return QStringLiteral("%1 did not start: %2")
        .arg(Name(wm_), QString::fromUtf8(fehler.readAll()));
  }
  return {};
}

XSitzung::~XSitzung() {
  for (auto& lauf : laeufe_) {
    lauf->kill();
    lauf->waitForFinished(kXWarteMs);
  }
  if (xcb_) xcb_disconnect(xcb_);
  for (QProcess* p : {&manager_, &xfconf_, &bus_, &xvfb_}) Beenden(*p);
}

void XSitzung::DateiSchreiben(const QString& name, const QByteArray& bytes) const {
  QFile datei(QDir(Ordner()).filePath(name));
  if (datei.open(QIODevice::WriteOnly)) datei.write(bytes);
}

void XSitzung::Anmelden(const QString& login, const QString& anzeigename) {
  umgebung_.insert("LOGINNAME", login);
  if (anzeigename.isEmpty()) return;
  // Both files as a teacher's Windows editor writes them: Windows-1252, CR LF.
  DateiSchreiben("tessik.cfg", "UserFile=schueler.txt\r\n");
  DateiSchreiben("schueler.txt", login.toLatin1() + '\t' + anzeigename.toLatin1() + "\r\n");
}

QProcess& XSitzung::Starten(const QString& programm, const QStringList& argumente) {
  auto& p = *laeufe_.emplace_back(std::make_unique<QProcess>());
  const QString stamm = QStringLiteral("%1/lauf-%2").arg(Ordner()).arg(laeufe_.size());
  p.setProcessEnvironment(umgebung_);
  p.setWorkingDirectory(Ordner());
  // Output to files: a chatty program never blocks on a full pipe.
  p.setStandardOutputFile(stamm + ".out");
  p.setStandardErrorFile(stamm + ".err");
  p.setProperty("fehlerdatei", stamm + ".err");
  MitElternSterben(p);
  p.start(programm, argumente);
  EXPECT_TRUE(p.waitForStarted(kXWarteMs)) << programm.toStdString();
  return p;
}

QString XSitzung::Fehlerausgabe(const QProcess& p) const {
  QFile datei(p.property("fehlerdatei").toString());
  return datei.open(QIODevice::ReadOnly) ? QString::fromUtf8(datei.readAll()) : QString();
}

QString XSitzung::Ausgabe(const QString& programm, const QStringList& argumente) const {
  QProcessEnvironment umgebung = umgebung_;
  umgebung.insert("LC_ALL", "C.UTF-8");  // window names in UTF-8
  return QString::fromUtf8(Lauf(programm, argumente, umgebung).value_or(QByteArray())).trimmed();
}

// ---------------------------------------------------------------- pictures

QImage XSitzung::Foto(const std::optional<XFenster>& fenster) const {
  // Uncompressed: a screenshot is taken in a few milliseconds.
  const std::optional<QByteArray> ppm =
      Lauf("import", {"-silent", "-window", fenster ? fenster->id : "root", "ppm:-"}, umgebung_);
  return ppm ? QImage::fromData(*ppm) : QImage();
}

bool XSitzung::FotoSpeichern(const XFenster& fenster, const QString& datei) const {
  const QImage bild = Foto(fenster);
  return !bild.isNull() && bild.save(datei, "PNG");
}

int ZaehlePunkte(const QImage& bild, const QRect& bereich, const std::function<bool(QRgb)>& test) {
  const QRect r = bereich.intersected(bild.rect());
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) n += test(bild.pixel(x, y));
  }
  return n;
}

int ZaehleFarbe(const QImage& bild, const QRect& bereich, QRgb farbe) {
  return ZaehlePunkte(bild, bereich,
                      [farbe](QRgb c) { return (c & 0xFFFFFFu) == (farbe & 0xFFFFFFu); });
}

void MitXSitzung::SetUp() {
  const QStringList fehlt = XSitzung::FehlendeWerkzeuge(werkzeuge_ + XSitzung::Werkzeuge(wm_));
  if (!fehlt.isEmpty()) GTEST_SKIP() << "needs " << fehlt.join(", ").toStdString();
  sitzung_ = std::make_unique<XSitzung>(bildschirm_, wm_);
  ASSERT_TRUE(sitzung_->Fehler().isEmpty()) << sitzung_->Fehler().toStdString();
}
