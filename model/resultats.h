// Each student's results, kept for the teacher: one line per exercise in a
// results file of the class's results folder, one file per student and
// computer (so each file has one writer, also on a network share), and the
// class summary the teacher's view reads back from all of them.
//
// Texts here are UTF-8, as the files hold them (the exercise's own texts,
// in Windows-1252, are converted where a line is made).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "global.h"
#include "resultats_etapes.h"
#include "suivi_classe.h"

// How an exercise ended, or that it goes on: a line of progress, written
// when an exercise starts, at each station passed and at each error, so that
// the teacher sees the class at work. Its `issue` column says « en cours à »
// and the station the student works at. `interrompu`: the exercise was
// taken over by a demonstration; it is no result of the student's, and no
// longer in progress.
enum class Issue { reussi, abandonne, en_cours, interrompu };

// Whether a line with this issue is an exercise's result (finished or
// abandoned), counted in the summaries; the others are written as lines of
// progress, which the readers before them pass over.
bool est_un_resultat(Issue issue);

// One line of a results file.
struct LigneResultat {
  std::string horodatage;  // ISO 8601 with the offset: 2026-03-02T14:05:09+01:00
  std::string eleve;
  std::string poste;  // the computer's name
  std::uint32_t exercice = 0;
  // The series' length when it is closed; 0 when random exercises follow.
  std::uint32_t taille_serie = 0;
  int source = 0;  // hosts 1..4
  int destination = 0;
  std::string question;
  std::array<std::uint32_t, nb_etapes> erreurs{};
  std::uint64_t total = 0;
  std::uint64_t duree_secondes = 0;
  bool corrige_affiche = false;
  Issue issue = Issue::reussi;
  // Where the student works now, on a line of progress (`Issue::en_cours`).
  std::string station;
  std::string version;
  // Played in training mode (explications=1): practice, not evaluation.
  // The last column; "non" for the lines of older files, which lack it.
  bool entrainement = false;

  friend bool operator==(const LigneResultat&, const LigneResultat&) = default;
};

// The header of a results file (no line end).
std::string entete_resultats();
// What a new file starts with: the UTF-8 byte-order mark, then the header
// and its line end.
std::string debut_fichier_resultats();
// One line, ';' between fields, a field quoted when it holds ';', '"' or a
// line break (quotes doubled), and CR LF at the end.
std::string ligne_csv(const LigneResultat& ligne);
// One CSV field as `ligne_csv` writes it: quoted when it holds `;`, a
// quote or a line break; after an apostrophe when a spreadsheet would take
// it for a formula (it begins with = + - @, a tab or a carriage return) or
// when it begins with an apostrophe. The reader takes that one away.
std::string champ_csv(std::string_view texte);

// The program's version, as each line names it.
std::string_view version_programme();

// "réussi", "abandonné", "en cours".
std::string_view texte_issue(Issue issue);
// The `issue` column of a line: "réussi", "abandonné", or on a line of
// progress "en cours à " and the station.
std::string colonne_issue(const LigneResultat& ligne);
// Reads an `issue` column into `ligne`; false when it is none of those.
bool lire_colonne_issue(std::string_view texte, LigneResultat& ligne);

// Whether version `a` ("1.10.2") comes after version `b`, number by number;
// a text that is not a version comes after none.
bool version_plus_recente(std::string_view a, std::string_view b);

// The line of the exercise in progress in `g`: its numbers, question and
// errors by step; the caller adds who, when, how long and how it ended.
LigneResultat ligne_de_l_exercice(const Global& g);
// The station the student plays now in `g` (UTF-8): the source host before
// its emission, then the station where the frame waits.
std::string station_en_cours(const Global& g);

// --- Names ----------------------------------------------------------------

// Longest student's name the program takes, in characters.
inline constexpr std::size_t longueur_max_nom = 60;

// The name a student typed: trimmed of blanks; nothing when it is empty,
// longer than `longueur_max_nom` characters, not well-formed UTF-8, or holds
// a control character.
std::optional<std::string> nom_eleve_valide(std::string_view saisi);

// One part of a file name made from outside text: the characters that a
// path or Windows reserves (/ \ : * ? " < > |) and control characters become
// '_', blanks and dots at both ends go, a Windows device name (CON, NUL,
// COM1...) gets a '_' in front, and the whole is cut to `octets_max` bytes
// without splitting a character; "_" when nothing is left. Accents stay.
std::string partie_de_nom_de_fichier(std::string_view texte, std::size_t octets_max);

// The results file of a student on a computer: "<élève> (<poste>).csv",
// both parts made safe by `partie_de_nom_de_fichier`.
std::string nom_fichier_resultats(std::string_view eleve, std::string_view poste);

// --- Writing, with the lines that wait -------------------------------------

// Appends lines to a file and pushes them to the disk; an empty result when
// done, a French phrase saying why otherwise (nothing written then). The
// platform's is `ajouter_et_synchroniser`.
using AjoutFichier = std::function<std::string(const std::filesystem::path& fichier,
                                               std::string_view debut, std::string_view lignes)>;

// The lines of one student's file, written in order: a line that cannot be
// written waits, and every later attempt writes the waiting ones first, all
// in one append, so none is lost and none written twice.
class FileAttenteResultats {
 public:
  // `dossier` as the settings give it (UTF-8, '\' or '/'), relative to
  // `base` unless absolute; it is looked for again at each attempt (a
  // network share may come back).
  FileAttenteResultats(std::string dossier, std::filesystem::path base, std::string nom_fichier,
                       AjoutFichier ajout);

  // What the student should be told after an attempt: the first failure of
  // a run of failures, and the return to normal after one. Empty otherwise.
  struct Compte {
    std::string message;
    bool echec = false;
  };

  // At start-up: a folder that is not there is told at once, as the first
  // failed write would tell it, so that the student can warn the teacher
  // before the first exercise ends.
  Compte verifier_au_demarrage();
  // Queues `ligne` (a CSV line) and writes every waiting line.
  Compte ajouter(std::string ligne);
  // Writes every waiting line, then `ligne`, a line of progress, which is
  // not kept when it cannot be written: it is news only while it is new,
  // and the next one says more.
  Compte ajouter_passagere(std::string ligne);
  // Writes every waiting line.
  Compte tenter();

  std::size_t en_attente() const { return attente_.size(); }
  const std::vector<std::string>& lignes_en_attente() const { return attente_; }
  const std::string& dossier() const { return dossier_; }
  // The file as it was last looked for (the folder may be missing).
  std::filesystem::path chemin_fichier() const;

 private:
  Compte echec(const std::string& cause);

  std::string dossier_;
  std::filesystem::path base_;
  std::string nom_fichier_;
  AjoutFichier ajout_;
  std::vector<std::string> attente_;
  bool en_echec_ = false;
};

// The folder of `dossier` (settings text, UTF-8) from `base`: found as the
// exercise folder is (either separator, names without regard to case), or
// the path as written when it is not there.
std::filesystem::path chemin_resultats(const std::filesystem::path& base, std::string_view dossier);

// --- Reading back ---------------------------------------------------------

// A line that could not be read: its file (name only), its line number
// (from 1; 0 for the whole file), why, and the column at fault (from 1; 0
// when no one column is).
struct LigneIllisible {
  std::string fichier;
  std::size_t ligne = 0;
  std::string cause;
  std::size_t colonne = 0;
  friend bool operator==(const LigneIllisible&, const LigneIllisible&) = default;
};

// "f.csv, ligne 3, colonne 4 : nombre illisible dans la colonne exercice",
// as the summary, the report and the teacher's window name it.
std::string texte_illisible(const LigneIllisible& illisible);

struct LectureResultats {
  std::vector<LigneResultat> lignes;
  std::vector<LigneIllisible> illisibles;
  // The content was one of the program's own exports (`bilan_csv`), saved
  // among the results: not read, and not an error.
  bool export_du_programme = false;
};

// The reading of one results file given in pieces as it grows, each piece
// the bytes that follow those already taken. Only whole lines are taken
// (records up to a line end outside quotes); what follows the last one is
// read by `fin` as a whole reading reads a file's end, and given again with
// the next piece. `lire_resultats` is one piece and its end.
class LectureProgressive {
 public:
  // What the file's first line that is not empty said it is, and the
  // columns of its header by name (the first of a name), from 0.
  struct Entete {
    enum class Forme { attendue, resultats, export_du_programme, etrangere };
    Forme forme = Forme::attendue;
    std::map<std::string, std::size_t, std::less<>> colonnes;
  };

  explicit LectureProgressive(std::string nom_fichier);

  // Reads the whole lines at the start of `octets`; returns the number of
  // bytes they take (a byte-order mark at the file's start with them).
  std::size_t lire(std::string_view octets);
  // What `reste`, the bytes after the lines taken, adds as the file's end.
  LectureResultats fin(std::string_view reste) const;

  const LectureResultats& lue() const { return lue_; }
  // The whole lines read, given up (the reading ends there).
  LectureResultats rendre() && { return std::move(lue_); }
  const Entete& entete() const { return entete_; }

 private:
  std::string nom_;
  Entete entete_;
  LectureResultats lue_;
  std::size_t ligne_ = 1;  // the number of the next line
  bool au_debut_ = true;   // nothing taken yet
};

// Reads the content of one results file, forgiving: with a byte-order mark
// or not, CR LF or LF, a header repeated, columns in any order and columns
// it does not know (a newer version) ignored, a missing step column read as
// 0. What a spreadsheet writes back is read too: Windows-1252 when the
// content is not UTF-8, numbers with a decimal comma or point (rounded),
// dates as `18/12/2026 09:00` (see `lire_horodatage`), a last line without
// its line end when it reads whole, rows of empty cells. A line cut short,
// with too few fields, a number or a date that is not one is named; a
// content without the header is not a results file, unless it is one of
// the program's own exports, which is passed over.
LectureResultats lire_resultats(std::string_view contenu, const std::string& nom_fichier);

// A date and time as the program writes it (ISO 8601, kept as written) or as
// a spreadsheet rewrites it: `18/12/2026 09:00`, `18/12/26 9:00:05`,
// `2026-12-18 09:00`, a date alone. The others come back as
// `2026-12-18T09:00:00`; nothing when it is not a date.
std::optional<std::string> lire_horodatage(std::string_view texte);

// Whether `a` is a later time than `b`, both read by `lire_horodatage`:
// compared by their local date and time, whatever the writing.
bool plus_recent(std::string_view a, std::string_view b);

// Every "*.csv" file of `dossier` but the program's own exports, in name
// order; `nb_fichiers` counts the results files. One pass of a
// `LecteurResultats` (lecteur_resultats.h), which follows a folder as it
// grows.
LectureResultats lire_dossier_resultats(const std::filesystem::path& dossier,
                                        std::size_t* nb_fichiers = nullptr);

// --- The class summary ----------------------------------------------------

// One row of the summary: a student on a computer, or a student on every
// computer when the teacher merges them by name.
struct BilanEleve {
  std::string eleve;
  std::string poste;  // the computers, ", " between them when merged
  std::uint32_t finis = 0;
  std::uint32_t abandonnes = 0;
  std::uint32_t sans_faute = 0;  // finished without an error
  std::uint64_t erreurs = 0;
  std::uint64_t duree_secondes = 0;
  std::string derniere_activite;  // the latest time stamp
  bool corrige_affiche = false;   // on at least one exercise
  // Exercises (finished or abandoned) played in training mode.
  std::uint32_t entrainement = 0;
  std::array<std::uint64_t, nb_etapes> erreurs_etapes{};
  // The exercise in progress, when the student's last line is one of
  // progress.
  std::optional<EnCours> en_cours;
  // Errors per exercise, finished or abandoned.
  double erreurs_par_exercice() const;
  // Whether `ligne` is one of this row's.
  bool concerne(const LigneResultat& ligne, bool par_nom) const;
  friend bool operator==(const BilanEleve&, const BilanEleve&) = default;
};

// How the summary marks the step with most errors, after its name.
inline constexpr std::string_view mention_la_plus_fautive = "la plus fautive";

// What the summary is made of: the lines of a session, one row per student
// and computer or, when the teacher asks, per student's name.
struct OptionsBilan {
  FiltreSession session;
  bool par_nom = false;
};

struct BilanClasse {
  // In a class list's order (case and accents aside), then by computer.
  std::vector<BilanEleve> eleves;
  std::array<std::uint64_t, nb_etapes> erreurs_etapes{};
  std::size_t nb_lignes = 0;  // the exercises (finished or abandoned)
  // The step with most errors (the first of equals); none without errors.
  std::optional<EtapeExercice> etape_la_plus_fautive() const;
};

BilanClasse faire_bilan(const std::vector<LigneResultat>& lignes, const OptionsBilan& options = {});
// The same over lines given in pieces (each file's), as over their
// concatenation.
BilanClasse faire_bilan_en_morceaux(std::span<const std::span<const LigneResultat>> morceaux,
                                    const OptionsBilan& options = {});
// The exercises (finished or abandoned) of `eleve`'s row in the session of
// `options`, the latest first.
std::vector<LigneResultat> exercices_de(std::span<const std::span<const LigneResultat>> morceaux,
                                        const BilanEleve& eleve, const OptionsBilan& options);

// "1 h 05 min 09 s", "5 min 00 s", "9 s".
std::string texte_duree_resultats(std::uint64_t secondes);
// "2,5": one decimal, French comma.
std::string texte_decimal(double valeur);

// Exit status of the printed summary.
enum StatutResultats : int {
  resultats_tous_lus = 0,
  resultats_lignes_illisibles = 1,
  resultats_absents = 2,
};

// The summary of `dossier` in French on `sortie` (UTF-8), as
// `qv_routage_ip --resultats DOSSIER --texte` prints it.
int imprimer_bilan(const std::filesystem::path& dossier, std::ostream& sortie);

// The merged file for a gradebook: one row per student.
std::string bilan_csv(const BilanClasse& bilan);
// A self-contained HTML report: the tables and a bar chart in inline SVG,
// no script, nothing outside the file.
// `seance` says which exercises it counts (empty: every one).
std::string bilan_html(const BilanClasse& bilan, const LectureResultats& lecture,
                       std::string_view dossier, std::string_view date,
                       std::string_view seance = {});

// The lines of the teacher's check about the results folder `dossier`
// (settings text) from `base`: found or not, writable or not (a test file
// created and removed), and how many results files it holds. A folder that
// is named but missing or not writable is a point to review: its text is
// returned rather than written, for the check to number it.
std::optional<std::string> rapporter_dossier_resultats(const std::filesystem::path& base,
                                                       std::string_view dossier,
                                                       std::ostream& sortie);
