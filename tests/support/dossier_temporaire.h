// A temporary folder for any test, removed with everything in it at the end
// of the test, with a way to write files into it byte for byte. Standard
// library only, so that the model's tests use it as well as the windows'.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

class DossierTemporaire {
 public:
  DossierTemporaire() {
    std::random_device hasard;
    chemin_ = std::filesystem::temp_directory_path() /
              ("qv_essai_" + std::to_string(hasard()) + std::to_string(hasard()));
    std::filesystem::create_directories(chemin_);
    // Private to the user, as a runtime folder must be.
    std::filesystem::permissions(chemin_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
  }
  ~DossierTemporaire() {
    std::error_code erreur;
    std::filesystem::permissions(chemin_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, erreur);
    std::filesystem::remove_all(chemin_, erreur);
  }
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;

  const std::filesystem::path& chemin() const { return chemin_; }
  // The folder's path in UTF-8, as the program takes paths.
  std::string texte() const { return utf8(chemin_); }

  // Names given as text are UTF-8, on Windows too (where a path made from a
  // plain string would read it in the ANSI code page).
  static std::filesystem::path chemin_utf8(std::string_view texte) {
    return std::filesystem::path(std::u8string(texte.begin(), texte.end()));
  }
  static std::string utf8(const std::filesystem::path& chemin) {
    const std::u8string texte = chemin.u8string();
    return std::string(texte.begin(), texte.end());
  }

  // Writes `contenu` as is into `relatif`, creating its folders.
  std::filesystem::path ecrire(const char* relatif, std::string_view contenu) const {
    return ecrire(chemin_utf8(relatif), contenu);
  }
  std::filesystem::path ecrire(const std::string& relatif, std::string_view contenu) const {
    return ecrire(chemin_utf8(relatif), contenu);
  }
  std::filesystem::path ecrire(const std::filesystem::path& relatif,
                               std::string_view contenu) const {
    const auto cible = chemin_ / relatif;
    std::filesystem::create_directories(cible.parent_path());
    std::ofstream flux(cible, std::ios::binary);
    flux.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
    flux.close();
    if (!flux) throw std::runtime_error("écriture impossible : " + utf8(cible));
    return cible;
  }

  // Takes every right away from `fichier`; false when it can still be read
  // (a user such as root reads any file; on Windows the permission bits only
  // make a file read-only, and reading is forbidden by access lists), so
  // that the test skips itself.
  static bool interdire_lecture(const std::filesystem::path& fichier) {
#ifdef _WIN32
    (void)fichier;
    return false;
#else
    std::filesystem::permissions(fichier, std::filesystem::perms::none);
    std::FILE* essai = std::fopen(fichier.c_str(), "rb");
    if (essai == nullptr) return true;
    std::fclose(essai);
    return false;
#endif
  }

  std::filesystem::path creer_dossier(const char* relatif) const {
    return creer_dossier(chemin_utf8(relatif));
  }
  std::filesystem::path creer_dossier(const std::filesystem::path& relatif) const {
    std::filesystem::create_directories(chemin_ / relatif);
    return chemin_ / relatif;
  }

 private:
  std::filesystem::path chemin_;
};
