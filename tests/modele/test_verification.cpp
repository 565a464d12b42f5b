/*
 * Checks the class-folder check run by verifier_dossier and the command-line options read by
 * traiter_options. Each Dossier case writes its settings and exercise files into a fresh temporary
 * folder and runs the check into a string stream. It then expects one exit status and looks for
 * each listed excerpt somewhere in the report. The cases cover open and closed series, missing
 * settings, look-alike FIN lines, malformed lines, the twenty-exercise limit, lines after FIN, and
 * folder names written in two encodings.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "model/verification.h"
#include "support/dossier_temporaire.h"

namespace {

// A class folder: its settings file (none: absent) and its other files.
struct Dossier {
  // Becomes the generated case's name, so it must be unique and a valid test name.
  const char* nom;
  // nullopt leaves devireda.INI unwritten; an empty string would still write an empty file, which
  // is a different case.
  std::optional<std::string> reglages;
  // Paths relative to the folder, mapped to their contents; subfolders such as questions/ are part
  // of the key.
  std::map<std::string, std::string> fichiers;
  // Expected return of verifier_dossier: 0 for the clean folders, 1 where the report lists points
  // to review, and 2 where settings are missing or FIN comes before any exercise.
  int statut;
  // Substrings searched anywhere in the report, so their order is not checked.
  std::vector<std::string> dans_le_rapport;
};

std::string vingt_et_une_lignes() {
  std::string texte;
  for (int k = 0; k < 21; ++k) texte += "1 4 P\r\n";
  return texte;
}

// CRLF line ends; the UTF-8 case below uses bare LF and still passes, so the settings reader
// accepts both.
const std::string avec_questions = "[parametres]\r\nquestions=questions\r\n";

// dossier_absent points questions= at a missing folder, and the check falls back to random
// exercises without end. sans_fichier_d_exercices shows letter A for network 1 reported as class
// C, and a lowercase b for network 3 read as class B. The Windows-1252 case names the folder in a
// one-byte encoding in the settings, while the folder on disk is named in UTF-8.
const Dossier dossiers[] = {
    {"serie_ouverte",
     avec_questions,
     {{"questions/routexos.qv", "1 4 P\r\n2 3 W\r\n"}},
     0,
     {"Ligne 1 : \xC2\xAB 1 4 P \xC2\xBB",
      "exercice 1 : de Host 1 vers Host 4, question \xC2\xAB Host 1 >   Ping   010.105.074.144",
      "exercice 2 : de Host 2 vers Host 3 (serveur)",
      "2 exercices imposés, puis des exercices tirés au hasard, sans fin.",
      "Host 4            010.105.074.144  00-00-48-24-E5-9C", "Corrigé : non proposé",
      "Réseau 3 : classe A, réseau 010.000.000.000, masque 255.000.000.000", "code de sortie 0"}},
    {"serie_fermee",
     avec_questions,
     {{"questions/routexos.qv", "1 4 P\r\n\r\n4 1 d\r\nFIN\r\n"}},
     0,
     {"ligne vide : ignorée", "FIN : la liste s'arrête ici",
      "2 exercices imposés, puis la fin de la série."}},
    {"sans_reglages",
     std::nullopt,
     {{"questions/routexos.qv", "1 4 P\r\n"}},
     2,
     {"Pas de fichier devireda.INI", "DEvireda.ini non trouvé sur ", "code de sortie 2"}},
    {"fin_en_minuscules",
     avec_questions,
     {{"questions/routexos.qv", "1 4 P\r\nFin\r\n"}},
     1,
     {"ressemble à FIN mais n'en est pas une",
      "1 exercice imposé, puis des exercices tirés au hasard", "1 point à revoir"}},
    {"fin_indentee",
     avec_questions,
     {{"questions/routexos.qv", "1 4 P\r\n  FIN\r\n"}},
     1,
     {"ressemble à FIN mais n'en est pas une"}},
    {"d_un_hote_vers_lui_meme",
     avec_questions,
     {{"questions/routexos.qv", "2 2 P\r\n1 4 P\r\nFIN\r\n"}},
     1,
     {"le même hôte, Host 2 :", "exercice 1 : de Host 1 vers Host 4"}},
    {"lignes_mal_formees",
     avec_questions,
     {{"questions/routexos.qv", "1 4 X\r\n5 1 P\r\n14P\r\n1 9 P\r\n1    \r\n1 4 P\r\n"}},
     1,
     {"pas de lettre de question", "ne commence pas par un hôte source", "moins de cinq caractères",
      "la destination n'est pas un hôte", "trop courte après l'hôte source", "5 points à revoir"}},
    {"fin_apres_le_vingt_et_unieme",
     avec_questions,
     {{"questions/routexos.qv", vingt_et_une_lignes() + "FIN\r\n"}},
     1,
     {"Ligne 21 : ", "vingt et unième exercice", "Ligne 22 : \xC2\xAB FIN \xC2\xBB",
      "jamais lue : le programme a cessé de lire à la ligne 21 ; cette ligne FIN ne fermera",
      "20 exercices imposés, puis des exercices tirés au hasard"}},
    {"lignes_apres_fin",
     avec_questions,
     {{"questions/routexos.qv", "1 4 P\r\nFIN\r\n2 1 W\r\n"}},
     1,
     {"jamais lue : le programme a cessé de lire à la ligne 2 ; l'exercice de Host 2 vers Host 1",
      "1 exercice imposé, puis la fin de la série."}},
    {"fin_avant_tout_exercice",
     avec_questions,
     {{"questions/routexos.qv", "FIN\r\n1 4 P\r\n"}},
     2,
     {"FIN vient avant tout exercice", "Ni exercice imposé ni exercice aléatoire",
      "code de sortie 2"}},
    {"dossier_absent",
     "[parametres]\r\nquestions=ailleurs\r\n",
     {},
     1,
     {"Dossier introuvable", "Le fichier ailleurs\\routexos.qv",
      "Aucun exercice imposé : des exercices tirés au hasard, sans fin."}},
    {"sans_fichier_d_exercices",
     "[parametres]\r\nclasse_reseau1=A\r\nclasse_reseau3=b\r\n",
     {},
     0,
     {"pas de fichier d'exercices", "Un exercice tiré au hasard, puis la fin de la série.",
      "Réseau 1 : classe C", "(la lettre \xC2\xAB A \xC2\xBB donne ici la classe C)",
      "Réseau 3 : classe B, réseau 172.031.000.000"}},
    {"dossier_accentue_en_utf8",
     "[parametres]\nquestions=s\xC3\xA9ries\ncorrige=1\n",
     {{"s\xC3\xA9ries/routexos.qv", "1 4 P\r\nFIN\r\n"}},
     0,
     {"questions = \xC2\xAB s\xC3\xA9ries \xC2\xBB (nom lu en UTF-8)",
      "Corrigé : proposé dans le menu (corrige=1)", "1 exercice imposé, puis la fin de la série."}},
    {"dossier_accentue_en_windows_1252",
     "[parametres]\r\nquestions=s\xE9ries\r\n",
     {{"s\xC3\xA9ries/routexos.qv", "1 4 P\r\nFIN\r\n"}},
     0,
     {"(nom lu en Windows-1252)", "1 exercice imposé, puis la fin de la série."}},
};

class VerifierDossier : public testing::TestWithParam<Dossier> {};

// The report is streamed into the failure message, so a wrong status shows what the check said.
TEST_P(VerifierDossier, verdict_et_code_de_sortie) {
  const Dossier& cas = GetParam();
  DossierTemporaire dossier;
  if (cas.reglages) dossier.ecrire("devireda.INI", *cas.reglages);
  for (const auto& [nom, contenu] : cas.fichiers) dossier.ecrire(nom, contenu);
  std::ostringstream rapport;
  EXPECT_EQ(verifier_dossier(dossier.texte(), rapport), cas.statut) << rapport.str();
  for (const std::string& extrait : cas.dans_le_rapport) {
    EXPECT_NE(rapport.str().find(extrait), std::string::npos)
        << "« " << extrait << " » manque dans :\n"
        << rapport.str();
  }
}

// The name comes from nom, as in the schema tests.
INSTANTIATE_TEST_SUITE_P(Dossiers, VerifierDossier, testing::ValuesIn(dossiers),
                         [](const testing::TestParamInfo<Dossier>& cas) { return cas.param.nom; });

// traiter_options returns an exit code when it handles an option itself, and nullopt when the
// program should go on to open its windows. Its second argument is the working directory.
TEST(TraiterOptions, aide_verification_et_options_de_qt) {
  DossierTemporaire dossier;
  dossier.ecrire("classe/devireda.INI", "[parametres]\r\n");
  std::ostringstream sortie;
  std::ostringstream erreurs;

  // --help writes its usage to the output stream and returns 0.
  EXPECT_EQ(traiter_options({"--help"}, dossier.texte(), sortie, erreurs), 0);
  EXPECT_NE(sortie.str().find("--verifier [DOSSIER]"), std::string::npos);

  // A folder relative to the working directory, or the working directory.
  sortie.str("");
  // A relative folder is resolved against the given directory, as the full path in the output
  // shows.
  EXPECT_EQ(traiter_options({"--verifier", "classe"}, dossier.texte(), sortie, erreurs), 0);
  EXPECT_NE(sortie.str().find("Vérification du dossier " + (dossier.chemin() / "classe").string()),
            std::string::npos)
      << sortie.str();
  // With no folder named, the directory itself is checked. The temporary root holds no
  // devireda.INI, so the status is 2, while its classe subfolder holds one and gives 0.
  EXPECT_EQ(traiter_options({"--verifier"}, dossier.texte(), sortie, erreurs), 2);
  EXPECT_EQ(
      traiter_options({"--verifier"}, (dossier.chemin() / "classe").string(), sortie, erreurs), 0);

  // None of the calls above wrote to the error stream; only the extra folder below does, and it
  // returns 3.
  EXPECT_TRUE(erreurs.str().empty());
  EXPECT_EQ(traiter_options({"--verifier", "a", "b"}, dossier.texte(), sortie, erreurs), 3);
  EXPECT_NE(erreurs.str().find("un seul dossier"), std::string::npos);

  // No option of ours: the windows start, Qt's own options left to Qt.
  EXPECT_EQ(traiter_options({}, dossier.texte(), sortie, erreurs), std::nullopt);
  // Options that are not ours, such as Qt's -platform, are not rejected.
  EXPECT_EQ(traiter_options({"-platform", "offscreen"}, dossier.texte(), sortie, erreurs),
            std::nullopt);
}

}  // namespace
