#include "tests/e2e/telvarin.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

// A disc is a filled circle of about 3,700 pixels; the answer printed on a
// solution disc covers a few hundred of them.
constexpr int kScheibeMindestens = 1500;

}  // namespace

namespace Spielfeld {

QRect Zelle(Brett brett, Feld feld) {
  const int x = 16 + (feld.k - 1) * kZelle + (brett == Brett::Rechts ? 5 * kZelle + 50 : 0);
  const int y = 45 + (feld.l - 1) * kZelle;
  return QRect(x, y, kZelle - 6, kZelle - 6);
}

QPoint Mitte(Brett brett, Feld feld) {
  const QRect z = Zelle(brett, feld);
  return z.topLeft() + QPoint(z.width() / 2, z.height() / 2);
}

QRect Bretter(Brett brett) { return Zelle(brett, {1, 1}).united(Zelle(brett, {5, 5})); }

QRect BeideBretter() { return Bretter(Brett::Links).united(Bretter(Brett::Rechts)); }

QRect Namen(Brett brett) {
  const int halb = kClient.width() / 2;
  return QRect(brett == Brett::Links ? 0 : halb, 5, halb, 38);
}

QRect PassKnopf() {
  // Centred 100 pixels left of the middle of the nominal outer width, 17 pixels
  // above the bottom of the client area.
  const int w = kClient.width() + 2 * kRahmen.x();
  return QRect(w / 2 - 57 / 2 - 100, kClient.height() - 17 - 27, 57, 27);
}

}  // namespace Spielfeld

XFenster Telvarin::Starten(const QStringList& argumente, const QString& anzeigename) {
  X().Anmelden("probe", anzeigename);
  lauf = &X().Starten(kProgramm, argumente);
  return X().WarteAufFenster(kTitel);
}

XFenster Telvarin::Waehlen(const QString& tasten, const QString& caption) {
  const XFenster titel = X().WarteAufFenster(kTitel);
  if (titel.id.isEmpty()) return {};
  X().Taste(titel, tasten);
  return X().WarteAufFenster(caption);
}

bool Telvarin::MenschAmZug(const XFenster& spiel) const {
  const QImage foto = X().Foto(spiel);
  return ZaehleFarbe(foto, Spielfeld::Namen(Brett::Links), kGelb) > 0 &&
         ZaehleFarbe(foto, Spielfeld::Namen(Brett::Rechts), kGruen) == 0;
}

::testing::AssertionResult Telvarin::WarteBisMenschAmZug(const XFenster& spiel) const {
  if (WarteBis([&] { return MenschAmZug(spiel); })) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the human player never came on turn";
}

std::vector<Feld> Telvarin::Scheiben(const QImage& spielfoto, Brett brett, QRgb farbe) {
  std::vector<Feld> felder;
  for (int l = 1; l <= 5; ++l) {
    for (int k = 1; k <= 5; ++k) {
      if (ZaehleFarbe(spielfoto, Spielfeld::Zelle(brett, {k, l}), farbe) >= kScheibeMindestens) {
        felder.push_back({k, l});
      }
    }
  }
  return felder;
}

int Telvarin::Farbpunkte(const QImage& spielfoto, QRgb farbe) {
  return ZaehleFarbe(spielfoto, Spielfeld::BeideBretter(), farbe);
}

std::vector<QPoint> Telvarin::ZeigerWeg(int ruheMs) const {
  std::vector<QPoint> weg{X().Zeiger()};
  QElapsedTimer gesamt, ruhe;
  gesamt.start();
  ruhe.start();
  while (gesamt.elapsed() < kXWarteMs) {
    const QPoint p = X().Zeiger();
    if (p != weg.back()) {
      weg.push_back(p);
      ruhe.restart();
    } else if (ruhe.elapsed() > (weg.size() > 1 ? ruheMs : 5 * ruheMs)) {
      break;
    }
    QThread::msleep(5);
  }
  return weg;
}

std::optional<Feld> Telvarin::LoesungDurchPassen(const XFenster& spiel) {
  X().Taste(spiel, "alt+p");
  const XFenster meldung = X().WarteAufFenster("Fehler");
  if (meldung.id.isEmpty()) return std::nullopt;
  // "Das ist die Lösung!" covers the other board's top-left corner, not the solution.
  EXPECT_EQ(meldung.rahmen.topLeft(), spiel.rechteck.topLeft() - Spielfeld::kRahmen +
                                          Spielfeld::Zelle(Brett::Rechts, {1, 1}).topLeft());
  const std::vector<Feld> rot = Scheiben(X().Foto(spiel), Brett::Links, kRot);
  X().Taste(meldung, "Return");
  EXPECT_TRUE(X().WarteBisWeg("Fehler"));
  if (rot.size() != 1) {
    ADD_FAILURE() << rot.size() << " red cells";
    return std::nullopt;
  }
  return rot.front();
}
