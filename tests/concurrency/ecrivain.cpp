// A student's program reduced to its results: appends `n` lines to its
// results file in `dossier`, one per "exercise", as the program does at each
// exercise end (the lines that fail wait and go with the next ones).
//   ecrivain_resultats DOSSIER ELEVE N PAUSE_MS [LIMITE_OCTETS | session]
// With LIMITE_OCTETS the process may not make a file larger than that (a
// disk that fills up, even for root). Prints the lines still waiting.
// With "session", an exercise is then in progress until the session ends
// (SIGTERM, SIGHUP, SIGINT): its « abandonné » line is written, and the
// process ends as the signal would have ended it, as the program does.
#include <poll.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "model/resultats.h"
#include "platform/ajout.h"
#include "platform/fin_de_session.h"

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage : ecrivain_resultats DOSSIER ELEVE N PAUSE_MS [LIMITE_OCTETS]\n";
    return 2;
  }
  const std::string eleve = argv[2];
  const int n = std::atoi(argv[3]);
  const int pause_ms = std::atoi(argv[4]);
  const bool session = argc > 5 && std::string(argv[5]) == "session";
  const int fin_de_session = session ? surveiller_fin_de_session() : -1;
  if (argc > 5 && !session) {
    const rlim_t limite = std::strtoull(argv[5], nullptr, 10);
    const rlimit borne{limite, limite};
    setrlimit(RLIMIT_FSIZE, &borne);
    std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
  }
  FileAttenteResultats file(argv[1], ".", nom_fichier_resultats(eleve, "poste"),
                            ajouter_et_synchroniser);
  LigneResultat ligne;
  ligne.horodatage = "2026-03-02T14:05:09+01:00";
  ligne.eleve = eleve;
  ligne.poste = "poste";
  ligne.question = "Ping 010.105.074.144; \"guillemets\"";
  ligne.issue = Issue::reussi;
  ligne.version = "essai";
  for (int i = 1; i <= n; ++i) {
    ligne.exercice = static_cast<std::uint32_t>(i);
    ligne.erreurs[0] = static_cast<std::uint32_t>(i % 7);
    ligne.total = ligne.erreurs[0];
    file.ajouter(ligne_csv(ligne));
    if (pause_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
  }
  if (session) {
    ligne.exercice = static_cast<std::uint32_t>(n + 1);
    ligne.issue = Issue::abandonne;
    pollfd attente{fin_de_session, POLLIN, 0};
    while (poll(&attente, 1, -1) < 1) {
    }
    const int signal = signal_de_fin_recu(fin_de_session);
    file.ajouter(ligne_csv(ligne));
    finir_comme(signal);
  }
  std::cout << file.en_attente() << "\n";
  return 0;
}
