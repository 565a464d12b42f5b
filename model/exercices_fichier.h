// The teacher's exercise file "routexos.qv": up to twenty exercises, one a
// line, and an optional "FIN" line that closes the series.
#pragma once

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
