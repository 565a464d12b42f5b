// The keys above the state that Qt's file dialogs keep for every Qt program
// of the account. On Windows, where that state lies in the registry
// (HKCU\Software\QtProject\OrganizationDefaults\FileDialog), a dialog
// that finds no such keys makes them; on Linux the state is one group of a
// settings file and nothing lies above it.
#pragma once

struct ClesDesDialogues {
  bool organisation = true;  // Software\QtProject
  bool defauts = true;       // Software\QtProject\OrganizationDefaults
};

// The keys there now. Looked at from above, and never through a settings
// object of Qt's organisation, which would make its key.
ClesDesDialogues cles_des_dialogues();

// Removes, with all they hold, the keys that were not there in `avant`.
void retirer_cles_faites(const ClesDesDialogues& avant);
