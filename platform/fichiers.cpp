/*
 * Finds the program's files and folders by name, reads their bytes, explains in French why a file
 * cannot be read, and routes messages meant for the terminal. trouver_fichier and
 * trouver_repertoire both go through trouver_entree, which tries the exact name before listing the
 * folder. cause_illisible calls trouver_entree with a test that accepts any entry, even a broken
 * link, so it can name what stands where the file should be. Terminal lines go to standard error
 * unless a CaptureTerminal on the same thread has set the thread_local hook. Each capture keeps
 * the previous hook and puts it back when destroyed, so nested captures unwind in reverse order.
 */
#include "fichiers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "console.h"

namespace fs = std::filesystem;

namespace {

// The error_code overload makes a missing or unreachable path give false instead of throwing.
bool est_fichier(const fs::path& chemin) {
  std::error_code erreur;
  return fs::is_regular_file(chemin, erreur);
}

bool est_repertoire(const fs::path& chemin) {
  std::error_code erreur;
  return fs::is_directory(chemin, erreur);
}

// The entry of `repertoire` named `nom`, exactly or else without regard to
// case, that passes `convient`. Among several case variants the smallest
// name in byte order is taken, so that the choice never depends on the
// order in which the system lists them.
template <class Test>
std::optional<fs::path> trouver_entree(const fs::path& repertoire, std::string_view nom,
                                       Test convient) {
  // The exact name is tried first, so the folder is listed only when that name is absent.
  const fs::path exact = repertoire / chemin_utf8(nom);
  if (convient(exact)) return exact;

  std::vector<std::string> candidats;
  std::error_code erreur;
  fs::directory_iterator entree(repertoire, erreur);
  // A folder that cannot be listed gives no match rather than an exception.
  if (erreur) return std::nullopt;
  // increment(erreur) turns the iterator into the end iterator on failure, so the loop stops
  // instead of throwing.
  for (const fs::directory_iterator fin; entree != fin; entree.increment(erreur)) {
    const std::string nom_entree = texte_du_chemin(entree->path().filename());
    if (noms_egaux_sans_casse(nom_entree, nom) && convient(entree->path())) {
      candidats.push_back(nom_entree);
    }
  }
  if (candidats.empty()) return std::nullopt;
  // Byte order makes the choice fixed: of "Notes.txt" and "NOTES.TXT", the second wins, because
  // 'O' (0x4F) sorts before 'o' (0x6F).
  return repertoire / chemin_utf8(*std::min_element(candidats.begin(), candidats.end()));
}

}  // namespace

// The bytes are copied into char8_t so that the path reads them as UTF-8, not in the narrow system
// encoding.
fs::path chemin_utf8(std::string_view texte) {
  return fs::path(std::u8string(texte.begin(), texte.end()));
}

std::string texte_du_chemin(const fs::path& chemin) {
  const std::u8string texte = chemin.u8string();
  return std::string(texte.begin(), texte.end());
}

// Comparing the name with its own filename() rejects any separator or root prefix that the
// platform recognises, such as '\' on Windows.
std::optional<fs::path> trouver_fichier(const fs::path& repertoire, std::string_view nom) {
  // A bare file name, as the platform splits paths.
  if (nom.empty() || nom.find('/') != std::string_view::npos ||
      chemin_utf8(nom) != chemin_utf8(nom).filename()) {
    return std::nullopt;
  }
  return trouver_entree(repertoire, nom, est_fichier);
}

// The root comes from racine_du_chemin, and elements are split at '/' or '\'. For example, base
// "/home/p" with "Cours\2e" matches "Cours" (or "cours") and then "2e".
std::optional<fs::path> trouver_repertoire(const fs::path& base, std::string_view chemin) {
  fs::path courant = base;
  std::size_t debut = 0;
  if (const auto racine = racine_du_chemin(chemin)) {
    courant = racine->racine;
    debut = racine->longueur;
  }
  if (!est_repertoire(courant)) return std::nullopt;

  // The test is `<=` so that the element after the last separator is read. With "a/b", "a" leaves
  // debut at 2, then "b" leaves it at 4, which ends the loop.
  while (debut <= chemin.size()) {
    std::size_t fin = chemin.find_first_of("/\\", debut);
    if (fin == std::string_view::npos) fin = chemin.size();
    const std::string_view element = chemin.substr(debut, fin - debut);
    debut = fin + 1;
    if (element.empty() || element == ".") continue;
    if (element == "..") {
      // ".." is appended as it is, with no lookup, and is not resolved.
      courant /= "..";
      continue;
    }
    const auto suivant = trouver_entree(courant, element, est_repertoire);
    if (!suivant) return std::nullopt;
    courant = *suivant;
  }
  return courant;
}

std::optional<std::string> lire_octets(const fs::path& chemin) {
  return lire_octets_depuis(chemin, 0);
}

std::optional<std::string> lire_octets_depuis(const fs::path& chemin, std::uint64_t debut) {
  if (!est_fichier(chemin)) return std::nullopt;
  // The unique_ptr closes the file with fclose on every return path.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> fichier(ouvrir_en_lecture(chemin),
                                                                &std::fclose);
  if (!fichier || (debut > 0 && !aller_a_l_octet(fichier.get(), debut))) return std::nullopt;
  std::string contenu;
  // fread returns 0 both at end of file and on error, so ferror then tells the two apart.
  char tampon[65536];
  std::size_t lus;
  while ((lus = std::fread(tampon, 1, sizeof tampon, fichier.get())) > 0) {
    contenu.append(tampon, lus);
  }
  if (std::ferror(fichier.get())) return std::nullopt;
  return contenu;
}

std::string cause_illisible(const fs::path& repertoire, std::string_view nom) {
  if (!est_repertoire(repertoire)) {
    return "le dossier " + texte_du_chemin(repertoire) + " est introuvable";
  }
  // symlink_status counts a link whose target is missing as an entry, which lets the later checks
  // report it.
  const auto entree = trouver_entree(repertoire, nom, [](const fs::path& chemin) {
    std::error_code erreur;
    return fs::exists(fs::symlink_status(chemin, erreur));
  });
  if (!entree) {
    return "aucun fichier " + std::string(nom) + " dans le dossier " + texte_du_chemin(repertoire);
  }
  const std::string chemin = texte_du_chemin(*entree);
  if (est_repertoire(*entree)) return chemin + " est un dossier, pas un fichier";
  if (!est_fichier(*entree)) {
    std::error_code erreur;
    // exists follows the link: true means another kind of entry, false means the link leads
    // nowhere.
    return fs::exists(*entree, erreur) ? chemin + " n'est pas un fichier ordinaire"
                                       : chemin + " est un lien vers un fichier absent";
  }
  std::FILE* fichier = ouvrir_en_lecture(*entree);
  if (fichier == nullptr) {
    // errno is read right after the failed open, before any other call can change it.
    if (errno == EACCES || errno == EPERM)
      return "lecture de " + chemin + " interdite (permissions)";
    return chemin + " ne s'ouvre pas : " + std::strerror(errno);
  }
  char octet;
  // Only a read error counts here, so an empty file reads 0 bytes without error and is reported as
  // readable.
  const bool erreur = std::fread(&octet, 1, 1, fichier) == 0 && std::ferror(fichier);
  // errno is saved before fclose, which may change it.
  const int numero = errno;
  std::fclose(fichier);
  if (erreur) return "erreur de lecture de " + chemin + " : " + std::strerror(numero);
  return {};
}

namespace {

// One hook per thread, so a capture on one thread never diverts the lines of another.
thread_local std::function<void(const std::string&)> capture_terminal;

}  // namespace

void signaler_au_terminal(const std::string& ligne) {
  if (capture_terminal) {
    capture_terminal(ligne);
    return;
  }
  ecrire_console(stderr, "QV_routage_IP : " + ligne + "\n");
}

CaptureTerminal::CaptureTerminal(std::function<void(const std::string&)> recevoir)
    : precedente_(std::exchange(capture_terminal, std::move(recevoir))) {}

CaptureTerminal::~CaptureTerminal() {
  capture_terminal = std::move(precedente_);
}
