/*
 * Linux adds no font here: the toolkit loads the file itself.
 */
#include "polices.h"

bool ajouter_police_du_programme(const std::filesystem::path&) {
  return false;
}
