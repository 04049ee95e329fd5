// SPDX-License-Identifier: GPL-3.0-or-later
// The README's pictures of the title window, a game under way and the help
// window, taken from the real program. They go to the folder named by
// TELVARIN_README_BILDER (to renew docs/:
//   TELVARIN_README_BILDER=docs build/tests/e2e/e2e_tests --gtest_filter=ReadmeBilder.*
// ), else into the test's own folder; either way each must be a small PNG.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "tests/e2e/telvarin.h"

namespace {

constexpr qint64 kHoechstensBytes = 150 * 1024;

using ReadmeBilder = Telvarin;

TEST_F(ReadmeBilder, TitleGameAndHelpWindowAsSmallPngs) {
  const QByteArray ziel = qgetenv("TELVARIN_README_BILDER");
  const QDir ordner(ziel.isEmpty() ? X().Ordner() : QString::fromLocal8Bit(ziel));
  ASSERT_TRUE(ordner.exists()) << ordner.path().toStdString();
  // The game of a seed, so the pictures are the same each time.
  X().Umgebung().insert("TELVARIN_SEED", "1194");

  const XFenster titel = Starten({"test"});
  ASSERT_FALSE(titel.id.isEmpty());
  ASSERT_TRUE(X().FotoSpeichern(titel, ordner.filePath("titelfenster.png")));

  // The first game shows where the first task's answer is; the second takes it,
  // the computer answers, and Anna's next task is on show.
  XFenster spiel = Waehlen("alt+g r", kBruchInGemischt);
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  const std::optional<Feld> loesung = LoesungDurchPassen(spiel);
  ASSERT_TRUE(loesung);
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  X().Taste(spiel, "alt+e");
  spiel = Waehlen("alt+g r", kBruchInGemischt);
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  X().Klick(spiel, Spielfeld::Mitte(Brett::Links, *loesung));
  ZeigerWeg();  // the computer's move
  ASSERT_TRUE(WarteBisMenschAmZug(spiel));
  // The pointer out of the picture.
  X().ZeigerSetzen(spiel, QPoint(-10, -10));
  ASSERT_TRUE(X().FotoSpeichern(spiel, ordner.filePath("spiel.png")));

  X().Taste(spiel, "alt+h");
  const XFenster hilfe = X().WarteAufFenster("Wie geht das?");
  ASSERT_FALSE(hilfe.id.isEmpty());
  ASSERT_TRUE(X().FotoSpeichern(hilfe, ordner.filePath("hilfe.png")));

  struct Bild {
    const char* datei;
    QSize groesse;
  };
  for (const Bild& bild :
       {Bild{"titelfenster.png", titel.rechteck.size()}, Bild{"spiel.png", Spielfeld::kClient},
        Bild{"hilfe.png", QSize(631, 384)}}) {
    SCOPED_TRACE(bild.datei);
    const QString pfad = ordner.filePath(bild.datei);
    EXPECT_EQ(QImage(pfad, "PNG").size(), bild.groesse);
    EXPECT_LT(QFileInfo(pfad).size(), kHoechstensBytes);
  }
  const QImage spielbild(ordner.filePath("spiel.png"), "PNG");
  EXPECT_EQ(Scheiben(spielbild, Brett::Links, kGelb).size(), 1u) << "a game under way";
}

}  // namespace
