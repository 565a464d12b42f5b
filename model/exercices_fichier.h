// The teacher's exercise file "routexos.qv": up to twenty exercises, one a
// line, and an optional "FIN" line that closes the series. Lines whose first
// character after the blanks is '#' or ';' are comments (no exercise line
// can start so). The file is 8-bit text (Windows-1252), or UTF-16 with its
// byte-order mark (Notepad's "Unicode"), read as Windows-1252 like the
// settings.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "global.h"

// One line of the file read as an exercise, or nothing when the line is not
// a valid exercise line (the caller tests "FIN" first).
std::optional<exercice> lire_ligne_exercice(const std::string& ligne);

// Why a line is not an exercise line, by the first test it fails.
enum class Refus {
  aucun,
  vide,                      // nothing but characters of code 32 or less
  trop_courte,               // under five characters once those are gone
  source_invalide,           // the first character is not a host 1..4
  trop_courte_apres_source,  // under three characters from the destination on
  destination_invalide,      // the character after the separators is not 1..4
  lettre_invalide,           // no question letter "DdPpTtWw" where it is due
  meme_hote,                 // from a host to itself: no path, never ends
  commentaire,               // first character after the blanks '#' or ';'
};

// What the reading made of one line of the file, for a teacher's check.
struct LigneExercices {
  enum class Sort {
    exercice,  // stored as exercise `rang` of the list
    fin,       // "FIN": the list ends here, and so does the reading
    ignoree,   // not an exercise line (`refus` says why); reading goes on
    en_trop,   // a valid line after twenty exercises: not stored, reading ends
    non_lue,   // after the reading ended: never read by the program
  };
  std::size_t numero = 0;  // from 1
  std::string texte;       // the line as written, its first 200 bytes
  bool tronquee = false;   // the line is longer than `texte`
  Sort sort = Sort::ignoree;
  // What the line would be if it were read (also for `non_lue`).
  bool commence_par_fin = false;
  Refus refus = Refus::aucun;
  exercice ex;            // source, destination, question when read
  std::uint8_t rang = 0;  // for `exercice`
  // The character found where the question letter was due (0: the line
  // ended before), for a line refused for its letter.
  char lettre = 0;
  // For an exercise line that holds more than its exercise: the part that
  // shows it (the line up to its letter when a digit comes between the
  // destination and the letter, else the second exercise after the
  // letter); empty otherwise. Only the first exercise is taken.
  std::string champs_en_trop;
};
using ObservateurLignes = std::function<void(const LigneExercices&)>;

// Whether a line that does not start with "FIN" looks like it was meant to
// ("Fin", " FIN", "fin."): after characters of code 32 or less, the three
// letters F, I, N in any case.
bool ressemble_a_fin(std::string_view ligne);

// Where the exercise file of `g.repertoire_questions` is looked for from the
// working directory: the folder, then the file in it (either may be absent).
struct RechercheExercices {
  std::optional<std::filesystem::path> repertoire;
  std::optional<std::filesystem::path> fichier;
};
RechercheExercices chercher_exercices(const Global& g,
                                      const std::filesystem::path& repertoire_travail);

// Reads the file in `repertoire_questions` into `liste_exercices`,
// `nb_exercices` and `suite_aleatoire`. Returns false when the program must
// end ("FIN" before any exercise); its message has been shown.
bool lire_exercices(Global& g);

// The same, with the working directory as the file system knows it (a
// relative `repertoire_questions` starts there); the one above takes it
// from `repertoire_programme`.
// `observateur`, when given, is told what became of every line of the
// file, those after the end of the reading included.
bool lire_exercices(Global& g, const std::filesystem::path& repertoire_travail,
                    const ObservateurLignes& observateur = {});

// The reading itself, from a file already open (`nullptr`: it could not be
// opened). Shows the messages and returns as `lire_exercices` does.
bool lire_exercices_depuis(Global& g, std::FILE* fichier,
                           const ObservateurLignes& observateur = {});
