// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log/schulrolle.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/log/postgresspeicher.h"

namespace {

using Uhr = std::chrono::steady_clock;

// Waits until the socket is ready for what libpq wants, the deadline passes
// or the wake-up comes; whether the socket is ready.
bool Warten(PGconn* c, bool lesen, Uhr::time_point frist, int weckFd) {
  // The deadline is a fixed moment, so all waits of one question share it: if connecting took 2200
  // of 3000 ms, the query has 800 left.
  const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(frist - Uhr::now());
  // Must return before poll, which would take a negative timeout as waiting without end.
  if (rest.count() <= 0) return false;
  pollfd fds[2] = {{PQsocket(c), static_cast<short>(lesen ? POLLIN : POLLOUT), 0},
                   {weckFd, POLLIN, 0}};
  const int n = ::poll(fds, weckFd >= 0 ? 2 : 1, static_cast<int>(rest.count()));
  // The wake-up wins even when the socket is ready at the same moment.
  if (n <= 0 || (weckFd >= 0 && fds[1].revents)) return false;
  // An error or hang-up on the socket also counts as ready, so that the next libpq call meets it
  // and reports the failure.
  return fds[0].revents != 0;
}

}  // namespace

Schulrolle SchulrolleFragen(const std::string& angabe, std::chrono::milliseconds frist,
                            int weckFd) {
  const Serverziel ziel = ServerzielLesen(angabe);
  if (!ziel.fehler.empty()) return Schulrolle::Unbekannt;
  const auto ende = Uhr::now() + frist;
  std::vector<const char*> schluessel, werte;
  for (const auto& [s, w] : ziel.parameter) {
    // Only pointers are stored, so ziel must live until the connection has been started.
    schluessel.push_back(s.c_str());
    werte.push_back(w.c_str());
  }
  // libpq finds the end of both arrays by a null pointer.
  schluessel.push_back(nullptr);
  werte.push_back(nullptr);
  std::unique_ptr<PGconn, decltype(&PQfinish)> c(
      PQconnectStartParams(schluessel.data(), werte.data(), 0), &PQfinish);
  if (!c || PQstatus(c.get()) == CONNECTION_BAD) return Schulrolle::Unbekannt;
  // Connecting without blocking: polled with the deadline and the wake-up.
  PostgresPollingStatusType stand = PGRES_POLLING_WRITING;
  // libpq asks for the first wait to be for writing, before PQconnectPoll has been called at all.
  while (stand != PGRES_POLLING_OK) {
    if (stand == PGRES_POLLING_FAILED) return Schulrolle::Unbekannt;
    if (!Warten(c.get(), stand == PGRES_POLLING_READING, ende, weckFd)) {
      return Schulrolle::Unbekannt;
    }
    stand = PQconnectPoll(c.get());
  }
  // Without this, libpq prints the server's notices to stderr.
  PQsetNoticeProcessor(c.get(), [](void*, const char*) {}, nullptr);
  // pg_roles, not the role names themselves: a server without the school's
  // roles answers "none" instead of an error.
  if (!PQsendQuery(c.get(),
                   "SELECT coalesce(bool_or(rolname = 'telvarin_admin'), false), count(*) "
                   "FROM pg_roles WHERE rolname IN ('telvarin_lehrkraft', 'telvarin_admin') "
                   "AND pg_has_role(session_user, oid, 'MEMBER')")) {
    return Schulrolle::Unbekannt;
  }
  while (PQflush(c.get()) == 1) {
    if (!Warten(c.get(), false, ende, weckFd)) return Schulrolle::Unbekannt;
  }
  // PQgetResult would block while the answer is incomplete, past the deadline and deaf to the
  // wake-up.
  while (PQisBusy(c.get())) {
    if (!Warten(c.get(), true, ende, weckFd) || !PQconsumeInput(c.get())) {
      return Schulrolle::Unbekannt;
    }
  }
  std::unique_ptr<PGresult, decltype(&PQclear)> r(PQgetResult(c.get()), &PQclear);
  if (!r || PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1) {
    return Schulrolle::Unbekannt;
  }
  // Admin is tested first, so a member of both roles is Admin; otherwise a count of 0 means
  // neither role.
  if (std::strcmp(PQgetvalue(r.get(), 0, 0), "t") == 0) return Schulrolle::Admin;
  return std::strcmp(PQgetvalue(r.get(), 0, 1), "0") == 0 ? Schulrolle::Keine
                                                          : Schulrolle::Lehrkraft;
}

Rollenfrage::Rollenfrage(std::string angabe, std::function<void(Schulrolle)> fertig,
                         std::chrono::milliseconds frist)
    : weckFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  // Started in the body, when weckFd_ is already set, because the thread reads it.
  faden_ = std::thread([this, angabe = std::move(angabe), fertig = std::move(fertig), frist] {
    const Schulrolle rolle = SchulrolleFragen(angabe, frist, weckFd_);
    // Ended from outside: the asker is going, nobody to tell.
    pollfd fd{weckFd_, POLLIN, 0};
    // A timeout of 0 only looks. Nothing reads the eventfd, so a wake-up that ended the question
    // is still visible here.
    if (weckFd_ >= 0 && ::poll(&fd, 1, 0) > 0) return;
    fertig(rolle);
  });
}

Rollenfrage::~Rollenfrage() {
  if (weckFd_ >= 0) {
    const std::uint64_t eins = 1;
    [[maybe_unused]] const auto n = ::write(weckFd_, &eins, sizeof eins);
  }
  // The join comes before the close, so the thread never polls a closed descriptor. If fertig is
  // already running, this waits for it, so fertig must not destroy its own Rollenfrage.
  if (faden_.joinable()) faden_.join();
  if (weckFd_ >= 0) ::close(weckFd_);
}
