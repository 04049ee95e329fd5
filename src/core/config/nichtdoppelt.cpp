// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/nichtdoppelt.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// A folder only this user can write into: the runtime folder when it is ours
// and private, else a per-user folder in the temporary folder.
std::optional<std::string> sichererOrdner(const std::string& ordner, bool anlegen) {
  if (ordner.empty()) return std::nullopt;
  if (anlegen && ::mkdir(ordner.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  struct stat st {};
  if (::lstat(ordner.c_str(), &st) != 0) return std::nullopt;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH))) {
    return std::nullopt;
  }
  return ordner;
}

// Only an absolute folder counts: a relative one would depend on the working
// directory, so two starts could miss each other's lock, and the lock folder
// would land among the pupil's files.
std::optional<std::string> absolut(const char* ordner) {
  if (ordner == nullptr || ordner[0] != '/') return std::nullopt;
  return std::string(ordner);
}

std::optional<std::string> laufzeitOrdner() {
  if (const auto xdg = absolut(std::getenv("XDG_RUNTIME_DIR"))) {
    if (auto o = sichererOrdner(*xdg, false)) return o;
  }
  // TMPDIR (or its kin) naming no folder is an error here, not an exception.
  std::error_code fehler;
  const std::string tmp = std::filesystem::temp_directory_path(fehler).string();
  const auto temp = absolut(tmp.c_str());
  if (fehler || !temp) return std::nullopt;
  return sichererOrdner(*temp + "/telvarin-" + std::to_string(::geteuid()), true);
}

}  // namespace

InstanzSperre::~InstanzSperre() {
  if (fd_ >= 0) ::close(fd_);
}

std::string InstanzSperre::DateiName(const std::string& kanonischerPfad) {
  // FNV-1a over the whole path, 64 bits: the same path gives the same name.
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : kanonischerPfad) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char name[40];
  std::snprintf(name, sizeof name, "telvarin-%016llx.lock", static_cast<unsigned long long>(h));
  return name;
}

Sperre InstanzSperre::Nehmen(const std::string& programmPfad, std::optional<std::string> ordner) {
  std::error_code fehler;
  const std::string pfad = std::filesystem::weakly_canonical(programmPfad, fehler).string();
  const std::optional<std::string> ziel =
      ordner ? sichererOrdner(*ordner, false) : laufzeitOrdner();
  if (fehler || !ziel) return Sperre::Fehlgeschlagen;
  const std::string datei = *ziel + "/" + DateiName(pfad);
  const int fd = ::open(datei.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) return Sperre::Fehlgeschlagen;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool belegt = errno == EWOULDBLOCK;
    ::close(fd);
    return belegt ? Sperre::LaeuftBereits : Sperre::Fehlgeschlagen;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return Sperre::Erhalten;
}

std::string ProgrammPfad() {
  std::error_code fehler;
  auto pfad = std::filesystem::read_symlink("/proc/self/exe", fehler);
  return fehler ? std::string() : pfad.string();
}
