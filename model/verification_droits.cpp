// What the class folder allows the students' accounts: the teacher who
// checks it may read what they cannot, and write where they cannot.
#include <set>
#include <system_error>

#include "platform/droits.h"
#include "platform/fichiers.h"
#include "verification_points.h"

namespace fs = std::filesystem;

namespace {

// One path the program uses, what students need on it, and what they meet
// when they lack it.
struct BesoinEleves {
  std::string nom;  // for the report: "devireda.INI", "dossier des résultats /..."
  fs::path chemin;
  DroitVoulu droit;
  std::string sinon;  // what the students meet without it
};

// Reading a folder's listing needs both read and traverse, and creating a file in it needs write
// plus traverse, since students must also enter the folder. A plain file needs only read. A value
// outside the four cases gives false.
bool droit_suffisant(const DroitsEleves& d, DroitVoulu droit) {
  switch (droit) {
    case DroitVoulu::lire_fichier:
      return d.lire;
    case DroitVoulu::lire_dossier:
      return d.lire && d.traverser;
    case DroitVoulu::traverser_dossier:
      return d.traverser;
    case DroitVoulu::ecrire_dossier:
      return d.ecrire && d.traverser;
  }
  return false;
}

// Gives the French phrase for the right that is lacking, used in the points to review. A value
// outside the four cases gives an empty view.
std::string_view droit_qui_manque(DroitVoulu droit) {
  switch (droit) {
    case DroitVoulu::lire_fichier:
      return "les élèves ne peuvent pas le lire";
    case DroitVoulu::lire_dossier:
      return "les élèves ne peuvent pas l'ouvrir (lire et traverser)";
    case DroitVoulu::traverser_dossier:
      return "les élèves ne peuvent pas le traverser";
    case DroitVoulu::ecrire_dossier:
      return "les élèves ne peuvent pas y créer de fichier";
  }
  return {};
}

// Resolves the path as far as it exists, so that one folder reached by two spellings counts once
// in the set of seen paths. The given path is kept when resolving fails. Example:
// "/srv/routage/classe1/" resolves to "/srv/routage/classe1" and is kept as it is, since its
// filename is "classe1".
fs::path chemin_complet(const fs::path& chemin) {
  std::error_code erreur;
  fs::path c = fs::weakly_canonical(chemin, erreur);
  if (erreur) c = chemin;
  // "/srv/routage/classe1/" is the folder itself, not a name in it.
  return c.has_filename() ? c : c.parent_path();
}

}  // namespace

void rapporter_droits(const CheminsDeLaClasse& chemins, std::ostream& sortie,
                      const std::function<void(const std::string&)>& a_revoir) {
  sortie << "\nDroits des comptes des élèves\n";
  if (compte_administrateur()) {
    sortie << "  Ce compte est administrateur (root) : il lit et écrit partout, son essai "
              "d'écriture ne prouve rien pour les élèves ; seuls comptent les droits "
              "ci-dessous\n";
  }
  // These consequence texts are shared by several needs, so the class folder and the settings file
  // report the same outcome.
  const std::string arret =
      "les élèves auront « DEvireda.ini non trouvé » et le "
      "programme s'arrêtera";
  const std::string hasard =
      "les élèves auront « n'est pas accessible » et des "
      "exercices tirés au hasard";
  std::vector<BesoinEleves> besoins;
  // The class folder: entered; read too when the settings file's name is
  // not the exact one (the program then lists the folder).
  const bool nom_exact = chemins.reglages && chemins.reglages->filename() == "devireda.INI";
  // When no settings file was found, nom_exact is false, so the class folder must be readable as
  // well as enterable.
  besoins.push_back({"dossier de la classe " + texte_du_chemin(chemins.classe), chemins.classe,
                     nom_exact ? DroitVoulu::traverser_dossier : DroitVoulu::lire_dossier, arret});
  if (chemins.reglages) {
    besoins.push_back(
        {texte_du_chemin(*chemins.reglages), *chemins.reglages, DroitVoulu::lire_fichier, arret});
  }
  if (chemins.dossier_exercices) {
    // Only the exact exercise file name lets students get by with traversing the exercise folder.
    // Any other name, or no file, needs the folder to be listed.
    const bool exact = chemins.exercices && chemins.exercices->filename() == "routexos.qv";
    besoins.push_back({"dossier des exercices " + texte_du_chemin(*chemins.dossier_exercices),
                       *chemins.dossier_exercices,
                       exact ? DroitVoulu::traverser_dossier : DroitVoulu::lire_dossier, hasard});
  }
  if (chemins.exercices) {
    besoins.push_back({texte_du_chemin(*chemins.exercices), *chemins.exercices,
                       DroitVoulu::lire_fichier, hasard});
  }
  // The results folder needs write plus traverse, and its lack is reported with its own
  // consequence.
  if (chemins.resultats) {
    besoins.push_back({"dossier des résultats " + texte_du_chemin(*chemins.resultats),
                       *chemins.resultats, DroitVoulu::ecrire_dossier,
                       "les élèves garderont leurs résultats en mémoire, sans les enregistrer"});
  }

  // The folders on the way to each, entered by students too: each named
  // once, from the root down.
  std::set<fs::path> vus;
  // Every needed path is seeded here first, so the walk below never reports one of them as a mere
  // folder on the way. They get their full check in the last loop instead. Example: a results
  // folder inside the class folder is named only by its own line.
  for (const BesoinEleves& besoin : besoins) vus.insert(chemin_complet(besoin.chemin));
  for (const BesoinEleves& besoin : besoins) {
    const fs::path cible = chemin_complet(besoin.chemin);
    std::vector<fs::path> chemin_faisant;
    // Collects the ancestors from the root down by inserting at the front. The walk stops at the
    // root, or when parent_path no longer shortens the path, so it cannot loop forever. Example:
    // "/srv/routage/classe1/devireda.INI" gives "/", "/srv", "/srv/routage" and
    // "/srv/routage/classe1".
    for (fs::path p = cible.parent_path(); !p.empty(); p = p.parent_path()) {
      chemin_faisant.insert(chemin_faisant.begin(), p);
      if (p == p.root_path() || p == p.parent_path()) break;
    }
    for (const fs::path& p : chemin_faisant) {
      // An ancestor is checked only once across all needs. The first need whose path passes
      // through it is the one named in the point.
      if (!vus.insert(p).second) continue;
      const auto d = droits_des_eleves(p);
      // Unreadable rights are passed over silently on the way, and a folder that students can
      // traverse raises no point.
      if (!d || d->traverser) continue;
      a_revoir("le dossier " + texte_du_chemin(p) + ", sur le chemin de " +
               texte_du_chemin(besoin.chemin) + " : " +
               std::string(droit_qui_manque(DroitVoulu::traverser_dossier)) + " (" +
               d->description + ") ; " + besoin.sinon + " ; pour le leur ouvrir : " +
               commande_pour_donner(p, DroitVoulu::traverser_dossier));
    }
  }

  // Each need prints one line. When its rights cannot be read, it is printed as "droits
  // illisibles" and no point to review is raised.
  for (const BesoinEleves& besoin : besoins) {
    const auto d = droits_des_eleves(besoin.chemin);
    if (!d) {
      sortie << "  " << besoin.nom << " : droits illisibles\n";
      continue;
    }
    sortie << "  " << besoin.nom << " : " << d->description << "\n";
    // A lacking right becomes a point to review that carries the command to grant it. The extra
    // notes below are then skipped.
    if (!droit_suffisant(*d, besoin.droit)) {
      a_revoir(besoin.nom + " : " + std::string(droit_qui_manque(besoin.droit)) + " (" +
               d->description + ") ; " + besoin.sinon +
               " ; pour le leur ouvrir : " + commande_pour_donner(besoin.chemin, besoin.droit));
      continue;
    }
    // The rights are enough only through the group, so the note warns that the students' accounts
    // must belong to it.
    if (d->par_le_groupe) {
      sortie << "    ouvert au groupe " << d->groupe
             << " seulement : les comptes des élèves doivent en être membres\n";
    }
    // The extra notes concern only the results folder, which is the one need of kind
    // ecrire_dossier.
    if (besoin.droit == DroitVoulu::ecrire_dossier) {
      if (d->restreint) {
        sortie << "    chaque élève n'y efface ni ne renomme que ses propres fichiers\n";
      }
      if (!d->lire) {
        sortie << "    les élèves ne peuvent pas en lister les noms : chacun y écrit son fichier "
                  "sans voir ceux des autres ; le nombre de fichiers ci-dessus est celui que "
                  "voit ce compte\n";
      }
    }
  }
}
