#include "gui/platform/bildschirm.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<QSize> gesetzteGroesse;
std::string erstesArgument;
}  // namespace

QSize BildschirmGroesse() {
  if (gesetzteGroesse) return *gesetzteGroesse;
  const QScreen* schirm = QGuiApplication::primaryScreen();
  return schirm ? schirm->geometry().size() : QSize(1024, 768);
}

void SetzeBildschirmGroesse(std::optional<QSize> groesse) { gesetzteGroesse = groesse; }

const std::string& ErstesArgument() { return erstesArgument; }
void SetzeErstesArgument(std::string argument) { erstesArgument = std::move(argument); }
