#include "resultats_etapes.h"

#include <array>
#include <stdexcept>
#include <string>

#include "global.h"

namespace {

constexpr std::array<DescriptionEtape, nb_etapes> etapes = {{
    {EtapeExercice::adresses_source, "hote_source", "Hôte source : adresses"},
    {EtapeExercice::r1_application, "r1_application", "Routeur 1 : couche application"},
    {EtapeExercice::r1_transport, "r1_transport", "Routeur 1 : couche transport"},
    {EtapeExercice::r1_ip, "r1_ip", "Routeur 1 : couche IP"},
    {EtapeExercice::r1_mac, "r1_mac", "Routeur 1 : couche MAC"},
    {EtapeExercice::r1_duree_vie, "r1_duree_vie", "Routeur 1 : durée de vie"},
    {EtapeExercice::r1_total_ip, "r1_total_ip", "Routeur 1 : total de contrôle IP"},
    {EtapeExercice::r1_total_mac, "r1_total_mac", "Routeur 1 : total de contrôle MAC"},
    {EtapeExercice::r2_application, "r2_application", "Routeur 2 : couche application"},
    {EtapeExercice::r2_transport, "r2_transport", "Routeur 2 : couche transport"},
    {EtapeExercice::r2_ip, "r2_ip", "Routeur 2 : couche IP"},
    {EtapeExercice::r2_mac, "r2_mac", "Routeur 2 : couche MAC"},
    {EtapeExercice::r2_duree_vie, "r2_duree_vie", "Routeur 2 : durée de vie"},
    {EtapeExercice::r2_total_ip, "r2_total_ip", "Routeur 2 : total de contrôle IP"},
    {EtapeExercice::r2_total_mac, "r2_total_mac", "Routeur 2 : total de contrôle MAC"},
    {EtapeExercice::reception_sans_trame, "reception_sans_trame", "Réception sans trame"},
}};

// The table is in the order of the steps.
constexpr bool table_en_ordre() {
  for (std::size_t rang = 0; rang < etapes.size(); ++rang) {
    if (static_cast<std::size_t>(etapes[rang].etape) != rang) return false;
  }
  return true;
}
static_assert(table_en_ordre());
static_assert(static_cast<std::size_t>(EtapeExercice::r2_total_mac) ==
              static_cast<std::size_t>(EtapeExercice::r1_application) + 2 * nb_parties_routeur - 1);

}  // namespace

EtapeExercice etape_routeur(int routeur, PartieRouteur partie) {
  if (routeur < 1 || routeur > nb_routeurs_reseau) {
    throw std::out_of_range("routeur " + std::to_string(routeur));
  }
  return static_cast<EtapeExercice>(static_cast<int>(EtapeExercice::r1_application) +
                                    (routeur - 1) * nb_parties_routeur + static_cast<int>(partie));
}

const DescriptionEtape& description_etape(std::size_t rang) {
  return etapes.at(rang);
}
