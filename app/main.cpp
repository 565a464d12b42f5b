// QV routage IP: a teaching program for IP routing.
#include "model/global.h"
#include "plateforme/verrou.h"
#include "ui/dialogues.h"
#include "ui/garde.h"
#include "ui/main/demarrage.h"

int main(int argc, char** argv) {
  // One lock per executable name, held for the whole run. A second copy
  // finds it taken and runs normally all the same.
  const VerrouInstance verrou(VerrouInstance::nom_pour(argc > 0 ? argv[0] : ""));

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
