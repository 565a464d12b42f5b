/*
 * Checks the bounds and starting state of the model's shared containers. The IP table takes
 * stations 1 to 8, the frame fields start at 0, frame cells are reached by layer and row, and an
 * address grid takes rows and columns 1 to 2 and is emptied by vider().
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/global.h"

// table_ip accepts only 1 through 8 while champs_trame accepts 0, so the two tables have different
// bases; 15 is outside champs_trame.
TEST(Tableau, refuse_un_indice_hors_limites) {
  Global g;
  EXPECT_NO_THROW(g.table_ip[1]);
  EXPECT_NO_THROW(g.table_ip[8]);
  EXPECT_THROW(g.table_ip[0], std::out_of_range);
  EXPECT_THROW(g.table_ip[9], std::out_of_range);
  EXPECT_NO_THROW(g.champs_trame[0]);
  EXPECT_THROW(g.champs_trame[15], std::out_of_range);
}

// Even a const default Global starts with no errors, exercise index 0, no frame expected, empty
// fields and blank ARP entries, checked here at cache 6, row 7.
TEST(Global, tout_commence_a_zero) {
  const Global g;
  EXPECT_EQ(g.cumul_erreurs, 0);
  EXPECT_EQ(g.exercice_courant, 0);
  for (bool attendue : g.trame_attendue) EXPECT_FALSE(attendue);
  for (const auto& champ : g.champs_trame) EXPECT_TRUE(champ.empty());
  EXPECT_EQ(g.caches_arp[6][7], EntreeArp{});
}

// The IP layer has rows 0 to 5 and the application layer only row 0; a negative row throws too.
TEST(Trame, cellules_par_couche_et_ligne) {
  Trame trame;
  trame.cellule(Couche::ip, 5) = "X";
  trame.cellule(Couche::application, 0) = "A";
  EXPECT_EQ(trame.ip[5], "X");
  EXPECT_EQ(trame.application, "A");
  EXPECT_THROW(trame.cellule(Couche::ip, 6), std::out_of_range);
  EXPECT_THROW(trame.cellule(Couche::application, 1), std::out_of_range);
  EXPECT_THROW(trame.cellule(Couche::mac, -1), std::out_of_range);
}

TEST(AdressesHote, quatre_cases_adressees_comme_la_grille) {
  AdressesHote adresses;
  adresses.cellule(2, 1) = "ip source";
  EXPECT_EQ(adresses.cellule(2, 1), "ip source");
  EXPECT_EQ(adresses.cellule(1, 1), "");
  EXPECT_THROW(adresses.cellule(0, 1), std::out_of_range);
  EXPECT_THROW(adresses.cellule(1, 3), std::out_of_range);
  adresses.vider();
  EXPECT_EQ(adresses.cellule(2, 1), "");
}
