// The random student over any length: `hasard <gestures> [seed]`. Without a
// seed, seeds 1, 2, 3 ... each play up to a few thousand gestures until the
// total is reached. Prints the failing seed and gesture, and exits with 1,
// at the first fault; a crash prints the gesture under way.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/hasard.h"

namespace {

void signaler(int numero) {
  const char* debut = "\nplantage pendant : ";
  ssize_t ignore = write(STDERR_FILENO, debut, std::strlen(debut));
  ignore = write(STDERR_FILENO, geste_en_cours(), std::strlen(geste_en_cours()));
  ignore = write(STDERR_FILENO, "\n", 1);
  (void)ignore;
  std::signal(numero, SIG_DFL);
  std::raise(numero);
}

long nombre(const char* texte) {
  char* fin = nullptr;
  const long n = std::strtol(texte, &fin, 10);
  if (fin == texte || *fin != '\0' || n < 0) {
    std::fprintf(stderr, "nombre attendu : %s\n", texte);
    std::exit(2);
  }
  return n;
}

// The offscreen platform says so at every raise and popup; nothing to learn.
void messages(QtMsgType type, const QMessageLogContext&, const QString& texte) {
  if (texte.startsWith(QStringLiteral("This plugin does not support"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(texte));
  if (type == QtFatalMsg) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage : %s <gestes> [graine]\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef SIGBUS
  for (int numero : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(numero, signaler);
#else  // Windows has no SIGBUS
  for (int numero : {SIGSEGV, SIGABRT, SIGFPE}) std::signal(numero, signaler);
#endif
  qInstallMessageHandler(messages);
  QApplication application(argc, argv);
  QLocale::setDefault(QLocale::c());

  const long total = nombre(argv[1]);
  const bool une_graine = argc == 3;
  constexpr long par_graine = 3000;
  QElapsedTimer chrono;
  chrono.start();
  long faits = 0, exercices = 0, receptions = 0, emissions = 0, graines = 0;
  std::uint64_t graine = une_graine ? static_cast<std::uint64_t>(nombre(argv[2])) : 1;
  while (faits < total) {
    const long longueur = une_graine ? total : std::min(par_graine, total - faits);
    const DepartHasard depart = depart_pour_graine(graine);
    const ResultatHasard r = jouer_au_hasard(graine, longueur, depart, true);
    faits += r.actions;
    exercices += r.exercices_termines;
    receptions += r.receptions_routeur;
    emissions += r.emissions_routeur;
    ++graines;
    if (!r.reussi) {
      std::fprintf(stderr, "ECHEC\n%s\n", qPrintable(r.echec));
      std::fprintf(stderr, "pour rejouer : scripts/hasard.sh %ld %llu\n", r.actions,
                   static_cast<unsigned long long>(graine));
      return 1;
    }
    std::printf(
        "graine %llu : %ld gestes, %ld exercices terminés, %ld réceptions et %ld "
        "émissions aux routeurs, cumul %u, compteur %u\n",
        static_cast<unsigned long long>(graine), r.actions, r.exercices_termines,
        r.receptions_routeur, r.emissions_routeur, r.cumul_erreurs, r.compteur_exercices);
    std::fflush(stdout);
    if (une_graine) break;
    ++graine;
  }
  std::printf(
      "TOTAL : %ld gestes, %ld graines, %ld exercices terminés, %ld réceptions et %ld "
      "émissions aux routeurs, en %.1f s\n",
      faits, graines, exercices, receptions, emissions, chrono.elapsed() / 1000.0);
  return 0;
}
