/*
 * Reads a path's mode bits with stat and turns them into the students' rights. The bits for others
 * are preferred, with the group's as a fallback. It also builds the report's text and chmod
 * commands, with the path in shell quotes.
 */
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "droits.h"
#include "fichiers.h"

namespace {

std::string bits_du_mode(mode_t mode) {
  std::string texte = "---------";
  const mode_t masques[] = {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP,
                            S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
  for (std::size_t i = 0; i < texte.size(); ++i) {
    // The masks run owner, group, others, so position i takes 'r', 'w' or 'x' by i % 3.
    if ((mode & masques[i]) != 0) texte[i] = "rwx"[i % 3];
  }
  // The sticky bit shows in the last place: 't' with the others' execute bit, 'T' without; 01770
  // gives "rwxrwx--T".
  if ((mode & S_ISVTX) != 0) texte[8] = (mode & S_IXOTH) != 0 ? 't' : 'T';
  return texte;
}

std::string nom_utilisateur(uid_t uid) {
  const passwd* p = getpwuid(uid);
  return p != nullptr ? p->pw_name : std::to_string(uid);
}

std::string nom_groupe(gid_t gid) {
  const group* g = getgrgid(gid);
  return g != nullptr ? g->gr_name : std::to_string(gid);
}

// A path quoted for the shell.
std::string pour_le_shell(const std::filesystem::path& chemin) {
  std::string texte = "'";
  for (const char c : texte_du_chemin(chemin)) {
    if (c == '\'') {
      // Closes the quote, adds an escaped quote and reopens it: O'Neil becomes 'O'\''Neil'.
      texte += "'\\''";
    } else {
      texte += c;
    }
  }
  return texte + "'";
}

}  // namespace

std::optional<DroitsEleves> droits_des_eleves(const std::filesystem::path& chemin) {
  struct stat etat {};
  if (stat(chemin.c_str(), &etat) != 0) return std::nullopt;
  const mode_t m = etat.st_mode;
  const bool dossier = S_ISDIR(m);
  DroitsEleves d;
  // A right held by others wins. A right held only by the group is still granted but sets
  // par_le_groupe. For example, mode 0750 on a folder gives lire and traverser through the group,
  // and no ecrire.
  const auto droit = [&](mode_t autres, mode_t groupe, bool& cible) {
    if ((m & autres) != 0) {
      cible = true;
    } else if ((m & groupe) != 0) {
      cible = true;
      d.par_le_groupe = true;
    }
  };
  droit(S_IROTH, S_IRGRP, d.lire);
  if (dossier) {
    droit(S_IXOTH, S_IXGRP, d.traverser);
    droit(S_IWOTH, S_IWGRP, d.ecrire);
    d.restreint = (m & S_ISVTX) != 0;
  } else {
    d.traverser = d.lire;
  }
  d.groupe = nom_groupe(etat.st_gid);
  d.description = bits_du_mode(m) + " " + nom_utilisateur(etat.st_uid) + ":" + d.groupe;
  return d;
}

bool compte_administrateur() {
  return geteuid() == 0;
}

std::string commande_pour_donner(const std::filesystem::path& chemin, DroitVoulu droit) {
  switch (droit) {
    case DroitVoulu::lire_fichier:
      return "chmod go+r " + pour_le_shell(chemin);
    case DroitVoulu::lire_dossier:
      return "chmod go+rx " + pour_le_shell(chemin);
    case DroitVoulu::traverser_dossier:
      return "chmod go+x " + pour_le_shell(chemin);
    case DroitVoulu::ecrire_dossier:
      // 1777 lets every account create files and sets the sticky bit, so each account removes only
      // its own.
      return "chmod 1777 " + pour_le_shell(chemin);
  }
  return {};
}
