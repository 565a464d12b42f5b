#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "model/options.h"
#include "support/dossier_temporaire.h"

namespace {

using Action = Options::Action;

struct CasOptions {
  std::vector<std::string> arguments;
  Action action;
  std::optional<std::string> dossier;  // relative to the working directory
  bool texte;
  std::string erreur;  // a part of the French line, for `incorrectes`
};

// A path of the table as the system writes it: on Windows, on drive C:
// with backslashes.
std::string natif(const std::string& chemin) {
#ifdef _WIN32
  std::string windows = "C:" + chemin;
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
#else
  return chemin;
#endif
}

TEST(LireOptions, table_des_lignes_de_commande) {
  const std::string courant = natif("/classes");
  const std::vector<CasOptions> cas = {
      {{}, Action::fenetres, std::nullopt, false, ""},
      // Qt's own options are left to Qt, with their values.
      {{"-platform", "offscreen", "--style=fusion", "-reverse"},
       Action::fenetres,
       std::nullopt,
       false,
       ""},
      {{"--help"}, Action::aide, std::nullopt, false, ""},
      {{"-h", "--bogus"}, Action::aide, std::nullopt, false, ""},
      {{"--version"}, Action::version, std::nullopt, false, ""},
      {{"--verifier"}, Action::verifier, std::nullopt, false, ""},
      {{"--verifier", "classe1"}, Action::verifier, "/classes/classe1", false, ""},
      {{"--verifier=classe1"}, Action::verifier, "/classes/classe1", false, ""},
      {{"--verifier", "/ailleurs/c"}, Action::verifier, "/ailleurs/c", false, ""},
      {{"--resultats"}, Action::resultats, std::nullopt, false, ""},
      {{"--resultats", "r", "--texte"}, Action::resultats, "/classes/r", true, ""},
      {{"--texte", "--resultats=r"}, Action::resultats, "/classes/r", true, ""},
      // Mistakes: one French line each.
      {{"--bogus"}, Action::incorrectes, std::nullopt, false, "option inconnue « --bogus »"},
      {{"-v"}, Action::incorrectes, std::nullopt, false, "option inconnue « -v »"},
      {{"--verif"}, Action::incorrectes, std::nullopt, false, "option inconnue « --verif »"},
      {{"--verifier", "a", "b"}, Action::verifier, "/classes/a", false, ""},
      {{"--resultats", "a", "b"}, Action::incorrectes, std::nullopt, false, "un seul dossier"},
      {{"--verifier="}, Action::incorrectes, std::nullopt, false, "il manque le dossier"},
      {{"--verifier", "--verifier"}, Action::incorrectes, std::nullopt, false, "deux fois"},
      {{"--verifier", "--resultats"}, Action::incorrectes, std::nullopt, false, "ne vont pas"},
      {{"--texte"}, Action::incorrectes, std::nullopt, false, "ne va qu'avec --resultats"},
      {{"--verifier", "a", "--texte"}, Action::incorrectes, std::nullopt, false, "--texte"},
      {{"classe1"}, Action::incorrectes, std::nullopt, false, "argument inattendu « classe1 »"},
  };
  for (const CasOptions& c : cas) {
    std::string ligne;
    for (const std::string& a : c.arguments) ligne += a + " ";
    const Options o = lire_options(c.arguments, courant);
    EXPECT_EQ(o.action, c.action) << ligne;
    if (c.action == Action::incorrectes) {
      EXPECT_NE(o.erreur.find(c.erreur), std::string::npos) << ligne << "-> " << o.erreur;
    } else {
      EXPECT_EQ(o.dossier, c.dossier ? std::optional(natif(*c.dossier)) : std::nullopt) << ligne;
      EXPECT_EQ(o.texte, c.texte) << ligne;
    }
  }
  // Several class folders in one check, in their order.
  const std::vector<std::string> trois = {natif("/classes/a"), natif("/classes/b"),
                                          natif("/ailleurs/c")};
  EXPECT_EQ(lire_options({"--verifier", "a", "b", "/ailleurs/c"}, courant).dossiers, trois);
  EXPECT_EQ(lire_options({"--verifier=a", "b", "/ailleurs/c"}, courant).dossiers, trois);
  EXPECT_TRUE(lire_options({"--verifier"}, courant).dossiers.empty());
#ifdef _WIN32
  // A share, as the guide writes it, is no folder of drive C:.
  const std::string partage = "\\\\serveur\\classes\\2e ann\u00E9e";
  EXPECT_EQ(lire_options({"--verifier", partage}, courant).dossier, partage);
#endif
}

struct Sorties {
  std::optional<int> statut;
  std::string sortie;
  std::string erreurs;
};

Sorties traiter(const std::vector<std::string>& arguments, const std::string& courant) {
  std::ostringstream sortie;
  std::ostringstream erreurs;
  const auto statut =
      traiter_options(lire_options(arguments, courant), "9.8.7", courant, sortie, erreurs);
  return {statut, sortie.str(), erreurs.str()};
}

TEST(LireOptions, demonstration_avec_les_fenetres_seulement) {
  const std::string courant = natif("/classes");
  const Options seule = lire_options({"--demonstration"}, courant);
  EXPECT_EQ(seule.action, Action::fenetres);
  EXPECT_TRUE(seule.demonstration);
  const Options avec_qt = lire_options({"-platform", "offscreen", "--demonstration"}, courant);
  EXPECT_EQ(avec_qt.action, Action::fenetres);
  EXPECT_TRUE(avec_qt.demonstration);
  EXPECT_FALSE(lire_options({}, courant).demonstration);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--demonstration", "--verifier"},
        std::vector<std::string>{"--resultats", "r", "--demonstration"}}) {
    const Options o = lire_options(arguments, courant);
    EXPECT_EQ(o.action, Action::incorrectes);
    EXPECT_NE(o.erreur.find("--demonstration ne va pas"), std::string::npos) << o.erreur;
  }
}

TEST(TraiterOptions, sorties_et_codes_de_sortie) {
  DossierTemporaire dossier;
  dossier.ecrire("classe/devireda.INI", "[parametres]\r\nquestions=q\r\n");
  dossier.ecrire("classe/q/routexos.qv", "1 4 P\r\nFIN\r\n");
  // Open to the students' accounts, as a class folder is (a temporary
  // folder is private to its user).
  std::filesystem::permissions(
      dossier.chemin(),
      std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
          std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
      std::filesystem::perm_options::add);
  const std::string courant = dossier.texte();

  const Sorties aide = traiter({"--help"}, courant);
  EXPECT_EQ(aide.statut, 0);
  for (const char* option : {"--verifier [DOSSIER...]", "--verifier=DOSSIER",
                             "--resultats [DOSSIER]", "--texte", "--demonstration", "--version",
                             "0 tous les fichiers lus", "2 aucun résultat", "Code de sortie 3"}) {
    EXPECT_NE(aide.sortie.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(traiter({"--version"}, courant).sortie, "qv_routage_ip 9.8.7\n");

  // A folder relative to the working directory, or the working directory.
  const Sorties relatif = traiter({"--verifier=classe"}, courant);
  EXPECT_EQ(relatif.statut, 0) << relatif.sortie;
  EXPECT_NE(
      relatif.sortie.find("Vérification du dossier " + (dossier.chemin() / "classe").string()),
      std::string::npos);
  EXPECT_EQ(traiter({"--verifier"}, courant).statut, 2);
  EXPECT_EQ(traiter({"--verifier"}, (dossier.chemin() / "classe").string()).statut, 0);

  // Several folders: one report each, its verdict naming it, then a total
  // and the gravest status.
  const Sorties deux = traiter({"--verifier", "classe", courant}, courant);
  EXPECT_EQ(deux.statut, 2) << deux.sortie;
  const std::string classe = (dossier.chemin() / "classe").string();
  const std::size_t premier = deux.sortie.find(
      "Bilan : tout est utilisé tel qu'écrit (code de sortie 0) : " + classe + "\n");
  const std::size_t second = deux.sortie.find(
      "Bilan : le programme ne démarrera pas dans ce dossier (code de sortie 2) : " + courant +
      "\n");
  const std::size_t total = deux.sortie.find(
      "Total : 2 dossiers vérifiés ; 1 où tout est utilisé tel qu'écrit, 0 avec des points à "
      "revoir, 1 où le programme ne démarrera pas (code de sortie 2).");
  EXPECT_LT(premier, second) << deux.sortie;
  EXPECT_LT(second, total) << deux.sortie;
  EXPECT_NE(total, std::string::npos) << deux.sortie;
  // Start-up's line for the missing settings file is in its own report.
  const std::size_t terminal = deux.sortie.find("Au terminal : devireda.INI illisible");
  EXPECT_LT(premier, terminal) << deux.sortie;
  EXPECT_LT(terminal, second) << deux.sortie;

  // A mistake: one line and the usage on the error stream, nothing else.
  const Sorties faute = traiter({"--bogus"}, courant);
  EXPECT_EQ(faute.statut, options_incorrectes);
  EXPECT_TRUE(faute.sortie.empty());
  EXPECT_TRUE(faute.erreurs.starts_with("qv_routage_ip : option inconnue « --bogus »\nUsage : "))
      << faute.erreurs;

  // The windows and the class results go on in the program.
  EXPECT_EQ(traiter({}, courant).statut, std::nullopt);
  EXPECT_EQ(traiter({"--resultats", "--texte"}, courant).statut, std::nullopt);
}

TEST(LireOptions, resultats_sans_dossier_lit_les_reglages) {
  // As the help says: the folder that the settings of the working
  // directory name, found as the students' programs find it.
  const DossierTemporaire dossier;
  const auto classe = dossier.creer_dossier("classe");
  dossier.creer_dossier("classe/Résultats 2e");
  struct Cas {
    const char* nom;
    std::optional<std::string> reglages;  // devireda.INI, none when absent
    std::optional<std::string> attendu;   // under the class folder
  };
  for (const Cas& c : {
           Cas{"sans reglages", std::nullopt, std::nullopt},
           Cas{"sans la cle", "[parametres]\r\nquestions=.\r\n", std::nullopt},
           Cas{"cle vide", "[parametres]\r\nresultats=  \r\n", std::nullopt},
           // Windows-1252, another case, the other separator.
           Cas{"cle en Windows-1252", "[parametres]\r\nresultats=r\xE9sultats 2E\r\n",
               "Résultats 2e"},
           Cas{"dossier absent", "[PARAMETRES]\r\nResultats=.\\partage\\absent\r\n",
               "partage/absent"},
       }) {
    std::filesystem::remove(classe / "devireda.INI");
    if (c.reglages) dossier.ecrire("classe/devireda.INI", *c.reglages);
    const Options o = lire_options({"--resultats", "--texte"}, DossierTemporaire::utf8(classe));
    EXPECT_EQ(o.action, Action::resultats) << c.nom;
    if (!c.attendu) {
      EXPECT_EQ(o.dossier, std::nullopt) << c.nom;
      continue;
    }
    ASSERT_TRUE(o.dossier.has_value()) << c.nom;
    // Windows finds a folder under any case by its written name: the same
    // folder, not the same spelling.
    const auto trouve = DossierTemporaire::chemin_utf8(*o.dossier).lexically_normal();
    const auto attendu = (classe / DossierTemporaire::chemin_utf8(*c.attendu)).lexically_normal();
    std::error_code erreur;
    EXPECT_TRUE(trouve == attendu || std::filesystem::equivalent(trouve, attendu, erreur))
        << c.nom << " : " << DossierTemporaire::utf8(trouve);
  }
  // A folder given on the command line wins.
  dossier.ecrire("classe/devireda.INI", "[parametres]\r\nresultats=Résultats 2e\r\n");
  EXPECT_TRUE(lire_options({"--resultats", "autre"}, DossierTemporaire::utf8(classe))
                  .dossier->ends_with("autre"));
}

TEST(LireOptions, dossier_aux_accents_et_blancs_en_utf8) {
  // A class folder as a teacher names it, in a working directory named
  // alike: the folder read is the one on the disk, written back in UTF-8.
  const DossierTemporaire dossier;
  const auto courant = dossier.creer_dossier("Cours réseau");
  const auto classe = dossier.creer_dossier("Cours réseau/2e année");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--resultats", "2e année", "--texte"},
        std::vector<std::string>{"--verifier=" + DossierTemporaire::utf8(classe)}}) {
    const Options o = lire_options(arguments, DossierTemporaire::utf8(courant));
    ASSERT_TRUE(o.dossier.has_value()) << arguments.front();
    EXPECT_TRUE(o.dossier->ends_with("2e année")) << *o.dossier;
    EXPECT_TRUE(std::filesystem::is_directory(DossierTemporaire::chemin_utf8(*o.dossier)))
        << *o.dossier;
  }
}

}  // namespace
