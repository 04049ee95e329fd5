// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/protokoll.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

std::string Brett(int brett) { return "brett=" + std::to_string(brett); }
std::string FeldText(Feld f) { return "feld=" + std::to_string(f.k) + "," + std::to_string(f.l); }
std::string Wahl(std::optional<Feld> wahl) { return wahl ? FeldText(*wahl) : "passt"; }
const char* JaNein(bool b) { return b ? "1" : "0"; }

// Writes the whole text, or as much as the file takes without waiting. A FIFO
// whose reader went away raises no SIGPIPE, which would end the program: the
// signal is blocked for the write, and one it raised is taken back. False when
// the file takes nothing more (its reader has gone).
bool OhneWartenSchreiben(int fd, std::string_view text) {
  sigset_t pipe, vorher, wartend;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigpending(&wartend);
  const bool warteteSchon = sigismember(&wartend, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe, &vorher);
  bool offen = true;
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // EAGAIN: a full FIFO nobody empties; the line is dropped, not waited for.
      if (errno == EPIPE) {
        offen = false;
        if (!warteteSchon) {
          const timespec gleich{};
          sigtimedwait(&pipe, nullptr, &gleich);
        }
      }
      break;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  pthread_sigmask(SIG_SETMASK, &vorher, nullptr);
  return offen;
}

}  // namespace

// Opened without waiting: a FIFO that nobody reads would stop the program
// before its first window. Writes never wait either (see OhneWartenSchreiben).
DateiProtokoll::DateiProtokoll(const std::string& datei)
    : fd_(::open(datei.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                 0666)),
      fehler_(fd_ < 0 ? errno : 0) {}

DateiProtokoll::~DateiProtokoll() {
  if (fd_ >= 0) ::close(fd_);
}

void DateiProtokoll::Zeile(std::string_view zeile) {
  if (fd_ < 0) return;
  std::string text(zeile);
  text += '\n';
  // Line and line end in one write: a FIFO takes a line of fewer than
  // PIPE_BUF bytes whole or not at all.
  if (!OhneWartenSchreiben(fd_, text)) {
    ::close(fd_);
    fd_ = -1;
  }
}

std::unique_ptr<Protokoll> ProtokollAusUmgebung() {
  const char* datei = std::getenv("TELVARIN_PROTOKOLL");
  if (!datei || !*datei) return nullptr;
  auto protokoll = std::make_unique<DateiProtokoll>(datei);
  if (!protokoll->Offen()) {
    // The game runs without its log, and says why in one line.
    const int fehler = protokoll->Fehler();
    std::fprintf(stderr, "telvarin: TELVARIN_PROTOKOLL: %s: %s\n", datei,
                 fehler == ENXIO ? "a FIFO that nobody reads" : std::strerror(fehler));
    std::fflush(stderr);
    return nullptr;
  }
  return protokoll;
}

void Zugprotokoll::SpielBegonnen(const Spieleinstellungen& einst) {
  ziel_.Zeile("spiel art=" + std::to_string(einst.Aufgabenart) +
              " computer1=" + JaNein(IstComputer(einst.Spieler1)) +
              " computer2=" + JaNein(IstComputer(einst.Spieler2)));
}

void Zugprotokoll::AufgabeGestellt(const Zug& zug) {
  ziel_.Zeile("aufgabe " + Brett(zug.brett) + " " + FeldText(zug.gezogen) +
              " frisch=" + JaNein(zug.frisch) + " computer=" + JaNein(zug.computer));
}

void Zugprotokoll::Gedrueckt(const Zug& zug, Feld feld, const TBruch& /*wert*/, bool richtig,
                             const std::string& fehler) {
  ziel_.Zeile("druck " + Brett(zug.brett) + " " + FeldText(feld) +
              (richtig ? " richtig" : " falsch") + (fehler.empty() ? "" : " fehler=" + fehler));
}

void Zugprotokoll::Gepasst(const Zug& zug, std::optional<Feld> loesung) {
  ziel_.Zeile("pass " + Brett(zug.brett) +
              (loesung ? " falsch " + FeldText(*loesung) : std::string(" richtig")));
}

void Zugprotokoll::ZeitAbgelaufen(const Zug& zug) { ziel_.Zeile("zeit " + Brett(zug.brett)); }

void Zugprotokoll::HilfeAuf(const Zug& /*zug*/) { ziel_.Zeile("hilfe-auf"); }

void Zugprotokoll::HilfeZu(const Zug& /*zug*/) { ziel_.Zeile("hilfe-zu"); }

void Zugprotokoll::LoesungswegAuf(const Zug& zug) {
  ziel_.Zeile("loesungsweg-auf " + Brett(zug.brett));
}

void Zugprotokoll::LoesungswegZu(const Zug& zug) {
  ziel_.Zeile("loesungsweg-zu " + Brett(zug.brett));
}

void Zugprotokoll::ComputerBeginnt(const Zug& zug, std::optional<Feld> wahl) {
  ziel_.Zeile("computer-beginnt " + Brett(zug.brett) + " " + Wahl(wahl));
}

void Zugprotokoll::ComputerEndet(const Zug& zug, std::optional<Feld> wahl) {
  ziel_.Zeile("computer " + Brett(zug.brett) + " " + Wahl(wahl));
}

void Zugprotokoll::MeldungAuf(const Spielmeldung& meldung) {
  // One line: the message's line breaks become spaces.
  std::string zeile = "meldung-auf ";
  for (char c : meldung.text) zeile += (c == '\r' || c == '\n') ? ' ' : c;
  ziel_.Zeile(zeile);
}

void Zugprotokoll::MeldungZu(const Spielmeldung& /*meldung*/) { ziel_.Zeile("meldung-zu"); }

void Zugprotokoll::SpielBeendet(int sieger) { ziel_.Zeile("ende " + Brett(sieger)); }
