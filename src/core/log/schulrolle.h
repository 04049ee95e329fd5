// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the logged-in user is a teacher (or the admin) on the school's
// server, asked of the server itself (membership of telvarin_lehrkraft or
// telvarin_admin, docs/schule/telvarin-schule.sql): on a thread of its own
// with a short deadline, so that the title window never waits for the
// network. Only the roles are read, no pupil's row.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

enum class Schulrolle {
  Unbekannt,  ///< no answer: not reached in time, login refused, wrong address
  Keine,      ///< neither teacher nor admin: a pupil
  Lehrkraft,
  Admin,
};

/// Asks the server once, blocking for at most frist; weckFd (an eventfd, or
/// -1) ends the asking at once when it becomes readable (Unbekannt).
Schulrolle SchulrolleFragen(const std::string& angabe, std::chrono::milliseconds frist,
                            int weckFd = -1);

/// SchulrolleFragen on a thread of its own, started at construction; fertig
/// runs once on that thread with the answer. The destructor ends a question
/// under way at once, without calling fertig.
class Rollenfrage {
 public:
  Rollenfrage(std::string angabe, std::function<void(Schulrolle)> fertig,
              std::chrono::milliseconds frist = std::chrono::seconds(3));
  ~Rollenfrage();
  Rollenfrage(const Rollenfrage&) = delete;
  Rollenfrage& operator=(const Rollenfrage&) = delete;

 private:
  int weckFd_ = -1;
  std::thread faden_;
};
