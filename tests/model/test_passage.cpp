#include <gtest/gtest.h>

#include <array>
#include <string>

#include "model/passage.h"
#include "model/routeur.h"
#include "model/stations.h"
#include "model/topologie_essai.h"

namespace {

using Genre = EcranEnregistre::Genre;

// The router that owns interface `station` (5..8).
int routeur_de(int station) {
  return (station - 3) / 2;
}

TEST(TablesDeSauts, chaque_chemin_va_de_la_source_a_la_destination_par_ses_routeurs) {
  for (int s = 1; s <= 4; ++s) {
    for (int d = 1; d <= 4; ++d) {
      SCOPED_TRACE(std::to_string(s) + " vers " + std::to_string(d));
      if (s == d) {
        EXPECT_EQ(emetteur_saut(s, d, 0), s);
        EXPECT_EQ(recepteur_saut(s, d, 0), s);
        for (int h = 1; h <= 2; ++h) {
          EXPECT_EQ(emetteur_saut(s, d, h), 0);
          EXPECT_EQ(recepteur_saut(s, d, h), 0);
        }
        continue;
      }
      const int derniere = table_nb_routeurs(s, d);
      EXPECT_EQ(emetteur_saut(s, d, 0), s);
      EXPECT_EQ(recepteur_saut(s, d, derniere), d);
      for (int h = 1; h <= derniere; ++h) {
        // A router receives on one interface and sends on its other one.
        const int entree = recepteur_saut(s, d, h - 1);
        const int sortie = emetteur_saut(s, d, h);
        ASSERT_GE(entree, 5);
        EXPECT_EQ(routeur_de(entree), routeur_de(sortie));
        EXPECT_NE(entree, sortie);
        // The frame leaves on the network of the next station.
        const int suivant = recepteur_saut(s, d, h);
        EXPECT_EQ(reseau_de_la_station(sortie), reseau_de_la_station(suivant));
      }
      for (int h = derniere + 1; h <= 2; ++h) {
        EXPECT_EQ(emetteur_saut(s, d, h), 0);
        EXPECT_EQ(recepteur_saut(s, d, h), 0);
      }
    }
  }
  // From network 2 toward Host 4 the first hop is Routeur 2's left
  // interface, not the hosts' default gateway.
  EXPECT_EQ(recepteur_saut(2, 4, 0), 7);
  EXPECT_EQ(recepteur_saut(3, 4, 0), 7);
  EXPECT_THROW(recepteur_saut(1, 4, 3), std::out_of_range);
  EXPECT_THROW(emetteur_saut(5, 1, 0), std::out_of_range);
}

// The paths follow from the stations' networks; every one of them, hop by
// hop, (sender, receiver), {0, 0} past the last.
TEST(TablesDeSauts, les_chemins_derives_des_reseaux) {
  using Sauts = std::array<std::array<int, 2>, 3>;
  const std::array<std::array<Sauts, 4>, 4> attendus{{
      {{
          {{{1, 1}, {0, 0}, {0, 0}}},  // 1 to 1
          {{{1, 5}, {6, 2}, {0, 0}}},  // 1 to 2
          {{{1, 5}, {6, 3}, {0, 0}}},  // 1 to 3
          {{{1, 5}, {6, 7}, {8, 4}}},  // 1 to 4
      }},
      {{
          {{{2, 6}, {5, 1}, {0, 0}}},  // 2 to 1
          {{{2, 2}, {0, 0}, {0, 0}}},  // 2 to 2
          {{{2, 3}, {0, 0}, {0, 0}}},  // 2 to 3
          {{{2, 7}, {8, 4}, {0, 0}}},  // 2 to 4
      }},
      {{
          {{{3, 6}, {5, 1}, {0, 0}}},  // 3 to 1
          {{{3, 2}, {0, 0}, {0, 0}}},  // 3 to 2
          {{{3, 3}, {0, 0}, {0, 0}}},  // 3 to 3
          {{{3, 7}, {8, 4}, {0, 0}}},  // 3 to 4
      }},
      {{
          {{{4, 8}, {7, 6}, {5, 1}}},  // 4 to 1
          {{{4, 8}, {7, 2}, {0, 0}}},  // 4 to 2
          {{{4, 8}, {7, 3}, {0, 0}}},  // 4 to 3
          {{{4, 4}, {0, 0}, {0, 0}}},  // 4 to 4
      }},
  }};
  for (int s = 1; s <= 4; ++s) {
    for (int d = 1; d <= 4; ++d) {
      const Sauts& sauts =
          attendus[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(d - 1)];
      for (int h = 0; h < 3; ++h) {
        const auto& saut = sauts[static_cast<std::size_t>(h)];
        EXPECT_EQ(emetteur_saut(s, d, h), saut[0]) << s << " vers " << d << " saut " << h;
        EXPECT_EQ(recepteur_saut(s, d, h), saut[1]) << s << " vers " << d << " saut " << h;
      }
    }
  }
}

TEST(GroupeTrame, un_groupe_par_routeur) {
  const int attendus[] = {0, 0, 0, 0, 1, 1, 2, 2};
  for (int station = 1; station <= 8; ++station) {
    EXPECT_EQ(groupe_trame(station), attendus[station - 1]) << station;
  }
  EXPECT_THROW(groupe_trame(9), std::out_of_range);
}

TEST(EmettreHote, une_grille_fausse_compte_une_erreur_et_ne_change_rien) {
  struct Cas {
    const char* nom;
    int colonne, ligne;  // the cell spoilt, 0 for all four empty
  };
  const Cas cas[] = {{"vide", 0, 0},
                     {"ip destination", 1, 1},
                     {"mac premier saut", 1, 2},
                     {"ip source", 2, 1},
                     {"mac source", 2, 2}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ModeleEssai m;
    m.commencer(1, 4, 3);
    if (c.colonne == 0) {
      m.g.adresses[1].vider();
    } else {
      m.remplir_adresses();
      // A blank more is already wrong: nothing is trimmed.
      m.g.adresses[1].cellule(c.colonne, c.ligne) += " ";
    }
    const auto champs = m.g.champs_trame;
    EXPECT_FALSE(emettre_hote(m.g, 1));
    EXPECT_EQ(m.g.cumul_erreurs, 1);
    ASSERT_EQ(m.ecran.boites().size(), 1u);
    EXPECT_EQ(m.ecran.boites()[0].texte, "Au moins une adresse est incorrecte");
    EXPECT_EQ(m.ecran.boites()[0].genre, Genre::avertissement);
    EXPECT_EQ(m.ecran.boites()[0].libelle_vu, "Cumul erreurs = 1");
    for (bool attendue : m.g.trame_attendue) EXPECT_FALSE(attendue);
    EXPECT_EQ(m.g.champs_trame, champs);
    EXPECT_TRUE(m.ecran.textes(Genre::segment).empty());
  }
}

TEST(EmettreHote, les_adresses_echangees_sont_refusees) {
  ModeleEssai m;
  m.commencer(1, 4, 3);
  m.remplir_adresses();
  std::swap(m.g.adresses[1].cellule(1, 1), m.g.adresses[1].cellule(2, 1));
  EXPECT_FALSE(emettre_hote(m.g, 1));
  EXPECT_EQ(m.g.cumul_erreurs, 1);
}

TEST(EmettreHote, vers_host4_par_routeur2_gauche_pas_par_la_passerelle) {
  ModeleEssai m;
  m.commencer(2, 4, 7);
  m.remplir_adresses();
  m.g.adresses[2].cellule(1, 2) = m.g.table_mac[6];  // the default gateway
  EXPECT_FALSE(emettre_hote(m.g, 2));
  m.g.adresses[2].cellule(1, 2) = m.g.table_mac[7];
  m.g.controle_mac = "AAAA0000";
  EXPECT_TRUE(emettre_hote(m.g, 2));
  EXPECT_TRUE(m.g.trame_attendue[7]);
  EXPECT_FALSE(m.g.trame_attendue[6]);
  EXPECT_EQ(m.g.champs_trame[10], "AAAA0000");
  EXPECT_EQ(m.g.champs_trame[11], " 0800");
  EXPECT_EQ(m.g.champs_trame[12], m.g.table_mac[2]);
  EXPECT_EQ(m.g.champs_trame[13], m.g.table_mac[7]);
  EXPECT_EQ(m.g.champs_trame[14], "");
  EXPECT_EQ(m.ecran.textes(Genre::segment), std::vector<std::string>{"2"});
}

TEST(EmettreHote, entre_host2_et_serveur_directement_dans_le_groupe_0) {
  for (auto [s, d] : {std::pair{2, 3}, std::pair{3, 2}}) {
    ModeleEssai m;
    m.commencer(s, d, 1);
    m.remplir_adresses();
    EXPECT_EQ(m.g.adresses[s].cellule(1, 2), m.g.table_mac[d]);
    ASSERT_TRUE(emettre_hote(m.g, s));
    EXPECT_TRUE(m.g.trame_attendue[d]);
    EXPECT_EQ(m.g.champs_trame[2], m.g.table_mac[s]);
    EXPECT_EQ(m.g.champs_trame[3], m.g.table_mac[d]);
    EXPECT_EQ(m.ecran.textes(Genre::segment), std::vector<std::string>{"2"});
    // No router takes part.
    EXPECT_FALSE(recevoir_trame(m.g, 1));
    EXPECT_FALSE(recevoir_trame(m.g, 2));
    EXPECT_EQ(m.g.cumul_erreurs, 2);
    EXPECT_TRUE(accepter_trame_hote(m.g, d));
    EXPECT_EQ(m.g.cumul_erreurs, 2);
  }
}

TEST(EmettreHote, exercice_d_un_hote_vers_lui_meme_livre_a_l_hote) {
  // The frame has nowhere to go: the host's own addresses are the answer,
  // and the frame waits at the host itself, so that the exercise can end.
  for (int hote = 1; hote <= 4; ++hote) {
    ModeleEssai m;
    m.commencer(hote, hote, 3);
    EXPECT_EQ(m.g.nb_routeurs, 0);
    EXPECT_EQ(premier_saut(m.g), hote);
    AdressesHote& grille = m.g.adresses[hote];
    grille.cellule(1, 1) = grille.cellule(2, 1) = m.g.table_ip[hote];
    grille.cellule(1, 2) = grille.cellule(2, 2) = m.g.table_mac[hote];
    ASSERT_TRUE(emettre_hote(m.g, hote));
    EXPECT_TRUE(trame_pour_hote(m.g, hote));
    EXPECT_FALSE(trame_pour_routeur(m.g, 1));
    EXPECT_FALSE(trame_pour_routeur(m.g, 2));
    EXPECT_EQ(m.ecran.textes(Genre::segment),
              std::vector<std::string>{std::to_string(reseau_de_l_hote(hote))});
    EXPECT_TRUE(accepter_trame_hote(m.g, hote));
  }
}

TEST(EmettreHote, seul_l_hote_source_emet) {
  ModeleEssai m;
  m.commencer(1, 4, 3);
  EXPECT_THROW(emettre_hote(m.g, 4), std::logic_error);
}

// ---- "Réception" or "Trame reçue" pressed where no frame waits ----------

struct CasSansTrame {
  const char* nom;
  int source, destination;  // the exercise emitted by its source; 0: none yet
  bool routeur;             // the station pressed: a router, or a host
  int station;              // its number (router 1..2, host 1..4)
};

void PrintTo(const CasSansTrame& cas, std::ostream* flux) {
  *flux << cas.nom;
}

class SansTrame : public testing::TestWithParam<CasSansTrame> {};

// Refused, counted once per press with the label shown before the box,
// and nothing else changes: the frame waits where it waited, the router's
// own frame and flags stay.
TEST_P(SansTrame, refuse_compte_et_ne_change_rien_d_autre) {
  const CasSansTrame& cas = GetParam();
  ModeleEssai m;
  if (cas.source != 0) {
    m.commencer(cas.source, cas.destination, 3);
    m.remplir_adresses();
    ASSERT_TRUE(emettre_hote(m.g, cas.source));
  }
  m.ecran.oublier();
  if (cas.routeur) {
    m.g.routeurs[cas.station].a_emettre.ip[2] = "garde";
    m.g.routeurs[cas.station].total_mac_calcule = true;
  }
  const auto attendues = m.g.trame_attendue;
  const auto champs = m.g.champs_trame;
  const auto routeurs = m.g.routeurs;
  const auto adresses = m.g.adresses;
  for (int fois = 1; fois <= 2; ++fois) {
    EXPECT_FALSE(cas.routeur ? recevoir_trame(m.g, cas.station)
                             : accepter_trame_hote(m.g, cas.station));
  }
  EXPECT_EQ(m.g.cumul_erreurs, 2);
  EXPECT_EQ(m.ecran.textes(Genre::avertissement),
            std::vector<std::string>(2, "Il n'est pas destinataire d'une trame !"));
  EXPECT_TRUE(m.ecran.textes(Genre::erreur).empty());
  const auto boites = m.ecran.boites();
  ASSERT_EQ(boites.size(), 2u);
  EXPECT_EQ(boites[0].libelle_vu, "Cumul erreurs = 1");
  EXPECT_EQ(boites[1].libelle_vu, "Cumul erreurs = 2");
  EXPECT_EQ(m.g.trame_attendue, attendues);
  EXPECT_EQ(m.g.champs_trame, champs);
  EXPECT_EQ(m.g.nb_sauts, 0);
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(m.g.routeurs[r].recue, routeurs[r].recue);
    EXPECT_EQ(m.g.routeurs[r].a_emettre, routeurs[r].a_emettre);
    EXPECT_EQ(m.g.routeurs[r].total_mac_calcule, routeurs[r].total_mac_calcule);
  }
  if (cas.routeur) {
    EXPECT_EQ(m.g.routeurs[cas.station].a_emettre.ip[2], "garde");
    EXPECT_TRUE(m.g.routeurs[cas.station].total_mac_calcule);
    EXPECT_EQ(m.g.routeurs[cas.station].recue, Trame{});
  }
  for (int h = 1; h <= 4; ++h) {
    for (int colonne = 1; colonne <= 2; ++colonne) {
      for (int ligne = 1; ligne <= 2; ++ligne) {
        EXPECT_EQ(m.g.adresses[h].cellule(colonne, ligne), adresses[h].cellule(colonne, ligne));
      }
    }
  }
  if (cas.source == 4 && cas.destination == 1) {
    EXPECT_TRUE(trame_pour_routeur(m.g, 2));
  }
}

INSTANTIATE_TEST_SUITE_P(Stations, SansTrame,
                         testing::Values(
                             // The destination before the routers have forwarded, and another host.
                             CasSansTrame{"destination_avant_les_routeurs", 1, 4, false, 4},
                             CasSansTrame{"hote_hors_du_chemin", 1, 4, false, 2},
                             // Routeur 1 before Routeur 2 has forwarded.
                             CasSansTrame{"routeur1_avant_le_routeur2", 4, 1, true, 1},
                             // Routeur 2's button can be pressed before the first exercise.
                             CasSansTrame{"routeur2_avant_le_premier_exercice", 0, 0, true, 2}),
                         [](const testing::TestParamInfo<CasSansTrame>& cas) {
                           return std::string(cas.param.nom);
                         });

}  // namespace

namespace {

TEST(RecevoirTrame, avant_le_premier_exercice_les_tables_du_routeur2_n_ecrivent_rien) {
  ModeleEssai m;
  EXPECT_FALSE(recevoir_trame(m.g, 2));
  EXPECT_EQ(m.g.routeurs[2].recue, Trame{});
  // Routeur 2's tables can be double-clicked already: nothing is written.
  copier_depuis_tables(m.g, 2, "00-35-8A-96-01-42", std::nullopt, 0, false);
  EXPECT_EQ(m.g.routeurs[2].a_emettre, Trame{});
}

}  // namespace
