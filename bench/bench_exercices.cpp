// Whole exercises at the model level: a random exercise drawn by the
// program's own generator, then played correctly through every station on
// its path (source host, routers, destination host). Reports the time per
// exercise.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "model/generation.h"
#include "model/topologie_essai.h"

namespace {

void BM_exercice_complet(benchmark::State& etat) {
  Global g;
  topologie_par_defaut(g);
  g.suite_aleatoire = true;  // random exercises without end
  for (auto _ : etat) {
    nouvel_exercice(g);
    if (!jouer_exercice(g)) throw std::logic_error("exercice refuse");
    benchmark::DoNotOptimize(g.cumul_erreurs);
  }
  etat.SetItemsProcessed(etat.iterations());
}
BENCHMARK(BM_exercice_complet);

// The longest path only (Host 1 to Host 4, two routers), listed exercises.
void BM_exercice_deux_routeurs(benchmark::State& etat) {
  Global g;
  topologie_par_defaut(g);
  g.nb_exercices = 20;
  for (int i = 1; i <= 20; ++i) g.liste_exercices[i] = {1, 4, 3};
  for (auto _ : etat) {
    g.exercice_courant = 0;
    nouvel_exercice(g);
    if (!jouer_exercice(g)) throw std::logic_error("exercice refuse");
    benchmark::DoNotOptimize(g.cumul_erreurs);
  }
  etat.SetItemsProcessed(etat.iterations());
}
BENCHMARK(BM_exercice_deux_routeurs);

}  // namespace

BENCHMARK_MAIN();
