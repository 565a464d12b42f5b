#include <windows.h>

#include "compte.h"
#include "utf16_windows.h"

std::string nom_du_compte() {
  // UNLEN (256) characters and the final null.
  wchar_t nom[257];
  DWORD taille = 257;
  if (!GetUserNameW(nom, &taille) || taille == 0) return {};
  return en_utf8(std::wstring_view(nom, taille - 1));
}
