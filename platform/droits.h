// What the other accounts of the computer (the students') may do with a
// file or a folder, as its permissions say: the teacher who checks a class
// folder runs under an account that may read what no student can.
// Linux: the mode bits of the group and of the others (a right the others
// lack but the group has is granted to the group's members only).
// Windows: the folder's access list for the Users group (with Authenticated
// Users and Everyone, which hold every student account too).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct DroitsEleves {
  bool lire = false;       // a file read, a folder's names listed
  bool traverser = false;  // a folder entered (for a file: as `lire`)
  bool ecrire = false;     // a folder: files created in it
  // Linux: the rights above come through the entry's group alone, whose
  // name is `groupe` (the students' accounts must be in it).
  bool par_le_groupe = false;
  std::string groupe;
  // A folder where each account may remove or rename only its own files
  // (the sticky bit on Linux).
  bool restreint = false;
  // The permissions as the system writes them, for the report
  // ("rwxr-x--- prof:prof", "Utilisateurs : lecture").
  std::string description;
};

// Nothing when the system cannot tell (the entry is missing, or its
// permissions cannot be read).
std::optional<DroitsEleves> droits_des_eleves(const std::filesystem::path& chemin);

// Whether the program runs as root (Linux) or as an administrator
// (Windows): such an account reads and writes where students cannot.
bool compte_administrateur();

// The command that gives students what they lack on `chemin`, for the
// teacher to type (a shell command on Linux, icacls on Windows): reading
// a file, reading and entering a folder, or entering it only (a folder on
// the way), or creating files in it (the results folder).
enum class DroitVoulu { lire_fichier, lire_dossier, traverser_dossier, ecrire_dossier };
std::string commande_pour_donner(const std::filesystem::path& chemin, DroitVoulu droit);
