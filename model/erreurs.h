// Error accounting: one running total of the student's wrong answers,
// shown in red in the main window as "Cumul erreurs = " and the count.
#pragma once

#include <cstdint>
#include <string>

#include "global.h"

// "Cumul erreurs = " followed by `cumul` in decimal.
std::string libelle_erreurs(std::uint16_t cumul);

// Refreshes the main window's label from `cumul_erreurs`.
void afficher_erreurs(Global& g);

// Counts one error at `etape`, refreshes the label, then shows `message` in
// a warning box and returns once it is dismissed.
void compter_erreur(Global& g, EtapeExercice etape, const std::string& message);

// Adds `n` errors at `etape`: to `cumul_erreurs`, stopping at 65535, and to
// the exercise's count of that step; shows nothing.
void ajouter_erreurs(Global& g, EtapeExercice etape, unsigned n);
