/*
 * Builds the guide's path from the executable's folder, then normalises it lexically so ".." is
 * removed without touching the disk.
 */
#include "guide.h"

std::filesystem::path guide_du_programme(const std::filesystem::path& dossier_programme) {
  return (dossier_programme / ".." / "share" / "doc" / "qv-routage-ip" / "guide-enseignant.html")
      .lexically_normal();
}

std::string ligne_de_documentation() {
  return "Le manuel : man qv_routage_ip.\n";
}
