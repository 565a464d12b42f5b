// The teacher's exercise file "routexos.qv": up to twenty exercises, one a
// line, and an optional "FIN" line that closes the series.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "global.h"

// One line of the file read as an exercise, or nothing when the line is not
// a valid exercise line (the caller tests "FIN" first).
std::optional<exercice> lire_ligne_exercice(const std::string& ligne);

// Reads the file in `repertoire_questions` into `liste_exercices`,
// `nb_exercices` and `suite_aleatoire`. Returns false when the program must
// end ("FIN" before any exercise); its message has been shown.
bool lire_exercices(Global& g);

// The same, with the working directory as the file system knows it (a
// relative `repertoire_questions` starts there); the one above takes it
// from `repertoire_programme`.
bool lire_exercices(Global& g, const std::filesystem::path& repertoire_travail);

// The reading itself, from a file already open (`nullptr`: it could not be
// opened). Shows the messages and returns as `lire_exercices` does.
bool lire_exercices_depuis(Global& g, std::FILE* fichier);
