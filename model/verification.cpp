/*
 * Checks a class folder the way the program's start-up would read it, and writes a report whose
 * points the teacher should review, ending with an exit status. `verifier_dossier` builds a
 * `Verification` whose model has a screen that records boxes, a random source that draws zero and
 * a clock at zero. It runs the steps of `etapes` in order while start-up's standard-error lines
 * are captured. `demarrer` must come first: it fills `g_`, `lignes_` and `ini_`, which every later
 * step reads. Each step writes to an in-memory report and counts points through `a_revoir`.
 * `bilan` turns that count, and whether start-up succeeded, into status 0, 1 or 2.
 * `verifier_dossiers` repeats this over several folders and keeps the worst.
 */
#include "verification.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "exercices_fichier.h"
#include "generation.h"
#include "parametres.h"
#include "platform/fichiers.h"
#include "platform/ini.h"
#include "platform/texte_1252.h"
#include "platform/textes.h"
#include "presentation.h"
#include "resultats.h"
#include "stations.h"
#include "verification_points.h"

namespace {

// The boxes start-up would show, kept as they come (Windows-1252).
class EcranNote final : public Ecran {
 public:
  // Only warnings and errors are kept; the other screen outputs matter nothing to the report.
  void afficher_cumul(const std::string&) override {}
  void avertissement(const std::string& message) override { messages.push_back(message); }
  void erreur(const std::string& message) override { messages.push_back(message); }
  void numero_exercice(const std::string&) override {}
  void tracer_segment(int) override {}

  // In arrival order. A non-empty list after start-up is read by `fichier_exercices` and
  // `messages` as a box about the exercise file.
  std::vector<std::string> messages;
};

// Draws nothing at random: the check only needs the questions of the listed
// exercises, which chance does not touch.
class AleatoireNul final : public Aleatoire {
 public:
  void reinitialiser() override {}
  double reel() override { return 0.0; }
  int entier(int) override { return 0; }
};

class HorlogeNulle final : public Horloge {
 public:
  double maintenant() override { return 0.0; }
};

// --- Texts of the report ------------------------------------------------------

// A text of the model (Windows-1252) for the terminal.
std::string affiche(const std::string& cp1252) {
  // Every text taken from the model passes through here before reaching the report.
  return cp1252_vers_utf8(cp1252);
}

// A line of the exercise file as written: UTF-8 when it is, else
// Windows-1252 (its control characters are escaped with the whole report,
// so that it stays one line per line).
std::string ligne_affichee(const std::string& octets) {
  // Only bytes beyond ASCII that also read as UTF-8 are kept as they are; anything else, pure
  // ASCII included, goes through the Windows-1252 conversion.
  return hors_ascii(octets) && est_utf8(octets) ? octets : cp1252_vers_utf8(octets);
}

std::string nom_codage(FichierIni::Codage codage) {
  switch (codage) {
    case FichierIni::Codage::windows_1252:
      return "Windows-1252";
    case FichierIni::Codage::utf8:
      return "UTF-8";
    case FichierIni::Codage::utf8_bom:
      return "UTF-8 (avec marque d'ordre des octets)";
    case FichierIni::Codage::utf16_petit_boutiste:
      return "UTF-16 petit-boutiste";
    case FichierIni::Codage::utf16_gros_boutiste:
      return "UTF-16 gros-boutiste";
  }
  // Reached only for a value outside the listed encodings.
  return "?";
}

// --- Names --------------------------------------------------------------------

// The class a network part gives: one group A, two B, three C.
char classe_du_prefixe(const std::string& prefixe) {
  // Goes by length alone, with cuts at 3 and 7 characters: "10" gives A, "172.16" gives B,
  // "192.168.1" gives C.
  return prefixe.size() <= 3 ? 'A' : prefixe.size() <= 7 ? 'B' : 'C';
}

std::string nom_hote(const Global& g, int hote) {
  return affiche(nom_station(g, hote));
}

// A name of the settings file brought to what a teacher means by it: small
// letters, accents off (Windows-1252), so that "Paramètres" is one letter
// from nothing but "parametres".
std::string nom_replie(std::string_view cp1252) {
  std::string replie;
  for (char c : cp1252) {
    auto u = static_cast<unsigned char>(c);
    // In Windows-1252 the capitals 0xC0–0xDE lie 0x20 below their small letters; 0xD7 is the
    // multiplication sign and is left alone.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) u = static_cast<unsigned char>(u + 0x20);
    const std::string_view lettre = lettre_sans_accent(u);
    // A byte with no unaccented form is only lowered as ASCII, so other bytes pass through
    // unchanged.
    if (lettre.empty()) {
      replie += minuscule_ascii(static_cast<char>(u));
    } else {
      replie += lettre;
    }
  }
  return replie;
}

// Edit distance (insert, delete, replace each cost 1), keeping a single row. `ligne[j]` is the
// distance between the first i letters of `a` and the first j of `b`. "parametre" against
// "parametres" gives 1.
std::size_t distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> ligne(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) ligne[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // `diagonale` keeps the previous row's value at j−1 before the row is overwritten; the replace
    // case needs it.
    std::size_t diagonale = ligne[0];
    ligne[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t haut = ligne[j];
      // Deleting, inserting, or replacing, where replacing costs 0 when the letters are equal.
      ligne[j] = std::min({ligne[j] + 1, ligne[j - 1] + 1, diagonale + (a[i - 1] != b[j - 1])});
      diagonale = haut;
    }
  }
  return ligne[b.size()];
}

// The known name nearest to `ecrit`, when it is near enough to be a slip
// (a third of its letters at most, and three).
std::optional<std::string> nom_proche(std::string_view ecrit,
                                      const std::vector<std::string>& noms) {
  // Both sides are folded, so "Paramètres" and "parametres" are at distance 0.
  const std::string replie = nom_replie(ecrit);
  std::optional<std::string> meilleur;
  std::size_t meilleure = 0;
  for (const std::string& nom : noms) {
    const std::size_t d = distance(replie, nom_replie(nom));
    // Tolerance is max(1, min(3, length/3)), using the known name's length in bytes: "parametres"
    // (10) allows 3, "ip" allows 1. The strict `<` keeps the first of equal distances in list
    // order.
    if (d <= std::max<std::size_t>(1, std::min<std::size_t>(3, nom.size() / 3)) &&
        (!meilleur || d < meilleure)) {
      meilleur = nom;
      meilleure = d;
    }
  }
  // The known name as listed, not its folded form.
  return meilleur;
}

// Whether a MAC address reads as one: six pairs of hexadecimal digits
// separated by '-' (as the program writes them) or all by ':'.
bool est_mac(std::string_view mac) {
  // Seventeen characters: six pairs and five separators.
  if (mac.size() != 17) return false;
  // The third character fixes the separator; every position where i % 3 == 2 must hold it, so
  // "00-C0:B0-…" fails.
  const char separateur = mac[2];
  if (separateur != '-' && separateur != ':') return false;
  for (std::size_t i = 0; i < mac.size(); ++i) {
    const char c = mac[i];
    const bool hexa = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    if (i % 3 == 2 ? c != separateur : !hexa) return false;
  }
  return true;
}

// The files of `repertoire` whose names match `nom` without regard to case,
// in name order: more than one, and the program reads only one of them.
std::vector<std::string> homonymes(const std::filesystem::path& repertoire, std::string_view nom) {
  // A folder that cannot be read, or an error while listing, quietly ends the list with what was
  // gathered.
  std::vector<std::string> noms;
  std::error_code erreur;
  for (std::filesystem::directory_iterator it(repertoire, erreur), fin; !erreur && it != fin;
       it.increment(erreur)) {
    const std::string n = texte_du_chemin(it->path().filename());
    // Folders with a matching name are left out; only regular files count.
    if (noms_egaux_sans_casse(n, nom) && it->is_regular_file(erreur)) noms.push_back(n);
  }
  // Sorted so the report names them in a stable order.
  std::sort(noms.begin(), noms.end());
  return noms;
}

// How the exercise file begins, when it says how it is encoded.
std::optional<FichierIni::Codage> marque_du_fichier(const std::filesystem::path& chemin) {
  // A file that does not open reads nothing and gives no mark.
  std::ifstream fichier(chemin, std::ios::binary);
  char debut[3] = {};
  fichier.read(debut, 3);
  // `gcount` limits the view to the bytes actually read, so a file shorter than three bytes cannot
  // match on the zeroed rest of `debut`.
  const std::string_view lu(debut, static_cast<std::size_t>(fichier.gcount()));
  if (lu.starts_with(marque_utf8)) return FichierIni::Codage::utf8_bom;
  if (lu.starts_with(marque_utf16_petit_boutiste)) return FichierIni::Codage::utf16_petit_boutiste;
  if (lu.starts_with(marque_utf16_gros_boutiste)) return FichierIni::Codage::utf16_gros_boutiste;
  return std::nullopt;
}

// The letter of a question the file cannot hold, or written by its name:
// what to write instead.
std::string conseil_lettre(char lettre) {
  // Case is ignored: 'f' and 'F' give the same advice.
  switch (majuscule_ascii(lettre)) {
    case 'F':
      return " ; Ftp ne peut pas être imposé dans une série (seul le hasard le tire) : une série "
             "impose D (NsLookup), P (Ping), T (Telnet) ou W (http)";
    case 'H':
      return " ; http s'écrit W (ou w)";
    case 'N':
      return " ; NsLookup s'écrit D (ou d)";
    default:
      return "";
  }
}

std::string pourquoi_ignoree(const Global& g, const LigneExercices& ligne) {
  switch (ligne.refus) {
    // These three end at the closing "ligne vide". `rapporter_ligne` prints its own texts for
    // empty lines and comments before it calls here.
    case Refus::aucun:
    case Refus::vide:
    case Refus::commentaire:
      break;
    case Refus::trop_courte:
      return "moins de cinq caractères une fois les blancs de tête ôtés";
    case Refus::source_invalide:
      return "elle ne commence pas par un hôte source de 1 à " + std::to_string(nb_hotes);
    case Refus::trop_courte_apres_source:
      return "trop courte après l'hôte source (il faut la destination et deux caractères de "
             "plus, par exemple « 1 4 P »)";
    case Refus::destination_invalide:
      return "la destination n'est pas un hôte de 1 à " + std::to_string(nb_hotes);
    case Refus::lettre_invalide:
      return "pas de lettre de question D, P, T ou W (d, p, t ou w) après la destination" +
             conseil_lettre(ligne.lettre);
    case Refus::meme_hote:
      return "la source et la destination sont le même hôte, " + nom_hote(g, ligne.ex.source) +
             " : un exercice d'un hôte vers lui-même n'a pas de chemin";
  }
  return "ligne vide";
}

// Whether the line is a point to review (it says so on its first line).
bool ligne_a_revoir(const LigneExercices& ligne) {
  // An empty refusal on a line that starts with FIN is not treated as empty, so it is to review.
  const bool vide = ligne.refus == Refus::vide && !ligne.commence_par_fin;
  const bool commentaire = ligne.refus == Refus::commentaire;
  using Sort = LigneExercices::Sort;
  // The cases match where `rapporter_ligne` clears `bonne`, so a line's "À revoir" label and the
  // count of points agree; change both together.
  switch (ligne.sort) {
    case Sort::exercice:
      return !ligne.champs_en_trop.empty();
    case Sort::fin:
      return false;
    case Sort::ignoree:
    case Sort::non_lue:
      return !vide && !commentaire;
    case Sort::en_trop:
      return true;
  }
  // Reached only for a sort outside the enumerators.
  return true;
}

// --- The check, one step of the report after the other ------------------------

class Verification {
 public:
  // `classe_` is made from the same text by `chemin_utf8`. `g_` keeps the addresses of the
  // object's own members, so a `Verification` must not be copied or moved while `g_` is used.
  Verification(const std::string& repertoire, std::ostream& sortie)
      : repertoire_(repertoire), classe_(chemin_utf8(repertoire)), sortie_(sortie) {
    g_.ecran = &ecran_;
    g_.aleatoire = &aleatoire_;
    g_.horloge = &horloge_;
  }

  // The steps of the report, in order; each writes its part.
  void demarrer();
  void reglages();
  void sections_et_cles();
  void reglages_ecrits();
  void reseaux();
  void corrige();
  void stations();
  void fichier_exercices();
  void lignes();
  void serie();
  void resultats();
  void droits();
  void messages();

  // A line that start-up writes on standard error, for the report.
  void noter_terminal(const std::string& ligne) { terminal_.push_back(ligne); }

  // Once the settings file is missing, the other steps have nothing to say.
  bool arretee() const { return !ini_; }
  int bilan();

 private:
  // One point for the teacher to review, on its own line of the report.
  void a_revoir(const std::string& texte) {
    // One call, one point. `rapporter_ligne` counts its points without this call, because its line
    // already carries the label.
    sortie_ << "  À revoir : " << texte << "\n";
    ++a_revoir_;
  }
  void rapporter_ligne(const LigneExercices& ligne, const std::vector<std::string>& questions,
                       std::size_t ligne_d_arret);
  void rapporter_cles(const FichierIni::SectionEcrite& section, const SectionConnue& connue);
  void rapporter_messages();
  std::string note_boucle_resultats() const;
  void rapporter_extensions_cachees(const std::filesystem::path& dossier, std::string_view nom);

  // The class folder as written (UTF-8), for the report, and as a path, for
  // the file system: never one made from the other but by chemin_utf8.
  std::string repertoire_;
  std::filesystem::path classe_;
  std::ostream& sortie_;
  EcranNote ecran_;
  AleatoireNul aleatoire_;
  HorlogeNulle horloge_;
  Global g_;
  // What start-up returned. When it is false, `bilan` gives the blocking status whatever the
  // points.
  bool demarre_ = false;
  std::optional<FichierIni> ini_;
  // Each line of the exercise file as start-up's reading reported it, in file order.
  std::vector<LigneExercices> lignes_;
  // Lines start-up wrote on standard error, gathered by the capture in `verifier_dossier`.
  std::vector<std::string> terminal_;
  int a_revoir_ = 0;
};

void Verification::demarrer() {
  sortie_ << "Vérification du dossier " << repertoire_ << "\n\n";
  // Start-up runs on `g_`, which is wired to the recording screen, so its boxes end in
  // `ecran_.messages`. Each exercise-file line it reads is copied into `lignes_`.
  demarre_ = initialiser_modele(g_, repertoire_,
                                [this](const LigneExercices& ligne) { lignes_.push_back(ligne); });
  // If no settings file is found, `ini_` stays empty and the step loop stops after `reglages`.
  if (const auto chemin = chercher_reglages(repertoire_)) ini_ = FichierIni::ouvrir(*chemin);
}

void Verification::reglages() {
  sortie_ << "Réglages\n";
  // Looked for again, to name the file, or to tell apart "no file" from "file unreadable".
  const auto chemin = chercher_reglages(repertoire_);
  if (!ini_) {
    std::error_code erreur;
    // The cause is chosen in this order: a file found but unreadable, then a folder without the
    // file, then a folder that is missing or is a loop of links.
    sortie_ << (chemin ? "  Le fichier " + texte_du_chemin(*chemin) + " ne se lit pas"
                : std::filesystem::is_directory(classe_, erreur)
                    ? std::string("  Pas de fichier devireda.INI dans ce dossier")
                    : "  Le dossier " + repertoire_ +
                          (boucle_de_liens(classe_)
                               ? " est une boucle de liens symboliques (un lien qui mène à "
                                 "lui-même)"
                               : " n'existe pas"))
            << " : le programme, lancé ici, montre ce message puis s'arrête sans ouvrir de "
               "fenêtre :\n";
    // The steps stop after this one, so start-up's messages are shown here rather than by
    // `messages`.
    rapporter_messages();
    rapporter_extensions_cachees(classe_, "devireda.INI");
    return;
  }
  sortie_ << "  Fichier " << texte_du_chemin(*chemin) << ", lu en " << nom_codage(ini_->codage())
          << "\n";
  // Only case variants of the file actually found are compared, and only in the class folder.
  const auto noms = homonymes(classe_, texte_du_chemin(chemin->filename()));
  if (noms.size() > 1) {
    std::string liste;
    // Joined with ", ", with no separator before the first.
    for (const std::string& nom : noms) liste += (liste.empty() ? "" : ", ") + nom;
    a_revoir("plusieurs fichiers de réglages ne diffèrent que par les majuscules (" + liste +
             ") : le programme lit " + texte_du_chemin(chemin->filename()) + " et aucun autre");
  }
}

void Verification::sections_et_cles() {
  const auto& connues = sections_connues();
  std::vector<std::string> noms_sections;
  // The spellings a misspelt section name can be matched to.
  for (const SectionConnue& s : connues) noms_sections.emplace_back(s.nom);
  // Names as written. Comparison ignores case, so "[Parametres]" after "[parametres]" counts as
  // written a second time.
  std::vector<std::string> vues;
  for (const FichierIni::SectionEcrite& section : ini_->telle_qu_ecrite()) {
    const std::string nom = affiche(section.nom);
    const std::string ligne = " (ligne " + std::to_string(section.ligne) + ")";
    if (section.ligne == 0) {  // keys before any section
      for (const auto& cle : section.cles) {
        a_revoir(affiche(cle.nom) + " (ligne " + std::to_string(cle.ligne) +
                 ") : clé avant toute section, jamais lue");
      }
      continue;
    }
    if (std::any_of(vues.begin(), vues.end(), [&](const std::string& vue) {
          return noms_egaux_sans_casse(vue, section.nom);
        })) {
      a_revoir("[" + nom + "]" + ligne +
               " : section écrite une seconde fois, le programme ne lit que la première");
      continue;
    }
    vues.push_back(section.nom);
    const auto connue = std::find_if(connues.begin(), connues.end(), [&](const SectionConnue& s) {
      return noms_egaux_sans_casse(s.nom, section.nom);
    });
    if (connue != connues.end()) {
      rapporter_cles(section, *connue);
      continue;
    }
    // An unknown section that is near a known one: a point for the section, then its keys are
    // checked against that known section, so misspelt keys inside it are reported too.
    const auto proche = nom_proche(section.nom, noms_sections);
    std::string texte = "[" + nom + "] : section inconnue";
    if (proche) texte += ", vouliez-vous dire [" + *proche + "] ?";
    a_revoir(texte + ligne + " ; le programme ne lit aucune de ses clés");
    if (proche) {
      // This search cannot miss: `proche` is one of `noms_sections`, copied from the same list
      // with the same spelling.
      rapporter_cles(section,
                     *std::find_if(connues.begin(), connues.end(),
                                   [&](const SectionConnue& s) { return s.nom == *proche; }));
    }
  }
}

void Verification::rapporter_cles(const FichierIni::SectionEcrite& section,
                                  const SectionConnue& connue) {
  // Holds the known spelling of each key met, so "Corrige" after "corrige" is caught as a repeat.
  std::vector<std::string> vues;
  for (const FichierIni::CleEcrite& cle : section.cles) {
    const std::string ligne = " (ligne " + std::to_string(cle.ligne) + ")";
    const auto connue_ici =
        std::find_if(connue.cles.begin(), connue.cles.end(),
                     [&](const std::string& c) { return noms_egaux_sans_casse(c, cle.nom); });
    if (connue_ici == connue.cles.end()) {
      // The suggestion is sought among this section's keys only.
      const auto proche = nom_proche(cle.nom, connue.cles);
      a_revoir(affiche(cle.nom) + " : clé inconnue dans [" + std::string(connue.nom) + "]" +
               (proche ? ", vouliez-vous dire " + *proche + " ?" : std::string()) + ligne +
               " ; le programme ne la lit pas");
      continue;
    }
    if (std::find(vues.begin(), vues.end(), *connue_ici) != vues.end()) {
      a_revoir(affiche(cle.nom) + ligne +
               " : clé écrite une seconde fois, seule la première compte");
    }
    vues.push_back(*connue_ici);
  }
}

void Verification::reseaux() {
  // One line per network, with the class deduced from the prefix length, then the letter written
  // in the settings is checked against that class.
  for (int reseau = 1; reseau <= nb_reseaux; ++reseau) {
    const std::string& prefixe = g_.prefixe_reseau[reseau];
    const char classe = classe_du_prefixe(prefixe);
    sortie_ << "  Réseau " << reseau << " : classe " << classe << ", réseau "
            << affiche(completer_reseau(prefixe)) << ", masque "
            << affiche(g_.masque_reseau[reseau]) << "\n";
    const char lettre = lettre_classe(*ini_, reseau);
    const std::string ecrite = entre_guillemets(affiche(std::string(1, lettre)));
    // A letter outside A, B, C and a valid letter that differs from the deduced class give
    // different points; in both cases the deduced class is the one that holds.
    if (lettre != 'A' && lettre != 'B' && lettre != 'C') {
      a_revoir("réseau " + std::to_string(reseau) + " : la lettre " + ecrite +
               " n'est ni A, ni B, ni C ; le réseau prend la classe " + classe);
    } else if (lettre != classe) {
      a_revoir("réseau " + std::to_string(reseau) + " : la lettre " + ecrite +
               " ne vaut pas pour ce réseau, qui prend la classe " + classe);
    }
  }
}

void Verification::corrige() {
  sortie_ << (g_.corrige ? "  Corrigé : proposé dans le menu (corrige=1) ; à retirer des "
                           "dossiers des élèves\n"
                         : "  Corrigé : non proposé (corrige=1 dans [parametres] le propose)\n");
  // A value holds no line end: this one says the key is absent.
  const std::string valeur = ini_->lire(section_parametres, cle_corrige, "\n");
  // The "\n" default tells an absent key from an empty one: "corrige=" with nothing after it is a
  // point, an absent key is not.
  if (valeur != "\n" && valeur != "0" && valeur != "1") {
    a_revoir("corrige=" + affiche(valeur) +
             " : seules les valeurs 0 et 1 sont prévues ; le corrigé n'est pas proposé "
             "(seul 1 le propose)" +
             note_point_virgule(valeur));
  }
  sortie_ << (g_.explications
                  ? "  Mode : entraînement (explications=1) ; chaque erreur comptée dit aussi "
                    "pourquoi\n"
                  : "  Mode : évaluation (explications=1 dans [parametres] fait dire pourquoi "
                    "chaque erreur)\n");
  const std::string mode = ini_->lire(section_parametres, cle_explications, "\n");
  if (mode != "\n" && mode != "0" && mode != "1") {
    a_revoir("explications=" + affiche(mode) +
             " : seules les valeurs 0 et 1 sont prévues ; le mode reste l'évaluation "
             "(seul 1 fait dire pourquoi)");
  }
}

void Verification::stations() {
  // The name is ready to print; the IP and MAC stay in Windows-1252 until printed.
  struct Ligne {
    std::string nom;
    std::string ip;
    std::string mac;
  };
  std::vector<Ligne> lignes;
  for (int hote = 1; hote <= nb_hotes; ++hote) {
    lignes.push_back({nom_hote(g_, hote), g_.table_ip[hote], g_.table_mac[hote]});
  }
  // Stations past the hosts are listed in the same table after them.
  for (int station = nb_hotes + 1; station <= nb_stations; ++station) {
    lignes.push_back(
        {affiche(nom_station(g_, station)), g_.table_ip[station], g_.table_mac[station]});
  }
  // Only rows before this index have their MAC checked; the DNS row added below is not.
  const std::size_t stations_reglees = lignes.size();
  // The DNS station, on the network of the host that asks it.
  for (int hote = 1; hote <= nb_hotes; ++hote) {
    // The first host whose profile asks `station_dns` adds one row, named by that host's network;
    // if no host does, there is no DNS row.
    if (profil_hote(hote).serveur_dns != station_dns) continue;
    lignes.push_back(
        {"DNS du réseau " + std::to_string(reseau_de_la_station(hote)), g_.ip_dns, g_.mac_dns});
    break;
  }

  sortie_ << "\nStations\n";
  for (const Ligne& l : lignes) {
    // Fixed columns of 18 and 17 characters keep the names, IPs and MACs aligned.
    sortie_ << "  " << colonne(l.nom, 18) << colonne(affiche(l.ip), 17) << affiche(l.mac) << "\n";
  }
  for (std::size_t k = 0; k < stations_reglees; ++k) {
    if (est_mac(lignes[k].mac)) continue;
    a_revoir(lignes[k].nom + " : l'adresse MAC " + entre_guillemets(affiche(lignes[k].mac)) +
             " n'est pas faite de six paires de chiffres hexadécimaux (00-C0-B0-69-16-BA par "
             "exemple) ; les élèves la verront telle quelle");
  }
}

void Verification::fichier_exercices() {
  sortie_ << "\nFichier d'exercices\n";
  // Without the key, no search is made and no file point follows.
  if (g_.repertoire_questions.empty()) {
    a_revoir(
        "la clé questions est absente ou vide : pas de fichier d'exercices, un seul "
        "exercice tiré au hasard puis la fin de la série");
    return;
  }
  sortie_ << "  questions = " << entre_guillemets(texte_du_chemin(g_.repertoire_questions))
          << " (nom lu en " << nom_codage(ini_->codage()) << ")\n";
  // The folder and the file are reported separately; each absence ends the step with its own line.
  const RechercheExercices recherche = chercher_exercices(g_, classe_);
  if (!recherche.repertoire) {
    sortie_ << "  Dossier introuvable à partir de " << repertoire_ << "\n";
    if (boucle_de_liens(classe_ / chemin_des_reglages(texte_du_chemin(g_.repertoire_questions)))) {
      sortie_ << "  (ce chemin est une boucle de liens symboliques)\n";
    }
    return;
  }
  sortie_ << "  Dossier " << texte_du_chemin(*recherche.repertoire) << " : trouvé\n";
  if (!recherche.fichier) {
    sortie_ << "  Pas de fichier routexos.qv dans ce dossier\n";
    rapporter_extensions_cachees(*recherche.repertoire, "routexos.qv");
    return;
  }
  sortie_ << "  Fichier " << texte_du_chemin(*recherche.fichier) << " : trouvé";
  // The encoding is shown only when the file opens with a byte-order mark.
  if (const auto marque = marque_du_fichier(*recherche.fichier)) {
    sortie_ << ", lu en " << nom_codage(*marque);
  }
  sortie_ << "\n";
  // A file whose bytes cannot be read gives no point here.
  if (const auto octets = lire_octets(*recherche.fichier)) {
    if (const auto cause = pas_du_texte(*octets)) {
      a_revoir(texte_du_chemin(recherche.fichier->filename()) + " : " + *cause +
               " ; le programme n'y trouve pas d'exercice lisible");
    }
  }
  const auto noms =
      homonymes(*recherche.repertoire, texte_du_chemin(recherche.fichier->filename()));
  if (noms.size() > 1) {
    std::string liste;
    for (const std::string& nom : noms) liste += (liste.empty() ? "" : ", ") + nom;
    a_revoir("plusieurs fichiers d'exercices ne diffèrent que par les majuscules (" + liste +
             ") : le programme lit " + texte_du_chemin(recherche.fichier->filename()) +
             " et aucun autre");
  }
  // True when no line became an exercise or FIN, including when there are no lines at all.
  const bool aucun = std::none_of(lignes_.begin(), lignes_.end(), [](const LigneExercices& l) {
    return l.sort == LigneExercices::Sort::exercice || l.sort == LigneExercices::Sort::fin;
  });
  // When start-up showed a box, `messages` gives that point instead, so the problem is not counted
  // twice.
  if (aucun && ecran_.messages.empty()) {
    a_revoir(std::string(lignes_.empty() ? "le fichier est vide"
                                         : "le fichier ne contient aucun "
                                           "exercice") +
             " : des exercices tirés au hasard, sans fin");
  }
}

void Verification::lignes() {
  if (lignes_.empty()) return;
  // The questions of the listed exercises, as the students will see them:
  // the exercises started one after the other on a copy of the state.
  std::vector<std::string> questions;
  // A copy, so `g_` is untouched for the later steps. Its screen is swapped for a silent one, so
  // boxes from these exercises are not taken for start-up messages.
  Global essai = g_;
  essai.ecran = &ecran_muet();
  // Exercise k is started in turn; `questions[k - 1]` is the question of rank k that
  // `rapporter_ligne` reads with `at`.
  for (int k = 1; k <= g_.nb_exercices; ++k) {
    nouvel_exercice(essai);
    questions.push_back(affiche(ligne_question(essai)));
  }
  std::size_t ligne_d_arret = 0;
  for (const LigneExercices& ligne : lignes_) {
    if (ligne.sort != LigneExercices::Sort::non_lue) ligne_d_arret = ligne.numero;
  }
  sortie_ << "\nLignes du fichier\n";
  for (const LigneExercices& ligne : lignes_) rapporter_ligne(ligne, questions, ligne_d_arret);
}

void Verification::rapporter_ligne(const LigneExercices& ligne,
                                   const std::vector<std::string>& questions,
                                   std::size_t ligne_d_arret) {
  // The label comes from `ligne_a_revoir`; the count comes from `bonne` below.
  sortie_ << "  Ligne " << ligne.numero << " : " << entre_guillemets(ligne_affichee(ligne.texte))
          << (ligne.tronquee ? " (début seulement)" : "") << "\n    "
          << (ligne_a_revoir(ligne) ? "À revoir : " : "");
  const bool vide = ligne.refus == Refus::vide && !ligne.commence_par_fin;
  const bool commentaire = ligne.refus == Refus::commentaire;
  const auto chemin = [this](const LigneExercices& l) {
    return "de " + nom_hote(g_, l.ex.source) + " vers " + nom_hote(g_, l.ex.destination);
  };
  using Sort = LigneExercices::Sort;
  bool bonne = true;
  switch (ligne.sort) {
    case Sort::exercice:
      // `rang` counts from 1, so `at` throws when it exceeds the questions built in `lignes`.
      sortie_ << "exercice " << static_cast<int>(ligne.rang) << " : " << chemin(ligne)
              << ", question " << entre_guillemets(questions.at(ligne.rang - 1u));
      if (!ligne.champs_en_trop.empty()) {
        sortie_ << "\n    la ligne porte plus qu'un exercice ("
                << entre_guillemets(ligne_affichee(ligne.champs_en_trop))
                << ") : seul le premier est pris ; un exercice par ligne";
        bonne = false;
      }
      break;
    case Sort::fin:
      sortie_ << "FIN : la liste s'arrête ici et la série se termine après le dernier exercice "
                 "(pas d'exercice tiré au hasard) ; le programme ne lit rien au-delà";
      break;
    case Sort::ignoree:
      if (vide) {
        sortie_ << "ligne vide : ignorée";
      } else if (commentaire) {
        sortie_ << "commentaire : ignoré";
      } else if (ressemble_a_fin(ligne.texte)) {
        sortie_ << "ressemble à FIN mais n'en est pas une : FIN s'écrit en capitales, au tout "
                   "début de la ligne ; ignorée (la série ne sera pas fermée par cette ligne)";
        bonne = false;
      } else {
        sortie_ << "ignorée : " << pourquoi_ignoree(g_, ligne)
                << note_caracteres_exercice(ligne.refus, ligne.texte);
        bonne = false;
      }
      break;
    case Sort::en_trop:
      sortie_ << "vingt et unième exercice (" << chemin(ligne)
              << ") : pas enregistré, la liste est limitée à vingt ; la lecture s'arrête ici";
      bonne = false;
      break;
    case Sort::non_lue:
      if (vide || commentaire) {
        sortie_ << (vide ? "ligne vide : jamais lue" : "commentaire : jamais lu");
        break;
      }
      bonne = false;
      sortie_ << "jamais lue : le programme a cessé de lire à la ligne " << ligne_d_arret;
      if (ligne.commence_par_fin) {
        sortie_ << " ; cette ligne FIN ne fermera donc pas la série";
      } else if (ligne.refus == Refus::aucun) {
        sortie_ << " ; l'exercice " << chemin(ligne) << " ne sera jamais posé";
      }
      break;
  }
  sortie_ << "\n";
  // Counted directly, since the label was printed on the line itself.
  if (!bonne) ++a_revoir_;
}

void Verification::serie() {
  sortie_ << "\nSérie\n  ";
  // Checked in this order: start-up failing, then no questions key, then no listed exercise, then
  // the count.
  if (!demarre_) {
    sortie_ << "FIN vient avant tout exercice : le programme s'arrête au démarrage.\n";
  } else if (g_.repertoire_questions.empty()) {
    sortie_ << "Un exercice tiré au hasard, puis la fin de la série.\n";
  } else if (g_.nb_exercices == 0) {
    sortie_ << "Aucun exercice imposé : des exercices tirés au hasard, sans fin.\n";
  } else {
    sortie_ << static_cast<int>(g_.nb_exercices)
            << (g_.nb_exercices == 1 ? " exercice imposé" : " exercices imposés")
            << (g_.suite_aleatoire ? ", puis des exercices tirés au hasard, sans fin.\n"
                                   : ", puis la fin de la série.\n");
  }
}

void Verification::resultats() {
  // Only a folder that needs review yields a text; the note on loops of links is appended to it.
  if (auto point =
          rapporter_dossier_resultats(classe_, texte_du_chemin(g_.repertoire_resultats), sortie_)) {
    a_revoir(*point + note_boucle_resultats());
  }
}

// The settings file as written: lines without "=", values the program does
// not know, a file that is not text.
void Verification::reglages_ecrits() {
  if (const auto chemin = chercher_reglages(repertoire_)) {
    if (const auto octets = lire_octets(*chemin)) {
      if (const auto cause = pas_du_texte(*octets)) {
        a_revoir(texte_du_chemin(chemin->filename()) + " : " + *cause +
                 " ; le programme n'en lit que ce qui a la forme d'une clé");
      }
    }
  }
  // `ini_` can be dereferenced: the step loop stops after `reglages` when it is empty. Each point
  // of `points_des_reglages` is counted on its own.
  for (const std::string& point : points_des_reglages(*ini_)) a_revoir(point);
}

// Beside a missing file, the files whose name is its name and an extension
// (devireda.INI.txt): Windows shows them without it.
void Verification::rapporter_extensions_cachees(const std::filesystem::path& dossier,
                                                std::string_view nom) {
  // Each file named as `nom` plus an extension gets a line of advice, not counted as a point.
  for (const std::string& prolonge : noms_prolonges(dossier, nom)) {
    sortie_ << "  Il y a " << prolonge << " : renommez-le " << nom
            << " (l'Explorateur de Windows cache les extensions connues, et ce nom y paraît "
               "sans la sienne)\n";
  }
}

// For a results folder not found: whether it is a loop of symbolic links.
std::string Verification::note_boucle_resultats() const {
  return boucle_de_liens(chemin_resultats(classe_, texte_du_chemin(g_.repertoire_resultats)))
             ? " (ce chemin est une boucle de liens symboliques)"
             : "";
}

// What students' accounts may do with what the program uses.
void Verification::droits() {
  // Only paths that were found go in: the exercise folder and file as the search returned them,
  // and the results folder only when it is a directory.
  CheminsDeLaClasse chemins;
  chemins.classe = classe_;
  chemins.reglages = chercher_reglages(repertoire_);
  if (!g_.repertoire_questions.empty()) {
    const RechercheExercices recherche = chercher_exercices(g_, classe_);
    chemins.dossier_exercices = recherche.repertoire;
    chemins.exercices = recherche.fichier;
  }
  if (!g_.repertoire_resultats.empty()) {
    const auto resultats = chemin_resultats(classe_, texte_du_chemin(g_.repertoire_resultats));
    std::error_code erreur;
    if (std::filesystem::is_directory(resultats, erreur)) chemins.resultats = resultats;
  }
  rapporter_droits(chemins, sortie_, [this](const std::string& point) { a_revoir(point); });
}

void Verification::messages() {
  // A box at start-up (the exercise file cannot be read) is one more point.
  if (demarre_ && !ecran_.messages.empty()) {
    a_revoir(
        "le fichier d'exercices ne s'ouvre pas : les élèves verront au démarrage le message "
        "ci-dessous, puis des exercices tirés au hasard, sans fin");
  }
  sortie_ << "\nMessages au démarrage\n";
  rapporter_messages();
}

// Each box of start-up, its lines as the box shows them.
void Verification::rapporter_messages() {
  // What start-up writes on standard error comes first, as it does.
  for (const std::string& ligne : terminal_) {
    sortie_ << "  Au terminal : " << ligne << "\n";
  }
  if (ecran_.messages.empty() && terminal_.empty()) {
    sortie_ << "  aucun\n";
    return;
  }
  for (const std::string& message : ecran_.messages) {
    std::string texte = affiche(message);
    std::size_t debut = 0;
    bool premiere = true;
    // The text is split on CR or LF. "a\r\nb" prints "a", skips the empty piece between CR and LF,
    // then prints "b". The first piece is printed even when empty, so each box opens with «. `<=`
    // lets a last piece without a line end be printed; `debut` then passes the size and ends the
    // loop.
    while (debut <= texte.size()) {
      std::size_t fin = texte.find_first_of("\r\n", debut);
      if (fin == std::string::npos) fin = texte.size();
      if (fin > debut || premiere) {
        sortie_ << (premiere ? "  « " : "    ") << texte.substr(debut, fin - debut) << "\n";
      }
      premiere = false;
      debut = fin + 1;
    }
    sortie_ << "  »\n";
  }
}

// Start-up failing gives status 2 whatever the points; otherwise any point gives 1, and none gives
// 0.
int Verification::bilan() {
  sortie_ << "\nBilan : ";
  if (!demarre_) {
    sortie_ << "le programme ne démarrera pas dans ce dossier (code de sortie 2) : " << repertoire_
            << "\n";
    return verification_bloquante;
  }
  if (a_revoir_ > 0) {
    sortie_ << a_revoir_ << (a_revoir_ == 1 ? " point" : " points")
            << " à revoir (code de sortie 1) : " << repertoire_ << "\n";
    return verification_a_revoir;
  }
  sortie_ << "tout est utilisé tel qu'écrit (code de sortie 0) : " << repertoire_ << "\n";
  return verification_bonne;
}

using Etape = void (Verification::*)();
// The order is the report's. `demarrer` must come first; `reglages` must come second so the loop
// stops right after it explains a missing settings file.
constexpr std::array<Etape, 13> etapes = {
    &Verification::demarrer,         &Verification::reglages,
    &Verification::sections_et_cles, &Verification::reglages_ecrits,
    &Verification::reseaux,          &Verification::corrige,
    &Verification::stations,         &Verification::fichier_exercices,
    &Verification::lignes,           &Verification::serie,
    &Verification::resultats,        &Verification::droits,
    &Verification::messages,
};

}  // namespace

int verifier_dossier(const std::string& repertoire, std::ostream& sortie) {
  // The report is written whole once made: start-up's own lines in their
  // place, and nothing of the files' bytes that a terminal would act on.
  std::ostringstream rapport;
  std::string dossier = repertoire;
  std::error_code erreur;
  // When the path names a file, its parent folder is checked, and a note saying so opens the
  // report.
  if (std::filesystem::is_regular_file(chemin_utf8(repertoire), erreur)) {
    dossier = texte_du_chemin(chemin_utf8(repertoire).parent_path());
    rapport << repertoire << " est un fichier, pas un dossier : vérification de son dossier\n";
  }
  Verification verification(dossier, rapport);
  int statut = 0;
  {
    // Lines written to standard error during the steps and `bilan` go to `terminal_`; the capture
    // ends with the inner block.
    const CaptureTerminal capture(
        [&verification](const std::string& ligne) { verification.noter_terminal(ligne); });
    for (const Etape etape : etapes) {
      (verification.*etape)();
      // `demarrer` is exempt so that `reglages` still runs and explains why the settings are
      // missing.
      if (etape != &Verification::demarrer && verification.arretee()) break;
    }
    statut = verification.bilan();
  }
  // Control characters of the whole report, including those copied from the files, are removed
  // before output.
  sortie << sans_controles(rapport.str());
  return statut;
}

int verifier_dossiers(const std::vector<std::string>& repertoires, std::ostream& sortie) {
  int pire = verification_bonne;
  std::array<int, 3> nombres{};
  for (std::size_t k = 0; k < repertoires.size(); ++k) {
    // A rule of dashes separates one folder's report from the next.
    if (k > 0) sortie << "\n" << std::string(72, '-') << "\n\n";
    const int statut = verifier_dossier(repertoires[k], sortie);
    pire = std::max(pire, statut);
    // `at` throws for a status outside 0..2; these three counts feed the total.
    ++nombres.at(static_cast<std::size_t>(statut));
  }
  // The total is written only when more than one folder was checked.
  if (repertoires.size() > 1) {
    sortie << "\n"
           << std::string(72, '=') << "\nTotal : " << repertoires.size() << " dossiers vérifiés ; "
           << nombres[0] << " où tout est utilisé tel qu'écrit, " << nombres[1]
           << " avec des points à revoir, " << nombres[2]
           << " où le programme ne démarrera pas (code de sortie " << pire << ").\n";
  }
  return pire;
}
