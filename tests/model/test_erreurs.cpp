/*
 * Checks the error count. compter_erreur adds one, refreshes the label and then shows the message;
 * afficher_erreurs only redraws the label; ajouter_erreurs stops at 65535. The recording screen
 * stores, with each event, the label it last showed, which is how the order of label and box is
 * checked. chiffre_hexa must give upper-case digits for 0..15 and throw above.
 */
#include <gtest/gtest.h>

#include "doubles.h"
#include "model/erreurs.h"
#include "model/hexa.h"

namespace {

using Genre = EcranEnregistre::Genre;

TEST(CompterErreur, le_libelle_est_rafraichi_avant_le_message) {
  Global g;
  EcranEnregistre ecran;
  g.ecran = &ecran;
  compter_erreur(g, EtapeExercice::adresses_source, "premier");
  compter_erreur(g, EtapeExercice::adresses_source, "deuxieme");
  compter_erreur(g, EtapeExercice::reception_sans_trame, "Il n'est pas destinataire d'une trame !");

  EXPECT_EQ(g.cumul_erreurs, 3);
  // Three errors give six events, a label and then a box for each, so the fifth event is the label
  // of the third error.
  ASSERT_EQ(ecran.evenements.size(), 6u);
  EXPECT_EQ(ecran.evenements[4],
            (EcranEnregistre::Evenement{Genre::cumul, "Cumul erreurs = 3", "Cumul erreurs = 3"}));
  // Each box appears with the label already showing the new total.
  const auto boites = ecran.boites();
  ASSERT_EQ(boites.size(), 3u);
  EXPECT_EQ(boites[0].genre, Genre::avertissement);
  EXPECT_EQ(boites[0].libelle_vu, "Cumul erreurs = 1");
  EXPECT_EQ(boites[2].texte, "Il n'est pas destinataire d'une trame !");
  EXPECT_EQ(boites[2].libelle_vu, "Cumul erreurs = 3");
}

TEST(AfficherErreurs, montre_le_cumul_sans_le_changer) {
  Global g;
  EcranEnregistre ecran;
  g.ecran = &ecran;
  afficher_erreurs(g);
  g.cumul_erreurs = 1205;
  afficher_erreurs(g);
  EXPECT_EQ(ecran.textes(Genre::cumul),
            (std::vector<std::string>{"Cumul erreurs = 0", "Cumul erreurs = 1205"}));
  EXPECT_TRUE(ecran.boites().empty());
  EXPECT_EQ(g.cumul_erreurs, 1205);
}

TEST(CumulErreurs, s_arrete_a_65535_sans_repartir_de_zero) {
  struct Cas {
    std::uint16_t depart;
    unsigned ajout;
    std::uint16_t attendu;
  };
  // 65530 + 5 reaches the limit exactly, + 6 would pass it, and 4 000 000 000 is far beyond 16
  // bits; each case stays at 65535 instead of wrapping.
  for (const Cas& cas : {Cas{0, 4, 4}, Cas{65530, 5, 65535}, Cas{65530, 6, 65535},
                         Cas{65535, 1, 65535}, Cas{100, 4'000'000'000u, 65535}}) {
    Global g;
    g.cumul_erreurs = cas.depart;
    ajouter_erreurs(g, EtapeExercice::r1_ip, cas.ajout);
    EXPECT_EQ(g.cumul_erreurs, cas.attendu) << cas.depart << " + " << cas.ajout;
  }

  Global g;
  EcranEnregistre ecran;
  g.ecran = &ecran;
  // At the limit, a further error still redraws the label and shows its message; only the count
  // stays the same.
  g.cumul_erreurs = 65535;
  compter_erreur(g, EtapeExercice::adresses_source, "encore");
  EXPECT_EQ(g.cumul_erreurs, 65535);
  EXPECT_EQ(ecran.textes(Genre::cumul), std::vector<std::string>{"Cumul erreurs = 65535"});
  EXPECT_EQ(ecran.textes(Genre::avertissement), std::vector<std::string>{"encore"});
}

TEST(ChiffreHexa, chiffres_et_lettres_majuscules) {
  const std::string attendus = "0123456789ABCDEF";
  for (std::uint8_t v = 0; v < 16; ++v) EXPECT_EQ(chiffre_hexa(v), attendus[v]) << int{v};
  // 16 is the first value past the single hexadecimal digits.
  EXPECT_THROW(chiffre_hexa(16), std::out_of_range);
}

}  // namespace
