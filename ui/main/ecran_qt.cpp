/*
 * `EcranQt` turns the model's `std::string` texts into `QString` with `vers_qt` and passes them
 * on: labels and drawing go to the view, warnings and errors to `Dialogues`.
 */
#include "ecran_qt.h"

#include "ui/texte.h"

void EcranQt::afficher_cumul(const std::string& libelle) {
  vue_.afficher_cumul(vers_qt(libelle));
}

void EcranQt::avertissement(const std::string& message) {
  dialogues_.message(Dialogues::Genre::avertissement, vers_qt(message));
}

void EcranQt::erreur(const std::string& message) {
  dialogues_.message(Dialogues::Genre::erreur, vers_qt(message));
}

void EcranQt::numero_exercice(const std::string& texte) {
  vue_.numero_exercice(vers_qt(texte));
}

void EcranQt::tracer_segment(int reseau) {
  // Always red. The main window treats any colour other than black as a frame leaving its station.
  vue_.tracer_reseau(reseau, QColor(255, 0, 0));
}
