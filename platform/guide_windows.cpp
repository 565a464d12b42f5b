#include "fichiers.h"
#include "guide.h"

std::filesystem::path guide_du_programme(const std::filesystem::path& dossier_programme) {
  return dossier_programme / "documentation" / "guide-enseignant.html";
}

std::string ligne_de_documentation() {
  // No manual page on Windows: the guide that came with this program.
  const std::filesystem::path programme = chemin_utf8(chemin_de_l_executable(0, nullptr));
  return "Le guide de l'enseignant : " +
         texte_du_chemin(guide_du_programme(programme.parent_path())) +
         " (touche F1 dans la fenêtre principale).\n";
}
