// The stations of the internetwork, one row each: where a station lies and
// how the twin stations (four hosts, two routers) differ in behaviour. The
// rules read these rows; the windows read them for what they enable and
// show. Each count of model/global.h (`nb_hotes`, `nb_routeurs_reseau`,
// `nb_reseaux`) sizes the tables that follow from it, and the compiler
// checks the rows against them (model/stations.cpp, model/schema.cpp,
// ui/hosts/description_hote.cpp, ui/main/demarrage.cpp).
//
// What a fifth host takes, all of it:
// - model/global.h: `nb_hotes` 5. The routers' interfaces then become
//   stations 6..9 by themselves (every table names them by their router:
//   `gauche_du_routeur`, `droite_du_routeur`); the paths, the routing rows,
//   the exercise file's host digits and the checker's « de 1 à 5 » follow;
//   `nb_lignes_arp` grows if a cache becomes longer than 7 rows;
// - model/stations.cpp: its row `ProfilHote` (network, gateway, DNS server,
//   behaviour), its ARP cache's row after the other hosts' (the routers'
//   caches are numbered after the hosts' by themselves), and its entry in
//   the caches of the stations on its network;
// - model/parametres.cpp: its host part and its MAC key ("Machine5"), in
//   station order, after the other hosts and before the routers;
// - model/schema.cpp: its place on the diagram, after the other hosts;
// - ui/hosts/description_hote.cpp: its window's row (object names, texts);
// - ui/main/demarrage.cpp: its place in the order the windows are built.
// Each of these is a row in a table sized from the counts, checked by a
// static_assert beside it: the build refuses a fifth host until each of its
// own rows is there (its entries in the other caches are a choice the
// compiler cannot check). Nothing else of the program names a host by its
// number; the tests' tables of expected values name today's four.
//
// A third router would take, besides its rows here, in those files and in
// ui/routers/differences_routeur.cpp, a fourth network (`nb_reseaux`
// follows from `nb_routeurs_reseau`) with its class key and prefixes in
// model/parametres.cpp and its line on the diagram, and the forwarding of
// model/routeur.cpp, which hands the frame to "the other router" and
// refuses a third hop (a static_assert below says so).
#pragma once

#include <array>
#include <string>

#include "global.h"

// Network (1..3) that station 1..8 lies on: a host's is in its row, a
// router's left interface is on the network of its number, its right one on
// the next (Host 1 and the left interface of Routeur 1 on network 1; Hosts
// 2, 3 and the interfaces that face each other on network 2; Host 4 and the
// right interface of Routeur 2 on network 3).
int reseau_de_la_station(int station);

// A station window: one of the hosts (1..4, 3 is the server) or one of the
// routers (1, 2). The diagram, the window that opens a station and the
// start-up's order of creation all name a station this way.
enum class GenreStation { hote, routeur };
struct Station {
  GenreStation genre;
  int numero;

  static constexpr Station de_l_hote(int hote) { return {GenreStation::hote, hote}; }
  static constexpr Station du_routeur(int routeur) { return {GenreStation::routeur, routeur}; }
  friend constexpr bool operator==(const Station&, const Station&) = default;
};

// The station indexes of router `routeur`'s interfaces, left and right:
// after the hosts, two per router in the routers' order.
constexpr int gauche_du_routeur(int routeur) {
  return nb_hotes + 2 * routeur - 1;
}
constexpr int droite_du_routeur(int routeur) {
  return nb_hotes + 2 * routeur;
}

// The DNS station of network 3: in Host 4's ARP cache and in Routeur 2's,
// not on the diagram.
constexpr int station_dns = nb_stations + 1;

// The network of the DNS station.
constexpr int reseau_dns = 3;

// Rows of ARP cache 1..6 (hosts 1..4, Routeur 1, Routeur 2): the stations
// whose (MAC, IP) pair each row holds, in order, each cache starting with
// its own station (a router's with its own interfaces); 0 past its last
// entry.
const std::array<int, nb_lignes_arp>& lignes_arp(int cache);

// Number of entries of ARP cache 1..6: its rows before the first 0.
int taille_cache(int cache);

struct ProfilHote {
  int hote;    // station index, also the host number
  int cache;   // its ARP cache in `caches_arp`
  int reseau;  // the network it lies on
  // What it is besides a host, before its name where it is named
  // ("Serveur (Host 3)"); empty for a plain host.
  const char* fonction;
  // Its default gateway (a router interface on its network).
  int passerelle;
  // Its DNS server: the server (host 3), or the DNS station of network 3.
  int serveur_dns;
  // Whether it also knows a second gateway, the station after its default
  // one (the properties dialog shows it).
  bool seconde_passerelle;
  // The caption of its window during an exercise, before the question line.
  const char* prefixe_legende;
  // How its cache rows are ordered at each activation: only the direction
  // drawn (its first entry, or its second read backwards), instead of a
  // random first entry and a random direction.
  bool ordre_cache_sens_seul;
  // Its "Réseau" button opens the TCP/IP properties dialog.
  bool proprietes_tcpip;
  // Its console has a second page, the configuration file "Inetcfg".
  bool fichier_inetcfg;
  // Its console takes double clicks from creation on, not only once an
  // exercise has shown its question there.
  bool console_active_a_la_creation;
  // Its window stays open when a new exercise starts.
  bool reste_ouverte;
};

// The row of host 1..4; any other number is a programming fault.
const ProfilHote& profil_hote(int hote);

// How "Emettre" at a router counts the errors it reports.
enum class ComptageEmission {
  // One error per layer message, each counted as it is shown; the label is
  // refreshed after the report.
  un_par_message_de_couche,
  // Every error found, counted at once and shown on the label before the
  // report.
  total_avant_messages,
};

// A side of a router: its left interface, on the network of its number, or
// its right one, on the next network.
enum class Cote { aucun, gauche, droite };

// A row of a router's routing table as its router's row describes it; the
// values follow from the topology (model/parametres.cpp). A network's row
// names it bare, with "Direct (gauche)" or "Direct (droite)" and the metric
// "0" when the network is one of the router's own, or else the address of
// the neighbour router's interface toward it and the routers crossed as
// metric. The default route names "000.000.000.000", the neighbour router's
// interface on side `defaut_vers` and the metric "1".
struct LigneRoutage {
  int reseau = 0;                  // 1..nb_reseaux; 0 for the default route
  Cote defaut_vers = Cote::aucun;  // the default route's side

  static constexpr LigneRoutage vers(int reseau) { return {reseau, Cote::aucun}; }
  static constexpr LigneRoutage par_defaut(Cote cote) { return {0, cote}; }
};

struct ProfilRouteur {
  int routeur;  // 1 or 2
  int cache;    // its ARP cache in `caches_arp`
  // Its name ("Routeur 1"): its window's caption before the first exercise,
  // and with "gauche" or "droite" the name of an interface.
  const char* nom;
  // Its routing table, one row per network, in the order shown.
  std::array<LigneRoutage, nb_reseaux> routes;
  // The caption of its window during an exercise, before the question line.
  const char* prefixe_legende;
  // The console's prompt ("Routeur1>").
  const char* invite;
  ComptageEmission comptage_emission;
  // A copy from its routing table leaves the MAC check value standing (a
  // copy from its cache never does).
  bool table_routage_garde_total_mac;
  // "Tout copier" of the transport layer also invalidates the time-to-live
  // and the IP check value.
  bool tout_copier_transport_invalide_ip;
  // A double click on the outgoing transport grid copies the whole
  // received transport layer (otherwise it only chooses the cell).
  bool double_clic_transport_copie;
  // Its cache grid, routing-table grid and "Trame reçue" button take clicks
  // from creation on, not only once a frame is received.
  bool tables_actives_a_la_creation;

  // Its interfaces (station indexes), left and right.
  constexpr int interface_gauche() const { return gauche_du_routeur(routeur); }
  constexpr int interface_droite() const { return droite_du_routeur(routeur); }
  // Its interface on side `cote`.
  constexpr int interface_vers(Cote cote) const {
    return cote == Cote::gauche ? interface_gauche() : interface_droite();
  }
  // The other router of the two, and the interface that faces it.
  static_assert(nb_routeurs_reseau == 2,
                "the forwarding (model/routeur.cpp) hands the frame to the other router: with a "
                "third one, it must follow the path instead");
  constexpr int autre_routeur() const { return nb_routeurs_reseau + 1 - routeur; }
  constexpr int interface_vers_l_autre() const {
    return interface_vers(autre_routeur() > routeur ? Cote::droite : Cote::gauche);
  }
};

// The row of router 1 or 2; any other number is a programming fault
// (std::out_of_range).
const ProfilRouteur& profil_routeur(int routeur);

// The same check without the row: throws std::out_of_range for any number
// but 1 and 2.
void verifier_routeur(int routeur);
void verifier_hote(int hote);

// The router whose interface is station `station` (5..8); any other
// station is a programming fault (std::out_of_range).
const ProfilRouteur& routeur_de_l_interface(int station);

// The name a station is shown by in the answer key and the teacher's
// report: a host by its name in the topology ("Host 2"), with what it is
// besides a host before it ("Serveur (Host 3)"), a router's interface by
// its router and side ("Routeur 1 gauche"). Windows-1252 like the names.
std::string nom_station(const Global& g, int station);
