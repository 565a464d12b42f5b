/*
 * Tests the results layer end to end. A LigneResultat is written as one CSV line under a fixed
 * header, and files of such lines are read back leniently, with each unreadable line reported by
 * file, line and column. The lines read are then summed into a class summary, printed as text, CSV
 * or HTML. ExerciceEssai drives a real exercise so that the per-step error counters feed
 * ligne_de_l_exercice. FileAttenteResultats and ajouter_et_synchroniser run against a fake disk
 * and a temporary folder: lines wait in memory while writes fail and are flushed in order once a
 * write succeeds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/erreurs.h"
#include "model/resultats.h"
#include "model/topologie_essai.h"
#include "platform/ajout.h"
#include "platform/fichiers.h"

namespace {

// Sets every field away from its default, including an accented name with an apostrophe and two
// step counters whose sum matches total (2 + 1 = 3), so a round trip catches any dropped or
// shifted column.
LigneResultat ligne_exemple() {
  LigneResultat l;
  l.horodatage = "2026-03-02T14:05:09+01:00";
  l.eleve = "Zoé N'Diaye";
  l.poste = "SALLE-B12";
  l.exercice = 3;
  l.taille_serie = 20;
  l.source = 1;
  l.destination = 4;
  l.question = "Ping 010.105.074.144";
  l.erreurs[static_cast<std::size_t>(EtapeExercice::adresses_source)] = 2;
  l.erreurs[static_cast<std::size_t>(EtapeExercice::r2_total_mac)] = 1;
  l.total = 3;
  l.duree_secondes = 125;
  l.corrige_affiche = true;
  l.issue = Issue::abandonne;
  l.version = "1.3.7";
  return l;
}

// Builds a whole results file: the BOM and header from debut_fichier_resultats, then each line in
// order.
std::string fichier_de(const std::vector<LigneResultat>& lignes) {
  std::string contenu = debut_fichier_resultats();
  for (const auto& l : lignes) contenu += ligne_csv(l);
  return contenu;
}

// --- Writing a line -----------------------------------------------------------

TEST(LigneCsv, champs_entre_guillemets_selon_les_regles_du_csv) {
  struct Cas {
    std::string texte, attendu;
  };
  // A separator, quote, CR or LF wraps the field in quotes and doubles any inner quote; accents
  // and apostrophes inside are left alone. A field starting with =, +, -, @, a tab or an
  // apostrophe gets a leading apostrophe, which goes inside the quotes when the field also needs
  // quoting.
  for (const Cas& cas :
       {Cas{"Durand", "Durand"}, Cas{"a;b", "\"a;b\""}, Cas{"dit \"Jo\"", "\"dit \"\"Jo\"\"\""},
        Cas{"deux\nlignes", "\"deux\nlignes\""}, Cas{"cr\r", "\"cr\r\""}, Cas{"", ""},
        Cas{"Élodie", "Élodie"}, Cas{"N'Diaye", "N'Diaye"},
        // What a spreadsheet would run as a formula is written as a text.
        Cas{"=1+2", "'=1+2"}, Cas{"+33 6", "'+33 6"}, Cas{"-Jo", "'-Jo"},
        Cas{"@SOMME(A1)", "'@SOMME(A1)"}, Cas{"\tx", "'\tx"}, Cas{"'x", "''x"},
        Cas{"=A1;B1", "\"'=A1;B1\""}}) {
    EXPECT_EQ(champ_csv(cas.texte), cas.attendu) << cas.texte;
  }
}

// Checks the line's shape: a CRLF ending, a single LF found only at the end, as many separators as
// the header, and fields in header order.
TEST(LigneCsv, une_ligne_par_exercice_en_colonnes_de_l_entete) {
  const LigneResultat l = ligne_exemple();
  const std::string ligne = ligne_csv(l);
  const std::string entete = entete_resultats();
  EXPECT_TRUE(ligne.ends_with("\r\n"));
  EXPECT_EQ(ligne.find('\n'), ligne.size() - 1);
  EXPECT_EQ(std::count(ligne.begin(), ligne.end(), ';'),
            std::count(entete.begin(), entete.end(), ';'));
  EXPECT_TRUE(ligne.starts_with("2026-03-02T14:05:09+01:00;Zoé N'Diaye;SALLE-B12;3;20;1;4;"));
  // The tail holds total, duration in seconds, correction shown as oui, the issue in words, the
  // version, and the training flag as non.
  EXPECT_TRUE(ligne.ends_with(";3;125;oui;abandonné;1.3.7;non\r\n")) << ligne;
  EXPECT_TRUE(
      debut_fichier_resultats().starts_with("\xEF\xBB\xBF"
                                            "date_heure;eleve;poste;"));
  // Every field, read back as written, even with the separators inside.
  LigneResultat piege = l;
  piege.eleve = "Le \"Grand\"; Jo\r\nfin";
  piege.question = ";";
  LigneResultat formule = l;
  formule.eleve = "=HYPERLINK(\"http://x\";\"clic\")";
  formule.poste = "'PC";
  // Equal structs back from the reader show that it undoes the quoting and removes the apostrophe
  // it added, since a poste of 'PC is written with a second apostrophe and still reads as 'PC.
  const LectureResultats lu = lire_resultats(fichier_de({l, piege, formule}), "x.csv");
  EXPECT_TRUE(lu.illisibles.empty());
  EXPECT_EQ(lu.lignes, (std::vector<LigneResultat>{l, piege, formule}));
}

// --- Names --------------------------------------------------------------------

TEST(NomEleve, nom_saisi_accepte_ou_refuse) {
  struct Cas {
    std::string saisi;
    std::optional<std::string> attendu;
  };
  const std::string soixante(60, 'e');
  const std::string accents_60 = [] {
    std::string s;
    for (int i = 0; i < 60; ++i) s += "é";
    return s;
  }();
  // Names are trimmed at both ends and refused when empty or blank. The 60-character limit counts
  // characters, not bytes: 60 two-byte é pass while 61 ASCII letters fail. Control characters,
  // including the C1 one at U+0085, and bytes that are not valid UTF-8 are refused.
  for (const Cas& cas :
       {Cas{"  Léa Martin\t", "Léa Martin"}, Cas{"", std::nullopt}, Cas{"   ", std::nullopt},
        Cas{soixante, soixante}, Cas{soixante + "e", std::nullopt}, Cas{accents_60, accents_60},
        Cas{"a\x01z", std::nullopt}, Cas{"a\nb", std::nullopt}, Cas{"a\x7F", std::nullopt},
        Cas{"a\xC2\x85", std::nullopt}, Cas{"\xE9t\xE9", std::nullopt}}) {
    EXPECT_EQ(nom_eleve_valide(cas.saisi), cas.attendu) << cas.saisi;
  }
}

TEST(NomFichier, un_nom_d_eleve_ne_sort_jamais_du_dossier) {
  struct Cas {
    std::string eleve, attendu;
  };
  // Slashes, backslashes and the characters Windows forbids become underscores, as do tabs and
  // invalid bytes. Reserved device names get a leading underscore even with an extension, but a
  // longer word such as Console keeps its name. Outer spaces and dots are trimmed, and '..' and
  // '../x' come out as '_' and '_x'.
  for (const Cas& cas : {
           Cas{"Léa Martin", "Léa Martin (PC1).csv"},
           Cas{"../x", "_x (PC1).csv"},
           Cas{"..", "_ (PC1).csv"},
           Cas{"a/b", "a_b (PC1).csv"},
           Cas{"a\\b", "a_b (PC1).csv"},
           Cas{"CON", "_CON (PC1).csv"},
           Cas{"nul.txt", "_nul.txt (PC1).csv"},
           Cas{"Com1", "_Com1 (PC1).csv"},
           Cas{"Console", "Console (PC1).csv"},
           Cas{"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h (PC1).csv"},
           Cas{" .cache. ", "cache (PC1).csv"},
           Cas{"tab\there", "tab_here (PC1).csv"},
           Cas{"\xFF\xFE", "__ (PC1).csv"},
       }) {
    EXPECT_EQ(nom_fichier_resultats(cas.eleve, "PC1"), cas.attendu) << cas.eleve;
  }
  // 200 characters of two bytes: cut whole, far below a file name's 255 bytes.
  std::string long_nom;
  for (int i = 0; i < 200; ++i) long_nom += "é";
  // With 200 two-byte characters and a 200-letter computer name, the whole file name stays within
  // 200 bytes. The student part is cut at a character boundary, and the last check shows the name
  // survives conversion to a path and back.
  const std::string nom = nom_fichier_resultats(long_nom, std::string(200, 'p'));
  EXPECT_LE(nom.size(), 200u);
  EXPECT_TRUE(nom.starts_with("éé"));
  EXPECT_EQ(nom.find("é ("), 118u);  // 59 whole characters, no byte of a 60th
  EXPECT_EQ(texte_du_chemin(chemin_utf8(nom).filename()), nom);
}

// --- The steps of an exercise's errors ------------------------------------------

// Path 1 to 4 (both routers), Ping; the frame waits at Routeur 1.
struct ExerciceEssai : ModeleEssai {
  // Every ExerciceEssai starts the exercise the struct comment describes; tests may call commencer
  // again to reset it.
  ExerciceEssai() { commencer(1, 4, 3); }
  // Reads one step's counter from erreurs_exercice, indexed by the enumerator's value.
  std::uint32_t etape(EtapeExercice e) const {
    return g.erreurs_exercice[static_cast<std::size_t>(e)];
  }
  // Sums in 64 bits, so adding many 32-bit counters cannot wrap before the comparison with
  // cumul_erreurs.
  std::uint64_t somme() const {
    return std::accumulate(g.erreurs_exercice.begin(), g.erreurs_exercice.end(), std::uint64_t{0});
  }
};

// Walks one exercise with chosen mistakes and checks where each is counted. At Routeur 1 the
// copied frame puts one error on each of r1_ip and r1_mac and none on the other r1 steps. At
// Routeur 2 the same mistakes are spread over several steps.
TEST(ErreursParEtape, chaque_erreur_comptee_a_son_etape_et_la_somme_suit_le_cumul) {
  ExerciceEssai m;
  // Filling every counter with 7 before commencer shows that starting an exercise resets each step
  // counter to zero.
  m.g.erreurs_exercice.fill(7);  // left from an earlier exercise
  m.commencer(1, 4, 3);
  EXPECT_EQ(m.somme(), 0u);
  // Two wrong address grids at the source, one reception pressed too early.
  EXPECT_FALSE(emettre_hote(m.g, 1));
  EXPECT_FALSE(emettre_hote(m.g, 1));
  // A reception with no frame on its way; with the early accept at host 4 below, it brings
  // reception_sans_trame to 2.
  EXPECT_FALSE(recevoir_trame(m.g, 2));
  m.remplir_adresses();
  ASSERT_TRUE(emettre_hote(m.g, 1));
  EXPECT_FALSE(accepter_trame_hote(m.g, 4));
  // Routeur 1 (one error per layer at fault): only the "Tout copier"s.
  ASSERT_TRUE(recevoir_trame(m.g, 1));
  // Copying the three upper layers as received is not enough: the emission that follows is
  // refused.
  for (Couche c : {Couche::application, Couche::transport, Couche::ip}) tout_copier(m.g, 1, c);
  EXPECT_FALSE(emettre_routeur(m.g, 1));
  // construire_trame builds the correct frame, so the exercise can go on to Routeur 2.
  m.construire_trame(1);
  ASSERT_TRUE(emettre_routeur(m.g, 1));
  // Routeur 2 (every fault counted): the same frame.
  ASSERT_TRUE(recevoir_trame(m.g, 2));
  for (Couche c : {Couche::application, Couche::transport, Couche::ip}) tout_copier(m.g, 2, c);
  EXPECT_FALSE(emettre_routeur(m.g, 2));

  EXPECT_EQ(m.etape(EtapeExercice::adresses_source), 2u);
  EXPECT_EQ(m.etape(EtapeExercice::reception_sans_trame), 2u);
  EXPECT_EQ(m.etape(EtapeExercice::r1_ip), 1u);
  EXPECT_EQ(m.etape(EtapeExercice::r1_mac), 1u);
  EXPECT_EQ(m.etape(EtapeExercice::r1_duree_vie) + m.etape(EtapeExercice::r1_total_ip) +
                m.etape(EtapeExercice::r1_total_mac) + m.etape(EtapeExercice::r1_application) +
                m.etape(EtapeExercice::r1_transport),
            0u);
  EXPECT_EQ(m.etape(EtapeExercice::r2_duree_vie), 1u);
  EXPECT_EQ(m.etape(EtapeExercice::r2_total_ip), 1u);
  EXPECT_EQ(m.etape(EtapeExercice::r2_total_mac), 1u);
  EXPECT_EQ(m.etape(EtapeExercice::r2_ip), 0u);
  EXPECT_EQ(m.etape(EtapeExercice::r2_mac), 3u);
  // The step counters must add up to cumul_erreurs, so no error is counted outside a step.
  EXPECT_EQ(m.somme(), m.g.cumul_erreurs);

  // ligne_de_l_exercice takes total from cumul_erreurs, the path from the exercise, its number
  // from compteur_exercices, and the question text.
  const LigneResultat l = ligne_de_l_exercice(m.g);
  EXPECT_EQ(l.total, m.g.cumul_erreurs);
  EXPECT_EQ(l.source, 1);
  EXPECT_EQ(l.destination, 4);
  EXPECT_EQ(l.exercice, m.g.compteur_exercices);
  EXPECT_EQ(l.taille_serie, 2u);  // the listed series closes after two
  EXPECT_EQ(l.question.front(), 'P');
  // Evaluation, unless the settings chose the training mode.
  EXPECT_FALSE(l.entrainement);
  m.g.explications = true;
  EXPECT_TRUE(ligne_de_l_exercice(m.g).entrainement);
}

TEST(ErreursParEtape, colonnes_nommees_une_fois_chacune) {
  std::set<std::string_view> colonnes;
  // Each rank's description must name the step of that same rank, and the set must end with
  // nb_etapes names, so no two steps share a CSV column.
  for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
    EXPECT_EQ(static_cast<std::size_t>(description_etape(rang).etape), rang);
    colonnes.insert(description_etape(rang).colonne);
  }
  EXPECT_EQ(colonnes.size(), nb_etapes);
  EXPECT_EQ(etape_routeur(2, PartieRouteur::ip), EtapeExercice::r2_ip);
  // etape_routeur maps a router and a part to its step and throws out_of_range for router 3.
  EXPECT_THROW(etape_routeur(3, PartieRouteur::ip), std::out_of_range);
}

// --- Reading back ---------------------------------------------------------------

TEST(LectureResultats, lecteur_indulgent) {
  const LigneResultat l = ligne_exemple();
  const std::string entete = entete_resultats();
  const std::string ligne = ligne_csv(l);
  std::string ligne_lf = ligne;
  // Removes the CR before the final LF, making an LF-only copy of the line.
  ligne_lf.erase(ligne_lf.size() - 2, 1);
  struct Cas {
    const char* nom;
    std::string contenu;
    std::size_t lues;
    std::vector<LigneIllisible> illisibles;
  };
  const std::vector<Cas> cas_lecture = {
      {"avec BOM", fichier_de({l, l}), 2, {}},
      {"sans BOM, LF", entete + "\n" + ligne_lf + ligne_lf, 2, {}},
      {"vide", "", 0, {}},
      {"derniere ligne coupee",
       fichier_de({l}) + ligne.substr(0, 40),
       1,
       {{"f.csv", 3, "ligne coupée (sans fin de ligne)"}}},
      {"coupee dans des guillemets",
       fichier_de({l}) + "x;\"ab;",
       1,
       {{"f.csv", 3, "ligne coupée (sans fin de ligne)"}}},
      {"entete repetee (deux copies du programme)",
       fichier_de({l}) + debut_fichier_resultats().substr(3) + ligne,
       2,
       {}},
      {"colonnes en plus (version plus recente)",
       entete + ";nouvelle\r\n" + ligne.substr(0, ligne.size() - 2) + ";42\r\n",
       1,
       {}},
      {"pas un fichier de resultats",
       "nom;note\r\nDupont;12\r\n",
       0,
       {{"f.csv", 0, "pas un fichier de résultats"}}},
      {"trop peu de champs",
       fichier_de({}) + "2026;Jo;PC\r\n" + ligne,
       1,
       {{"f.csv", 2, "ligne incomplète (3 champs sur 30)"}}},
      {"nombre illisible",
       fichier_de({}) + std::string(ligne).replace(ligne.find(";3;20;"), 6, ";x;20;"),
       0,
       {{"f.csv", 2, "nombre illisible dans la colonne exercice", 4}}},
      {"ligne vide au milieu", fichier_de({l}) + "\r\n" + ligne, 2, {}},
  };
  for (const Cas& c : cas_lecture) {
    const LectureResultats lu = lire_resultats(c.contenu, "f.csv");
    EXPECT_EQ(lu.lignes.size(), c.lues) << c.nom;
    EXPECT_EQ(lu.illisibles, c.illisibles) << c.nom;
    // Every line read must equal the sample line, so no accepted row comes back with shifted
    // fields.
    for (const auto& lue : lu.lignes) EXPECT_EQ(lue, l) << c.nom;
  }
  // An older file without a step column (a step added since) reads it as 0.
  std::string ancien = entete;
  // Dropping reception_sans_trame from the header and its 0 from the line builds an older file.
  // The reader follows the header's columns, so the missing step reads as 0 and the line still
  // equals the sample.
  ancien.replace(ancien.find("reception_sans_trame;"), 21, "");
  std::string ancienne_ligne = ligne;
  ancienne_ligne.replace(ancienne_ligne.find(";0;3;125;"), 9, ";3;125;");
  const LectureResultats lu = lire_resultats(ancien + "\r\n" + ancienne_ligne, "f.csv");
  ASSERT_EQ(lu.lignes.size(), 1u);
  EXPECT_EQ(lu.lignes[0], l);
}

TEST(LectureResultats, entrainement_en_derniere_colonne_et_absent_des_anciens_fichiers) {
  LigneResultat l = ligne_exemple();
  l.entrainement = true;
  const std::string ligne = ligne_csv(l);
  EXPECT_TRUE(ligne.ends_with(";1.3.7;oui\r\n")) << ligne;
  EXPECT_TRUE(entete_resultats().ends_with(";version;entrainement"));
  const LectureResultats lu = lire_resultats(fichier_de({l}), "f.csv");
  ASSERT_EQ(lu.lignes.size(), 1u);
  EXPECT_TRUE(lu.lignes[0].entrainement);
  // A file of a version before the column: its lines are evaluation.
  std::string entete = entete_resultats();
  // Cutting the header at its last ;entrainement and the line at its last ;oui rebuilds a file of
  // the earlier layout.
  entete.erase(entete.rfind(";entrainement"));
  const std::string ancienne = ligne.substr(0, ligne.rfind(";oui\r\n")) + "\r\n";
  const LectureResultats ancien = lire_resultats(entete + "\r\n" + ancienne, "f.csv");
  ASSERT_EQ(ancien.lignes.size(), 1u);
  EXPECT_TRUE(ancien.illisibles.empty());
  EXPECT_FALSE(ancien.lignes[0].entrainement);
  // The summary counts each student's practice apart.
  LigneResultat evaluation = ligne_exemple();
  // Two training lines and one evaluation line of the same student give a single row with
  // entrainement 2.
  const BilanClasse bilan = faire_bilan({l, evaluation, l});
  ASSERT_EQ(bilan.eleves.size(), 1u);
  EXPECT_EQ(bilan.eleves[0].entrainement, 2u);
}

// What a spreadsheet writes back when the teacher opens a file and saves it.
TEST(LectureResultats, ce_qu_un_tableur_ecrit_en_retour) {
  const LigneResultat l = ligne_exemple();
  const std::string ligne = ligne_csv(l);
  const std::string sans_fin = ligne.substr(0, ligne.size() - 2);
  // Replaces only the first occurrence, and the text must be found: std::string::replace throws
  // when given npos as the position.
  auto remplace = [](std::string texte, std::string_view avant, std::string_view apres) {
    return texte.replace(texte.find(avant), avant.size(), apres);
  };
  // The same line, the date as a spreadsheet shows it.
  LigneResultat a_la_minute = l;
  a_la_minute.horodatage = "2026-03-02T14:05:00";
  LigneResultat arrondie = l;
  arrondie.duree_secondes = 126;
  struct Cas {
    const char* nom;
    std::string contenu;
    std::vector<LigneResultat> lues;
    std::vector<LigneIllisible> illisibles;
  };
  // The cases cover what a spreadsheet may save back. Decimal comma or point values are rounded
  // (125.4 gives 125), and day-first or ISO dates without seconds are converted. Windows-1252
  // bytes are read even when mixed with UTF-8 lines in one file, and rows of empty cells are
  // skipped. An unreadable date or number is reported with its column, 1 for the date or 26 for
  // duree_s, while the file's other lines still count, and 125, with nothing after the comma is
  // refused.
  const std::vector<Cas> cas_tableur = {
      {"derniere ligne sans fin de ligne", fichier_de({l}) + sans_fin, {l, l}, {}},
      {"virgule decimale", fichier_de({}) + remplace(ligne, ";125;", ";125,0;"), {l}, {}},
      {"decimale arrondie", fichier_de({}) + remplace(ligne, ";125;", ";125,5;"), {arrondie}, {}},
      {"point decimal", fichier_de({}) + remplace(ligne, ";125;", ";125.4;"), {l}, {}},
      {"date jj/mm/aaaa hh:mm",
       fichier_de({}) + remplace(ligne, l.horodatage, "02/03/2026 14:05"),
       {a_la_minute},
       {}},
      {"date aaaa-mm-jj hh:mm",
       fichier_de({}) + remplace(ligne, l.horodatage, "2026-03-02 14:05"),
       {a_la_minute},
       {}},
      {"Windows-1252",
       fichier_de({}) + remplace(remplace(ligne, "Zoé", "Zo\xE9"), "abandonné", "abandonn\xE9"),
       {l},
       {}},
      {"Windows-1252 puis des lignes en UTF-8 ajoutees par le programme",
       fichier_de({}) + remplace(ligne, "Zoé", "Zo\xE9") + ligne,
       {l, l},
       {}},
      {"lignes de cellules vides", fichier_de({l}) + ";;;;\r\n" + ligne + ";;\r\n", {l, l}, {}},
      // Still named, with the column; the student's other lines still count.
      {"date illisible",
       fichier_de({l}) + remplace(ligne, l.horodatage, "demain") + ligne,
       {l, l},
       {{"f.csv", 3, "date illisible : « demain »", 1}}},
      {"nombre illisible, sa colonne",
       fichier_de({}) + remplace(ligne, ";125;", ";12 min;") + ligne,
       {l},
       {{"f.csv", 2, "nombre illisible dans la colonne duree_s", 26}}},
      {"virgule sans decimales",
       fichier_de({}) + remplace(ligne, ";125;", ";125,;"),
       {},
       {{"f.csv", 2, "nombre illisible dans la colonne duree_s", 26}}},
      {"derniere ligne coupee a la fin d'un nombre",
       fichier_de({l}) + ligne.substr(0, ligne.find(";oui;")),
       {l},
       {{"f.csv", 3, "ligne coupée (sans fin de ligne)"}}},
      {"export du programme enregistre parmi les resultats", bilan_csv(faire_bilan({l})), {}, {}},
  };
  // A last line without a line end is taken when all its fields are there, but one cut right after
  // a number is reported as cut. A summary from bilan_csv yields neither lines nor reports.
  for (const Cas& c : cas_tableur) {
    const LectureResultats lu = lire_resultats(c.contenu, "f.csv");
    EXPECT_EQ(lu.lignes, c.lues) << c.nom;
    EXPECT_EQ(lu.illisibles, c.illisibles) << c.nom;
  }
  EXPECT_EQ(texte_illisible({"f.csv", 2, "nombre illisible dans la colonne duree_s", 26}),
            "f.csv, ligne 2, colonne 26 : nombre illisible dans la colonne duree_s");
  EXPECT_EQ(texte_illisible({"g.csv", 0, "pas un fichier de résultats"}),
            "g.csv : pas un fichier de résultats");
}

TEST(LectureResultats, dates_lues_comme_des_dates) {
  struct Cas {
    std::string ecrit;
    std::optional<std::string> lu;
  };
  // ISO times with an offset or Z are kept as written. Day-first dates with one- or two-digit
  // parts, two-digit years (26 gives 2026) and bare dates (midnight) become ISO without an offset,
  // and empty text stays empty. Impossible days such as a leap day in a non-leap year, month 13,
  // hour 24, an h separator, a three-digit year and an offset without minutes are refused.
  for (const Cas& c : {
           Cas{"2026-03-02T14:05:09+01:00", "2026-03-02T14:05:09+01:00"},
           Cas{"2026-03-02T14:05:09-05:30", "2026-03-02T14:05:09-05:30"},
           Cas{"2026-03-02T14:05:09Z", "2026-03-02T14:05:09Z"},
           Cas{"18/12/2026 09:00", "2026-12-18T09:00:00"},
           Cas{"18/12/2026 9:00:05", "2026-12-18T09:00:05"},
           Cas{"8/1/26 17:30", "2026-01-08T17:30:00"},
           Cas{"18/12/2026", "2026-12-18T00:00:00"},
           Cas{"2026-12-18 09:00:07", "2026-12-18T09:00:07"},
           Cas{"", ""},
           Cas{"29/02/2028 10:00", "2028-02-29T10:00:00"},
           Cas{"29/02/2026 10:00", std::nullopt},
           Cas{"32/01/2026", std::nullopt},
           Cas{"18/13/2026", std::nullopt},
           Cas{"18/12/2026 24:00", std::nullopt},
           Cas{"18/12/2026 09h00", std::nullopt},
           Cas{"18/12/202 09:00", std::nullopt},
           Cas{"2026-03-02T14:05:09+1", std::nullopt},
           Cas{"lundi", std::nullopt},
       }) {
    EXPECT_EQ(lire_horodatage(c.ecrit), c.lu) << c.ecrit;
  }
  // The latest activity is the latest time, not the largest text: a date
  // rewritten by a spreadsheet ("18/12") is later than one of March.
  LigneResultat mars = ligne_exemple();
  LigneResultat decembre = mars;
  decembre.horodatage = *lire_horodatage("18/12/2026 09:00");
  LigneResultat janvier = mars;
  janvier.horodatage = *lire_horodatage("01/01/2026 08:00");
  EXPECT_EQ(faire_bilan({mars, decembre, janvier}).eleves.at(0).derniere_activite,
            "2026-12-18T09:00:00");
}

// Every CSV in the folder is read except the program's own summary export, which is also left out
// of the count. A file name that is not UTF-8 is still reported, under its name read as
// Windows-1252.
TEST(LectureResultats, exports_du_programme_passes_et_noms_en_texte) {
  const DossierTemporaire dossier;
  const LigneResultat l = ligne_exemple();
  dossier.ecrire("Zoé (PC).csv", fichier_de({l}));
  // The teacher's export saved where the results are.
  dossier.ecrire("bilan_classe.csv", bilan_csv(faire_bilan({l})));
#ifndef _WIN32
  // A name in Windows-1252 bytes, as an old share may give it (Windows
  // names are UTF-16: never raw bytes there).
  const std::filesystem::path nom_1252 = std::string(
      "Lo\xEF"
      "c.csv");
  dossier.ecrire(nom_1252, "nom;note\r\n");
  std::size_t nb_fichiers = 0;
  const LectureResultats lu = lire_dossier_resultats(dossier.chemin(), &nb_fichiers);
  EXPECT_EQ(nb_fichiers, 2u);
  EXPECT_EQ(lu.lignes, std::vector<LigneResultat>{l});
  EXPECT_EQ(lu.illisibles,
            (std::vector<LigneIllisible>{{"Loïc.csv", 0, "pas un fichier de résultats"}}));
  // Removing the non-results file leaves only good lines, so imprimer_bilan below can return
  // resultats_tous_lus.
  std::filesystem::remove(dossier.chemin() / nom_1252);
#endif
  // The export is neither read nor counted.
  std::size_t nb_resultats = 0;
  EXPECT_EQ(lire_dossier_resultats(dossier.chemin(), &nb_resultats).lignes.size(), 1u);
  EXPECT_EQ(nb_resultats, 1u);
  std::ostringstream sortie;
  EXPECT_EQ(imprimer_bilan(dossier.chemin(), sortie), resultats_tous_lus) << sortie.str();
}

// --- The lines that wait --------------------------------------------------------

// A file system that fails while told to, and keeps what it was given.
struct DisqueEssai {
  std::string cause;  // empty: writes go through
  std::vector<std::string> ecritures;
  // The lambda records lines only while cause is empty and returns cause as the error text, empty
  // meaning success. It captures this, so the DisqueEssai must outlive the function it returns.
  AjoutFichier ajout() {
    return [this](const std::filesystem::path&, std::string_view, std::string_view lignes) {
      if (cause.empty()) ecritures.emplace_back(lignes);
      return cause;
    };
  }
};

// The first failure is announced once, at start-up; later failed appends return an empty message
// while the lines wait. Once a write succeeds, the waiting lines go out with the new one in a
// single append, and the recovery is announced with their count. A new failure is announced again
// with its cause.
TEST(FileAttenteResultats, lignes_gardees_dans_l_ordre_et_annoncees_une_fois) {
  const DossierTemporaire dossier;
  DisqueEssai disque;
  FileAttenteResultats file("classe", dossier.chemin(), "Jo (PC).csv", disque.ajout());

  // The folder is missing: told at start-up, then nothing reaches the disk
  // and nothing more is said.
  auto compte = file.verifier_au_demarrage();
  EXPECT_TRUE(compte.echec);
  EXPECT_EQ(compte.message,
            "Résultats non enregistrés dans classe : dossier introuvable. Ils sont gardés en "
            "mémoire et seront écrits dès que possible.");
  compte = file.ajouter("1\r\n");
  EXPECT_TRUE(compte.echec);
  EXPECT_EQ(compte.message, "");
  std::filesystem::create_directory(dossier.chemin() / "classe");
  disque.cause = "disque plein";
  compte = file.ajouter("2\r\n");
  EXPECT_TRUE(compte.echec);
  EXPECT_EQ(compte.message, "");
  // Both lines wait: en_attente counts them, and the fake disk received nothing.
  EXPECT_EQ(file.en_attente(), 2u);
  EXPECT_TRUE(disque.ecritures.empty());

  // Back: the waiting lines first, in order, in one append; then never again.
  disque.cause.clear();
  compte = file.ajouter("3\r\n");
  EXPECT_FALSE(compte.echec);
  EXPECT_EQ(compte.message,
            "Résultats de nouveau enregistrés dans classe (3 ligne(s) en attente écrite(s)).");
  file.ajouter("4\r\n");
  EXPECT_EQ(disque.ecritures, (std::vector<std::string>{"1\r\n2\r\n3\r\n", "4\r\n"}));
  EXPECT_EQ(file.en_attente(), 0u);

  // A new failure is told again.
  disque.cause = "écriture refusée";
  EXPECT_NE(file.ajouter("5\r\n").message.find("écriture refusée"), std::string::npos);
}

TEST(FileAttenteResultats, dossiers_et_nom_avec_accents_ecrits_tels_quels) {
  // The class folder, the results folder and the student's name in UTF-8, as
  // the program holds them: the file is made under those very names.
  const DossierTemporaire dossier;
  const auto classe = dossier.creer_dossier("2e année");
  dossier.creer_dossier("2e année/résultats élèves");
  // The first argument names the results folder, looked up under the second, which here is the
  // class folder.
  FileAttenteResultats file("résultats élèves", classe, "Zoé N'Diaye (PC-1).csv",
                            ajouter_et_synchroniser);
  EXPECT_FALSE(file.ajouter("1\r\n").echec);
  std::vector<std::string> noms;
  for (const auto& entree : std::filesystem::directory_iterator(
           dossier.chemin() / DossierTemporaire::chemin_utf8("2e année/résultats élèves"))) {
    // texte_du_chemin turns the name back into UTF-8, so it can be compared with the text the
    // queue was given.
    noms.push_back(texte_du_chemin(entree.path().filename()));
  }
  EXPECT_EQ(noms, std::vector<std::string>{"Zoé N'Diaye (PC-1).csv"});
}

// --- Appending on the disk --------------------------------------------------------

TEST(AjoutFichier, entete_a_la_creation_puis_lignes_entieres) {
  const DossierTemporaire dossier;
  const auto fichier = dossier.chemin() / "a.csv";
  // The header is written only when the call creates the file; each call appends whole lines after
  // it.
  EXPECT_EQ(ajouter_et_synchroniser(fichier, "E\r\n", "1\r\n"), "");
  EXPECT_EQ(ajouter_et_synchroniser(fichier, "E\r\n", "2\r\n"), "");
  EXPECT_EQ(lire_octets(fichier), "E\r\n1\r\n2\r\n");
  // A line cut by a crash stays alone: the next lines start on their own.
  dossier.ecrire("b.csv", "E\r\n1\r\n2;coup");
  EXPECT_EQ(ajouter_et_synchroniser(dossier.chemin() / "b.csv", "E\r\n", "3\r\n"), "");
  EXPECT_EQ(lire_octets(dossier.chemin() / "b.csv"), "E\r\n1\r\n2;coup\r\n3\r\n");
}

// Each failure comes back as a reason in French, with nothing written.
TEST(AjoutFichier, echec_dit_pourquoi_sans_rien_ecrire) {
  const DossierTemporaire dossier;
  // A path under a regular file fails even for root (no permission to bypass).
  // Windows tells no "not a folder" apart: the file's folder is not found.
  dossier.ecrire("fichier", "x");
#ifdef _WIN32
  const std::string sous_un_fichier = "dossier introuvable";
#else
  const std::string sous_un_fichier = "un élément du chemin n'est pas un dossier";
#endif
  EXPECT_EQ(ajouter_et_synchroniser(dossier.chemin() / "fichier" / "a.csv", "", "1\r\n"),
            sous_un_fichier);
  EXPECT_EQ(ajouter_et_synchroniser(dossier.chemin() / "absent" / "a.csv", "", "1\r\n"),
            "dossier introuvable");
  std::filesystem::create_directory(dossier.chemin() / "d.csv");
  // When the target is a folder, any non-empty reason is accepted.
  EXPECT_FALSE(ajouter_et_synchroniser(dossier.chemin() / "d.csv", "", "1\r\n").empty());
  // A full disk: /dev/full takes no byte (a Linux device, which Wine shows
  // on its drive Z: as well, hence not for the Windows writer).
#ifndef _WIN32
  if (std::filesystem::exists("/dev/full")) {
    // The device is refused as not a regular file before any byte is tried.
    EXPECT_EQ(ajouter_et_synchroniser("/dev/full", "", "1\r\n"),
              "ce n'est pas un fichier ordinaire");
  }
#endif
}

// --- The class summary --------------------------------------------------------------

TEST(BilanClasse, par_eleve_et_par_etape) {
  LigneResultat a = ligne_exemple();
  a.eleve = "Bruno";
  LigneResultat b = a;
  b.issue = Issue::reussi;
  b.corrige_affiche = false;
  b.horodatage = "2026-03-02T15:00:00+01:00";
  b.erreurs.fill(0);
  b.erreurs[static_cast<std::size_t>(EtapeExercice::r1_mac)] = 4;
  b.total = 4;
  LigneResultat c = b;
  c.eleve = "Ada";
  c.duree_secondes = 3725;
  // Students are sorted by name. Bruno's row sums one abandoned and one finished line: 3 + 4 = 7
  // errors, 3,5 per exercise over both lines, 125 + 125 = 250 s, the later time of the two, and
  // correction shown because one line showed it. Step totals add up across students: 4 at r1_mac
  // from each of b and c gives 8.
  const BilanClasse bilan = faire_bilan({a, b, c});
  ASSERT_EQ(bilan.eleves.size(), 2u);
  EXPECT_EQ(bilan.eleves[0].eleve, "Ada");
  const BilanEleve& bruno = bilan.eleves[1];
  EXPECT_EQ(bruno.finis, 1u);
  EXPECT_EQ(bruno.abandonnes, 1u);
  EXPECT_EQ(bruno.erreurs, 7u);
  EXPECT_EQ(texte_decimal(bruno.erreurs_par_exercice()), "3,5");
  EXPECT_EQ(bruno.duree_secondes, 250u);
  EXPECT_EQ(bruno.derniere_activite, "2026-03-02T15:00:00+01:00");
  EXPECT_TRUE(bruno.corrige_affiche);
  EXPECT_FALSE(bilan.eleves[0].corrige_affiche);
  EXPECT_EQ(bilan.erreurs_etapes[static_cast<std::size_t>(EtapeExercice::r1_mac)], 8u);
  EXPECT_EQ(bilan.erreurs_etapes[static_cast<std::size_t>(EtapeExercice::adresses_source)], 2u);
  EXPECT_EQ(bilan.etape_la_plus_fautive(), EtapeExercice::r1_mac);
  // An empty summary has no worst step.
  EXPECT_EQ(faire_bilan({}).etape_la_plus_fautive(), std::nullopt);
  // Hours appear only when non-zero; the units after the first have two digits, so 3725 s gives 1
  // h, 2 min and 5 s.
  EXPECT_EQ(texte_duree_resultats(3725), "1 h 02 min 05 s");
  EXPECT_EQ(texte_duree_resultats(60), "1 min 00 s");

  const std::string csv = bilan_csv(bilan);
  EXPECT_TRUE(
      csv.starts_with("\xEF\xBB\xBF"
                      "eleve;"));
  // The computer of each row, then each student's errors per step.
  EXPECT_TRUE(csv.starts_with(
      "\xEF\xBB\xBF"
      "eleve;poste;exercices_finis;abandonnes;exercices_sans_faute;erreurs;erreurs_par_exercice;"
      "temps_s;derniere_activite;corrige_affiche;entrainement;hote_source;r1_application;"))
      << csv;
  // After the fixed columns come the per-step counts in header order, with 2 under hote_source.
  EXPECT_NE(csv.find("\r\nBruno;SALLE-B12;1;1;0;7;3,5;250;2026-03-02T15:00:00+01:00;oui;0;"
                     "2;0;0;0;4;0;0;0;0;0;0;0;0;0;1;0\r\n"),
            std::string::npos)
      << csv;
  LectureResultats lecture;
  lecture.illisibles.push_back({"<b>.csv", 2, "ligne coupée"});
  // The folder name and the file names of unreadable lines are HTML-escaped, the chart is inline
  // svg with no script or external source, and the worst step is marked in its row.
  const std::string html = bilan_html(bilan, lecture, "/classe & co", "2 mars");
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("/classe &amp; co"), std::string::npos);
  EXPECT_NE(html.find("&lt;b&gt;.csv, ligne 2"), std::string::npos);
  EXPECT_NE(html.find("Routeur 1 : couche MAC (la plus fautive)</td>"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("src="), std::string::npos);
}

// Names are ordered as a class list, ignoring case and accents, and Œdipe sorts under O. Names
// that differ only by case or accents fall back to byte order, so É comes before é, and names in
// other alphabets come after all Latin ones.
TEST(Bilan, eleves_dans_l_ordre_d_une_liste_de_classe) {
  const char* grec = "\u0391\u03BB\u03AD\u03BE\u03B7\u03C2";
  std::vector<LigneResultat> lignes;
  for (const char* nom : {grec, "Yanis", "\u00E9lise", "\u0152dipe", "Chlo\u00E9", "\u00C9lise",
                          "bruno", "Ange", "\u00C0ngela"}) {
    LigneResultat l = ligne_exemple();
    l.eleve = nom;
    lignes.push_back(l);
  }
  std::vector<std::string> ordre;
  for (const BilanEleve& e : faire_bilan(lignes).eleves) ordre.push_back(e.eleve);
  // Case and accents aside; names equal but for them, in byte order; other
  // alphabets after the Latin one.
  EXPECT_EQ(ordre,
            (std::vector<std::string>{"Ange", "\u00C0ngela", "bruno", "Chlo\u00E9", "\u00C9lise",
                                      "\u00E9lise", "\u0152dipe", "Yanis", grec}));
}

// resultats_absents is returned both for a missing folder and for a folder without a results file.
// resultats_tous_lus is returned once a good file is read, and resultats_lignes_illisibles as soon
// as any line is reported.
TEST(ImprimerBilan, codes_de_sortie) {
  const DossierTemporaire dossier;
  std::ostringstream sortie;
  EXPECT_EQ(imprimer_bilan(dossier.chemin() / "absent", sortie), resultats_absents);
  EXPECT_EQ(imprimer_bilan(dossier.chemin(), sortie), resultats_absents);
  dossier.ecrire("Jo (PC).csv", fichier_de({ligne_exemple()}));
  sortie.str("");
  EXPECT_EQ(imprimer_bilan(dossier.chemin(), sortie), resultats_tous_lus);
  EXPECT_NE(sortie.str().find("Zoé N'Diaye"), std::string::npos);
  // Step labels are padded, so the counts line up in a column.
  EXPECT_NE(sortie.str().find("Hôte source : adresses              2"), std::string::npos)
      << sortie.str();
  dossier.ecrire("Lu (PC).csv", fichier_de({ligne_exemple()}) + "2026;coupé");
  sortie.str("");
  EXPECT_EQ(imprimer_bilan(dossier.chemin(), sortie), resultats_lignes_illisibles);
  EXPECT_NE(sortie.str().find("Lu (PC).csv, ligne 3 : ligne coupée"), std::string::npos);
}

// An absolute path is kept as written, and a relative one is resolved under the settings folder.
// Outside Windows, backslashes become slashes, so a path written the Windows way still reads as
// absolute.
TEST(CheminResultats, absent_absolu_tel_quel_sinon_depuis_les_reglages) {
  const DossierTemporaire dossier;
  struct Cas {
    std::string ecrit;
    std::string attendu;  // empty: under the settings folder
  };
  for (const Cas& c : {
           Cas{"classe", ""},
#ifdef _WIN32
           Cas{"\\\\serveur\\classes\\2b", "\\\\serveur\\classes\\2b"},
           Cas{"Q:\\classes\\2b", "Q:\\classes\\2b"},
#else
           Cas{"\\srv\\absent\\2b", "/srv/absent/2b"},
           Cas{"/srv/absent/2b", "/srv/absent/2b"},
#endif
       }) {
    const std::filesystem::path chemin = chemin_resultats(dossier.chemin(), c.ecrit);
    EXPECT_EQ(texte_du_chemin(chemin),
              c.attendu.empty() ? texte_du_chemin(dossier.chemin() / c.ecrit) : c.attendu)
        << c.ecrit;
  }
}

// A point to review is returned only when the folder cannot be used. A missing key is just
// reported, and a folder written in another case (CLASSE) is still found and reported writable
// with its file and exercise counts. A missing folder, or one under a regular file, returns a
// warning naming it.
TEST(VerifierDossierResultats, trouve_inscriptible_et_compte) {
  const DossierTemporaire dossier;
  dossier.ecrire("classe/Jo (PC).csv", fichier_de({ligne_exemple()}));
  dossier.ecrire("fichier", "x");
  struct Cas {
    std::string dossier, attendu;
    std::optional<std::string> a_revoir;
  };
  for (const Cas& c :
       {Cas{"", "La clé resultats est absente", std::nullopt},
        Cas{"CLASSE", "Écriture : possible\n  1 fichier(s) de résultats, 1 exercice(s)",
            std::nullopt},
        Cas{"absent", "resultats = \"absent\"", "absent introuvable : les élèves garderont"},
        Cas{"fichier/sous", "resultats = \"fichier/sous\"", "sous introuvable"}}) {
    std::ostringstream sortie;
    const auto point = rapporter_dossier_resultats(dossier.chemin(), c.dossier, sortie);
    EXPECT_NE(sortie.str().find(c.attendu), std::string::npos) << c.dossier << "\n" << sortie.str();
    ASSERT_EQ(point.has_value(), c.a_revoir.has_value()) << c.dossier;
    if (point) {
      EXPECT_NE(point->find(*c.a_revoir), std::string::npos) << *point;
    }
  }
  // The test file is gone again.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier.chemin() / "classe"),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
