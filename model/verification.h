// A teacher's check of a class folder before class, without a window:
// `qv_routage_ip --verifier` prints, in French, what the program will do with
// the folder. It runs start-up itself (the same `initialiser_modele` and the
// same reading of the exercise file), so every verdict is the program's own.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Exit status of the check.
enum StatutVerification : int {
  verification_bonne = 0,      // every line of the exercise file is used as written
  verification_a_revoir = 1,   // some line ignored, never read or suspicious; or
                               // the exercise file cannot be read
  verification_bloquante = 2,  // the program will not start: no settings file,
                               // or "FIN" before any exercise
};

// Writes the report on `repertoire` (the class folder, as the program would
// be started in it) to `sortie` in UTF-8, and returns the exit status.
int verifier_dossier(const std::string& repertoire, std::ostream& sortie);

// The program's own options, before any window: "--verifier [dossier]"
// (the working directory when no folder is given) and "--help". Returns the
// exit status when an option was handled, nothing when the program should
// start its windows (no option of ours; Qt's own options are left to Qt).
// `repertoire_courant` is the working directory.
std::optional<int> traiter_options(const std::vector<std::string>& arguments,
                                   const std::string& repertoire_courant, std::ostream& sortie,
                                   std::ostream& erreurs);
