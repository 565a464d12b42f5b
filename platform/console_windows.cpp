#include <io.h>
#include <windows.h>

#include "console.h"
#include "utf16_windows.h"

bool affichage_disponible() {
  return true;
}

void ecrire_console(std::FILE* flux, std::string_view utf8) {
  std::fflush(flux);
  const int descripteur = _fileno(flux);
  const auto poignee =
      descripteur >= 0 ? reinterpret_cast<HANDLE>(_get_osfhandle(descripteur)) : nullptr;
  DWORD mode = 0;
  if (poignee != nullptr && poignee != INVALID_HANDLE_VALUE && GetConsoleMode(poignee, &mode)) {
    // A console: UTF-16, which it shows whatever its code page.
    const std::wstring texte = en_utf16(utf8);
    std::size_t fait = 0;
    while (fait < texte.size()) {
      const auto morceau = static_cast<DWORD>(std::min<std::size_t>(texte.size() - fait, 8192));
      DWORD ecrits = 0;
      if (!WriteConsoleW(poignee, texte.data() + fait, morceau, &ecrits, nullptr) || ecrits == 0)
        return;
      fait += ecrits;
    }
    return;
  }
  // A file or a pipe: UTF-8 bytes, as on Linux.
  std::fwrite(utf8.data(), 1, utf8.size(), flux);
  std::fflush(flux);
}
