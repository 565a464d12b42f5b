/*
 * Writes UTF-8 bytes to a C stream unchanged and flushes at once.
 */
#include "console.h"

void ecrire_console(std::FILE* flux, std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), flux);
  std::fflush(flux);
}
