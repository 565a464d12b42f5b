// The stations of the internetwork, one row each: where a station lies and
// how the twin stations (four hosts, two routers) differ in behaviour. The
// rules read these rows; the windows read them for what they enable and
// show. A fifth host would be one more row here.
#pragma once

#include <array>

#include "global.h"

// Network (1..3) that station 1..8 lies on: Host 1 and the left interface
// of Routeur 1 on network 1; Hosts 2, 3 and the interfaces that face each
// other on network 2; Host 4 and the right interface of Routeur 2 on
// network 3.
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

// The DNS station of network 3: in Host 4's ARP cache and in Routeur 2's,
// not on the diagram.
constexpr int station_dns = nb_stations + 1;

// Rows of ARP cache 1..6 (hosts 1..4, Routeur 1, Routeur 2): the stations
// whose (MAC, IP) pair each row holds, in order, each cache starting with
// its own station (a router's with its own interfaces); 0 past its last
// entry.
const std::array<int, 7>& lignes_arp(int cache);

// Number of entries of ARP cache 1..6: its rows before the first 0.
int taille_cache(int cache);

struct ProfilHote {
  int hote;   // station index, also the host number
  int cache;  // its ARP cache in `caches_arp`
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
  // Said after its name in the teacher's report on an exercise file.
  const char* mention_rapport;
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

struct ProfilRouteur {
  int routeur;  // 1 or 2
  int cache;    // its ARP cache in `caches_arp`
  // Its interfaces (station indexes), left and right.
  int interface_gauche;
  int interface_droite;
  // The interface that faces the other router, and that router.
  int interface_vers_l_autre;
  int autre_routeur;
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
};

// The row of router 1 or 2; any other number is a programming fault
// (std::out_of_range).
const ProfilRouteur& profil_routeur(int routeur);

// The same check without the row: throws std::out_of_range for any number
// but 1 and 2.
void verifier_routeur(int routeur);
void verifier_hote(int hote);
