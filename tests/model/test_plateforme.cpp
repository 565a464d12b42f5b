/*
 * Tests the platform layer that the model relies on. They cover conversion between Windows-1252
 * and UTF-8, finding files and folders whatever their case or separators, turning UTF-8 text into
 * paths, splitting off the root of absolute paths, and native paths for settings. They also cover
 * reading whole files, buffered console output and the single-instance lock. Expectations differ
 * under _WIN32 wherever the file system or the lock mechanism differs. Each test that touches the
 * disk works inside its own DossierTemporaire, and the lock tests on Linux also point
 * XDG_RUNTIME_DIR there.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/fichiers.h"
#include "platform/texte_1252.h"
#include "platform/verrou.h"
#include "support/dossier_temporaire.h"

namespace {

using namespace std::string_literals;

// --- Windows-1252 text ------------------------------------------------------

TEST(Texte1252, table_des_codes_0x80_a_0xff) {
  struct Cas {
    std::string cp1252;
    std::string utf8;
  };
  for (const Cas& cas : {
           // Each case is checked both ways, so the table must be one-to-one.
           Cas{"\x80", "\u20AC"},            // euro
           Cas{"\x8C\x9C", "\u0152\u0153"},  // OE oe
           Cas{"\x92", "\u2019"},
           Cas{"\x9F", "\u0178"},
           Cas{"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},  // unassigned
           Cas{"\xA0\xB0\xE9\xFF", "\u00A0\u00B0\u00E9\u00FF"},
           Cas{"N\xB0 0/3 ", "N\u00B0 0/3 "},
           Cas{"a\0b"s, "a\0b"s},
       }) {
    EXPECT_EQ(cp1252_vers_utf8(cas.cp1252), cas.utf8) << cas.utf8;
    EXPECT_EQ(utf8_vers_cp1252(cas.utf8), cas.cp1252) << cas.utf8;
  }
}

// All 256 byte values survive the round trip, including the five unassigned ones that map to the
// code points of the same value.
TEST(Texte1252, chaque_octet_fait_l_aller_retour) {
  std::string tous;
  for (int c = 0; c < 256; ++c) tous += static_cast<char>(c);
  EXPECT_EQ(utf8_vers_cp1252(cp1252_vers_utf8(tous)), tous);
}

TEST(Texte1252, hors_du_jeu_ou_mal_forme_donne_un_point_d_interrogation) {
  // In Windows-1252, and in well-formed UTF-8 (which keeps every character
  // it can).
  struct Cas {
    std::string utf8;
    std::string cp1252;
    std::string bien_forme;
  };
  // Each bad input gives question marks, and their count depends on the case. The overlong pair
  // gives two, while the three-byte surrogate gives one. utf8_bien_forme keeps every valid
  // character, even those Windows-1252 lacks.
  for (const Cas& cas : {
           Cas{"\u4E2D", "?", "\u4E2D"},                              // no code in Windows-1252
           Cas{"\U0001F600x", "?x", "\U0001F600x"},                   // four bytes
           Cas{"\xC3", "?", "?"},                                     // cut sequence at the end
           Cas{"\xC3x", "?x", "?x"},                                  // cut sequence in the middle
           Cas{"\xFF\xFE", "??", "??"},                               // bytes never in UTF-8
           Cas{"\xC0\xAF", "??", "??"},                               // overlong form
           Cas{"\xED\xA0\x80", "?", "?"},                             // surrogate
           Cas{"\x80z", "?z", "?z"},                                  // lone continuation byte
           Cas{"s\xC3\xA9ries\xE9", "s\xE9ries?", "s\xC3\xA9ries?"},  // a mixture
       }) {
    EXPECT_EQ(utf8_vers_cp1252(cas.utf8), cas.cp1252) << cas.cp1252;
    EXPECT_EQ(utf8_bien_forme(cas.utf8), cas.bien_forme) << cas.cp1252;
    // Whatever the input, the repaired text must itself pass est_utf8.
    EXPECT_TRUE(est_utf8(utf8_bien_forme(cas.utf8))) << cas.cp1252;
  }
}

// --- Finding files ------------------------------------------------------------

TEST(TrouverFichier, nom_exact_sinon_sans_regard_a_la_casse) {
  DossierTemporaire d;
  d.ecrire("DEVIREDA.ini", "x");
#ifdef _WIN32
  // The file system itself finds the file whatever the case asked for; case
  // variants side by side cannot exist there.
  const auto trouve = trouver_fichier(d.chemin(), "devireda.INI");
  ASSERT_TRUE(trouve.has_value());
  EXPECT_TRUE(std::filesystem::equivalent(*trouve, d.chemin() / "DEVIREDA.ini"));
#else
  // On a case-sensitive system the search falls back to a case-blind match when no exact name
  // exists.
  EXPECT_EQ(trouver_fichier(d.chemin(), "devireda.INI"), d.chemin() / "DEVIREDA.ini");
  d.ecrire("devireda.INI", "exact");
  EXPECT_EQ(trouver_fichier(d.chemin(), "devireda.INI"), d.chemin() / "devireda.INI");
  // With two variants and no exact match, "DEVIREDA.ini" wins because 'E' (0x45) sorts before 'e'
  // (0x65). The choice must not depend on directory order.
  d.ecrire("Devireda.Ini", "x");  // several variants: the smallest name, always the same
  EXPECT_EQ(trouver_fichier(d.chemin(), "DEVIREDA.INI"), d.chemin() / "DEVIREDA.ini");
#endif
  EXPECT_FALSE(trouver_fichier(d.chemin(), "devireda.ini.bak"));
  // A missing folder yields an empty result rather than an exception.
  EXPECT_FALSE(trouver_fichier(d.chemin() / "absent", "devireda.INI"));
}

TEST(TrouverFichier, un_dossier_ne_compte_pas) {
  DossierTemporaire d;
  d.creer_dossier("routexos.qv");
  // A directory with exactly the asked name is passed over.
  EXPECT_FALSE(trouver_fichier(d.chemin(), "routexos.qv"));
#ifndef _WIN32  // a file beside it under another case: only where case tells names apart
  d.ecrire("ROUTEXOS.QV", "x");
  EXPECT_EQ(trouver_fichier(d.chemin(), "routexos.qv"), d.chemin() / "ROUTEXOS.QV");
#endif
}

TEST(TrouverRepertoire, separateurs_relatif_absolu_et_casse) {
  DossierTemporaire d;
  const auto cible = d.creer_dossier("Cours/Exos");
  d.ecrire("Cours/fichier", "pas un dossier");
  struct Cas {
    std::string chemin;
    bool trouve;
  };
  // Backslashes, a trailing separator, doubled separators, ".." steps and an absolute path in
  // another case must all reach the same folder. A missing folder, a regular file and a
  // drive-letter path must give nothing.
  for (const Cas& cas : {
           Cas{"Cours/Exos", true},
           Cas{"Cours\\Exos", true},
           Cas{"cours\\EXOS\\", true},
           Cas{".\\Cours\\\\Exos", true},
           Cas{"Cours\\..\\Cours\\Exos", true},
           Cas{d.texte() + "/cours/exos", true},
           Cas{"Cours\\Absent", false},
           Cas{"Cours\\fichier", false},
           Cas{"C:\\Cours\\Exos", false},
       }) {
    const auto trouve = trouver_repertoire(d.chemin(), cas.chemin);
    EXPECT_EQ(trouve.has_value(), cas.trouve) << cas.chemin;
    // Equivalence is checked only when both agree, since a wrong presence has already failed on
    // the line above.
    if (trouve && cas.trouve) {
      EXPECT_TRUE(std::filesystem::equivalent(*trouve, cible)) << cas.chemin;
    }
  }
}

// Names outside ASCII reach the file system as written: on Windows a path
// made from a plain std::string would read its UTF-8 in the ANSI code page.
TEST(CheminUtf8, un_nom_accentue_se_cree_et_se_retrouve) {
  DossierTemporaire d;
  const std::string nom = "2e ann\u00E9e";
  std::filesystem::create_directories(d.chemin() / chemin_utf8(nom) /
                                      chemin_utf8("\u00C9l\u00E8ves"));
  EXPECT_EQ(texte_du_chemin(chemin_utf8(nom)), nom);
  const auto trouve = trouver_repertoire(d.chemin(), nom + "\\\u00C9l\u00E8ves");
  ASSERT_TRUE(trouve.has_value());
  EXPECT_EQ(texte_du_chemin(trouve->filename()), "\u00C9l\u00E8ves");
  EXPECT_EQ(texte_du_chemin(trouve->parent_path().filename()), nom);
  d.ecrire(chemin_utf8(nom) / "routexos.qv", "FIN");
  // The file is found case-blind inside a folder whose name is accented.
  const auto fichier = trouver_fichier(d.chemin() / chemin_utf8(nom), "ROUTEXOS.QV");
  ASSERT_TRUE(fichier.has_value());
  EXPECT_EQ(lire_octets(*fichier), "FIN");
  // The message names the folder in UTF-8 text.
  EXPECT_EQ(
      cause_illisible(d.chemin() / chemin_utf8(nom), "absent.qv"),
      "aucun fichier absent.qv dans le dossier " + texte_du_chemin(d.chemin() / chemin_utf8(nom)));
}

TEST(NomsEgauxSansCasse, comme_le_systeme_de_fichiers) {
  struct Cas {
    std::string a, b;
    bool egaux;
  };
  for (const Cas& cas : {
           Cas{"DEVIREDA.INI", "devireda.ini", true},
           Cas{"routexos.qv", "routexos.qv.bak", false},
           Cas{"", "", true},
#ifdef _WIN32
           // NTFS folds every letter, accented ones too.
           Cas{"\u00C9L\u00C8VES", "\u00E9l\u00E8ves", true},
#else
           Cas{"\u00C9L\u00C8VES", "\u00E9l\u00E8ves", false},
#endif
       }) {
    EXPECT_EQ(noms_egaux_sans_casse(cas.a, cas.b), cas.egaux) << cas.a << " / " << cas.b;
  }
}

TEST(RacineDuChemin, ou_commence_un_chemin_absolu) {
  struct Cas {
    std::string chemin;
    std::optional<std::string> racine;
    std::size_t longueur;
  };
  // longueur counts the characters of the input that the root takes up. For
  // "\\\\serveur\\classes\\2e année" that is 2+7+1+7+1 = 18. For "//serveur/classes" it is the
  // whole 17 characters, even though the root text gains a closing backslash. A server without a
  // share has no root.
  for (const Cas& cas : {
           Cas{"Cours\\Exos", std::nullopt, 0},
           Cas{"", std::nullopt, 0},
#ifdef _WIN32
           Cas{"C:\\Cours\\Exos", "C:\\", 3},
           Cas{"d:/Cours", "d:\\", 3},
           Cas{"C:Cours", "C:", 2},
           Cas{"\\\\serveur\\classes\\2e ann\u00E9e", "\\\\serveur\\classes\\", 18},
           Cas{"//serveur/classes", "\\\\serveur\\classes\\", 17},
           Cas{"\\Cours", "\\", 1},
           Cas{"/Cours", "\\", 1},
           Cas{"\\\\serveur", std::nullopt, 0},
           Cas{"\\\\\\classes", std::nullopt, 0},
#else
           Cas{"/home/prof", "/", 1},
           Cas{"\\Cours", "/", 1},
           Cas{"C:\\Cours\\Exos", std::nullopt, 0},
#endif
       }) {
    const auto racine = racine_du_chemin(cas.chemin);
    ASSERT_EQ(racine.has_value(), cas.racine.has_value()) << cas.chemin;
    if (racine) {
      EXPECT_EQ(texte_du_chemin(racine->racine), *cas.racine) << cas.chemin;
      EXPECT_EQ(racine->longueur, cas.longueur) << cas.chemin;
    }
  }
}

TEST(CheminDesReglages, separateurs_du_systeme_et_accents) {
  struct Cas {
    std::string ecrit;
    std::string chemin;
  };
  // Off Windows backslashes become slashes. On Windows the text is kept as written, forward
  // slashes included.
  for (const Cas& cas : {
           Cas{"resultats", "resultats"},
#ifdef _WIN32
           Cas{"r\u00E9sultats\\2e ann\u00E9e", "r\u00E9sultats\\2e ann\u00E9e"},
           Cas{"\\\\serveur\\classes\\2b", "\\\\serveur\\classes\\2b"},
           Cas{"C:/Cours/2b", "C:/Cours/2b"},
#else
           Cas{"r\u00E9sultats\\2e ann\u00E9e", "r\u00E9sultats/2e ann\u00E9e"},
           Cas{"\\srv\\classes", "/srv/classes"},
#endif
       }) {
    EXPECT_EQ(texte_du_chemin(chemin_des_reglages(cas.ecrit)), cas.chemin) << cas.ecrit;
  }
}

TEST(LireOctets, tout_le_fichier_ou_rien) {
  DossierTemporaire d;
  // A NUL, a CR LF pair and the byte 0xFF must come back unchanged, so the file is read as bytes
  // with no line-end translation.
  const std::string contenu = "a\0b\r\n\xFF"s;
  EXPECT_EQ(lire_octets(d.ecrire("f", contenu)), contenu);
  EXPECT_FALSE(lire_octets(d.chemin() / "absent"));
  // A directory gives an empty result, just like a missing file.
  EXPECT_FALSE(lire_octets(d.chemin()));
}

// --- Console -------------------------------------------------------------------

// Redirected to a file, the text stays UTF-8 byte for byte, on every
// platform; a SortieConsole lets it go at each flush and at its end.
TEST(SortieConsole, ecrit_l_utf8_tel_quel_a_chaque_vidage) {
  // The deleter closes the temporary file when the test ends.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> fichier(std::tmpfile(), &std::fclose);
  ASSERT_TRUE(fichier);
  // Flushes, reads at most 64 bytes from the start, then seeks back to the end so that later
  // writes append.
  const auto contenu = [&] {
    std::fflush(fichier.get());
    std::string texte(64, '\0');
    std::rewind(fichier.get());
    texte.resize(std::fread(texte.data(), 1, texte.size(), fichier.get()));
    std::fseek(fichier.get(), 0, SEEK_END);
    return texte;
  };
  {
    SortieConsole sortie(fichier.get());
    sortie << "V\u00E9rification : " << 3;
    // Nothing reaches the file before a flush.
    EXPECT_EQ(contenu(), "");
    sortie << std::endl;
    EXPECT_EQ(contenu(), "V\u00E9rification : 3\n");
    sortie << "d\u00E9j\u00E0";
  }
  // Leaving the block destroys sortie, which writes out the rest.
  EXPECT_EQ(contenu(), "V\u00E9rification : 3\nd\u00E9j\u00E0");
}

// --- Single-instance lock -------------------------------------------------------

// On Linux the lock files go to a runtime folder of the test's own; on
// Windows the locks are named mutexes of the session, nothing to set up.
#ifdef _WIN32
class VerrouEssai : public testing::Test {};
#else
class VerrouEssai : public testing::Test {
 protected:
  // Saves the earlier XDG_RUNTIME_DIR so that TearDown can restore it, or unset it if there was
  // none.
  void SetUp() override {
    const char* ancien = std::getenv("XDG_RUNTIME_DIR");
    ancien_ = ancien ? std::optional<std::string>(ancien) : std::nullopt;
    ::setenv("XDG_RUNTIME_DIR", dossier_.texte().c_str(), 1);
  }
  void TearDown() override {
    if (ancien_) {
      ::setenv("XDG_RUNTIME_DIR", ancien_->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
  }
  // Built before SetUp runs, so its path is ready to put in the environment.
  DossierTemporaire dossier_;
  std::optional<std::string> ancien_;
};
#endif

TEST_F(VerrouEssai, une_seconde_copie_le_trouve_pris_jusqu_a_sa_liberation) {
  {
    // The first holder of a name sees it free, and a second object with the same name sees it
    // taken.
    VerrouInstance premier("QV_routage_IP.exe");
    EXPECT_FALSE(premier.deja_pris());
    VerrouInstance second("QV_routage_IP.exe");
    EXPECT_TRUE(second.deja_pris());
    // A different name has a lock of its own.
    VerrouInstance autre_nom("autre");
    EXPECT_FALSE(autre_nom.deja_pris());
  }
  // Once the block has ended and its objects are destroyed, the name is free again.
  VerrouInstance apres("QV_routage_IP.exe");
  EXPECT_FALSE(apres.deja_pris());
}

// The names compared as the platform compares executables' names.
TEST_F(VerrouEssai, meme_nom_au_sens_du_systeme) {
  struct Cas {
    std::string premier, second;
    bool meme_verrou;
  };
  // On Windows names compare case-blind, accented letters included. Elsewhere they compare byte
  // for byte.
  for (const Cas& cas : {
           Cas{"QV.exe", "QV.exe", true}, Cas{"QV.exe", "QV2.exe", false},
           Cas{"r\u00E9seau.exe", "r\u00E9seau.exe", true},
#ifdef _WIN32
           Cas{"QV.EXE", "qv.exe", true}, Cas{"R\u00C9SEAU.exe", "r\u00E9seau.exe", true},
           Cas{"a\\b", "a\\b", true},  // no namespace read in the name
#else
           Cas{"QV.EXE", "qv.exe", false},
#endif
       }) {
    // Both objects die at the end of each pass, so every case starts with a free name.
    VerrouInstance premier(cas.premier);
    EXPECT_FALSE(premier.deja_pris()) << cas.premier;
    VerrouInstance second(cas.second);
    EXPECT_EQ(second.deja_pris(), cas.meme_verrou) << cas.premier << " / " << cas.second;
  }
}

#ifndef _WIN32
TEST_F(VerrouEssai, le_nom_reste_un_nom_de_fichier_du_dossier) {
  {
    // A name with ".." steps still locks and conflicts like any other name.
    VerrouInstance a("../../x/y");
    VerrouInstance b("../../x/y");
    EXPECT_FALSE(a.deja_pris());
    EXPECT_TRUE(b.deja_pris());
    // An empty name still gives a lock that is not taken.
    VerrouInstance vide("");
    EXPECT_FALSE(vide.deja_pris());
  }
  // Every lock file stayed inside the runtime folder.
  for (const auto& entree : std::filesystem::directory_iterator(dossier_.chemin())) {
    // Only regular files may appear in the runtime folder, so the name's slashes created no
    // subfolders.
    EXPECT_TRUE(entree.is_regular_file()) << entree.path();
  }
  // Nothing was made two levels above the runtime folder.
  EXPECT_FALSE(std::filesystem::exists(dossier_.chemin().parent_path().parent_path() / "x"));
}

TEST_F(VerrouEssai, un_dossier_inutilisable_ne_gene_pas) {
  ::setenv("XDG_RUNTIME_DIR", (dossier_.texte() + "/absent").c_str(), 1);
  VerrouInstance verrou("QV.exe");
  EXPECT_FALSE(verrou.deja_pris());
}
#endif

TEST(NomVerrou, nom_du_fichier_avec_extension_sans_dossier) {
  // Keeps the last component with its extension. On Windows, backslash and UNC paths are split the
  // same way.
  EXPECT_EQ(VerrouInstance::nom_pour("/opt/x/QV.exe"), "QV.exe");
  EXPECT_EQ(VerrouInstance::nom_pour("./qv_routage_ip"), "qv_routage_ip");
  EXPECT_EQ(VerrouInstance::nom_pour("qv_routage_ip"), "qv_routage_ip");
#ifdef _WIN32
  EXPECT_EQ(VerrouInstance::nom_pour("C:\\Program Files\\QV routage IP\\qv_routage_ip.exe"),
            "qv_routage_ip.exe");
  EXPECT_EQ(VerrouInstance::nom_pour("\\\\serveur\\logiciels\\QV.exe"), "QV.exe");
#endif
}

}  // namespace
