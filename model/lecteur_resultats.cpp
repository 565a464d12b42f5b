#include "lecteur_resultats.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <system_error>

#include "platform/texte_1252.h"
#include "platform/textes.h"

namespace {

// How many of the bytes already read are kept to see, when a file has
// grown, that they are still there: a file rewritten in place under the
// same identity (a spreadsheet saving over it) is read again whole. About
// one line.
constexpr std::size_t longueur_temoin = 256;

// The "*.csv" entries of `dossier` that are files (links followed), in
// name order; false when the folder cannot be listed.
bool lister(const std::filesystem::path& dossier, std::vector<std::filesystem::path>& fichiers) {
  fichiers.clear();
  std::error_code erreur;
  std::filesystem::directory_iterator it(dossier, erreur);
  if (erreur) return false;
  for (const std::filesystem::directory_iterator fin; !erreur && it != fin; it.increment(erreur)) {
    const auto& chemin = it->path();
    std::string extension = texte_du_chemin(chemin.extension());
    for (char& c : extension) c = minuscule_ascii(c);
    std::error_code type;
    if (extension == ".csv" && it->is_regular_file(type)) fichiers.push_back(chemin);
  }
  std::sort(fichiers.begin(), fichiers.end());
  return true;
}

// A file's name as text, whatever bytes the file system holds.
std::string nom_affiche(const std::filesystem::path& chemin) {
  std::string nom = texte_du_chemin(chemin.filename());
  return est_utf8(nom) ? nom : cp1252_vers_utf8(nom);
}

}  // namespace

LecteurResultats::LecteurResultats(std::filesystem::path dossier) : dossier_(std::move(dossier)) {}

bool LecteurResultats::actualiser() {
  bool change = false;
  std::vector<std::filesystem::path> listes;
  dossier_present_ = lister(dossier_, listes);
  if (!dossier_present_) return false;
  listes_ = std::move(listes);
  // Files gone.
  for (auto it = suivis_.begin(); it != suivis_.end();) {
    if (std::binary_search(listes_.begin(), listes_.end(), it->first)) {
      ++it;
    } else {
      it = suivis_.erase(it);
      change = true;
    }
  }
  for (const auto& chemin : listes_) {
    const auto [it, nouveau] = suivis_.try_emplace(chemin, nom_affiche(chemin));
    change = suivre(it->second, chemin) || nouveau || change;
  }
  if (!change) return false;
  illisibles_.clear();
  nb_fichiers_ = 0;
  for (const auto& [chemin, f] : suivis_) {
    if (f.impossible) {
      illisibles_.push_back({f.nom, 0, "lecture impossible"});
      ++nb_fichiers_;
      continue;
    }
    if (f.lecture.lue().export_du_programme || f.fin.export_du_programme) continue;
    ++nb_fichiers_;
    const auto& lue = f.lecture.lue().illisibles;
    illisibles_.insert(illisibles_.end(), lue.begin(), lue.end());
    illisibles_.insert(illisibles_.end(), f.fin.illisibles.begin(), f.fin.illisibles.end());
  }
  return true;
}

void LecteurResultats::reprendre(Fichier& f) {
  f.vu.reset();
  f.pris = 0;
  f.temoin.clear();
  f.lecture = LectureProgressive(f.nom);
  f.fin = {};
  f.impossible = false;
}

void LecteurResultats::prendre(Fichier& f, std::string_view octets) {
  octets_lus_ += octets.size();
  const std::size_t pris = f.lecture.lire(octets);
  f.pris += pris;
  if (pris >= longueur_temoin) {
    f.temoin.assign(octets.substr(pris - longueur_temoin, longueur_temoin));
  } else {
    f.temoin.append(octets.substr(0, pris));
    if (f.temoin.size() > longueur_temoin) f.temoin.erase(0, f.temoin.size() - longueur_temoin);
  }
  f.fin = f.lecture.fin(octets.substr(pris));
}

bool LecteurResultats::suivre(Fichier& f, const std::filesystem::path& chemin) {
  const std::optional<EtatFichier> etat = etat_fichier(chemin);
  if (etat && !f.impossible && f.vu == etat) return false;  // nothing new
  if (etat && !f.impossible && f.vu && etat->identite == f.vu->identite &&
      etat->taille >= std::max(f.vu->taille, f.pris) && etat->modification >= f.vu->modification) {
    // Grown, or touched: what follows the lines read, after the bytes that
    // must still be there.
    const auto octets = lire_octets_depuis(chemin, f.pris - f.temoin.size());
    if (octets && std::string_view(*octets).starts_with(f.temoin)) {
      octets_lus_ += f.temoin.size();
      prendre(f, std::string_view(*octets).substr(f.temoin.size()));
      f.vu = etat;
      return true;
    }
  }
  // New, shrunk, replaced or rewritten: from the top. A file that cannot
  // be read is tried again at each pass (its rights may come back).
  const bool deja_impossible = f.impossible;
  reprendre(f);
  const auto octets = etat ? lire_octets_depuis(chemin, 0) : std::nullopt;
  if (!octets) {
    f.impossible = true;
    return !deja_impossible;
  }
  prendre(f, *octets);
  f.vu = etat;
  return true;
}

LectureResultats LecteurResultats::lecture() && {
  LectureResultats lecture;
  lecture.lignes.reserve(nb_lignes());
  for (auto& [chemin, f] : suivis_) {
    LectureResultats lue = std::move(f.lecture).rendre();
    std::move(lue.lignes.begin(), lue.lignes.end(), std::back_inserter(lecture.lignes));
    std::move(f.fin.lignes.begin(), f.fin.lignes.end(), std::back_inserter(lecture.lignes));
  }
  lecture.illisibles = std::move(illisibles_);
  return lecture;
}

LectureResultats LecteurResultats::lecture() const& {
  LectureResultats lecture;
  lecture.lignes.reserve(nb_lignes());
  for (const auto& [chemin, f] : suivis_) {
    const auto& lignes = f.lecture.lue().lignes;
    lecture.lignes.insert(lecture.lignes.end(), lignes.begin(), lignes.end());
    lecture.lignes.insert(lecture.lignes.end(), f.fin.lignes.begin(), f.fin.lignes.end());
  }
  lecture.illisibles = illisibles_;
  return lecture;
}

std::size_t LecteurResultats::nb_lignes() const {
  std::size_t n = 0;
  for (const auto& [chemin, f] : suivis_) n += f.lecture.lue().lignes.size() + f.fin.lignes.size();
  return n;
}

std::vector<std::span<const LigneResultat>> LecteurResultats::morceaux() const {
  std::vector<std::span<const LigneResultat>> morceaux;
  morceaux.reserve(2 * suivis_.size());
  for (const auto& [chemin, f] : suivis_) {
    morceaux.emplace_back(f.lecture.lue().lignes);
    morceaux.emplace_back(f.fin.lignes);
  }
  return morceaux;
}

BilanClasse LecteurResultats::bilan(const OptionsBilan& options) const {
  return faire_bilan_en_morceaux(morceaux(), options);
}

LectureResultats lire_dossier_resultats(const std::filesystem::path& dossier,
                                        std::size_t* nb_fichiers) {
  LecteurResultats lecteur(dossier);
  lecteur.actualiser();
  if (nb_fichiers) *nb_fichiers = lecteur.nb_fichiers();
  return std::move(lecteur).lecture();
}
