/*
 * Passes the model's warnings and errors, as Qt text, to the dialogs as boxes of the matching
 * genre.
 */
#include "ecran_essai.h"

#include "ui/texte.h"

void EcranVersDialogues::avertissement(const std::string& message) {
  dialogues_.message(Dialogues::Genre::avertissement, vers_qt(message));
}

void EcranVersDialogues::erreur(const std::string& message) {
  dialogues_.message(Dialogues::Genre::erreur, vers_qt(message));
}
