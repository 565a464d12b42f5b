/*
 * Keeps results lines that could not reach their class file in a local reserve folder, then moves
 * them there on a later start. Keeping appends each batch to one reserve file per results file;
 * that file opens with the target's path on its own line, then the raw CSV block. Emptying reads
 * each reserve file back, appends its block to the named file through the given appender, and
 * deletes the reserve file only once the block is there.
 */
#include "reserve_resultats.h"

#include <cstdint>
#include <cstdio>
#include <system_error>

#include "platform/ajout.h"
#include "platform/fichiers.h"

namespace {

constexpr std::string_view extension_reserve = ".attente";

// A name of the reserve for `fichier`: the results file's own name, made
// safe, and a fingerprint of its whole path (two classes may have files of
// one name).
std::string nom_dans_la_reserve(const std::filesystem::path& fichier) {
  const std::string chemin = texte_du_chemin(fichier);
  std::uint64_t empreinte = 14695981039346656037ull;  // FNV-1a
  for (const char c : chemin) {
    empreinte = (empreinte ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  // Sixteen hex digits of the 64-bit fingerprint plus the terminating null.
  char hexa[17];
  std::snprintf(hexa, sizeof hexa, "%016llx", static_cast<unsigned long long>(empreinte));
  return partie_de_nom_de_fichier(texte_du_chemin(fichier.filename()), 120) + " " + hexa +
         std::string(extension_reserve);
}

}  // namespace

std::string garder_dans_la_reserve(const std::filesystem::path& reserve,
                                   const std::filesystem::path& fichier,
                                   const std::vector<std::string>& lignes) {
  // Nothing to keep counts as success, and no folder is created.
  if (lignes.empty()) return {};
  std::error_code erreur;
  std::filesystem::create_directories(reserve, erreur);
  if (erreur) return "dossier " + texte_du_chemin(reserve) + " impossible à créer";
  std::string bloc;
  for (const std::string& ligne : lignes) bloc += ligne;
  // The file's first line is the results file the lines are meant for.
  return ajouter_et_synchroniser(reserve / chemin_utf8(nom_dans_la_reserve(fichier)),
                                 texte_du_chemin(fichier) + "\n", bloc);
}

bool vider_la_reserve(const std::filesystem::path& reserve, const AjoutFichier& ajout) {
  std::vector<std::filesystem::path> gardes;
  std::error_code erreur;
  for (std::filesystem::directory_iterator it(reserve, erreur), fin; !erreur && it != fin;
       it.increment(erreur)) {
    if (it->path().extension() == extension_reserve) gardes.push_back(it->path());
  }
  bool ecrites = false;
  for (const auto& garde : gardes) {
    const auto contenu = lire_octets(garde);
    if (!contenu) continue;
    const std::size_t fin_cible = contenu->find('\n');
    // Without a line end there is no target path, so the file is left untouched.
    if (fin_cible == std::string::npos) continue;
    const std::filesystem::path fichier = chemin_utf8(contenu->substr(0, fin_cible));
    const std::string bloc = contenu->substr(fin_cible + 1);
    // An unreachable results folder leaves this reserve file for a later start.
    if (!std::filesystem::is_directory(fichier.parent_path(), erreur)) continue;
    const std::string deja = lire_octets(fichier).value_or("");
    // A block already in the file was appended by a start that stopped before removing the
    // reserve, so it is only removed now.
    if (!bloc.empty() && deja.find(bloc) == std::string::npos) {
      // A failed append keeps the reserve file.
      if (!ajout(fichier, debut_fichier_resultats(), bloc).empty()) continue;
      ecrites = true;
    }
    std::filesystem::remove(garde, erreur);
  }
  return ecrites;
}
