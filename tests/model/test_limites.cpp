// The counters at their limits: the exercise number goes past a byte and
// never wraps; the error count stops at 65535 whatever station adds to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "model/erreurs.h"
#include "model/passage.h"
#include "model/routeur.h"
#include "model/topologie_essai.h"

namespace {

using Genre = EcranEnregistre::Genre;

constexpr std::uint32_t compteur_maximal = std::numeric_limits<std::uint32_t>::max();

TEST(CompteurExercices, passe_255_sans_repartir_de_zero) {
  struct Cas {
    std::uint32_t depart;
    const char* numero;
  };
  for (const Cas& c : {Cas{254, "255"}, Cas{255, "256"}, Cas{300, "301"}, Cas{65535, "65536"},
                       Cas{compteur_maximal - 1, "4294967295"}}) {
    ModeleEssai m;
    m.g.suite_aleatoire = true;
    m.g.compteur_exercices = c.depart;
    m.commencer(1, 4, 3);
    EXPECT_EQ(m.g.compteur_exercices, c.depart + 1) << c.depart;
    EXPECT_EQ(m.ecran.textes(Genre::numero).back(), std::string("Exercice N\xB0   ") + c.numero);
    // The exercise itself runs as any other.
    EXPECT_TRUE(jouer_exercice(m.g)) << c.depart;
  }
}

TEST(CompteurExercices, au_bout_de_32_bits_refuse_plutot_que_repartir) {
  ModeleEssai m;
  m.g.suite_aleatoire = true;
  m.g.compteur_exercices = compteur_maximal;
  EXPECT_THROW(m.commencer(1, 4, 3), std::overflow_error);
  EXPECT_EQ(m.g.compteur_exercices, compteur_maximal);
  EXPECT_TRUE(m.ecran.textes(Genre::numero).empty());
}

// One wrong answer at each kind of station, from a count near its end.
struct Faute {
  const char* nom;
  unsigned erreurs;  // what the station adds when there is room
  std::function<void(Global&)> preparer;
  std::function<void(Global&)> commettre;
};

void au_routeur1(Global& g) {
  remplir_adresses(g);
  if (!emettre_hote(g, 1) || !recevoir_trame(g, 1)) throw std::logic_error("pas au routeur 1");
}

void au_routeur2(Global& g) {
  au_routeur1(g);
  construire_trame(g, 1);
  if (!emettre_routeur(g, 1) || !recevoir_trame(g, 2)) throw std::logic_error("pas au routeur 2");
}

TEST(CumulErreurs, chaque_station_s_arrete_a_65535) {
  const Faute fautes[] = {
      {"adresses fausses a l'hote", 1, [](Global&) {}, [](Global& g) { emettre_hote(g, 1); }},
      {"reception a un autre hote", 1, [](Global&) {},
       [](Global& g) { accepter_trame_hote(g, 2); }},
      {"trame recue au routeur 2 sans trame", 1, [](Global&) {},
       [](Global& g) { recevoir_trame(g, 2); }},
      // Routeur 1 counts one per layer at fault: all four here.
      {"trame vide au routeur 1", 4, au_routeur1, [](Global& g) { emettre_routeur(g, 1); }},
      // Routeur 2 counts every error at once: 1 + 4 + 6 + 4.
      {"trame vide au routeur 2", 15, au_routeur2, [](Global& g) { emettre_routeur(g, 2); }},
  };
  for (const Faute& f : fautes) {
    for (const std::uint16_t depart :
         {std::uint16_t{65520}, std::uint16_t{65534}, std::uint16_t{65535}}) {
      ModeleEssai m;
      m.commencer(1, 4, 3);
      f.preparer(m.g);
      m.ecran.oublier();
      m.g.cumul_erreurs = depart;
      f.commettre(m.g);
      const unsigned attendu = std::min(65535u, depart + f.erreurs);
      EXPECT_EQ(m.g.cumul_erreurs, attendu) << f.nom << " depuis " << depart;
      EXPECT_EQ(m.ecran.textes(Genre::cumul).back(), "Cumul erreurs = " + std::to_string(attendu))
          << f.nom << " depuis " << depart;
      // Every box went out; the label never showed less than the start.
      EXPECT_FALSE(m.ecran.boites().empty()) << f.nom;
      for (const auto& boite : m.ecran.boites()) {
        if (boite.libelle_vu.empty()) continue;  // no label yet in this run
        EXPECT_GE(std::stoul(boite.libelle_vu.substr(16)), depart) << f.nom << " : " << boite.texte;
      }
    }
  }
}

TEST(CumulErreurs, a_65535_l_exercice_se_termine) {
  ModeleEssai m;
  m.commencer(4, 1, 7);
  m.g.cumul_erreurs = 65535;
  EXPECT_FALSE(accepter_trame_hote(m.g, 1));
  EXPECT_TRUE(jouer_exercice(m.g));
  EXPECT_EQ(m.g.cumul_erreurs, 65535);
}

}  // namespace
