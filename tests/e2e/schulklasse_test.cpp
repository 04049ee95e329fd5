// SPDX-License-Identifier: GPL-3.0-or-later
// A computer room from outside: two programs on two displays (xfwm4 each),
// two pupils with their own logins, homes and files, one school server of
// the test's own set up as the guide says. Each pupil plays a seeded game
// against the computer with a wrong press and a pass; then the teacher's
// overview (telvarin --auswertung, as the teacher's login) shows her class
// with both, and its CSV export holds the turns of both; the title window
// opens it for her too. Screenshots in the build folder's schulklasse/.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <fstream>
#include <memory>
#include <optional>

#include "tests/e2e/telvarin.h"
#include "tests/support/schulserver.h"

namespace {

class Schulklasse : public Telvarin {
 protected:
  // One tessik.cfg for the whole room: the server without a login in it.
  QByteArray Konfiguration() const {
    return QByteArray::fromStdString(
        "UserFile=schueler.txt\r\nProtokoll=postgresql:///telvarin?host=" + server_->Ordner() +
        "&port=" + std::to_string(server_->Port()) + "&connect_timeout=3\r\n");
  }

  // The login's own ~/.pgpass, only its line of the server's file, and the
  // environment that makes the program that login: LOGINNAME for the game,
  // PGUSER for libpq (the test's processes all run as one system user).
  void Anmelden(XSitzung& s, const QString& login, const QString& anzeigename) {
    const QString heim = s.Ordner() + "/heim-" + login;
    ASSERT_TRUE(QDir().mkpath(heim));
    std::ifstream ein(server_->Passwortdatei());
    std::string zeile, eigene;
    while (std::getline(ein, zeile)) {
      if (zeile.starts_with("*:*:*:" + login.toStdString() + ":")) eigene = zeile + "\n";
    }
    ASSERT_FALSE(eigene.empty()) << "no password for " << login.toStdString();
    QFile pgpass(heim + "/.pgpass");
    ASSERT_TRUE(pgpass.open(QIODevice::WriteOnly));
    pgpass.write(QByteArray::fromStdString(eigene));
    pgpass.close();
    pgpass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    s.DateiSchreiben("tessik.cfg", Konfiguration());
    s.DateiSchreiben("schueler.txt", login.toLatin1() + '\t' + anzeigename.toLatin1() + "\r\n");
    s.Umgebung().insert("LOGINNAME", login);
    s.Umgebung().insert("PGUSER", login);
    s.Umgebung().insert("HOME", heim);
    s.Umgebung().remove("PGPASSFILE");
  }

  static bool MenschAmZugIn(const XSitzung& s, const XFenster& spiel) {
    const QImage foto = s.Foto(spiel);
    return ZaehleFarbe(foto, Spielfeld::Namen(Brett::Links), kGelb) > 0 &&
           ZaehleFarbe(foto, Spielfeld::Namen(Brett::Rechts), kGruen) == 0;
  }

  // A seeded game against the computer: a wrong press and a pass, each
  // message confirmed; the game stays open.
  void Spielen(XSitzung& s, const QString& login) {
    const XFenster titel = s.WarteAufFenster("Telvarin v1.0 " + login);
    ASSERT_FALSE(titel.id.isEmpty());
    s.Taste(titel, "alt+g r");
    const XFenster spiel = s.WarteAufFenster(kBruchInGemischt);
    ASSERT_FALSE(spiel.id.isEmpty());
    ASSERT_TRUE(WarteBis([&] { return MenschAmZugIn(s, spiel); }));
    s.Klick(spiel, Spielfeld::Mitte(Brett::Links, {1, 1}));
    const XFenster fehler = s.WarteAufFenster("Fehler");
    ASSERT_FALSE(fehler.id.isEmpty());
    s.Taste(fehler, "Return");
    ASSERT_TRUE(s.WarteBisWeg("Fehler"));
    ASSERT_TRUE(WarteBis([&] { return MenschAmZugIn(s, spiel); }));
    s.Taste(spiel, "alt+p");
    ASSERT_TRUE(WarteBis([&] { return s.Fenster("Fehler") || !MenschAmZugIn(s, spiel); }));
    if (const auto loesung = s.Fenster("Fehler")) {
      s.Taste(*loesung, "Return");
      ASSERT_TRUE(s.WarteBisWeg("Fehler"));
    }
  }

  std::string AufDemServer(const std::string& sql) const {
    return server_->Sql("schuladmin", sql).Wert();
  }

  std::unique_ptr<Datenbankserver> server_ = std::make_unique<Datenbankserver>();
};

TEST_F(Schulklasse, TwoPupilsOnTwoDisplaysAndTheTeachersOverviewShowsBoth) {
  SchuleEinrichten(*server_);
  for (const char* rolle : {"anna.k", "ben.t", "frau.m"}) server_->Passwort(rolle);
  XSitzung zweite(X().Bildschirm(), Fenstermanager::Xfwm4);
  ASSERT_TRUE(zweite.Fehler().isEmpty()) << zweite.Fehler().toStdString();

  // Both programs running at once, each on its display.
  ASSERT_NO_FATAL_FAILURE(Anmelden(X(), "anna.k", "Anna"));
  ASSERT_NO_FATAL_FAILURE(Anmelden(zweite, "ben.t", "Ben"));
  for (XSitzung* s : {&X(), &zweite}) s->Umgebung().insert("TELVARIN_SEED", "1194");
  QProcess& anna = X().Starten(kProgramm, {"test"});
  QProcess& ben = zweite.Starten(kProgramm, {"test"});
  ASSERT_NO_FATAL_FAILURE(Spielen(X(), "anna.k"));
  ASSERT_NO_FATAL_FAILURE(Spielen(zweite, "ben.t"));

  // Each pupil's two turns reach the server under the pupil's own login.
  const char* jeKind =
      "SELECT string_agg(anmeldung || ':' || n, ',' ORDER BY anmeldung) FROM "
      "(SELECT anmeldung, count(*) AS n FROM telvarin.zug GROUP BY anmeldung) j";
  ASSERT_TRUE(WarteBis([&] { return AufDemServer(jeKind) == "anna.k:2,ben.t:2"; }, 40000))
      << AufDemServer(jeKind) << "\n"
      << X().Fehlerausgabe(anna).toStdString() << zweite.Fehlerausgabe(ben).toStdString();
  // The room's machines switched off: nothing more is recorded (a time-out, say).
  for (QProcess* p : {&anna, &ben}) {
    p->kill();
    ASSERT_TRUE(p->waitForFinished(10000));
  }

  // The teacher on the first display: her own login and home.
  ASSERT_NO_FATAL_FAILURE(Anmelden(X(), "frau.m", "Frau M"));
  QProcess& lehrkraft = X().Starten(kProgramm, {"--auswertung"});
  const XFenster auswertung = X().WarteAufFenster("Auswertung");
  ASSERT_FALSE(auswertung.id.isEmpty()) << X().Fehlerausgabe(lehrkraft).toStdString();

  // What the teacher sees, kept for a look (the class 7b,
  // both pupils' rows): once it has drawn its table.
  QDir().mkpath(QStringLiteral(TELVARIN_ARTEFAKTE "/schulklasse"));
  QImage bild;
  ASSERT_TRUE(WarteBis([&] {
    const QImage neu = X().Foto(auswertung);
    const bool ruhig = !bild.isNull() && neu == bild;
    bild = neu;
    return ruhig;
  })) << "the overview never came to rest";
  EXPECT_EQ(bild.size(), auswertung.rechteck.size());
  EXPECT_TRUE(bild.save(QStringLiteral(TELVARIN_ARTEFAKTE "/schulklasse/auswertung.png"), "PNG"));

  // The class's CSV file through the export's file dialog.
  const QString csv = X().Ordner() + "/klasse-7b-export.csv";
  X().Taste(auswertung, "alt+c");
  const XFenster dialog = X().WarteAufFenster("Klasse als CSV exportieren");
  ASSERT_FALSE(dialog.id.isEmpty());
  X().TastenAnDenFokus("ctrl+a");
  X().TippenAnDenFokus(csv);
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg("Klasse als CSV exportieren"));
  ASSERT_TRUE(WarteBis([&] { return QFile::exists(csv); })) << csv.toStdString();

  QFile datei(csv);
  ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
  const QStringList zeilen = QString::fromUtf8(datei.readAll()).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(zeilen.size(), 5) << zeilen.join("\n").toStdString();
  EXPECT_TRUE(zeilen[0].contains("Anmeldename")) << zeilen[0].toStdString();
  QStringList logins;
  for (qsizetype i = 1; i < zeilen.size(); ++i) {
    const QStringList felder = zeilen[i].split(';');
    ASSERT_GT(felder.size(), 5) << zeilen[i].toStdString();
    logins << QString(felder[4]).remove('"');
  }
  EXPECT_EQ(logins, QStringList({"anna.k", "anna.k", "ben.t", "ben.t"}));

  // The same overview from the title window, on the second display: once the
  // server has said she is a teacher, "&Programm" has "&Auswertung …".
  ASSERT_NO_FATAL_FAILURE(Anmelden(zweite, "frau.m", "Frau M"));
  QProcess& titelprogramm = zweite.Starten(kProgramm);
  const XFenster titel = zweite.WarteAufFenster("Telvarin v1.0 frau.m");
  ASSERT_FALSE(titel.id.isEmpty()) << zweite.Fehlerausgabe(titelprogramm).toStdString();
  QImage menuefoto;
  std::optional<XFenster> vomMenue;
  ASSERT_TRUE(WarteBis([&] {
    zweite.Klick(titel, kProgrammMenue);
    if (!WarteBis([&] { return zweite.Menue(titelprogramm).has_value(); }, 2000)) return false;
    menuefoto = zweite.Foto(zweite.Menue(titelprogramm));
    zweite.TastenAnDenFokus("a");
    if (WarteBis([&] { return zweite.Fenster("Auswertung").has_value(); }, 2000)) {
      vomMenue = zweite.Fenster("Auswertung");
      return true;
    }
    zweite.TastenAnDenFokus("Escape");
    return false;
  })) << "no overview from the title window";
  EXPECT_TRUE(menuefoto.save(
      QStringLiteral(TELVARIN_ARTEFAKTE "/schulklasse/programm-lehrkraft.png"), "PNG"));
  EXPECT_EQ(vomMenue->rechteck.size(), auswertung.rechteck.size());
}

}  // namespace
