#include "resultats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include "lecteur_resultats.h"
#include "passage.h"
#include "platform/ajout.h"
#include "platform/fichiers.h"
#include "platform/texte_1252.h"
#include "platform/textes.h"
#include "resultats_colonnes.h"
#include "stations.h"

#ifndef QV_VERSION
#define QV_VERSION "inconnue"
#endif

namespace {

constexpr std::string_view bom = marque_utf8;
constexpr std::string_view fin_de_ligne = "\r\n";
// The first characters that make a spreadsheet read a cell as a formula,
// and the mark that makes it a text (`champ_csv`).
constexpr std::string_view marque_formule = "=+-@\t\r'";
constexpr char marque_texte = '\'';

bool est_controle(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

std::string en_majuscules(std::string_view texte) {
  std::string resultat(texte);
  for (char& c : resultat) c = majuscule_ascii(c);
  return resultat;
}

// Windows gives these names to devices, whatever follows a dot or blanks.
bool nom_de_peripherique(std::string_view partie) {
  const std::size_t fin = partie.find_first_of(". ");
  const std::string debut = en_majuscules(partie.substr(0, fin));
  static constexpr std::array<std::string_view, 4> simples = {"CON", "PRN", "AUX", "NUL"};
  if (std::find(simples.begin(), simples.end(), debut) != simples.end()) return true;
  return debut.size() == 4 && (debut.starts_with("COM") || debut.starts_with("LPT")) &&
         debut[3] >= '0' && debut[3] <= '9';
}

// --- Numbers --------------------------------------------------------------

// An unsigned number of 1 to `max_chiffres` digits at the start of `texte`,
// taken off it.
std::optional<int> chiffres(std::string_view& texte, std::size_t min_chiffres,
                            std::size_t max_chiffres) {
  std::size_t n = 0;
  while (n < texte.size() && n < max_chiffres && texte[n] >= '0' && texte[n] <= '9') ++n;
  if (n < min_chiffres) return std::nullopt;
  int valeur = 0;
  for (std::size_t k = 0; k < n; ++k) valeur = valeur * 10 + (texte[k] - '0');
  texte.remove_prefix(n);
  return valeur;
}

bool prendre(std::string_view& texte, char c) {
  if (texte.empty() || texte.front() != c) return false;
  texte.remove_prefix(1);
  return true;
}

// --- CSV reading ----------------------------------------------------------

struct Enregistrement {
  std::vector<std::string> champs;
  std::size_t ligne = 0;            // where it starts, from 1
  bool complet = true;              // ended by a line end
  bool guillemets_ouverts = false;  // the content ended inside a quoted field
  std::size_t fin = 0;              // the offset after it, its line end included
  std::size_t ligne_suivante = 0;   // the number of the line after it
};

// Splits `contenu` into records: fields between ';', quoted fields may hold
// ';', doubled quotes and line breaks; LF or CR LF end a record. Lines are
// numbered from `premiere_ligne`.
std::vector<Enregistrement> decouper(std::string_view contenu, std::size_t premiere_ligne) {
  std::vector<Enregistrement> enregistrements;
  std::size_t ligne = premiere_ligne;
  std::size_t i = 0;
  while (i < contenu.size()) {
    Enregistrement e;
    e.ligne = ligne;
    std::string champ;
    bool fini = false;
    bool entre_guillemets = false;
    bool champ_guillemets = false;
    while (i < contenu.size()) {
      const char c = contenu[i];
      if (entre_guillemets) {
        if (c == '"') {
          if (i + 1 < contenu.size() && contenu[i + 1] == '"') {
            champ += '"';
            i += 2;
            continue;
          }
          entre_guillemets = false;
        } else {
          if (c == '\n') ++ligne;
          champ += c;
        }
        ++i;
        continue;
      }
      if (c == '"' && champ.empty() && !champ_guillemets) {
        entre_guillemets = champ_guillemets = true;
        ++i;
      } else if (c == ';') {
        e.champs.push_back(std::move(champ));
        champ.clear();
        champ_guillemets = false;
        ++i;
      } else if (c == '\n' || (c == '\r' && i + 1 < contenu.size() && contenu[i + 1] == '\n')) {
        i += c == '\r' ? 2 : 1;
        ++ligne;
        fini = true;
        break;
      } else {
        champ += c;
        ++i;
      }
    }
    e.champs.push_back(std::move(champ));
    e.complet = fini && !entre_guillemets;
    e.guillemets_ouverts = entre_guillemets;
    e.fin = i;
    e.ligne_suivante = ligne;
    enregistrements.push_back(std::move(e));
  }
  return enregistrements;
}

// A line of progress starts with these fields, then holds a line's
// columns. To a reader of version 1.4.0, which knew no such line, it is a
// header written again (its first column's name, then « eleve »), which
// that reader passes over in silence: the progress of a student never shows
// there as lines it cannot read.
constexpr std::array<std::string_view, 3> marque_progression = {"date_heure", "eleve",
                                                                "progression"};

bool est_progression(const std::vector<std::string>& champs) {
  return champs.size() > marque_progression.size() &&
         std::equal(marque_progression.begin(), marque_progression.end(), champs.begin());
}

bool est_entete(const std::vector<std::string>& champs) {
  // A header may come again, mark and all, when two copies of the program
  // found the same file empty at once.
  return !champs.empty() &&
         (champs.front() == colonnes_fichier().front().nom ||
          champs.front() == std::string(bom) + std::string(colonnes_fichier().front().nom)) &&
         std::find(champs.begin(), champs.end(), "eleve") != champs.end();
}

// A field's text as it was given to `champ_csv`. The program writes UTF-8;
// a spreadsheet may save the file back in Windows-1252 (seldom also
// well-formed UTF-8), and the program then appends UTF-8 lines to it: each
// field is read in the encoding it has.
std::string texte_du_champ(std::string_view champ) {
  if (!champ.empty() && champ.front() == marque_texte) champ.remove_prefix(1);
  return est_utf8(champ) ? std::string(champ) : cp1252_vers_utf8(champ);
}

// An empty line, or a row of empty cells as a spreadsheet saves it.
bool ligne_vide(const Enregistrement& e) {
  return std::ranges::all_of(e.champs, [](const std::string& champ) {
    return sans_blancs(champ, blanc_de_ligne).empty();
  });
}

// The first line of one of the program's own exports (`bilan_csv`).
bool est_export_du_programme(const std::vector<std::string>& champs) {
  // "eleve;exercices_finis;…" then, since the computer column,
  // "eleve;poste;exercices_finis;…".
  return champs.size() >= 3 &&
         (champs.front() == "eleve" || champs.front() == std::string(bom) + "eleve") &&
         (champs[1] == "exercices_finis" || champs[2] == "exercices_finis");
}

// Reads one record with the columns of `entete`, each as its description
// says; the first cause when it cannot, with the column at fault in
// `colonne` (from 1). Every column is read all the same, so that a line of
// a newer version names its version.
std::optional<std::string> lire_ligne(const Enregistrement& e,
                                      const std::map<std::string, std::size_t, std::less<>>& entete,
                                      LigneResultat& l, std::size_t& colonne,
                                      std::string_view& nom_fautif) {
  std::size_t requis = 0;
  for (const auto& [nom, rang] : entete) requis = std::max(requis, rang + 1);
  if (e.champs.size() < requis) {
    return "ligne incomplète (" + std::to_string(e.champs.size()) + " champs sur " +
           std::to_string(requis) + ")";
  }
  std::optional<std::string> cause;
  for (const ColonneFichier& c : colonnes_fichier()) {
    const auto it = entete.find(c.nom);
    const std::string valeur =
        it == entete.end() ? std::string() : texte_du_champ(e.champs[it->second]);
    auto faute = c.lire(valeur, l);
    if (faute && !cause) {
      cause = std::move(faute);
      colonne = it == entete.end() ? 0 : it->second + 1;
      nom_fautif = c.nom;
    }
  }
  return cause;
}

// Reads record `e` of file `nom` into `sortie`: the first record that is
// not empty says what the file is (`entete` set then), the others are
// lines of a results file.
void lire_enregistrement(const Enregistrement& e, LectureProgressive::Entete& entete,
                         const std::string& nom, LectureResultats& sortie) {
  using Forme = LectureProgressive::Entete::Forme;
  if (entete.forme == Forme::export_du_programme || entete.forme == Forme::etrangere) return;
  if (entete.forme == Forme::attendue) {
    if (ligne_vide(e)) return;  // nothing written yet
    if (est_export_du_programme(e.champs)) {
      entete.forme = Forme::export_du_programme;
      sortie.export_du_programme = true;
    } else if (!est_entete(e.champs)) {
      entete.forme = Forme::etrangere;
      sortie.illisibles.push_back({nom, 0, "pas un fichier de résultats"});
    } else {
      entete.forme = Forme::resultats;
      for (std::size_t rang = 0; rang < e.champs.size(); ++rang) {
        entete.colonnes.emplace(e.champs[rang], rang);
      }
    }
    return;
  }
  // A line of progress is read as the line it holds, its columns counted
  // from the file's first.
  std::optional<Enregistrement> sans_marque;
  if (est_progression(e.champs)) {
    sans_marque = e;
    sans_marque->champs.erase(sans_marque->champs.begin(),
                              sans_marque->champs.begin() + marque_progression.size());
  } else if (ligne_vide(e) || est_entete(e.champs)) {
    return;
  }
  const Enregistrement& lue = sans_marque ? *sans_marque : e;
  LigneResultat l;
  std::size_t colonne = 0;
  std::string_view nom_fautif;
  const auto cause = lire_ligne(lue, entete.colonnes, l, colonne, nom_fautif);
  if (sans_marque && colonne > 0) colonne += marque_progression.size();
  // A kind of line that a newer version writes is not this version's to
  // read: passed over, as the lines of progress of this version are by the
  // readers after it that do not show them.
  if (cause && e.complet && nom_fautif == "issue" &&
      version_plus_recente(l.version, version_programme())) {
    return;
  }
  // A spreadsheet ends its last line without a line end: a line that
  // reads whole is a line; one cut short by a write that failed is not.
  if (!e.complet && (e.guillemets_ouverts || cause || lue.champs.size() < entete.colonnes.size())) {
    sortie.illisibles.push_back({nom, e.ligne, "ligne coupée (sans fin de ligne)"});
  } else if (cause) {
    sortie.illisibles.push_back({nom, e.ligne, *cause, colonne});
  } else {
    sortie.lignes.push_back(std::move(l));
  }
}

std::string echapper_html(std::string_view texte) {
  std::string sortie;
  for (char c : texte) {
    switch (c) {
      case '&':
        sortie += "&amp;";
        break;
      case '<':
        sortie += "&lt;";
        break;
      case '>':
        sortie += "&gt;";
        break;
      case '"':
        sortie += "&quot;";
        break;
      case '\'':
        sortie += "&#39;";
        break;
      default:
        sortie += c;
    }
  }
  return sortie;
}

}  // namespace

// --- Lines ------------------------------------------------------------------

std::string entete_resultats() {
  std::string entete;
  for (const ColonneFichier& c : colonnes_fichier()) (entete += c.nom) += ';';
  entete.pop_back();
  return entete;
}

std::string debut_fichier_resultats() {
  return std::string(bom) + entete_resultats() + std::string(fin_de_ligne);
}

std::string champ_csv(std::string_view texte) {
  // A spreadsheet takes a cell that begins with = + - @ (or a tab or a
  // carriage return) for a formula: a name typed as =HYPERLINK(…) would
  // become a link, or worse, when the teacher opens the file. Such a text
  // is written after an apostrophe, a spreadsheet's mark of a text cell;
  // so is a text that begins with an apostrophe, so that reading takes
  // exactly one away (`texte_du_champ`).
  std::string valeur(texte);
  if (!texte.empty() && marque_formule.find(texte.front()) != std::string_view::npos) {
    valeur.insert(valeur.begin(), marque_texte);
  }
  if (valeur.find_first_of(";\"\r\n") == std::string::npos) return valeur;
  std::string sortie = "\"";
  for (char c : valeur) {
    if (c == '"') sortie += '"';
    sortie += c;
  }
  return sortie + '"';
}

std::string_view version_programme() {
  return QV_VERSION;
}

std::string_view texte_issue(Issue issue) {
  switch (issue) {
    case Issue::reussi:
      return "réussi";
    case Issue::abandonne:
      return "abandonné";
    case Issue::interrompu:
      return "interrompu";
    case Issue::en_cours:
      break;
  }
  return "en cours";
}

bool est_un_resultat(Issue issue) {
  return issue == Issue::reussi || issue == Issue::abandonne;
}

namespace {
constexpr std::string_view avant_station = "en cours à ";
}

std::string colonne_issue(const LigneResultat& l) {
  if (l.issue != Issue::en_cours) return std::string(texte_issue(l.issue));
  return std::string(avant_station) + l.station;
}

bool lire_colonne_issue(std::string_view texte, LigneResultat& l) {
  for (Issue issue : {Issue::reussi, Issue::abandonne, Issue::interrompu}) {
    if (texte == texte_issue(issue)) {
      l.issue = issue;
      return true;
    }
  }
  if (!texte.starts_with(avant_station)) return false;
  l.issue = Issue::en_cours;
  l.station = std::string(texte.substr(avant_station.size()));
  return true;
}

bool version_plus_recente(std::string_view a, std::string_view b) {
  // Each number of the version, from the first; a text that is not a
  // version has none.
  auto numeros = [](std::string_view v) {
    std::vector<unsigned long> n;
    while (!v.empty()) {
      unsigned long valeur = 0;
      const auto [fin, erreur] = std::from_chars(v.data(), v.data() + v.size(), valeur);
      if (erreur != std::errc()) return std::vector<unsigned long>{};
      n.push_back(valeur);
      v.remove_prefix(static_cast<std::size_t>(fin - v.data()));
      if (v.empty()) break;
      if (v.front() != '.') return std::vector<unsigned long>{};
      v.remove_prefix(1);
      if (v.empty()) return std::vector<unsigned long>{};
    }
    return n;
  };
  const auto na = numeros(a), nb = numeros(b);
  if (na.empty() || nb.empty()) return false;
  return std::lexicographical_compare(nb.begin(), nb.end(), na.begin(), na.end());
}

std::string ligne_csv(const LigneResultat& l) {
  std::string ligne;
  if (!est_un_resultat(l.issue)) {
    for (std::string_view marque : marque_progression) (ligne += marque) += ';';
  }
  for (const ColonneFichier& c : colonnes_fichier()) (ligne += champ_csv(c.ecrire(l))) += ';';
  ligne.back() = '\r';
  return ligne + '\n';
}

LigneResultat ligne_de_l_exercice(const Global& g) {
  LigneResultat l;
  const exercice& ex = g.exercice_en_cours();
  l.exercice = g.compteur_exercices;
  // As the exercise label counts: a closed series has its listed
  // exercises, or the one random exercise when there is no list.
  if (!g.suite_aleatoire) l.taille_serie = g.nb_exercices > 0 ? g.nb_exercices : 1;
  l.source = ex.source;
  l.destination = ex.destination;
  l.question = cp1252_vers_utf8(sans_blancs(g.texte_question, blanc_de_ligne));
  l.erreurs = g.erreurs_exercice;
  for (std::uint32_t n : l.erreurs) l.total += n;
  l.entrainement = g.explications;
  return l;
}

std::string station_en_cours(const Global& g) {
  for (int routeur = 1; routeur <= nb_routeurs_reseau; ++routeur) {
    if (trame_pour_routeur(g, routeur)) return profil_routeur(routeur).nom;
  }
  int hote = g.exercice_en_cours().source;
  for (int h = 1; h <= nb_hotes; ++h) {
    if (trame_pour_hote(g, h)) hote = h;
  }
  return cp1252_vers_utf8(nom_station(g, hote));
}

// --- Names --------------------------------------------------------------------

std::optional<std::string> nom_eleve_valide(std::string_view saisi) {
  const std::string_view nom = sans_blancs(saisi, blanc_de_ligne);
  if (nom.empty() || !est_utf8(nom)) return std::nullopt;
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < nom.size();) {
    const std::size_t n = longueur_caractere(nom, i);
    if (n == 0 || est_controle(code_caractere(nom, i, n))) return std::nullopt;
    i += n;
    ++caracteres;
  }
  if (caracteres > longueur_max_nom) return std::nullopt;
  return std::string(nom);
}

std::string partie_de_nom_de_fichier(std::string_view texte, std::size_t octets_max) {
  std::string sortie;
  for (std::size_t i = 0; i < texte.size();) {
    const std::size_t n = longueur_caractere(texte, i);
    if (n == 0) {
      sortie += '_';
      ++i;
      continue;
    }
    const char32_t c = code_caractere(texte, i, n);
    if (est_controle(c) ||
        (n == 1 && std::string_view("/\\:*?\"<>|").find(texte[i]) != std::string_view::npos)) {
      sortie += '_';
    } else {
      sortie.append(texte.substr(i, n));
    }
    i += n;
  }
  // Cut on a character's first byte.
  if (sortie.size() > octets_max) {
    std::size_t fin = octets_max;
    while (fin > 0 && (static_cast<unsigned char>(sortie[fin]) & 0xC0) == 0x80) --fin;
    sortie.resize(fin);
  }
  // Windows drops blanks and dots at a name's ends.
  sortie = std::string(sans_blancs(sortie, [](char c) { return c == ' ' || c == '.'; }));
  if (sortie.empty()) return "_";
  if (nom_de_peripherique(sortie)) sortie.insert(sortie.begin(), '_');
  return sortie;
}

std::string nom_fichier_resultats(std::string_view eleve, std::string_view poste) {
  // Well under the 255 bytes a file name may have.
  return partie_de_nom_de_fichier(eleve, 120) + " (" + partie_de_nom_de_fichier(poste, 60) +
         ").csv";
}

// --- Writing --------------------------------------------------------------------

std::filesystem::path chemin_resultats(const std::filesystem::path& base,
                                       std::string_view dossier) {
  if (auto trouve = trouver_repertoire(base, dossier)) return *trouve;
  const std::filesystem::path ecrit = chemin_des_reglages(dossier);
  return ecrit.is_absolute() || est_partage_reseau(dossier) ? ecrit : base / ecrit;
}

FileAttenteResultats::FileAttenteResultats(std::string dossier, std::filesystem::path base,
                                           std::string nom_fichier, AjoutFichier ajout)
    : dossier_(std::move(dossier)),
      base_(std::move(base)),
      nom_fichier_(std::move(nom_fichier)),
      ajout_(std::move(ajout)) {}

std::filesystem::path FileAttenteResultats::chemin_fichier() const {
  return chemin_resultats(base_, dossier_) / chemin_utf8(nom_fichier_);
}

FileAttenteResultats::Compte FileAttenteResultats::verifier_au_demarrage() {
  std::error_code erreur;
  if (std::filesystem::is_directory(chemin_resultats(base_, dossier_), erreur)) return {};
  return echec("dossier introuvable");
}

FileAttenteResultats::Compte FileAttenteResultats::echec(const std::string& cause) {
  if (en_echec_) return {{}, true};
  en_echec_ = true;
  return {"Résultats non enregistrés dans " + dossier_ + " : " + cause +
              ". Ils sont gardés en mémoire et seront écrits dès que possible.",
          true};
}

FileAttenteResultats::Compte FileAttenteResultats::ajouter(std::string ligne) {
  attente_.push_back(std::move(ligne));
  return tenter();
}

FileAttenteResultats::Compte FileAttenteResultats::ajouter_passagere(std::string ligne) {
  attente_.push_back(std::move(ligne));
  Compte compte = tenter();
  if (compte.echec) attente_.pop_back();
  return compte;
}

FileAttenteResultats::Compte FileAttenteResultats::tenter() {
  if (attente_.empty()) return {};
  const std::filesystem::path fichier = chemin_fichier();
  std::string lignes;
  for (const std::string& ligne : attente_) lignes += ligne;
  std::string cause;
  std::error_code erreur;
  if (!std::filesystem::is_directory(fichier.parent_path(), erreur)) {
    cause = "dossier introuvable";
  } else {
    cause = ajout_(fichier, debut_fichier_resultats(), lignes);
  }
  if (cause.empty()) {
    const std::size_t ecrites = attente_.size();
    attente_.clear();
    if (!en_echec_) return {};
    en_echec_ = false;
    return {"Résultats de nouveau enregistrés dans " + dossier_ + " (" + std::to_string(ecrites) +
                " ligne(s) en attente écrite(s)).",
            false};
  }
  return echec(cause);
}

// --- Reading back --------------------------------------------------------------

LectureProgressive::LectureProgressive(std::string nom_fichier) : nom_(std::move(nom_fichier)) {}

std::size_t LectureProgressive::lire(std::string_view octets) {
  using Forme = Entete::Forme;
  if (entete_.forme == Forme::export_du_programme || entete_.forme == Forme::etrangere) {
    return octets.size();  // passed over whole, as a whole reading does
  }
  const std::size_t marque = au_debut_ && octets.starts_with(bom) ? bom.size() : 0;
  std::size_t pris = 0;
  for (const Enregistrement& e : decouper(octets.substr(marque), ligne_)) {
    if (!e.complet) break;
    lire_enregistrement(e, entete_, nom_, lue_);
    pris = e.fin;
    ligne_ = e.ligne_suivante;
  }
  if (pris == 0) return 0;
  au_debut_ = false;
  return marque + pris;
}

LectureResultats LectureProgressive::fin(std::string_view reste) const {
  LectureResultats sortie;
  if (au_debut_ && reste.starts_with(bom)) reste.remove_prefix(bom.size());
  if (reste.empty() || entete_.forme == Entete::Forme::export_du_programme ||
      entete_.forme == Entete::Forme::etrangere) {
    return sortie;
  }
  Entete entete = entete_;
  for (const Enregistrement& e : decouper(reste, ligne_)) {
    lire_enregistrement(e, entete, nom_, sortie);
  }
  return sortie;
}

LectureResultats lire_resultats(std::string_view contenu, const std::string& nom_fichier) {
  LectureProgressive lecture(nom_fichier);
  const std::size_t pris = lecture.lire(contenu);
  LectureResultats fin = lecture.fin(contenu.substr(pris));
  LectureResultats lue = std::move(lecture).rendre();
  lue.export_du_programme = lue.export_du_programme || fin.export_du_programme;
  std::move(fin.lignes.begin(), fin.lignes.end(), std::back_inserter(lue.lignes));
  std::move(fin.illisibles.begin(), fin.illisibles.end(), std::back_inserter(lue.illisibles));
  return lue;
}

std::string texte_illisible(const LigneIllisible& i) {
  std::string texte = i.fichier;
  if (i.ligne > 0) texte += ", ligne " + std::to_string(i.ligne);
  if (i.colonne > 0) texte += ", colonne " + std::to_string(i.colonne);
  return texte + " : " + i.cause;
}

std::optional<std::string> lire_horodatage(std::string_view texte) {
  texte = sans_blancs(texte, blanc_de_ligne);
  if (texte.empty()) return std::string();
  std::string_view reste = texte;
  int an = 0, mois = 0, jour = 0;
  bool iso = false;
  if (reste.size() >= 5 && reste[4] == '-') {  // 2026-12-18
    const auto a = chiffres(reste, 4, 4);
    const auto m = prendre(reste, '-') ? chiffres(reste, 1, 2) : std::nullopt;
    const auto j = prendre(reste, '-') ? chiffres(reste, 1, 2) : std::nullopt;
    if (!a || !m || !j) return std::nullopt;
    an = *a, mois = *m, jour = *j, iso = true;
  } else {  // 18/12/2026, 18/12/26
    const auto j = chiffres(reste, 1, 2);
    const auto m = prendre(reste, '/') ? chiffres(reste, 1, 2) : std::nullopt;
    const std::size_t avant = reste.size();
    const auto a = prendre(reste, '/') ? chiffres(reste, 2, 4) : std::nullopt;
    if (!a || !m || !j || (avant - reste.size() != 3 && avant - reste.size() != 5)) {
      return std::nullopt;
    }
    an = *a < 100 ? 2000 + *a : *a, jour = *j, mois = *m;
  }
  int heure = 0, minute = 0, seconde = 0;
  const bool separateur = prendre(reste, 'T') || prendre(reste, ' ');
  if (separateur) {
    const auto h = chiffres(reste, 1, 2);
    const auto mi = prendre(reste, ':') ? chiffres(reste, 2, 2) : std::nullopt;
    if (!h || !mi) return std::nullopt;
    heure = *h, minute = *mi;
    if (prendre(reste, ':')) {
      const auto s = chiffres(reste, 2, 2);
      if (!s) return std::nullopt;
      seconde = *s;
    }
  }
  const bool bissextile = an % 4 == 0 && (an % 100 != 0 || an % 400 == 0);
  static constexpr std::array<int, 12> jours = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mois < 1 || mois > 12 || jour < 1 || jour > jours[static_cast<std::size_t>(mois - 1)] ||
      (mois == 2 && jour == 29 && !bissextile) || heure > 23 || minute > 59 || seconde > 60) {
    return std::nullopt;
  }
  // What the program wrote stays as written, its offset with it.
  if (iso && texte.size() - reste.size() == 19 && texte[10] == 'T') {
    if (reste.empty() || reste == "Z") return std::string(texte);
    std::string_view decalage = reste;
    if ((prendre(decalage, '+') || prendre(decalage, '-')) && chiffres(decalage, 2, 2) &&
        prendre(decalage, ':') && chiffres(decalage, 2, 2) && decalage.empty()) {
      return std::string(texte);
    }
    return std::nullopt;
  }
  if (!reste.empty()) return std::nullopt;
  char ecrit[80];
  std::snprintf(ecrit, sizeof ecrit, "%04d-%02d-%02dT%02d:%02d:%02d", an, mois, jour, heure, minute,
                seconde);
  return std::string(ecrit);
}

bool plus_recent(std::string_view a, std::string_view b) {
  // Both as `lire_horodatage` gives them: the date and time first, in fixed
  // widths, so that their first 19 characters order them.
  return a.substr(0, 19) > b.substr(0, 19);
}

// --- Summary --------------------------------------------------------------------

namespace {

// What a name is sorted by, as a class list is: letters without their case
// and accents (Élise between Chloé and Yanis), ligatures spelt out (Œ as
// OE); other characters as they are, so that letters of other alphabets
// come after the Latin ones, in the order of their codes.
std::string cle_alphabetique(std::string_view nom) {
  std::string cle;
  for (std::size_t i = 0; i < nom.size();) {
    const std::size_t n = std::max<std::size_t>(longueur_caractere(nom, i), 1);
    const std::string_view caractere = nom.substr(i, n);
    i += n;
    const std::string code = n > 1 ? utf8_vers_cp1252(caractere) : std::string(caractere);
    const std::string_view lettre = lettre_sans_accent(static_cast<unsigned char>(code.front()));
    if (!lettre.empty())
      cle += lettre;
    else if (n == 1)
      cle += minuscule_ascii(caractere.front());
    else
      cle += caractere;  // no letter of Windows-1252: its own code
  }
  return cle;
}

}  // namespace

double BilanEleve::erreurs_par_exercice() const {
  const std::uint64_t exercices = std::uint64_t{finis} + abandonnes;
  return exercices == 0 ? 0.0 : static_cast<double>(erreurs) / static_cast<double>(exercices);
}

std::optional<EtapeExercice> BilanClasse::etape_la_plus_fautive() const {
  const auto plus = std::max_element(erreurs_etapes.begin(), erreurs_etapes.end());
  if (*plus == 0) return std::nullopt;
  return static_cast<EtapeExercice>(plus - erreurs_etapes.begin());
}

bool BilanEleve::concerne(const LigneResultat& l, bool par_nom) const {
  return l.eleve == eleve && (par_nom || l.poste == poste);
}

BilanClasse faire_bilan(const std::vector<LigneResultat>& lignes, const OptionsBilan& options) {
  const std::span<const LigneResultat> tout(lignes);
  return faire_bilan_en_morceaux(std::span(&tout, 1), options);
}

BilanClasse faire_bilan_en_morceaux(std::span<const std::span<const LigneResultat>> morceaux,
                                    const OptionsBilan& options) {
  BilanClasse bilan;
  struct Rangee {
    BilanEleve e;
    std::vector<std::string> postes;
    std::string derniere;  // the time of the last line, progress or not
  };
  // By name, then by computer unless merged by name.
  std::map<std::pair<std::string, std::string>, Rangee> eleves;
  for (const std::span<const LigneResultat>& morceau : morceaux) {
    for (const LigneResultat& l : morceau) {
      if (!options.session.garde(l.horodatage)) continue;
      Rangee& r = eleves[{l.eleve, options.par_nom ? std::string() : l.poste}];
      BilanEleve& e = r.e;
      e.eleve = l.eleve;
      if (std::find(r.postes.begin(), r.postes.end(), l.poste) == r.postes.end())
        r.postes.push_back(l.poste);
      // The last line of a row, by its time (the file's order among
      // equals), says whether an exercise is in progress.
      if (!plus_recent(r.derniere, l.horodatage)) {
        r.derniere = l.horodatage;
        if (l.issue == Issue::en_cours) {
          EnCours en_cours{l.exercice, l.question, l.station, l.horodatage, l.total, 0};
          for (std::uint32_t n : l.erreurs)
            en_cours.erreurs_max_etape = std::max(en_cours.erreurs_max_etape, n);
          e.en_cours = std::move(en_cours);
        } else {
          e.en_cours.reset();
        }
      }
      if (plus_recent(l.horodatage, e.derniere_activite)) e.derniere_activite = l.horodatage;
      if (!est_un_resultat(l.issue)) continue;
      ++bilan.nb_lignes;
      (l.issue == Issue::reussi ? e.finis : e.abandonnes) += 1;
      if (l.issue == Issue::reussi && l.total == 0) ++e.sans_faute;
      e.erreurs += l.total;
      e.duree_secondes += l.duree_secondes;
      e.corrige_affiche = e.corrige_affiche || l.corrige_affiche;
      if (l.entrainement) ++e.entrainement;
      for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
        bilan.erreurs_etapes[rang] += l.erreurs[rang];
        e.erreurs_etapes[rang] += l.erreurs[rang];
      }
    }
  }
  for (auto& [cle, r] : eleves) {
    std::sort(r.postes.begin(), r.postes.end());
    for (const std::string& poste : r.postes) {
      if (!r.e.poste.empty()) r.e.poste += ", ";
      r.e.poste += poste;
    }
    bilan.eleves.push_back(std::move(r.e));
  }
  // Names equal but for case or accents stay apart, in the map's order.
  std::ranges::stable_sort(bilan.eleves, std::less{},
                           [](const BilanEleve& e) { return cle_alphabetique(e.eleve); });
  return bilan;
}

std::vector<LigneResultat> exercices_de(std::span<const std::span<const LigneResultat>> morceaux,
                                        const BilanEleve& eleve, const OptionsBilan& options) {
  std::vector<LigneResultat> lignes;
  for (const std::span<const LigneResultat>& morceau : morceaux) {
    for (const LigneResultat& l : morceau) {
      if (est_un_resultat(l.issue) && eleve.concerne(l, options.par_nom) &&
          options.session.garde(l.horodatage)) {
        lignes.push_back(l);
      }
    }
  }
  std::ranges::stable_sort(lignes, [](const LigneResultat& a, const LigneResultat& b) {
    return plus_recent(a.horodatage, b.horodatage);
  });
  return lignes;
}

std::string texte_duree_resultats(std::uint64_t secondes) {
  const std::uint64_t h = secondes / 3600, min = secondes / 60 % 60, s = secondes % 60;
  auto deux = [](std::uint64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  if (h > 0) return std::to_string(h) + " h " + deux(min) + " min " + deux(s) + " s";
  if (min > 0) return std::to_string(min) + " min " + deux(s) + " s";
  return std::to_string(s) + " s";
}

std::string texte_decimal(double valeur) {
  const auto dixiemes = static_cast<std::uint64_t>(std::llround(valeur * 10.0));
  return std::to_string(dixiemes / 10) + "," + std::to_string(dixiemes % 10);
}

int imprimer_bilan(const std::filesystem::path& dossier, std::ostream& sortie) {
  sortie << "Résultats de la classe : " << texte_du_chemin(dossier) << "\n";
  std::error_code erreur;
  if (!std::filesystem::is_directory(dossier, erreur)) {
    sortie << "Dossier introuvable.\n";
    return resultats_absents;
  }
  // The summary from each file's lines as read, without gathering them.
  LecteurResultats lecteur(dossier);
  lecteur.actualiser();
  const BilanClasse bilan = lecteur.bilan();
  const std::vector<LigneIllisible>& illisibles = lecteur.illisibles();
  sortie << lecteur.nb_fichiers() << " fichier(s), " << bilan.nb_lignes << " exercice(s) lu(s), "
         << bilan.eleves.size() << " élève(s).\n";
  if (!bilan.eleves.empty()) {
    const Moment sans_moment;
    sortie << "\nPar élève\n ";
    for (const ColonneBilan& c : colonnes_bilan()) {
      if (c.usage == UsageColonne::partout) sortie << ' ' << colonne(c.entete, c.largeur);
    }
    sortie << "\n";
    for (const BilanEleve& e : bilan.eleves) {
      sortie << " ";
      for (const ColonneBilan& c : colonnes_bilan()) {
        if (c.usage == UsageColonne::partout)
          sortie << ' ' << colonne(c.montrer(e, sans_moment).texte, c.largeur);
      }
      sortie << "\n";
    }
    sortie << "\nErreurs par étape\n";
    const auto plus = bilan.etape_la_plus_fautive();
    for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
      sortie << "  " << colonne(description_etape(rang).libelle, 36)
             << colonne(std::to_string(bilan.erreurs_etapes[rang]), 6)
             << (plus && static_cast<std::size_t>(*plus) == rang
                     ? "  <- " + std::string(mention_la_plus_fautive)
                     : std::string())
             << "\n";
    }
  }
  if (!illisibles.empty()) {
    sortie << "\nNon lu\n";
    for (const LigneIllisible& i : illisibles) sortie << "  " << texte_illisible(i) << "\n";
  }
  if (bilan.nb_lignes == 0 && illisibles.empty()) {
    sortie << "Aucun résultat dans ce dossier.\n";
    return resultats_absents;
  }
  return illisibles.empty() ? resultats_tous_lus : resultats_lignes_illisibles;
}

std::string bilan_csv(const BilanClasse& bilan) {
  std::string csv(bom);
  auto fin_de_ligne_csv = [&csv] { csv.back() = '\r', csv += '\n'; };
  for (const ColonneBilan& c : colonnes_bilan()) {
    if (c.usage != UsageColonne::en_direct) (csv += c.nom) += ';';
  }
  fin_de_ligne_csv();
  for (const BilanEleve& e : bilan.eleves) {
    for (const ColonneBilan& c : colonnes_bilan()) {
      if (c.usage != UsageColonne::en_direct) (csv += champ_csv(c.exporter(e))) += ';';
    }
    fin_de_ligne_csv();
  }
  return csv;
}

std::string bilan_html(const BilanClasse& bilan, const LectureResultats& lecture,
                       std::string_view dossier, std::string_view date, std::string_view seance) {
  std::ostringstream h;
  h << "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
       "<title>Résultats de la classe</title>\n<style>\n"
       "body{font-family:sans-serif;margin:1.5em;color:#000;background:#fff}\n"
       "table{border-collapse:collapse;margin:0.5em 0 1.5em}\n"
       "th,td{border:1px solid #888;padding:0.2em 0.6em;text-align:left}\ntd{white-space:nowrap}\n"
       "td.n{text-align:right}\nth{background:#eee}\n"
       "tr.plus td{font-weight:bold}\n"
       "svg{max-width:100%;height:auto}\n"
       // On paper (A4): smaller, each row whole, and the steps' table and
       // its chart kept together, so that no page holds the chart alone.
       "@page{size:A4;margin:12mm}\n"
       "@media print{body{margin:0;font-size:9pt}th,td{padding:1px 4px}th{white-space:normal}"
       "h1{font-size:14pt}h2{font-size:11pt;break-after:avoid;page-break-after:avoid}"
       "tr{break-inside:avoid;page-break-inside:avoid}"
       "section.etapes{break-inside:avoid;page-break-inside:avoid}}\n"
       "</style>\n</head>\n<body>\n<h1>Résultats de la classe</h1>\n<p>Dossier : "
    << echapper_html(dossier) << "<br>Relevé du " << echapper_html(date) << "<br>"
    << (seance.empty() ? std::string() : "Séance : " + echapper_html(seance) + "<br>")
    << bilan.nb_lignes << " exercice(s), " << bilan.eleves.size() << " élève(s)</p>\n";
  const Moment sans_moment;
  h << "<h2>Par élève</h2>\n<table>\n<tr>";
  for (const ColonneBilan& c : colonnes_bilan()) {
    if (c.usage == UsageColonne::partout) h << "<th>" << echapper_html(c.entete) << "</th>";
  }
  h << "</tr>\n";
  for (const BilanEleve& e : bilan.eleves) {
    h << "<tr>";
    for (const ColonneBilan& c : colonnes_bilan()) {
      if (c.usage != UsageColonne::partout) continue;
      const Cellule cellule = c.montrer(e, sans_moment);
      h << (cellule.a_droite() ? "<td class=\"n\">" : "<td>") << echapper_html(cellule.texte)
        << "</td>";
    }
    h << "</tr>\n";
  }
  h << "</table>\n<section class=\"etapes\">\n<h2>Erreurs par étape</h2>\n<table>\n"
       "<tr><th>Étape</th><th>Erreurs</th></tr>\n";
  const auto plus = bilan.etape_la_plus_fautive();
  for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
    const bool la_plus = plus && static_cast<std::size_t>(*plus) == rang;
    h << "<tr" << (la_plus ? " class=\"plus\"" : "") << "><td>"
      << echapper_html(description_etape(rang).libelle);
    if (la_plus) h << " (" << mention_la_plus_fautive << ")";
    h << "</td><td class=\"n\">" << bilan.erreurs_etapes[rang] << "</td></tr>\n";
  }
  h << "</table>\n";
  // The chart: one bar per step, the longest for the largest count.
  const std::uint64_t maximum = std::max<std::uint64_t>(
      1, *std::max_element(bilan.erreurs_etapes.begin(), bilan.erreurs_etapes.end()));
  constexpr int hauteur_barre = 18, marge = 250, largeur_max = 400;
  const int hauteur = static_cast<int>(nb_etapes) * (hauteur_barre + 4) + 8;
  h << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << marge + largeur_max + 60
    << "\" height=\"" << hauteur << "\" viewBox=\"0 0 " << marge + largeur_max + 60 << ' '
    << hauteur << "\" role=\"img\" aria-label=\"Erreurs par étape\">\n";
  for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
    const int y = 4 + static_cast<int>(rang) * (hauteur_barre + 4);
    const auto n = bilan.erreurs_etapes[rang];
    const auto largeur = static_cast<int>(n * largeur_max / maximum);
    const bool la_plus = plus && static_cast<std::size_t>(*plus) == rang;
    h << "<text x=\"" << marge - 8 << "\" y=\"" << y + 13
      << "\" text-anchor=\"end\" font-family=\"sans-serif\" font-size=\"12\">"
      << echapper_html(description_etape(rang).libelle) << "</text>"
      << "<rect x=\"" << marge << "\" y=\"" << y << "\" width=\"" << largeur << "\" height=\""
      << hauteur_barre << "\" fill=\"" << (la_plus ? "#b22222" : "#4a6fa5") << "\"/>"
      << "<text x=\"" << marge + largeur + 6 << "\" y=\"" << y + 13
      << "\" font-family=\"sans-serif\" font-size=\"12\">" << n << "</text>\n";
  }
  h << "</svg>\n</section>\n";
  if (!lecture.illisibles.empty()) {
    h << "<h2>Non lu</h2>\n<ul>\n";
    for (const LigneIllisible& i : lecture.illisibles) {
      h << "<li>" << echapper_html(texte_illisible(i)) << "</li>\n";
    }
    h << "</ul>\n";
  }
  h << "</body>\n</html>\n";
  return h.str();
}

std::optional<std::string> rapporter_dossier_resultats(const std::filesystem::path& base,
                                                       std::string_view dossier,
                                                       std::ostream& sortie) {
  sortie << "\nRésultats des élèves\n";
  if (dossier.empty()) {
    sortie << "  La clé resultats est absente ou vide : les résultats ne sont pas enregistrés.\n";
    return std::nullopt;
  }
  const std::filesystem::path chemin = chemin_resultats(base, dossier);
  const std::string texte = texte_du_chemin(chemin);
  sortie << "  resultats = \"" << dossier << "\"\n";
  std::error_code erreur;
  if (!std::filesystem::is_directory(chemin, erreur)) {
    return "dossier " + texte +
           " introuvable : les élèves garderont leurs résultats en mémoire, sans les enregistrer";
  }
  sortie << "  Dossier " << texte << " : trouvé\n";
  const std::filesystem::path essai = chemin / ".qv_essai_ecriture.tmp";
  const std::string cause = ajouter_et_synchroniser(essai, "", "essai\r\n");
  std::filesystem::remove(essai, erreur);
  if (cause.empty()) sortie << "  Écriture : possible\n";
  std::size_t nb_fichiers = 0;
  const LectureResultats lecture = lire_dossier_resultats(chemin, &nb_fichiers);
  const auto exercices = std::ranges::count_if(
      lecture.lignes, [](const LigneResultat& l) { return est_un_resultat(l.issue); });
  sortie << "  " << nb_fichiers << " fichier(s) de résultats, " << exercices
         << " exercice(s) enregistré(s)\n";
  if (!cause.empty()) {
    return "écriture impossible dans " + texte + " (" + cause +
           ") : les élèves garderont leurs résultats en mémoire, sans les enregistrer";
  }
  return std::nullopt;
}
