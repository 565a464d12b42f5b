/*
 * Checks the shared state object and the frame tables it holds: indexing that throws
 * std::out_of_range outside its bounds, everything empty or zero at construction, the per-layer
 * cells and row labels of Trame, and the two-coordinate cells of AdressesHote.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/global.h"

// table_ip is indexed from 1: indices 1 and 8 pass while 0 and 9 throw, so it holds eight entries;
// champs_trame starts at 0 and rejects 15.
TEST(Tableau, refuse_un_indice_hors_limites) {
  Global g;
  EXPECT_NO_THROW(g.table_ip[1]);
  EXPECT_NO_THROW(g.table_ip[8]);
  EXPECT_THROW(g.table_ip[0], std::out_of_range);
  EXPECT_THROW(g.table_ip[9], std::out_of_range);
  EXPECT_NO_THROW(g.champs_trame[0]);
  EXPECT_THROW(g.champs_trame[15], std::out_of_range);
}

TEST(Global, tout_commence_a_zero) {
  const Global g;
  EXPECT_EQ(g.cumul_erreurs, 0);
  EXPECT_EQ(g.exercice_courant, 0);
  for (bool attendue : g.trame_attendue) EXPECT_FALSE(attendue);
  for (const auto& champ : g.champs_trame) EXPECT_TRUE(champ.empty());
  EXPECT_EQ(g.caches_arp[6][7], EntreeArp{});
}

TEST(Trame, cellules_par_couche_et_ligne) {
  Trame trame;
  trame.cellule(Couche::ip, 5) = "X";
  trame.cellule(Couche::application, 0) = "A";
  EXPECT_EQ(trame.ip[5], "X");
  EXPECT_EQ(trame.application, "A");
  // The ip layer has six rows (0 to 5) and the application layer a single row 0; a negative row
  // throws as well.
  EXPECT_THROW(trame.cellule(Couche::ip, 6), std::out_of_range);
  EXPECT_THROW(trame.cellule(Couche::application, 1), std::out_of_range);
  EXPECT_THROW(trame.cellule(Couche::mac, -1), std::out_of_range);
}

TEST(Trame, une_etiquette_par_ligne_telle_que_la_grille_l_affiche) {
  for (Couche couche : {Couche::application, Couche::transport, Couche::ip, Couche::mac}) {
    for (int ligne = 0; ligne < Trame::lignes(couche); ++ligne) {
      // Application rows have empty labels, and the rows of every other layer have a non-empty
      // one.
      EXPECT_EQ(std::string(Trame::libelle(couche, ligne)).empty(), couche == Couche::application);
    }
    EXPECT_THROW(Trame::libelle(couche, Trame::lignes(couche)), std::out_of_range);
    EXPECT_THROW(Trame::libelle(couche, -1), std::out_of_range);
  }
  // The grids' texts, blanks included.
  EXPECT_STREQ(Trame::libelle(Couche::transport, 3), "Total de contrôle");
  EXPECT_STREQ(Trame::libelle(Couche::ip, 3), "Durée de vie");
  EXPECT_STREQ(Trame::libelle(Couche::mac, 0), "Total de Contrôle");
  // Trailing blanks belong to the labels and must be kept as they are.
  EXPECT_STREQ(Trame::libelle(Couche::mac, 1), "Type ");
  EXPECT_STREQ(Trame::libelle(Couche::mac, 2), "Adresse source ");
}

TEST(AdressesHote, quatre_cases_adressees_comme_la_grille) {
  AdressesHote adresses;
  adresses.cellule(2, 1) = "ip source";
  EXPECT_EQ(adresses.cellule(2, 1), "ip source");
  EXPECT_EQ(adresses.cellule(1, 1), "");
  // Row 0 and column 3 are outside, so rows start at 1; vider then clears the cell set before.
  EXPECT_THROW(adresses.cellule(0, 1), std::out_of_range);
  EXPECT_THROW(adresses.cellule(1, 3), std::out_of_range);
  adresses.vider();
  EXPECT_EQ(adresses.cellule(2, 1), "");
}
