// The results folder followed as it grows: each file read once, then only
// what was appended, and at each pass the same reading as a whole one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/lecteur_resultats.h"
#include "model/resultats.h"
#include "platform/ajout.h"
#include "platform/fichiers.h"
#include "support/dossier_temporaire.h"

namespace {

namespace fs = std::filesystem;

// Builds a result line whose fields follow from exercice. The errors at the adresses_source step
// and the total are both exercice % 3, and the duration is 100 + exercice, so exercice 5 gives 2
// errors and 105 seconds. Every other field is fixed, so lines differ only by pupil and exercise.
LigneResultat ligne(const std::string& eleve, std::uint32_t exercice) {
  LigneResultat l;
  l.horodatage = "2026-03-02T14:05:09+01:00";
  l.eleve = eleve;
  l.poste = "SALLE-B12";
  l.exercice = exercice;
  l.source = 1;
  l.destination = 4;
  l.question = "Ping 010.105.074.144";
  l.erreurs[static_cast<std::size_t>(EtapeExercice::adresses_source)] = exercice % 3;
  l.total = exercice % 3;
  l.duree_secondes = 100 + exercice;
  l.version = "1.4.0";
  return l;
}

// CSV text of the lines for exercises de to a, both included; de > a gives an empty string.
std::string lignes(const std::string& eleve, std::uint32_t de, std::uint32_t a) {
  std::string texte;
  for (std::uint32_t x = de; x <= a; ++x) texte += ligne_csv(ligne(eleve, x));
  return texte;
}

// Two readings are equal when their lines, their unreadable lines and their export flag all match.
void egales(const LectureResultats& a, const LectureResultats& b) {
  EXPECT_EQ(a.lignes, b.lignes);
  EXPECT_EQ(a.illisibles, b.illisibles);
  EXPECT_EQ(a.export_du_programme, b.export_du_programme);
}

// --- One file given in pieces ------------------------------------------------

// `contenu` given up to `coupure`, then whole: at each step the reading is
// the one of a whole reading of what is there.
void en_deux_fois(const std::string& contenu, std::size_t coupure) {
  SCOPED_TRACE("coupé à l'octet " + std::to_string(coupure));
  LectureProgressive lecture("f.csv");
  const std::string_view debut = std::string_view(contenu).substr(0, coupure);
  // lire returns how many bytes it consumed; the rest, an unfinished line, stays with the caller
  // and must be given again.
  std::size_t pris = lecture.lire(debut);
  ASSERT_LE(pris, debut.size());
  // lue is what has been read so far, and fin reads the leftover bytes as the end of the file;
  // joined, they must equal lire_resultats on the same bytes.
  LectureResultats vue = lecture.lue();
  LectureResultats fin = lecture.fin(debut.substr(pris));
  vue.lignes.insert(vue.lignes.end(), fin.lignes.begin(), fin.lignes.end());
  vue.illisibles.insert(vue.illisibles.end(), fin.illisibles.begin(), fin.illisibles.end());
  // The export flag is set when either part saw the program's summary.
  vue.export_du_programme = vue.export_du_programme || fin.export_du_programme;
  egales(vue, lire_resultats(debut, "f.csv"));

  // The second call starts at pris, so the unconsumed bytes of the first piece are fed again
  // together with the rest.
  pris += lecture.lire(std::string_view(contenu).substr(pris));
  vue = lecture.lue();
  fin = lecture.fin(std::string_view(contenu).substr(pris));
  vue.lignes.insert(vue.lignes.end(), fin.lignes.begin(), fin.lignes.end());
  vue.illisibles.insert(vue.illisibles.end(), fin.illisibles.begin(), fin.illisibles.end());
  vue.export_du_programme = vue.export_du_programme || fin.export_du_programme;
  egales(vue, lire_resultats(contenu, "f.csv"));
}

TEST(LectureProgressive, en_deux_fois_a_chaque_octet_comme_une_lecture_entiere) {
  const std::string entete = entete_resultats();
  LigneResultat guillemets = ligne("Zoé \"Jo\"; N'Diaye", 2);
  guillemets.question = "deux\r\nlignes";
  struct Cas {
    const char* nom;
    std::string contenu;
  };
  // The cases cover the start mark and header, and a quoted field holding a CRLF. They also cover
  // blank lines with a repeated header and LF ends, a last line cut after 150 bytes, an unreadable
  // line, the program's summary export, and a CSV that is not a results file.
  for (const Cas& c : {
           Cas{"marque, entete et lignes", debut_fichier_resultats() + lignes("Ana", 1, 2)},
           Cas{"champ entre guillemets sur deux lignes",
               debut_fichier_resultats() + ligne_csv(guillemets) + lignes("Ana", 3, 3)},
           Cas{"lignes vides et entete repete, fins LF", "\n" + entete + "\n" +
                                                             lignes("Ana", 1, 1) + "\n" + entete +
                                                             "\r\n" + lignes("Ana", 2, 2)},
           Cas{"derniere ligne sans fin de ligne", debut_fichier_resultats() + lignes("Ana", 1, 1) +
                                                       lignes("Ana", 2, 2).substr(0, 150)},
           Cas{"ligne illisible au milieu",
               debut_fichier_resultats() + "2026;Ana;x\r\n" + lignes("Ana", 1, 1)},
           Cas{"export du programme", bilan_csv(faire_bilan({ligne("Ana", 1)}))},
           Cas{"pas un fichier de resultats", "nom;prenom\r\nDurand;Ana\r\n"},
       }) {
    SCOPED_TRACE(c.nom);
    // Every cut near the start (the mark), near a line end or a quote, and
    // a few between.
    for (std::size_t coupure = 0; coupure <= c.contenu.size(); ++coupure) {
      // True when position i holds a CR, LF or double quote, the bytes where a cut can split a
      // line end or a quoted field.
      const auto pres = [&](std::size_t i) {
        return i < c.contenu.size() &&
               std::string_view("\r\n\"").find(c.contenu[i]) != std::string_view::npos;
      };
      // The cuts tried are the first eight bytes, every 13th byte, each byte at or beside a CR, LF
      // or quote, and the very end; the others are skipped to keep the run short.
      if (coupure < 8 || coupure % 13 == 0 || pres(coupure) || pres(coupure + 1) ||
          (coupure > 0 && pres(coupure - 1)) || coupure == c.contenu.size()) {
        en_deux_fois(c.contenu, coupure);
      }
      // Stops at the first failure, so one wrong case is not repeated across thousands of cuts.
      if (testing::Test::HasFailure()) return;
    }
  }
}

TEST(LectureProgressive, entete_retenu_et_lignes_numerotees_a_la_suite) {
  // Columns in another order than the program's: the header of the first
  // piece reads the lines of the next ones.
  const std::string contenu =
      "date_heure;issue;eleve;total\r\n2026-03-02T14:05:09+01:00;réussi;Ana;3\r\n";
  LectureProgressive lecture("f.csv");
  // The text ends with CRLF, so both lines are consumed and nothing is held back.
  EXPECT_EQ(lecture.lire(contenu), contenu.size());
  EXPECT_EQ(lecture.entete().forme, LectureProgressive::Entete::Forme::resultats);
  // The header is recognised as a results header although its columns are out of order; issue sits
  // at index 1.
  EXPECT_EQ(lecture.entete().colonnes.at("issue"), 1u);
  const std::string suite = "2026-03-02T14:06:00+01:00;abandonné;Bob;x\r\nCl";
  // Bob's line is complete and consumed, but "Cl" has no line end, so lire stops two bytes short.
  EXPECT_EQ(lecture.lire(suite), suite.size() - 2);
  ASSERT_EQ(lecture.lue().lignes.size(), 1u);
  EXPECT_EQ(lecture.lue().lignes[0].total, 3u);
  ASSERT_EQ(lecture.lue().illisibles.size(), 1u);
  EXPECT_EQ(lecture.lue().illisibles[0],
            (LigneIllisible{"f.csv", 3, "nombre illisible dans la colonne total", 4}));
  // The rest, "Cl", is the end of the file until more comes.
  ASSERT_EQ(lecture.fin("Cl").illisibles.size(), 1u);
  EXPECT_EQ(lecture.fin("Cl").illisibles[0].ligne, 4u);
}

// --- A folder followed pass after pass -----------------------------------------

// The class's folder: Ana (ten lines), Bob (one), and a summary the teacher
// saved among them.
class Classe {
 public:
  Classe() {
    dossier_.ecrire(ana, debut_fichier_resultats() + lignes("Ana", 1, 10));
    dossier_.ecrire(bob, debut_fichier_resultats() + lignes("Bob", 1, 1));
    dossier_.ecrire("bilan_classe.csv", bilan_csv(faire_bilan({ligne("Ana", 1)})));
  }
  const fs::path& chemin() const { return dossier_.chemin(); }
  // Names go through chemin_utf8, so that non-ASCII names such as Chloé's reach the right file.
  fs::path fichier(const std::string& nom) const { return chemin() / chemin_utf8(nom); }
  void ajouter(const std::string& nom, const std::string& texte) const {
    // Binary append keeps the bytes as given, with no line-end translation.
    std::ofstream flux(fichier(nom), std::ios::binary | std::ios::app);
    flux << texte;
  }
  // In place: the same file, its content changed.
  void reecrire(const std::string& nom, const std::string& texte) const {
    std::ofstream flux(fichier(nom), std::ios::binary | std::ios::trunc);
    flux << texte;
  }
  // Another file under the name, as a program that saves by renaming does.
  void remplacer(const std::string& nom, const std::string& texte) const {
    dossier_.ecrire("nouveau.tmp", texte);
    // rename puts a different file under the existing name, and the reader must notice this even
    // when the new file is longer.
    fs::rename(chemin() / "nouveau.tmp", fichier(nom));
  }
  void decaler_date(const std::string& nom, std::chrono::seconds decalage) const {
    // Moves the modification time by decalage, so that changes whose date goes forward or backward
    // can be tried.
    fs::last_write_time(fichier(nom), fs::last_write_time(fichier(nom)) + decalage);
  }

  static inline const std::string ana = "Ana (PC1).csv";
  static inline const std::string bob = "Bob (PC2).csv";

 private:
  DossierTemporaire dossier_;
};

// What a pass reads of the file it names.
enum class Lu { rien, la_fin, tout };

// One step of a scenario: the change made, what the pass must read, and the totals a whole reading
// of the folder must then give. fichiers defaults to 2: with Ana, Bob and the summary present, the
// summary is not counted.
struct Etape {
  const char* quoi;
  std::function<void(const Classe&)> faire;
  Lu lu;
  std::string fichier;  // the one read, for Lu::tout
  std::size_t lignes;
  std::size_t illisibles = 0;
  std::size_t fichiers = 2;
};

struct Scenario {
  const char* nom;
  std::vector<Etape> etapes;
};

class LecteurResultatsEtapes : public testing::TestWithParam<Scenario> {};

TEST_P(LecteurResultatsEtapes, seul_le_nouveau_est_lu_et_tout_comme_une_lecture_entiere) {
  const Classe classe;
  LecteurResultats lecteur(classe.chemin());
  // A first pass reads every file: 10 lines of Ana plus 1 of Bob.
  lecteur.actualiser();
  EXPECT_EQ(lecteur.bilan().nb_lignes, 11u);
  for (const Etape& etape : GetParam().etapes) {
    SCOPED_TRACE(etape.quoi);
    etape.faire(classe);
    const std::uint64_t avant = lecteur.octets_lus();
    const bool change = lecteur.actualiser();
    // Bytes read by this pass alone, taken from the reader's running count.
    const std::uint64_t lus = lecteur.octets_lus() - avant;
    switch (etape.lu) {
      case Lu::rien:
        EXPECT_EQ(lus, 0u);
        break;
      case Lu::la_fin:
        // The new bytes and about one line before them, never the file.
        EXPECT_GT(lus, 0u);
        EXPECT_LT(lus, 700u);
        EXPECT_TRUE(change);
        break;
      case Lu::tout:
        // At least the file's whole size, so the file was read again from its start.
        EXPECT_GE(lus, fs::file_size(classe.fichier(etape.fichier)));
        EXPECT_TRUE(change);
        break;
    }
    std::size_t nb_fichiers = 0;
    // After every step the incremental state must match a fresh reading of the whole folder, down
    // to the summary per pupil and per step.
    const LectureResultats entiere = lire_dossier_resultats(classe.chemin(), &nb_fichiers);
    egales(lecteur.lecture(), entiere);
    EXPECT_EQ(lecteur.illisibles(), entiere.illisibles);
    EXPECT_EQ(lecteur.nb_fichiers(), nb_fichiers);
    EXPECT_EQ(lecteur.bilan().eleves, faire_bilan(entiere.lignes).eleves);
    EXPECT_EQ(lecteur.bilan().erreurs_etapes, faire_bilan(entiere.lignes).erreurs_etapes);
    EXPECT_EQ(entiere.lignes.size(), etape.lignes);
    EXPECT_EQ(entiere.illisibles.size(), etape.illisibles);
    EXPECT_EQ(nb_fichiers, etape.fichiers);
  }
}

const std::string ana = Classe::ana;
const std::string bob = Classe::bob;
const std::string chloe = "Chloé (PC3).csv";
const auto rien = [](const Classe&) {};

// The expected line counts add Bob's one line to Ana's or Chloé's, and illisibles counts a
// half-written line or header left at the end of a file.
INSTANTIATE_TEST_SUITE_P(
    Pas, LecteurResultatsEtapes,
    testing::Values(
        Scenario{"une_ligne_ajoutee",
                 {{"rien de nouveau", rien, Lu::rien, "", 11},
                  {"une ligne", [](const Classe& c) { c.ajouter(ana, lignes("Ana", 11, 11)); },
                   Lu::la_fin, "", 12},
                  {"rien de nouveau ensuite", rien, Lu::rien, "", 12}}},
        Scenario{"ligne_ecrite_en_deux_fois",
                 {{"le debut d'une ligne",
                   [](const Classe& c) { c.ajouter(ana, lignes("Ana", 11, 11).substr(0, 60)); },
                   Lu::la_fin, "", 11, 1},
                  {"rien de plus", rien, Lu::rien, "", 11, 1},
                  {"la fin de la ligne et une autre",
                   [](const Classe& c) {
                     c.ajouter(ana, lignes("Ana", 11, 11).substr(60) + lignes("Ana", 12, 12));
                   },
                   Lu::la_fin, "", 13}}},
        Scenario{"fichier_raccourci",
                 {{"reecrit sur place avec une ligne",
                   [](const Classe& c) {
                     // The file is shorter than before, so it is read again from the start, giving
                     // Ana 1 line plus Bob's 1.
                     c.reecrire(ana, debut_fichier_resultats() + lignes("Ana", 1, 1));
                   },
                   Lu::tout, ana, 2}}},
        Scenario{"fichier_remplace",
                 {{"un autre fichier sous le nom, plus long",
                   [](const Classe& c) {
                     c.remplacer(ana, debut_fichier_resultats() + lignes("Zoé", 1, 12));
                   },
                   Lu::tout, ana, 13}}},
        Scenario{"fichier_reecrit_sur_place",
                 {{"la derniere ligne changee, une ajoutee",
                   [](const Classe& c) {
                     std::string texte = debut_fichier_resultats() + lignes("Ana", 1, 9);
                     LigneResultat l = ligne("Ana", 10);
                     l.total = 7;
                     c.reecrire(ana, texte + ligne_csv(l) + lignes("Ana", 11, 11));
                     c.decaler_date(ana, std::chrono::seconds(2));
                   },
                   Lu::tout, ana, 12},
                  {"meme taille, date plus ancienne",
                   [](const Classe& c) {
                     c.reecrire(ana, debut_fichier_resultats() + lignes("Ana", 1, 10) +
                                         lignes("Anb", 11, 11));
                     // The size equals the previous content's, since Anb and Ana have the same
                     // length, and the date is 60 seconds older. The change must still be caught
                     // and the whole file read.
                     c.decaler_date(ana, std::chrono::seconds(-60));
                   },
                   Lu::tout, ana, 12}}},
        Scenario{"fichier_supprime",
                 {{"Bob s'en va", [](const Classe& c) { fs::remove(c.fichier(bob)); }, Lu::rien, "",
                   10, 0, 1}}},
        Scenario{
            "nouveau_fichier_avec_marque_ecrit_par_morceaux",
            {{"la marque et le debut de l'entete",
              [](const Classe& c) { c.ajouter(chloe, debut_fichier_resultats().substr(0, 10)); },
              Lu::tout, chloe, 11, 1, 3},
             {"l'entete entier",
              [](const Classe& c) { c.ajouter(chloe, debut_fichier_resultats().substr(10)); },
              Lu::la_fin, "", 11, 0, 3},
             {"deux lignes", [](const Classe& c) { c.ajouter(chloe, lignes("Chloé", 1, 2)); },
              Lu::la_fin, "", 13, 0, 3}}},
        Scenario{"export_passe",
                 {{"le bilan enregistre de nouveau, plus long",
                   [](const Classe& c) {
                     // The summary, grown and replaced, is read again in full but still adds no
                     // line.
                     c.remplacer("bilan_classe.csv",
                                 bilan_csv(faire_bilan({ligne("Ana", 1), ligne("Bob", 1)})));
                   },
                   Lu::tout, "bilan_classe.csv", 11},
                  {"un bilan ajoute",
                   [](const Classe& c) {
                     // A second summary with an upper-case .CSV extension is read too, and it also
                     // adds no line.
                     c.ajouter("Bilan (2).CSV", bilan_csv(faire_bilan({ligne("Ana", 1)})));
                   },
                   Lu::tout, "Bilan (2).CSV", 11}}}),
    [](const testing::TestParamInfo<Scenario>& parametre) {
      return std::string(parametre.param.nom);
    });

TEST(LecteurResultats, fichier_illisible_essaye_a_chaque_passage) {
  const Classe classe;
  // If read access cannot be taken away here, the test is skipped.
  if (!DossierTemporaire::interdire_lecture(classe.fichier(Classe::bob))) {
    GTEST_SKIP() << "the file can still be read here";
  }
  LecteurResultats lecteur(classe.chemin());
  EXPECT_TRUE(lecteur.actualiser());
  ASSERT_EQ(lecteur.illisibles().size(), 1u);
  EXPECT_EQ(lecteur.illisibles()[0], (LigneIllisible{Classe::bob, 0, "lecture impossible"}));
  EXPECT_EQ(lecteur.nb_fichiers(), 2u);
  EXPECT_EQ(lecteur.bilan().nb_lignes, 10u);
  EXPECT_FALSE(lecteur.actualiser());  // still not readable: nothing new
  // Its rights back, its size and time unchanged: read all the same.
  fs::permissions(classe.fichier(Classe::bob), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(lecteur.actualiser());
  EXPECT_TRUE(lecteur.illisibles().empty());
  EXPECT_EQ(lecteur.bilan().nb_lignes, 11u);
}

TEST(LecteurResultats, dossier_absent_puis_present) {
  const DossierTemporaire dossier;
  LecteurResultats lecteur(dossier.chemin() / "classe");
  // A missing folder is no change, and dossier_present reports false.
  EXPECT_FALSE(lecteur.actualiser());
  EXPECT_FALSE(lecteur.dossier_present());
  dossier.ecrire("classe/Ana (PC1).csv", debut_fichier_resultats() + lignes("Ana", 1, 2));
  EXPECT_TRUE(lecteur.actualiser());
  EXPECT_TRUE(lecteur.dossier_present());
  EXPECT_EQ(lecteur.bilan().nb_lignes, 2u);
  EXPECT_EQ(lecteur.fichiers().size(), 1u);
  // The folder away for a moment (a share that drops): what was read stays
  // for the teacher's window to show, marked as old.
  fs::rename(dossier.chemin() / "classe", dossier.chemin() / "ailleurs");
  EXPECT_FALSE(lecteur.actualiser());
  EXPECT_FALSE(lecteur.dossier_present());
  EXPECT_EQ(lecteur.bilan().nb_lignes, 2u);
  EXPECT_EQ(lecteur.nb_fichiers(), 1u);
  // Back with a line more: only that line is read.
  fs::rename(dossier.chemin() / "ailleurs", dossier.chemin() / "classe");
  // The test goes on only if ajouter_et_synchroniser gives back an empty string.
  ASSERT_EQ(ajouter_et_synchroniser(dossier.chemin() / "classe" / "Ana (PC1).csv", "",
                                    lignes("Ana", 3, 3)),
            "");
  const auto avant = lecteur.octets_lus();
  EXPECT_TRUE(lecteur.actualiser());
  EXPECT_TRUE(lecteur.dossier_present());
  EXPECT_EQ(lecteur.bilan().nb_lignes, 3u);
  // Fewer bytes than the whole file were read, so the reader kept its position across the folder's
  // absence.
  EXPECT_LT(lecteur.octets_lus() - avant,
            debut_fichier_resultats().size() + lignes("Ana", 1, 3).size());
  // Its files removed, the folder still there: they are gone.
  fs::remove(dossier.chemin() / "classe" / "Ana (PC1).csv");
  EXPECT_TRUE(lecteur.actualiser());
  EXPECT_EQ(lecteur.bilan().nb_lignes, 0u);
  EXPECT_EQ(lecteur.nb_fichiers(), 0u);
}

}  // namespace
