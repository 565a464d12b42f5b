/*
 * Tells from the environment whether a display exists, and writes terminal text as plain bytes.
 */
#include <cstdlib>

#include "console.h"

bool affichage_disponible() {
  const auto nomme = [](const char* variable) {
    const char* valeur = std::getenv(variable);
    // A variable that is set but empty counts as absent.
    return valeur != nullptr && *valeur != '\0';
  };
  return nomme("DISPLAY") || nomme("WAYLAND_DISPLAY") || nomme("QT_QPA_PLATFORM");
}

void ecrire_console(std::FILE* flux, std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), flux);
  std::fflush(flux);
}
