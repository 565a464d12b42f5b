// What every fuzz target checks on the model after a reading: a broken
// promise stops the run with a message, so that the fuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/global.h"

[[noreturn]] inline void echec(const char* quoi, std::string_view detail = {}) {
  std::fprintf(stderr, "*** %s [%.*s]\n", quoi, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void exiger(bool condition, const char* quoi, std::string_view detail = {}) {
  if (!condition) echec(quoi, detail);
}

// An exercise that a series can play: two different hosts 1..4 and a
// question code the file can give (1..8).
inline void verifier_exercice(const exercice& ex) {
  exiger(ex.source >= 1 && ex.source <= 4, "source hors de 1..4");
  exiger(ex.destination >= 1 && ex.destination <= 4, "destination hors de 1..4");
  exiger(ex.source != ex.destination, "exercice d'un hote vers lui-meme");
  exiger(ex.question >= 1 && ex.question <= 8, "code de question hors de 1..8");
}

// The list of a series: at most twenty exercises, each playable, the slots
// after the last one untouched; the current exercise not started.
inline void verifier_liste(const Global& g) {
  exiger(g.nb_exercices <= 20, "plus de vingt exercices");
  for (int i = 1; i <= 20; ++i) {
    if (i <= g.nb_exercices) {
      verifier_exercice(g.liste_exercices[i]);
    } else {
      exiger(g.liste_exercices[i] == exercice{}, "case de liste ecrite au-dela du compte");
    }
  }
  exiger(g.exercice_courant == 0, "exercice courant avant le premier");
}
