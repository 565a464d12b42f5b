// Reasons of every value, and the training mode's boxes: over the twelve
// paths and the three address classes, each field answered wrong gives its
// own reason, whose facts are those of the topology; the boxes' first line
// and the count are those of the evaluation mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles.h"
#include "model/controle.h"
#include "model/corrige.h"
#include "model/explications.h"
#include "model/parametres.h"
#include "model/passage.h"
#include "model/presentation.h"
#include "model/routeur.h"
#include "model/stations.h"
#include "model/topologie_essai.h"
#include "platform/texte_1252.h"
#include "support/dossier_temporaire.h"

namespace essai_explications {

// Box texts are Windows-1252; the tests read them in UTF-8.
std::string utf8(const std::string& texte) {
  return cp1252_vers_utf8(texte);
}

struct Cas {
  int source, destination;
  const char* classes;  // the three letters of classe_reseau1..3
};

// A model started with the classes of `classes` and a recording screen.
struct Modele {
  Global g;
  EcranEnregistre ecran;
  AleatoireFixe aleatoire;
  HorlogeFixe horloge;

  explicit Modele(const char* classes, bool explications) {
    const DossierTemporaire dossier;
    std::string ini = "[parametres]\n";
    for (int n = 0; n < 3; ++n) {
      ini += "classe_reseau" + std::to_string(n + 1) + "=" + classes[n] + "\n";
    }
    if (explications) ini += "explications=1\n";
    dossier.ecrire("devireda.INI", ini);
    if (!initialiser_modele(g, dossier.texte())) throw std::logic_error("pas de démarrage");
    g.ecran = &ecran;
    g.aleatoire = &aleatoire;
    g.horloge = &horloge;
  }
  void commencer(int source, int destination) {
    g.nb_exercices = 1;
    g.liste_exercices[1] = {static_cast<std::uint8_t>(source),
                            static_cast<std::uint8_t>(destination), 3};
    g.exercice_courant = 0;
    aleatoire.entiers = {45, 3699, 0x0123, 0x7F57};
    nouvel_exercice(g);
  }
};

// The network of a station as the settings make it: its prefix completed,
// and its mask.
std::string reseau(const Global& g, int station) {
  return completer_reseau(g.prefixe_reseau[reseau_de_la_station(station)]);
}
std::string masque(const Global& g, int station) {
  return g.masque_reseau[reseau_de_la_station(station)];
}

// What a wrong answer shows, with the mode off and on, from the same state.
struct Boites {
  std::vector<std::string> sans, avec;
  unsigned compte_sans = 0, compte_avec = 0;
};

// Both modes give the same boxes, each in training mode its evaluation
// text as first line; the same count.
void verifier_memes_boites(const Boites& b) {
  ASSERT_EQ(b.sans.size(), b.avec.size());
  EXPECT_EQ(b.compte_sans, b.compte_avec);
  for (std::size_t k = 0; k < b.sans.size(); ++k) {
    EXPECT_EQ(b.avec[k].substr(0, b.sans[k].size() + 2), b.sans[k] + "\n\n") << b.avec[k];
    EXPECT_EQ(b.sans[k].find('\n'), std::string::npos);
  }
}

template <typename Geste>
Boites jouer_des_deux_facons(const Global& depart, Geste geste) {
  Boites b;
  for (const bool mode : {false, true}) {
    Global g = depart;
    EcranEnregistre ecran;
    g.ecran = &ecran;
    g.explications = mode;
    const auto avant = g.cumul_erreurs;
    geste(g);
    (mode ? b.compte_avec : b.compte_sans) = g.cumul_erreurs - avant;
    for (const auto& boite : ecran.boites()) (mode ? b.avec : b.sans).push_back(utf8(boite.texte));
  }
  return b;
}

bool contient(const std::string& texte, const std::string& morceau) {
  return texte.find(morceau) != std::string::npos;
}

#define EXPECT_CONTIENT(texte, morceau) \
  EXPECT_TRUE(contient(texte, morceau)) << "« " << (morceau) << " » absent de :\n" << (texte)

class ExplicationsDesDouzeChemins : public testing::TestWithParam<Cas> {};

TEST_P(ExplicationsDesDouzeChemins, chaque_champ_faux_donne_sa_raison_et_les_faits_du_reseau) {
  const Cas& c = GetParam();
  Modele m(c.classes, true);
  Global& g = m.g;
  m.commencer(c.source, c.destination);
  const std::vector<PasExplique> pas = explications_exercice(g);
  const auto corrige = corrige_exercice(g, false);
  ASSERT_TRUE(corrige);
  const int s = c.source;
  const int d = c.destination;

  // One move per value of the key, in its order, then the reception.
  std::size_t n = 0;
  for (const EtapeCorrigee& e : corrige->etapes) n += e.valeurs.size();
  ASSERT_EQ(pas.size(), n + 1);
  EXPECT_EQ(pas.back().grille, GrilleReponse::reception);
  EXPECT_EQ(pas.back().station, Station::de_l_hote(d));
  EXPECT_CONTIENT(utf8(pas.back().regle), g.table_ip[d]);
  for (const PasExplique& p : pas) {
    EXPECT_FALSE(p.champ.empty());
    EXPECT_FALSE(p.regle.empty());
    EXPECT_FALSE(p.ou.empty());
    if (p.grille != GrilleReponse::reception) {
      EXPECT_EQ(p.valeur, corrige->etapes[p.etape].valeurs[p.rang].valeur);
    }
  }

  // The source host: each cell wrong in turn, the others right.
  for (const PasExplique& p : pas) {
    if (p.grille != GrilleReponse::adresses) continue;
    SCOPED_TRACE(utf8(p.champ));
    const Boites b = jouer_des_deux_facons(g, [&](Global& essai) {
      for (const PasExplique& q : pas) {
        if (q.grille == GrilleReponse::adresses) {
          essai.adresses[s].cellule(q.colonne, q.ligne) = q.valeur;
        }
      }
      essai.adresses[s].cellule(p.colonne, p.ligne) = "?";
      EXPECT_FALSE(emettre_hote(essai, s));
    });
    verifier_memes_boites(b);
    ASSERT_EQ(b.avec.size(), 1u);
    const std::string& boite = b.avec[0];
    EXPECT_EQ(b.sans[0], "Au moins une adresse est incorrecte");
    EXPECT_CONTIENT(boite, "Case fausse : " + utf8(p.champ));
    if (p.colonne == 1 && p.ligne == 2) {
      // The networks compared, and the first hop with its address.
      const int premier = g.nb_routeurs == 0 ? d : recepteur_saut(s, d, 0);
      EXPECT_CONTIENT(boite, reseau(g, s));
      EXPECT_CONTIENT(boite, masque(g, s));
      EXPECT_CONTIENT(boite, g.table_ip[premier]);
      EXPECT_CONTIENT(boite, "colonne MAC : " + g.table_mac[premier]);
      if (premier == d) {
        EXPECT_CONTIENT(boite, "même réseau");
      } else {
        EXPECT_CONTIENT(boite, reseau(g, d));
        EXPECT_CONTIENT(boite, masque(g, d));
      }
      if (premier != d && premier != g.passerelle_hote[s]) {
        // Hosts 2 and 3 toward host 4: not their default gateway.
        EXPECT_CONTIENT(boite, "non la passerelle par défaut Routeur 1 droite (" + g.table_ip[6]);
      } else if (premier != d) {
        EXPECT_CONTIENT(boite, "la passerelle par défaut de");
      }
    }
    if (p.colonne == 1 && p.ligne == 1) {
      EXPECT_CONTIENT(boite, g.table_ip[d]);
    }
    if (p.colonne == 2 && p.ligne == 1) {
      EXPECT_CONTIENT(boite, g.table_ip[s]);
    }
    if (p.colonne == 2 && p.ligne == 2) {
      EXPECT_CONTIENT(boite, g.table_mac[s]);
    }
  }

  // The path played right, and at each router every field wrong in turn.
  for (const PasExplique& q : pas) {
    if (q.grille == GrilleReponse::adresses) g.adresses[s].cellule(q.colonne, q.ligne) = q.valeur;
  }
  ASSERT_TRUE(emettre_hote(g, s));
  for (std::size_t k = 1; k + 1 < corrige->etapes.size(); ++k) {
    const int routeur = corrige->etapes[k].numero;
    ASSERT_TRUE(recevoir_trame(g, routeur));
    const int saut = g.nb_sauts;
    const int sortie = emetteur_saut(s, d, saut);
    const int prochain = recepteur_saut(s, d, saut);
    const std::string ttl_recu = texte_ttl(g.ttl_courant);
    const std::string ttl_emis = texte_ttl(static_cast<std::uint8_t>(g.ttl_courant - 1));
    // The routing row that holds the destination's network, else the
    // default route (the last row of Routeur 1).
    const std::vector<Route> routes = routes_affichees(g, routeur);
    std::size_t ligne_route = 0;
    for (std::size_t r = 0; r < routes.size(); ++r) {
      if (routes[r].reseau == reseau(g, d)) ligne_route = r + 1;
    }
    for (std::size_t r = 0; r < routes.size() && ligne_route == 0; ++r) {
      if (routes[r].reseau == "000.000.000.000") ligne_route = r + 1;
    }
    ASSERT_NE(ligne_route, 0u);

    for (const PasExplique& p : pas) {
      if (p.station != Station::du_routeur(routeur)) continue;
      SCOPED_TRACE(utf8(p.champ));
      const Couche couche = p.grille == GrilleReponse::couche_appli_a_emettre ? Couche::application
                            : p.grille == GrilleReponse::couche_transport_a_emettre
                                ? Couche::transport
                            : p.grille == GrilleReponse::couche_ip_a_emettre ? Couche::ip
                                                                             : Couche::mac;
      const bool calcule = (couche == Couche::ip && (p.ligne == 3 || p.ligne == 5)) ||
                           (couche == Couche::mac && p.ligne == 0);
      const Boites b = jouer_des_deux_facons(g, [&](Global& essai) {
        construire_trame_juste(essai, routeur);
        // A computation forgotten, or a wrong text in a copied cell.
        if (couche == Couche::ip && p.ligne == 3)
          essai.routeurs[routeur].duree_vie_calculee = false;
        if (couche == Couche::ip && p.ligne == 5) essai.routeurs[routeur].total_ip_calcule = false;
        if (couche == Couche::mac && p.ligne == 0) {
          essai.routeurs[routeur].total_mac_calcule = false;
        }
        if (!calcule) essai.routeurs[routeur].a_emettre.cellule(couche, p.ligne) = "?";
        EXPECT_FALSE(emettre_routeur(essai, routeur));
      });
      verifier_memes_boites(b);
      ASSERT_EQ(b.avec.size(), calcule ? 2u : 1u);
      // Every box of the report names this field.
      for (const std::string& boite : b.avec)
        EXPECT_CONTIENT(boite, "Case fausse : " + utf8(p.champ));
      const std::string& boite = b.avec.back();
      if (couche == Couche::ip && p.ligne == 3) {
        EXPECT_CONTIENT(boite, "reçue " + ttl_recu + " (" + std::to_string(g.ttl_courant) + ")");
        EXPECT_CONTIENT(boite,
                        "émettre " + ttl_emis + " (" + std::to_string(g.ttl_courant - 1) + ")");
      }
      if (couche == Couche::ip && p.ligne == 1) {
        EXPECT_CONTIENT(boite, g.table_ip[d]);
      }
      if (couche == Couche::ip && p.ligne == 0) {
        EXPECT_CONTIENT(boite, g.table_ip[s]);
      }
      if (couche == Couche::mac && p.ligne == 2) {
        EXPECT_CONTIENT(boite, g.table_ip[sortie]);
        EXPECT_CONTIENT(boite, "colonne MAC : " + g.table_mac[sortie]);
      }
      if (couche == Couche::mac && p.ligne == 3) {
        const Route& route = routes[ligne_route - 1];
        EXPECT_CONTIENT(boite, "ligne " + std::to_string(ligne_route) + " ");
        EXPECT_CONTIENT(boite, route.reseau);
        if (route.reseau != "000.000.000.000") {
          EXPECT_CONTIENT(boite, masque(g, d));
        }
        EXPECT_CONTIENT(boite, g.table_ip[prochain]);
        EXPECT_CONTIENT(boite, "colonne MAC : " + g.table_mac[prochain]);
        EXPECT_CONTIENT(boite, nom_station(g, prochain));
      }
    }
    construire_trame_juste(g, routeur);
    ASSERT_TRUE(emettre_routeur(g, routeur));
  }
  EXPECT_TRUE(m.ecran.boites().empty());
}

const Cas cas[] = {
    {1, 2, "CBA"}, {1, 3, "CBA"}, {1, 4, "CBA"}, {2, 1, "CBA"}, {2, 3, "CBA"}, {2, 4, "CBA"},
    {3, 1, "CBA"}, {3, 2, "CBA"}, {3, 4, "CBA"}, {4, 1, "CBA"}, {4, 2, "CBA"}, {4, 3, "CBA"},
    {1, 2, "BBB"}, {1, 3, "BBB"}, {1, 4, "BBB"}, {2, 1, "BBB"}, {2, 3, "BBB"}, {2, 4, "BBB"},
    {3, 1, "BBB"}, {3, 2, "BBB"}, {3, 4, "BBB"}, {4, 1, "BBB"}, {4, 2, "BBB"}, {4, 3, "BBB"},
    {1, 2, "CCC"}, {1, 3, "CCC"}, {1, 4, "CCC"}, {2, 1, "CCC"}, {2, 3, "CCC"}, {2, 4, "CCC"},
    {3, 1, "CCC"}, {3, 2, "CCC"}, {3, 4, "CCC"}, {4, 1, "CCC"}, {4, 2, "CCC"}, {4, 3, "CCC"},
};

INSTANTIATE_TEST_SUITE_P(Chemins, ExplicationsDesDouzeChemins, testing::ValuesIn(cas),
                         [](const testing::TestParamInfo<Cas>& parametre) {
                           return "classes_" + std::string(parametre.param.classes) + "_de_" +
                                  std::to_string(parametre.param.source) + "_vers_" +
                                  std::to_string(parametre.param.destination);
                         });

TEST(Explications, une_reception_sans_trame_dit_ou_elle_attend) {
  Modele m("CBA", true);
  m.commencer(1, 4);
  Global& g = m.g;
  // Before the emission: the source must send first.
  EXPECT_FALSE(accepter_trame_hote(g, 4));
  // After it: the frame waits at Routeur 1's left interface.
  for (const PasExplique& p : explications_exercice(g)) {
    if (p.grille == GrilleReponse::adresses) g.adresses[1].cellule(p.colonne, p.ligne) = p.valeur;
  }
  ASSERT_TRUE(emettre_hote(g, 1));
  EXPECT_FALSE(recevoir_trame(g, 2));
  const auto boites = m.ecran.boites();
  ASSERT_EQ(boites.size(), 2u);
  const std::string avant = utf8(boites[0].texte);
  const std::string apres = utf8(boites[1].texte);
  EXPECT_EQ(avant.substr(0, avant.find('\n')), "Il n'est pas destinataire d'une trame !");
  EXPECT_CONTIENT(avant, "Host 1, la source, doit d'abord l'émettre");
  EXPECT_CONTIENT(apres, "Routeur 1 gauche (" + g.table_ip[5] + ")");
  EXPECT_CONTIENT(apres, "Fenêtre de Routeur 1 : « Trame reçue »");
  EXPECT_EQ(g.cumul_erreurs, 2);
}

TEST(Explications, sans_le_mode_ni_exercice_les_boites_restent_telles_quelles) {
  Modele sans("CBA", false);
  EXPECT_FALSE(sans.g.explications);
  Modele avec("CBA", true);
  EXPECT_TRUE(avec.g.explications);
  // Before the first exercise there is nothing to explain.
  EXPECT_FALSE(recevoir_trame(avec.g, 2));
  EXPECT_EQ(avec.ecran.boites().at(0).texte, "Il n'est pas destinataire d'une trame !");
  EXPECT_TRUE(explications_exercice(avec.g).empty());
}

}  // namespace essai_explications
