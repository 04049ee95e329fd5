// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue of exercise kinds: the kind objects (aufgabenart.h) in menu
// order, and the menus that hold them. The title window builds its menus from
// it; everything else that depends on the kind asks the kind's object through
// it. Adding a kind is its object (a file in arten/) and its line here.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/config/konfiguration.h"
#include "core/exercises/aufgabenart.h"

struct Menuetitel {
  Menue menue;
  std::string_view Text;  ///< with its accelerator
  std::string_view Name;  ///< object name of the menu
};

/// The kinds in catalogue order, each seen as a `const Aufgabenart&`.
class Artenliste {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Aufgabenart;
    using difference_type = std::ptrdiff_t;
    using pointer = const Aufgabenart*;
    using reference = const Aufgabenart&;

    iterator() = default;
    explicit iterator(const Aufgabenart* const* p) : p_(p) {}
    reference operator*() const { return **p_; }
    pointer operator->() const { return *p_; }
    iterator& operator++() {
      ++p_;
      return *this;
    }
    iterator operator++(int) {
      iterator alt = *this;
      ++p_;
      return alt;
    }
    friend bool operator==(const iterator&, const iterator&) = default;

   private:
    const Aufgabenart* const* p_ = nullptr;
  };

  explicit Artenliste(std::span<const Aufgabenart* const> arten) : arten_(arten) {}
  iterator begin() const { return iterator(arten_.data()); }
  iterator end() const { return iterator(arten_.data() + arten_.size()); }
  std::size_t size() const { return arten_.size(); }
  const Aufgabenart& operator[](std::size_t i) const { return *arten_[i]; }

 private:
  std::span<const Aufgabenart* const> arten_;
};

/// The menus, in menu-bar order.
std::span<const Menuetitel> Menues();
/// Every kind, in menu order.
Artenliste Aufgabenarten();
/// The kind of a code; nullptr for a code outside the catalogue.
const Aufgabenart* ArtZuCode(std::int32_t code);
/// Whether the kind of this code shows its tasks as pictures.
bool IstBildart(std::int32_t code);
/// What the reader of the teacher's Aufgabenarten= must know of the
/// catalogue: every code, and each menu's name as the pupil reads it
/// ("Grundlagen") with its codes.
Artenverzeichnis KatalogVerzeichnis();
