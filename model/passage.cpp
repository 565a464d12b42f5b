#include "passage.h"

#include <array>
#include <stdexcept>
#include <string>

#include "erreurs.h"
#include "stations.h"

namespace {

// One hop of a path: the station whose MAC address is the source of the
// frame on that hop, and the station that receives it.
struct Saut {
  std::uint8_t emetteur = 0;
  std::uint8_t recepteur = 0;
};

using Chemin = std::array<Saut, 3>;

// Indexed by [source - 1][destination - 1]; hops 0..2, {0, 0} where the
// path has no such hop. A host "to itself" names only itself at hop 0.
// From Host 2 or the server toward Host 4 the frame goes straight to the
// left interface of Routeur 2 (7), not to their default gateway (6).
constexpr std::array<std::array<Chemin, nb_hotes>, nb_hotes> chemins{{
    {{
        {{{1, 1}, {0, 0}, {0, 0}}},  // 1 to 1
        {{{1, 5}, {6, 2}, {0, 0}}},  // 1 to 2
        {{{1, 5}, {6, 3}, {0, 0}}},  // 1 to 3
        {{{1, 5}, {6, 7}, {8, 4}}},  // 1 to 4
    }},
    {{
        {{{2, 6}, {5, 1}, {0, 0}}},  // 2 to 1
        {{{2, 2}, {0, 0}, {0, 0}}},  // 2 to 2
        {{{2, 3}, {0, 0}, {0, 0}}},  // 2 to 3
        {{{2, 7}, {8, 4}, {0, 0}}},  // 2 to 4
    }},
    {{
        {{{3, 6}, {5, 1}, {0, 0}}},  // 3 to 1
        {{{3, 2}, {0, 0}, {0, 0}}},  // 3 to 2
        {{{3, 3}, {0, 0}, {0, 0}}},  // 3 to 3
        {{{3, 7}, {8, 4}, {0, 0}}},  // 3 to 4
    }},
    {{
        {{{4, 8}, {7, 6}, {5, 1}}},  // 4 to 1
        {{{4, 8}, {7, 2}, {0, 0}}},  // 4 to 2
        {{{4, 8}, {7, 3}, {0, 0}}},  // 4 to 3
        {{{4, 4}, {0, 0}, {0, 0}}},  // 4 to 4
    }},
}};

const Saut& saut_du_chemin(int source, int destination, int saut) {
  if (source < 1 || source > nb_hotes || destination < 1 || destination > nb_hotes) {
    throw std::out_of_range("chemin " + std::to_string(source) + " vers " +
                            std::to_string(destination));
  }
  if (saut < 0 || saut > 2) throw std::out_of_range("saut " + std::to_string(saut));
  return chemins[static_cast<std::size_t>(source - 1)][static_cast<std::size_t>(destination - 1)]
                [static_cast<std::size_t>(saut)];
}

}  // namespace

std::uint8_t emetteur_saut(int source, int destination, int saut) {
  return saut_du_chemin(source, destination, saut).emetteur;
}

std::uint8_t recepteur_saut(int source, int destination, int saut) {
  return saut_du_chemin(source, destination, saut).recepteur;
}

int groupe_trame(int station) {
  if (station < 1 || station > nb_stations) {
    throw std::out_of_range("station " + std::to_string(station));
  }
  return station > nb_hotes ? routeur_de_l_interface(station).routeur : 0;
}

int reseau_de_l_hote(int hote) {
  verifier_hote(hote);
  return reseau_de_la_station(hote);
}

bool trame_pour_hote(const Global& g, int hote) {
  verifier_hote(hote);
  return g.trame_attendue[hote];
}

bool trame_pour_routeur(const Global& g, int routeur) {
  const ProfilRouteur& profil = profil_routeur(routeur);
  return g.trame_attendue[profil.interface_gauche] || g.trame_attendue[profil.interface_droite];
}

std::uint8_t premier_saut(const Global& g) {
  const exercice& ex = g.exercice_en_cours();
  if (g.nb_routeurs == 0) return ex.destination;
  return recepteur_saut(ex.source, ex.destination, g.nb_sauts);
}

bool emettre_hote(Global& g, int hote) {
  const exercice& ex = g.exercice_en_cours();
  if (hote != ex.source) {
    throw std::logic_error("seul l'hote source emet : " + std::to_string(hote));
  }
  const std::uint8_t premier = premier_saut(g);
  const std::string& mac_premier = g.table_mac[premier];
  const AdressesHote& grille = g.adresses[hote];

  // Destination before source, network layer before MAC layer; the message
  // never says which cell is wrong.
  const bool juste = grille.cellule(1, 1) == g.table_ip[ex.destination] &&
                     grille.cellule(1, 2) == mac_premier &&
                     grille.cellule(2, 1) == g.table_ip[ex.source] &&
                     grille.cellule(2, 2) == g.table_mac[ex.source];
  if (!juste) {
    compter_erreur(g, EtapeExercice::adresses_source, "Au moins une adresse est incorrecte");
    return false;
  }

  g.trame_attendue[premier] = true;
  // Straight to a host (both on network 2): group 0, which no one reads.
  const int groupe = g.nb_routeurs == 0 ? 0 : groupe_trame(premier);
  g.champs_trame[5 * groupe] = g.controle_mac;
  g.champs_trame[5 * groupe + 1] = g.type_trame;
  g.champs_trame[5 * groupe + 2] = g.table_mac[ex.source];
  g.champs_trame[5 * groupe + 3] = mac_premier;
  g.ecran->tracer_segment(reseau_de_l_hote(hote));
  return true;
}

bool accepter_trame_hote(Global& g, int hote) {
  if (trame_pour_hote(g, hote)) return true;
  compter_erreur(g, EtapeExercice::reception_sans_trame, "Il n'est pas destinataire d'une trame !");
  return false;
}
