// The twelve paths between two different hosts, played at the model level
// from the start of a listed exercise to the destination's reception, with
// a student who answers every station correctly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/controle.h"
#include "model/generation.h"
#include "model/passage.h"
#include "model/routeur.h"
#include "model/topologie_essai.h"

namespace {

using Genre = EcranEnregistre::Genre;

// One hop: the station that sends the frame and the station that must take it. In these tests
// stations 1..4 are hosts and 5..8 are router interfaces.
struct Saut {
  int emetteur, recepteur;
};

// sauts has one entry more than the routers crossed, because the host's own emission is the first
// hop. segments holds the network numbers that the screen must list.
struct Parcours {
  int source, destination;
  std::vector<Saut> sauts;    // every hop, the host's first
  std::vector<int> segments;  // networks drawn in red, in order
};

// Found by googletest through argument lookup, so that a failing parameter is named like "1 vers
// 4" rather than dumped as raw bytes.
void PrintTo(const Parcours& p, std::ostream* flux) {
  *flux << p.source << " vers " << p.destination;
}

class DouzeParcours : public testing::TestWithParam<Parcours> {};

TEST_P(DouzeParcours, de_l_emission_a_la_reception) {
  const Parcours& p = GetParam();
  ModeleEssai m;
  Global& g = m.g;
  m.commencer(p.source, p.destination, 3);
  // Three hops, as for 1 to 4, mean two routers.
  const int nb_routeurs = static_cast<int>(p.sauts.size()) - 1;
  EXPECT_EQ(g.nb_routeurs, nb_routeurs);

  // The source host.
  m.remplir_adresses();
  // A value already in controle_mac must not stop a correct emission.
  g.controle_mac = "CAFE0000";  // left by an earlier computation
  ASSERT_TRUE(emettre_hote(g, p.source));
  EXPECT_EQ(premier_saut(g), p.sauts[0].recepteur);
  std::uint8_t ttl = g.ttl_trame;

  for (std::size_t h = 0; h < p.sauts.size(); ++h) {
    SCOPED_TRACE("saut " + std::to_string(h));
    const Saut& saut = p.sauts[h];
    EXPECT_EQ(emetteur_saut(p.source, p.destination, static_cast<int>(h)), saut.emetteur);
    EXPECT_EQ(recepteur_saut(p.source, p.destination, static_cast<int>(h)), saut.recepteur);
    // Exactly the receiving station waits.
    for (int station = 1; station <= 8; ++station) {
      // trame_attendue is indexed by station number 1..8, so exactly one entry may be true after
      // each emission.
      EXPECT_EQ(g.trame_attendue[station], station == saut.recepteur) << "station " << station;
    }
    // A host as receiver ends the path. Its acceptance is checked after the loop.
    if (saut.recepteur <= 4) break;

    // The router of that interface takes the frame; the other refuses.
    const int routeur = (saut.recepteur - 3) / 2;
    const int groupe = routeur;
    EXPECT_EQ(groupe_trame(saut.recepteur), groupe);
    // Each group owns five consecutive fields of champs_trame. For group 2 these are fields
    // 10..14, with the type in 11 and the hop's sender and receiver MACs in 12 and 13.
    EXPECT_EQ(g.champs_trame[5 * groupe + 1], " 0800");
    EXPECT_EQ(g.champs_trame[5 * groupe + 2], g.table_mac[saut.emetteur]);
    EXPECT_EQ(g.champs_trame[5 * groupe + 3], g.table_mac[saut.recepteur]);
    // 3 - routeur picks the other router. Its refusal adds to cumul_erreurs, hence the reset on
    // the next line.
    EXPECT_FALSE(recevoir_trame(g, 3 - routeur));
    g.cumul_erreurs = 0;
    ASSERT_TRUE(recevoir_trame(g, routeur));
    EXPECT_EQ(g.nb_sauts, h + 1);
    // The router records the TTL it received, before lowering it.
    EXPECT_EQ(g.routeurs[routeur].recue.ip[3], texte_ttl(ttl));
    EXPECT_EQ(g.routeurs[routeur].recue.mac[2], g.table_mac[saut.emetteur]);
    EXPECT_EQ(g.routeurs[routeur].recue.mac[3], g.table_mac[saut.recepteur]);

    m.construire_trame(routeur);
    ASSERT_TRUE(emettre_routeur(g, routeur))
        << testing::PrintToString(m.ecran.textes(Genre::erreur));
    --ttl;
    EXPECT_EQ(g.ttl_trame, ttl);
    // Both interfaces of the router are done with the frame.
    EXPECT_FALSE(trame_pour_routeur(g, routeur));
  }

  // The destination takes it; no other host could.
  for (int hote = 1; hote <= 4; ++hote) {
    if (hote != p.destination) {
      EXPECT_FALSE(trame_pour_hote(g, hote));
    }
  }
  g.cumul_erreurs = 0;
  m.ecran.oublier();
  EXPECT_TRUE(accepter_trame_hote(g, p.destination));
  EXPECT_EQ(g.cumul_erreurs, 0);
  EXPECT_EQ(g.nb_sauts, nb_routeurs);
}

TEST_P(DouzeParcours, un_segment_rouge_par_reseau_traverse) {
  const Parcours& p = GetParam();
  ModeleEssai m;
  m.commencer(p.source, p.destination, 8);
  m.remplir_adresses();
  ASSERT_TRUE(emettre_hote(m.g, p.source));
  // Trying 1,2,1,2 covers the three-hop paths both ways. 1 to 4 runs router 1 then 2. 4 to 1 skips
  // the first 1, then runs 2 and 1. A router with no waiting frame is skipped.
  for (int routeur : {1, 2, 1, 2}) {
    if (!trame_pour_routeur(m.g, routeur)) continue;
    ASSERT_TRUE(recevoir_trame(m.g, routeur));
    m.construire_trame(routeur);
    ASSERT_TRUE(emettre_routeur(m.g, routeur));
  }
  std::vector<std::string> attendus;
  for (int reseau : p.segments) attendus.push_back(std::to_string(reseau));
  EXPECT_EQ(m.ecran.textes(Genre::segment), attendus);
  EXPECT_TRUE(m.ecran.boites().empty());
  EXPECT_TRUE(trame_pour_hote(m.g, p.destination));
}

INSTANTIATE_TEST_SUITE_P(Chemins, DouzeParcours,
                         testing::Values(Parcours{1, 2, {{1, 5}, {6, 2}}, {1, 2}},
                                         Parcours{1, 3, {{1, 5}, {6, 3}}, {1, 2}},
                                         Parcours{1, 4, {{1, 5}, {6, 7}, {8, 4}}, {1, 2, 3}},
                                         Parcours{2, 1, {{2, 6}, {5, 1}}, {2, 1}},
                                         Parcours{2, 3, {{2, 3}}, {2}},
                                         Parcours{2, 4, {{2, 7}, {8, 4}}, {2, 3}},
                                         Parcours{3, 1, {{3, 6}, {5, 1}}, {2, 1}},
                                         Parcours{3, 2, {{3, 2}}, {2}},
                                         Parcours{3, 4, {{3, 7}, {8, 4}}, {2, 3}},
                                         Parcours{4, 1, {{4, 8}, {7, 6}, {5, 1}}, {3, 2, 1}},
                                         Parcours{4, 2, {{4, 8}, {7, 2}}, {3, 2}},
                                         Parcours{4, 3, {{4, 8}, {7, 3}}, {3, 2}}),
                         [](const testing::TestParamInfo<Parcours>& chemin) {
                           // Gives test names such as de_1_vers_4.
                           return "de_" + std::to_string(chemin.param.source) + "_vers_" +
                                  std::to_string(chemin.param.destination);
                         });

}  // namespace

namespace {

// Random exercises from the program's own generator, each played right
// through: never an error, and the series goes on without end.
TEST(ExercicesAleatoires, joues_sans_faute_de_bout_en_bout) {
  // Built without ModeleEssai: the default topology and a recording screen attached by pointer,
  // which must stay alive while g uses it.
  Global g;
  topologie_par_defaut(g);
  EcranEnregistre ecran;
  g.ecran = &ecran;
  g.suite_aleatoire = true;
  for (int i = 0; i < 200; ++i) {
    nouvel_exercice(g);
    const exercice& ex = g.exercice_en_cours();
    ASSERT_NE(ex.source, ex.destination);
    ASSERT_TRUE(jouer_exercice(g)) << int{ex.source} << " vers " << int{ex.destination};
    ASSERT_GE(g.ttl_trame, 153);
    ASSERT_EQ(g.nb_sauts, g.nb_routeurs);
  }
  EXPECT_EQ(g.cumul_erreurs, 0);
  EXPECT_TRUE(ecran.boites().empty());
  EXPECT_EQ(g.compteur_exercices, 200u);
  // After 200 random exercises the current index still reads 1 and serieterminee stays false.
  EXPECT_EQ(g.exercice_courant, 1);
  EXPECT_FALSE(serie_terminee(g));
}

}  // namespace
