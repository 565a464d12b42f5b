/*
 * Holds one presentation row per host window in a compile-time table, plus the screen-reader texts
 * every host window shares. `description_hote` finds a row by host number and throws
 * `std::out_of_range` for a number with no row, e.g. 0 or 5.
 */
#include "description_hote.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* completer_selection =
    "Compléter  ( click sur la case réceptrice puis Double Click sur l'adresse sélectionnée ) ";
constexpr const char* completer_copie =
    "Compléter  ( click sur la case réceptrice puis Double Click sur l'adresse à copier ) ";
constexpr const char* texte_reussite = "Vous avez réussi cet exercice.  Tranfert         TERMINE";

constexpr std::array<DescriptionHote, nb_hotes> descriptions{{
    {1, "f_host1", "g_mac1", "Host N° 1", completer_selection,
     "Vous avez réussi cet exercice.  Tranfert         TERMINE.    "},
    {2, "f_host2", "g_mac2", "Host N° 2", completer_selection, texte_reussite},
    {3, "f_host3", "g_mac3", "Serveur ", completer_copie, texte_reussite},
    {4, "f_host4", "g_mac4", "Host N° 4", completer_selection, texte_reussite},
}};

// One row per host, in order.
constexpr bool une_ligne_par_hote() {
  // Row k must carry host k+1 and a window name: index 2 holds host 3, the server, so a swapped or
  // missing row breaks the chain.
  for (std::size_t k = 0; k < descriptions.size(); ++k) {
    if (descriptions[k].hote != static_cast<int>(k) + 1 || descriptions[k].objet == nullptr)
      return false;
  }
  return true;
}
// A row moved, dropped or left without `objet` stops the build here rather than at run time.
static_assert(une_ligne_par_hote(), "a host window's row is missing or out of order");

}  // namespace

const char* const description_cache_hote =
    "Double click sur la valeur à copier. Au clavier : flèches pour choisir la valeur, Entrée "
    "pour la copier dans la case choisie des adresses.";
const char* const description_console_hote =
    "Double click sur la valeur à copier. Au clavier : flèches pour aller à la valeur, Entrée "
    "pour la copier dans la case choisie des adresses.";
const char* const touches_adresses_hote =
    "Au clavier : flèches pour choisir la case réceptrice, puis Entrée sur la valeur à copier "
    "dans le cache ARP ou la console.";

const DescriptionHote& description_hote(int hote) {
  // A linear search over the four rows.
  for (const auto& description : descriptions) {
    if (description.hote == hote) return description;
  }
  throw std::out_of_range("pas de fenêtre pour l'hôte " + std::to_string(hote));
}
