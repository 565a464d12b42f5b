#include "stations.h"

#include <stdexcept>
#include <string>

namespace {

constexpr std::array<int, nb_stations> reseaux = {1, 2, 2, 3, 1, 2, 2, 3};

constexpr std::array<std::array<int, 7>, nb_caches> lignes_caches = {{
    {1, 5},                           // Host 1
    {2, 3, 6, 7},                     // Host 2
    {3, 2, 6, 7},                     // Host 3
    {4, 8, station_dns},              // Host 4
    {5, 6, 7, 1, 2, 3},               // Routeur 1
    {7, 8, 6, 2, 3, 4, station_dns},  // Routeur 2
}};

constexpr std::array<ProfilHote, nb_hotes> profils_hotes{{
    {
        .hote = 1,
        .cache = 1,
        .fonction = "",
        .passerelle = 5,
        .serveur_dns = 3,
        .seconde_passerelle = false,
        .prefixe_legende = "Host 1      . Question= ",
        .ordre_cache_sens_seul = true,
        .proprietes_tcpip = true,
        .fichier_inetcfg = false,
        .console_active_a_la_creation = false,
        .reste_ouverte = false,
    },
    {
        .hote = 2,
        .cache = 2,
        .fonction = "",
        .passerelle = 6,
        .serveur_dns = 3,
        .seconde_passerelle = true,
        .prefixe_legende = "Host 2      . Question= ",
        .ordre_cache_sens_seul = false,
        .proprietes_tcpip = true,
        .fichier_inetcfg = false,
        .console_active_a_la_creation = false,
        .reste_ouverte = false,
    },
    {
        .hote = 3,
        .cache = 3,
        .fonction = "Serveur",
        .passerelle = 6,
        .serveur_dns = 3,
        .seconde_passerelle = false,
        .prefixe_legende = "Serveur     . Question= ",
        .ordre_cache_sens_seul = false,
        .proprietes_tcpip = false,
        .fichier_inetcfg = true,
        .console_active_a_la_creation = true,
        .reste_ouverte = true,
    },
    {
        .hote = 4,
        .cache = 4,
        .fonction = "",
        .passerelle = 8,
        .serveur_dns = station_dns,
        .seconde_passerelle = false,
        .prefixe_legende = "Host 4      . Question= ",
        .ordre_cache_sens_seul = false,
        .proprietes_tcpip = true,
        .fichier_inetcfg = false,
        .console_active_a_la_creation = false,
        .reste_ouverte = false,
    },
}};

constexpr std::array<ProfilRouteur, nb_routeurs_reseau> profils_routeurs{{
    {
        .routeur = 1,
        .cache = 5,
        .nom = "Routeur 1",
        .interface_gauche = 5,
        .interface_droite = 6,
        .interface_vers_l_autre = 6,
        .autre_routeur = 2,
        .prefixe_legende = "Routeur 1        . Question= ",
        .invite = "Routeur1>",
        .comptage_emission = ComptageEmission::un_par_message_de_couche,
        .table_routage_garde_total_mac = true,
        .tout_copier_transport_invalide_ip = false,
        .double_clic_transport_copie = false,
        .tables_actives_a_la_creation = false,
    },
    {
        .routeur = 2,
        .cache = 6,
        .nom = "Routeur 2",
        .interface_gauche = 7,
        .interface_droite = 8,
        .interface_vers_l_autre = 7,
        .autre_routeur = 1,
        .prefixe_legende = "Routeur 2        . Question= ",
        .invite = "Routeur2>",
        .comptage_emission = ComptageEmission::total_avant_messages,
        .table_routage_garde_total_mac = false,
        .tout_copier_transport_invalide_ip = true,
        .double_clic_transport_copie = true,
        .tables_actives_a_la_creation = true,
    },
}};

// Every host and router has its row, in order, and its interfaces follow
// the hosts' indexes, left then right.
constexpr bool rangees_en_ordre() {
  for (std::size_t k = 0; k < profils_hotes.size(); ++k) {
    if (profils_hotes[k].hote != static_cast<int>(k) + 1) return false;
    if (profils_hotes[k].cache != static_cast<int>(k) + 1) return false;
  }
  for (std::size_t k = 0; k < profils_routeurs.size(); ++k) {
    const ProfilRouteur& r = profils_routeurs[k];
    if (r.routeur != static_cast<int>(k) + 1 || r.cache != nb_hotes + r.routeur) return false;
    if (r.interface_gauche != nb_hotes + 2 * r.routeur - 1) return false;
    if (r.interface_droite != r.interface_gauche + 1) return false;
  }
  return true;
}
static_assert(rangees_en_ordre());

}  // namespace

int reseau_de_la_station(int station) {
  if (station < 1 || station > nb_stations) {
    throw std::out_of_range("station " + std::to_string(station));
  }
  return reseaux[static_cast<std::size_t>(station - 1)];
}

const std::array<int, 7>& lignes_arp(int cache) {
  if (cache < 1 || cache > nb_caches) throw std::out_of_range("cache " + std::to_string(cache));
  return lignes_caches[static_cast<std::size_t>(cache - 1)];
}

int taille_cache(int cache) {
  int n = 0;
  for (const int station : lignes_arp(cache)) {
    if (station == 0) break;
    ++n;
  }
  return n;
}

void verifier_hote(int hote) {
  if (hote < 1 || hote > static_cast<int>(profils_hotes.size())) {
    throw std::out_of_range("hote " + std::to_string(hote));
  }
}

void verifier_routeur(int routeur) {
  if (routeur < 1 || routeur > static_cast<int>(profils_routeurs.size())) {
    throw std::out_of_range("routeur " + std::to_string(routeur));
  }
}

const ProfilHote& profil_hote(int hote) {
  verifier_hote(hote);
  return profils_hotes[static_cast<std::size_t>(hote - 1)];
}

const ProfilRouteur& profil_routeur(int routeur) {
  verifier_routeur(routeur);
  return profils_routeurs[static_cast<std::size_t>(routeur - 1)];
}

const ProfilRouteur& routeur_de_l_interface(int station) {
  for (const ProfilRouteur& profil : profils_routeurs) {
    if (station == profil.interface_gauche || station == profil.interface_droite) return profil;
  }
  throw std::out_of_range("interface de routeur " + std::to_string(station));
}

std::string nom_station(const Global& g, int station) {
  if (station >= 1 && station <= nb_hotes) {
    const std::string fonction = profil_hote(station).fonction;
    const std::string& nom = g.noms_stations[station];
    return fonction.empty() ? nom : fonction + " (" + nom + ")";
  }
  const ProfilRouteur& routeur = routeur_de_l_interface(station);
  return std::string(routeur.nom) + (station == routeur.interface_gauche ? " gauche" : " droite");
}
