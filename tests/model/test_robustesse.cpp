// Outside data that could break the model's bounds, and guards that must
// leave the model as it was: MAC values of any length in the settings, the
// check values' 32-bit sums, a reception or a computation refused, and the
// reason of a file problem written for the teacher.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "doubles.h"
#include "model/controle.h"
#include "model/exercices_fichier.h"
#include "platform/texte_1252.h"
#include "support/dossier_temporaire.h"
#include "topologie_essai.h"

namespace {

const std::vector<std::string> cles_mac = {"Machine1",        "Machine2",        "Machine3",
                                           "Machine4",        "Routeur1_gauche", "Routeur1_droite",
                                           "Routeur2_gauche", "Routeur2_droite"};

// The model started on `reglages` in a private folder, with a recording
// screen, a fixed generator and a fixed clock.
struct ModeleRegle {
  DossierTemporaire dossier;
  Global g;
  EcranEnregistre ecran;
  AleatoireFixe aleatoire;
  HorlogeFixe horloge;

  explicit ModeleRegle(const std::string& reglages) {
    dossier.ecrire("devireda.INI", reglages);
    g.ecran = &ecran;
    g.aleatoire = &aleatoire;
    g.horloge = &horloge;
    if (!initialiser_modele(g, dossier.texte())) throw std::logic_error("pas de demarrage");
  }

  // The listed exercise `source` to `destination`, with fixed draws.
  void commencer(int source, int destination, int question = 1) {
    g.nb_exercices = 1;
    g.liste_exercices[1] = {static_cast<std::uint8_t>(source),
                            static_cast<std::uint8_t>(destination),
                            static_cast<std::uint8_t>(question)};
    g.exercice_courant = 0;
    aleatoire.entiers = {99, 14999, 32599, 32599};
    nouvel_exercice(g);
  }
};

// Eight MAC values `longueur` bytes long, each of one byte repeated.
std::string reglages_mac(std::size_t longueur, char octet) {
  std::string texte = "[adresses MAC]\r\n";
  for (std::size_t k = 0; k < cles_mac.size(); ++k) {
    texte += cles_mac[k] + "=" + std::string(longueur, octet) + "\r\n";
  }
  return texte;
}

// The largest value an accumulator of the MAC check can reach once no field
// reaches 255 characters: fourteen fields, every eighth character of each
// (at most 32 of 254), each at most 255.
constexpr std::int64_t plus_grand_accu = 14 * 32 * 255;

TEST(ValeursMac, gardent_au_plus_254_caracteres_jusque_dans_les_caches) {
  const std::string longue = std::string(3 * 1024 * 1024, 'A') + "B";
  ModeleRegle m("[adresses MAC]\r\nMachine1=" + longue + "\r\nRouteur2_droite=" +
                std::string(254, 'C') + "\r\nMachine2=" + std::string(255, 'D') + "\r\n");
  EXPECT_EQ(m.g.table_mac[1], std::string(254, 'A'));
  EXPECT_EQ(m.g.table_mac[8], std::string(254, 'C'));
  EXPECT_EQ(m.g.table_mac[2], std::string(254, 'D'));
  EXPECT_EQ(m.g.table_mac[3], "00-10-2B-88-00-46");  // a short value stays as written
  EXPECT_EQ(m.g.caches_arp[1][1].mac, std::string(254, 'A'));
  EXPECT_EQ(m.g.caches_arp[6][2].mac, std::string(254, 'C'));
}

// Settings of several megabytes: the longest values that can then reach
// the frames, every cell of the frame to forward filled with the longest of
// them at both routers, and the check values computed: no sum leaves 32
// bits, and the exercise still plays right to its end.
TEST(ValeursMac, les_plus_longues_traversent_les_deux_routeurs) {
  ModeleRegle m(reglages_mac(2 * 1024 * 1024, '\xFF'));
  Global& g = m.g;
  const std::string plus_longue = g.table_mac[1];
  ASSERT_EQ(plus_longue.size(), longueur_max_mac);
  m.commencer(1, 4);
  remplir_adresses(g);
  ASSERT_TRUE(emettre_hote(g, 1));
  for (int routeur : {1, 2}) {
    ASSERT_TRUE(recevoir_trame(g, routeur)) << routeur;
    for (Couche c : {Couche::application, Couche::transport, Couche::ip, Couche::mac}) {
      for (int ligne = 0; ligne < Trame::lignes(c); ++ligne) {
        copier_depuis_tables(g, routeur, plus_longue, c, ligne, false);
      }
    }
    ASSERT_NO_THROW(calculer_mac(g, routeur, 0));
    for (int k = 0; k <= 7; ++k) {
      EXPECT_GE(g.accu_controle_mac[k], 0) << k;
      EXPECT_LE(g.accu_controle_mac[k], plus_grand_accu) << k;
    }
    construire_trame(g, routeur);
    ASSERT_TRUE(emettre_routeur(g, routeur)) << routeur;
  }
  EXPECT_TRUE(accepter_trame_hote(g, 4));
  EXPECT_EQ(g.cumul_erreurs, 0);
}

// Beyond the bound the arithmetic stays checked: a sum out of 32 bits is
// refused and the accumulators stay as they were.
TEST(ValeursMac, une_somme_hors_de_32_bits_est_refusee_sans_rien_changer) {
  Global g;
  g.accu_controle_mac.remplir(std::numeric_limits<std::int32_t>::max() - 100);
  const auto avant = g.accu_controle_mac;
  EXPECT_THROW(cumuler_controle(g, std::string(16, '\xFF')), std::overflow_error);
  for (int k = 0; k <= 7; ++k) EXPECT_EQ(g.accu_controle_mac[k], avant[k]) << k;
}

// What a refused router operation must leave as it was.
struct EtatVisible {
  Tableau<EtatRouteur, 1, 2> routeurs;
  Tableau<std::string, 0, 14> champs_trame;
  std::uint8_t nb_sauts, ttl_trame, ttl_courant;
  std::int32_t controle_ip;
  std::string controle_ip_texte, controle_mac;
  std::uint16_t cumul_erreurs;

  explicit EtatVisible(const Global& g)
      : routeurs(g.routeurs),
        champs_trame(g.champs_trame),
        nb_sauts(g.nb_sauts),
        ttl_trame(g.ttl_trame),
        ttl_courant(g.ttl_courant),
        controle_ip(g.controle_ip),
        controle_ip_texte(g.controle_ip_texte),
        controle_mac(g.controle_mac),
        cumul_erreurs(g.cumul_erreurs) {}

  void comparer(const Global& g) const {
    for (int r = 1; r <= 2; ++r) {
      EXPECT_EQ(g.routeurs[r].recue, routeurs[r].recue) << r;
      EXPECT_EQ(g.routeurs[r].a_emettre, routeurs[r].a_emettre) << r;
      EXPECT_EQ(g.routeurs[r].duree_vie_calculee, routeurs[r].duree_vie_calculee) << r;
      EXPECT_EQ(g.routeurs[r].total_ip_calcule, routeurs[r].total_ip_calcule) << r;
      EXPECT_EQ(g.routeurs[r].total_mac_calcule, routeurs[r].total_mac_calcule) << r;
    }
    for (int k = 0; k <= 14; ++k) EXPECT_EQ(g.champs_trame[k], champs_trame[k]) << k;
    EXPECT_EQ(g.nb_sauts, nb_sauts);
    EXPECT_EQ(g.ttl_trame, ttl_trame);
    EXPECT_EQ(g.ttl_courant, ttl_courant);
    EXPECT_EQ(g.controle_ip, controle_ip);
    EXPECT_EQ(g.controle_ip_texte, controle_ip_texte);
    EXPECT_EQ(g.controle_mac, controle_mac);
    EXPECT_EQ(g.cumul_erreurs, cumul_erreurs);
  }
};

// States the windows never reach, forced: each refusal throws before it
// changes anything.
TEST(Gardes, verifient_avant_de_changer) {
  struct Cas {
    const char* nom;
    void (*forcer)(Global&);
    void (*operation)(Global&);
  };
  const std::vector<Cas> cas = {
      {"reception apres deux routeurs", [](Global& g) { g.nb_sauts = 2; },
       [](Global& g) { recevoir_trame(g, 1); }},
      {"reception au total IP hors de 32 bits",
       [](Global& g) { g.base_controle = std::numeric_limits<std::int32_t>::max() / 2; },
       [](Global& g) { recevoir_trame(g, 1); }},
      {"duree de vie au total IP hors de 32 bits",
       [](Global& g) {
         recevoir_trame(g, 1);
         g.base_controle = std::numeric_limits<std::int32_t>::max() / 2;
       },
       [](Global& g) { calculer_ip(g, 1, 3); }},
      {"tout copier IP au total hors de 32 bits",
       [](Global& g) {
         recevoir_trame(g, 1);
         g.base_controle = std::numeric_limits<std::int32_t>::max() / 2;
       },
       [](Global& g) { tout_copier(g, 1, Couche::ip); }},
      {"total IP hors de 32 bits",
       [](Global& g) {
         recevoir_trame(g, 1);
         g.base_controle = std::numeric_limits<std::int32_t>::max() / 2;
       },
       [](Global& g) { calculer_ip(g, 1, 5); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ModeleRegle m("");
    m.commencer(1, 4);
    remplir_adresses(m.g);
    ASSERT_TRUE(emettre_hote(m.g, 1));
    c.forcer(m.g);
    const EtatVisible avant(m.g);
    EXPECT_ANY_THROW(c.operation(m.g));
    avant.comparer(m.g);
  }
}

// --- The reason of a file problem, on standard error ---------------------------

struct CasCause {
  const char* nom;
  std::string reglages;  // none: no settings file
  bool reglages_absents;
  void (*preparer)(const DossierTemporaire&);
  std::string attendu;  // `%` stands for the folder
};

std::string remplacer_dossier(std::string texte, const std::string& dossier) {
  for (std::size_t p = texte.find('%'); p != std::string::npos; p = texte.find('%', p)) {
    texte.replace(p, 1, dossier);
    p += dossier.size();
  }
  return texte;
}

class CauseSurErreurStandard : public testing::TestWithParam<CasCause> {};

TEST_P(CauseSurErreurStandard, une_ligne_en_francais) {
  const CasCause& c = GetParam();
  DossierTemporaire d;
  if (!c.reglages_absents) d.ecrire("devireda.INI", c.reglages);
  if (c.preparer != nullptr) c.preparer(d);
  EcranEnregistre ecran;
  Global g;
  g.ecran = &ecran;
  testing::internal::CaptureStderr();
  initialiser_modele(g, d.texte());
  const std::string sortie = testing::internal::GetCapturedStderr();
#ifdef _WIN32
  // Windows writes its paths with '\\', and names the file as it was asked
  // for (the file system finds it whatever its case).
  const auto a_la_windows = [](std::string texte) {
    for (char& x : texte) x = x == '/' ? '\\' : minuscule_ascii(x);
    return texte;
  };
  EXPECT_EQ(a_la_windows(sortie),
            a_la_windows("QV_routage_IP : " + remplacer_dossier(c.attendu, d.texte()) + "\n"));
#else
  EXPECT_EQ(sortie, "QV_routage_IP : " + remplacer_dossier(c.attendu, d.texte()) + "\n");
#endif
  // The boxes say what they always said.
  EXPECT_EQ(ecran.textes(EcranEnregistre::Genre::erreur).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, CauseSurErreurStandard,
    testing::Values(
        CasCause{"reglages_absents", "", true, nullptr,
                 "devireda.INI illisible : aucun fichier devireda.INI dans le dossier %"},
        CasCause{"reglages_dossier", "", true,
                 [](const DossierTemporaire& d) { d.creer_dossier("DEVIREDA.ini"); },
                 "devireda.INI illisible : %/DEVIREDA.ini est un dossier, pas un fichier"},
        CasCause{"dossier_des_exercices_absent", "[parametres]\nquestions=ailleurs\\exos\n", false,
                 nullptr,
                 "routexos.qv illisible : le dossier des exercices ailleurs\\exos est "
                 "introuvable depuis %"},
        CasCause{"fichier_d_exercices_absent", "[parametres]\nquestions=q\n", false,
                 [](const DossierTemporaire& d) { d.creer_dossier("q"); },
                 "routexos.qv illisible : aucun fichier routexos.qv dans le dossier %/q"},
        CasCause{"fichier_d_exercices_dossier", "[parametres]\nquestions=q\n", false,
                 [](const DossierTemporaire& d) { d.creer_dossier("q/RoutExos.qv"); },
                 "routexos.qv illisible : %/q/RoutExos.qv est un dossier, pas un fichier"}),
    [](const testing::TestParamInfo<CasCause>& cas) { return std::string(cas.param.nom); });

TEST(CauseSurErreurStandard, lecture_interdite) {
  DossierTemporaire d;
  const auto fichier = d.ecrire("devireda.INI", "[parametres]\n");
  if (!DossierTemporaire::interdire_lecture(fichier)) {
    GTEST_SKIP() << "the file stays readable (rights that read any file, or Windows)";
  }
  EcranEnregistre ecran;
  Global g;
  g.ecran = &ecran;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(initialiser_modele(g, d.texte()));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "QV_routage_IP : devireda.INI illisible : lecture de " + fichier.string() +
                " interdite (permissions)\n");
}

}  // namespace
