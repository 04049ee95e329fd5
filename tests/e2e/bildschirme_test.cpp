// SPDX-License-Identifier: GPL-3.0-or-later
// The main path on the screens schools have: title window, settings, a game
// against the computer, the help window, a wrong press, the end of the game
// (the pupil answers from the turn log, so it comes quickly), "&Nochmal" and
// "&Ende", on 640 x 480 up to 1920 x 1080. Every window lies
// wholly on the screen with its client area as designed, the window the pupil
// must act on is in front and has the focus, and a screenshot of each size is
// kept in the build folder (bildschirme/) for a person to look at. On screens
// smaller than the windows (320 x 240) each window still starts on the screen,
// caption first, and its buttons answer their keys.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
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
    if (client.isValid()) {
      EXPECT_EQ(f.rechteck.size(), client) << caption.toStdString();
    }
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

  // The task of the pupil on turn, as the turn log tells it: the cell of the
  // pupil's board it was drawn from, whether it is a fresh one (its answer on
  // no cell: passing is right), and its line in the log.
  struct Aufgabe {
    Feld feld;
    bool frisch = false;
    int zeile = -1;
  };
  // None while the computer's task is the last one.
  std::optional<Aufgabe> AufgabeImProtokoll() const {
    QFile datei(QDir(X().Ordner()).filePath("zuege.txt"));
    if (!datei.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList zeilen = QString::fromUtf8(datei.readAll()).split('\n');
    for (int i = zeilen.size() - 1; i >= 0; --i) {
      const QRegularExpressionMatch m =
          QRegularExpression("^aufgabe brett=1 feld=(\\d),(\\d) frisch=(\\d) computer=0")
              .match(zeilen[i]);
      if (zeilen[i].startsWith("aufgabe ") && !m.hasMatch()) return std::nullopt;
      if (m.hasMatch()) {
        return Aufgabe{{m.captured(1).toInt(), m.captured(2).toInt()}, m.captured(3) == "1", i};
      }
    }
    return std::nullopt;
  }
  Aufgabe AufgabeAmZug() const {
    std::optional<Aufgabe> a;
    EXPECT_TRUE(WarteBis([&] { return (a = AufgabeImProtokoll()).has_value(); }))
        << "no task of the pupil's in the turn log";
    return a.value_or(Aufgabe{});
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
  X().Umgebung().insert("TELVARIN_PROTOKOLL", QDir(X().Ordner()).filePath("zuege.txt"));
  Starten({"test"});
  const XFenster titel = Vorn(kTitel, QSize(580, 412));

  // The information and the tips, then the settings, from the menu
  // ("&Programm" shares its letter with "&Plus"). The tips are the tallest box.
  for (const char* eintrag : {"i", "t", "e"}) {
    X().Klick(titel, QPoint(260, 10));
    ASSERT_TRUE(WarteBis([&] { return X().Menue(*lauf).has_value(); }));
    X().TastenAnDenFokus(eintrag);
    if (QLatin1String(eintrag) == QLatin1String("e")) break;
    Vorn("Information");
    if (QLatin1String(eintrag) == QLatin1String("t")) Foto("0-tipps");
    X().TastenAnDenFokus("Return");
    ASSERT_TRUE(X().WarteBisWeg("Information"));
    Vorn(kTitel);
  }
  Vorn("Einstellungen", QSize(506, 321));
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

  // A wrong press: on a cell other than the one the task was drawn from (any
  // cell, when the task is a fresh one).
  ASSERT_TRUE(WarteBisMenschAmZug(spiel, zelle));
  const Aufgabe falschfuer = AufgabeAmZug();
  const Feld falsch = falschfuer.feld == Feld{1, 1} ? Feld{5, 5} : Feld{1, 1};
  X().Klick(spiel, Spielfeld::Mitte(Brett::Links, falsch, zelle));
  Vorn("Fehler");
  Foto("3-falsch");
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg("Fehler"));

  // The pupil answers right until one of the two has a full line: the cell
  // the task was drawn from, or a pass for a fresh task.
  std::optional<XFenster> ende;
  const auto vorbei = [&] {
    return (ende = X().Fenster("Gratulation!")) || (ende = X().Fenster("Schade!"));
  };
  ASSERT_TRUE(WarteBis(
      [&] {
        if (vorbei()) return true;
        if (!MenschAmZug(spiel, zelle)) return false;
        const Aufgabe aufgabe = AufgabeAmZug();
        EXPECT_TRUE(X().WarteBisVorn(*lauf, spiel));
        if (aufgabe.frisch) {
          X().TastenAnDenFokus("alt+p");
        } else {
          X().Klick(spiel, Spielfeld::Mitte(Brett::Links, aufgabe.feld, zelle));
        }
        // A message for the answer would come before the turn moves on.
        std::optional<XFenster> fehler;
        EXPECT_TRUE(WarteBis([&] {
          const std::optional<Aufgabe> naechste = AufgabeImProtokoll();
          return (fehler = X().Fenster("Fehler")) || vorbei() ||
                 (naechste && naechste->zeile != aufgabe.zeile);
        })) << "after the answer neither the pupil's next task nor the end";
        if (fehler) {
          ADD_FAILURE() << "a right answer was told wrong";
          X().Taste(*fehler, "Return");
        }
        return false;
      },
      90000));
  const QString endeCaption = ende->name;
  Vorn(endeCaption);
  Foto("4-ende");
  X().TastenAnDenFokus("Return");
  ASSERT_TRUE(X().WarteBisWeg(endeCaption));

  // "&Nochmal": a fresh game; "&Ende": the title window; its "&Ende" ends the program.
  Vorn(kBruchInGemischt);
  X().TastenAnDenFokus("alt+n");
  ASSERT_TRUE(WarteBis([&] {
    const QImage foto = X().Foto(spiel);
    return Farbpunkte(foto, kGruen) == 0 && Farbpunkte(foto, kGelb) == 0 &&
           MenschAmZug(spiel, zelle);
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

  /// The passes in the turn log so far.
  QStringList Paesse() const {
    QFile datei(QDir(X().Ordner()).filePath("zuege.txt"));
    if (!datei.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(datei.readAll()).split('\n').filter(QRegularExpression("^pass "));
  }

  int bild_ = 0;  ///< screenshots taken
};

TEST_F(KleinerBildschirm, EveryWindowStartsOnTheScreenAndItsButtonsAnswerTheirKeys) {
  X().Umgebung().insert("TELVARIN_SEED", "1194");
  X().Umgebung().insert("TELVARIN_PROTOKOLL", QDir(X().Ordner()).filePath("zuege.txt"));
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
  // The pass: its solution message, unless the task was a fresh one (passing
  // is right); the turn log tells which.
  const qsizetype paesse = Paesse().size();
  X().TastenAnDenFokus("alt+p");
  ASSERT_TRUE(WarteBis([&] { return Paesse().size() > paesse; })) << "the pass is not in the log";
  if (Paesse().back().contains(" falsch ")) {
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

// The five sizes under openbox, the smallest under xfwm4 too, whose frame is
// the widest (the help window and its frame are wider than 640 pixels there).
INSTANTIATE_TEST_SUITE_P(, Bildschirme,
                         ::testing::Values(Bildschirm{{640, 480}, Fenstermanager::Openbox},
                                           Bildschirm{{800, 600}, Fenstermanager::Openbox},
                                           Bildschirm{{1024, 768}, Fenstermanager::Openbox},
                                           Bildschirm{{1280, 1024}, Fenstermanager::Openbox},
                                           Bildschirm{{1920, 1080}, Fenstermanager::Openbox},
                                           Bildschirm{{640, 480}, Fenstermanager::Xfwm4}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
