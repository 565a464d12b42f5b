/*
 * Tests start-up: initialiser_modele reads devireda.INI from a folder, builds the network topology
 * (prefixes, masks, addresses, ARP caches, routing tables) from its settings or their defaults,
 * then reads the exercise file that the settings name. Each test builds a fresh Demarrage, which
 * wires a recording screen and a fixed random source into a Global, writes the settings and runs
 * start-up. Checks then read the Global's tables and the events the screen recorded. The
 * parameterised routing cases compare each stored route with the row the window would show.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "doubles.h"
#include "model/parametres.h"
#include "model/presentation.h"
#include "platform/fichiers.h"
#include "support/dossier_temporaire.h"
#include "support/utf16_essai.h"

namespace {

using Genre = EcranEnregistre::Genre;

// Global only holds pointers to the screen and the random source, so they are declared before g;
// members are destroyed in reverse order, so g goes first and never outlives what it points to.
struct Demarrage {
  DossierTemporaire dossier;
  EcranEnregistre ecran;
  AleatoireFixe aleatoire;
  Global g;

  Demarrage() {
    g.ecran = &ecran;
    g.aleatoire = &aleatoire;
  }
  // Writes the settings under the usual file name in the fixture's folder and runs start-up on
  // that folder, returning whether start-up went on.
  bool lancer(const std::string& reglages) {
    dossier.ecrire("devireda.INI", reglages);
    return initialiser_modele(g, dossier.texte());
  }
};

// Stations 1..8 and the DNS station (9) with every setting left to its default.
const std::map<int, EntreeArp> stations_par_defaut = {
    {1, {"00-C0-B0-69-16-BA", "192.168.101.111"}}, {2, {"00-C0-B0-08-31-A7", "172.020.150.122"}},
    {3, {"00-10-2B-88-00-46", "172.020.127.033"}}, {4, {"00-00-48-24-E5-9C", "010.105.074.144"}},
    {5, {"00-AA-00-95-A0-58", "192.168.101.205"}}, {6, {"00-AA-00-95-A0-59", "172.020.121.206"}},
    {7, {"00-35-8A-96-01-42", "172.020.111.207"}}, {8, {"00-35-8A-96-01-43", "010.005.147.208"}},
    {9, {"00-35-8A-06-33-EE", "010.005.147.026"}},
};

// A section header alone gives every setting its default, so this test pins the whole default
// topology at once.
TEST(InitialiserModele, valeurs_par_defaut) {
  Demarrage d;
  ASSERT_TRUE(d.lancer("[parametres]\r\n"));
  const Global& g = d.g;

  EXPECT_EQ(g.prefixe_reseau[1], "192.168.101");
  EXPECT_EQ(g.prefixe_reseau[2], "172.020");
  EXPECT_EQ(g.prefixe_reseau[3], "010");
  EXPECT_EQ(g.masque_reseau[1], "255.255.255.000");
  EXPECT_EQ(g.masque_reseau[2], "255.255.000.000");
  EXPECT_EQ(g.masque_reseau[3], "255.000.000.000");
  for (int station = 1; station <= 8; ++station) {
    EXPECT_EQ(g.table_ip[station], stations_par_defaut.at(station).ip) << station;
    EXPECT_EQ(g.table_mac[station], stations_par_defaut.at(station).mac) << station;
  }
  // Hosts 1 to 3 use station 3's address as their name server; host 4 uses the DNS station's.
  const std::vector<std::string> dns = {"172.020.127.033", "172.020.127.033", "172.020.127.033",
                                        "010.005.147.026"};
  EXPECT_EQ(g.ip_dns, "010.005.147.026");
  EXPECT_EQ(g.mac_dns, "00-35-8A-06-33-EE");
  // Station numbers of each host's gateway: host 1 goes through 5, hosts 2 and 3 through 6, host 4
  // through 8.
  const std::vector<std::uint8_t> passerelles = {5, 6, 6, 8};
  for (int hote = 1; hote <= 4; ++hote) {
    EXPECT_EQ(g.dns_hote[hote], dns[hote - 1]);
    EXPECT_EQ(g.passerelle_hote[hote], passerelles[hote - 1]);
    EXPECT_EQ(g.noms_stations[hote], "Host " + std::to_string(hote));
  }

  // Each cache lists its stations (9: the DNS station); the other rows stay empty.
  const std::vector<std::vector<int>> caches = {
      {1, 5}, {2, 3, 6, 7}, {3, 2, 6, 7}, {4, 8, 9}, {5, 6, 7, 1, 2, 3}, {7, 8, 6, 2, 3, 4, 9}};
  // Six caches of seven rows; a row past the cache's list must equal an empty EntreeArp. For
  // example, cache 4 holds stations 4, 8 and 9 in rows 1 to 3, and rows 4 to 7 are empty.
  for (int cache = 1; cache <= 6; ++cache) {
    const auto& lignes = caches[cache - 1];
    for (int ligne = 1; ligne <= 7; ++ligne) {
      const EntreeArp attendue = ligne <= static_cast<int>(lignes.size())
                                     ? stations_par_defaut.at(lignes[ligne - 1])
                                     : EntreeArp{};
      EXPECT_EQ(g.caches_arp[cache][ligne], attendue) << "cache " << cache << " ligne " << ligne;
    }
  }

  // Each router has two direct networks and one routed row: router 1's default route goes through
  // station 7's address, router 2 reaches network 1 through station 6's, both at cost 1.
  EXPECT_EQ(g.tables_routage[1][1], (Route{"192.168.101", "Direct (gauche)", "0"}));
  EXPECT_EQ(g.tables_routage[1][2], (Route{"172.020", "Direct (droite)", "0"}));
  EXPECT_EQ(g.tables_routage[1][3], (Route{"000.000.000.000", "172.020.111.207", "1"}));
  EXPECT_EQ(g.tables_routage[2][1], (Route{"172.020", "Direct (gauche)", "0"}));
  EXPECT_EQ(g.tables_routage[2][2], (Route{"192.168.101", "172.020.121.206", "1"}));
  EXPECT_EQ(g.tables_routage[2][3], (Route{"010", "Direct (droite)", "0"}));

  EXPECT_EQ(g.repertoire_programme, d.dossier.texte());
  EXPECT_TRUE(g.repertoire_questions.empty());
  EXPECT_EQ(g.nb_exercices, 0);
  EXPECT_FALSE(g.suite_aleatoire);  // no exercise file: a single random exercise
  // Start-up seeds the random source exactly once.
  EXPECT_EQ(d.aleatoire.reinitialisations, 1);
  EXPECT_TRUE(d.ecran.evenements.empty());
}

// With every network in class B, each prefix, each station address and the DNS station's address
// move onto the 172 networks, and the caches and routes follow the new values.
TEST(InitialiserModele, toutes_les_classes_b) {
  Demarrage d;
  ASSERT_TRUE(d.lancer("[parametres]\nclasse_reseau1=B\nclasse_reseau2=B\nclasse_reseau3=B\n"));
  const Global& g = d.g;
  EXPECT_EQ(g.prefixe_reseau[1], "172.018");
  EXPECT_EQ(g.prefixe_reseau[2], "172.020");
  EXPECT_EQ(g.prefixe_reseau[3], "172.031");
  for (int reseau = 1; reseau <= 3; ++reseau) EXPECT_EQ(g.masque_reseau[reseau], "255.255.000.000");
  const std::vector<std::string> ip = {"172.018.204.111", "172.020.150.122", "172.020.127.033",
                                       "172.031.074.144", "172.018.251.205", "172.020.121.206",
                                       "172.020.111.207", "172.031.147.208"};
  for (int station = 1; station <= 8; ++station) EXPECT_EQ(g.table_ip[station], ip[station - 1]);
  EXPECT_EQ(g.dns_hote[4], "172.031.147.026");
  EXPECT_EQ(g.ip_dns, "172.031.147.026");
  // The DNS rows of caches 4 and 6 carry the DNS station's new address, not the default one.
  EXPECT_EQ(g.caches_arp[4][3], (EntreeArp{"00-35-8A-06-33-EE", "172.031.147.026"}));
  EXPECT_EQ(g.caches_arp[6][7], (EntreeArp{"00-35-8A-06-33-EE", "172.031.147.026"}));
  EXPECT_EQ(g.tables_routage[1][1].reseau, "172.018");
  EXPECT_EQ(g.tables_routage[2][2], (Route{"172.018", "172.020.121.206", "1"}));
  EXPECT_EQ(g.tables_routage[2][3].reseau, "172.031");
}

// As these cases expect, any value whose letter reads as B gives class B, whatever its case,
// blanks, quotes or trailing text. A on network 3 keeps class A, and any other letter gives that
// network's 192.168 prefix. A value with no letter leaves the network as it was by default.
TEST(InitialiserModele, lettre_de_classe) {
  struct Cas {
    const char* ligne;  // the line of [parametres]
    int reseau;
    const char* prefixe;
    const char* masque;
  };
  for (const Cas& cas : {
           Cas{"classe_reseau2=b", 2, "172.020", "255.255.000.000"},
           Cas{"classe_reseau1= B ", 1, "172.018", "255.255.000.000"},
           Cas{"classe_reseau1=Bx", 1, "172.018", "255.255.000.000"},
           Cas{"classe_reseau1=\"B\"", 1, "172.018", "255.255.000.000"},
           Cas{"classe_reseau1=a", 1, "192.168.101", "255.255.255.000"},
           Cas{"classe_reseau2=A", 2, "192.168.200", "255.255.255.000"},
           Cas{"classe_reseau2=C", 2, "192.168.200", "255.255.255.000"},
           Cas{"classe_reseau3=c", 3, "192.168.133", "255.255.255.000"},
           Cas{"classe_reseau3=Z", 3, "192.168.133", "255.255.255.000"},
           Cas{"classe_reseau3=\x01\x41", 3, "010", "255.000.000.000"},
           // Present but empty: as if absent, the network keeps its usual class.
           Cas{"classe_reseau1=", 1, "192.168.101", "255.255.255.000"},
           Cas{"classe_reseau2=", 2, "172.020", "255.255.000.000"},
           Cas{"classe_reseau3=  ", 3, "010", "255.000.000.000"},
           Cas{"classe_reseau3=\"\"", 3, "010", "255.000.000.000"},
       }) {
    // A new fixture for each case, so no setting or screen event carries over from the previous
    // line.
    Demarrage d;
    ASSERT_TRUE(d.lancer(std::string("[parametres]\r\n") + cas.ligne + "\r\n")) << cas.ligne;
    EXPECT_EQ(d.g.prefixe_reseau[cas.reseau], cas.prefixe) << cas.ligne;
    EXPECT_EQ(d.g.masque_reseau[cas.reseau], cas.masque) << cas.ligne;
  }
}

// C on network 1 and A on network 3 are each network's default class, so the default addresses
// come back unchanged.
TEST(InitialiserModele, classe_a_sur_le_reseau_3_et_c_sur_le_reseau_1) {
  Demarrage d;
  ASSERT_TRUE(d.lancer("[parametres]\nclasse_reseau1=C\nclasse_reseau3=A\n"));
  EXPECT_EQ(d.g.masque_reseau[3], "255.000.000.000");
  EXPECT_EQ(d.g.table_ip[4], "010.105.074.144");
  EXPECT_EQ(d.g.table_ip[1], "192.168.101.111");
}

// MAC values are taken verbatim, with blanks around the equal sign dropped and keys matched
// without regard to case. An empty value stays empty rather than falling back to the default.
// Stations not named keep their defaults, and the cache rows pick up the new values.
TEST(InitialiserModele, adresses_mac_lues_telles_quelles) {
  Demarrage d;
  ASSERT_TRUE(
      d.lancer("[Adresses Mac]\nmachine1 = aa:bb\nROUTEUR2_DROITE=n'importe quoi\nMachine3=\n"));
  EXPECT_EQ(d.g.table_mac[1], "aa:bb");
  EXPECT_EQ(d.g.table_mac[8], "n'importe quoi");
  EXPECT_EQ(d.g.table_mac[3], "");
  EXPECT_EQ(d.g.table_mac[2], "00-C0-B0-08-31-A7");
  EXPECT_EQ(d.g.caches_arp[1][1], (EntreeArp{"aa:bb", "192.168.101.111"}));
  EXPECT_EQ(d.g.caches_arp[6][2], (EntreeArp{"n'importe quoi", "010.005.147.208"}));
}

// No readable file under the expected name, whether absent, a folder or a file with another name:
// start-up returns false after a single error box naming the folder, and builds no topology.
TEST(InitialiserModele, fichier_de_reglages_absent_ou_illisible) {
  struct Cas {
    const char* nom;
    void (*preparer)(const DossierTemporaire&);
  };
  for (const Cas& cas : {
           Cas{"absent", [](const DossierTemporaire&) {}},
           Cas{"dossier", [](const DossierTemporaire& d) { d.creer_dossier("devireda.INI"); }},
           Cas{"autre_nom", [](const DossierTemporaire& d) { d.ecrire("devireda.ini.txt", ""); }},
       }) {
    Demarrage d;
    cas.preparer(d.dossier);
    EXPECT_FALSE(initialiser_modele(d.g, d.dossier.texte())) << cas.nom;
    // boites() holds only the boxes shown, so the comparison also proves that nothing else popped
    // up.
    EXPECT_EQ(d.ecran.boites(),
              (std::vector<EcranEnregistre::Evenement>{
                  {Genre::erreur, "DEvireda.ini non trouv\xE9 sur " + d.dossier.texte(), ""}}))
        << cas.nom;
    EXPECT_TRUE(d.g.table_ip[1].empty()) << cas.nom;
  }
}

// The file name, the section and the key are all matched without regard to case.
TEST(InitialiserModele, fichier_de_reglages_sans_regard_a_la_casse) {
  Demarrage d;
  d.dossier.ecrire("DEVIREDA.ini", "[PARAMETRES]\nCLASSE_RESEAU1=B\n");
  ASSERT_TRUE(initialiser_modele(d.g, d.dossier.texte()));
  EXPECT_EQ(d.g.prefixe_reseau[1], "172.018");
}

// Since 131 is odd, (i * 131) % 256 runs through all 256 byte values every 256 bytes. The three
// contents (that pattern, a short buffer holding NUL bytes, and a ten-million-byte line between
// lone carriage returns) must each still start with the defaults.
TEST(InitialiserModele, contenus_hostiles_donnent_les_valeurs_par_defaut) {
  std::string binaire;
  for (int i = 0; i < 5000; ++i) binaire += static_cast<char>((i * 131) % 256);
  for (const std::string& contenu : {binaire, std::string("\xFF\xFE\0[\0\0\0", 7),
                                     "[parametres]\r" + std::string(10'000'000, 'B') + "\r"}) {
    Demarrage d;
    ASSERT_TRUE(d.lancer(contenu));
    EXPECT_EQ(d.g.table_ip[1], "192.168.101.111");
    EXPECT_EQ(d.g.table_mac[8], "00-35-8A-96-01-43");
  }
}

// The working directory is restored before the ASSERT. An ASSERT failure returns from the test at
// once, and done after it, the directory would stay changed for the tests that follow.
TEST(InitialiserModele, le_repertoire_de_travail_sans_argument) {
  Demarrage d;
  d.dossier.ecrire("devireda.INI", "[parametres]\nclasse_reseau3=B\n");
  const auto ancien = std::filesystem::current_path();
  std::filesystem::current_path(d.dossier.chemin());
  const bool resultat = initialiser_modele(d.g);
  std::filesystem::current_path(ancien);
  ASSERT_TRUE(resultat);
  EXPECT_EQ(d.g.prefixe_reseau[3], "172.031");
  // Compared as the same folder, not the same text, since the working directory may come back
  // spelled another way than the fixture's path.
  EXPECT_TRUE(std::filesystem::equivalent(d.g.repertoire_programme, d.dossier.chemin()));
}

// The folder and file names in the settings differ in case from those on the disk, and both are
// still found. With no FIN line, the two listed exercises are followed by random ones. The FIN
// cases further down end with suite_aleatoire false.
TEST(InitialiserModele, fichier_d_exercices_lu_quand_les_reglages_le_nomment) {
  Demarrage d;
  d.dossier.ecrire("Questions/ROUTEXOS.QV", "1 4 P\r\n2 3 w\r\n");
  ASSERT_TRUE(d.lancer("[parametres]\nquestions=questions\n"));
  EXPECT_EQ(d.g.repertoire_questions, "questions");
  EXPECT_EQ(d.g.nb_exercices, 2);
  EXPECT_EQ(d.g.liste_exercices[2], (exercice{2, 3, 8}));
  EXPECT_TRUE(d.g.suite_aleatoire);
  EXPECT_EQ(d.g.table_ip[4], "010.105.074.144");  // start-up went on
}

// The routing rows follow from each router's row (its networks, its
// neighbour, its default route) and from the classes of the settings.
struct CasRoute {
  const char* nom;
  const char* reglages;  // the lines of [parametres]
  int routeur;
  int ligne;
  Route attendue;
};

// Runs the test below once for each entry of cas_routes.
class RoutesDerivees : public testing::TestWithParam<CasRoute> {};

// The routing table is 1-based and routes_affichees returns a 0-based vector, hence ligne - 1. The
// network column is not compared, because the window shows it completed.
TEST_P(RoutesDerivees, chaque_ligne_suit_la_topologie) {
  const CasRoute& cas = GetParam();
  Demarrage d;
  ASSERT_TRUE(d.lancer(std::string("[parametres]\r\n") + cas.reglages));
  EXPECT_EQ(d.g.tables_routage[cas.routeur][cas.ligne], cas.attendue);
  // The window shows the same rows, the network completed.
  const Route affichee =
      routes_affichees(d.g, cas.routeur).at(static_cast<std::size_t>(cas.ligne - 1));
  EXPECT_EQ(affichee.passerelle, cas.attendue.passerelle);
  EXPECT_EQ(affichee.cout, cas.attendue.cout);
}

// Every network in class B.
constexpr const char* classes_b = "classe_reseau1=B\r\nclasse_reseau2=B\r\nclasse_reseau3=B\r\n";
// Network 1 in B and networks 2 and 3 in C, which moves network 2 onto 192.168.200.
constexpr const char* classes_bcc = "classe_reseau1=B\r\nclasse_reseau2=C\r\nclasse_reseau3=C\r\n";

const CasRoute cas_routes[] = {
    {"defaut_r1_reseau1", "", 1, 1, {"192.168.101", "Direct (gauche)", "0"}},
    {"defaut_r1_reseau2", "", 1, 2, {"172.020", "Direct (droite)", "0"}},
    {"defaut_r1_par_defaut", "", 1, 3, {"000.000.000.000", "172.020.111.207", "1"}},
    {"defaut_r2_reseau2", "", 2, 1, {"172.020", "Direct (gauche)", "0"}},
    {"defaut_r2_reseau1", "", 2, 2, {"192.168.101", "172.020.121.206", "1"}},
    {"defaut_r2_reseau3", "", 2, 3, {"010", "Direct (droite)", "0"}},
    {"b_r1_reseau1", classes_b, 1, 1, {"172.018", "Direct (gauche)", "0"}},
    {"b_r1_reseau2", classes_b, 1, 2, {"172.020", "Direct (droite)", "0"}},
    {"b_r1_par_defaut", classes_b, 1, 3, {"000.000.000.000", "172.020.111.207", "1"}},
    {"b_r2_reseau2", classes_b, 2, 1, {"172.020", "Direct (gauche)", "0"}},
    {"b_r2_reseau1", classes_b, 2, 2, {"172.018", "172.020.121.206", "1"}},
    {"b_r2_reseau3", classes_b, 2, 3, {"172.031", "Direct (droite)", "0"}},
    {"bcc_r1_reseau1", classes_bcc, 1, 1, {"172.018", "Direct (gauche)", "0"}},
    {"bcc_r1_reseau2", classes_bcc, 1, 2, {"192.168.200", "Direct (droite)", "0"}},
    {"bcc_r1_par_defaut", classes_bcc, 1, 3, {"000.000.000.000", "192.168.200.207", "1"}},
    {"bcc_r2_reseau2", classes_bcc, 2, 1, {"192.168.200", "Direct (gauche)", "0"}},
    {"bcc_r2_reseau1", classes_bcc, 2, 2, {"172.018", "192.168.200.206", "1"}},
    {"bcc_r2_reseau3", classes_bcc, 2, 3, {"192.168.133", "Direct (droite)", "0"}},
};

// Each case is named after its nom field, so those names must stay unique and usable as test
// names.
INSTANTIATE_TEST_SUITE_P(Routeurs, RoutesDerivees, testing::ValuesIn(cas_routes),
                         [](const testing::TestParamInfo<CasRoute>& parametre) {
                           return parametre.param.nom;
                         });

TEST(InitialiserModele, dossier_accentue_en_utf8_ou_en_windows_1252) {
  // The folder "séries" on the disk (UTF-8 names), named by a settings file
  // written by a Linux editor (UTF-8, with or without a byte-order mark) or
  // by a Windows one (Windows-1252): each reaches the listed series. A name
  // that Windows-1252 cannot write ("Łódź", "ΔΙΚΤΥΑ") comes whole from a
  // UTF-8 or UTF-16 file.
  const struct {
    const char* nom;
    std::string dossier;  // UTF-8
    std::string reglages;
  } cas[] = {
      {"utf8", "s\xC3\xA9ries", "[parametres]\nquestions=s\xC3\xA9ries\n"},
      {"utf8_bom", "s\xC3\xA9ries", "\xEF\xBB\xBF[parametres]\nquestions=s\xC3\xA9ries\n"},
      {"windows_1252", "s\xC3\xA9ries", "[parametres]\r\nquestions=s\xE9ries\r\n"},
      {"utf8_hors_1252", "Łódź", "[parametres]\nquestions=Łódź\n"},
      {"utf16_hors_1252", "\xCE\x94\xCE\x99\xCE\x9A\xCE\xA4\xCE\xA5\xCE\x91",
       utf16(u"[parametres]\nquestions=\u0394\u0399\u039A\u03A4\u03A5\u0391\n")},
  };
  // Each list ends in FIN, so no random exercises follow it, and no error may reach the screen
  // whichever encoding the settings use.
  for (const auto& c : cas) {
    Demarrage d;
    d.dossier.ecrire(c.dossier + "/routexos.qv", "1 4 P\r\n2 3 w\r\nFIN\r\n");
    ASSERT_TRUE(d.lancer(c.reglages)) << c.nom;
    // chemin_utf8 turns the expected UTF-8 name into the form stored in repertoire_questions.
    EXPECT_EQ(d.g.repertoire_questions, chemin_utf8(c.dossier)) << c.nom;
    EXPECT_EQ(d.g.nb_exercices, 2) << c.nom;
    EXPECT_FALSE(d.g.suite_aleatoire) << c.nom;
    EXPECT_TRUE(d.ecran.textes(Genre::erreur).empty()) << c.nom;
  }
}

TEST(InitialiserModele, messages_du_fichier_d_exercices) {
  {  // Not accessible: the message, then start-up goes on with random exercises.
    // A folder absent from the disk: one message naming the file, then start-up still returns
    // true.
    Demarrage d;
    ASSERT_TRUE(d.lancer("[parametres]\nquestions=C:\\exos\n"));
    EXPECT_EQ(
        d.ecran.textes(Genre::erreur),
        std::vector<std::string>{"Le fichier C:\\exos\\routexos.qv \r\n n'est pas accessible"});
    EXPECT_TRUE(d.g.suite_aleatoire);
    EXPECT_EQ(d.g.table_ip[1], "192.168.101.111");
  }
  {  // "FIN" before any exercise: the program ends; the topology is built all
     // the same, for the teacher's check that names the stations.
    Demarrage d;
    d.dossier.ecrire("q/routexos.qv", "FIN\r\n");
    // Start-up fails here, yet the addresses below are already set.
    EXPECT_FALSE(d.lancer("[parametres]\nquestions=q\n"));
    EXPECT_EQ(d.ecran.textes(Genre::erreur),
              std::vector<std::string>{"Ni exercice impos\xE9 ni exercice al\xE9"
                                       "atoire\n\r"
                                       "Fichier d'exercices incorrect"});
    EXPECT_EQ(d.g.table_ip[1], "192.168.101.111");
  }
}

}  // namespace

namespace {

// Runs start-up on the example folder set by the build through QV_EXEMPLES, with only a screen
// attached. It must raise no event and find the default topology and the short list of four
// exercises.
TEST(InitialiserModele, les_fichiers_d_exemple) {
  const std::filesystem::path exemples = QV_EXEMPLES;
  EcranEnregistre ecran;
  Global g;
  g.ecran = &ecran;
  ASSERT_TRUE(initialiser_modele(g, exemples.string()));
  EXPECT_TRUE(ecran.evenements.empty());
  EXPECT_EQ(g.table_ip[1], "192.168.101.111");
  EXPECT_EQ(g.table_ip[4], "010.105.074.144");
  EXPECT_EQ(g.table_mac[8], "00-35-8A-96-01-43");
  // A short list, then random exercises.
  EXPECT_EQ(g.nb_exercices, 4);
  EXPECT_TRUE(g.suite_aleatoire);
  EXPECT_EQ(g.liste_exercices[1], (exercice{1, 4, 3}));
}

}  // namespace
