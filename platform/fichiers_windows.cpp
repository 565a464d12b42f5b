/*
 * Windows side of the file helpers: every path crosses between UTF-8 and UTF-16 at the system
 * calls. Names are compared as NTFS compares them, and drive letters and UNC shares are read as
 * roots. Arguments and the executable's path come from the wide API. A file's identity is its
 * volume serial number and file index.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "fichiers.h"
#include "utf16_windows.h"

namespace fs = std::filesystem;

// The first call, with a null buffer, returns the length needed in UTF-16 units, and the second
// fills the buffer. Empty input returns early because a zero length is an error for the API.
std::wstring en_utf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int taille =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring large(static_cast<std::size_t>(taille), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), large.data(), taille);
  return large;
}

// Uses the same two-pass sizing as en_utf16, with the length now counted in bytes.
std::string en_utf8(std::wstring_view large) {
  if (large.empty()) return {};
  const int taille = WideCharToMultiByte(CP_UTF8, 0, large.data(), static_cast<int>(large.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(taille), '\0');
  WideCharToMultiByte(CP_UTF8, 0, large.data(), static_cast<int>(large.size()), utf8.data(), taille,
                      nullptr, nullptr);
  return utf8;
}

namespace {

bool est_separateur(char c) {
  return c == '\\' || c == '/';
}

bool est_lettre(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool noms_egaux_sans_casse(std::string_view a, std::string_view b) {
  // The comparison NTFS makes: each UTF-16 unit in capitals, no locale.
  const std::wstring la = en_utf16(a);
  const std::wstring lb = en_utf16(b);
  // TRUE asks for the comparison to ignore case.
  return CompareStringOrdinal(la.data(), static_cast<int>(la.size()), lb.data(),
                              static_cast<int>(lb.size()), TRUE) == CSTR_EQUAL;
}

std::optional<RacineChemin> racine_du_chemin(std::string_view chemin) {
  // "C:\Cours" gives root "C:\" with length 3. "C:Cours" gives "C:" with length 2, relative to
  // that drive's current folder.
  if (chemin.size() >= 2 && est_lettre(chemin[0]) && chemin[1] == ':') {
    const std::string lecteur(chemin.substr(0, 2));
    if (chemin.size() >= 3 && est_separateur(chemin[2])) {
      return RacineChemin{chemin_utf8(lecteur + "\\"), 3};
    }
    return RacineChemin{chemin_utf8(lecteur), 2};
  }
  if (chemin.size() >= 2 && est_separateur(chemin[0]) && est_separateur(chemin[1])) {
    // \\serveur\partage\...: the server and its share make the root.
    const std::size_t fin_serveur = chemin.find_first_of("\\/", 2);
    // An empty server name ("\\\"), or no separator after the server, means the text is not a
    // share root.
    if (fin_serveur == std::string_view::npos || fin_serveur == 2) return std::nullopt;
    std::size_t fin_partage = chemin.find_first_of("\\/", fin_serveur + 1);
    // An empty share name ("\\srv\\") is refused too.
    if (fin_partage == fin_serveur + 1) return std::nullopt;
    if (fin_partage == std::string_view::npos) fin_partage = chemin.size();
    const std::string serveur(chemin.substr(2, fin_serveur - 2));
    const std::string partage(chemin.substr(fin_serveur + 1, fin_partage - fin_serveur - 1));
    return RacineChemin{chemin_utf8("\\\\" + serveur + "\\" + partage + "\\"),
                        std::min(fin_partage + 1, chemin.size())};
  }
  // A single leading separator is the current drive's root.
  if (!chemin.empty() && est_separateur(chemin.front())) return RacineChemin{"\\", 1};
  return std::nullopt;
}

bool est_partage_reseau(std::string_view chemin) {
  // Two leading separators are not enough: racine_du_chemin must also find a server and a share.
  return chemin.size() >= 2 && est_separateur(chemin[0]) && est_separateur(chemin[1]) &&
         racine_du_chemin(chemin).has_value();
}

fs::path chemin_des_reglages(std::string_view texte) {
  // No conversion is needed, since Windows takes both '\' and '/' as separators.
  return chemin_utf8(texte);
}

std::FILE* ouvrir_en_lecture(const fs::path& chemin) {
  return _wfopen(chemin.c_str(), L"rb");
}

std::vector<std::string> arguments_utf8(int argc, char** argv) {
  // The command line as the system holds it, in UTF-16: `argv` has it in the
  // ANSI code page, where a name such as "2e année" may not survive.
  int nombre = 0;
  const std::unique_ptr<LPWSTR, decltype(&LocalFree)> arguments(
      CommandLineToArgvW(GetCommandLineW(), &nombre), &LocalFree);
  // When the wide command line splits into a different count than argc, `argv` is used whole, so
  // the two are never mixed.
  if (!arguments || nombre != argc) return {argv, argv + std::max(argc, 0)};
  std::vector<std::string> resultat;
  for (int i = 0; i < nombre; ++i) resultat.push_back(en_utf8(arguments.get()[i]));
  return resultat;
}

std::string chemin_de_l_executable(int argc, char** argv) {
  std::wstring chemin(MAX_PATH, L'\0');
  for (;;) {
    const DWORD longueur =
        GetModuleFileNameW(nullptr, chemin.data(), static_cast<DWORD>(chemin.size()));
    if (longueur == 0) break;
    // A return equal to the buffer size means the name was cut off, so the buffer doubles and the
    // call is made again.
    if (longueur < chemin.size()) return en_utf8(std::wstring_view(chemin.data(), longueur));
    chemin.resize(chemin.size() * 2);
  }
  return argc > 0 && argv[0] != nullptr ? argv[0] : "";
}

bool aller_a_l_octet(std::FILE* fichier, std::uint64_t position) {
  // The INT64_MAX bound keeps the cast to __int64 from turning negative.
  return position <= static_cast<std::uint64_t>(INT64_MAX) &&
         _fseeki64(fichier, static_cast<__int64>(position), SEEK_SET) == 0;
}

std::optional<EtatFichier> etat_fichier(const fs::path& chemin) {
  // Attributes only: the writer keeps its rights, and a share answers
  // without the file being read.
  const HANDLE fichier = CreateFileW(chemin.c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (fichier == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION informations{};
  const bool lu = GetFileInformationByHandle(fichier, &informations) != 0;
  CloseHandle(fichier);
  if (!lu) return std::nullopt;
  auto double_mot = [](DWORD haut, DWORD bas) {
    // Joins two 32-bit halves into one value; for example, high 1 and low 5 give 4294967301.
    return (static_cast<std::uint64_t>(haut) << 32) | bas;
  };
  EtatFichier e;
  e.identite = {informations.dwVolumeSerialNumber,
                double_mot(informations.nFileIndexHigh, informations.nFileIndexLow)};
  e.taille = double_mot(informations.nFileSizeHigh, informations.nFileSizeLow);
  // The FILETIME count of 100-ns units is only compared, never converted.
  e.modification = static_cast<std::int64_t>(double_mot(
      informations.ftLastWriteTime.dwHighDateTime, informations.ftLastWriteTime.dwLowDateTime));
  return e;
}
