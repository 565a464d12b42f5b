/*
 * Implements the bounds-checked accessors of the frame layers and the host address grids, and the
 * lookup of the exercise in progress. A `Trame` maps a layer and a row to one of its strings after
 * checking the row against the layer's row count. The non-const accessors call the const ones, so
 * each check lives in one place. Each `vider` resets its object to default-constructed empty
 * strings.
 */
#include "global.h"

#include <stdexcept>
#include <utility>

namespace {

void verifier_ligne(Couche couche, int ligne) {
  // Valid rows run from 0 to the layer's count minus one: (Couche::ip, 5) is the last IP row, and
  // (Couche::ip, 6) throws.
  if (ligne < 0 || ligne >= Trame::lignes(couche)) {
    throw std::out_of_range("ligne " + std::to_string(ligne) + " hors de la couche");
  }
}

}  // namespace

int Trame::lignes(Couche couche) {
  switch (couche) {
    case Couche::application:
      return 1;
    case Couche::transport:
      return 4;
    case Couche::ip:
      return 6;
    case Couche::mac:
      return 4;
  }
  // Reached only for a value outside the four enumerators, such as an integer cast to `Couche`;
  // the following switches end the same way.
  throw std::out_of_range("couche inconnue");
}

const char* Trame::libelle(Couche couche, int ligne) {
  if (ligne < 0 || ligne >= lignes(couche)) {
    throw std::out_of_range("ligne " + std::to_string(ligne) + " hors de la couche");
  }
  const auto k = static_cast<std::size_t>(ligne);
  switch (couche) {
    case Couche::application:
      // The application layer has a single row with no label, so its row 0 gives an empty label.
      return "";
    case Couche::transport:
      return libelles_transport[k];
    case Couche::ip:
      return libelles_ip[k];
    case Couche::mac:
      return libelles_mac[k];
  }
  throw std::out_of_range("couche inconnue");
}

std::string& Trame::cellule(Couche couche, int ligne) {
  // The cast only removes the const that `std::as_const` added, since `*this` is non-const here;
  // the returned string is this object's own member.
  return const_cast<std::string&>(std::as_const(*this).cellule(couche, ligne));
}

const std::string& Trame::cellule(Couche couche, int ligne) const {
  verifier_ligne(couche, ligne);
  switch (couche) {
    case Couche::application:
      return application;
    case Couche::transport:
      return transport[static_cast<std::size_t>(ligne)];
    case Couche::ip:
      return ip[static_cast<std::size_t>(ligne)];
    case Couche::mac:
      return mac[static_cast<std::size_t>(ligne)];
  }
  throw std::out_of_range("couche inconnue");
}

void Trame::vider() {
  *this = Trame{};
}

std::string& AdressesHote::cellule(int colonne, int ligne) {
  return const_cast<std::string&>(std::as_const(*this).cellule(colonne, ligne));
}

const std::string& AdressesHote::cellule(int colonne, int ligne) const {
  if (colonne < 1 || colonne > 2 || ligne < 1 || ligne > 2) {
    throw std::out_of_range("case de la grille d'adresses hors limites");
  }
  // Cells are stored column by column: (1,1) is at 0, (1,2) at 1, (2,1) at 2 and (2,2) at 3.
  return cellules_[static_cast<std::size_t>((colonne - 1) * 2 + (ligne - 1))];
}

void AdressesHote::vider() {
  cellules_ = {};
}

const exercice& Global::exercice_en_cours() const {
  return liste_exercices[exercice_courant];
}
