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

using Chemin = std::array<Saut, nb_sauts_max>;

// The path from host `source` to host `destination`, hops 0.. in order,
// {0, 0} past the last one: straight to the destination on one network;
// else along the line of networks toward the destination's, each router
// taking the frame on its interface on the way in and sending it from its
// other one. A host "to itself" names only itself at hop 0. From Host 2 or
// the server toward Host 4 the frame thus goes straight to the left
// interface of Routeur 2 (7), not to their default gateway (6).
Chemin chemin(int source, int destination) {
  if (source < 1 || source > nb_hotes || destination < 1 || destination > nb_hotes) {
    throw std::out_of_range("chemin " + std::to_string(source) + " vers " +
                            std::to_string(destination));
  }
  const int depart = reseau_de_la_station(source);
  const int arrivee = reseau_de_la_station(destination);
  const bool vers_la_droite = arrivee > depart;
  Chemin chemin{};
  std::size_t saut = 0;
  int emetteur = source;
  for (int reseau = depart; reseau != arrivee; reseau += vers_la_droite ? 1 : -1) {
    const ProfilRouteur& routeur = profil_routeur(vers_la_droite ? reseau : reseau - 1);
    const Cote entree = vers_la_droite ? Cote::gauche : Cote::droite;
    const Cote sortie = vers_la_droite ? Cote::droite : Cote::gauche;
    chemin.at(saut++) = {static_cast<std::uint8_t>(emetteur),
                         static_cast<std::uint8_t>(routeur.interface_vers(entree))};
    emetteur = routeur.interface_vers(sortie);
  }
  chemin.at(saut) = {static_cast<std::uint8_t>(emetteur), static_cast<std::uint8_t>(destination)};
  return chemin;
}

Saut saut_du_chemin(int source, int destination, int saut) {
  const Chemin sauts = chemin(source, destination);
  if (saut < 0 || saut >= static_cast<int>(sauts.size())) {
    throw std::out_of_range("saut " + std::to_string(saut));
  }
  return sauts[static_cast<std::size_t>(saut)];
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
  return g.trame_attendue[profil.interface_gauche()] || g.trame_attendue[profil.interface_droite()];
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
