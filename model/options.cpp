/*
 * Turns the command line into an `Options` value and carries out the actions that need no window.
 * `lire_options` walks the arguments once. It returns at once for help or version, takes the
 * folders of `--verifier` or `--resultats` as absolute paths, skips Qt's own options and rejects
 * anything else, then checks how the options combine. `traiter_options` then prints the help or
 * the version, runs the folder check or reports the error, returning the exit code. It returns
 * nothing when the windows must open.
 */
#include "options.h"

#include <array>
#include <filesystem>

#include "parametres.h"
#include "platform/fichiers.h"
#include "platform/guide.h"
#include "platform/ini.h"
#include "platform/texte_1252.h"
#include "platform/textes.h"
#include "resultats.h"
#include "verification.h"

namespace {

// The short form, printed under the message of an incorrect command line.
constexpr std::string_view usage =
    "Usage : qv_routage_ip [--verifier [DOSSIER...]] [--resultats [DOSSIER] [--texte]]\n"
    "                      [--demonstration] [--help] [--version]\n";

constexpr std::string_view aide =
    "Usage : qv_routage_ip [--verifier [DOSSIER...]] [--resultats [DOSSIER] [--texte]]\n"
    "                      [--demonstration] [--help] [--version]\n"
    "\n"
    "Programme d'enseignement du routage IP. Sans option, il ouvre sa fenêtre\n"
    "principale et lit ses réglages devireda.INI dans le dossier de travail.\n"
    "\n"
    "Options :\n"
    "  --verifier [DOSSIER...], --verifier=DOSSIER\n"
    "        vérifie le dossier d'une classe (par défaut le dossier de travail)\n"
    "        sans ouvrir de fenêtre : réglages (lignes ignorées, sections et\n"
    "        clés inconnues, valeurs prises autrement qu'écrites), adresses des\n"
    "        stations, fichier d'exercices ligne par ligne, série que les élèves\n"
    "        auront, dossier des résultats et droits des comptes des élèves.\n"
    "        Plusieurs dossiers : un rapport par dossier, puis un total.\n"
    "        Code de sortie : 0 tout est utilisé tel qu'écrit ; 1 des points à\n"
    "        revoir (chacun nommé) ; 2 le programme ne démarrera pas (pas de\n"
    "        devireda.INI, ou FIN avant tout exercice) ; pour plusieurs\n"
    "        dossiers, le plus grave.\n"
    "  --resultats [DOSSIER], --resultats=DOSSIER\n"
    "        ouvre la fenêtre des résultats de la classe enregistrés dans le\n"
    "        dossier (par défaut celui que nomme la clé resultats).\n"
    "  --texte\n"
    "        avec --resultats : écrit le résumé des résultats au lieu d'ouvrir\n"
    "        la fenêtre. Code de sortie : 0 tous les fichiers lus ; 1 des lignes\n"
    "        illisibles, chacune nommée ; 2 aucun résultat dans le dossier.\n"
    "  --demonstration\n"
    "        ouvre les fenêtres et joue un exercice étape par étape, chaque\n"
    "        étape avec sa raison dans un panneau (flèche droite : étape\n"
    "        suivante ; flèche gauche : précédente) ; rien n'est compté ni\n"
    "        enregistré. Avec corrige=1, le menu « Démonstration » fait de même.\n"
    "  -h, --help\n"
    "        affiche cette aide.\n"
    "  --version\n"
    "        affiche le nom et la version du programme.\n"
    "\n"
    "Code de sortie 3 : options incorrectes (le message dit laquelle).\n";

// Qt's own options, left to Qt when the windows start: those followed by a
// value, then those without one. Qt takes them with one dash or two.
constexpr std::array<std::string_view, 15> options_qt_avec_valeur = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowtitle",
    "title",
    "qwindowicon",
    "icon",
    "session",
    "display",
    "name",
    "style",
    "stylesheet",
};
// Qt options that take no value, so the next argument is never skipped for them.
constexpr std::array<std::string_view, 7> options_qt_seules = {
    "reverse", "widgetcount", "nograb", "dograb", "sync", "testability", "qmljsdebugger",
};

// The name of an option without its dashes and without "=value".
std::string_view nom_option(std::string_view argument) {
  // The caller makes sure the argument starts with a dash: "--geometry=800x600" gives "geometry",
  // and "-style" gives "style".
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  return argument.substr(0, argument.find('='));
}

template <std::size_t N>
bool parmi(const std::array<std::string_view, N>& noms, std::string_view nom) {
  for (const std::string_view n : noms) {
    if (n == nom) return true;
  }
  return false;
}

// Only the action and the message are set; every other field keeps its default.
Options incorrectes(std::string erreur) {
  Options o;
  o.action = Options::Action::incorrectes;
  o.erreur = std::move(erreur);
  return o;
}

// Both texts are UTF-8, and so is the result, whatever the system's own
// encoding of names.
std::string absolu(const std::string& dossier, const std::string& repertoire_courant) {
  const std::filesystem::path donne = chemin_utf8(dossier);
  if (est_partage_reseau(dossier)) return dossier;  // as written, never on drive C:
  std::error_code erreur;
  // A relative folder is joined to the working folder first. `weakly_canonical` then resolves "."
  // and ".." and the links of the parts that exist: "../classe" from "/home/prof/tp" gives
  // "/home/prof/classe".
  const auto complet = std::filesystem::weakly_canonical(
      donne.is_absolute() ? donne : chemin_utf8(repertoire_courant) / donne, erreur);
  // If the path cannot be resolved, the folder is kept as it was written.
  return erreur ? dossier : texte_du_chemin(complet);
}

// The results folder that `resultats=` names in the settings of
// `repertoire`, as the students' programs find it; nothing without settings
// or without the key.
std::optional<std::string> dossier_resultats_des_reglages(const std::string& repertoire) {
  const auto reglages = chercher_reglages(repertoire);
  if (!reglages) return std::nullopt;
  const auto ini = FichierIni::ouvrir(*reglages);
  if (!ini) return std::nullopt;
  // The settings file is Windows-1252, so the value is converted to UTF-8 like the other paths
  // here.
  const std::string dossier = cp1252_vers_utf8(ini->lire(section_parametres, cle_resultats, ""));
  // A key that is empty or holds only blanks and tabs counts as missing.
  if (dossier.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
  return texte_du_chemin(chemin_resultats(chemin_utf8(repertoire), dossier));
}

}  // namespace

Options lire_options(const std::vector<std::string>& arguments,
                     const std::string& repertoire_courant) {
  Options options;
  bool texte = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Help and version win over any later argument: "--help --inconnue" prints the help, while
    // "--inconnue --help" fails on the unknown option first.
    if (argument == "-h" || argument == "--help") {
      Options aide_seule;
      aide_seule.action = Options::Action::aide;
      return aide_seule;
    }
    if (argument == "--version") {
      Options version;
      version.action = Options::Action::version;
      return version;
    }
    // Only double-dash arguments are matched by name here, and `nom_option` cuts at '=', so
    // "--verifier=X" matches. "-verifier" goes on to the Qt test and is rejected as unknown.
    const std::string_view nom = argument.starts_with("--") ? nom_option(argument) : "";
    if (nom == "verifier" || nom == "resultats") {
      const auto action =
          nom == "verifier" ? Options::Action::verifier : Options::Action::resultats;
      // A second `--verifier` or `--resultats` is refused. The message says "given twice" when it
      // repeats the same option and "do not go together" when it mixes the two.
      if (options.action != Options::Action::fenetres) {
        return incorrectes(options.action == action
                               ? "--" + std::string(nom) + " est donnée deux fois"
                               : std::string("--verifier et --resultats ne vont pas ensemble"));
      }
      options.action = action;
      if (const auto egal = argument.find('='); egal != std::string::npos) {
        if (egal + 1 == argument.size()) {
          return incorrectes("--" + std::string(nom) + "= : il manque le dossier après " +
                             entre_guillemets("="));
        }
        options.dossier = absolu(argument.substr(egal + 1), repertoire_courant);
      } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-")) {
        options.dossier = absolu(arguments[++i], repertoire_courant);
      }
      // The first folder opens the list so that later bare arguments can join it for `--verifier`.
      if (options.dossier) options.dossiers.push_back(*options.dossier);
      continue;
    }
    if (argument == "--texte") {
      texte = true;
      continue;
    }
    if (argument == "--demonstration") {
      options.demonstration = true;
      continue;
    }
    // A lone "-" is not an option; it falls through as a bare argument. Qt options are accepted
    // with one dash or two.
    if (argument.starts_with("-") && argument.size() > 1) {
      const std::string_view qt = nom_option(argument);
      if (parmi(options_qt_seules, qt)) continue;
      if (parmi(options_qt_avec_valeur, qt)) {
        // Without '=' the value is the next argument and is skipped; if the option comes last, the
        // loop simply ends.
        if (argument.find('=') == std::string::npos) ++i;  // its value
        continue;
      }
      return incorrectes("option inconnue " + entre_guillemets(argument));
    }
    // --verifier checks every folder it is given.
    if (options.action == Options::Action::verifier && !options.dossiers.empty()) {
      options.dossiers.push_back(absolu(argument, repertoire_courant));
      continue;
    }
    // With a folder already given, the message says only one is allowed, as with "--resultats a
    // b".
    return incorrectes(options.dossier ? "un seul dossier, pas " + entre_guillemets(argument)
                                       : "argument inattendu " + entre_guillemets(argument));
  }
  // The combinations are checked after the loop, so the order of the options does not matter.
  if (texte && options.action != Options::Action::resultats) {
    return incorrectes("--texte ne va qu'avec --resultats");
  }
  if (options.demonstration && options.action != Options::Action::fenetres) {
    return incorrectes("--demonstration ne va pas avec --verifier ni --resultats");
  }
  options.texte = texte;
  // With no folder on the command line, `--resultats` takes the folder named by the `resultats`
  // key of the working folder's settings. It stays unset when there are no settings or no key.
  if (options.action == Options::Action::resultats && !options.dossier &&
      !repertoire_courant.empty()) {
    options.dossier = dossier_resultats_des_reglages(repertoire_courant);
  }
  return options;
}

std::optional<int> traiter_options(const Options& options, std::string_view version,
                                   const std::string& repertoire_courant, std::ostream& sortie,
                                   std::ostream& erreurs) {
  switch (options.action) {
    // The caller opens the windows for these two actions and handles `--texte` for `--resultats`.
    case Options::Action::fenetres:
    case Options::Action::resultats:
      return std::nullopt;
    case Options::Action::aide:
      sortie << aide << ligne_de_documentation();
      return 0;
    case Options::Action::version:
      sortie << "qv_routage_ip " << version << "\n";
      return 0;
    case Options::Action::verifier:
      // Without any folder, the working folder is checked.
      return verifier_dossiers(
          options.dossiers.empty() ? std::vector{repertoire_courant} : options.dossiers, sortie);
    case Options::Action::incorrectes:
      erreurs << "qv_routage_ip : " << options.erreur << "\n"
              << usage << "« qv_routage_ip --help » donne le détail des options.\n";
      return options_incorrectes;
  }
  // Reached only for a value outside the enumerators.
  return options_incorrectes;
}
