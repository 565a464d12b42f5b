// Start-up of the exercise model: the settings file "devireda.INI" and the
// topology that follows from it.
#pragma once

#include <cstddef>

#include "global.h"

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
// passes the current directory).
bool initialiser_modele(Global& g, const std::string& repertoire);
