#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/options.h"
#include "model/verification.h"
#include "support/dossier_temporaire.h"

namespace {

// A class folder: its settings file (none: absent) and its other files.
struct Dossier {
  const char* nom;
  std::optional<std::string> reglages;
  std::map<std::string, std::string> fichiers;
  int statut;
  std::vector<std::string> dans_le_rapport;
  std::vector<std::string> hors_du_rapport = {};
};

// UTF-16 little-endian with its byte-order mark, as Notepad's "Unicode".
std::string utf16(std::u16string_view texte) {
  std::string octets = "\xFF\xFE";
  for (char16_t u : texte) {
    octets += static_cast<char>(u & 0xFF);
    octets += static_cast<char>(u >> 8);
  }
  return octets;
}

std::string vingt_et_une_lignes() {
  std::string texte;
  for (int k = 0; k < 21; ++k) texte += "1 4 P\r\n";
  return texte;
}

const std::string avec_questions = "[parametres]\r\nquestions=questions\r\n";

const Dossier dossiers[] = {
    {"serie_ouverte",
     avec_questions,
     {{"questions/routexos.qv", "1 4 P\r\n2 3 W\r\n"}},
     0,
     {"Ligne 1 : \xC2\xAB 1 4 P \xC2\xBB",
      "exercice 1 : de Host 1 vers Host 4, question \xC2\xAB Host 1 >   Ping   010.105.074.144",
      "exercice 2 : de Host 2 vers Serveur (Host 3)",
      "2 exercices imposés, puis des exercices tirés au hasard, sans fin.",
      "Host 4            010.105.074.144  00-00-48-24-E5-9C",
      "Serveur (Host 3)  172.020.127.033  00-10-2B-88-00-46",
      "Routeur 2 droite  010.005.147.208  00-35-8A-96-01-43",
      "DNS du réseau 3   010.005.147.026  00-35-8A-06-33-EE", "Corrigé : non proposé",
      "Réseau 3 : classe A, réseau 010.000.000.000, masque 255.000.000.000", "code de sortie 0"}},
    {"serie_fermee_avec_commentaires",
     avec_questions + "corrige=0\r\n; les adresses MAC peuvent s'écrire avec des deux-points\r\n"
                      "[Adresses MAC]\r\nmachine2=00:c0:b0:08:31:a7\r\n",
     {{"questions/routexos.qv",
       "# S\xC3\xA9rie 1\r\n1 4 P\r\n\r\n  ; retour\r\n4 1 d\r\nFIN\r\n"
       "# fin\r\n"}},
     0,
     {"Ligne 1 : \xC2\xAB # S\xC3\xA9rie 1 \xC2\xBB\n    commentaire : ignoré",
      "ligne vide : ignorée", "FIN : la liste s'arrête ici", "commentaire : jamais lu",
      "Host 2            172.020.150.122  00:c0:b0:08:31:a7",
      "2 exercices imposés, puis la fin de la série.", "code de sortie 0"},
     {"\xC3\x80 revoir"}},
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
      "l'exercice de Host 1 vers Host 4 ne sera jamais posé",
      "Réseau 3 : classe A, réseau 010.000.000.000", "Corrigé : non proposé",
      "Host 4            010.105.074.144  00-00-48-24-E5-9C", "code de sortie 2"}},
    {"dossier_absent",
     "[parametres]\r\nquestions=ailleurs\r\n",
     {},
     1,
     {"Dossier introuvable", "Le fichier ailleurs\\routexos.qv",
      "Aucun exercice imposé : des exercices tirés au hasard, sans fin."}},
    {"sans_cle_questions_et_classe_a_hors_du_reseau_3",
     "[parametres]\r\nclasse_reseau1=A\r\nclasse_reseau3=b\r\n",
     {},
     1,
     {"À revoir : la clé questions est absente ou vide : pas de fichier d'exercices, un seul "
      "exercice tiré au hasard puis la fin de la série",
      "Un exercice tiré au hasard, puis la fin de la série.", "Réseau 1 : classe C",
      "À revoir : réseau 1 : la lettre \xC2\xAB A \xC2\xBB ne vaut pas pour ce réseau, qui prend "
      "la "
      "classe C",
      "Réseau 3 : classe B, réseau 172.031.000.000", "2 points à revoir (code de sortie 1)"}},
    // What a teacher writes by habit of French spelling: the whole section
    // is ignored, and so are its keys.
    {"section_a_l_orthographe_francaise",
     "[param\xC3\xA8tres]\nclasse_reseau1=B\nquestions=q\ncorrig\xC3\xA9=1\n",
     {{"q/routexos.qv", "1 4 P\r\n"}},
     1,
     {"À revoir : [param\xC3\xA8tres] : section inconnue, vouliez-vous dire [parametres] ? "
      "(ligne 1) ; le programme ne lit aucune de ses clés",
      "À revoir : corrig\xC3\xA9 : clé inconnue dans [parametres], vouliez-vous dire corrige ? "
      "(ligne 4)",
      "Réseau 1 : classe C", "À revoir : la clé questions est absente ou vide",
      "3 points à revoir (code de sortie 1)"}},
    {"cles_inconnues_et_cles_des_resultats",
     "origine=1\r\n[PARAMETRES]\r\nquestion=q\r\nclasse_reseau4=B\r\nresultats=r\r\n"
     "nom=demander\r\nquestions=q\r\nQuestions=autre\r\nvitesse=2\r\n[parametres]\r\n"
     "corrige=1\r\n[adresse MAC]\r\n[divers]\r\n",
     {{"q/routexos.qv", "1 4 P\r\n"}},
     1,
     {"À revoir : origine (ligne 1) : clé avant toute section, jamais lue",
      "À revoir : question : clé inconnue dans [parametres], vouliez-vous dire questions ? "
      "(ligne 3) ; le programme ne la lit pas",
      "À revoir : classe_reseau4 : clé inconnue dans [parametres], vouliez-vous dire "
      "classe_reseau1 ?",
      "À revoir : Questions (ligne 8) : clé écrite une seconde fois, seule la première compte",
      "À revoir : vitesse : clé inconnue dans [parametres] (ligne 9)",
      "À revoir : [parametres] (ligne 10) : section écrite une seconde fois",
      "À revoir : [adresse MAC] : section inconnue, vouliez-vous dire [adresses MAC] ?",
      "À revoir : [divers] : section inconnue (ligne 13)", "Corrigé : non proposé",
      "r introuvable : les élèves garderont leurs résultats en mémoire, sans les enregistrer",
      "9 points à revoir"},
     {"resultats :", "nom :"}},
    {"valeurs_prises_autrement_qu_ecrites",
     avec_questions + "classe_reseau3=D\r\ncorrige=oui\r\n[adresses MAC]\r\n"
                      "Machine1=00-C0-B0-69-16\r\nRouteur2_gauche=00-35-8A-96-01-4G\r\n",
     {{"questions/routexos.qv", "1 4 P\r\n"}},
     1,
     {"À revoir : réseau 3 : la lettre \xC2\xAB D \xC2\xBB n'est ni A, ni B, ni C ; le réseau "
      "prend "
      "la classe C",
      "Réseau 3 : classe C, réseau 192.168.133.000",
      "À revoir : corrige=oui : seules les valeurs 0 et 1 sont prévues ; le corrigé n'est pas "
      "proposé",
      "À revoir : Host 1 : l'adresse MAC \xC2\xAB 00-C0-B0-69-16 \xC2\xBB n'est pas faite de six "
      "paires de chiffres hexadécimaux",
      "À revoir : Routeur 2 gauche : l'adresse MAC \xC2\xAB 00-35-8A-96-01-4G \xC2\xBB",
      "4 points à revoir (code de sortie 1)"}},
    {"fichier_d_exercices_vide",
     avec_questions,
     {{"questions/routexos.qv", ""}},
     1,
     {"À revoir : le fichier est vide : des exercices tirés au hasard, sans fin",
      "Aucun exercice imposé"}},
    {"fichier_d_exercices_sans_exercice",
     avec_questions,
     {{"questions/routexos.qv", "# rien encore\r\n"}},
     1,
     {"À revoir : le fichier ne contient aucun exercice : des exercices tirés au hasard, sans fin",
      "1 point à revoir"}},
    {"deux_fichiers_de_reglages_a_la_casse_pres",
     avec_questions,
     {{"DEVIREDA.ini", "[parametres]\r\n"},
      {"questions/routexos.qv", "1 4 P\r\nFIN\r\n"},
      {"questions/ROUTEXOS.QV", "FIN\r\n"}},
     1,
     {"À revoir : plusieurs fichiers de réglages ne diffèrent que par les majuscules "
      "(DEVIREDA.ini, devireda.INI) : le programme lit devireda.INI et aucun autre",
      "À revoir : plusieurs fichiers d'exercices ne diffèrent que par les majuscules "
      "(ROUTEXOS.QV, routexos.qv) : le programme lit routexos.qv et aucun autre",
      "1 exercice imposé, puis la fin de la série."}},
    // Notepad's "Unicode": the file reads as written, its fin_de_serie included.
    {"exercices_en_utf16",
     avec_questions,
     {{"questions/routexos.qv", utf16(u"# S\u00e9rie\r\n1 4 P\r\nFIN\r\n")}},
     0,
     {"lu en UTF-16 petit-boutiste", "Ligne 1 : \xC2\xAB # S\xC3\xA9rie \xC2\xBB",
      "exercice 1 : de Host 1 vers Host 4", "1 exercice imposé, puis la fin de la série."}},
    {"lettres_et_champs_en_trop",
     avec_questions,
     {{"questions/routexos.qv",
       "1 4 Ftp\r\n2 3 http\r\n4 1 NsLookup\r\n1 2 3 P\r\n1 4 W 2 3 P\r\n2-1-t   Telnet\r\n"}},
     1,
     {"Ftp ne peut pas être imposé dans une série (seul le hasard le tire) : une série impose D "
      "(NsLookup), P (Ping), T (Telnet) ou W (http)",
      "; http s'écrit W (ou w)", "; NsLookup s'écrit D (ou d)",
      "exercice 1 : de Host 1 vers Host 2, question",
      "la ligne porte plus qu'un exercice (\xC2\xAB 1 2 3 P \xC2\xBB) : seul le premier est pris",
      "exercice 2 : de Host 1 vers Host 4",
      "la ligne porte plus qu'un exercice (\xC2\xAB 2 3 P \xC2\xBB)",
      "exercice 3 : de Host 2 vers Host 1", "5 points à revoir"}},
    {"dossier_accentue_en_utf8",
     "[parametres]\nquestions=s\xC3\xA9ries\ncorrige=1\n",
     {{"s\xC3\xA9ries/routexos.qv", "1 4 P\r\nFIN\r\n"}},
     0,
     {"questions = \xC2\xAB s\xC3\xA9ries \xC2\xBB (nom lu en UTF-8)",
      "Corrigé : proposé dans le menu (corrige=1)", "1 exercice imposé, puis la fin de la série."}},
    // The training mode is named, and a value that means nothing is told.
    {"mode_entrainement",
     avec_questions + "explications=1\r\n",
     {{"questions/routexos.qv", "1 4 P\r\nFIN\r\n"}},
     0,
     {"Mode : entraînement (explications=1)"}},
    {"mode_evaluation_par_defaut",
     avec_questions,
     {{"questions/routexos.qv", "1 4 P\r\nFIN\r\n"}},
     0,
     {"Mode : évaluation"}},
    {"mode_mal_ecrit",
     avec_questions + "explications=oui\r\n",
     {{"questions/routexos.qv", "1 4 P\r\nFIN\r\n"}},
     1,
     {"Mode : évaluation", "explications=oui : seules les valeurs 0 et 1", "1 point à revoir"}},
    {"dossier_accentue_en_windows_1252",
     "[parametres]\r\nquestions=s\xE9ries\r\n",
     {{"s\xC3\xA9ries/routexos.qv", "1 4 P\r\nFIN\r\n"}},
     0,
     {"(nom lu en Windows-1252)", "1 exercice imposé, puis la fin de la série."}},
};

class VerifierDossier : public testing::TestWithParam<Dossier> {};

TEST_P(VerifierDossier, verdict_et_code_de_sortie) {
  const Dossier& cas = GetParam();
#ifdef _WIN32
  if (std::string_view(cas.nom) == "deux_fichiers_de_reglages_a_la_casse_pres") {
    GTEST_SKIP() << "a Windows folder holds no two names that differ only by case";
  }
#endif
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
  for (const std::string& extrait : cas.hors_du_rapport) {
    EXPECT_EQ(rapport.str().find(extrait), std::string::npos)
        << "« " << extrait << " » est de trop dans :\n"
        << rapport.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Dossiers, VerifierDossier, testing::ValuesIn(dossiers),
                         [](const testing::TestParamInfo<Dossier>& cas) { return cas.param.nom; });

}  // namespace
