// The answer key of the exercise in progress: the twelve paths played with
// nothing but the values it shows, the places they come from, and how it
// follows the frame.
#include <gtest/gtest.h>

#include <string>

#include "doubles.h"
#include "model/controle.h"
#include "model/corrige.h"
#include "model/parametres.h"
#include "model/passage.h"
#include "model/routeur.h"
#include "model/topologie_essai.h"
#include "support/dossier_temporaire.h"

namespace {

using GenreEtape = EtapeCorrigee::Genre;

struct Chemin {
  int source, destination;
  int routeurs;
};

class CorrigeDesDouzeChemins : public testing::TestWithParam<Chemin> {};

// Enters a value of the key into the router's frame as the key says:
// a copy of the text it shows, or the computation of the cell, which must
// then show the key's value.
void entrer(Global& g, int routeur, const ValeurCorrigee& v) {
  if (v.provenance == Provenance::calcul) {
    if (v.couche == Couche::ip) calculer_ip(g, routeur, v.ligne);
    if (v.couche == Couche::mac) calculer_mac(g, routeur, v.ligne);
    EXPECT_EQ(g.routeurs[routeur].a_emettre.cellule(v.couche, v.ligne), v.valeur) << v.intitule;
  } else {
    copier_depuis_tables(g, routeur, v.valeur, v.couche, v.ligne, false);
  }
}

TEST_P(CorrigeDesDouzeChemins, se_joue_sans_erreur_et_suit_la_trame) {
  const Chemin& c = GetParam();
  ModeleEssai m;
  Global& g = m.g;
  m.commencer(c.source, c.destination, 5);
  const auto corrige = corrige_exercice(g, false);
  ASSERT_TRUE(corrige);
  EXPECT_EQ(corrige->question, ligne_question(g));
  ASSERT_EQ(corrige->etapes.size(), static_cast<std::size_t>(c.routeurs + 2));
  EXPECT_EQ(corrige->etape_en_cours, 0u);

  // The source host: the four cells as the key gives them.
  const EtapeCorrigee& emission = corrige->etapes.front();
  EXPECT_EQ(emission.genre, GenreEtape::emission);
  EXPECT_EQ(emission.numero, c.source);
  ASSERT_EQ(emission.valeurs.size(), 4u);
  for (const ValeurCorrigee& v : emission.valeurs) {
    g.adresses[c.source].cellule(v.colonne, v.ligne) = v.valeur;
    EXPECT_FALSE(v.origine.empty());
  }
  ASSERT_TRUE(emettre_hote(g, c.source));

  for (std::size_t k = 1; k + 1 < corrige->etapes.size(); ++k) {
    const EtapeCorrigee& etape = corrige->etapes[k];
    SCOPED_TRACE(etape.titre);
    ASSERT_EQ(etape.genre, GenreEtape::routeur);
    // The key follows the frame, and keeps its values on the way.
    const auto pendant = corrige_exercice(g, false);
    ASSERT_TRUE(pendant);
    EXPECT_EQ(pendant->etape_en_cours, k);
    EXPECT_EQ(pendant->etapes[k].valeurs.size(), etape.valeurs.size());
    for (std::size_t i = 0; i < etape.valeurs.size(); ++i) {
      EXPECT_EQ(pendant->etapes[k].valeurs[i].valeur, etape.valeurs[i].valeur);
    }

    ASSERT_TRUE(recevoir_trame(g, etape.numero));
    ASSERT_EQ(etape.valeurs.size(), 15u);  // 1 + 4 + 6 + 4 cells, in play order
    for (const ValeurCorrigee& v : etape.valeurs) entrer(g, etape.numero, v);
    ASSERT_TRUE(emettre_routeur(g, etape.numero))
        << testing::PrintToString(m.ecran.textes(EcranEnregistre::Genre::erreur));
  }

  const EtapeCorrigee& reception = corrige->etapes.back();
  EXPECT_EQ(reception.genre, GenreEtape::reception);
  EXPECT_EQ(reception.numero, c.destination);
  EXPECT_EQ(corrige_exercice(g, false)->etape_en_cours, corrige->etapes.size() - 1);
  EXPECT_TRUE(accepter_trame_hote(g, c.destination));
  EXPECT_EQ(g.cumul_erreurs, 0);
  EXPECT_TRUE(m.ecran.boites().empty());
  EXPECT_EQ(corrige_exercice(g, true)->etape_en_cours, corrige->etapes.size());
}

INSTANTIATE_TEST_SUITE_P(Chemins, CorrigeDesDouzeChemins,
                         testing::Values(Chemin{1, 2, 1}, Chemin{1, 3, 1}, Chemin{1, 4, 2},
                                         Chemin{2, 1, 1}, Chemin{2, 3, 0}, Chemin{2, 4, 1},
                                         Chemin{3, 1, 1}, Chemin{3, 2, 0}, Chemin{3, 4, 1},
                                         Chemin{4, 1, 2}, Chemin{4, 2, 1}, Chemin{4, 3, 1}),
                         [](const testing::TestParamInfo<Chemin>& chemin) {
                           return "de_" + std::to_string(chemin.param.source) + "_vers_" +
                                  std::to_string(chemin.param.destination);
                         });

TEST(Corrige, valeurs_et_origines_de_host_4_vers_host_1) {
  ModeleEssai m;
  Global& g = m.g;
  m.commencer(4, 1, 3, 45);  // time-to-live 200, "0C8"
  const auto corrige = corrige_exercice(g, false);
  ASSERT_TRUE(corrige);
  const EtapeCorrigee& host4 = corrige->etapes[0];
  EXPECT_EQ(host4.valeurs[0].valeur, "192.168.101.111");
  EXPECT_EQ(host4.valeurs[0].provenance, Provenance::question);
  EXPECT_EQ(host4.valeurs[1].valeur, g.table_mac[8]);  // Routeur 2 droite
  EXPECT_NE(host4.valeurs[1].origine.find("Routeur 2 droite"), std::string::npos);

  // Routeur 2, then Routeur 1: the TTL goes down by one at each, the check
  // values follow it.
  const EtapeCorrigee& r2 = corrige->etapes[1];
  const EtapeCorrigee& r1 = corrige->etapes[2];
  EXPECT_EQ(r2.numero, 2);
  EXPECT_EQ(r1.numero, 1);
  const auto cellule = [](const EtapeCorrigee& e, Couche couche, int ligne) {
    for (const ValeurCorrigee& v : e.valeurs) {
      if (v.couche == couche && v.ligne == ligne) return v;
    }
    throw std::logic_error("pas de cellule");
  };
  EXPECT_EQ(cellule(r2, Couche::ip, 3).valeur, "0C7");
  EXPECT_EQ(cellule(r1, Couche::ip, 3).valeur, "0C6");
  EXPECT_EQ(cellule(r1, Couche::ip, 5).valeur,
            texte_controle_ip(produit_controle(g.base_controle, 198)));
  EXPECT_NE(cellule(r2, Couche::ip, 3).origine.find("0C8 moins 1"), std::string::npos);
  EXPECT_EQ(cellule(r2, Couche::mac, 2).valeur, g.table_mac[7]);
  EXPECT_EQ(cellule(r2, Couche::mac, 3).valeur, g.table_mac[6]);
  EXPECT_NE(cellule(r2, Couche::mac, 3).origine.find("Via"), std::string::npos);
  EXPECT_EQ(cellule(r1, Couche::mac, 2).valeur, g.table_mac[5]);
  EXPECT_EQ(cellule(r1, Couche::mac, 3).valeur, g.table_mac[1]);
  EXPECT_NE(cellule(r1, Couche::mac, 3).origine.find("la destination"), std::string::npos);
  // The MAC check value is computed last, after every other cell.
  EXPECT_EQ(r1.valeurs.back().couche, Couche::mac);
  EXPECT_EQ(r1.valeurs.back().ligne, 0);

  // The key reads the state and never changes it.
  EXPECT_EQ(g.ttl_trame, 200);
  EXPECT_FALSE(trame_pour_routeur(g, 2));
  EXPECT_TRUE(g.routeurs[2].recue.ip[3].empty());
}

TEST(Corrige, rien_avant_le_premier_exercice) {
  ModeleEssai m;
  EXPECT_EQ(corrige_exercice(m.g, true), std::nullopt);
}

TEST(Corrige, offert_seulement_avec_corrige_egal_1) {
  const struct {
    const char* reglages;
    bool corrige;
  } cas[] = {
      {"[parametres]\r\ncorrige=1\r\n", true},
      {"[PARAMETRES]\r\nCorrige = 1\r\n", true},
      {"[parametres]\r\n", false},
      {"[parametres]\r\ncorrige=0\r\n", false},
      {"[parametres]\r\ncorrige=oui\r\n", false},
      {"[parametres]\r\ncorrige=11\r\n", false},
  };
  for (const auto& c : cas) {
    DossierTemporaire d;
    d.ecrire("devireda.INI", c.reglages);
    Global g;
    ASSERT_TRUE(initialiser_modele(g, d.texte()));
    EXPECT_EQ(g.corrige, c.corrige) << c.reglages;
  }
}

}  // namespace
