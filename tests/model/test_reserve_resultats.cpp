#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/reserve_resultats.h"
#include "platform/ajout.h"
#include "platform/fichiers.h"
#include "support/dossier_temporaire.h"

namespace {

std::size_t nb_gardes(const std::filesystem::path& reserve) {
  std::size_t n = 0;
  std::error_code erreur;
  for (std::filesystem::directory_iterator it(reserve, erreur), fin; !erreur && it != fin;
       it.increment(erreur)) {
    ++n;
  }
  return n;
}

TEST(ReserveResultats, gardees_puis_ecrites_dans_l_ordre_une_seule_fois) {
  const DossierTemporaire dossier;
  const auto reserve = dossier.chemin() / "donnees" / "resultats_en_attente";
  const auto classe = dossier.chemin() / "partage" / "classe";
  const auto fichier = classe / DossierTemporaire::chemin_utf8("Zoé (PC).csv");
  // Another class, with a file of the same name, reachable.
  const auto autre =
      dossier.creer_dossier("autre") / DossierTemporaire::chemin_utf8("Zoé (PC).csv");

  // Two ends of session with the class folder out of reach, then one in
  // the other class.
  EXPECT_EQ(garder_dans_la_reserve(reserve, fichier, {"1\r\n", "2\r\n"}), "");
  EXPECT_EQ(garder_dans_la_reserve(reserve, fichier, {"3\r\n"}), "");
  EXPECT_EQ(garder_dans_la_reserve(reserve, autre, {"a\r\n"}), "");
  EXPECT_EQ(garder_dans_la_reserve(reserve, autre, {}), "");
  EXPECT_EQ(nb_gardes(reserve), 2u);

  // A start that reaches only the other class writes only its lines.
  EXPECT_TRUE(vider_la_reserve(reserve, ajouter_et_synchroniser));
  EXPECT_EQ(lire_octets(autre), debut_fichier_resultats() + "a\r\n");
  EXPECT_EQ(nb_gardes(reserve), 1u);

  // A write that fails keeps them.
  const AjoutFichier en_panne = [](const std::filesystem::path&, std::string_view,
                                   std::string_view) { return std::string("disque plein"); };
  std::filesystem::create_directories(classe);
  EXPECT_FALSE(vider_la_reserve(reserve, en_panne));
  EXPECT_EQ(nb_gardes(reserve), 1u);

  // The class is back: its lines in order, after what the file held.
  dossier.ecrire(std::filesystem::path("partage/classe") / fichier.filename(),
                 debut_fichier_resultats() + "0\r\n");
  EXPECT_TRUE(vider_la_reserve(reserve, ajouter_et_synchroniser));
  EXPECT_EQ(lire_octets(fichier), debut_fichier_resultats() + "0\r\n1\r\n2\r\n3\r\n");
  EXPECT_EQ(nb_gardes(reserve), 0u);

  // Lines that their file already holds (a start stopped after writing
  // them, before forgetting them) are not written again.
  EXPECT_EQ(garder_dans_la_reserve(reserve, fichier, {"1\r\n", "2\r\n", "3\r\n"}), "");
  EXPECT_FALSE(vider_la_reserve(reserve, ajouter_et_synchroniser));
  EXPECT_EQ(lire_octets(fichier), debut_fichier_resultats() + "0\r\n1\r\n2\r\n3\r\n");
  EXPECT_EQ(nb_gardes(reserve), 0u);

  // No reserve yet: nothing to do.
  EXPECT_FALSE(vider_la_reserve(dossier.chemin() / "aucune", ajouter_et_synchroniser));
}

}  // namespace
