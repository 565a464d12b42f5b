/*
 * Checks the helpers that turn the test topology into the text and values the screens show. These
 * cover the scrambled order of cache entries, cache sizes, padded network addresses, routing
 * tables, router and server configuration lines, station names, host TCP/IP fields, the lines a
 * host copies, and the question shown once per exercise. Most tests build a ModeleEssai and pass
 * its g member to the function under test. The ordre_cache cases also load its aleatoire queues
 * with scripted draws, then check that every queued draw was consumed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/presentation.h"
#include "model/stations.h"
#include "model/topologie_essai.h"

namespace {

// Each row scripts the draws: reel picks the direction, and entier, when not -1, picks the
// zero-based start, so entier 2 over 6 entries starts at entry 3 and wraps round to 1 and 2.
TEST(OrdreCache, rotation_depuis_une_entree_tiree_dans_un_sens_tire) {
  struct Cas {
    const char* nom;
    int n;
    bool sens_seul;  // the row's `ordre_cache_sens_seul`
    double reel;
    int entier;  // draw of the start entry, unused when only the direction is drawn
    std::vector<int> ordre;
  };
  // The rows pin the direction threshold: a real of 0.5 or less keeps the forward order, and one
  // above it (0.51, 0.75, 0.99) reverses it. For example, entier 1 with 0.75 over 6 entries gives
  // 2, 1, 6, 5, 4, 3.
  const Cas cas[] = {
      {"en avant depuis 3", 6, false, 0.5, 2, {3, 4, 5, 6, 1, 2}},
      {"en arriere depuis 2", 6, false, 0.75, 1, {2, 1, 6, 5, 4, 3}},
      {"en arriere depuis la derniere", 7, false, 0.99, 6, {7, 6, 5, 4, 3, 2, 1}},
      {"en avant depuis la premiere", 3, false, 0.0, 0, {1, 2, 3}},
      {"sens seul, dans l'ordre", 2, true, 0.5, -1, {1, 2}},
      {"sens seul, a l'envers", 2, true, 0.51, -1, {2, 1}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ModeleEssai m;
    m.aleatoire.reels = {c.reel};
    // A row with entier -1 queues no integer, so the empty-queue checks below show that the
    // direction-only mode draws no start.
    if (c.entier >= 0) m.aleatoire.entiers = {c.entier};
    EXPECT_EQ(ordre_cache(m.g, c.n, c.sens_seul), c.ordre);
    // The direction is drawn first, then the start; with the direction
    // alone, one real is drawn.
    EXPECT_TRUE(m.aleatoire.reels.empty());
    EXPECT_TRUE(m.aleatoire.entiers.empty());
  }
}

TEST(OrdreCache, chaque_entree_une_fois_pour_toute_graine) {
  // The program's generator replaces scripted draws, so 20 runs for each size from 1 to 7 sample
  // many starts and directions. Sorting each result and comparing it with 1..n shows that no entry
  // is repeated or missing.
  Global g;  // the program's own generator
  for (int n = 1; n <= 7; ++n) {
    for (int essai = 0; essai < 20; ++essai) {
      std::vector<int> ordre = ordre_cache(g, n, false);
      std::sort(ordre.begin(), ordre.end());
      std::vector<int> attendu(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) attendu[static_cast<std::size_t>(i)] = i + 1;
      EXPECT_EQ(ordre, attendu);
    }
  }
}

// taille_cache gives the number of filled entries: entry n must hold a MAC and, below 7, entry n +
// 1 must not. Cache 7 lies beyond the six caches and throws out_of_range.
TEST(TailleCache, entrees_remplies_de_chaque_cache) {
  ModeleEssai m;
  for (int cache = 1; cache <= 6; ++cache) {
    const int n = taille_cache(cache);
    EXPECT_FALSE(m.g.caches_arp[cache][n].mac.empty()) << cache;
    if (n < 7) {
      EXPECT_TRUE(m.g.caches_arp[cache][n + 1].mac.empty()) << cache;
    }
  }
  EXPECT_THROW(taille_cache(7), std::out_of_range);
}

// Missing groups are added as .000 until there are four, and a complete address comes back
// unchanged. An empty input still gets three groups, which leaves a leading dot.
TEST(CompleterReseau, quatre_groupes_pour_l_affichage) {
  EXPECT_EQ(completer_reseau("192.168.101"), "192.168.101.000");
  EXPECT_EQ(completer_reseau("172.020"), "172.020.000.000");
  EXPECT_EQ(completer_reseau("010"), "010.000.000.000");
  EXPECT_EQ(completer_reseau("000.000.000.000"), "000.000.000.000");
  EXPECT_EQ(completer_reseau(""), ".000.000.000");
}

// Only the network column is padded; the gateway and metric columns come out as stored, and the
// all-zero network is router 1's default route.
TEST(RoutesAffichees, reseaux_completes_le_reste_tel_quel) {
  ModeleEssai m;
  const std::vector<Route> r1 = routes_affichees(m.g, 1);
  EXPECT_EQ(r1, (std::vector<Route>{{"192.168.101.000", "Direct (gauche)", "0"},
                                    {"172.020.000.000", "Direct (droite)", "0"},
                                    {"000.000.000.000", "172.020.111.207", "1"}}));
  const std::vector<Route> r2 = routes_affichees(m.g, 2);
  EXPECT_EQ(r2[1], (Route{"192.168.101.000", "172.020.121.206", "1"}));
  EXPECT_EQ(r2[2], (Route{"010.000.000.000", "Direct (droite)", "0"}));
}

// Each router gives a prompt line, then a name line and an address line for each of its two
// Ethernet interfaces, with two spaces between the address and the mask.
TEST(ShowInterfaces, cinq_lignes_par_routeur) {
  ModeleEssai m;
  EXPECT_EQ(lignes_show_interfaces(m.g, 1),
            (std::vector<std::string>{"Routeur1> Show Interfaces", "interface Ethernet 0",
                                      " ip address 192.168.101.205  255.255.255.000",
                                      "interface Ethernet 1",
                                      " ip address 172.020.121.206  255.255.000.000"}));
  EXPECT_EQ(lignes_show_interfaces(m.g, 2),
            (std::vector<std::string>{"Routeur2> Show Interfaces", "interface Ethernet 0",
                                      " ip address 172.020.111.207  255.255.000.000",
                                      "interface Ethernet 1",
                                      " ip address 010.005.147.208  255.000.000.000"}));
}

// Of the five lines, the load line, the IP binding with the server's address and mask, and the IPX
// binding are pinned; the second and fourth lines are left unchecked.
TEST(Inetcfg, adresse_et_masque_du_serveur) {
  ModeleEssai m;
  const auto lignes = lignes_inetcfg(m.g, 3);
  ASSERT_EQ(lignes.size(), 5u);
  EXPECT_EQ(lignes[0], "Load TcpIp forward=no");
  EXPECT_EQ(lignes[2], "Bind Ip to LanIP addr= 172.020.127.033 mask= 255.255.000.000");
  EXPECT_EQ(lignes[4], "Bind Ip to LanIPX net= FACE1");
  // Only the host whose row has the file shows one.
  for (int hote : {1, 2, 4}) EXPECT_THROW(lignes_inetcfg(m.g, hote), std::invalid_argument);
}

TEST(NomStation, chaque_station_sous_son_nom) {
  ModeleEssai m;
  const char* const noms[] = {"Host 1",           "Host 2",           "Serveur (Host 3)",
                              "Host 4",           "Routeur 1 gauche", "Routeur 1 droite",
                              "Routeur 2 gauche", "Routeur 2 droite"};
  // Stations run from 1 to nb_stations; the server and the four router sides get fixed labels
  // around the topology's host name.
  for (int station = 1; station <= nb_stations; ++station) {
    EXPECT_EQ(nom_station(m.g, station), noms[station - 1]) << station;
  }
  // The name follows the topology's, as read at start-up.
  m.g.noms_stations[3] = "Machine3";
  EXPECT_EQ(nom_station(m.g, 3), "Serveur (Machine3)");
  // Both 0 and station_dns lie outside 1..nb_stations, the range the loop above names without
  // error.
  EXPECT_THROW(nom_station(m.g, 0), std::out_of_range);
  EXPECT_THROW(nom_station(m.g, station_dns), std::out_of_range);
}

// Host 1 has no second gateway, host 2 has one, and host 3 is refused with invalid_argument.
TEST(ConfigurationTcpip, champs_de_chaque_hote) {
  ModeleEssai m;
  const auto h1 = configuration_tcpip(m.g, 1);
  EXPECT_EQ(h1.ip, "192.168.101.111");
  EXPECT_EQ(h1.masque, "255.255.255.000");
  EXPECT_EQ(h1.passerelle, "192.168.101.205");
  EXPECT_FALSE(h1.passerelle2);
  EXPECT_EQ(h1.dns, "172.020.127.033");
  const auto h2 = configuration_tcpip(m.g, 2);
  EXPECT_EQ(h2.masque, "255.255.000.000");
  EXPECT_EQ(h2.passerelle, "172.020.121.206");
  EXPECT_EQ(h2.passerelle2, "172.020.111.207");
  const auto h4 = configuration_tcpip(m.g, 4);
  EXPECT_EQ(h4.masque, "255.000.000.000");
  EXPECT_EQ(h4.passerelle, "010.005.147.208");
  EXPECT_EQ(h4.dns, "010.005.147.026");
  EXPECT_THROW(configuration_tcpip(m.g, 3), std::invalid_argument);
}

// The third line appears only when the optional second gateway is given; the placeholder strings
// show that the labels and spacing do not depend on the values.
TEST(LignesCopier, textes_exacts_et_troisieme_ligne_pour_host2) {
  EXPECT_EQ(lignes_copier("192.168.101.111", "255.255.255.000", "192.168.101.205",
                          "172.020.127.033", std::nullopt),
            (std::vector<std::string>{"@ IP= 192.168.101.111   masque =255.255.255.000",
                                      "  Gateway = 192.168.101.205  DNS= 172.020.127.033"}));
  const auto lignes = lignes_copier("a", "b", "c", "d", std::string("e"));
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[2], "  Gateway2= e");
}

// Before any exercise there is no question. After commencer, the first call returns the question
// and clears question_a_afficher, so a second call returns nothing.
TEST(PrendreQuestion, une_seule_fois_par_exercice) {
  ModeleEssai m;
  EXPECT_FALSE(prendre_question(m.g));
  m.commencer(1, 4, 3);
  EXPECT_EQ(prendre_question(m.g), "  Ping   010.105.074.144");
  EXPECT_FALSE(m.g.question_a_afficher);
  EXPECT_FALSE(prendre_question(m.g));
}

}  // namespace
