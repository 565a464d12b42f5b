// The results of a class: what the teacher's view pays to read and sum up
// 40 students x 200 exercises (it does so at every refresh), and what an
// exercise end pays for its line: made, appended and synced to the disk (a
// slow share multiplies the sync; run with TMPDIR on one to see it).
#include <benchmark/benchmark.h>

#include <string>

#include "model/resultats.h"
#include "platform/ajout.h"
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
