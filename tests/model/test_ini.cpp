/*
 * Tests FichierIni, which parses INI text held in memory or opened from a file. lire looks up a
 * key in a section and returns the given default when either is missing, codage reports the
 * detected encoding, and lire_chemin returns the same value as a path. The cases fix the lookup
 * rules and the handling of quotes, comments and line endings. They also fix how UTF-8 and UTF-16
 * input is converted to Windows-1252 text, and check that binary, huge or cut input still reads
 * without failing.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/fichiers.h"
#include "platform/ini.h"
#include "platform/texte_1252.h"
#include "support/dossier_temporaire.h"

namespace {

using namespace std::string_literals;

// One lookup: the INI text, the section and key asked for, and the expected value; nom names the
// generated test.
struct CasIni {
  const char* nom;
  std::string contenu;
  const char* section;
  const char* cle;
  std::string attendu;  // "<defaut>" when the key is not found
};

class LectureIni : public testing::TestWithParam<CasIni> {};

// Encoding rules from the same table: a UTF-8 mark is skipped, and a file that is valid UTF-8
// throughout is converted to Windows-1252, with '?' for characters it lacks. A file mixing UTF-8
// and 1252 bytes is left as is, UTF-16 is read in both byte orders, and a NUL byte is an ordinary
// character.
TEST_P(LectureIni, donne_la_valeur_comme_le_lecteur_de_windows) {
  const CasIni& cas = GetParam();
  EXPECT_EQ(FichierIni::depuis_texte(cas.contenu).lire(cas.section, cas.cle, "<defaut>"),
            cas.attendu);
}

// Section and key names match whatever their case, blanks around brackets, names and values are
// trimmed, the first '=' splits key from value, and one matching pair of double or single quotes
// is removed. For duplicates the first wins: in premiere_section_gagne the second [S] is ignored
// whole, so b=3 is never found and the default comes back. A line starting with ';' is a comment
// but ';' inside a value is kept; CR, LF and CRLF all end lines, and an indented line starts a new
// key.
INSTANTIATE_TEST_SUITE_P(
    Cas, LectureIni,
    testing::Values(
        CasIni{"simple", "[parametres]\r\nclasse_reseau1=B\r\n", "parametres", "classe_reseau1",
               "B"},
        CasIni{"casse_des_noms", "[PARAMETRES]\nClasse_Reseau1=b\n", "parametres", "CLASSE_RESEAU1",
               "b"},
        CasIni{"blancs_autour", "  [ adresses MAC ]  \n \t Machine1 \t= \t00-11 22 \t\n",
               "adresses mac", "machine1", "00-11 22"},
        CasIni{"premier_egal_separe", "[s]\nk = a=b=c\n", "s", "k", "a=b=c"},
        CasIni{"guillemets_doubles", "[s]\nk=\" x \"\n", "s", "k", " x "},
        CasIni{"apostrophes", "[s]\nk='x'\n", "s", "k", "x"},
        CasIni{"guillemets_non_assortis", "[s]\nk=\"x'\n", "s", "k", "\"x'"},
        CasIni{"guillemet_seul", "[s]\nk=\"\n", "s", "k", "\""},
        CasIni{"une_seule_paire_otee", "[s]\nk=\"\"x\"\"\n", "s", "k", "\"x\""},
        CasIni{"point_virgule_en_tete_commente", "[s]\n  ;k=1\nk=2\n", "s", "k", "2"},
        CasIni{"point_virgule_dans_la_valeur", "[s]\nk=a ; b\n", "s", "k", "a ; b"},
        CasIni{"premiere_cle_gagne", "[s]\nk=1\nK=2\n", "s", "k", "1"},
        CasIni{"premiere_section_gagne", "[s]\na=1\n[S]\na=2\nb=3\n", "s", "b", "<defaut>"},
        CasIni{"section_absente", "[s]\nk=1\n", "t", "k", "<defaut>"},
        CasIni{"cle_absente", "[s]\nk=1\n", "s", "x", "<defaut>"},
        CasIni{"cle_avant_toute_section", "k=1\n[s]\n", "s", "k", "<defaut>"},
        CasIni{"cle_vide", "[s]\nk=\n", "s", "k", ""},
        CasIni{"ligne_sans_egal_ignoree", "[s]\nk\nk=2\n", "s", "k", "2"},
        CasIni{"fins_cr_seul", "[s]\ra=1\rb=2", "s", "b", "2"},
        CasIni{"fins_melangees", "[s]\r\na=1\rb=2\nc=3\r\n", "s", "c", "3"},
        CasIni{"cr_ne_colle_pas_la_valeur", "[s]\r\na=1\r\n", "s", "a", "1"},
        CasIni{"ligne_indentee_non_jointe", "[s]\na=1\n  b=2\n", "s", "a", "1"},
        CasIni{"bom_utf8_saute", "\xEF\xBB\xBF[s]\nk=1\n", "s", "k", "1"},
        CasIni{"utf8_avec_bom_en_1252", "\xEF\xBB\xBF[s]\nk=\xC3\xA9l\xC3\xA8ve\n", "s", "k",
               "\xE9l\xE8ve"},
        CasIni{"octets_1252_sans_bom_inchanges", "[s]\nk=\xE9l\xE8ve\n", "s", "k", "\xE9l\xE8ve"},
        CasIni{"utf8_sans_bom_en_1252", "[s]\nk=s\xC3\xA9ries\n", "s", "k", "s\xE9ries"},
        CasIni{"utf8_hors_1252_en_point_d_interrogation", "[s]\nk=\xE2\x88\x9E\n", "s", "k", "?"},
        CasIni{"utf8_et_1252_melanges_restent_1252", "[s]\nk=\xC3\xA9\xE9\n", "s", "k",
               "\xC3\xA9\xE9"},
        CasIni{"utf16_petit_boutiste", "\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0"s, "s", "k",
               "\xE9"},
        CasIni{"utf16_gros_boutiste", "\xFE\xFF\0[\0s\0]\0\n\0k\0=\0x"s, "s", "k", "x"},
        CasIni{"octet_nul_ordinaire", "[s]\nk=a\0b\n"s, "s", "k", "a\0b"s},
        CasIni{"crochet_sans_fin_ignore", "[s]\n[t\nk=1\n", "s", "k", "1"},
        CasIni{"texte_apres_crochet", "[s] ; note\nk=1\n", "s", "k", "1"}),
    [](const testing::TestParamInfo<CasIni>& cas) { return cas.param.nom; });

// A lone lead byte such as \xC3 and an overlong two-byte form are not valid UTF-8, so those files
// count as Windows-1252; a file starting with FF FE or FE FF is UTF-16, little or big endian.
TEST(LectureIni, codage_reconnu) {
  using Codage = FichierIni::Codage;
  const struct {
    std::string contenu;
    Codage codage;
  } cas[] = {
      {"[s]\nk=1\n", Codage::windows_1252},
      {"[s]\nk=\xE9\n", Codage::windows_1252},
      {"[s]\nk=\xC3\xA9\n", Codage::utf8},
      {"[s]\nk=\xC3\n", Codage::windows_1252},      // a cut sequence is not UTF-8
      {"[s]\nk=\xC0\xAF\n", Codage::windows_1252},  // an overlong form neither
      {"\xEF\xBB\xBF[s]\n", Codage::utf8_bom},
      {"\xFF\xFE[\0"s, Codage::utf16_petit_boutiste},
      {"\xFE\xFF\0["s, Codage::utf16_gros_boutiste},
  };
  for (const auto& c : cas)
    EXPECT_EQ(FichierIni::depuis_texte(c.contenu).codage(), c.codage) << c.contenu;
}

TEST(LectureIni, chemin_lu_sans_rien_perdre) {
  // A path comes in UTF-8 whatever the file's encoding, every character and
  // separator as written, where `lire` gives Windows-1252.
  const struct {
    std::string contenu;
    std::string chemin_utf8;
  } cas[] = {
      {"[s]\nk=  \"\xE2\x88\x9E\\cours/Łódź\" \n", "\xE2\x88\x9E\\cours/Łódź"},
      {"\xEF\xBB\xBF[s]\nk=\xCE\x94\n", "\xCE\x94"},
      {"[s]\r\nk=..\\s\xE9ries\r\n", "..\\s\xC3\xA9ries"},  // Windows-1252
      {"\xFF\xFE[\0s\0]\0\n\0k\0=\0\x94\x03"s, "\xCE\x94"},
      {"[S]\nK=1\nk=2\n", "1"},
      {"\xEF\xBB\xBF[s]\nk=a\xE9z\n", "a?z"},  // malformed after a UTF-8 mark
  };
  for (const auto& c : cas) {
    const FichierIni ini = FichierIni::depuis_texte(c.contenu);
    // texte_du_chemin turns the path back into UTF-8 text, and lire on the same key must equal
    // that text converted to Windows-1252, so both readings agree in every case.
    EXPECT_EQ(texte_du_chemin(ini.lire_chemin("s", "k")), c.chemin_utf8) << c.contenu;
    EXPECT_EQ(ini.lire("s", "k", ""), utf8_vers_cp1252(c.chemin_utf8)) << c.contenu;
  }
  EXPECT_TRUE(FichierIni::depuis_texte("[s]\nk=1\n").lire_chemin("s", "autre").empty());
  EXPECT_TRUE(FichierIni::depuis_texte("[s]\nk=1\n").lire_chemin("t", "k").empty());
}

TEST(LectureIni, contenus_hostiles_sans_plantage) {
  std::string binaire;
  for (int i = 0; i < 70000; ++i) binaire += static_cast<char>((i * 7919) % 256);
  const std::string ligne_geante = "[s]\nk=" + std::string(10'000'000, 'x') + "\nfin=1\n";
  const std::string utf16_tronque = "\xFF\xFE[\0s\0]\0\n\0k\0=\0\x3D\xD8"s;  // lone surrogate

  EXPECT_EQ(FichierIni::depuis_texte(binaire).lire("s", "k", "d"), "d");
  const FichierIni geant = FichierIni::depuis_texte(ligne_geante);
  // A single value of ten million bytes comes back whole, and the key after it is still found.
  EXPECT_EQ(geant.lire("s", "k", "").size(), 10'000'000u);
  EXPECT_EQ(geant.lire("s", "fin", ""), "1");
  // A lone UTF-16 surrogate becomes '?'. An empty text gives the default, and so does a UTF-16
  // mark followed by one odd byte.
  EXPECT_EQ(FichierIni::depuis_texte(utf16_tronque).lire("s", "k", "d"), "?");
  EXPECT_EQ(FichierIni::depuis_texte("").lire("s", "k", "d"), "d");
  EXPECT_EQ(FichierIni::depuis_texte("\xFF\xFE\x41").lire("s", "k", "d"), "d");
}

TEST(LectureIni, ouvrir_un_fichier_absent_ou_un_dossier_echoue) {
  DossierTemporaire dossier;
  const auto fichier = dossier.ecrire("r.ini", "[s]\nk=1\n");
  // ouvrir gives an empty optional for a missing path or a directory, and the opened file looks
  // keys up without regard to case.
  const auto ouvert = FichierIni::ouvrir(fichier);
  ASSERT_TRUE(ouvert.has_value());
  EXPECT_EQ(ouvert->lire("S", "K", ""), "1");
  EXPECT_FALSE(FichierIni::ouvrir(dossier.chemin() / "absent.ini").has_value());
  EXPECT_FALSE(FichierIni::ouvrir(dossier.creer_dossier("dossier.ini")).has_value());
}

}  // namespace
