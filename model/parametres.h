// Start-up of the exercise model: the settings file "devireda.INI" and the
// topology that follows from it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exercices_fichier.h"
#include "global.h"

class FichierIni;

// Names in the settings file.
constexpr std::string_view section_parametres = "parametres";
constexpr std::string_view section_mac = "adresses MAC";
constexpr std::string_view cle_questions = "questions";
constexpr std::string_view cle_corrige = "corrige";
constexpr std::string_view cle_explications = "explications";
constexpr std::string_view cle_resultats = "resultats";
constexpr std::string_view cle_nom = "nom";

// A MAC address value read from the settings keeps at most its first 254
// characters (a real one has 17). The MAC check value sums the character
// codes of every field of a frame, and the sums stay within 32 bits only
// while no field reaches 255 characters; this is where such a field could
// come from outside (a longer value would also stretch the ARP grids).
constexpr std::size_t longueur_max_mac = 254;

// Runs once, when the main window is created. Looks for the settings file
// in the working directory, reads it, reads the exercise file when the
// settings name its directory, and builds the whole topology.
// Returns false when the program must end at once: the settings file is
// missing (its message has been shown through the screen), or the exercise
// file has a "FIN" line before any exercise.
bool initialiser_modele(Global& g);

// The same, with the working directory given (tests, and the program which
// passes the current directory). `observateur`, when given, is told what
// became of each line of the exercise file (a teacher's check).
bool initialiser_modele(Global& g, const std::string& repertoire,
                        const ObservateurLignes& observateur = {});

// The settings file "devireda.INI" of `repertoire`, as start-up finds it.
std::optional<std::filesystem::path> chercher_reglages(const std::string& repertoire);

// The letter that decides the class of network `reseau` (1..3): the first
// character of its setting, blanks skipped, upper-cased; the network's usual
// class when the key is absent or empty. 'A' and 'B' choose those classes
// (networks 1 and 2 cannot be class A: they stay class C); any other gives
// class C.
char lettre_classe(const FichierIni& ini, int reseau);

// The sections of "devireda.INI" and their keys, as the documents name
// them, for a teacher's check that names what the program does not read.
// Besides the keys start-up reads, [parametres] holds those of the class
// results: "resultats" (a folder) and "nom" ("demander").
struct SectionConnue {
  std::string_view nom;
  std::vector<std::string> cles;
};
const std::vector<SectionConnue>& sections_connues();
