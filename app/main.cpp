// QV routage IP: a teaching program for IP routing.
#include <filesystem>
#include <string>
#include <vector>

#include "model/global.h"
#include "model/verification.h"
#include "plateforme/console.h"
#include "plateforme/fichiers.h"
#include "plateforme/verrou.h"
#include "ui/dialogues.h"
#include "ui/garde.h"
#include "ui/main/demarrage.h"

int main(int argc, char** argv) {
  // The teacher's options (--verifier, --help) need no window nor display.
  std::error_code sans_dossier;
  const auto courant = std::filesystem::current_path(sans_dossier);
  const std::vector<std::string> arguments = arguments_utf8(argc, argv);
  SortieConsole sortie(stdout), erreurs(stderr);
  if (const auto statut = traiter_options(
          {arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end()},
          sans_dossier ? std::string() : texte_du_chemin(courant), sortie, erreurs)) {
    return *statut;
  }

  // One lock per executable name, held for the whole run. A second copy
  // finds it taken and runs normally all the same.
  const VerrouInstance verrou(VerrouInstance::nom_pour(chemin_de_l_executable(argc, argv)));

  // A fault that escapes a handler abandons the exercise, not the program.
  ApplicationGardee application(argc, argv);
  preparer_application(application);

  Global global;
  DialoguesQt dialogues;
  Application programme(global, dialogues);
  if (!programme.demarree()) return 1;
  application.garder(&dialogues, [&programme] { programme.abandonner_exercice(); });
  programme.montrer();
  return application.exec();
}
