/*
 * Holds the rows of every host, router and ARP cache, and proves at compile time that they agree
 * with the counts of global.h and with each other. The checks require each host to sit on a
 * network with its gateway on that same network, each cache to list only stations on its own
 * networks with no repeats, and each routing table to cover every network. reseau_de is the one
 * station-to-network rule used by both the checks and reseau_de_la_station. The exported lookups
 * check their argument, throw std::out_of_range outside the range, and then index these rows.
 */
#include "stations.h"

#include <stdexcept>
#include <string>

namespace {

// Router interfaces by their router, so that the rows keep their meaning
// whatever the number of hosts before them (5, 6, 7, 8 today).
constexpr int g1 = gauche_du_routeur(1), d1 = droite_du_routeur(1);
// With four hosts these are stations 5 and 6 for Routeur 1 and 7 and 8 for Routeur 2.
constexpr int g2 = gauche_du_routeur(2), d2 = droite_du_routeur(2);

// Aggregate initialisation pads each row with zeros past its last entry, so Host 1's {1, g1}
// becomes {1, 5, 0, 0, 0, 0, 0} when there are four hosts.
constexpr std::array<std::array<int, nb_lignes_arp>, nb_caches> lignes_caches = {{
    {1, g1},                             // Host 1
    {2, 3, d1, g2},                      // Host 2
    {3, 2, d1, g2},                      // Host 3
    {4, d2, station_dns},                // Host 4
    {g1, d1, g2, 1, 2, 3},               // Routeur 1
    {g2, d2, d1, 2, 3, 4, station_dns},  // Routeur 2
}};

// Designated initialisers must follow ProfilHote's field order. Host 4 alone names station_dns as
// its DNS server; the others name the server, host 3.
constexpr std::array<ProfilHote, nb_hotes> profils_hotes{{
    {
        .hote = 1,
        .cache = 1,
        .reseau = 1,
        .fonction = "",
        .passerelle = g1,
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
        .reseau = 2,
        .fonction = "",
        .passerelle = d1,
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
        .reseau = 2,
        .fonction = "Serveur",
        .passerelle = d1,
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
        .reseau = 3,
        .fonction = "",
        .passerelle = d2,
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

// Routeur 1 lists networks 1 and 2 and reaches network 3 only through its default route to the
// right. Routeur 2 lists all three networks and has no default route.
constexpr std::array<ProfilRouteur, nb_routeurs_reseau> profils_routeurs{{
    {
        .routeur = 1,
        .cache = nb_hotes + 1,
        .nom = "Routeur 1",
        .routes = {LigneRoutage::vers(1), LigneRoutage::vers(2),
                   LigneRoutage::par_defaut(Cote::droite)},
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
        .cache = nb_hotes + 2,
        .nom = "Routeur 2",
        .routes = {LigneRoutage::vers(2), LigneRoutage::vers(1), LigneRoutage::vers(3)},
        .prefixe_legende = "Routeur 2        . Question= ",
        .invite = "Routeur2>",
        .comptage_emission = ComptageEmission::total_avant_messages,
        .table_routage_garde_total_mac = false,
        .tout_copier_transport_invalide_ip = true,
        .double_clic_transport_copie = true,
        .tables_actives_a_la_creation = true,
    },
}};

// The network of station 1..nb_stations, or of the DNS station; 0 for
// any other number.
constexpr int reseau_de(int station) {
  if (station >= 1 && station <= nb_hotes)
    return profils_hotes[static_cast<std::size_t>(station - 1)].reseau;
  // Stations 5 and 6 give router (5 - 4 + 1) / 2 = 1, and stations 7 and 8 give router 2. A left
  // interface sits on its router's network and a right one on the next, so station 6 is on network
  // 2 and station 8 on network 3.
  if (station > nb_hotes && station <= nb_stations) {
    const int routeur = (station - nb_hotes + 1) / 2;
    return station == profils_routeurs[static_cast<std::size_t>(routeur - 1)].interface_gauche()
               ? routeur
               : routeur + 1;
  }
  // station_dns, just past the last station, maps to reseau_dns. Any other number gives 0, which
  // the checks below read as "on no network".
  return station == station_dns ? reseau_dns : 0;
}

// Every host and router has its row, in order, each host on a network and
// its gateway a router's interface on it.
constexpr bool rangees_en_ordre() {
  // Row k must be host k + 1 with the cache of the same number. Its gateway must be a router
  // interface (above nb_hotes) on its own network. Its DNS server only needs to be on some
  // network, not necessarily the host's own.
  for (std::size_t k = 0; k < profils_hotes.size(); ++k) {
    const ProfilHote& h = profils_hotes[k];
    if (h.hote != static_cast<int>(k) + 1 || h.cache != h.hote) return false;
    if (h.reseau < 1 || h.reseau > nb_reseaux) return false;
    if (h.passerelle <= nb_hotes || reseau_de(h.passerelle) != h.reseau) return false;
    if (reseau_de(h.serveur_dns) == 0) return false;
  }
  // A router's cache is numbered after all the hosts' caches, so Routeur 2 uses cache nb_hotes +
  // 2.
  for (std::size_t k = 0; k < profils_routeurs.size(); ++k) {
    const ProfilRouteur& r = profils_routeurs[k];
    if (r.routeur != static_cast<int>(k) + 1 || r.cache != nb_hotes + r.routeur) return false;
  }
  return true;
}
static_assert(rangees_en_ordre(), "a host or router row is missing, out of order or wrong");

// Each cache starts with its own station (a router's with both its
// interfaces), lists only stations on its own networks, each once, and no
// cache is longer than `nb_lignes_arp`, the longest as long.
constexpr bool caches_complets() {
  int plus_longue = 0;
  for (int cache = 1; cache <= nb_caches; ++cache) {
    const auto& lignes = lignes_caches[static_cast<std::size_t>(cache - 1)];
    const bool routeur = cache > nb_hotes;
    const ProfilRouteur* r =
        routeur ? &profils_routeurs[static_cast<std::size_t>(cache - nb_hotes - 1)] : nullptr;
    // For a host, propre is its own station; for a router, it is the left interface, and the right
    // interface must come second, so Routeur 2's row must start {7, 8}.
    const int propre = routeur ? r->interface_gauche() : cache;
    if (lignes[0] != propre || (routeur && lignes[1] != r->interface_droite())) return false;
    int n = 0;
    // Counting stops at the first 0 or at nb_lignes_arp. Each listed station must map to a
    // network: for a router, network r or r + 1; for a host, the network of the host itself. The
    // inner loop rejects any repeat.
    while (n < nb_lignes_arp && lignes[static_cast<std::size_t>(n)] != 0) {
      const int station = lignes[static_cast<std::size_t>(n)];
      const int reseau = reseau_de(station);
      const bool sur_le_sien =
          routeur ? reseau == r->routeur || reseau == r->routeur + 1 : reseau == reseau_de(propre);
      if (reseau == 0 || !sur_le_sien) return false;
      for (int avant = 0; avant < n; ++avant) {
        if (lignes[static_cast<std::size_t>(avant)] == station) return false;
      }
      ++n;
    }
    // Only zeros may follow the first zero, which is what lets taille_cache count entries by
    // stopping at it.
    for (int reste = n; reste < nb_lignes_arp; ++reste) {
      if (lignes[static_cast<std::size_t>(reste)] != 0) return false;
    }
    if (n > plus_longue) plus_longue = n;
  }
  // The longest cache must fill nb_lignes_arp exactly, so the constant is neither too short nor
  // larger than needed; Routeur 2's seven entries set it to 7.
  return plus_longue == nb_lignes_arp;
}
static_assert(caches_complets(),
              "an ARP cache row is missing or wrong, or nb_lignes_arp (model/global.h) is not the "
              "length of the longest cache");

// Each routing table names each network once, its own two among them, and
// leaves a network out only where its default route leads toward it,
// through a neighbour router that exists.
constexpr bool tables_completes() {
  for (const ProfilRouteur& r : profils_routeurs) {
    std::array<int, nb_reseaux + 1> vus{};
    Cote defaut = Cote::aucun;
    for (const LigneRoutage& ligne : r.routes) {
      // A default route (network 0) must name a side, appear at most once, and lead to a neighbour
      // router. A default to the left from Routeur 1, or to the right from the last router, is
      // refused.
      if (ligne.reseau == 0) {
        if (ligne.defaut_vers == Cote::aucun || defaut != Cote::aucun) return false;
        if (ligne.defaut_vers == Cote::gauche ? r.routeur == 1 : r.routeur == nb_routeurs_reseau) {
          return false;
        }
        defaut = ligne.defaut_vers;
      } else {
        if (ligne.reseau < 1 || ligne.reseau > nb_reseaux) return false;
        if (ligne.defaut_vers != Cote::aucun) return false;
        // Post-increment: a network seen before already has a non-zero count, so the row fails as
        // a duplicate.
        if (vus[static_cast<std::size_t>(ligne.reseau)]++ != 0) return false;
      }
    }
    // A network missing from the table passes only if it is not one of the router's own and lies
    // beyond its default side. Routeur 1, whose default leads right, may omit network 3 (3 > 1 +
    // 1) but never network 2.
    for (int reseau = 1; reseau <= nb_reseaux; ++reseau) {
      if (vus[static_cast<std::size_t>(reseau)] != 0) continue;
      const bool propre = reseau == r.routeur || reseau == r.routeur + 1;
      const bool par_le_defaut = defaut == Cote::gauche   ? reseau < r.routeur
                                 : defaut == Cote::droite ? reseau > r.routeur + 1
                                                          : false;
      if (propre || !par_le_defaut) return false;
    }
  }
  return true;
}
static_assert(tables_completes(), "a routing table row is missing or wrong");

}  // namespace

// station_dns lies outside 1..nb_stations, so this throws for it even though reseau_de alone maps
// it to network 3.
int reseau_de_la_station(int station) {
  if (station < 1 || station > nb_stations) {
    throw std::out_of_range("station " + std::to_string(station));
  }
  return reseau_de(station);
}

const std::array<int, nb_lignes_arp>& lignes_arp(int cache) {
  if (cache < 1 || cache > nb_caches) throw std::out_of_range("cache " + std::to_string(cache));
  return lignes_caches[static_cast<std::size_t>(cache - 1)];
}

// Counting stops at the first 0, or at the end for a full cache; caches_complets guarantees that
// zeros only trail. Routeur 1's cache gives 6.
int taille_cache(int cache) {
  int n = 0;
  for (const int station : lignes_arp(cache)) {
    if (station == 0) break;
    ++n;
  }
  return n;
}

// The bounds come from the table sizes, so they follow nb_hotes and nb_routeurs_reseau.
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

// Uses the same (station - nb_hotes + 1) / 2 mapping as reseau_de, so stations 7 and 8 give
// Routeur 2.
const ProfilRouteur& routeur_de_l_interface(int station) {
  if (station <= nb_hotes || station > nb_stations) {
    throw std::out_of_range("interface de routeur " + std::to_string(station));
  }
  return profil_routeur((station - nb_hotes + 1) / 2);
}

// A host gets the name stored at its own index in g.noms_stations, with its function in front when
// it has one, so host 3 becomes "Serveur (" + name + ")". Any other number goes through
// routeur_de_l_interface, which throws outside the interface stations.
std::string nom_station(const Global& g, int station) {
  if (station >= 1 && station <= nb_hotes) {
    const std::string fonction = profil_hote(station).fonction;
    const std::string& nom = g.noms_stations[station];
    return fonction.empty() ? nom : fonction + " (" + nom + ")";
  }
  const ProfilRouteur& routeur = routeur_de_l_interface(station);
  // The router's name plus " gauche" for its left interface, otherwise " droite": station 6 gives
  // "Routeur 1 droite".
  return std::string(routeur.nom) + (station == routeur.interface_gauche() ? " gauche" : " droite");
}
