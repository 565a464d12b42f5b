#include "cles_dialogues.h"

// The dialogs' state is a group of ~/.config/QtProject.conf: no key above
// it to make or to remove.
ClesDesDialogues cles_des_dialogues() {
  return {};
}

void retirer_cles_faites(const ClesDesDialogues&) {}
