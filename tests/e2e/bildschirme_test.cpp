// The main path on the screens schools have: title window, settings, a game
// against the computer, the help window, a wrong press, the end of the game,
// "&Nochmal" and "&Ende", on 640 x 480 up to 1920 x 1080. Every window lies
// wholly on the screen with its client area as designed, the window the pupil
// must act on is in front and has the focus, and a screenshot of each size is
// kept in the build folder (bildschirme/) for a person to look at. On screens
// smaller than the windows (320 x 240) each window still starts on the screen,
// caption first, and its buttons answer their keys.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QThread>

#include "tests/e2e/telvarin.h"

namespace {

// The place the program asks the window manager for lies on the screen: the
// window fits there where it fits on the screen at all.
void PlatzErbeten(const XSitzung& x, const XFenster& f, const QRect& schirm) {
  const std::optional<QPoint> ort = x.Angaben(f).ort;
  ASSERT_TRUE(ort) << "no place asked for";
  EXPECT_GE(ort->x(), 0);
  EXPECT_GE(ort->y(), 0);
  if (f.rechteck.width() <= schirm.width()) {
    EXPECT_LE(ort->x() + f.rechteck.width(), schirm.width()) << "asked for at " << ort->x();
  }
  if (f.rechteck.height() <= schirm.height()) {
    EXPECT_LE(ort->y() + f.rechteck.height(), schirm.height()) << "asked for at " << ort->y();
  }
}

struct Bildschirm {
  QSize groesse;
  Fenstermanager wm;
};

std::string Name(const Bildschirm& b);
void PrintTo(const Bildschirm& b, std::ostream* os) { *os << Name(b); }

std::string Name(const Bildschirm& b) {
  return QStringLiteral("%1_%2x%3")
      .arg(QLatin1String(::Name(b.wm)))
      .arg(b.groesse.width())
      .arg(b.groesse.height())
      .toStdString();
}

class Bildschirme : public Telvarin, public ::testing::WithParamInterface<Bildschirm> {
 protected:
  Bildschirme()
      : Telvarin({"Xvfb", "xdotool", "import", "xprop"}, GetParam().wm, GetParam().groesse) {}

  QRect Schirm() const { return QRect(QPoint(0, 0), GetParam().groesse); }

  // Every window of the program lies on the screen: the frame wholly where it
  // fits, else at least the client area, with the frame at the screen's edge.
  // The program asks for such a place itself (the window manager might put a
  // window anywhere it is asked to).
  void AllesAufDemSchirm() const {
    for (const XFenster& f : X().FensterVon(*lauf)) {
      SCOPED_TRACE(f.name.toStdString());
      PlatzErbeten(X(), f, Schirm());
      for (const bool waagrecht : {true, false}) {
        const auto von = [&](const QRect& r) { return waagrecht ? r.left() : r.top(); };
        const auto bis = [&](const QRect& r) { return waagrecht ? r.right() : r.bottom(); };
        const auto laenge = [&](const QRect& r) { return waagrecht ? r.width() : r.height(); };
        if (laenge(f.rahmen) <= laenge(Schirm())) {
          EXPECT_GE(von(f.rahmen), von(Schirm()));
          EXPECT_LE(bis(f.rahmen), bis(Schirm()));
        } else {
          EXPECT_EQ(von(f.rahmen), von(Schirm())) << "larger than the screen: at its edge";
          EXPECT_LE(bis(f.rechteck), bis(Schirm())) << "the client area is cut";
        }
      }
    }
  }

  // The window the pupil acts on next: in front, active, on the screen, its client as designed.
  XFenster Vorn(const QString& caption, QSize client = {}) {
    const XFenster f = WarteAufVorn(caption);
    if (client.isValid()) EXPECT_EQ(f.rechteck.size(), client) << caption.toStdString();
    // The window manager may still move it onto the screen.
    WarteBis([&] {
      for (const XFenster& s : X().FensterVon(*lauf)) {
        if (!Schirm().contains(s.rahmen) && s.rahmen.width() <= Schirm().width() &&
            s.rahmen.height() <= Schirm().height()) {
          return false;
        }
      }
      return true;
    });
    AllesAufDemSchirm();
    return X().Fenster(caption).value_or(f);
  }

  void Foto(const QString& wann) const {
    const QDir ordner(QStringLiteral(TELVARIN_ARTEFAKTE "/bildschirme"));
    QDir().mkpath(ordner.path());
    const QString datei =
        ordner.filePath(QString::fromStdString(Name(GetParam())) + "-" + wann + ".png");
    EXPECT_TRUE(X().Foto().save(datei, "PNG")) << datei.toStdString();
  }
};

TEST_P(Bildschirme, TheMainPathFromTitleToEnde) {
  const int zelle = Spielfeld::ZelleFuer(GetParam().groesse.width());
  X().Umgebung().insert("TELVARIN_SEED", "1194");
  Starten({"test"});
  const XFenster titel = Vorn(kTitel, QSize(580, 412));

  // The settings from the menu ("&Programm" shares its letter with "&Plus").
  X().Klick(titel, QPoint(260, 10));
  ASSERT_TRUE(WarteBis([&] { return X().Menue(*lauf).has_value(); }));
  X().TastenAnDenFokus("e");
  Vorn("Einstellungen", QSize(506, 289));
  Foto("1-einstellungen");
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg("Einstellungen"));

  // A game against the computer.
  Vorn(kTitel);
  X().TastenAnDenFokus("alt+g r");
  XFenster spiel = Vorn(kBruchInGemischt, Spielfeld::Client(zelle));
  ASSERT_TRUE(WarteBisMenschAmZug(spiel, zelle));

  // The help window, and back.
  X().TastenAnDenFokus("alt+h");
  Vorn("Wie geht das?", QSize(631, 384));
  Foto("2-hilfe");
  X().TastenAnDenFokus("alt+z");
  Vorn("Morla-Vi");
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg("Morla-Vi"));
  spiel = Vorn(kBruchInGemischt);

  // A wrong press: on cell (1, 1); should it hold the answer, it is taken and a
  // press on it next turn is wrong for sure.
  for (int versuch = 0; versuch < 2 && !X().Fenster("Fehler"); ++versuch) {
    ASSERT_TRUE(WarteBisMenschAmZug(spiel, zelle));
    X().Klick(spiel, Spielfeld::Mitte(Brett::Links, {1, 1}, zelle));
    WarteBis([&] { return X().Fenster("Fehler").has_value() || !MenschAmZug(spiel, zelle); }, 5000);
  }
  Vorn("Fehler");
  Foto("3-falsch");
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg("Fehler"));

  // The pupil passes until the computer has a full line.
  std::optional<XFenster> schade;
  ASSERT_TRUE(WarteBis(
      [&] {
        if ((schade = X().Fenster("Schade!"))) return true;
        if (X().Fenster("Fehler")) {
          Vorn("Fehler");
          X().TastenAnDenFokus("Return");
          X().WarteBisWeg("Fehler");
        } else if (MenschAmZug(spiel, zelle)) {
          EXPECT_TRUE(X().WarteBisVorn(*lauf, spiel));
          X().TastenAnDenFokus("alt+p");
          WarteBis(
              [&] {
                return X().Fenster("Fehler") || X().Fenster("Schade!") ||
                       !MenschAmZug(spiel, zelle);
              },
              3000);
        }
        return false;
      },
      90000));
  Vorn("Schade!");
  Foto("4-ende");
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg("Schade!"));

  // "&Nochmal": a fresh game; "&Ende": the title window; its "&Ende" ends the program.
  Vorn(kBruchInGemischt);
  X().TastenAnDenFokus("alt+n");
  ASSERT_TRUE(WarteBis([&] {
    const QImage foto = X().Foto(spiel);
    return Farbpunkte(foto, kGruen) == 0 && WarteBisMenschAmZug(spiel, zelle);
  }));
  X().TastenAnDenFokus("alt+e");
  Vorn(kTitel);
  X().TastenAnDenFokus("alt+e");
  EXPECT_TRUE(lauf->waitForFinished(kXWarteMs));
  EXPECT_EQ(lauf->exitCode(), 0);
}

// ---------------------------------------------------------------- smaller screens

// 320 x 240: the windows are larger than the screen. Each starts at the
// screen's top-left corner, so its caption and system menu are on the screen
// and the window manager can move it; every button answers its key.
class KleinerBildschirm : public Telvarin {
 protected:
  KleinerBildschirm()
      : Telvarin({"Xvfb", "xdotool", "import", "xprop"}, Fenstermanager::Openbox, QSize(320, 240)) {
  }

  // The window is in front and active, and starts on the screen.
  XFenster AufDemSchirm(const QString& caption) {
    ++bild_;
    const XFenster f = WarteAufVorn(caption);
    XFenster da = f;
    EXPECT_TRUE(WarteBis([&] {
      da = X().Fenster(caption).value_or(f);
      return QRect(0, 0, 320, 240).contains(da.rahmen.topLeft()) &&
             (da.rahmen.width() < 320 || da.rahmen.left() == 0) &&
             (da.rahmen.height() < 240 || da.rahmen.top() == 0);
    })) << caption.toStdString()
        << ": frame " << da.rahmen.x() << "," << da.rahmen.y() << " " << da.rahmen.width() << "x"
        << da.rahmen.height();
    PlatzErbeten(X(), da, QRect(0, 0, 320, 240));
    const QDir ordner(QStringLiteral(TELVARIN_ARTEFAKTE "/bildschirme"));
    QDir().mkpath(ordner.path());
    X().Foto().save(ordner.filePath(QStringLiteral("openbox_320x240-%1.png").arg(bild_)), "PNG");
    return da;
  }

  int bild_ = 0;  ///< screenshots taken
};

TEST_F(KleinerBildschirm, EveryWindowStartsOnTheScreenAndItsButtonsAnswerTheirKeys) {
  X().Umgebung().insert("TELVARIN_SEED", "1194");
  Starten({"test"});
  const XFenster titel = AufDemSchirm(kTitel);
  X().Klick(titel, QPoint(260, 10));
  ASSERT_TRUE(WarteBis([&] { return X().Menue(*lauf).has_value(); }));
  X().TastenAnDenFokus("e");
  AufDemSchirm("Einstellungen");
  X().TastenAnDenFokus("alt+o");
  ASSERT_TRUE(X().WarteBisWeg("Einstellungen"));

  AufDemSchirm(kTitel);
  X().TastenAnDenFokus("alt+g r");
  const XFenster spiel = AufDemSchirm(kBruchInGemischt);
  X().TastenAnDenFokus("alt+h");
  AufDemSchirm("Wie geht das?");
  X().TastenAnDenFokus("alt+l alt+z");
  AufDemSchirm("Morla-Vi");
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg("Morla-Vi"));
  AufDemSchirm(kBruchInGemischt);
  // The pass: its solution message, unless the task was a fresh one (passing is right).
  X().TastenAnDenFokus("alt+p");
  if (WarteBis([&] { return X().Fenster("Fehler").has_value(); }, 3000)) {
    AufDemSchirm("Fehler");
    X().TastenAnDenFokus("Return");
    ASSERT_TRUE(X().WarteBisWeg("Fehler"));
  }
  AufDemSchirm(kBruchInGemischt);
  X().TastenAnDenFokus("alt+e");
  AufDemSchirm(kTitel);
  X().TastenAnDenFokus("alt+e");
  EXPECT_TRUE(lauf->waitForFinished(kXWarteMs));
}

// ---------------------------------------------------------------- the five sizes

// The five sizes under openbox, which is strict about places; under xfwm4 the
// smallest and the largest.
INSTANTIATE_TEST_SUITE_P(, Bildschirme,
                         ::testing::Values(Bildschirm{{640, 480}, Fenstermanager::Openbox},
                                           Bildschirm{{800, 600}, Fenstermanager::Openbox},
                                           Bildschirm{{1024, 768}, Fenstermanager::Openbox},
                                           Bildschirm{{1280, 1024}, Fenstermanager::Openbox},
                                           Bildschirm{{1920, 1080}, Fenstermanager::Openbox},
                                           Bildschirm{{640, 480}, Fenstermanager::Xfwm4},
                                           Bildschirm{{1920, 1080}, Fenstermanager::Xfwm4}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
