// A model ready for an exercise: the topology of the default settings
// (classes C, B, A and the default MAC addresses), the recording screen, a
// generator that plays chosen draws and a fixed clock; and the moves of a
// student who answers every station correctly, made through the model's
// own copy and computation operations.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "model/generation.h"
#include "model/global.h"
#include "model/passage.h"
#include "model/routeur.h"
#include "tests/modele/doubles.h"

// The topology that start-up builds from an empty settings file.
inline void topologie_par_defaut(Global& g) {
  g.prefixe_reseau1 = "192.168.101";
  g.prefixe_reseau2 = "172.020";
  g.prefixe_reseau3 = "010";
  g.masque_reseau1 = "255.255.255.000";
  g.masque_reseau2 = "255.255.000.000";
  g.masque_reseau3 = "255.000.000.000";
  const char* ip[] = {"192.168.101.111", "172.020.150.122", "172.020.127.033", "010.105.074.144",
                      "192.168.101.205", "172.020.121.206", "172.020.111.207", "010.005.147.208"};
  const char* mac[] = {"00-C0-B0-69-16-BA", "00-C0-B0-08-31-A7", "00-10-2B-88-00-46",
                       "00-00-48-24-E5-9C", "00-AA-00-95-A0-58", "00-AA-00-95-A0-59",
                       "00-35-8A-96-01-42", "00-35-8A-96-01-43"};
  for (int station = 1; station <= 8; ++station) {
    g.table_ip[station] = ip[station - 1];
    g.table_mac[station] = mac[station - 1];
  }
  const EntreeArp dns{"00-35-8A-06-33-EE", "010.005.147.026"};
  for (int hote = 1; hote <= 4; ++hote) g.noms_stations[hote] = "Host " + std::to_string(hote);
  g.passerelle_hote[1] = 5;
  g.passerelle_hote[2] = 6;
  g.passerelle_hote[3] = 6;
  g.passerelle_hote[4] = 8;
  g.dns_hote[1] = g.dns_hote[2] = g.dns_hote[3] = g.table_ip[3];
  g.dns_hote[4] = dns.ip;

  auto cache = [&](int numero, std::initializer_list<int> stations) {
    int ligne = 1;
    for (int station : stations) {
      g.caches_arp[numero][ligne++] =
          station == 0 ? dns : EntreeArp{g.table_mac[station], g.table_ip[station]};
    }
  };
  cache(1, {1, 5});
  cache(2, {2, 3, 6, 7});
  cache(3, {3, 2, 6, 7});
  cache(4, {4, 8, 0});
  cache(5, {5, 6, 7, 1, 2, 3});
  cache(6, {7, 8, 6, 2, 3, 4, 0});

  g.tables_routage[1][1] = {g.prefixe_reseau1, "Direct (gauche)", "0"};
  g.tables_routage[1][2] = {g.prefixe_reseau2, "Direct (droite)", "0"};
  g.tables_routage[1][3] = {"000.000.000.000", g.table_ip[7], "1"};
  g.tables_routage[2][1] = {g.prefixe_reseau2, "Direct (gauche)", "0"};
  g.tables_routage[2][2] = {g.prefixe_reseau1, g.table_ip[6], "1"};
  g.tables_routage[2][3] = {g.prefixe_reseau3, "Direct (droite)", "0"};
}

// The MAC address that a station's ARP cache gives for an IP address; a
// missing entry means the student could not find it (a test fault).
inline std::string mac_en_cache(const Global& g, int cache, const std::string& ip) {
  for (const EntreeArp& entree : g.caches_arp[cache]) {
    if (!ip.empty() && entree.ip == ip) return entree.mac;
  }
  throw std::logic_error("adresse absente du cache " + std::to_string(cache) + " : " + ip);
}

// The source host's four answers, found where the student finds them:
// the destination in the question, the rest in the host's ARP cache.
inline void remplir_adresses(Global& g) {
  const exercice& ex = g.exercice_en_cours();
  AdressesHote& grille = g.adresses[ex.source];
  grille.cellule(1, 1) = g.texte_question.substr(g.commande_question.size());
  grille.cellule(1, 2) = mac_en_cache(g, ex.source, g.table_ip[premier_saut(g)]);
  grille.cellule(2, 1) = g.caches_arp[ex.source][1].ip;
  grille.cellule(2, 2) = g.caches_arp[ex.source][1].mac;
}

// The frame to forward at `routeur`, built as a student who knows the
// rules: every layer copied, the next hop's MAC addresses taken from the
// router's ARP cache, then the time-to-live, the IP check value and the
// MAC check value computed in that order.
inline void construire_trame(Global& g, int routeur) {
  const exercice& ex = g.exercice_en_cours();
  const int emetteur = emetteur_saut(ex.source, ex.destination, g.nb_sauts);
  const int recepteur = recepteur_saut(ex.source, ex.destination, g.nb_sauts);
  const int cache = 4 + routeur;
  tout_copier(g, routeur, Couche::application);
  tout_copier(g, routeur, Couche::transport);
  tout_copier(g, routeur, Couche::ip);
  copier_valeur_recue(g, routeur, Couche::mac, 1, 1);
  copier_depuis_tables(g, routeur, mac_en_cache(g, cache, g.table_ip[emetteur]), Couche::mac, 2,
                       false);
  copier_depuis_tables(g, routeur, mac_en_cache(g, cache, g.table_ip[recepteur]), Couche::mac, 3,
                       false);
  calculer_ip(g, routeur, 3);
  calculer_ip(g, routeur, 5);
  calculer_mac(g, routeur, 0);
}

// One exercise played right through every station, from the source's
// emission to the destination's reception; false if any station refused.
inline bool jouer_exercice(Global& g) {
  remplir_adresses(g);
  if (!emettre_hote(g, g.exercice_en_cours().source)) return false;
  // At most two routers; a router that forwards clears its own flags, so
  // the frame waits at one router at a time.
  for (int passage = 0; passage < 2; ++passage) {
    const int routeur = trame_pour_routeur(g, 1) ? 1 : trame_pour_routeur(g, 2) ? 2 : 0;
    if (routeur == 0) break;
    if (!recevoir_trame(g, routeur)) return false;
    construire_trame(g, routeur);
    if (!emettre_routeur(g, routeur)) return false;
  }
  return accepter_trame_hote(g, g.exercice_en_cours().destination);
}

struct ModeleEssai {
  Global g;
  EcranEnregistre ecran;
  AleatoireFixe aleatoire;
  HorlogeFixe horloge;

  ModeleEssai() {
    g.ecran = &ecran;
    g.aleatoire = &aleatoire;
    g.horloge = &horloge;
    topologie_par_defaut(g);
  }
  // The services are members: a copy would point at the original's.
  ModeleEssai(const ModeleEssai&) = delete;
  ModeleEssai& operator=(const ModeleEssai&) = delete;

  // Starts the listed exercise (source, destination, question) as the next
  // one of the list, with the draws that fix its values: time-to-live
  // 155 + `ttl`, source port 3000 + `port`, transport check `haut`, `bas`.
  void commencer(int source, int destination, int question, int ttl = 45, int port = 3699,
                 int haut = 0x0123, int bas = 0x7F57) {
    if (g.nb_exercices >= 20) throw std::logic_error("liste pleine");
    ++g.nb_exercices;
    g.liste_exercices[g.nb_exercices] = {static_cast<std::uint8_t>(source),
                                         static_cast<std::uint8_t>(destination),
                                         static_cast<std::uint8_t>(question)};
    g.exercice_courant = static_cast<std::uint8_t>(g.nb_exercices - 1);
    aleatoire.entiers = {ttl, port, haut, bas};
    nouvel_exercice(g);
  }

  void remplir_adresses() { ::remplir_adresses(g); }
  void construire_trame(int routeur) { ::construire_trame(g, routeur); }
};
