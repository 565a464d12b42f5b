/*
 * Tests how exercise lines are parsed and how the exercise file fills Global.
 * `lire_ligne_exercice` is tried alone on single lines. `lire_exercices` is tried on real files,
 * which the `Lecture` fixture writes into a temporary folder before it reads them into a `Global`
 * that has a recording screen. The checks cover the exercise count, `suite_aleatoire`, the return
 * value and the screen's label and error texts. Encodings, line ends, 64 KiB block boundaries,
 * unreadable files and a stream that fails are each exercised. Overloads that take the base folder
 * and a per-line observer then show what became of each line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "doubles.h"
#include "model/exercices_fichier.h"
#include "platform/fichiers.h"
#include "support/dossier_temporaire.h"
#include "support/utf16_essai.h"

namespace {

using namespace std::string_literals;
using Genre = EcranEnregistre::Genre;

// --- One line ------------------------------------------------------------------

struct CasLigne {
  // Raw line handed to the parser; it may hold NUL or bytes above 127, so string literals with the
  // `s` suffix keep embedded NULs.
  std::string ligne;
  // nullopt means the line is refused, otherwise source, destination and the code of the letter.
  std::optional<exercice> attendu;
};

// The cases bear out the letter codes D 1, d 2, P 3, p 4, T 5, t 6, W 7, w 8, and hosts limited to
// 1..4. After leading codes up to 32 are skipped, five characters are needed: "12P  " passes,
// while "14P " with four is refused.
TEST(LireLigneExercice, lignes_valides_et_refusees) {
  const std::vector<CasLigne> cas = {
      {"1 4 P", exercice{1, 4, 3}},
      {"1 4 p", exercice{1, 4, 4}},
      {"3,4,W", exercice{3, 4, 7}},
      {"12P  ", exercice{1, 2, 3}},
      {"2-3-D", exercice{2, 3, 1}},
      {"4/1.d", exercice{4, 1, 2}},
      {"1 2 T", exercice{1, 2, 5}},
      {"1 2 t", exercice{1, 2, 6}},
      {"1 2 w", exercice{1, 2, 8}},
      {"\t \x01 2 3 Ping", exercice{2, 3, 3}},  // leading codes 32 or less
      {"\0 1 2 P"s, exercice{1, 2, 3}},         // a NUL byte is code 0
      {"1 2 99:@P", exercice{1, 2, 3}},         // digits and ':' to '@' before the letter
      {"1 2 P suite ignor\xE9"
       "e",
       exercice{1, 2, 3}},
      {"14P", std::nullopt},     // too short
      {"1 4P", std::nullopt},    // too short
      {"   14P", std::nullopt},  // too short once the blanks are gone
      {"14P ", std::nullopt},    // four characters
      {"1    4", std::nullopt},  // no letter
      {"1 4 F", std::nullopt},   // letter outside DdPpTtWw
      {"1 4 \xC9", std::nullopt},
      {"0 4 P", std::nullopt},
      {"5 4 P", std::nullopt},
      {"1 0 P", std::nullopt},
      {"1 5 P", std::nullopt},
      {"A 1 2 P", std::nullopt},
      {"1 a 2 P", std::nullopt},  // 'a' is no separator before the destination
      {"1 2 _P", std::nullopt},   // '_' is above 'A': taken as the letter
      {"", std::nullopt},
      {"     ", std::nullopt},
      {"  FIN", std::nullopt},
      // A host to itself has no path and could never end: ignored.
      {"1 1 D", std::nullopt},
      {"3 3 w", std::nullopt},
  };
  // Streaming the line after the check names the failing case in the test output.
  for (const auto& c : cas) EXPECT_EQ(lire_ligne_exercice(c.ligne), c.attendu) << c.ligne;
}

// "1   4P" leaves only "4P" after the source and its blanks, one short. "1   4P " leaves "4P ", so
// the destination and two characters follow.
TEST(LireLigneExercice, longueurs_limites_apres_la_source) {
  // After the source and its separators, the destination and two more
  // characters at least must remain.
  EXPECT_EQ(lire_ligne_exercice("1   4P"), std::nullopt);
  EXPECT_EQ(lire_ligne_exercice("1   4P "), (exercice{1, 4, 3}));
  EXPECT_EQ(lire_ligne_exercice("1   4 P"), (exercice{1, 4, 3}));
  // Ten million leading blanks and a thousand trailing letters show that no length limit refuses
  // the line and that text after the letter is ignored.
  const std::string longue = std::string(10'000'000, ' ') + "2 3 t" + std::string(1000, 'x');
  EXPECT_EQ(lire_ligne_exercice(longue), (exercice{2, 3, 6}));
}

// --- The file ---------------------------------------------------------------------

struct Lecture {
  // Temporary folder that receives questions/routexos.qv; its path becomes the program folder.
  DossierTemporaire dossier;
  EcranEnregistre ecran;
  Global g;
  // Return value of lire_exercices, kept for the checks.
  bool resultat = false;

  // The file is always written under "questions"; passing another folder name makes the settings
  // point where no file exists.
  explicit Lecture(const std::string& contenu, const std::string& questions = "questions") {
    g.ecran = &ecran;
    g.repertoire_programme = dossier.texte();
    g.repertoire_questions = questions;
    dossier.ecrire("questions/routexos.qv", contenu);
    resultat = lire_exercices(g);
  }
  // Slots are read from 1 to nb_exercices; slot 0 is never read.
  std::vector<exercice> liste() const {
    std::vector<exercice> l;
    for (int i = 1; i <= g.nb_exercices; ++i) l.push_back(g.liste_exercices[i]);
    return l;
  }
};

// UTF-16 with its byte-order mark, as Notepad's "Unicode" writes it (little
// end first) or the other way.
std::string lignes(int n, const std::string& fin = "\r\n") {
  // Builds n valid lines cycling the source over 1..4 with the next host as destination, so no
  // line targets its own source: i=0 gives "1 2 P", i=3 gives "4 1 P".
  std::string texte;
  for (int i = 0; i < n; ++i)
    texte += std::to_string(1 + i % 4) + " " + std::to_string(1 + (i + 1) % 4) + " P" + fin;
  return texte;
}

// Error text expected when "FIN" comes before any valid exercise; its two lines are joined by
// "\n\r".
const std::string fatal =
    "Ni exercice impos\xE9 ni exercice al\xE9"
    "atoire\n\rFichier d'exercices incorrect";

struct CasFichier {
  const char* nom;
  std::string contenu;
  // Expected nb_exercices after reading.
  int nb;
  // Expected suite_aleatoire: the cases show true when no "FIN" closes the list and false when it
  // does.
  bool suite;
  bool resultat;
  // Labels are shown only when a "FIN" ends a non-empty list, as "0/n".
  std::vector<std::string> numeros;  // texts given to the exercise label
  std::vector<std::string> erreurs;
};

// Only a line starting with uppercase "FIN" at column one ends the list ("FINAL" too; "  FIN" and
// "fin" are skipped). At most 20 exercises are kept. A 21st valid line still sets suite_aleatoire
// even with a later "FIN", while invalid lines after the twentieth do not.
TEST(LireExercices, issues) {
  const std::vector<CasFichier> cas = {
      {"deux_puis_fin",
       "1 4 P\r\n2 3 w\r\nFIN\r\n1 2 D\r\n",
       2,
       false,
       true,
       {"Exercice N\xB0 0/2"},
       {}},
      {"deux_sans_fin", "1 4 P\r\n2 3 w\r\n", 2, true, true, {}, {}},
      {"vingt_puis_fin", lignes(20) + "FIN\r\n", 20, false, true, {"Exercice N\xB0 0/20"}, {}},
      {"vingt_cinq_sans_fin", lignes(25), 20, true, true, {}, {}},
      {"vingt_et_un_puis_fin", lignes(21) + "FIN\r\n", 20, true, true, {}, {}},
      {"vingt_invalides_puis_fin",
       lignes(20) + "xx\r\n\r\nFIN\r\n",
       20,
       false,
       true,
       {"Exercice N\xB0 0/20"},
       {}},
      {"fin_d_abord", "FIN\r\n1 2 P\r\n", 0, false, false, {"Exercice N\xB0 0/0"}, {fatal}},
      {"invalides_puis_fin",
       "bonjour\r\n1 1 D\r\nFIN",
       0,
       false,
       false,
       {"Exercice N\xB0 0/0"},
       {fatal}},
      {"final_termine", "1 2 P\r\nFINAL\r\n3 4 P\r\n", 1, false, true, {"Exercice N\xB0 0/1"}, {}},
      {"fin_indente_ignore", "1 2 P\r\n  FIN\r\n3 4 P\r\n", 2, true, true, {}, {}},
      {"fin_minuscules_ignore", "fin\r\n1 2 P\r\n", 1, true, true, {}, {}},
      {"aucune_ligne_valide", "rien\r\n\r\n14P\r\n", 0, true, true, {}, {}},
      {"vide", "", 0, true, true, {}, {}},
      {"marque_utf8_sautee",
       "\xEF\xBB\xBF"
       "1 2 P\r\nFIN\r\n",
       1,
       false,
       true,
       {"Exercice N\xB0 0/1"},
       {}},
      {"marque_utf8_seule", "\xEF\xBB\xBF", 0, true, true, {}, {}},
      {"fins_lf", "1 2 P\n2 1 P\nFIN\n", 2, false, true, {"Exercice N\xB0 0/2"}, {}},
      {"fins_cr_seul", "1 2 P\r2 1 P\rFIN\r", 2, false, true, {"Exercice N\xB0 0/2"}, {}},
      {"fin_sans_fin_de_ligne", "1 2 P\r\nFIN", 1, false, true, {"Exercice N\xB0 0/1"}, {}},
      {"octet_nul", "1 2\0 P\r\n\0FIN\r\nFI\0N\r\n3 4 d"s, 2, true, true, {}, {}},
      {"utf16", utf16(u"1 2 P\r\nFIN"), 1, false, true, {"Exercice N\xB0 0/1"}, {}},
      {"utf16_gros_boutiste",
       utf16(u"\u00e9l\u00e8ves\r\n3 4 W\r\nFIN\r\n", true),
       1,
       false,
       true,
       {"Exercice N\xB0 0/1"},
       {}},
      {"utf16_marque_seule", "\xFF\xFE", 0, true, true, {}, {}},
      {"utf16_fin_d_abord",
       utf16(u"FIN\r\n1 2 P"),
       0,
       false,
       false,
       {"Exercice N\xB0 0/0"},
       {fatal}},
  };
  // Each case builds its own Lecture, so every file lives in a fresh folder with a fresh Global
  // and screen.
  for (const auto& c : cas) {
    Lecture l(c.contenu);
    EXPECT_EQ(l.g.nb_exercices, c.nb) << c.nom;
    EXPECT_EQ(l.g.suite_aleatoire, c.suite) << c.nom;
    EXPECT_EQ(l.resultat, c.resultat) << c.nom;
    EXPECT_EQ(l.ecran.textes(Genre::numero), c.numeros) << c.nom;
    EXPECT_EQ(l.ecran.textes(Genre::erreur), c.erreurs) << c.nom;
  }
}

// Blank and invalid lines are skipped without leaving gaps. With 25 generated lines, slot 20 holds
// line i=19: source 1+19%4=4, destination 1+20%4=1, giving {4, 1, 3}.
TEST(LireExercices, liste_dans_l_ordre_et_vingt_premieres_gardees) {
  Lecture l("1 4 p\r\n\r\n4 1 T\r\nx\r\n2 3 d\r\n");
  EXPECT_EQ(l.liste(), (std::vector<exercice>{{1, 4, 4}, {4, 1, 5}, {2, 3, 2}}));

  Lecture vingt_cinq(lignes(25));
  ASSERT_EQ(vingt_cinq.g.nb_exercices, 20);
  EXPECT_EQ(vingt_cinq.g.liste_exercices[20], (exercice{4, 1, 3}));
  EXPECT_EQ(vingt_cinq.g.liste_exercices[1], (exercice{1, 2, 3}));
}

// A missing file still returns true and falls back to random exercises, after showing the folder
// and file name joined by a backslash.
TEST(LireExercices, fichier_inaccessible) {
  const std::string message_q = "Le fichier questions\\routexos.qv \r\n n'est pas accessible";
  {  // The folder named by the settings is not there.
    Lecture l("1 2 P\r\n", "ailleurs\\exos");
    EXPECT_TRUE(l.resultat);
    EXPECT_EQ(l.ecran.textes(Genre::erreur),
              std::vector<std::string>{
                  "Le fichier ailleurs\\exos\\routexos.qv \r\n n'est pas accessible"});
    EXPECT_EQ(l.g.nb_exercices, 0);
    EXPECT_TRUE(l.g.suite_aleatoire);
  }
  {  // A folder where the file should be.
    DossierTemporaire d;
    d.creer_dossier("questions/routexos.qv");
    EcranEnregistre ecran;
    Global g;
    g.ecran = &ecran;
    g.repertoire_questions = "questions";
    // The overload taking the base folder skips repertoire_programme. A folder at the file's path
    // gets the same message as a missing file.
    EXPECT_TRUE(lire_exercices(g, d.chemin()));
    EXPECT_EQ(ecran.textes(Genre::erreur), std::vector<std::string>{message_q});
    EXPECT_TRUE(g.suite_aleatoire);
  }
}

TEST(LireExercices, fichier_interdit_de_lecture) {
  const std::string message_q = "Le fichier questions\\routexos.qv \r\n n'est pas accessible";
  DossierTemporaire d;
  const auto fichier = d.ecrire("questions/routexos.qv", "1 2 P\r\n");
  // interdire_lecture returns false when the rights could not take effect, and the test is then
  // skipped.
  if (!DossierTemporaire::interdire_lecture(fichier)) {
    GTEST_SKIP() << "the file stays readable (rights that read any file, or Windows)";
  }
  EcranEnregistre ecran;
  Global g;
  g.ecran = &ecran;
  g.repertoire_questions = "questions";
  EXPECT_TRUE(lire_exercices(g, d.chemin()));
  EXPECT_EQ(ecran.textes(Genre::erreur), std::vector<std::string>{message_q});
  EXPECT_EQ(g.nb_exercices, 0);
}

// The settings folder may use backslashes, end with a slash, differ in case from the disk or be
// absolute under the program folder. The file name on disk also differs in case, and no screen
// event of any kind may appear.
TEST(LireExercices, repertoire_a_la_windows_et_noms_sans_regard_a_la_casse) {
  DossierTemporaire d;
  d.ecrire("Cours/Reseaux/RoutExos.QV", "2 4 W\r\n");
  for (const std::string& questions : std::vector<std::string>{"cours\\reseaux", "Cours/Reseaux/",
                                                               d.texte() + "\\COURS\\Reseaux"}) {
    EcranEnregistre ecran;
    Global g;
    g.ecran = &ecran;
    g.repertoire_programme = d.texte();
    g.repertoire_questions = questions;
    EXPECT_TRUE(lire_exercices(g)) << questions;
    EXPECT_EQ(g.nb_exercices, 1) << questions;
    EXPECT_TRUE(ecran.evenements.empty()) << questions;
  }
}

TEST(LireExercices, repertoire_aux_lettres_accentuees) {
  DossierTemporaire d;
  d.ecrire("\xC3\xA9l\xC3\xA8ves/routexos.qv", "2 4 W\r\n");  // "élèves" on the disk (UTF-8)
  EcranEnregistre ecran;
  Global g;
  g.ecran = &ecran;
  g.repertoire_programme = d.texte();
  g.repertoire_questions = chemin_utf8("\xC3\xA9l\xC3\xA8ves");
  EXPECT_TRUE(lire_exercices(g));
  EXPECT_EQ(g.nb_exercices, 1);
}

#ifndef _WIN32
// A stream that hands out `donnees`, then fails (glibc's fopencookie).
struct FluxDefaillant {
  std::string donnees;
  std::size_t lu = 0;
};

// Read callback for fopencookie. It copies what remains of `donnees`, then returns -1 with errno
// EIO instead of 0, so the reader sees a read error rather than end of file.
ssize_t lire_defaillant(void* cookie, char* tampon, size_t taille) {
  auto* flux = static_cast<FluxDefaillant*>(cookie);
  if (flux->lu == flux->donnees.size()) {
    errno = EIO;
    return -1;
  }
  // min keeps each copy within both the caller's buffer and the remaining data.
  const std::size_t n = std::min(taille, flux->donnees.size() - flux->lu);
  std::memcpy(tampon, flux->donnees.data() + flux->lu, n);
  flux->lu += n;
  return static_cast<ssize_t>(n);
}
#endif

// The two lines complete before the error are kept and the cut line is dropped. The result stays
// true, the inaccessible-file message is shown and the exercises stay random.
TEST(LireExercices, erreur_de_lecture_garde_ce_qui_est_lu) {
#ifdef _WIN32
  GTEST_SKIP() << "a stream that fails on demand needs glibc's fopencookie";
#else
  FluxDefaillant flux{"1 2 P\r\n3 4 W\r\n2 1 d"};  // the last line is cut by the error
  // Only the read hook is given; write, seek and close are null.
  std::FILE* fichier = fopencookie(&flux, "rb", {lire_defaillant, nullptr, nullptr, nullptr});
  ASSERT_NE(fichier, nullptr);
  EcranEnregistre ecran;
  Global g;
  g.ecran = &ecran;
  g.repertoire_questions = "q";
  EXPECT_TRUE(lire_exercices_depuis(g, fichier));
  std::fclose(fichier);
  EXPECT_EQ(g.nb_exercices, 2);
  EXPECT_EQ(g.liste_exercices[2], (exercice{3, 4, 7}));
  EXPECT_TRUE(g.suite_aleatoire);
  EXPECT_EQ(ecran.textes(Genre::erreur),
            std::vector<std::string>{"Le fichier q\\routexos.qv \r\n n'est pas accessible"});
#endif
}

TEST(LireExercices, lignes_a_cheval_sur_deux_lectures) {
  // The file is read by blocks of 64 KiB: a CR LF, a "FIN" or an exercise
  // cut by a block's end must read as if whole.
  constexpr std::size_t bloc = 65536;
  for (std::size_t decalage = bloc - 6; decalage <= bloc + 1; ++decalage) {
    const std::string debut = "1 2 P\r\n";
    const std::string bourrage = debut + std::string(decalage - debut.size() - 2, '#') + "\r\n";
    // A "FIN" after one exercise must still end the list with suite_aleatoire false, whatever the
    // split.
    Lecture avec_fin(bourrage + "FIN\r\n3 4 W\r\n");
    EXPECT_EQ(avec_fin.g.nb_exercices, 1) << decalage;
    EXPECT_FALSE(avec_fin.g.suite_aleatoire) << decalage;
    Lecture sans_fin(bourrage + "3 4 W\r\n");
    EXPECT_EQ(sans_fin.liste(), (std::vector<exercice>{{1, 2, 3}, {3, 4, 7}})) << decalage;
  }
}

TEST(LireExercices, utf16_lu_comme_les_reglages) {
  // The lines as the teacher's check shows them: in Windows-1252, a
  // character outside it and a lone surrogate as '?', a pair as one
  // character, an odd last byte dropped.
  DossierTemporaire d;
  // The extra byte after the UTF-16 text makes the byte count odd.
  d.ecrire("q/routexos.qv",
           utf16(u"# S\u00e9rie \u20ac\u4e2d\xd800x\U0001F600\r\n1 4 P\r\nFIN") + "\x01");
  Global g;
  g.repertoire_questions = "q";
  std::vector<LigneExercices> vues;
  // This overload calls the observer once per line, with the line's text and what became of it.
  EXPECT_TRUE(
      lire_exercices(g, d.chemin(), [&vues](const LigneExercices& l) { vues.push_back(l); }));
  ASSERT_EQ(vues.size(), 3u);
  EXPECT_EQ(vues[0].texte, "# S\xE9rie \x80??x?");
  EXPECT_EQ(vues[0].refus, Refus::commentaire);
  EXPECT_EQ(vues[1].sort, LigneExercices::Sort::exercice);
  EXPECT_EQ(vues[2].sort, LigneExercices::Sort::fin);

  // A surrogate pair or a CR LF cut by the end of a 64 KiB read.
  constexpr std::size_t bloc = 65536;
  // Each x moves the surrogate pair and the CR LF after it by two bytes, so across the range they
  // straddle the 64 KiB boundary. The first line is never a valid exercise, so only {3, 4, 7}
  // remains.
  for (std::size_t x = (bloc - 10) / 2; x <= bloc / 2; ++x) {
    std::u16string texte(x, u'x');
    texte += u"\U0001F600\r\n3 4 W\r\nFIN\r\n";
    Lecture l(utf16(texte));
    EXPECT_EQ(l.liste(), (std::vector<exercice>{{3, 4, 7}})) << x;
    EXPECT_FALSE(l.g.suite_aleatoire) << x;
  }
}

TEST(LireExercices, fichiers_enormes_lus_en_un_passage) {
  {  // A million invalid lines, then exercises: all read, in one pass.
    std::string contenu;
    contenu.reserve(9'000'000);
    // Each "1 1 D" line is refused as a host to itself, so a million of them store nothing before
    // the real exercise.
    for (int i = 0; i < 1'000'000; ++i) contenu += "1 1 D\r\n";
    Lecture l(contenu + "3 2 T\r\nFIN\r\n");
    EXPECT_EQ(l.g.nb_exercices, 1);
    EXPECT_FALSE(l.g.suite_aleatoire);
  }
  {  // A 10 MB line between two exercises.
    // A 10 MB comment line between two exercises must not merge them or drop the second.
    Lecture l("1 2 P\r\n" + std::string(10'000'000, '#') + "\r\n3 4 w\r\n");
    EXPECT_EQ(l.liste(), (std::vector<exercice>{{1, 2, 3}, {3, 4, 8}}));
  }
}

}  // namespace

namespace {

// The observer reports a 1-based line number, the text, the outcome, the refusal and whether the
// line starts with "FIN". "Fin du cours" shows that the start is matched with its case.
TEST(LireExercices, ce_que_devient_chaque_ligne) {
  using Sort = LigneExercices::Sort;
  struct Attendu {
    Sort sort;
    Refus refus;
    bool commence_par_fin;
  };
  // One line of each kind, in the order of the reading rules; the reading
  // ends at the "FIN" and the observer still hears the last line.
  const std::vector<std::pair<std::string, Attendu>> lignes = {
      {"1 4 P", {Sort::exercice, Refus::aucun, false}},
      {"", {Sort::ignoree, Refus::vide, false}},
      {" \t ", {Sort::ignoree, Refus::vide, false}},
      {"14P", {Sort::ignoree, Refus::trop_courte, false}},
      {"Fin du cours", {Sort::ignoree, Refus::source_invalide, false}},
      {"1 ,-.", {Sort::ignoree, Refus::trop_courte_apres_source, false}},
      {"1   4P", {Sort::ignoree, Refus::trop_courte_apres_source, false}},
      {"1 5 P", {Sort::ignoree, Refus::destination_invalide, false}},
      {"1 4 F", {Sort::ignoree, Refus::lettre_invalide, false}},
      {"1 4 99", {Sort::ignoree, Refus::lettre_invalide, false}},
      {"3 3 W", {Sort::ignoree, Refus::meme_hote, false}},
      {"FINAL", {Sort::fin, Refus::source_invalide, true}},
      {"2 1 W", {Sort::non_lue, Refus::aucun, false}},
  };
  std::string contenu;
  for (const auto& [texte, attendu] : lignes) contenu += texte + "\r\n";
  DossierTemporaire d;
  d.ecrire("q/routexos.qv", contenu);
  Global g;
  g.repertoire_questions = "q";
  std::vector<LigneExercices> vues;
  EXPECT_TRUE(
      lire_exercices(g, d.chemin(), [&vues](const LigneExercices& l) { vues.push_back(l); }));
  // "FINAL" ends the list after the single valid exercise, and the line after it is reported as
  // non_lue.
  EXPECT_EQ(g.nb_exercices, 1);
  EXPECT_FALSE(g.suite_aleatoire);

  ASSERT_EQ(vues.size(), lignes.size());
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    const auto& [texte, attendu] = lignes[i];
    EXPECT_EQ(vues[i].numero, i + 1);
    EXPECT_EQ(vues[i].texte, texte);
    EXPECT_EQ(vues[i].sort, attendu.sort) << texte;
    EXPECT_EQ(vues[i].refus, attendu.refus) << texte;
    EXPECT_EQ(vues[i].commence_par_fin, attendu.commence_par_fin) << texte;
  }
  // rang is the slot the exercise went into. A refused line still carries what was parsed: "3 3 W"
  // gives {3, 3, 7}.
  EXPECT_EQ(vues[0].rang, 1);
  EXPECT_EQ(vues[10].ex, (exercice{3, 3, 7}));
}

TEST(LireExercices, lignes_longues_gardees_en_partie_et_fin_douteuse) {
  DossierTemporaire d;
  d.ecrire("q/routexos.qv", "1 4 P" + std::string(500, 'x') + "\r\n");
  Global g;
  g.repertoire_questions = "q";
  std::vector<LigneExercices> vues;
  lire_exercices(g, d.chemin(), [&vues](const LigneExercices& l) { vues.push_back(l); });
  ASSERT_EQ(vues.size(), 1u);
  // A 505-character line reaches the observer cut to 200 characters and flagged, yet the exercise
  // at its start is still read.
  EXPECT_EQ(vues[0].texte.size(), 200u);
  EXPECT_TRUE(vues[0].tronquee);
  EXPECT_EQ(vues[0].sort, LigneExercices::Sort::exercice);

  for (const char* douteuse : {"Fin", " FIN", "\tfin.", "fIN 1 4 P"}) {
    // ressemble_a_fin flags lines that look like "FIN" but do not end the list: another case,
    // leading blanks, or trailing text.
    EXPECT_TRUE(ressemble_a_fin(douteuse)) << douteuse;
  }
  // Lines that really end the list ("FIN", "FINAL") and unrelated lines are not flagged.
  for (const char* autre : {"FIN", "FINAL", "Fi", "1 4 P", "F I N", ""}) {
    EXPECT_FALSE(ressemble_a_fin(autre)) << autre;
  }
}

}  // namespace
