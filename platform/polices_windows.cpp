/*
 * Registers the font for this process only; AddFontResourceExW returns fonts added, zero meaning
 * failure.
 */
#include <windows.h>

#include "polices.h"

bool ajouter_police_du_programme(const std::filesystem::path& fichier) {
  return AddFontResourceExW(fichier.c_str(), FR_PRIVATE, nullptr) > 0;
}
