// A teacher's check of a class folder before class, without a window:
// `qv_routage_ip --verifier` prints, in French, what the program will do with
// the folder. It runs start-up itself (the same `initialiser_modele` and the
// same reading of the exercise file), so every verdict is the program's own;
// besides, it names what the program reads otherwise than written (unknown
// sections and keys, class letters, MAC addresses, answer-key values...).
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Exit status of the check.
enum StatutVerification : int {
  verification_bonne = 0,      // everything is used as written
  verification_a_revoir = 1,   // some point to review: a setting or a line the
                               // program ignores or takes otherwise than
                               // written, no exercise file or none in it
  verification_bloquante = 2,  // the program will not start: no settings file,
                               // or "FIN" before any exercise
};

// Writes the report on `repertoire` (the class folder, as the program would
// be started in it) to `sortie` in UTF-8, and returns the exit status.
// A file given for the folder is taken for its folder (the settings file
// itself, given by mistake). The report ends with a one-line verdict that
// names the folder.
int verifier_dossier(const std::string& repertoire, std::ostream& sortie);

// Several class folders in one call: each one's report in turn, then a
// total. The exit status is the gravest of them.
int verifier_dossiers(const std::vector<std::string>& repertoires, std::ostream& sortie);
