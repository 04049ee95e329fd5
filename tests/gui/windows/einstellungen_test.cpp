// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window, driven through its real widgets: what it shows, what it
// stores on "&OK", what it refuses, and how it behaves over many modal showings.
#include "gui/windows/einstellungen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/config/konfiguration.h"
#include "core/exercises/katalog.h"
#include "core/game/spielwerte.h"
#include "core/log/postgresspeicher.h"
#include "core/log/sqlitespeicher.h"
#include "gui/platform/palette.h"
#include "tests/gui/windows/mitkontext.h"
#include "gui/windows/protokollschalter.h"
#include "tests/support/umgebung.h"

namespace {

using Art = TEinstell::Spielart;

const QColor kOffen = QFarbe(clWindow);
const QColor kGesperrt = QFarbe(clInactiveCaptionText);

// The colour a name field is painted in, away from its text and frame.
QColor Feldfarbe(QLineEdit* feld) {
  const QImage bild = feld->grab().toImage();
  return bild.pixelColor(bild.width() - 5, bild.height() / 2);
}

class EinstellTest : public MitKontext {
 protected:
  EinstellTest() { Starten("Anna"); }

  // As at start-up: the title window has set the names, then the window is created.
  void Starten(const std::string& spieler1, const std::string& spieler2 = "PC") {
    fenster.reset();
    Einst = Spieleinstellungen{};
    Einst.Spieler1 = spieler1;
    Einst.Spieler2 = spieler2;
    fenster = std::make_unique<TEinstell>(kontext);
  }

  // As at start-up with the teacher's file: read before the windows are
  // made, the title window sets the names and the start values, then this
  // window is created.
  void MitDatei(std::string_view datei) {
    Arbeitsordner ordner;
    ordner.Schreiben("tessik.cfg", datei);
    fenster.reset();
    kontext.Lehrkraft = VorgabenLesen("tessik.cfg", KatalogVerzeichnis());
    Einst = Spieleinstellungen{};
    Einst.Spieler1 = "Anna";
    Einst.Spieler2 = "PC";
    VorgabenAnwenden(kontext.Lehrkraft, Einst);
    fenster = std::make_unique<TEinstell>(kontext);
  }

  // The hint below a box the teacher fixed, if it is there.
  QLabel* Hinweis(const char* name) const { return fenster->findChild<QLabel*>(name); }

  struct Ergebnis {
    int code;             ///< QDialog::Accepted or Rejected
    bool offenGeblieben;  ///< the window was still open after tun
  };

  // One modal showing: tun runs inside the modal loop, once the window is active
  // and the showing's own queued work (the name request) is done; if the window
  // is still open afterwards, "&Abbruch" closes it so that the test never hangs.
  Ergebnis Zeigen(const std::function<void()>& tun = [] {}) {
    bool offen = false;
    QTimer::singleShot(0, fenster.get(), [&] {
      QCoreApplication::sendPostedEvents();
      EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
      tun();
      offen = fenster->isVisible();
      if (offen) QTest::mouseClick(fenster->EscButton, Qt::LeftButton);
    });
    const int code = fenster->exec();
    return {code, offen};
  }

  void Waehlen(Art art) { QTest::mouseClick(fenster->SpielArtKnopf[art], Qt::LeftButton); }
  // Types text over the field's content: key by key where QTest has keys for
  // it, else as an input method's commit (umlauts, characters beyond 16 bits),
  // which is also how a long pasted text arrives at once.
  void Tippen(QLineEdit* feld, const QString& text) {
    constexpr qsizetype kTastenMax = 200;
    feld->selectAll();
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    if (ascii && text.size() <= kTastenMax) {
      QTest::keyClicks(feld, text);
    } else {
      QInputMethodEvent eingabe;
      eingabe.setCommitString(text);
      QApplication::sendEvent(feld, &eingabe);
    }
  }
  void Ok() { QTest::mouseClick(fenster->OkButton, Qt::LeftButton); }
  // A key where the focus is, as when the player types.
  void Taste(Qt::Key taste) { QTest::keyClick(QApplication::focusWidget(), taste); }
  // The controls that can take the focus.
  std::vector<QWidget*> Fokusziele() const {
    return {fenster->Edit1,    fenster->Edit3,     fenster->TrackBar1,
            fenster->OkButton, fenster->EscButton, fenster->SpielArtKnopf[0]};
  }

  int Meldungen(const QString& text) const {
    int n = 0;
    for (const auto& d : dialoge.gezeigt) {
      n += d.art == AufgezeichneterDialog::Art::Meldung && d.text == text;
    }
    return n;
  }

  std::unique_ptr<TEinstell> fenster;
};

const QString kNamenBitte = QStringLiteral("Bitte gib deinen Namen ein!");
const QString kFalscheZeit = QStringLiteral("Unerlaubtes Zeichen im Eingabefeld!");

TEST_F(EinstellTest, WindowHasItsCaptionFixedSizeAndControls) {
  EXPECT_EQ(fenster->windowTitle(), "Einstellungen");
  EXPECT_EQ(fenster->minimumSize(), QSize(506, 321));
  EXPECT_EQ(fenster->maximumSize(), QSize(506, 321));
  EXPECT_EQ(fenster->palette().color(QPalette::Window), QFarbe(clBtnFace));
  EXPECT_EQ(fenster->pos(), QPoint(192, 109));

  struct Kontrolle {
    QWidget* w;
    QRect bounds;
    QString text;
  };
  const auto& f = *fenster;
  const Kontrolle kontrollen[] = {
      {f.SpielArt, {16, 16, 177, 105}, "Spielart"},
      {f.NamenBox, {224, 16, 265, 105}, "Namen der Spieler"},
      {f.Edit1, {72, 24, 177, 21}, ""},
      {f.Edit2, {72, 64, 177, 21}, ""},
      {f.ZeitBox, {16, 144, 177, 73}, "maximale Bedenkzeit"},
      {f.Edit3, {16, 16, 41, 21}, ""},
      {f.SpeedBox, {224, 144, 265, 73}, "Cursorgeschwindigkeit"},
      {f.TrackBar1, {8, 16, 249, 25}, ""},
      {f.OkButton, {96, 272, 65, 33}, "&OK"},
      {f.EscButton, {312, 272, 65, 33}, "&Abbruch"},
  };
  for (const auto& k : kontrollen) {
    EXPECT_EQ(k.w->geometry(), k.bounds) << k.text.toStdString();
    if (auto* box = qobject_cast<QGroupBox*>(k.w)) {
      EXPECT_EQ(box->title(), k.text);
    }
    if (auto* knopf = qobject_cast<QPushButton*>(k.w)) {
      EXPECT_EQ(knopf->text(), k.text);
    }
  }
  const std::pair<QLabel*, QPoint> labels[] = {{f.Label1, {16, 24}},  {f.Label2, {16, 64}},
                                               {f.Label6, {16, 48}},  {f.Label3, {8, 48}},
                                               {f.Label4, {120, 48}}, {f.Label5, {224, 48}}};
  for (const auto& [label, pos] : labels)
    EXPECT_EQ(label->pos(), pos) << label->text().toStdString();
  EXPECT_EQ(f.Label1->text(), "&1. Spieler");
  EXPECT_EQ(f.Label1->buddy(), f.Edit1);
  EXPECT_EQ(f.Label2->text(), "&2. Spieler");
  EXPECT_EQ(f.Label2->buddy(), f.Edit2);
  EXPECT_EQ(f.Label6->text(), "0 für ein Spiel ohne Zeitlimit!");
  EXPECT_EQ(f.Label3->text(), "langsam");
  EXPECT_EQ(f.Label4->text(), "mittel");
  EXPECT_EQ(f.Label5->text(), "schnell");
  EXPECT_EQ(f.SpielArtKnopf[Art::MenschGegenComputer]->text(), "&Mensch gegen Computer");
  EXPECT_EQ(f.SpielArtKnopf[Art::MenschGegenMensch]->text(), "Mensch &gegen Mensch");
  EXPECT_EQ(f.SpielArtKnopf[Art::ComputerGegenMensch]->text(), "&Computer gegen Mensch");
  for (auto* knopf : f.SpielArtKnopf) {
    EXPECT_TRUE(f.SpielArt->geometry().contains(
        f.SpielArt->mapTo(fenster.get(), knopf->geometry().bottomRight())))
        << "items lie inside the radio group";
  }

  EXPECT_EQ(f.TrackBar1->orientation(), Qt::Horizontal);
  EXPECT_EQ(f.TrackBar1->minimum(), 1);
  EXPECT_EQ(f.TrackBar1->maximum(), 7);
  EXPECT_EQ(f.TrackBar1->value(), 2);
  EXPECT_EQ(f.TrackBar1->tickPosition(), QSlider::TicksBelow);
  EXPECT_EQ(f.TrackBar1->tickInterval(), 1);
  EXPECT_EQ(f.TrackBar1->pageStep(), 1);
  EXPECT_TRUE(f.OkButton->isDefault());
  EXPECT_FALSE(f.EscButton->isDefault());
}

// Creation: the name fields are filled from the names the title window set, and
// both names are stored back (the second one is always the computer).
TEST_F(EinstellTest, CreationFillsFieldsAndStoresTheNamesBack) {
  fenster->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
  EXPECT_EQ(Feldfarbe(fenster->Edit1), kOffen);
  EXPECT_EQ(Feldfarbe(fenster->Edit2), kGesperrt);

  Starten(std::string(90, 'a'), "Bert");
  EXPECT_EQ(fenster->Edit1->text(), QString(90, 'a')) << "the field takes any length";
  EXPECT_TRUE(fenster->Edit1->isEnabled());
  EXPECT_EQ(fenster->Edit2->text(), "PC");
  EXPECT_FALSE(fenster->Edit2->isEnabled());
  EXPECT_EQ(Einst.Spieler1, std::string(80, 'a'));
  EXPECT_EQ(Einst.Spieler2, "PC");
  EXPECT_EQ(fenster->Edit3->text(), "30");
  EXPECT_EQ(fenster->GewaehlteSpielart(), Art::MenschGegenComputer);
  EXPECT_EQ(Einst.Cursortempo, 1) << "the track bar is not stored before the first OK";
  EXPECT_EQ(Einst.Bedenkzeit, 30);
}

// Choosing a mode refills the name fields from the stored names (typed text is
// lost), locks the computer's seat and puts the focus on the first free field.
TEST_F(EinstellTest, ChoosingAModeRefillsTheNameFieldsFromTheStoredNames) {
  struct Fall {
    std::string spieler1, spieler2;  ///< stored when the mode is chosen
    Art art;
    QString text1;
    bool offen1;
    QString text2;
    bool offen2;
    QLineEdit* TEinstell::*fokus;
  };
  const Fall faelle[] = {
      {"Anna", "PC", Art::MenschGegenComputer, "Anna", true, "PC", false, &TEinstell::Edit1},
      {"PC", "Bert", Art::MenschGegenComputer, "Mensch", true, "PC", false, &TEinstell::Edit1},
      {"Anna", "PC", Art::MenschGegenMensch, "Anna", true, "PC", true, &TEinstell::Edit1},
      {"PC", "Bert", Art::MenschGegenMensch, "PC", true, "Bert", true, &TEinstell::Edit1},
      {"Anna", "PC", Art::ComputerGegenMensch, "PC", false, "Mensch", true, &TEinstell::Edit2},
      {"Anna", "Bert", Art::ComputerGegenMensch, "PC", false, "Bert", true, &TEinstell::Edit2},
  };
  fenster->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.spieler1 << "/" << f.spieler2 << " mode " << f.art);
    Waehlen(f.art == Art::MenschGegenMensch ? Art::ComputerGegenMensch : Art::MenschGegenMensch);
    Tippen(fenster->Edit1, "getippt");
    Einst.Spieler1 = f.spieler1;
    Einst.Spieler2 = f.spieler2;
    Waehlen(f.art);
    EXPECT_EQ(fenster->GewaehlteSpielart(), f.art);
    EXPECT_EQ(fenster->Edit1->text(), f.text1);
    EXPECT_EQ(fenster->Edit1->isEnabled(), f.offen1);
    EXPECT_EQ(Feldfarbe(fenster->Edit1), f.offen1 ? kOffen : kGesperrt);
    EXPECT_EQ(fenster->Edit2->text(), f.text2);
    EXPECT_EQ(fenster->Edit2->isEnabled(), f.offen2);
    EXPECT_EQ(Feldfarbe(fenster->Edit2), f.offen2 ? kOffen : kGesperrt);
    EXPECT_EQ(fenster->focusWidget(), (*fenster).*f.fokus);
  }
  EXPECT_TRUE(dialoge.gezeigt.empty());
}

TEST_F(EinstellTest, ChoosingTheSelectedModeAgainKeepsTypedText) {
  fenster->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
  Tippen(fenster->Edit1, "Xaver");
  Waehlen(Art::MenschGegenComputer);
  EXPECT_EQ(fenster->Edit1->text(), "Xaver");
}

// Right after the start, "Mensch gegen Mensch" offers "PC" as an editable second
// name; confirming it unchanged keeps a game against the computer.
TEST_F(EinstellTest, HumanAgainstHumanRightAfterStartKeepsTheComputerOnOk) {
  const auto e = Zeigen([&] {
    Waehlen(Art::MenschGegenMensch);
    EXPECT_EQ(fenster->Edit2->text(), "PC");
    EXPECT_TRUE(fenster->Edit2->isEnabled());
    Ok();
  });
  EXPECT_FALSE(e.offenGeblieben);
  EXPECT_EQ(e.code, QDialog::Accepted);
  EXPECT_EQ(Einst.Spieler1, "Anna");
  EXPECT_TRUE(IstComputer(Einst.Spieler2));
}

// Two computer players are refused silently; the focus goes to an editable name field.
TEST_F(EinstellTest, TwoComputerPlayersAreRefusedWithFocusOnAnEditableField) {
  struct Fall {
    Art art;
    QLineEdit* TEinstell::*getippt;  ///< where "PC" is typed
    QLineEdit* TEinstell::*fokus;
  };
  const Fall faelle[] = {
      {Art::MenschGegenMensch, &TEinstell::Edit1, &TEinstell::Edit1},
      {Art::MenschGegenComputer, &TEinstell::Edit1, &TEinstell::Edit1},
      {Art::ComputerGegenMensch, &TEinstell::Edit2, &TEinstell::Edit2},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "mode " << f.art);
    Starten("Anna");
    const Spieleinstellungen vorher = Einst;
    const auto e = Zeigen([&] {
      if (fenster->GewaehlteSpielart() != f.art) Waehlen(f.art);
      Tippen((*fenster).*f.getippt, "PC");
      Tippen(fenster->Edit3, "45");
      Ok();
      EXPECT_EQ(fenster->focusWidget(), (*fenster).*f.fokus);
    });
    EXPECT_TRUE(e.offenGeblieben);
    EXPECT_EQ(Einst.Spieler1, vorher.Spieler1);
    EXPECT_EQ(Einst.Spieler2, vorher.Spieler2);
    EXPECT_EQ(Einst.Bedenkzeit, vorher.Bedenkzeit);
    EXPECT_TRUE(dialoge.gezeigt.empty()) << "refused without a message";
  }
}

TEST_F(EinstellTest, NamesThatOnlyLookLikeTheComputerAreHumans) {
  for (const QString& name : {QStringLiteral("pc"), QStringLiteral("PC "), QStringLiteral(" PC")}) {
    Starten("Anna");
    const auto e = Zeigen([&] {
      Waehlen(Art::MenschGegenMensch);
      Tippen(fenster->Edit1, name);
      Ok();
    });
    EXPECT_EQ(e.code, QDialog::Accepted) << name.toStdString();
    EXPECT_EQ(Einst.Spieler1, name.toStdString());
    EXPECT_FALSE(IstComputer(Einst.Spieler1));
  }
}

// A thinking time that is not a whole number of the accepted form is refused
// with a message; nothing at all is stored and the focus is on the field.
TEST_F(EinstellTest, BadThinkingTimeShowsMessageAndStoresNothing) {
  for (const QString& zeit : {QStringLiteral("45 "), QStringLiteral("4 5"), QStringLiteral(""),
                              QStringLiteral("abc"), QStringLiteral("2147483648")}) {
    SCOPED_TRACE(zeit.toStdString());
    dialoge.gezeigt.clear();
    const Spieleinstellungen vorher = Einst;
    const auto e = Zeigen([&] {
      Tippen(fenster->Edit1, "Xaver");
      QTest::keyClick(fenster->TrackBar1, Qt::Key_End);
      Tippen(fenster->Edit3, zeit);
      Ok();
      EXPECT_EQ(fenster->focusWidget(), fenster->Edit3);
      EXPECT_EQ(Meldungen(kFalscheZeit), 1);
      EXPECT_EQ(dialoge.gezeigt.size(), 1u);
    });
    EXPECT_TRUE(e.offenGeblieben);
    EXPECT_EQ(Einst.Spieler1, vorher.Spieler1);
    EXPECT_EQ(Einst.Spieler2, vorher.Spieler2);
    EXPECT_EQ(Einst.Cursortempo, vorher.Cursortempo);
    EXPECT_EQ(Einst.Bedenkzeit, vorher.Bedenkzeit);
  }
}

TEST_F(EinstellTest, GoodThinkingTimeIsStored) {
  const std::pair<QString, std::int32_t> faelle[] = {
      {" 45", 45}, {"-5", -5}, {"0", 0}, {"$1E", 30}, {"$FFFFFFFF", -1}};
  for (const auto& [text, wert] : faelle) {
    const auto e = Zeigen([&] {
      Tippen(fenster->Edit3, text);
      Ok();
    });
    EXPECT_EQ(e.code, QDialog::Accepted) << text.toStdString();
    EXPECT_EQ(Einst.Bedenkzeit, wert) << text.toStdString();
  }
  EXPECT_TRUE(dialoge.gezeigt.empty());
}

// Stored names are cut to 80 characters (a surrogate pair is one character and
// never split: an emoji at the 80th character stays whole, one at the 81st goes
// whole), also from 10 000 typed characters; the field keeps showing everything.
TEST_F(EinstellTest, LongNamesAreStoredCutTo80Characters) {
  const QString noten = QString::fromUtf8("\xF0\x9D\x84\x9E");  // one character, two UTF-16 units
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  struct Fall {
    QString getippt;
    QString gespeichert;
  };
  const Fall faelle[] = {
      {QString(100, 'x'), QString(80, 'x')},
      {QString(79, 'y') + noten + "zz", QString(79, 'y') + noten},
      {noten.repeated(100), noten.repeated(80)},
      {QString::fromUtf8("Ä").repeated(81), QString::fromUtf8("Ä").repeated(80)},
      {QString(10000, 'w'), QString(80, 'w')},
      {QString(79, 'y') + emoji.repeated(9921), QString(79, 'y') + emoji},
      {QString(80, 'y') + emoji.repeated(9920), QString(80, 'y')},
  };
  for (const Fall& f : faelle) {
    const auto e = Zeigen([&] {
      Waehlen(Art::MenschGegenMensch);
      Tippen(fenster->Edit2, f.getippt);
      Ok();
    });
    EXPECT_EQ(e.code, QDialog::Accepted);
    EXPECT_EQ(fenster->Edit2->text(), f.getippt);
    EXPECT_EQ(Einst.Spieler2, f.gespeichert.toStdString());
  }
}

// Cancel stores nothing; the next showing presents what was typed and chosen.
// Cursortempo follows the track bar only on OK.
TEST_F(EinstellTest, CancelStoresNothingAndTheNextShowingKeepsTheTypedText) {
  const auto abgebrochen = Zeigen([&] {
    Waehlen(Art::ComputerGegenMensch);
    Tippen(fenster->Edit2, "Bert");
    Tippen(fenster->Edit3, "12");
    QTest::keyClick(fenster->TrackBar1, Qt::Key_End);
    QTest::mouseClick(fenster->EscButton, Qt::LeftButton);
  });
  EXPECT_FALSE(abgebrochen.offenGeblieben);
  EXPECT_EQ(abgebrochen.code, QDialog::Rejected);
  EXPECT_EQ(Einst.Spieler1, "Anna");
  EXPECT_EQ(Einst.Spieler2, "PC");
  EXPECT_EQ(Einst.Bedenkzeit, 30);
  EXPECT_EQ(Einst.Cursortempo, 1);

  const auto bestaetigt = Zeigen([&] {
    EXPECT_EQ(fenster->GewaehlteSpielart(), Art::ComputerGegenMensch);
    EXPECT_EQ(fenster->Edit1->text(), "PC");
    EXPECT_EQ(fenster->Edit2->text(), "Bert");
    EXPECT_EQ(fenster->Edit3->text(), "12");
    EXPECT_EQ(fenster->TrackBar1->value(), 7);
    Ok();
  });
  EXPECT_EQ(bestaetigt.code, QDialog::Accepted);
  EXPECT_EQ(Einst.Spieler1, "PC");
  EXPECT_EQ(Einst.Spieler2, "Bert");
  EXPECT_EQ(Einst.Bedenkzeit, 12);
  EXPECT_EQ(Einst.Cursortempo, 7);
}

TEST_F(EinstellTest, CloseBoxCancels) {
  const auto e = Zeigen([&] {
    Tippen(fenster->Edit1, "Xaver");
    fenster->close();
  });
  EXPECT_FALSE(e.offenGeblieben);
  EXPECT_EQ(e.code, QDialog::Rejected);
  EXPECT_EQ(Einst.Spieler1, "Anna");
}

// Esc presses nothing and does not close the window, wherever the focus is.
TEST_F(EinstellTest, EscDoesNotCloseTheWindow) {
  const auto e = Zeigen([&] {
    for (QWidget* w : Fokusziele()) {
      w->setFocus();
      Taste(Qt::Key_Escape);
      ASSERT_TRUE(fenster->isVisible()) << w->metaObject()->className();
    }
  });
  EXPECT_TRUE(e.offenGeblieben);
  EXPECT_EQ(e.code, QDialog::Rejected) << "closed by the test's own cancel";
  EXPECT_EQ(Einst.Spieler1, "Anna");
}

// Enter presses "&OK" from every control except "&Abbruch" (a focused button is
// the one Enter presses).
TEST_F(EinstellTest, EnterPressesOk) {
  for (const Qt::Key taste : {Qt::Key_Return, Qt::Key_Enter}) {
    for (QWidget* w : Fokusziele()) {
      if (w == fenster->EscButton) continue;
      SCOPED_TRACE(testing::Message() << w->metaObject()->className() << " key " << taste);
      Einst.Bedenkzeit = 30;
      const auto e = Zeigen([&] {
        Tippen(fenster->Edit3, "20");
        w->setFocus();
        Taste(taste);
      });
      EXPECT_FALSE(e.offenGeblieben);
      EXPECT_EQ(e.code, QDialog::Accepted);
      EXPECT_EQ(Einst.Bedenkzeit, 20);
    }
  }
}

// The "&" letters: Alt+letter chooses a mode, focuses a name field or presses a
// button (buttons and items are pressed visibly, so a moment later).
TEST_F(EinstellTest, AltLettersChooseModesFieldsAndButtons) {
  const auto alt = [](Qt::Key k) {
    QTest::keyClick(QApplication::focusWidget(), k, Qt::AltModifier);
  };
  const auto modus = [&](Qt::Key k, Art art) {
    alt(k);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenster->GewaehlteSpielart() == art; }))
        << "mode " << art;
  };
  const auto ok = Zeigen([&] {
    modus(Qt::Key_G, Art::MenschGegenMensch);
    alt(Qt::Key_2);
    EXPECT_EQ(QApplication::focusWidget(), fenster->Edit2);
    modus(Qt::Key_C, Art::ComputerGegenMensch);
    modus(Qt::Key_M, Art::MenschGegenComputer);
    alt(Qt::Key_1);
    EXPECT_EQ(QApplication::focusWidget(), fenster->Edit1);
    alt(Qt::Key_O);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fenster->isVisible(); }));
  });
  EXPECT_EQ(ok.code, QDialog::Accepted);
  const auto abbruch = Zeigen([&] {
    alt(Qt::Key_A);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fenster->isVisible(); }));
  });
  EXPECT_EQ(abbruch.code, QDialog::Rejected);
  EXPECT_FALSE(abbruch.offenGeblieben);
}

// Tab runs through the name fields, the thinking time, the track bar, the
// buttons and the selected mode, skipping a locked name field.
TEST_F(EinstellTest, TabFollowsTheDesignedOrder) {
  Zeigen([&] {
    const auto& f = *fenster;
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1) << "a first showing starts on the first field";
    const std::vector<QWidget*> mitEdit2 = {f.Edit2,     f.Edit3,
                                            f.TrackBar1, f.OkButton,
                                            f.EscButton, f.SpielArtKnopf[Art::MenschGegenMensch],
                                            f.Edit1};
    const std::vector<QWidget*> ohneEdit2 = {
        f.Edit3, f.TrackBar1, f.OkButton, f.EscButton, f.SpielArtKnopf[Art::MenschGegenComputer],
        f.Edit1};
    for (const auto& [art, folge] : {std::pair{Art::MenschGegenMensch, mitEdit2},
                                     std::pair{Art::MenschGegenComputer, ohneEdit2}}) {
      Waehlen(art);
      ASSERT_EQ(QApplication::focusWidget(), f.Edit1);
      for (QWidget* erwartet : folge) {
        Taste(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), erwartet) << "mode " << art;
      }
    }
  });
}

// A new showing starts on the control that had the focus when the window closed.
TEST_F(EinstellTest, ShowingAgainKeepsTheFocusWhereItWas) {
  Zeigen([&] {
    fenster->Edit3->setFocus();
    Taste(Qt::Key_Return);
  });
  Zeigen([&] { EXPECT_EQ(QApplication::focusWidget(), fenster->Edit3); });
  Zeigen([&] { Ok(); });
  Zeigen([&] { EXPECT_EQ(QApplication::focusWidget(), fenster->OkButton); });
}

// The name request comes with each showing while a stored name is exactly
// "Mensch", once, while the window is on screen.
TEST_F(EinstellTest, ShowingAsksForANameWhileAStoredNameIsMensch) {
  struct Fall {
    std::string spieler1, spieler2;
    bool fragt;
  };
  const Fall faelle[] = {
      {"Mensch", "PC", true}, {"Anna", "Mensch", true}, {"Mensch", "Mensch", true},
      {"Anna", "PC", false},  {"mensch", "PC", false},  {"Mensch ", "PC", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.spieler1 + "/" + f.spieler2);
    dialoge.gezeigt.clear();
    Einst.Spieler1 = f.spieler1;
    Einst.Spieler2 = f.spieler2;
    bool sichtbar = false;
    dialoge.waehrend = [&](const AufgezeichneterDialog&) { sichtbar = fenster->isVisible(); };
    Zeigen();
    Zeigen();
    EXPECT_EQ(Meldungen(kNamenBitte), f.fragt ? 2 : 0) << "once per showing";
    EXPECT_EQ(dialoge.gezeigt.size(), f.fragt ? 2u : 0u);
    EXPECT_EQ(sichtbar, f.fragt) << "asked while the window is on screen";
  }
  dialoge.waehrend = nullptr;
}

// No title-window name: "Mensch" is stored at creation, the first showing asks,
// and a real name confirmed with OK ends the asking.
TEST_F(EinstellTest, PlaceholderNameIsAskedForUntilReplaced) {
  Starten("Mensch");
  Zeigen([&] {
    EXPECT_EQ(Meldungen(kNamenBitte), 1);
    Tippen(fenster->Edit1, "Anna");
    Ok();
  });
  EXPECT_EQ(Einst.Spieler1, "Anna");
  Zeigen();
  EXPECT_EQ(Meldungen(kNamenBitte), 1);
}

// ---------------------------------------------------------------- the teacher's file

const QString kFestgelegt = QStringLiteral("von der Lehrkraft festgelegt");
const QString kKeinComputer = QStringLiteral(
    "„PC“ ist der Name des Computers.\rDie Lehrkraft hat festgelegt, dass zwei Kinder "
    "gegeneinander spielen.");

// A table of class files: the fields' start values, the game mode, and the
// boxes the teacher fixed (greyed, "von der Lehrkraft festgelegt" below them).
TEST_F(EinstellTest, TheTeachersFileGivesStartValuesAndFixesFields) {
  struct Fall {
    const char* datei;
    QString zeit;
    int tempo;
    Art art;
    QString name2;
    bool name2Offen;
    bool spielArtFest, zeitFest, speedFest;
  };
  const Fall faelle[] = {
      {"", "30", 2, Art::MenschGegenComputer, "PC", false, false, false, false},
      {"Bedenkzeit=45\r\nCursortempo=5\r\n", "45", 5, Art::MenschGegenComputer, "PC", false, false,
       false, false},
      {"Bedenkzeit=0\r\nFestlegen=Bedenkzeit\r\n", "0", 2, Art::MenschGegenComputer, "PC", false,
       false, true, false},
      {"Festlegen=Cursortempo, Bedenkzeit\r\n", "30", 2, Art::MenschGegenComputer, "PC", false,
       false, true, true},
      {"Gegner=Mensch\r\n", "30", 2, Art::MenschGegenMensch, "Mensch", true, false, false, false},
      {"Gegner=Mensch\r\nFestlegen=Gegner\r\n", "30", 2, Art::MenschGegenMensch, "Mensch", true,
       true, false, false},
      {"Gegner=Computer\r\nFestlegen=Gegner\r\nCursortempo=7\r\n", "30", 7,
       Art::MenschGegenComputer, "PC", false, true, false, false},
      // Bad values fall back: nothing fixed, the usual start.
      {"Bedenkzeit=lang\r\nCursortempo=9\r\nGegner=Roboter\r\nFestlegen=Gegner,Uhr\r\n", "30", 2,
       Art::MenschGegenComputer, "PC", false, false, false, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    MitDatei(f.datei);
    EXPECT_EQ(fenster->Edit3->text(), f.zeit);
    EXPECT_EQ(fenster->TrackBar1->value(), f.tempo);
    EXPECT_EQ(fenster->GewaehlteSpielart(), f.art);
    EXPECT_EQ(fenster->Edit1->text(), "Anna");
    EXPECT_EQ(fenster->Edit2->text(), f.name2);
    EXPECT_EQ(fenster->Edit2->isEnabled(), f.name2Offen);
    EXPECT_EQ(Einst.Spieler2, f.name2.toStdString());
    const std::tuple<QGroupBox*, const char*, bool> boxen[] = {
        {fenster->SpielArt, "SpielArtFest", f.spielArtFest},
        {fenster->ZeitBox, "ZeitFest", f.zeitFest},
        {fenster->SpeedBox, "SpeedFest", f.speedFest}};
    for (const auto& [box, name, fest] : boxen) {
      SCOPED_TRACE(name);
      EXPECT_EQ(box->isEnabled(), !fest);
      QLabel* hinweis = Hinweis(name);
      ASSERT_EQ(hinweis != nullptr, fest);
      if (!fest) continue;
      EXPECT_EQ(hinweis->text(), kFestgelegt);
      EXPECT_TRUE(hinweis->isVisibleTo(fenster.get()));
      EXPECT_EQ(box->toolTip(), kFestgelegt);
      // In the gap below its box, clear of every other control.
      EXPECT_EQ(hinweis->x(), box->x());
      EXPECT_GT(hinweis->y(), box->geometry().bottom());
      for (QWidget* anderes :
           {static_cast<QWidget*>(fenster->SpielArt), static_cast<QWidget*>(fenster->NamenBox),
            static_cast<QWidget*>(fenster->ZeitBox), static_cast<QWidget*>(fenster->SpeedBox),
            static_cast<QWidget*>(fenster->OkButton), static_cast<QWidget*>(fenster->EscButton)}) {
        EXPECT_FALSE(hinweis->geometry().intersects(anderes->geometry()))
            << anderes->objectName().toStdString();
      }
    }
  }
}

// A fixed field is greyed: its text is drawn in the disabled colour, nowhere
// black; and typing into it changes nothing that OK stores.
TEST_F(EinstellTest, AFixedFieldIsGreyedAndKeepsTheTeachersValue) {
  const auto schwarzePunkte = [](QWidget* w) {
    const QImage bild = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < bild.height(); ++y) {
      for (int x = 0; x < bild.width(); ++x) n += bild.pixel(x, y) == qRgb(0, 0, 0);
    }
    return n;
  };
  MitDatei("Bedenkzeit=88\r\n");
  fenster->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
  EXPECT_GT(schwarzePunkte(fenster->Edit3), 0) << "an open field's digits are black";

  MitDatei("Bedenkzeit=88\r\nCursortempo=3\r\nFestlegen=Bedenkzeit,Cursortempo\r\n");
  fenster->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
  EXPECT_EQ(schwarzePunkte(fenster->Edit3), 0) << "a fixed field's digits are grey";
  const auto e = Zeigen([&] {
    // Tab passes the fixed fields by.
    fenster->Edit1->setFocus();
    Taste(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), fenster->OkButton);
    Tippen(fenster->Edit3, "5");
    QTest::keyClick(fenster->TrackBar1, Qt::Key_End);
    Tippen(fenster->Edit1, "Xaver");
    Ok();
  });
  EXPECT_EQ(e.code, QDialog::Accepted);
  EXPECT_EQ(Einst.Bedenkzeit, 88);
  EXPECT_EQ(Einst.Cursortempo, 3);
  EXPECT_EQ(Einst.Spieler1, "Xaver");
}

// Two pupils fixed by the teacher: neither seat takes the computer's name;
// with the opponent free, the same name is a game against the computer.
TEST_F(EinstellTest, APupilAsFixedOpponentIsNeverTheComputer) {
  MitDatei("Gegner=Mensch\r\nFestlegen=Gegner\r\n");
  for (QLineEdit* TEinstell::*feld : {&TEinstell::Edit1, &TEinstell::Edit2}) {
    dialoge.gezeigt.clear();
    const auto e = Zeigen([&] {
      Tippen(fenster->Edit1, "Anna");
      Tippen(fenster->Edit2, "Bert");
      Tippen((*fenster).*feld, "PC");
      Ok();
      EXPECT_EQ(fenster->focusWidget(), (*fenster).*feld);
    });
    EXPECT_TRUE(e.offenGeblieben);
    EXPECT_EQ(Meldungen(kKeinComputer), 1);
    EXPECT_EQ(Einst.Spieler2, "Mensch");
  }
  const auto e = Zeigen([&] {
    Tippen(fenster->Edit2, "Bert");
    Ok();
  });
  EXPECT_EQ(e.code, QDialog::Accepted);
  EXPECT_EQ(Einst.Spieler1, "Anna");
  EXPECT_EQ(Einst.Spieler2, "Bert");

  MitDatei("Gegner=Mensch\r\n");
  const auto frei = Zeigen([&] {
    Tippen(fenster->Edit2, "PC");
    Ok();
  });
  EXPECT_EQ(frei.code, QDialog::Accepted);
  EXPECT_TRUE(IstComputer(Einst.Spieler2));
}

}  // namespace

namespace {

// "Übungsprotokoll führen": off by default and nothing made; switched on with
// "&OK" the file is there, the pupil's alone; switched off, the question, and
// "&Ja" deletes the file, "&Nein" keeps it without adding to it. "&Abbruch"
// switches nothing.
// Ends the log's store before the test's folder goes, so that nothing it
// writes at its end makes the folder anew.
struct StoreVorOrdner {
  Kontext& k;
  ~StoreVorOrdner() { k.Uebungsprotokoll.reset(); }
};

TEST_F(EinstellTest, ThePracticeLogIsSwitchedOnAndOffWithOk) {
  Arbeitsordner ordner;
  const StoreVorOrdner zuerst{kontext};
  Umgebung daten("XDG_DATA_HOME", ordner.Pfad().c_str());
  ProtokollEinrichten(kontext);
  ASSERT_EQ(kontext.Protokolldatei, (ordner.Pfad() / "telvarin/uebungsprotokoll.sqlite").string());
  EXPECT_EQ(kontext.Uebungsprotokoll, nullptr) << "off until switched on";
  Starten("Anna");
  const std::string datei = kontext.Protokolldatei;
  QCheckBox* box = fenster->ProtokollBox;
  EXPECT_EQ(box->text(), "Übungsprotokoll &führen");
  EXPECT_TRUE(box->isEnabled());

  Zeigen([&] {
    EXPECT_FALSE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(fenster->EscButton, Qt::LeftButton);
  });
  EXPECT_FALSE(std::filesystem::exists(ordner.Pfad() / "telvarin")) << "Abbruch switches nothing";

  Zeigen([&] {
    EXPECT_FALSE(box->isChecked()) << "the box shows the log as it is";
    // Alt+F presses the box visibly, so a moment later.
    QTest::keyClick(fenster.get(), Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->isChecked(); })) << "Alt+F ticks it";
    Ok();
  });
  ASSERT_NE(kontext.Uebungsprotokoll, nullptr);
  EXPECT_TRUE(std::filesystem::exists(datei));
  EXPECT_EQ(std::filesystem::status(datei).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_TRUE(ProtokollGefuehrt(datei));

  struct Fall {
    Antwort antwort;
    bool bleibt;
  };
  for (const Fall& fall : {Fall{Antwort::Nein, true}, Fall{Antwort::Ja, false}}) {
    if (!kontext.Uebungsprotokoll) ProtokollEinschalten(kontext);
    dialoge.gezeigt.clear();
    dialoge.antworten = {fall.antwort};
    Zeigen([&] {
      EXPECT_TRUE(box->isChecked());
      QTest::mouseClick(box, Qt::LeftButton);
      Ok();
    });
    ASSERT_EQ(dialoge.gezeigt.size(), 1u);
    EXPECT_EQ(dialoge.gezeigt[0].text,
              "Soll das Übungsprotokoll gelöscht werden?\rBei „Nein“ bleibt es erhalten, es "
              "kommt aber nichts mehr hinzu.");
    EXPECT_EQ(dialoge.gezeigt[0].knoepfe, Knoepfe::JaNein);
    EXPECT_EQ(kontext.Uebungsprotokoll, nullptr);
    EXPECT_EQ(std::filesystem::exists(datei), fall.bleibt);
    EXPECT_FALSE(ProtokollGefuehrt(datei)) << "off at the next start too";
  }
  for (const char* neben : {"-wal", "-shm"}) EXPECT_FALSE(std::filesystem::exists(datei + neben));
}

// Switched on where the folder cannot be made (a file is in its place): the
// message comes at once, from the settings, and the log stays on, its records
// waiting for the folder.
TEST_F(EinstellTest, ThePracticeLogSwitchedOnWhereItCannotBeWrittenSaysSoAtOnce) {
  Arbeitsordner ordner;
  const StoreVorOrdner zuerst{kontext};
  ordner.Schreiben("telvarin", "a file, not a folder");
  Umgebung daten("XDG_DATA_HOME", ordner.Pfad().c_str());
  ProtokollEinrichten(kontext);
  Starten("Anna");
  Zeigen([&] {
    QTest::mouseClick(fenster->ProtokollBox, Qt::LeftButton);
    Ok();
  });
  ASSERT_EQ(dialoge.gezeigt.size(), 1u);
  EXPECT_EQ(dialoge.gezeigt[0].typ, DialogTyp::Warnung);
  EXPECT_TRUE(dialoge.gezeigt[0].text.contains("lässt sich nicht anlegen oder beschreiben"));
  EXPECT_NE(kontext.Uebungsprotokoll, nullptr);
  EXPECT_TRUE(kontext.ProtokollstoerungGezeigt) << "told once this run";
}

// The teacher's Protokoll=: the box shows the decision, greyed, with the hint
// beside it; "nein" makes nothing, "ja" keeps the log from the start.
TEST_F(EinstellTest, ThePracticeLogFixedByTheTeacher) {
  for (const bool ja : {true, false}) {
    SCOPED_TRACE(ja ? "Protokoll=ja" : "Protokoll=nein");
    Arbeitsordner ordner;
    const StoreVorOrdner zuerst{kontext};
    Umgebung daten("XDG_DATA_HOME", ordner.Pfad().c_str());
    MitDatei(ja ? "Protokoll=ja\r\n" : "Protokoll=nein\r\n");
    kontext.Uebungsprotokoll.reset();
    ProtokollEinrichten(kontext);
    EXPECT_EQ(kontext.Uebungsprotokoll != nullptr, ja);
    fenster = std::make_unique<TEinstell>(kontext);
    EXPECT_EQ(fenster->ProtokollBox->isChecked(), ja);
    EXPECT_FALSE(fenster->ProtokollBox->isEnabled());
    QLabel* hinweis = Hinweis("ProtokollFest");
    ASSERT_NE(hinweis, nullptr);
    EXPECT_EQ(hinweis->text(), "von der Lehrkraft festgelegt");
    EXPECT_FALSE(hinweis->geometry().intersects(fenster->ProtokollBox->geometry()));
    EXPECT_TRUE(fenster->rect().contains(hinweis->geometry()));
    Zeigen([&] { Ok(); });
    EXPECT_EQ(kontext.Uebungsprotokoll != nullptr, ja) << "OK switches nothing the teacher decided";
    kontext.Uebungsprotokoll.reset();
    EXPECT_FALSE(std::filesystem::exists(ordner.Pfad() / "telvarin")) << "nothing made before a game";
  }
}

// Protokoll= naming the school's server: the log is kept there from the
// start, the pupil's file its spool; the box shows it kept, greyed.
TEST_F(EinstellTest, ThePracticeLogOnTheSchoolsServer) {
  Arbeitsordner ordner;
  Umgebung daten("XDG_DATA_HOME", ordner.Pfad().c_str());
  MitDatei("Protokoll=postgresql://schule.example/telvarin?connect_timeout=2\r\n");
  kontext.Uebungsprotokoll.reset();
  ProtokollEinrichten(kontext);
  auto* server = dynamic_cast<PostgresSpeicher*>(kontext.Uebungsprotokoll.get());
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->Ziel().beschreibung, "schule.example/telvarin");
  EXPECT_FALSE(ProtokollSchaltbar(kontext));
  fenster = std::make_unique<TEinstell>(kontext);
  EXPECT_TRUE(fenster->ProtokollBox->isChecked());
  EXPECT_FALSE(fenster->ProtokollBox->isEnabled());
  ASSERT_NE(Hinweis("ProtokollFest"), nullptr);
  kontext.Uebungsprotokoll.reset();
  EXPECT_FALSE(std::filesystem::exists(ordner.Pfad() / "telvarin")) << "nothing made before a game";
}

}  // namespace
