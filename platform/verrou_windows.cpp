#include <windows.h>

#include <string>

#include "utf16_windows.h"
#include "verrou.h"

namespace {

// A named mutex of the user's session ("Local\"): two users of one machine
// never share it. The name holds no '\' (the system would read a namespace
// in it), is cut to what the system accepts, and is folded to small letters,
// since "QV.EXE" and "qv.exe" name the same file on Windows.
std::wstring nom_du_mutex(const std::string& nom) {
  std::wstring fichier = en_utf16(nom).substr(0, 200);
  for (wchar_t& c : fichier) {
    if (c == L'\\' || c == L'\0') c = L'_';
  }
  if (!fichier.empty()) CharLowerBuffW(fichier.data(), static_cast<DWORD>(fichier.size()));
  return L"Local\\QV_routage_IP.verrou." + fichier;
}

}  // namespace

VerrouInstance::VerrouInstance(const std::string& nom) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, nom_du_mutex(nom).c_str());
  if (mutex == nullptr) {
    // Another object of that name, or no right to it: taken when the
    // system says so; else no lock to be had, and the program runs as if
    // alone.
    deja_pris_ = GetLastError() == ERROR_ACCESS_DENIED;
    return;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    deja_pris_ = true;
    CloseHandle(mutex);
    return;
  }
  poignee_ = reinterpret_cast<std::intptr_t>(mutex);
}

VerrouInstance::~VerrouInstance() {
  if (poignee_ != -1) CloseHandle(reinterpret_cast<HANDLE>(poignee_));
}
