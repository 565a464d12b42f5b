/*
 * Linux side of the file helpers: names are compared with ASCII case folding, a leading '/' or '\'
 * is the root, and there are no network shares. Settings paths have each '\' turned into '/'.
 * Files are opened and inspected through their native byte paths.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "fichiers.h"
#include "texte_1252.h"

namespace fs = std::filesystem;

bool noms_egaux_sans_casse(std::string_view a, std::string_view b) {
  // The lengths must be equal first, then each pair of bytes is compared after minuscule_ascii.
  // For example, "Notes" and "NOTES" match.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return minuscule_ascii(x) == minuscule_ascii(y);
         });
}

std::optional<RacineChemin> racine_du_chemin(std::string_view chemin) {
  // A path written the Windows way ("\Cours") starts from the root too.
  if (!chemin.empty() && (chemin.front() == '/' || chemin.front() == '\\')) {
    return RacineChemin{"/", 1};
  }
  return std::nullopt;
}

bool est_partage_reseau(std::string_view) {
  return false;
}

fs::path chemin_des_reglages(std::string_view texte) {
  std::string chemin(texte);
  std::replace(chemin.begin(), chemin.end(), '\\', '/');
  return chemin_utf8(chemin);
}

std::FILE* ouvrir_en_lecture(const fs::path& chemin) {
  return std::fopen(chemin.c_str(), "rb");
}

std::vector<std::string> arguments_utf8(int argc, char** argv) {
  // std::max(argc, 0) keeps a negative count from making the range run backwards.
  return {argv, argv + std::max(argc, 0)};
}

std::string chemin_de_l_executable(int argc, char** argv) {
  return argc > 0 && argv[0] != nullptr ? argv[0] : "";
}

bool aller_a_l_octet(std::FILE* fichier, std::uint64_t position) {
  // The bound check keeps a position above off_t's maximum from turning negative in the cast.
  return position <= static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) &&
         fseeko(fichier, static_cast<off_t>(position), SEEK_SET) == 0;
}

std::optional<EtatFichier> etat_fichier(const fs::path& chemin) {
  struct stat etat {};
  if (::stat(chemin.c_str(), &etat) != 0) return std::nullopt;
  EtatFichier e;
  e.identite = {static_cast<std::uint64_t>(etat.st_dev), static_cast<std::uint64_t>(etat.st_ino)};
  e.taille = static_cast<std::uint64_t>(etat.st_size);
  // Seconds times 10^9 plus nanoseconds gives one number; for example, 2 s and 5 ns gives
  // 2000000005.
  e.modification = static_cast<std::int64_t>(etat.st_mtim.tv_sec) * 1'000'000'000 +
                   static_cast<std::int64_t>(etat.st_mtim.tv_nsec);
  return e;
}
