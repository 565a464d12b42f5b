/*
 * Builds once the file column name and French label of every error step, using fixed texts for the
 * first and last steps and a per-router table for the rest, and looks them up by rank.
 * `etape_routeur` maps a router and a part to its enum value by arithmetic that the static_asserts
 * tie to the enum's layout.
 */
#include "resultats_etapes.h"

#include <array>
#include <stdexcept>
#include <string>

#include "global.h"
#include "stations.h"

namespace {

// A router's steps, in the order of `PartieRouteur`: the end of its column
// ("r1_" before it) and of its name (the router's name before it).
struct PartieDecrite {
  std::string_view colonne;
  std::string_view libelle;
};
// Indexed by the value of `PartieRouteur`, so its rows must keep that enum's order.
constexpr std::array<PartieDecrite, nb_parties_routeur> parties_routeur = {{
    {"application", "couche application"},
    {"transport", "couche transport"},
    {"ip", "couche IP"},
    {"mac", "couche MAC"},
    {"duree_vie", "durée de vie"},
    {"total_ip", "total de contrôle IP"},
    {"total_mac", "total de contrôle MAC"},
}};

static_assert(static_cast<std::size_t>(EtapeExercice::r1_application) == 1);
// Holds only while the router steps fill the ranks just after the first, seven per router, with
// nothing between them and `reception_sans_trame`.
static_assert(static_cast<int>(EtapeExercice::reception_sans_trame) ==
              1 + nb_routeurs_reseau * nb_parties_routeur);

// The steps in their order, their texts made once from the router rows.
struct TableEtapes {
  std::array<std::string, nb_etapes> colonnes;
  std::array<std::string, nb_etapes> libelles;
  // The descriptions view the strings of `colonnes` and `libelles`, so the table stays in its
  // single static.
  std::array<DescriptionEtape, nb_etapes> descriptions;

  TableEtapes() {
    colonnes[0] = "hote_source";
    libelles[0] = "Hôte source : adresses";
    for (int routeur = 1; routeur <= nb_routeurs_reseau; ++routeur) {
      for (int partie = 0; partie < nb_parties_routeur; ++partie) {
        // For example, router 2 and part ip give 1 + 7 + 2 = 10: "r2_ip", labelled with the
        // router's name followed by " : couche IP".
        const auto rang =
            static_cast<std::size_t>(etape_routeur(routeur, static_cast<PartieRouteur>(partie)));
        const PartieDecrite& d = parties_routeur[static_cast<std::size_t>(partie)];
        colonnes[rang] = "r" + std::to_string(routeur) + "_" + std::string(d.colonne);
        libelles[rang] = std::string(profil_routeur(routeur).nom) + " : " + std::string(d.libelle);
      }
    }
    colonnes[nb_etapes - 1] = "reception_sans_trame";
    libelles[nb_etapes - 1] = "Réception sans trame";
    for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
      descriptions[rang] = {static_cast<EtapeExercice>(rang), colonnes[rang], libelles[rang]};
    }
  }
};

const TableEtapes& table_etapes() {
  static const TableEtapes table;
  return table;
}

}  // namespace

EtapeExercice etape_routeur(int routeur, PartieRouteur partie) {
  if (routeur < 1 || routeur > nb_routeurs_reseau) {
    throw std::out_of_range("routeur " + std::to_string(routeur));
  }
  return static_cast<EtapeExercice>(static_cast<int>(EtapeExercice::r1_application) +
                                    (routeur - 1) * nb_parties_routeur + static_cast<int>(partie));
}

const DescriptionEtape& description_etape(std::size_t rang) {
  // `at` throws std::out_of_range for a rank of `nb_etapes` or more.
  return table_etapes().descriptions.at(rang);
}
