/*
 * Builds class folders in temporary directories, runs the folder check on them, and compares its
 * exit status and report text with what each case expects. The table cases go through one
 * parameterised test: it writes the settings under devireda.INI and the other files at their
 * relative paths, then opens permissions as for students. It then checks the status, that no
 * control byte but the newline appears, that the count of "À revoir" lines matches the "Bilan"
 * line, and that listed extracts are present or absent. Separate tests cover a file given for its
 * folder, accented names passed through the option parser and, outside Windows, symbolic-link
 * loops and permission bits, the last also tried by a second account in a forked child.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "model/options.h"
#include "model/verification.h"
#include "support/dossier_temporaire.h"
#include "support/utf16_essai.h"

namespace {

// A class folder: its settings file (none: absent) and its other files.
struct Dossier {
  const char* nom;
  std::optional<std::string> reglages;
  std::map<std::string, std::string> fichiers;
  // Exit status that verifier_dossier must return. Cases with 2 skip the point count check, since
  // such a report gives no count.
  int statut;
  // Extracts that must each appear somewhere in the report, in any order. One extract holding a
  // newline ties two report lines together.
  std::vector<std::string> dans_le_rapport;
  // Extracts that must not appear. The default is empty, so most rows leave it out.
  std::vector<std::string> hors_du_rapport = {};
};

std::string vingt_et_une_lignes() {
  std::string texte;
  for (int k = 0; k < 21; ++k) texte += "1 4 P\r\n";
  return texte;
}

// What a teacher's folder is when the students can use it: folders
// readable and searchable by all, files readable by all (a temporary
// folder is private to its user).
void ouvrir_aux_eleves(const std::filesystem::path& racine) {
  namespace fs = std::filesystem;
  // Owner gets every right; group and others get read and search only. With no write bits for
  // them, only the owner adds files unless a test widens a folder afterwards.
  const auto dossier = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                       fs::perms::others_read | fs::perms::others_exec;
  const auto fichier = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                       fs::perms::others_read;
  // The root is set apart because recursive_directory_iterator yields only what lies below it.
  fs::permissions(racine, dossier);
  for (const auto& entree : fs::recursive_directory_iterator(racine)) {
    fs::permissions(entree.path(), entree.is_directory() ? dossier : fichier);
  }
}

// The « À revoir : » lines of a report, and the number its verdict gives.
int lignes_a_revoir(const std::string& rapport) {
  int n = 0;
  // Searching again one byte past each match counts every occurrence once, wherever it stands in
  // the report.
  for (std::size_t k = rapport.find("\xC3\x80 revoir : "); k != std::string::npos;
       k = rapport.find("\xC3\x80 revoir : ", k + 1)) {
    ++n;
  }
  return n;
}
int points_du_bilan(const std::string& rapport) {
  // Taking the last "Bilan : " keeps an earlier mention from passing for the verdict. Returning -1
  // when it is absent never equals a count of zero or more, so a missing verdict fails the
  // comparison.
  const std::size_t bilan = rapport.rfind("Bilan : ");
  if (bilan == std::string::npos) return -1;
  // 8 is the length of "Bilan : ". atoi reads the leading 3 of "3 points à revoir" and stops at
  // the first non-digit, while a verdict that opens with a word yields 0.
  return std::atoi(rapport.c_str() + bilan + 8);  // "tout est..." gives 0
}

// Settings naming the series folder questions, with CR LF line ends. Many cases append further
// keys to this string.
const std::string avec_questions = "[parametres]\r\nquestions=questions\r\n";

// Files are written in map order, sorted by name, after devireda.INI.
// fichiers_qui_ne_sont_pas_du_texte gives lengths 39 and 22 because its texts hold a NUL byte that
// would otherwise end them. Its settings hold six control bytes besides CR LF, the first \x1B at
// offset 27 from zero, which the report counts as byte 28. The status 2 cases are those with no
// settings file, or with FIN before any exercise.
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
     {"pas de lettre de question", "ne commence pas par un hôte source de 1 à 4\n",
      "moins de cinq caractères", "la destination n'est pas un hôte de 1 à 4\n",
      "trop courte après l'hôte source", "5 points à revoir"}},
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
    // What the settings reader passes over, and values taken otherwise
    // than meant.
    {"lignes_des_reglages_sans_egal",
     avec_questions + "classe_reseau1 B\r\nclasse_reseau3: C\r\n[adresses MAC\r\n",
     {{"questions/routexos.qv", "1 4 P\r\n"}},
     1,
     {"À revoir : ligne 3 des réglages « classe_reseau1 B » : ni section ni clé (pas de « = ») ; "
      "le programme ignore cette ligne ; écrivez « classe_reseau1=B »",
      "À revoir : ligne 4 des réglages « classe_reseau3: C » : ni section ni clé (pas de « = ») ; "
      "le programme ignore cette ligne ; écrivez « classe_reseau3=C »",
      "À revoir : ligne 5 des réglages « [adresses MAC » : il manque le « ] »",
      "Réseau 1 : classe C", "3 points à revoir"},
     {"tout est utilisé tel qu'écrit"}},
    {"point_virgule_apres_une_valeur_et_nom_inconnu",
     "[parametres]\r\nquestions=questions ; la série 1\r\ncorrige=0 ; pas de corrigé\r\n"
     "nom=oui\r\n",
     {{"questions/routexos.qv", "1 4 P\r\n"}},
     1,
     {"À revoir : questions (ligne 2) : la valeur lue est « questions ; la série 1 » ; un « ; » "
      "après une valeur en fait partie (seul un « ; » en début de ligne commence un commentaire)",
      "À revoir : corrige=0 ; pas de corrigé : seules les valeurs 0 et 1 sont prévues ; le corrigé "
      "n'est pas proposé (seul 1 le propose) ; un « ; » après une valeur en fait partie",
      "À revoir : nom=oui : seule la valeur demander est prévue ; le programme ne demande pas leur "
      "nom aux élèves, il note les résultats au nom de leur compte",
      "À revoir : le fichier d'exercices ne s'ouvre pas : les élèves verront au démarrage le "
      "message ci-dessous",
      "Au terminal : routexos.qv illisible : le dossier des exercices questions ; la série 1 est "
      "introuvable",
      "4 points à revoir"}},
    {"nom_demander_en_capitales",
     avec_questions + "nom=DEMANDER\r\n",
     {{"questions/routexos.qv", "1 4 P\r\nFIN\r\n"}},
     0,
     {"code de sortie 0"}},
    // What a French spreadsheet and a word processor write.
    {"separateurs_d_un_tableur_et_d_un_traitement_de_texte",
     avec_questions,
     {{"questions/routexos.qv",
       "1 4 P\r\n1;4;P\r\n2:3:W\r\n1 4_P\r\n1\xC2\xA0"
       "4 P\r\n"
       "1 \xE2\x80\x93 4 P\r\nFIN;;\r\n"}},
     1,
     {"Ligne 2 : « 1;4;P »\n    À revoir : ignorée : la destination n'est pas un hôte de 1 à 4 ; "
      "« ; » en position 2 ne sépare pas la source de la destination : entre la source et la "
      "destination, seuls séparent les blancs, les tabulations et ! \" # $ % & ' ( ) * + , - . /",
      "« : » en position 2 ne sépare pas la source de la destination",
      "« _ » en position 4 ne sépare pas la destination de la lettre : entre la destination et la "
      "lettre, séparent les blancs, les tabulations, les chiffres et ! \" # $ % & ' ( ) * + , - . "
      "/ : ; < = > ? @",
      "Ligne 5 : « 1\xC2\xA0"
      "4 P »\n    À revoir : ignorée : la destination n'est pas un hôte "
      "de 1 à 4 ; U+00A0 (espace insécable) en position 2 ne sépare pas",
      "« – » (U+2013, tiret demi-cadratin) en position 3 ne sépare pas",
      "Ligne 7 : « FIN;; »\n    FIN : la liste s'arrête ici",
      "1 exercice imposé, puis la fin de la série.", "5 points à revoir"}},
    {"espace_insecable_en_windows_1252",
     avec_questions,
     {{"questions/routexos.qv",
       "1\xA0"
       "4 P\r\n1 4 P\r\n"}},
     1,
     {"Ligne 1 : « 1\xC2\xA0"
      "4 P »",
      "U+00A0 (espace insécable) en position 2", "1 point à revoir"}},
    // Bytes that a terminal would act on are shown escaped.
    {"fichiers_qui_ne_sont_pas_du_texte",
     std::string("[parametres]\r\nquestions=q\r\n\x1B[2J\0\x01\x02\x03\x7F\xFF\r\n", 39),
     {{"q/routexos.qv", std::string("\0\x01\x02\x1B]0;titre\x07\r\n1 4 P\r\n", 22)}},
     1,
     {"À revoir : devireda.INI : ce n'est pas du texte (6 octet(s) de contrôle, le premier \\x1B "
      "à l'octet 28)",
      "À revoir : ligne 3 des réglages « \\x1B[2J\\x00\\x01\\x02\\x03\\x7F\xC3\xBF » : ni section "
      "ni clé",
      "À revoir : routexos.qv : ce n'est pas du texte",
      "Ligne 1 : « \\x00\\x01\\x02\\x1B]0;titre\\x07 »", "exercice 1 : de Host 1 vers Host 4",
      "4 points à revoir"}},
    // What Windows shows without its extension.
    {"reglages_avec_une_extension_cachee",
     std::nullopt,
     {{"devireda.INI.txt", "[parametres]\r\n"}},
     2,
     {"Pas de fichier devireda.INI dans ce dossier",
      "Il y a devireda.INI.txt : renommez-le devireda.INI (l'Explorateur de Windows cache les "
      "extensions connues"}},
    {"exercices_avec_une_extension_cachee",
     avec_questions,
     {{"questions/routexos.qv.txt", "1 4 P\r\n"}},
     1,
     {"Pas de fichier routexos.qv dans ce dossier",
      "Il y a routexos.qv.txt : renommez-le "
      "routexos.qv",
      "1 point à revoir"}},
};

// Each instance gets one Dossier through GetParam, taken from the table below.
class VerifierDossier : public testing::TestWithParam<Dossier> {};

TEST_P(VerifierDossier, verdict_et_code_de_sortie) {
  const Dossier& cas = GetParam();
#ifdef _WIN32
  if (std::string_view(cas.nom) == "deux_fichiers_de_reglages_a_la_casse_pres") {
    GTEST_SKIP() << "a Windows folder holds no two names that differ only by case";
  }
#endif
  DossierTemporaire dossier;
  // An empty optional writes no settings file at all, which the cases expecting "Pas de fichier
  // devireda.INI" need.
  if (cas.reglages) dossier.ecrire("devireda.INI", *cas.reglages);
  // A name in fichiers differing from devireda.INI only by case is written beside it, which is
  // what deux_fichiers_de_reglages_a_la_casse_pres needs. Windows skips that case above.
  for (const auto& [nom, contenu] : cas.fichiers) dossier.ecrire(nom, contenu);
  // Opening the bits before the check matters because the report reads them. Left private, the
  // folder would add permission points to every case.
  ouvrir_aux_eleves(dossier.chemin());
  std::ostringstream rapport;
  // The full report follows a failure, so the cause is visible.
  EXPECT_EQ(verifier_dossier(dossier.texte(), rapport), cas.statut) << rapport.str();
  // Nothing a terminal would act on: no control character but the line
  // end.
  for (const char c : rapport.str()) {
    EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 || c == '\n')
        << "octet " << static_cast<int>(c) << " dans :\n"
        << rapport.str();
    // Stopping at the first offending byte makes a bad report raise one failure, not one per byte.
    if (static_cast<unsigned char>(c) < 32 && c != '\n') break;
  }
  // Every point counted has its line (a folder where the program stops
  // gives no count).
  if (cas.statut != 2) {
    EXPECT_EQ(lignes_a_revoir(rapport.str()), points_du_bilan(rapport.str())) << rapport.str();
  }
  // Each extract is found independently with find, so the order between extracts is not checked.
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

// The case name becomes the test name, so each nom must be unique and use only letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Dossiers, VerifierDossier, testing::ValuesIn(dossiers),
                         [](const testing::TestParamInfo<Dossier>& cas) { return cas.param.nom; });

// Converts the path to UTF-8 text for verifier_dossier and hands the status back through the
// reference.
std::string rapport_de(const std::filesystem::path& chemin, int& statut) {
  std::ostringstream rapport;
  statut = verifier_dossier(DossierTemporaire::utf8(chemin), rapport);
  return rapport.str();
}

// Passing the settings file itself must make the report say so on its first line, check the
// folder, and end with a verdict naming the folder rather than the file.
TEST(VerifierChemins, un_fichier_donne_pour_son_dossier) {
  DossierTemporaire dossier;
  const auto reglages = dossier.ecrire("devireda.INI", avec_questions);
  dossier.ecrire("questions/routexos.qv", "1 4 P\r\nFIN\r\n");
  ouvrir_aux_eleves(dossier.chemin());
  int statut = -1;
  const std::string rapport = rapport_de(reglages, statut);
  EXPECT_EQ(statut, 0) << rapport;
  EXPECT_TRUE(
      rapport.starts_with(DossierTemporaire::utf8(reglages) +
                          " est un fichier, pas un dossier : vérification de son dossier\n"))
      << rapport;
  EXPECT_NE(rapport.find("Bilan : tout est utilisé tel qu'écrit (code de sortie 0) : " +
                         dossier.texte() + "\n"),
            std::string::npos)
      << rapport;
}

// A class folder with accents in its own name and in the folders its
// settings name, given as the working folder, after --verifier and after
// --verifier=: the settings, the series and the results folder are all
// found (on Windows, a name that reached the file system through the ANSI
// code page was not).
TEST(VerifierChemins, dossier_de_classe_accentue) {
  DossierTemporaire dossier;
  const std::string classe = "Classe 2e année";
  dossier.ecrire(classe + "/devireda.INI",
                 "[parametres]\r\nquestions=séries\r\nresultats=résultats élèves\r\n");
  dossier.ecrire(classe + "/séries/routexos.qv", "1 4 P\r\nFIN\r\n");
  // The folder is created through a path built from UTF-8, so its accented name matches the bytes
  // the settings spell.
  const auto resultats =
      dossier.creer_dossier(DossierTemporaire::chemin_utf8(classe + "/résultats élèves"));
  ouvrir_aux_eleves(dossier.chemin());
  // Students write their results there.
  std::filesystem::permissions(resultats, static_cast<std::filesystem::perms>(01777));
  const std::string chemin_classe =
      DossierTemporaire::utf8(dossier.chemin() / DossierTemporaire::chemin_utf8(classe));
  // The expected paths join names with the platform separator, so one extract list serves both
  // systems.
  const std::string separateur(1, static_cast<char>(std::filesystem::path::preferred_separator));
  // The same folder is named three ways: as the working folder with a bare --verifier, as the next
  // argument, and after the equals sign. In the last two the working folder is the parent, so only
  // the argument leads to the class.
  const struct {
    const char* nom;
    std::vector<std::string> arguments;
    std::string courant;
  } manieres[] = {
      {"dossier de travail", {"--verifier"}, chemin_classe},
      {"dossier donné", {"--verifier", chemin_classe}, dossier.texte()},
      {"dossier après =", {"--verifier=" + chemin_classe}, dossier.texte()},
  };
  for (const auto& maniere : manieres) {
    std::ostringstream rapport, erreurs;
    // lire_options and traiter_options both receive the same working folder, so each relative name
    // is resolved from it.
    const auto statut = traiter_options(lire_options(maniere.arguments, maniere.courant), "1",
                                        maniere.courant, rapport, erreurs);
    EXPECT_EQ(statut, 0) << maniere.nom << "\n" << rapport.str() << erreurs.str();
    for (const std::string& extrait :
         {classe + separateur + "devireda.INI, lu en", classe + separateur + "séries : trouvé",
          classe + separateur + "séries" + separateur + "routexos.qv : trouvé",
          classe + separateur + "résultats élèves : trouvé", std::string("Écriture : possible"),
          std::string("1 exercice imposé, puis la fin de la série.")}) {
      EXPECT_NE(rapport.str().find(extrait), std::string::npos)
          << maniere.nom << " : « " << extrait << " » manque dans :\n"
          << rapport.str();
    }
    // No "introuvable" anywhere shows that every folder named was found, beyond the ones the
    // extracts list.
    EXPECT_EQ(rapport.str().find("introuvable"), std::string::npos) << maniere.nom << "\n"
                                                                    << rapport.str();
  }
}

#ifndef _WIN32
// Windows makes symbolic links only with a privilege that tests do not have.
TEST(VerifierChemins, boucles_de_liens_symboliques) {
  DossierTemporaire dossier;
  // The link boucle points at boucle in its own folder, so resolving it never ends.
  std::filesystem::create_directory_symlink("boucle", dossier.chemin() / "boucle");
  // Both keys lead from the class folder into the loop, so the series folder and the results
  // folder each meet it.
  dossier.ecrire("classe/devireda.INI",
                 "[parametres]\r\nquestions=../boucle\r\nresultats=../boucle\r\n");
  // Only classe is opened, so ouvrir_aux_eleves is never handed the loop.
  ouvrir_aux_eleves(dossier.chemin() / "classe");
  int statut = -1;
  // Checking the loop itself as the class folder stops the check with status 2.
  std::string rapport = rapport_de(dossier.chemin() / "boucle", statut);
  EXPECT_EQ(statut, 2) << rapport;
  EXPECT_NE(rapport.find("est une boucle de liens symboliques"), std::string::npos) << rapport;
  // The class folder exists, so the check runs to its end with status 1. It names the loop for the
  // series folder and again for the results folder.
  rapport = rapport_de(dossier.chemin() / "classe", statut);
  EXPECT_EQ(statut, 1) << rapport;
  EXPECT_NE(rapport.find("Dossier introuvable à partir de " + dossier.texte() +
                         "/classe\n  (ce chemin est une boucle de liens symboliques)"),
            std::string::npos)
      << rapport;
  EXPECT_NE(rapport.find("introuvable : les élèves garderont leurs résultats en mémoire, sans les "
                         "enregistrer (ce chemin est une boucle de liens symboliques)"),
            std::string::npos)
      << rapport;
}

// Permissions as the students' accounts meet them: a class folder open to
// all, then one entry given a mode. The report reads the bits; as root, a
// second account (nobody) then tries what the program would do, and meets
// what the report said.
struct CasDroits {
  const char* nom;
  const char* entree;  // relative to the class folder ("": the folder)
  // Applied to the entry after everything was opened, replacing all of its bits.
  std::filesystem::perms mode;
  // Expected status of the check. serie_au_groupe_seulement expects 0 although outsiders cannot
  // read: the report only warns that students must belong to the group.
  int statut;
  std::vector<std::string> dans_le_rapport;
  // What an account outside the group manages: read `a_lire`, or create a
  // file in the results folder.
  bool eleve_lit;
  bool eleve_ecrit;
};

// Turns an octal mode such as 0755 into perms. This works because std::filesystem::perms uses the
// POSIX bit values.
constexpr auto p = [](unsigned mode) { return static_cast<std::filesystem::perms>(mode); };

// Every case shares the same folder and changes one entry. resultats_sans_liste_avec_sticky_bit,
// 01733, lets others create and search in r without listing it, which the report accepts with
// status 0.
const CasDroits cas_droits[] = {
    {"tout_ouvert", "questions", p(0755), 0, {"dossier des exercices "}, true, true},
    {"reglages_au_seul_enseignant",
     "devireda.INI",
     p(0600),
     1,
     {"/devireda.INI : les élèves ne peuvent pas le lire (rw------- ",
      "les élèves auront « DEvireda.ini non trouvé » et le programme s'arrêtera ; pour le leur "
      "ouvrir : chmod go+r '"},
     false,
     true},
    {"serie_au_groupe_seulement",
     "questions/routexos.qv",
     p(0640),
     0,
     {"/questions/routexos.qv : rw-r----- ", "ouvert au groupe ",
      " seulement : les comptes des élèves doivent en être membres"},
     false,
     true},
    {"dossier_des_exercices_ferme",
     "questions",
     p(0700),
     1,
     {"dossier des exercices ", ": les élèves ne peuvent pas le traverser (rwx------ ",
      "« n'est pas accessible » et des exercices tirés au hasard ; pour le leur ouvrir : chmod "
      "go+x '"},
     false,
     true},
    {"resultats_en_lecture_seule_pour_le_groupe",
     "r",
     p(0750),
     1,
     {"dossier des résultats ", ": les élèves ne peuvent pas y créer de fichier (rwxr-x--- ",
      "les élèves garderont leurs résultats en mémoire, sans les enregistrer ; pour le leur "
      "ouvrir : chmod 1777 '"},
     true,
     false},
    {"resultats_sans_liste_avec_sticky_bit",
     "r",
     p(01733),
     0,
     {"rwx-wx-wt ", "chaque élève n'y efface ni ne renomme que ses propres fichiers",
      "les élèves ne peuvent pas en lister les noms"},
     true,
     true},
    {"dossier_de_la_classe_ferme",
     "",
     p(0700),
     1,
     {"À revoir : dossier de la classe ", ": les élèves ne peuvent pas le traverser (rwx------ "},
     false,
     false},
};

class VerifierDroits : public testing::TestWithParam<CasDroits> {};

// What the account `nobody` manages, in a child process: 1 it does, 0 it
// does not; nothing when there is no such account or no right to become it.
std::optional<bool> essai_d_un_autre_compte(const std::function<bool()>& essai) {
  // Only root may become another account, so any other user gets no answer and the comparison is
  // skipped.
  if (geteuid() != 0) return std::nullopt;
  const passwd* autre = getpwnam("nobody");
  if (autre == nullptr) return std::nullopt;
  const uid_t uid = autre->pw_uid;
  const gid_t gid = autre->pw_gid;
  const pid_t fils = fork();
  if (fils < 0) return std::nullopt;
  if (fils == 0) {
    // Supplementary groups and the group id are dropped before the user id. After setuid the child
    // could no longer change them. Exit code 2 marks that the switch failed.
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(2);
    // _exit leaves the child without running the exit handlers of its copy of the test runner, and
    // its code carries the result, 1 or 0.
    _exit(essai() ? 1 : 0);
  }
  int etat = 0;
  // A failed wait, a child ended by a signal, or a failed switch all give no answer rather than a
  // wrong one.
  if (waitpid(fils, &etat, 0) != fils || !WIFEXITED(etat) || WEXITSTATUS(etat) == 2) {
    return std::nullopt;
  }
  return WEXITSTATUS(etat) == 1;
}

TEST_P(VerifierDroits, le_rapport_dit_ce_que_les_eleves_rencontrent) {
  const CasDroits& cas = GetParam();
  DossierTemporaire dossier;
  const auto classe = dossier.chemin() / "classe";
  dossier.ecrire("classe/devireda.INI", avec_questions + "resultats=r\r\n");
  dossier.ecrire("classe/questions/routexos.qv", "1 4 P\r\nFIN\r\n");
  // Created empty so that resultats=r names an existing folder. Its mode is widened just below.
  std::filesystem::create_directory(classe / "r");
  ouvrir_aux_eleves(dossier.chemin());
  std::filesystem::permissions(classe / "r", p(01777));  // as the guide sets it up
  // An empty entry selects classe itself rather than joining an empty name onto it.
  std::filesystem::permissions(std::string_view(cas.entree).empty() ? classe : classe / cas.entree,
                               cas.mode);
  int statut = -1;
  const std::string rapport = rapport_de(classe, statut);
  EXPECT_EQ(statut, cas.statut) << rapport;
  for (const std::string& extrait : cas.dans_le_rapport) {
    EXPECT_NE(rapport.find(extrait), std::string::npos) << "« " << extrait << " » manque dans :\n"
                                                        << rapport;
  }
  // Runs for every case, including those with status 0 or 1, since this suite has no case that
  // stops the check.
  EXPECT_EQ(lignes_a_revoir(rapport), points_du_bilan(rapport)) << rapport;

  // The same folder, as a student's account meets it.
  const std::string a_lire = std::string_view(cas.entree) == "questions/routexos.qv"
                                 ? "questions/routexos.qv"
                             : std::string_view(cas.entree) == "questions" ? "questions/routexos.qv"
                                                                           : "devireda.INI";
  // a_lire is the series file when the case closes that file or its folder, and the settings file
  // otherwise. The child only opens it and reads nothing.
  const auto lit = essai_d_un_autre_compte([&] {
    std::FILE* f = std::fopen((classe / a_lire).c_str(), "rb");
    if (f != nullptr) std::fclose(f);
    return f != nullptr;
  });
  // The creation mode 0644 is passed only for O_CREAT. Success means a student's account could
  // leave a results file in r.
  const auto ecrit = essai_d_un_autre_compte([&] {
    const int f = open((classe / "r" / "eleve.csv").c_str(), O_CREAT | O_WRONLY, 0644);
    if (f >= 0) close(f);
    return f >= 0;
  });
  // If either try has no answer, only the report's reading of the bits stays checked.
  if (!lit || !ecrit) {
    GTEST_SKIP() << "no second account to try the folder with: becoming another user (nobody) "
                    "needs root; the report's reading of the bits was checked above";
  }
  EXPECT_EQ(*lit, cas.eleve_lit) << a_lire << "\n" << rapport;
  EXPECT_EQ(*ecrit, cas.eleve_ecrit) << rapport;
}

INSTANTIATE_TEST_SUITE_P(Droits, VerifierDroits, testing::ValuesIn(cas_droits),
                         [](const testing::TestParamInfo<CasDroits>& cas) {
                           return cas.param.nom;
                         });

// A folder above the class, closed to all but its owner, blocks every path beneath it.
TEST(VerifierChemins, un_dossier_sur_le_chemin_ferme_aux_eleves) {
  DossierTemporaire dossier;
  dossier.ecrire("prive/classe/devireda.INI", avec_questions);
  dossier.ecrire("prive/classe/questions/routexos.qv", "1 4 P\r\nFIN\r\n");
  ouvrir_aux_eleves(dossier.chemin());
  std::filesystem::permissions(dossier.chemin() / "prive", p(0700));
  int statut = -1;
  const std::string rapport = rapport_de(dossier.chemin() / "prive" / "classe", statut);
  EXPECT_EQ(statut, 1) << rapport;
  // Named once, for the first path that crosses it.
  EXPECT_NE(rapport.find("À revoir : le dossier " + dossier.texte() + "/prive, sur le chemin de " +
                         dossier.texte() +
                         "/prive/classe : les élèves ne peuvent pas le traverser (rwx------ "),
            std::string::npos)
      << rapport;
  // The suggested command targets the closed folder prive, not the class folder below it.
  EXPECT_NE(rapport.find("chmod go+x '" + dossier.texte() + "/prive'"), std::string::npos);
  // Exactly one point proves that the closed folder is reported once, not once per path crossing
  // it.
  EXPECT_EQ(lignes_a_revoir(rapport), 1) << rapport;
}
#endif

}  // namespace
