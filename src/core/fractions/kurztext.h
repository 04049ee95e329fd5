// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text of at most N characters held inside its record (no heap), as the
// fraction texts are. Stored as UTF-8; cutting counts characters, never
// splitting one.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/config/texte.h"

template <std::size_t N>
class KurzText {
 public:
  KurzText() = default;
  KurzText(std::string_view s) { assign(s); }  // NOLINT: converts like a string
  KurzText& operator=(std::string_view s) {
    assign(s);
    return *this;
  }

  std::string_view view() const { return {buf_.data(), len_}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT
  bool empty() const { return len_ == 0; }
  std::size_t bytes() const { return len_; }

  friend bool operator==(const KurzText& a, const KurzText& b) { return a.view() == b.view(); }
  friend bool operator==(const KurzText& a, std::string_view b) { return a.view() == b; }

  static constexpr std::size_t kZeichen = N;

 private:
  void assign(std::string_view s) {
    len_ = ZeichenBytes(s, N);
    for (std::size_t k = 0; k < len_; ++k) buf_[k] = s[k];
  }

  std::array<char, 4 * N> buf_{};
  std::size_t len_ = 0;
};
