#include "tests/support/xsitzung.h"

#include <signal.h>
#include <sys/prctl.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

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

// The value after "Feld:" on a line of xwininfo's report.
QString Feld(const QString& bericht, const QString& feld) {
  const QRegularExpression muster("^\\s*" + QRegularExpression::escape(feld) + ":\\s*(.*)$",
                                  QRegularExpression::MultilineOption);
  return muster.match(bericht).captured(1).trimmed();
}

}  // namespace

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

XSitzung::XSitzung(QSize bildschirm) {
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
}

XSitzung::~XSitzung() {
  for (auto& lauf : laeufe_) {
    lauf->kill();
    lauf->waitForFinished(kXWarteMs);
  }
  if (xvfb_.state() != QProcess::NotRunning) {
    xvfb_.terminate();
    if (!xvfb_.waitForFinished(kXWarteMs)) {
      xvfb_.kill();
      xvfb_.waitForFinished(kXWarteMs);
    }
  }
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

XFenster XSitzung::Beschreibung(const QString& id) const {
  const QString bericht = Ausgabe("xwininfo", {"-id", id});
  if (bericht.isEmpty()) return {};  // gone meanwhile
  XFenster f;
  f.id = id;
  const QRegularExpressionMatch name =
      QRegularExpression("Window id: \\S+ \"(.*)\"$", QRegularExpression::MultilineOption)
          .match(bericht);
  f.name = name.captured(1);
  f.rechteck = QRect(Feld(bericht, "Absolute upper-left X").toInt(),
                     Feld(bericht, "Absolute upper-left Y").toInt(), Feld(bericht, "Width").toInt(),
                     Feld(bericht, "Height").toInt());
  f.menue = Feld(bericht, "Override Redirect State") == "yes";
  return f;
}

std::vector<XFenster> XSitzung::Sichtbare(const QStringList& suche) const {
  std::vector<XFenster> fenster;
  const QString ids = Ausgabe("xdotool", QStringList{"search", "--onlyvisible"} + suche);
  for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
    XFenster f = Beschreibung(id);
    if (!f.id.isEmpty()) fenster.push_back(std::move(f));
  }
  return fenster;
}

std::vector<XFenster> XSitzung::FensterVon(const QProcess& p) const {
  std::vector<XFenster> fenster;
  for (XFenster& f : Sichtbare({"--pid", QString::number(p.processId())})) {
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
  for (XFenster& f : Sichtbare({"--name", "."})) {
    if (!f.menue && f.name == caption) return std::move(f);
  }
  return std::nullopt;
}

XFenster XSitzung::WarteAufFenster(const QString& caption) const {
  std::optional<XFenster> f;
  if (WarteBis([&] { return (f = Fenster(caption)).has_value(); })) return *f;
  QStringList da;
  for (const XFenster& s : Sichtbare({"--name", "."})) da << s.name;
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
  for (XFenster& f : Sichtbare({"--pid", QString::number(p.processId())})) {
    if (f.menue) return std::move(f);
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- input

void XSitzung::Taste(const XFenster& fenster, const QString& tasten) const {
  // Without a window manager nothing gives the focus: the test does.
  Ausgabe("xdotool", QStringList{"windowfocus", "--sync", fenster.id, "key", "--clearmodifiers"} +
                         tasten.split(' ', Qt::SkipEmptyParts));
}

void XSitzung::Taste(const QString& caption, const QString& tasten) const {
  const std::optional<XFenster> f = Fenster(caption);
  ASSERT_TRUE(f) << "no window \"" << caption.toStdString() << "\"";
  Taste(*f, tasten);
}

void XSitzung::Tippen(const XFenster& fenster, const QString& text) const {
  Ausgabe("xdotool", {"windowfocus", "--sync", fenster.id, "type", "--delay", "10", text});
}

void XSitzung::ZeigerSetzen(const XFenster& fenster, QPoint imFenster) const {
  const QPoint p = fenster.rechteck.topLeft() + imFenster;
  Ausgabe("xdotool", {"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())});
}

void XSitzung::Klick(const XFenster& fenster, QPoint imFenster, int knopf) const {
  ZeigerSetzen(fenster, imFenster);
  Ausgabe("xdotool", {"click", QString::number(knopf)});
}

QPoint XSitzung::Zeiger() const {
  const QString ort = Ausgabe("xdotool", {"getmouselocation", "--shell"});
  const auto wert = [&](const char* name) {
    return QRegularExpression(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(name)),
                              QRegularExpression::MultilineOption)
        .match(ort)
        .captured(1)
        .toInt();
  };
  return {wert("X"), wert("Y")};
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
  const QStringList fehlt = XSitzung::FehlendeWerkzeuge(werkzeuge_);
  if (!fehlt.isEmpty()) GTEST_SKIP() << "needs " << fehlt.join(", ").toStdString();
  sitzung_ = std::make_unique<XSitzung>(bildschirm_);
  ASSERT_TRUE(sitzung_->Fehler().isEmpty()) << sitzung_->Fehler().toStdString();
}
