/*
 * Turns the model's state into what the windows show: the order of an ARP cache's rows, routing
 * tables with full network addresses, router and host configuration texts, and a waiting question.
 * Most functions only read `Global`; `ordre_cache` draws from its random source and
 * `prendre_question` clears the question flag.
 */
#include "presentation.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "stations.h"

// Rows 1..n of a cache, each once, from a drawn start with a step of +1 or -1, wrapping past
// either end. With `sens_seul` and n = 3, a draw above 0.5 gives 2, 1, 3; otherwise the order is
// 1, 2, 3.
std::vector<int> ordre_cache(Global& g, int n, bool sens_seul) {
  if (n < 1) throw std::invalid_argument("cache vide");
  int debut = 1;
  int sens = 1;
  if (sens_seul) {
    // Only the direction is drawn: the first entry, or the second read
    // backwards.
    if (g.aleatoire->reel() > 0.5) {
      debut = 2;
      sens = -1;
    }
  } else {
    sens = g.aleatoire->reel() > 0.5 ? -1 : 1;
    debut = 1 + g.aleatoire->entier(n);
  }
  std::vector<int> ordre;
  ordre.reserve(static_cast<std::size_t>(n));
  // `min` keeps the start among the rows: with n = 1, a start of 2 becomes 1.
  int entree = std::min(debut, n);
  for (int ligne = 1; ligne <= n; ++ligne) {
    ordre.push_back(entree);
    entree += sens;
    if (entree > n) entree = 1;
    if (entree < 1) entree = n;
  }
  return ordre;
}

std::string completer_reseau(const std::string& reseau) {
  // The tail of ".000.000.000" from character (length - 2), counted from 1.
  static const std::string zeros = ".000.000.000";
  // "192.168.101" (11 characters) gets ".000" from index 8, and "010" gets all of ".000.000.000".
  // A value of 15 characters or more is returned unchanged.
  const std::size_t debut = reseau.size() > 3 ? reseau.size() - 3 : 0;
  return debut >= zeros.size() ? reseau : reseau + zeros.substr(debut);
}

std::vector<Route> routes_affichees(const Global& g, int routeur) {
  verifier_routeur(routeur);
  std::vector<Route> routes;
  for (const Route& route : g.tables_routage[routeur]) {
    // Only the network is completed; the gateway and cost are copied as stored.
    routes.push_back({completer_reseau(route.reseau), route.passerelle, route.cout});
  }
  return routes;
}

std::vector<std::string> lignes_show_interfaces(const Global& g, int routeur) {
  const ProfilRouteur& profil = profil_routeur(routeur);
  const int gauche = profil.interface_gauche();
  const int droite = profil.interface_droite();
  // Each interface takes the mask of the network it lies on, so the two address lines can show
  // different masks.
  return {
      std::string(profil.invite) + " Show Interfaces",
      "interface Ethernet 0",
      " ip address " + g.table_ip[gauche] + "  " + g.masque_reseau[reseau_de_la_station(gauche)],
      "interface Ethernet 1",
      " ip address " + g.table_ip[droite] + "  " + g.masque_reseau[reseau_de_la_station(droite)],
  };
}

std::vector<std::string> lignes_inetcfg(const Global& g, int hote) {
  if (!profil_hote(hote).fichier_inetcfg) {
    throw std::invalid_argument("pas de fichier Inetcfg pour l'hote " + std::to_string(hote));
  }
  return {
      "Load TcpIp forward=no",
      "Load 3c905.lan slot=1 frame=ethernet_ii name=LanIP",
      "Bind Ip to LanIP addr= " + g.table_ip[hote] +
          " mask= " + g.masque_reseau[reseau_de_la_station(hote)],
      "Load 3c905.lan slot=1 frame=ethernet_802.2 name=LanIPX",
      "Bind Ip to LanIPX net= FACE1",
  };
}

ConfigurationTcpip configuration_tcpip(const Global& g, int hote) {
  const ProfilHote& profil = profil_hote(hote);
  if (!profil.proprietes_tcpip) {
    throw std::invalid_argument("pas de proprietes TCP/IP pour l'hote " + std::to_string(hote));
  }
  ConfigurationTcpip config;
  config.ip = g.table_ip[hote];
  config.masque = g.masque_reseau[reseau_de_la_station(hote)];
  const int passerelle = g.passerelle_hote[hote];
  // `passerelle_hote` holds a station number, and `table_ip` turns it into an address.
  config.passerelle = g.table_ip[passerelle];
  // The second gateway is the station after the default one (Host 2: the
  // left interface of Routeur 2).
  if (profil.seconde_passerelle) config.passerelle2 = g.table_ip[passerelle + 1];
  config.dns = g.dns_hote[hote];
  return config;
}

std::vector<std::string> lignes_copier(const std::string& ip, const std::string& masque,
                                       const std::string& passerelle, const std::string& dns,
                                       const std::optional<std::string>& passerelle2) {
  std::vector<std::string> lignes{
      "@ IP= " + ip + "   masque =" + masque,
      "  Gateway = " + passerelle + "  DNS= " + dns,
  };
  // The third line appears only when a second gateway is given.
  if (passerelle2) lignes.push_back("  Gateway2= " + *passerelle2);
  return lignes;
}

std::optional<std::string> prendre_question(Global& g) {
  // The question is handed out once: the flag is cleared, so later calls return nothing until it
  // is set again.
  if (!g.question_a_afficher) return std::nullopt;
  g.question_a_afficher = false;
  return g.texte_question;
}
