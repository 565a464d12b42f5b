#include "verrou.h"

#include <filesystem>

#include "fichiers.h"

std::string VerrouInstance::nom_pour(const std::string& chemin_executable) {
  // The file name as the platform splits paths ('\' and drive letters too
  // on Windows).
  return texte_du_chemin(chemin_utf8(chemin_executable).filename());
}
