// The program's command line, read before any window or display is needed:
// the teacher's options, Qt's own (left to Qt), and mistakes.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct Options {
  enum class Action {
    fenetres,     // no option of ours: the windows start
    aide,         // --help, -h
    version,      // --version
    verifier,     // --verifier [DOSSIER...], --verifier=DOSSIER
    resultats,    // --resultats [DOSSIER] [--texte]
    incorrectes,  // `erreur` says why
  };
  Action action = Action::fenetres;
  // The folder given to --verifier or --resultats, made absolute from the
  // working directory; nothing when none is given. For --resultats without
  // a folder, the one that `resultats=` names in the settings of the
  // working directory, when they name one.
  std::optional<std::string> dossier;
  // Every folder given to --verifier, `dossier` first (several in one call).
  std::vector<std::string> dossiers;
  bool texte = false;  // --texte, with --resultats
  // --demonstration: the windows start with the demonstration of an
  // exercise, as the teacher's menu entry « Démonstration » starts it.
  bool demonstration = false;
  std::string erreur;  // one French line, for `incorrectes`
};

// Exit status of a command line that cannot be read.
constexpr int options_incorrectes = 3;

// Reads the arguments (without the program's name). `repertoire_courant`
// is the working directory.
Options lire_options(const std::vector<std::string>& arguments,
                     const std::string& repertoire_courant);

// Does what needs no window: the help and the version on `sortie`, the
// check of a folder (the working directory when none is given), a mistake
// with the usage on `erreurs`. Returns the exit status; nothing when the
// program goes on (its windows, or the class results that app/ shows).
std::optional<int> traiter_options(const Options& options, std::string_view version,
                                   const std::string& repertoire_courant, std::ostream& sortie,
                                   std::ostream& erreurs);
