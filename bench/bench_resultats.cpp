// The results of a class: what the teacher's view pays to read and sum up
// 40 students x 200 exercises, then a whole school's folder read whole or
// followed as it grows, and what an exercise end pays for its line: made,
// appended and synced to the disk (a slow share multiplies the sync; run
// with TMPDIR on one to see it).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "model/lecteur_resultats.h"
#include "model/resultats.h"
#include "platform/ajout.h"
#include "platform/fichiers.h"
#include "support/dossier_temporaire.h"

namespace {

LigneResultat ligne(int eleve, int exercice) {
  LigneResultat l;
  l.horodatage = "2026-03-02T14:05:09+01:00";
  l.eleve = "Élève n° " + std::to_string(eleve);
  l.poste = "SALLE-B" + std::to_string(eleve);
  l.exercice = static_cast<std::uint32_t>(exercice);
  l.source = 1;
  l.destination = 4;
  l.question = "Ping 010.105.074.144";
  l.erreurs[static_cast<std::size_t>(exercice) % nb_etapes] = 2;
  l.total = 2;
  l.duree_secondes = 120;
  l.version = std::string(version_programme());
  return l;
}

void BM_bilan_40_eleves_200_exercices(benchmark::State& etat) {
  const DossierTemporaire dossier;
  for (int e = 0; e < 40; ++e) {
    std::string contenu = debut_fichier_resultats();
    for (int x = 1; x <= 200; ++x) contenu += ligne_csv(ligne(e, x));
    dossier.ecrire(nom_fichier_resultats(ligne(e, 0).eleve, ligne(e, 0).poste), contenu);
  }
  for (auto _ : etat) {
    const LectureResultats lecture = lire_dossier_resultats(dossier.chemin());
    const BilanClasse bilan = faire_bilan(lecture.lignes);
    if (bilan.nb_lignes != 8000) etat.SkipWithError("lignes perdues");
    benchmark::DoNotOptimize(bilan);
  }
  etat.SetItemsProcessed(etat.iterations() * 8000);
}
BENCHMARK(BM_bilan_40_eleves_200_exercices)->Unit(benchmark::kMillisecond);

// --- A whole school's folder ---------------------------------------------
//
// 500 students x 200 exercises (14 MB): what the teacher's window pays at
// its first reading, then at each refresh (every few seconds) when nothing
// came and when one line came.

constexpr int eleves_ecole = 500;
constexpr int exercices_ecole = 200;
constexpr std::size_t lignes_ecole = std::size_t{eleves_ecole} * exercices_ecole;

std::string fichier_eleve(int e) {
  return nom_fichier_resultats(ligne(e, 0).eleve, ligne(e, 0).poste);
}

// Written once for every case below, removed at the end.
const DossierTemporaire& ecole() {
  static const DossierTemporaire dossier;
  static const bool rempli = [] {
    for (int e = 0; e < eleves_ecole; ++e) {
      std::string contenu = debut_fichier_resultats();
      for (int x = 1; x <= exercices_ecole; ++x) contenu += ligne_csv(ligne(e, x));
      dossier.ecrire(fichier_eleve(e), contenu);
    }
    return true;
  }();
  (void)rempli;
  return dossier;
}

// One more exercise at the end of student 250's file, as the student's
// program appends it.
void une_ligne_de_plus(int x) {
  const std::string cause = ajouter_et_synchroniser(
      ecole().chemin() / chemin_utf8(fichier_eleve(250)), debut_fichier_resultats(),
      ligne_csv(ligne(250, exercices_ecole + x)));
  if (!cause.empty()) throw std::runtime_error(cause);
}

// Every file read whole at each refresh.
void BM_ecole_relue_en_entier(benchmark::State& etat) {
  const auto& dossier = ecole();
  const bool nouvelle_ligne = etat.range(0) != 0;
  int x = 0;
  for (auto _ : etat) {
    if (nouvelle_ligne) {
      etat.PauseTiming();
      une_ligne_de_plus(++x);
      etat.ResumeTiming();
    }
    const LectureResultats lecture = lire_dossier_resultats(dossier.chemin());
    if (lecture.lignes.size() < lignes_ecole) etat.SkipWithError("lignes perdues");
    benchmark::DoNotOptimize(lecture);
  }
}
BENCHMARK(BM_ecole_relue_en_entier)
    ->ArgName("nouvelle_ligne")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The window's reader: the first reading, then a refresh with nothing new
// (a listing, each file's size and time) or with one line more (that line
// read, and about one line before it to see that the file is the same).
void BM_ecole_premiere_lecture(benchmark::State& etat) {
  const auto& dossier = ecole();
  for (auto _ : etat) {
    LecteurResultats lecteur(dossier.chemin());
    lecteur.actualiser();
    if (lecteur.bilan().nb_lignes < lignes_ecole) etat.SkipWithError("lignes perdues");
    benchmark::DoNotOptimize(lecteur);
  }
}
BENCHMARK(BM_ecole_premiere_lecture)->Unit(benchmark::kMillisecond);

void BM_ecole_actualisee(benchmark::State& etat) {
  const auto& dossier = ecole();
  const bool nouvelle_ligne = etat.range(0) != 0;
  LecteurResultats lecteur(dossier.chemin());
  lecteur.actualiser();
  const std::uint64_t avant = lecteur.octets_lus();
  int x = 1000;
  for (auto _ : etat) {
    if (nouvelle_ligne) {
      etat.PauseTiming();
      une_ligne_de_plus(++x);
      etat.ResumeTiming();
    }
    if (lecteur.actualiser() != nouvelle_ligne) etat.SkipWithError("changement mal vu");
  }
  etat.counters["octets_lus"] = benchmark::Counter(
      static_cast<double>(lecteur.octets_lus() - avant), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ecole_actualisee)
    ->ArgName("nouvelle_ligne")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// What the window adds when something came: the summary of every line.
void BM_ecole_bilan(benchmark::State& etat) {
  LecteurResultats lecteur(ecole().chemin());
  lecteur.actualiser();
  for (auto _ : etat) benchmark::DoNotOptimize(lecteur.bilan());
}
BENCHMARK(BM_ecole_bilan)->Unit(benchmark::kMillisecond);

void BM_ligne_de_fin_d_exercice(benchmark::State& etat) {
  const DossierTemporaire dossier;
  FileAttenteResultats file("classe", dossier.chemin(), "Jo (PC).csv", ajouter_et_synchroniser);
  std::filesystem::create_directory(dossier.chemin() / "classe");
  int x = 0;
  for (auto _ : etat) {
    if (file.ajouter(ligne_csv(ligne(1, ++x))).echec) etat.SkipWithError("écriture refusée");
  }
  etat.SetItemsProcessed(etat.iterations());
}
BENCHMARK(BM_ligne_de_fin_d_exercice)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
