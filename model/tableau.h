// Fixed-size tables indexed the way the exercise model counts: stations 1..8,
// hosts 1..4, list slots 1..20, frame slots 0..14. Every access is checked:
// an index out of range is a programming fault and throws, it never reads
// or writes a neighbour.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

template <class T, int Premier, int Dernier>
class Tableau {
  static_assert(Dernier >= Premier, "empty table");

 public:
  static constexpr int premier = Premier;
  static constexpr int dernier = Dernier;

  T& operator[](int i) { return valeurs_[position(i)]; }
  const T& operator[](int i) const { return valeurs_[position(i)]; }

  auto begin() { return valeurs_.begin(); }
  auto end() { return valeurs_.end(); }
  auto begin() const { return valeurs_.begin(); }
  auto end() const { return valeurs_.end(); }

  void remplir(const T& valeur) { valeurs_.fill(valeur); }

  friend bool operator==(const Tableau&, const Tableau&) = default;

 private:
  static std::size_t position(int i) {
    if (i < Premier || i > Dernier) {
      throw std::out_of_range("indice " + std::to_string(i) + " hors de " +
                              std::to_string(Premier) + ".." + std::to_string(Dernier));
    }
    return static_cast<std::size_t>(i - Premier);
  }

  std::array<T, Dernier - Premier + 1> valeurs_{};
};
