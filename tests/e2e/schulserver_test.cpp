// SPDX-License-Identifier: GPL-3.0-or-later
// The school's server from outside, under xfwm4: a class's tessik.cfg names
// a PostgreSQL server (of the test's own, set up as the guide says) that is
// down when the program starts. A game with a wrong press, a pass and the
// help goes on as always, and its turns wait in the pupil's file; the server
// started again, they reach it, each once, also after the program was killed
// and started anew.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <memory>

#include "tests/e2e/telvarin.h"
#include "tests/support/schulserver.h"

namespace {

class Schulserverlauf : public Telvarin {
 protected:
  std::string Fehlerausgabe() const {
    QFile datei(lauf->property("fehlerdatei").toString());
    return datei.open(QIODevice::ReadOnly) ? datei.readAll().toStdString() : std::string();
  }
  std::string AufDemServer(const std::string& sql) const {
    return server_->Sql("schuladmin", sql).Wert();
  }

  std::unique_ptr<Datenbankserver> server_ = std::make_unique<Datenbankserver>();
};

TEST_F(Schulserverlauf, TheGameGoesOnWhileTheServerIsDownAndItsTurnsArriveOnce) {
  SchuleEinrichten(*server_);
  server_->Passwort("anna.k");
  const std::string uri = "postgresql:///telvarin?host=" + server_->Ordner() +
                          "&port=" + std::to_string(server_->Port()) +
                          "&user=anna.k&passfile=" + server_->Passwortdatei() +
                          "&connect_timeout=3";
  // The class's files as the session makes them, with the server's line
  // (Starten with no name leaves them as they are).
  X().DateiSchreiben("tessik.cfg",
                     QByteArray::fromStdString("UserFile=schueler.txt\r\nProtokoll=" + uri + "\r\n"));
  X().DateiSchreiben("schueler.txt", "probe\tAnna\r\n");
  X().Umgebung().insert("TELVARIN_SEED", "1194");
  X().Umgebung().insert("TELVARIN_PROTOKOLL", Protokolldatei());
  server_->Anhalten();
  Starten({"test"}, QString());

  // The settings show the log kept, greyed: the school decided.
  const XFenster titel = X().WarteAufFenster(kTitel);
  X().Klick(titel, kProgrammMenue);
  ASSERT_TRUE(WarteBis([&] { return X().Menue(*lauf).has_value(); }));
  X().TastenAnDenFokus("e");
  const XFenster einstellungen = X().WarteAufFenster("Einstellungen");
  ASSERT_FALSE(einstellungen.id.isEmpty());
  const QImage bild = X().Foto(einstellungen);
  QDir().mkpath(QStringLiteral(TELVARIN_ARTEFAKTE "/schulserver"));
  EXPECT_TRUE(bild.save(QStringLiteral(TELVARIN_ARTEFAKTE "/schulserver/einstellungen.png"), "PNG"));
  X().Taste(einstellungen, "Return");
  ASSERT_TRUE(X().WarteBisWeg("Einstellungen"));

  // A wrong press, a pass and the help, as if nothing were amiss.
  const XFenster spiel = Waehlen("alt+g r", kBruchInGemischt);
  ASSERT_TRUE(FalschGepasstHilfe(spiel));

  // The three turns wait in the pupil's file, none marked sent.
  ASSERT_TRUE(WarteBis([&] { return Sqlite("SELECT count(*) FROM zug") == "3"; }))
      << Sqlite("SELECT count(*) FROM zug").toStdString() << "\n" << Fehlerausgabe();
  EXPECT_EQ(Sqlite("SELECT count(*) FROM schulserver_gesendet WHERE tabelle = 'zug'"), "0");

  // The server back: the sender's next try (every 5 s) brings them over.
  server_->Starten();
  const char* zuege = "SELECT count(*) FROM telvarin.zug WHERE anmeldung = 'anna.k'";
  ASSERT_TRUE(WarteBis([&] { return AufDemServer(zuege) == "3"; }, 40000)) << AufDemServer(zuege);
  EXPECT_EQ(AufDemServer("SELECT string_agg(handlung, ',' ORDER BY zeit) FROM telvarin.zug"),
            "gedrueckt,gepasst,hilfe");
  ASSERT_TRUE(WarteBis([&] {
    return Sqlite("SELECT count(*) FROM schulserver_gesendet WHERE tabelle = 'zug'") == "3";
  }));

  // Killed and started anew: nothing goes twice.
  lauf->kill();
  ASSERT_TRUE(lauf->waitForFinished(10000));
  Starten({"test"}, QString());
  const XFenster zweites = Waehlen("alt+g r", kBruchInGemischt);
  ASSERT_TRUE(WarteBisMenschAmZug(zweites));
  X().Klick(zweites, Spielfeld::Mitte(Brett::Links, {1, 1}));
  const XFenster fehler = X().WarteAufFenster("Fehler");
  ASSERT_FALSE(fehler.id.isEmpty());
  X().Taste(fehler, "Return");
  ASSERT_TRUE(WarteBis([&] { return AufDemServer(zuege) == "4"; }, 40000)) << AufDemServer(zuege);
  EXPECT_EQ(AufDemServer("SELECT count(DISTINCT id) FROM telvarin.zug"), "4");
  EXPECT_EQ(AufDemServer("SELECT count(*) FROM telvarin.spiel"), "2");
}

}  // namespace
