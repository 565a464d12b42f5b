// QV routage IP: a teaching program for IP routing.
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "model/erreurs.h"
#include "model/global.h"
#include "model/options.h"
#include "platform/console.h"
#include "platform/fichiers.h"
#include "platform/verrou.h"
#include "ui/application.h"
#include "ui/dialogues.h"
#include "ui/garde.h"
#include "ui/main/aide.h"
#include "ui/main/demarrage.h"
#include "ui/results/fenetre_resultats.h"
#include "ui/texte.h"

int main(int argc, char** argv) {
  // The command line is read before anything else: the teacher's options,
  // and mistakes in it, need no window nor display.
  std::error_code sans_dossier;
  const auto chemin_courant = std::filesystem::current_path(sans_dossier);
  const std::string courant = sans_dossier ? std::string() : texte_du_chemin(chemin_courant);
  const std::vector<std::string> arguments = arguments_utf8(argc, argv);
  SortieConsole sortie(stdout), erreurs(stderr);
  const Options options =
      lire_options({arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end()}, courant);
  if (const auto statut = traiter_options(options, QV_VERSION, courant, sortie, erreurs)) {
    return *statut;
  }
  if (options.action == Options::Action::resultats) {
    // The teacher's view of the class's results: its own window (or text),
    // not held back by the students' single-instance lock.
    return lancer_resultats(argc, argv, options.dossier, options.texte);
  }

  // One lock per executable name, held for the whole run. A second copy
  // finds it taken and runs normally all the same.
  const VerrouInstance verrou(VerrouInstance::nom_pour(chemin_de_l_executable(argc, argv)));

  // A fault that escapes a handler abandons the exercise, not the program.
  ApplicationGardee application(argc, argv);
  preparer_application(application);
#ifdef QV_GUIDE_CONSTRUIT
  // A developer's build: F1 also finds the guide made in the build folder.
  ajouter_emplacement_guide(QStringLiteral(QV_GUIDE_CONSTRUIT));
#endif

  Global global;
  DialoguesQt dialogues;
  // A box says the error count as it stands, so that a screen reader's
  // user hears the new total with the error that made it.
  dialogues.decrire_messages([&global] { return vers_qt(libelle_erreurs(global.cumul_erreurs)); });
  Application programme(global, dialogues);
  if (!programme.demarree()) return 1;
  application.garder(&dialogues, [&programme] { programme.abandonner_exercice(); });
  programme.montrer();
  // The demonstration starts once the main window is on screen.
  if (options.demonstration) {
    QTimer::singleShot(0, &programme.principale(),
                       [&programme] { programme.principale().montrer_demonstration(); });
  }
  return application.exec();
}
