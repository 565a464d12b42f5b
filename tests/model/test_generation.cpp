/*
 * Tests exercise generation and the texts built from it. `ModeleEssai` stands in for the random
 * source and the clock: each test queues drawn integers in `aleatoire.entiers`, calls
 * `nouvel_exercice` directly or through `commencer`, then reads the resulting `Global`. An empty
 * queue afterwards proves every queued draw was used in order. The checks cover the router count
 * between hosts, the time-to-live, port and transport check derived from the draws, the question
 * texts, the label and the end of a series, what each new exercise resets, and the start time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/generation.h"
#include "model/passage.h"
#include "model/topologie_essai.h"

namespace {

using Genre = EcranEnregistre::Genre;

// The router count is the distance between the two hosts' networks. Hosts 2 and 3 share one, host
// 1 to host 4 crosses two routers, and a host outside 1..4 throws out_of_range.
TEST(TableNbRouteurs, distance_entre_les_reseaux_des_hotes) {
  for (int s = 1; s <= 4; ++s) {
    for (int d = 1; d <= 4; ++d) {
      EXPECT_EQ(table_nb_routeurs(s, d), std::abs(reseau_de_l_hote(s) - reseau_de_l_hote(d)))
          << s << " vers " << d;
    }
  }
  EXPECT_EQ(table_nb_routeurs(2, 3), 0);
  EXPECT_EQ(table_nb_routeurs(1, 4), 2);
  EXPECT_THROW(table_nb_routeurs(0, 1), std::out_of_range);
  EXPECT_THROW(table_nb_routeurs(1, 5), std::out_of_range);
}

TEST(NouvelExercice, exemple_de_la_base_de_controle) {
  ModeleEssai m;
  // Port 3000 + 3699 = 0x1A2B.
  m.commencer(1, 4, 3, 45, 3699, 0x0123, 0x7F57);
  const Global& g = m.g;
  EXPECT_EQ(m.aleatoire.reinitialisations, 1);
  // The time-to-live is 155 plus the draw: 45 gives 200.
  EXPECT_EQ(g.ttl_trame, 200);
  EXPECT_EQ(g.port_source, "1A2B");
  // Each half of the transport check is its draw in four hex digits: 0x0123 then 0x7F57.
  EXPECT_EQ(g.controle_transport, "01237F57");
  // 900 + (192 + 10 + '1') + (168 + 105 + 'A') + (101 + 74 + '2') + (111 + 144 + 'B').
  EXPECT_EQ(g.base_controle, 2035);
  EXPECT_EQ(g.commande_question, "  Ping   ");
  EXPECT_EQ(g.protocole_question, "    ICMP");
  EXPECT_EQ(g.type_trame, " 0800");
  EXPECT_EQ(g.nb_routeurs, 2);
  EXPECT_EQ(g.texte_question, "  Ping   010.105.074.144");
  EXPECT_TRUE(g.question_a_afficher);
  EXPECT_EQ(ligne_question(g), "Host 1 > " + g.texte_question);
  EXPECT_EQ(legende_hote(g, 3), "Serveur     . Question= Host 1 >   Ping   010.105.074.144");
  EXPECT_EQ(legende_hote(g, 4), "Host 4      . Question= " + ligne_question(g));
  EXPECT_EQ(legende_routeur(g, 1), "Routeur 1        . Question= " + ligne_question(g));
  EXPECT_EQ(legende_routeur(g, 2), "Routeur 2        . Question= " + ligne_question(g));
  EXPECT_TRUE(m.aleatoire.entiers.empty());
}

TEST(NouvelExercice, textes_des_questions_par_paires_de_codes) {
  // Codes 1..10 map in pairs to these entries through (code-1)/2: code 3 gives index 1, Ping over
  // ICMP.
  const std::vector<std::pair<const char*, const char*>> attendus{{"  NsLookup ", "    UDP"},
                                                                  {"  Ping   ", "    ICMP"},
                                                                  {"  Telnet   ", "    TCP"},
                                                                  {"  http:// ", "    TCP"},
                                                                  {"  Ftp  ", "    TCP"}};
  for (int code = 1; code <= 10; ++code) {
    ModeleEssai m;
    m.commencer(2, 3, code);
    const auto& [commande, protocole] = attendus[static_cast<std::size_t>((code - 1) / 2)];
    EXPECT_EQ(m.g.commande_question, commande) << code;
    EXPECT_EQ(m.g.protocole_question, protocole) << code;
    EXPECT_EQ(m.g.nb_routeurs, 0);
  }
}

TEST(NouvelExercice, bornes_du_port_du_controle_transport_et_de_la_duree_de_vie) {
  struct Cas {
    int ttl, port, haut, bas;
    int ttl_attendu;
    const char* port_attendu;
    const char* transport_attendu;
  };
  // Limits: time-to-live draws 0 and 99 give 155 and 254. Port draws 0 and 14999 give 3000 and
  // 17999, that is 0BB8 and 464F. 32599 is 0x7F57 in both halves.
  const Cas cas[] = {{0, 0, 0, 0, 155, "0BB8", "00000000"},
                     {99, 14999, 32599, 32599, 254, "464F", "7F577F57"}};
  for (const Cas& c : cas) {
    ModeleEssai m;
    m.commencer(1, 2, 1, c.ttl, c.port, c.haut, c.bas);
    EXPECT_EQ(m.g.ttl_trame, c.ttl_attendu);
    EXPECT_EQ(m.g.port_source, c.port_attendu);
    EXPECT_EQ(m.g.controle_transport, c.transport_attendu);
  }
}

TEST(NouvelExercice, tirage_aleatoire_dans_l_ordre_et_destination_differente) {
  ModeleEssai m;
  m.g.suite_aleatoire = true;
  // Time-to-live, source 3, destination 3 drawn again, destination 1,
  // question 10, then the port and the two halves of the transport check.
  m.aleatoire.entiers = {99, 2, 2, 0, 9, 0, 1, 2};
  nouvel_exercice(m.g);
  EXPECT_TRUE(m.aleatoire.entiers.empty());
  EXPECT_EQ(m.g.exercice_courant, 1);
  EXPECT_EQ(m.g.liste_exercices[1], (exercice{3, 1, 10}));
  EXPECT_EQ(m.g.ttl_trame, 254);
  EXPECT_EQ(m.g.commande_question, "  Ftp  ");
  EXPECT_EQ(m.g.port_source, "0BB8");
  EXPECT_EQ(m.g.controle_transport, "00010002");
  EXPECT_EQ(m.g.nb_routeurs, 1);
}

// Once the two listed exercises are used, suite_aleatoire makes every further exercise random.
// Each is written into the last slot, so exercice_courant stays 2 and slot 1 is kept, while
// compteur_exercices counts all three.
TEST(NouvelExercice, liste_puis_suite_aleatoire_dans_la_derniere_case) {
  ModeleEssai m;
  m.g.nb_exercices = 2;
  m.g.suite_aleatoire = true;
  m.g.liste_exercices[1] = {1, 2, 3};
  m.g.liste_exercices[2] = {4, 1, 5};
  // A listed exercise consumes four draws: time-to-live, port and the two halves.
  m.aleatoire.entiers = {0, 0, 0, 0, 0, 0, 0, 0};
  nouvel_exercice(m.g);
  nouvel_exercice(m.g);
  EXPECT_EQ(m.g.exercice_courant, 2);
  EXPECT_EQ(m.g.exercice_en_cours(), (exercice{4, 1, 5}));
  // Random now: source 2, destination 4, question 7, into slot 2.
  m.aleatoire.entiers = {0, 1, 3, 6, 0, 0, 0};
  nouvel_exercice(m.g);
  EXPECT_EQ(m.g.exercice_courant, 2);
  EXPECT_EQ(m.g.liste_exercices[2], (exercice{2, 4, 7}));
  EXPECT_EQ(m.g.liste_exercices[1], (exercice{1, 2, 3}));
  EXPECT_EQ(m.g.compteur_exercices, 3u);
  EXPECT_FALSE(serie_terminee(m.g));
}

TEST(NouvelExercice, numero_de_l_exercice_et_fin_de_serie) {
  // "N°" is written with the Windows-1252 degree sign.
  const std::string prefixe = "Exercice N\xB0   ";
  // Without random continuation the label ends with " /3" and the series ends after the third
  // exercise. With it there is no total and no end.
  for (bool suite : {false, true}) {
    ModeleEssai m;
    m.g.nb_exercices = 3;
    m.g.suite_aleatoire = suite;
    for (int i = 1; i <= 3; ++i) m.g.liste_exercices[i] = {1, 4, 3};
    std::vector<std::string> attendus;
    for (int i = 1; i <= 3; ++i) {
      EXPECT_FALSE(serie_terminee(m.g));
      m.aleatoire.entiers = {0, 0, 0, 0};
      nouvel_exercice(m.g);
      const std::string texte = prefixe + std::to_string(i) + (suite ? "" : " /3");
      attendus.push_back(texte);
      EXPECT_EQ(libelle_exercice(m.g), texte);
    }
    EXPECT_EQ(m.ecran.textes(Genre::numero), attendus);
    EXPECT_EQ(serie_terminee(m.g), !suite);
  }
}

TEST(NouvelExercice, sans_fichier_un_seul_exercice_aleatoire) {
  ModeleEssai m;  // no list, no random continuation
  // Seven draws: time-to-live, source 0 (host 1), destination 1 (host 2), question 2 (code 3),
  // then port and the two halves.
  m.aleatoire.entiers = {0, 0, 1, 2, 0, 0, 0};
  nouvel_exercice(m.g);
  EXPECT_EQ(m.g.exercice_courant, 1);
  EXPECT_EQ(m.g.liste_exercices[1], (exercice{1, 2, 3}));
  EXPECT_EQ(libelle_exercice(m.g), "Exercice N\xB0   1 /1");
  EXPECT_TRUE(serie_terminee(m.g));
}

// Stale values are planted first so the checks prove nouvel_exercice clears the expected frame,
// hop count and address grids.
TEST(NouvelExercice, remet_a_zero_le_passage_et_les_grilles_d_adresses) {
  ModeleEssai m;
  m.g.trame_attendue.remplir(true);
  m.g.nb_sauts = 2;
  m.g.adresses[2].cellule(1, 2) = "vieux";
  m.g.adresses[4].cellule(2, 1) = "vieux";
  m.g.champs_trame[6] = "garde";
  m.commencer(1, 2, 3);
  for (bool attendue : m.g.trame_attendue) EXPECT_FALSE(attendue);
  EXPECT_EQ(m.g.nb_sauts, 0);
  EXPECT_EQ(m.g.adresses[2].cellule(1, 2), "");
  EXPECT_EQ(m.g.adresses[4].cellule(2, 1), "");
  // The MAC store is never cleared between exercises.
  EXPECT_EQ(m.g.champs_trame[6], "garde");
}

// Only the first exercise sets heure_debut. With the clock then at 45000.5 days, the duration is
// 0.25 day, 21600 seconds.
TEST(NouvelExercice, heure_de_debut_au_premier_exercice_seulement) {
  ModeleEssai m;
  m.horloge.jours = 45000.25;
  m.commencer(1, 2, 3);
  m.horloge.jours = 45000.5;
  m.commencer(2, 1, 3);
  EXPECT_DOUBLE_EQ(m.g.heure_debut, 45000.25);
  EXPECT_NEAR(duree_serie_secondes(m.g), 0.25 * 86400.0, 1e-3);
}

// Before any exercise the question line is empty. Legends accept only hosts 1..4 and routers 1..2,
// and other numbers throw.
TEST(LigneQuestion, vide_avant_le_premier_exercice) {
  ModeleEssai m;
  EXPECT_EQ(ligne_question(m.g), "");
  EXPECT_EQ(legende_routeur(m.g, 1), "Routeur 1        . Question= ");
  EXPECT_THROW(legende_hote(m.g, 5), std::out_of_range);
  EXPECT_THROW(legende_routeur(m.g, 3), std::out_of_range);
}

}  // namespace
