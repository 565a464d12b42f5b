// The lines that could not reach the class's results folder when the
// program ended wait in a small reserve of the student's account (a folder
// of the user's data), one file per results file, and go to the class
// folder at the next start that reaches it: in order, never twice.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "resultats.h"

// Adds `lignes` (CSV lines, in order) meant for the results file `fichier`
// to the reserve `reserve`, which is made when missing; after what the
// reserve already holds for that file. Empty when done; a French phrase
// saying why otherwise.
std::string garder_dans_la_reserve(const std::filesystem::path& reserve,
                                   const std::filesystem::path& fichier,
                                   const std::vector<std::string>& lignes);

// Writes what the reserve holds to each results file whose folder can be
// reached now, all its lines in one append (after the header when the file
// is new), and forgets them. Lines that their file already holds (written
// by an earlier start that stopped before it could forget them) are not
// written again. What cannot be written stays for the next time. Returns
// whether lines were written.
bool vider_la_reserve(const std::filesystem::path& reserve, const AjoutFichier& ajout);
