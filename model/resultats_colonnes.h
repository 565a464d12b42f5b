// The columns of the results, each described once: those of a student's
// results file (its name in the header, how the line writer writes it and
// the reader reads it back, how a student's list of exercises shows it),
// and those of the class summary (its name in the CSV export, its French
// header, what the export writes and what the text summary, the HTML report
// and the teacher's window show). The writer, the reader, the summaries and
// the window all go through these tables, as the steps go through
// `description_etape`.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "resultats.h"

// What a cell of a table shows, and what it sorts by: a number (`nombre`),
// else its text.
struct Cellule {
  std::string texte;
  std::optional<double> nombre;
  // Shown against the right edge, as figures are: a number written as one.
  bool a_droite() const {
    return nombre && !texte.empty() && texte.front() >= '0' && texte.front() <= '9';
  }
  friend bool operator==(const Cellule&, const Cellule&) = default;
};

// --- A results file -----------------------------------------------------------

struct ColonneFichier {
  std::string_view nom;  // in the header (ASCII)
  // Its French header in a student's list of exercises; empty when that
  // list does not show it.
  std::string_view entete;
  // The field's text for `champ_csv`.
  std::function<std::string(const LigneResultat&)> ecrire;
  // Reads the field's text (empty when the file has no such column) into
  // the line; why it cannot, otherwise.
  std::function<std::optional<std::string>(std::string_view, LigneResultat&)> lire;
  // As a student's list of exercises shows it and sorts it (when `entete`
  // is not empty).
  std::function<Cellule(const LigneResultat&)> montrer;
};

// In the order a line is written.
std::span<const ColonneFichier> colonnes_fichier();

// The columns of a student's list of exercises, in the order shown.
std::span<const ColonneFichier* const> colonnes_exercices();

// --- The class summary ---------------------------------------------------------

// Where a column of the summary appears.
enum class UsageColonne : std::uint8_t {
  partout,     // the CSV export, the text summary, the HTML report, the window
  en_direct,   // the window only: the class at work, now
  export_csv,  // the CSV export only (the errors per step of each student)
};

struct ColonneBilan {
  std::string_view nom;     // in the CSV export (ASCII)
  std::string_view entete;  // in French
  std::size_t largeur = 0;  // in the text summary, in characters
  UsageColonne usage = UsageColonne::partout;
  // Its value in the CSV export.
  std::function<std::string(const BilanEleve&)> exporter;
  // What the text summary, the HTML report and the window show.
  std::function<Cellule(const BilanEleve&, const Moment&)> montrer;
};

// In the order shown.
std::span<const ColonneBilan> colonnes_bilan();

// « bloqué ? », as the teacher's window marks a student perhaps stuck.
inline constexpr std::string_view texte_bloque = "bloqué ?";
