// The class at work: lines of progress written and read back beside the
// lines of version 1.4.0, one row per student and computer, the session,
// and when a student is perhaps stuck (on a fixed clock).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/resultats.h"
#include "model/resultats_colonnes.h"
#include "model/suivi_classe.h"
#include "support/dossier_temporaire.h"

namespace {

// A file as version 1.4.0 wrote it, byte for byte.
const std::string entete_1_4_0 =
    "\xEF\xBB\xBF"
    "date_heure;eleve;poste;exercice;taille_serie;source;destination;question;hote_source;"
    "r1_application;r1_transport;r1_ip;r1_mac;r1_duree_vie;r1_total_ip;r1_total_mac;"
    "r2_application;r2_transport;r2_ip;r2_mac;r2_duree_vie;r2_total_ip;r2_total_mac;"
    "reception_sans_trame;total;duree_s;corrige_affiche;issue;version;entrainement\r\n";
const std::string ligne_1_4_0 =
    "2026-12-17T18:12:40+01:00;Zoé;PC-3;2;0;1;4;Ping 010.105.074.144;1;0;0;0;0;0;0;0;0;0;0;0;0;0;"
    "2;0;3;125;non;réussi;1.4.0;non\r\n";

LigneResultat progres(std::string eleve, std::string poste, std::string quand, std::string station,
                      std::uint32_t erreurs_source = 0) {
  LigneResultat l;
  l.horodatage = std::move(quand);
  l.eleve = std::move(eleve);
  l.poste = std::move(poste);
  l.exercice = 3;
  l.question = "Ping 010.105.074.144";
  l.source = 1;
  l.destination = 4;
  l.erreurs[0] = erreurs_source;
  l.total = erreurs_source;
  l.issue = Issue::en_cours;
  l.station = std::move(station);
  l.version = std::string(version_programme());
  return l;
}

LigneResultat fin(std::string eleve, std::string poste, std::string quand, std::uint64_t total) {
  LigneResultat l = progres(std::move(eleve), std::move(poste), std::move(quand), "");
  l.issue = Issue::reussi;
  l.station.clear();
  l.erreurs[0] = static_cast<std::uint32_t>(total);
  l.total = total;
  l.duree_secondes = 60;
  return l;
}

TEST(LignesDeProgres, ecrites_et_relues_a_cote_des_lignes_de_1_4_0) {
  // The header of this version is that of 1.4.0: its files are appended to
  // as they are.
  EXPECT_EQ(debut_fichier_resultats(), entete_1_4_0);
  const LigneResultat en_cours =
      progres("Zoé", "PC-3", "2026-12-17T18:14:00+01:00", "Routeur 1", 2);
  const std::string ligne = ligne_csv(en_cours);
  EXPECT_NE(ligne.find(";en cours à Routeur 1;"), std::string::npos) << ligne;
  // Version 1.4.0 passes over, in silence, a line whose first field is its
  // first column's name and which holds a field « eleve » (a header written
  // again): a line of progress starts so, and never shows there as a line
  // it cannot read.
  EXPECT_TRUE(ligne.starts_with("date_heure;eleve;progression;")) << ligne;
  const std::string progres_illisible = [&] {
    std::string l = ligne;
    l.replace(l.find("en cours à Routeur 1"), std::string("en cours à Routeur 1").size(),
              "en pause");
    return l;
  }();

  struct Cas {
    const char* nom;
    std::string contenu;
    std::size_t lues;
    std::vector<LigneIllisible> illisibles;
  };
  const std::string autre_version = [&] {
    std::string l = ligne_1_4_0;
    l.replace(l.find("réussi;1.4.0"), 12, "en pause;99.0");
    return l;
  }();
  const std::string inconnue_ancienne = [&] {
    std::string l = ligne_1_4_0;
    l.replace(l.find("réussi;1.4.0"), 12, "en pause;1.4.0");
    return l;
  }();
  for (const Cas& c : {
           Cas{"1.4.0 seul", entete_1_4_0 + ligne_1_4_0, 1, {}},
           Cas{"1.4.0 puis progres", entete_1_4_0 + ligne_1_4_0 + ligne, 2, {}},
           // A kind of line a later version writes: passed over.
           Cas{"genre d'une version plus recente",
               entete_1_4_0 + autre_version + ligne_1_4_0,
               1,
               {}},
           // Of this version or an older one, it is a fault: named.
           Cas{"genre inconnu d'une version connue",
               entete_1_4_0 + inconnue_ancienne,
               0,
               {{"f.csv", 2, "issue inconnue : « en pause »", 28}}},
           // Its columns counted from the file's first field.
           Cas{"progres illisible",
               entete_1_4_0 + progres_illisible,
               0,
               {{"f.csv", 2, "issue inconnue : « en pause »", 31}}},
           Cas{"station vide", entete_1_4_0 + ligne_csv(progres("Jo", "P", "", "")), 1, {}},
           // The teacher's exports, of 1.4.0 and of now, saved among the
           // results: passed over.
           Cas{"export de 1.4.0",
               "\xEF\xBB\xBF"
               "eleve;exercices_finis;abandonnes;erreurs;erreurs_par_exercice;temps_s;"
               "derniere_activite;corrige_affiche\r\nZoé;1;0;3;3,0;125;2026-12-17T18:12:40+01:00;"
               "non\r\n",
               0,
               {}},
           Cas{"export d'aujourd'hui", bilan_csv(faire_bilan({en_cours})), 0, {}},
       }) {
    const LectureResultats lu = lire_resultats(c.contenu, "f.csv");
    EXPECT_EQ(lu.lignes.size(), c.lues) << c.nom;
    EXPECT_EQ(lu.illisibles, c.illisibles) << c.nom;
  }
  const LectureResultats lu = lire_resultats(entete_1_4_0 + ligne_1_4_0 + ligne, "f.csv");
  ASSERT_EQ(lu.lignes.size(), 2u);
  EXPECT_EQ(lu.lignes[1], en_cours);
  EXPECT_EQ(lu.lignes[0].issue, Issue::reussi);
  EXPECT_EQ(lu.lignes[0].total, 3u);
  // A line of progress is no exercise: the summary counts one.
  const BilanClasse bilan = faire_bilan(lu.lignes);
  EXPECT_EQ(bilan.nb_lignes, 1u);
  ASSERT_EQ(bilan.eleves.size(), 1u);
  EXPECT_EQ(bilan.eleves[0].finis, 1u);
  EXPECT_EQ(bilan.eleves[0].erreurs, 3u);
  ASSERT_TRUE(bilan.eleves[0].en_cours.has_value());
  EXPECT_EQ(bilan.eleves[0].en_cours->station, "Routeur 1");
  EXPECT_EQ(bilan.eleves[0].en_cours->erreurs, 2u);
}

TEST(LignesDeProgres, un_exercice_repris_par_une_demonstration_n_est_plus_en_cours) {
  LigneResultat interrompu = progres("Zoé", "PC-3", "2026-12-17T18:15:00+01:00", "", 2);
  interrompu.issue = Issue::interrompu;
  const std::string ligne = ligne_csv(interrompu);
  // A line of progress for the readers before it, which pass it over.
  EXPECT_TRUE(ligne.starts_with("date_heure;eleve;progression;")) << ligne;
  EXPECT_NE(ligne.find(";interrompu;"), std::string::npos) << ligne;
  const std::string avant =
      ligne_csv(progres("Zoé", "PC-3", "2026-12-17T18:14:00+01:00", "Host N° 1"));
  const LectureResultats lu = lire_resultats(entete_1_4_0 + ligne_1_4_0 + avant + ligne, "f.csv");
  EXPECT_TRUE(lu.illisibles.empty());
  ASSERT_EQ(lu.lignes.size(), 3u);
  EXPECT_EQ(lu.lignes[2], interrompu);
  // No result (the one exercise is 1.4.0's), and nothing in progress any
  // more.
  const BilanClasse bilan = faire_bilan(lu.lignes);
  EXPECT_EQ(bilan.nb_lignes, 1u);
  ASSERT_EQ(bilan.eleves.size(), 1u);
  EXPECT_EQ(bilan.eleves[0].finis, 1u);
  EXPECT_EQ(bilan.eleves[0].abandonnes, 0u);
  EXPECT_FALSE(bilan.eleves[0].en_cours.has_value());
  EXPECT_EQ(bilan.eleves[0].derniere_activite, "2026-12-17T18:15:00+01:00");
}

TEST(LignesDeProgres, versions_comparees_nombre_par_nombre) {
  struct Cas {
    const char* a;
    const char* b;
    bool plus_recente;
  };
  for (const Cas& c :
       {Cas{"1.5.0", "1.4.0", true}, Cas{"1.10.0", "1.9.9", true}, Cas{"1.4.0", "1.4.0", false},
        Cas{"1.4", "1.4.0", false}, Cas{"1.4.0.1", "1.4.0", true}, Cas{"2", "1.99", true},
        Cas{"inconnue", "1.4.0", false}, Cas{"", "1.4.0", false}, Cas{"1..2", "1.0", false},
        Cas{"1.5.", "1.4", false}}) {
    EXPECT_EQ(version_plus_recente(c.a, c.b), c.plus_recente) << c.a << " " << c.b;
  }
}

TEST(SuiviClasse, instants_dates_et_session) {
  struct Cas {
    const char* horodatage;
    std::optional<std::int64_t> utc;  // with the local offset +01:00
  };
  for (const Cas& c : {
           Cas{"1970-01-01T00:00:00Z", 0},
           Cas{"1970-01-01T01:00:00+01:00", 0},
           Cas{"1970-01-01T01:00:00", 0},  // rewritten by a spreadsheet: local
           Cas{"2026-12-17T18:12:40+01:00", 1797527560},
           Cas{"2026-12-17T12:12:40-05:00", 1797527560},
           Cas{"2028-02-29T00:00:00Z", 1835395200},
           Cas{"", std::nullopt},
           Cas{"17/12/2026", std::nullopt},
           Cas{"2026-12-17T18:12:40+1", std::nullopt},
       }) {
    EXPECT_EQ(secondes_utc(c.horodatage, 3600), c.utc) << c.horodatage;
  }
  EXPECT_EQ(texte_date_courte("2026-12-17T18:12:40+01:00"), "17/12 18:12");
  EXPECT_EQ(texte_date_courte("hier"), "hier");
  const FiltreSession jour{"2026-12-17", "2026-12-17"};
  const FiltreSession depuis{"2026-12-01", ""};
  const FiltreSession tout;
  EXPECT_TRUE(jour.garde("2026-12-17T23:59:59+01:00"));
  EXPECT_FALSE(jour.garde("2026-12-18T00:00:00+01:00"));
  EXPECT_FALSE(jour.garde(""));
  EXPECT_TRUE(depuis.garde("2027-01-05T08:00:00"));
  EXPECT_FALSE(depuis.garde("2026-11-30T08:00:00"));
  EXPECT_TRUE(tout.garde(""));
}

TEST(SuiviClasse, bloque_apres_quelques_minutes_ou_trop_d_erreurs_sur_une_etape) {
  const Moment maintenant{*secondes_utc("2026-12-17T18:20:00+01:00", 0), 3600};
  struct Cas {
    const char* depuis;
    std::uint32_t erreurs_max_etape;
    bool actif, bloque;
    std::int64_t sans_progres;
  };
  for (const Cas& c : {
           Cas{"2026-12-17T18:19:00+01:00", 0, true, false, 60},
           Cas{"2026-12-17T18:15:01+01:00", 0, true, false, secondes_sans_progres_bloque - 1},
           Cas{"2026-12-17T18:15:00+01:00", 0, true, true, secondes_sans_progres_bloque},
           Cas{"2026-12-17T18:19:30+01:00", erreurs_etape_bloque - 1, true, false, 30},
           Cas{"2026-12-17T18:19:30+01:00", erreurs_etape_bloque, true, true, 30},
           // The student's clock a little ahead: no progress since 0 s.
           Cas{"2026-12-17T18:21:00+01:00", 0, true, false, 0},
           // Hours ago: the program ended without a word.
           Cas{"2026-12-17T16:19:59+01:00", 0, false, false, 0},
       }) {
    EnCours en_cours;
    en_cours.depuis = c.depuis;
    en_cours.erreurs_max_etape = c.erreurs_max_etape;
    const EtatDirect etat = etat_direct(en_cours, maintenant);
    EXPECT_EQ(etat.actif, c.actif) << c.depuis;
    EXPECT_EQ(etat.bloque, c.bloque) << c.depuis << " " << c.erreurs_max_etape;
    EXPECT_EQ(etat.secondes_sans_progres, c.sans_progres) << c.depuis;
  }
}

TEST(SuiviClasse, une_rangee_par_eleve_et_poste_fusion_par_nom_sur_demande) {
  const std::vector<LigneResultat> lignes = {
      fin("Léa", "PC-1", "2026-12-16T10:00:00+01:00", 0),
      fin("Léa", "PC-1", "2026-12-17T10:00:00+01:00", 2),
      progres("Léa", "PC-1", "2026-12-17T10:05:00+01:00", "Routeur 2", 6),
      // Another Léa on another computer.
      fin("Léa", "PC-2", "2026-12-17T10:01:00+01:00", 0),
      progres("Léa", "PC-2", "2026-12-17T10:02:00+01:00", "Routeur 1"),
      fin("Léa", "PC-2", "2026-12-17T10:03:00+01:00", 1),
  };
  const BilanClasse apart = faire_bilan(lignes);
  ASSERT_EQ(apart.eleves.size(), 2u);
  const BilanEleve& pc1 = apart.eleves[0];
  const BilanEleve& pc2 = apart.eleves[1];
  EXPECT_EQ(pc1.poste, "PC-1");
  EXPECT_EQ(pc1.finis, 2u);
  EXPECT_EQ(pc1.sans_faute, 1u);
  ASSERT_TRUE(pc1.en_cours.has_value());
  EXPECT_EQ(pc1.en_cours->erreurs_max_etape, 6u);
  EXPECT_EQ(pc1.en_cours->depuis, "2026-12-17T10:05:00+01:00");
  EXPECT_EQ(pc2.poste, "PC-2");
  EXPECT_EQ(pc2.finis, 2u);
  EXPECT_FALSE(pc2.en_cours.has_value());  // its exercise ended since
  EXPECT_EQ(pc2.erreurs_etapes[0], 1u);
  EXPECT_EQ(apart.nb_lignes, 4u);

  OptionsBilan par_nom;
  par_nom.par_nom = true;
  const BilanClasse ensemble = faire_bilan(lignes, par_nom);
  ASSERT_EQ(ensemble.eleves.size(), 1u);
  EXPECT_EQ(ensemble.eleves[0].poste, "PC-1, PC-2");
  EXPECT_EQ(ensemble.eleves[0].finis, 4u);
  EXPECT_EQ(ensemble.eleves[0].sans_faute, 2u);
  // The latest line of either computer.
  ASSERT_TRUE(ensemble.eleves[0].en_cours.has_value());
  EXPECT_EQ(ensemble.eleves[0].en_cours->station, "Routeur 2");

  // Today's session only.
  OptionsBilan aujourd_hui;
  aujourd_hui.session = {"2026-12-17", "2026-12-17"};
  const BilanClasse du_jour = faire_bilan(lignes, aujourd_hui);
  ASSERT_EQ(du_jour.eleves.size(), 2u);
  EXPECT_EQ(du_jour.eleves[0].finis, 1u);
  EXPECT_EQ(du_jour.eleves[0].sans_faute, 0u);
  EXPECT_EQ(du_jour.nb_lignes, 3u);
  OptionsBilan avant;
  avant.session = {"", "2026-12-16"};
  EXPECT_EQ(faire_bilan(lignes, avant).eleves.size(), 1u);

  // One student's exercises, in the session, the latest first.
  const std::span<const LigneResultat> tout(lignes);
  const auto exercices = exercices_de(std::span(&tout, 1), pc1, {});
  ASSERT_EQ(exercices.size(), 2u);
  EXPECT_EQ(exercices[0].horodatage, "2026-12-17T10:00:00+01:00");
  EXPECT_EQ(exercices_de(std::span(&tout, 1), pc1, aujourd_hui).size(), 1u);
  EXPECT_EQ(exercices_de(std::span(&tout, 1), ensemble.eleves[0], par_nom).size(), 4u);
}

TEST(ColonnesResultats, chaque_colonne_decrite_une_fois_et_montree_partout_pareil) {
  // The file's columns: each named once, in the header's order.
  std::string entete;
  for (const ColonneFichier& c : colonnes_fichier()) entete += std::string(c.nom) + ";";
  EXPECT_EQ(entete_resultats() + ";", entete);
  std::vector<std::string> exercices;
  for (const ColonneFichier* c : colonnes_exercices()) exercices.emplace_back(c->entete);
  EXPECT_EQ(exercices,
            (std::vector<std::string>{"Heure", "N°", "Question", "Erreurs", "Durée", "Issue"}));
  const LigneResultat l = fin("Zoé", "PC", "2026-12-17T18:12:40+01:00", 0);
  std::vector<std::string> montre;
  std::vector<bool> par_nombre;
  for (const ColonneFichier* c : colonnes_exercices()) {
    montre.push_back(c->montrer(l).texte);
    par_nombre.push_back(c->montrer(l).nombre.has_value());
  }
  EXPECT_EQ(montre, (std::vector<std::string>{"17/12 18:12", "3", "Ping 010.105.074.144", "0",
                                              "1 min 00 s", "réussi"}));
  // The list sorts by instant, by number and by seconds; the rest by text.
  EXPECT_EQ(par_nombre, (std::vector<bool>{true, true, false, true, true, false}));
  EXPECT_EQ(colonnes_exercices()[4]->montrer(l).nombre, 60.0);
  const LigneResultat plus_tot = fin("Zoé", "PC", "2026-12-17T19:00:00+02:00", 0);
  EXPECT_LT(colonnes_exercices()[0]->montrer(plus_tot).nombre,
            colonnes_exercices()[0]->montrer(l).nombre);

  // The summary's: the text summary, the HTML report and the CSV export
  // show the same columns, the live ones in the window only.
  BilanClasse bilan = faire_bilan({fin("=1+1", "PC", "2026-12-17T18:12:40+01:00", 0),
                                   progres("=1+1", "PC", "2026-12-17T18:13:00+01:00", "Hôte 1")});
  const std::string csv = bilan_csv(bilan);
  const std::string html = bilan_html(bilan, {}, "d", "17/12/2026");
  std::vector<std::string> entetes_csv;
  std::stringstream premiere(csv.substr(3, csv.find('\r') - 3));
  for (std::string nom; std::getline(premiere, nom, ';');) entetes_csv.push_back(nom);
  std::vector<std::string> attendus;
  for (const ColonneBilan& c : colonnes_bilan()) {
    if (c.usage != UsageColonne::en_direct) attendus.emplace_back(c.nom);
    EXPECT_EQ(html.find("<th>" + std::string(c.entete) + "</th>") != std::string::npos,
              c.usage == UsageColonne::partout)
        << c.entete;
  }
  EXPECT_EQ(entetes_csv, attendus);
  // A formula stays a text in the export.
  EXPECT_NE(csv.find("\r\n'=1+1;PC;1;0;1;"), std::string::npos) << csv;
  EXPECT_NE(html.find(">17/12 18:13</td>"), std::string::npos);
  // On paper, the steps' table and its chart stay on one page.
  const auto section = html.find("<section class=\"etapes\">");
  ASSERT_NE(section, std::string::npos);
  EXPECT_LT(section, html.find("<svg"));
  EXPECT_NE(html.find("</svg>\n</section>"), std::string::npos);
  EXPECT_NE(html.find("section.etapes{break-inside:avoid"), std::string::npos);
}

}  // namespace

namespace {

TEST(LignesDeProgres, non_gardees_quand_le_dossier_manque) {
  const DossierTemporaire dossier;
  std::filesystem::create_directory(dossier.chemin() / "classe");
  std::string cause = "disque plein";
  std::vector<std::string> ecrites;
  FileAttenteResultats file(
      "classe", dossier.chemin(), "Jo (PC).csv",
      [&](const std::filesystem::path&, std::string_view, std::string_view l) {
        if (cause.empty()) ecrites.emplace_back(l);
        return cause;
      });
  // Progress that cannot be written is dropped; an exercise's line waits.
  EXPECT_TRUE(file.ajouter_passagere("progres 1\r\n").echec);
  EXPECT_EQ(file.en_attente(), 0u);
  EXPECT_TRUE(file.ajouter("fin 1\r\n").echec);
  EXPECT_TRUE(file.ajouter_passagere("progres 2\r\n").echec);
  EXPECT_EQ(file.lignes_en_attente(), std::vector<std::string>{"fin 1\r\n"});
  // Back: the waiting line first, then the news, in one append.
  cause.clear();
  EXPECT_FALSE(file.ajouter_passagere("progres 3\r\n").echec);
  EXPECT_EQ(ecrites, std::vector<std::string>{"fin 1\r\nprogres 3\r\n"});
  EXPECT_EQ(file.en_attente(), 0u);
}

}  // namespace
