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

// The line of an xprop report that describes this property; empty when it is not set.
QString XpropZeile(const QString& bericht, const QString& name) {
  for (const QString& zeile : bericht.split('\n')) {
    if (zeile.startsWith(name + "(") || zeile.startsWith(name + ":")) {
      return zeile.contains("not found") ? QString() : zeile;
    }
  }
  return {};
}

// The values after " = " of a one-line property, split at commas.
QStringList Werte(const QString& zeile) {
  const qsizetype gleich = zeile.indexOf(" = ");
  if (gleich < 0) return {};
  QStringList werte = zeile.mid(gleich + 3).split(',', Qt::SkipEmptyParts);
  for (QString& w : werte) w = w.trimmed();
  return werte;
}

// Atom names without the prefix they share ("_NET_WM_ACTION_CLOSE" -> "CLOSE").
QStringList OhnePraefix(const QStringList& atome, const QString& praefix) {
  QStringList kurz;
  for (const QString& a : atome) kurz << (a.startsWith(praefix) ? a.mid(praefix.size()) : a);
  return kurz;
}

// Window ids of a property of type WINDOW ("window id # 0x400006, 0x40001d").
std::vector<quint32> FensterIds(const QString& zeile) {
  std::vector<quint32> ids;
  const qsizetype raute = zeile.indexOf('#');
  if (raute < 0) return ids;
  for (const QString& teil : zeile.mid(raute + 1).split(',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const quint32 id = teil.trimmed().toUInt(&ok, 16);
    if (ok) ids.push_back(id);
  }
  return ids;
}

// The atom of a name.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const xcb_intern_atom_cookie_t frage =
      xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name);
  xcb_intern_atom_reply_t* antwort = xcb_intern_atom_reply(c, frage, nullptr);
  const xcb_atom_t atom = antwort ? antwort->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(antwort);
  return atom;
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

// ---------------------------------------------------------------- windows

// The session reads windows, names, places and the manager's lists through a
// connection of its own: a poll costs microseconds, not a process.

quint32 XSitzung::Atom(const char* name) const {
  auto it = atome_.find(name);
  if (it == atome_.end()) it = atome_.emplace(name, ::Atom(xcb_, name)).first;
  return it->second;
}

QByteArray XSitzung::Eigenschaft(quint32 fenster, const char* name, quint32 typ) const {
  const xcb_get_property_cookie_t frage =
      xcb_get_property(xcb_, 0, fenster, Atom(name), typ, 0, 4096);
  xcb_get_property_reply_t* antwort = xcb_get_property_reply(xcb_, frage, nullptr);
  QByteArray wert;
  if (antwort && antwort->type != XCB_ATOM_NONE) {
    wert = QByteArray(static_cast<const char*>(xcb_get_property_value(antwort)),
                      xcb_get_property_value_length(antwort));  // in bytes
  }
  free(antwort);
  return wert;
}

std::vector<quint32> XSitzung::Zahlen(quint32 fenster, const char* name, quint32 typ) const {
  const QByteArray roh = Eigenschaft(fenster, name, typ);
  std::vector<quint32> zahlen(static_cast<std::size_t>(roh.size()) / 4);
  if (!zahlen.empty()) std::memcpy(zahlen.data(), roh.constData(), zahlen.size() * 4);
  return zahlen;
}

XFenster XSitzung::Beschreibung(quint32 id) const {
  XFenster f;
  xcb_get_window_attributes_reply_t* attribute =
      xcb_get_window_attributes_reply(xcb_, xcb_get_window_attributes(xcb_, id), nullptr);
  xcb_get_geometry_reply_t* geometrie =
      xcb_get_geometry_reply(xcb_, xcb_get_geometry(xcb_, id), nullptr);
  xcb_translate_coordinates_reply_t* ort = xcb_translate_coordinates_reply(
      xcb_, xcb_translate_coordinates(xcb_, id, wurzel_, 0, 0), nullptr);
  // Gone meanwhile, or not on the screen.
  if (attribute && geometrie && ort && attribute->map_state == XCB_MAP_STATE_VIEWABLE) {
    f.id = QString::number(id);
    f.menue = attribute->override_redirect;
    f.rechteck = QRect(ort->dst_x, ort->dst_y, geometrie->width, geometrie->height);
    QByteArray name = Eigenschaft(id, "_NET_WM_NAME", Atom("UTF8_STRING"));
    f.name = name.isEmpty() ? QString::fromLatin1(Eigenschaft(id, "WM_NAME", XCB_ATOM_STRING))
                            : QString::fromUtf8(name);
    f.rahmen = f.rechteck;
    const std::vector<quint32> rand = Zahlen(id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (rand.size() == 4) {
      // left, right, top, bottom
      f.rahmen =
          f.rechteck.marginsAdded(QMargins(static_cast<int>(rand[0]), static_cast<int>(rand[2]),
                                           static_cast<int>(rand[1]), static_cast<int>(rand[3])));
    }
  }
  free(attribute);
  free(geometrie);
  free(ort);
  return f;
}

std::vector<XFenster> XSitzung::Sichtbare(std::optional<qint64> pid) const {
  // Under a manager its list of clients (bottom to top), else the top-level
  // windows; popup menus are override-redirect children of the root in both.
  std::vector<quint32> ids;
  xcb_query_tree_reply_t* baum = xcb_query_tree_reply(xcb_, xcb_query_tree(xcb_, wurzel_), nullptr);
  if (baum) {
    const xcb_window_t* kinder = xcb_query_tree_children(baum);
    for (int i = 0; i < xcb_query_tree_children_length(baum); ++i) ids.push_back(kinder[i]);
    free(baum);
  }
  if (wm_ != Fenstermanager::Keiner) {
    std::vector<quint32> klienten = Stapel();
    for (quint32 id : ids) {
      xcb_get_window_attributes_reply_t* a =
          xcb_get_window_attributes_reply(xcb_, xcb_get_window_attributes(xcb_, id), nullptr);
      if (a && a->override_redirect) klienten.push_back(id);
      free(a);
    }
    ids = std::move(klienten);
  }
  std::vector<XFenster> fenster;
  for (quint32 id : ids) {
    if (pid) {
      const std::vector<quint32> seine = Zahlen(id, "_NET_WM_PID", XCB_ATOM_CARDINAL);
      if (seine.empty() || seine.front() != *pid) continue;
    }
    XFenster f = Beschreibung(id);
    // Windows without a name are the manager's and the toolkit's helpers.
    if (!f.id.isEmpty() && !f.name.isEmpty()) fenster.push_back(std::move(f));
  }
  return fenster;
}

std::vector<XFenster> XSitzung::FensterVon(const QProcess& p) const {
  std::vector<XFenster> fenster;
  for (XFenster& f : Sichtbare(p.processId())) {
    if (!f.menue) fenster.push_back(std::move(f));
  }
  return fenster;
}

QStringList XSitzung::Captions(const QProcess& p) const {
  QStringList namen;
  for (const XFenster& f : FensterVon(p)) namen << f.name;
  namen.sort();
  return namen;
}

std::optional<XFenster> XSitzung::Fenster(const QString& caption) const {
  for (XFenster& f : Sichtbare()) {
    if (!f.menue && f.name == caption) return std::move(f);
  }
  return std::nullopt;
}

XFenster XSitzung::WarteAufFenster(const QString& caption) const {
  std::optional<XFenster> f;
  if (WarteBis([&] { return (f = Fenster(caption)).has_value(); })) return *f;
  QStringList da;
  for (const XFenster& s : Sichtbare()) da << s.name;
  ADD_FAILURE() << "no window \"" << caption.toStdString() << "\"; on screen: ["
                << da.join(" | ").toStdString() << "]";
  return {};
}

bool XSitzung::WarteBisWeg(const QString& caption) const {
  return WarteBis([&] { return !Fenster(caption); });
}

::testing::AssertionResult XSitzung::FensterWerden(const QProcess& p,
                                                   const QStringList& erwartet) const {
  QStringList zuletzt;
  if (WarteBis([&] { return (zuletzt = Captions(p)) == erwartet; })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "windows: [" << zuletzt.join(" | ").toStdString()
                                       << "], running: " << (p.state() == QProcess::Running)
                                       << ", stderr: " << Fehlerausgabe(p).toStdString();
}

std::optional<XFenster> XSitzung::Menue(const QProcess& p) const {
  for (XFenster& f : Sichtbare(p.processId())) {
    if (f.menue) return std::move(f);
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- the window manager's view

WmAngaben XSitzung::Angaben(const XFenster& fenster) const {
  const QString bericht =
      Ausgabe("xprop", {"-id", fenster.id, "WM_NORMAL_HINTS", "_MOTIF_WM_HINTS", "WM_TRANSIENT_FOR",
                        "_NET_WM_WINDOW_TYPE", "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_STATE",
                        "_NET_FRAME_EXTENTS"});
  WmAngaben a;
  const auto groesse = [&](const char* wort) -> std::optional<QSize> {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("specified %1 size: (\\d+) by (\\d+)").arg(wort))
            .match(bericht);
    if (!m.hasMatch()) return std::nullopt;
    return QSize(m.captured(1).toInt(), m.captured(2).toInt());
  };
  a.kleinste = groesse("minimum");
  a.groesste = groesse("maximum");
  const QRegularExpressionMatch ort =
      QRegularExpression("specified location: (-?\\d+), (-?\\d+)").match(bericht);
  if (ort.hasMatch()) a.ort = QPoint(ort.captured(1).toInt(), ort.captured(2).toInt());
  const QStringList motif = Werte(XpropZeile(bericht, "_MOTIF_WM_HINTS"));
  if (motif.size() >= 3) {
    a.motif = true;
    const quint32 flags = motif[0].toUInt(nullptr, 0);
    // Only the parts the flags declare count (1 functions, 2 decorations).
    a.motifFunktionen = flags & 1 ? motif[1].toUInt(nullptr, 0) : 1;
    a.motifDekoration = flags & 2 ? motif[2].toUInt(nullptr, 0) : 1;
  }
  const std::vector<quint32> transient = FensterIds(XpropZeile(bericht, "WM_TRANSIENT_FOR"));
  a.transientFuer = transient.empty() ? 0 : transient.front();
  a.typen = OhnePraefix(Werte(XpropZeile(bericht, "_NET_WM_WINDOW_TYPE")), "_NET_WM_WINDOW_TYPE_");
  a.aktionen =
      OhnePraefix(Werte(XpropZeile(bericht, "_NET_WM_ALLOWED_ACTIONS")), "_NET_WM_ACTION_");
  a.zustand = OhnePraefix(Werte(XpropZeile(bericht, "_NET_WM_STATE")), "_NET_WM_STATE_");
  const QStringList rand = Werte(XpropZeile(bericht, "_NET_FRAME_EXTENTS"));
  if (rand.size() == 4) {
    a.rahmen = QMargins(rand[0].toInt(), rand[2].toInt(), rand[1].toInt(), rand[3].toInt());
  }
  return a;
}

std::vector<quint32> XSitzung::Stapel() const {
  // xfwm4 leaves the stacking list out while it manages a single window.
  std::vector<quint32> stapel = Zahlen(wurzel_, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
  return stapel.empty() ? Zahlen(wurzel_, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW) : stapel;
}

std::vector<XFenster> XSitzung::StapelVon(const QProcess& p) const { return FensterVon(p); }

quint32 XSitzung::AktivesFenster() const {
  const std::vector<quint32> aktiv = Zahlen(wurzel_, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
  return aktiv.empty() ? 0 : aktiv.front();
}

::testing::AssertionResult XSitzung::WarteBisAktiv(const XFenster& fenster, int ms) const {
  quint32 aktiv = 0;
  if (WarteBis([&] { return (aktiv = AktivesFenster()) == fenster.Nummer(); }, ms)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "\"" << fenster.name.toStdString() << "\" is not active; the active window is \""
         << Beschreibung(aktiv).name.toStdString() << "\"";
}

::testing::AssertionResult XSitzung::WarteBisVorn(const QProcess& p, const XFenster& fenster,
                                                  int ms) const {
  std::vector<XFenster> stapel;
  const bool vorn = WarteBis(
      [&] {
        stapel = StapelVon(p);
        return !stapel.empty() && stapel.back().Nummer() == fenster.Nummer();
      },
      ms);
  if (!vorn) {
    QStringList namen;
    for (const XFenster& f : stapel) namen << f.name;
    return ::testing::AssertionFailure()
           << "\"" << fenster.name.toStdString() << "\" is not in front; from bottom to top: ["
           << namen.join(" | ").toStdString() << "]";
  }
  return WarteBisAktiv(fenster, ms);
}

bool XSitzung::Aktivieren(const XFenster& fenster) const {
  if (wm_ == Fenstermanager::Keiner) {
    // Without a window manager nothing gives the focus: the test does.
    Ausgabe("xdotool", {"windowfocus", "--sync", fenster.id});
    return true;
  }
  if (AktivesFenster() == fenster.Nummer()) return true;
  Ausgabe("xdotool", {"windowactivate", fenster.id});
  return WarteBis([&] { return AktivesFenster() == fenster.Nummer(); }, 5000);
}

void XSitzung::AnDieWurzel(quint32 fenster, const char* nachricht,
                           std::array<quint32, 5> daten) const {
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = fenster;
  e.type = Atom(nachricht);
  for (std::size_t i = 0; i < daten.size(); ++i) e.data.data32[i] = daten[i];
  xcb_send_event(xcb_, 0, wurzel_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  xcb_flush(xcb_);
}

void XSitzung::AktivierenAnfordern(const XFenster& fenster) const {
  Ausgabe("xdotool", {"windowactivate", fenster.id});
}

void XSitzung::Minimieren(const XFenster& fenster) const {
  Ausgabe("xdotool", {"windowminimize", fenster.id});
}

void XSitzung::VersteckenDurchNetWmState(const XFenster& fenster) const {
  // _NET_WM_STATE_ADD, the property, none, source indication 2 (a pager or task bar).
  AnDieWurzel(fenster.Nummer(), "_NET_WM_STATE", {1, Atom("_NET_WM_STATE_HIDDEN"), 0, 2, 0});
}

void XSitzung::SchliessenAnfragen(const XFenster& fenster) const {
  // Time 0 (now), source indication 2.
  AnDieWurzel(fenster.Nummer(), "_NET_CLOSE_WINDOW", {0, 2, 0, 0, 0});
}

// ---------------------------------------------------------------- input

void XSitzung::Taste(const XFenster& fenster, const QString& tasten) const {
  EXPECT_TRUE(Aktivieren(fenster))
      << "\"" << fenster.name.toStdString() << "\" could not be activated";
  Ausgabe("xdotool",
          QStringList{"key", "--clearmodifiers"} + tasten.split(' ', Qt::SkipEmptyParts));
}

void XSitzung::Taste(const QString& caption, const QString& tasten) const {
  const std::optional<XFenster> f = Fenster(caption);
  ASSERT_TRUE(f) << "no window \"" << caption.toStdString() << "\"";
  Taste(*f, tasten);
}

void XSitzung::Tippen(const XFenster& fenster, const QString& text) const {
  EXPECT_TRUE(Aktivieren(fenster))
      << "\"" << fenster.name.toStdString() << "\" could not be activated";
  Ausgabe("xdotool", {"type", "--delay", "10", text});
}

void XSitzung::TastenAnDenFokus(const QString& tasten) const {
  Ausgabe("xdotool",
          QStringList{"key", "--clearmodifiers"} + tasten.split(' ', Qt::SkipEmptyParts));
}

void XSitzung::TippenAnDenFokus(const QString& text) const {
  Ausgabe("xdotool", {"type", "--delay", "10", text});
}

void XSitzung::ZeigerSetzen(const XFenster& fenster, QPoint imFenster) const {
  const QPoint p = fenster.rechteck.topLeft() + imFenster;
  // --sync waits for the pointer to move: not when it is there already.
  if (Zeiger() == p) return;
  Ausgabe("xdotool", {"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())});
}

void XSitzung::Klick(const XFenster& fenster, QPoint imFenster, int knopf) const {
  ZeigerSetzen(fenster, imFenster);
  Ausgabe("xdotool", {"click", QString::number(knopf)});
}

QPoint XSitzung::Zeiger() const {
  xcb_query_pointer_reply_t* ort =
      xcb_query_pointer_reply(xcb_, xcb_query_pointer(xcb_, wurzel_), nullptr);
  const QPoint p = ort ? QPoint(ort->root_x, ort->root_y) : QPoint();
  free(ort);
  return p;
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
