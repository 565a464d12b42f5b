/*
 * Describes once each column of a student's results file and of the class summary, as tables of
 * functions that write a field, read it back and show it. File fields are read through
 * `nombre_tableur`, which takes integers and the decimals a spreadsheet may write back, or through
 * the text and "oui"/"non" helpers. `TableFichier` lays the file columns out in write order, one
 * per error step included, then picks the exercise-list columns from them by name.
 * `faire_colonnes_bilan` builds the summary columns. Both tables are built on first use in
 * function-local statics, and the public functions return spans onto them.
 */
#include "resultats_colonnes.h"

#include <array>
#include <charconv>
#include <limits>
#include <type_traits>
#include <vector>

#include "platform/textes.h"

namespace {

// Text of a boolean as the file and the summary write it; `colonne_oui_non` reads back only the
// exact "oui" as true.
std::string_view oui_non_colonne(bool valeur) {
  return valeur ? "oui" : "non";
}

template <typename Entier>
std::optional<Entier> entier_colonne(std::string_view texte) {
  Entier valeur{};
  // An empty field, as for a column an older file lacks, reads as zero rather than failing.
  if (texte.empty()) return Entier{};
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  // The whole text must be consumed: "12a" stops at 'a' and fails, as do a leading '+', a minus
  // for an unsigned type, and a value out of the type's range.
  if (erreur != std::errc() || fin != texte.data() + texte.size()) return std::nullopt;
  return valeur;
}

// A number as the program writes it or as a spreadsheet may write it back:
// "53", "53,5" or "53.5" (rounded to the nearest, a half up); empty is 0.
template <typename Entier>
std::optional<Entier> nombre_tableur(std::string_view texte) {
  // Blanks at the ends are trimmed by `sans_blancs` before any parsing.
  texte = sans_blancs(texte, blanc_de_ligne);
  // Either separator counts as the decimal mark, whichever comes first.
  const std::size_t virgule = texte.find_first_of(",.");
  if (virgule == std::string_view::npos) return entier_colonne<Entier>(texte);
  const std::string_view decimales = texte.substr(virgule + 1);
  // Rejects ",5" (no integer part), "53," (no decimals), and any second separator or other
  // character after the first, as in "1.2.3".
  if (virgule == 0 || decimales.empty() ||
      decimales.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  // A negative decimal is refused for every type, while a negative integer without a separator
  // reaches `entier_colonne` and is accepted by signed types.
  if (texte.front() == '-') return std::nullopt;
  auto valeur = entier_colonne<Entier>(texte.substr(0, virgule));
  if (!valeur) return std::nullopt;
  // Only the first decimal decides: "53,5" gives 54, "53.49" stays 53 and "53.99" gives 54.
  if (decimales.front() >= '5') {
    // Rounding the type's maximum up would wrap around, so such a value fails instead.
    if (*valeur == std::numeric_limits<Entier>::max()) return std::nullopt;
    ++*valeur;
  }
  return valeur;
}

// A number column: the member `champ` of a line.
template <typename Champ>
ColonneFichier colonne_nombre(std::string_view nom, std::string_view entete, Champ champ) {
  using Type = std::remove_reference_t<decltype(std::declval<LigneResultat&>().*champ)>;
  // The field's type comes from the member pointer, so one helper serves every integer width:
  // `std::to_string` writes it, `nombre_tableur` of that type reads it, and the shown cell carries
  // the value as its sort key.
  return {nom, entete, [champ](const LigneResultat& l) { return std::to_string(l.*champ); },
          [champ, nom](std::string_view texte, LigneResultat& l) -> std::optional<std::string> {
            const auto valeur = nombre_tableur<Type>(texte);
            // A failed parse leaves the field unchanged and names the column in the message.
            if (!valeur) return "nombre illisible dans la colonne " + std::string(nom);
            l.*champ = *valeur;
            return std::nullopt;
          },
          [champ](const LigneResultat& l) {
            return Cellule{std::to_string(l.*champ), static_cast<double>(l.*champ)};
          }};
}

// A text column, kept as read.
ColonneFichier colonne_texte(std::string_view nom, std::string LigneResultat::*champ,
                             std::string_view si_vide = {}) {
  // The header stays empty, so a student's list of exercises does not show the column unless
  // `entete` is set afterwards, as it is for the question.
  return {nom,
          {},
          [champ](const LigneResultat& l) { return l.*champ; },
          [champ, si_vide](std::string_view texte, LigneResultat& l) -> std::optional<std::string> {
            // With `si_vide` set, an empty field is an error whose message is `si_vide` itself and
            // the field keeps its value; without it, empty text is stored as read.
            if (texte.empty() && !si_vide.empty()) return std::string(si_vide);
            l.*champ = std::string(texte);
            return std::nullopt;
          },
          [champ](const LigneResultat& l) {
            // No sort number, so the cell sorts by its text.
            return Cellule{l.*champ, {}};
          }};
}

// A "oui"/"non" column: anything but "oui" is "non", as older files and
// spreadsheets may leave it.
ColonneFichier colonne_oui_non(std::string_view nom, bool LigneResultat::*champ) {
  // Only a writer and a reader; `montrer` and the header stay empty.
  return {nom,
          {},
          [champ](const LigneResultat& l) { return std::string(oui_non_colonne(l.*champ)); },
          [champ](std::string_view texte, LigneResultat& l) -> std::optional<std::string> {
            // Exact match only: "Oui", "OUI" or an empty field all read as false.
            l.*champ = texte == "oui";
            return std::nullopt;
          },
          {}};
}

// The file columns in write order, plus pointers into them for the exercise list; those pointers
// hold because `colonnes` no longer changes once the constructor ends and the table lives in one
// static.
struct TableFichier {
  std::vector<ColonneFichier> colonnes;
  std::vector<const ColonneFichier*> exercices;

  TableFichier() {
    // Reading fails, quoting the raw text, when `lire_horodatage` cannot parse it.
    colonnes.push_back({"date_heure", "Heure", [](const LigneResultat& l) { return l.horodatage; },
                        [](std::string_view texte, LigneResultat& l) -> std::optional<std::string> {
                          auto date = lire_horodatage(texte);
                          if (!date) return "date illisible : « " + std::string(texte) + " »";
                          l.horodatage = std::move(*date);
                          return std::nullopt;
                        },
                        [](const LigneResultat& l) {
                          // Sorted by the instant (a time written without
                          // its offset taken as UTC).
                          const auto quand = secondes_utc(l.horodatage, 0);
                          // When `secondes_utc` fails, the cell has no number and sorts by its
                          // short date text.
                          return Cellule{texte_date_courte(l.horodatage),
                                         quand ? std::optional<double>(static_cast<double>(*quand))
                                               : std::nullopt};
                        }});
    // An empty student name fails the line with the message "élève absent".
    colonnes.push_back(colonne_texte("eleve", &LigneResultat::eleve, "élève absent"));
    colonnes.push_back(colonne_texte("poste", &LigneResultat::poste));
    colonnes.push_back(colonne_nombre("exercice", "N°", &LigneResultat::exercice));
    colonnes.push_back(colonne_nombre("taille_serie", {}, &LigneResultat::taille_serie));
    colonnes.push_back(colonne_nombre("source", {}, &LigneResultat::source));
    colonnes.push_back(colonne_nombre("destination", {}, &LigneResultat::destination));
    colonnes.push_back(colonne_texte("question", &LigneResultat::question));
    // Set here because `colonne_texte` leaves the header empty.
    colonnes.back().entete = "Question";
    // One column per error step, in the order of `description_etape`, between the question and the
    // total; the step enum gives 16 of them, from "hote_source" to "reception_sans_trame".
    for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
      const std::string_view nom = description_etape(rang).colonne;
      colonnes.push_back(
          {nom,
           {},
           [rang](const LigneResultat& l) { return std::to_string(l.erreurs[rang]); },
           [rang, nom](std::string_view texte, LigneResultat& l) -> std::optional<std::string> {
             // Read as 32-bit unsigned counts into `erreurs[rang]`; these columns have no header
             // and no shown cell.
             const auto valeur = nombre_tableur<std::uint32_t>(texte);
             if (!valeur) return "nombre illisible dans la colonne " + std::string(nom);
             l.erreurs[rang] = *valeur;
             return std::nullopt;
           },
           {}});
    }
    colonnes.push_back(colonne_nombre("total", "Erreurs", &LigneResultat::total));
    colonnes.push_back(colonne_nombre("duree_s", "Durée", &LigneResultat::duree_secondes));
    // Replaces the default cell, so the duration shows as `texte_duree_resultats` text while still
    // sorting by its seconds.
    colonnes.back().montrer = [](const LigneResultat& l) {
      return Cellule{texte_duree_resultats(l.duree_secondes),
                     static_cast<double>(l.duree_secondes)};
    };
    colonnes.push_back(colonne_oui_non("corrige_affiche", &LigneResultat::corrige_affiche));
    // `colonne_issue` writes the field; the reader reports an unknown value quoted by
    // `entre_guillemets`.
    colonnes.push_back({"issue", "Issue", colonne_issue,
                        [](std::string_view texte, LigneResultat& l) -> std::optional<std::string> {
                          if (lire_colonne_issue(texte, l)) return std::nullopt;
                          return "issue inconnue : " + entre_guillemets(texte);
                        },
                        [](const LigneResultat& l) {
                          // Text only, so issues sort by their shown wording.
                          return Cellule{std::string(texte_issue(l.issue)), {}};
                        }});
    colonnes.push_back(colonne_texte("version", &LigneResultat::version));
    // The last column; "non" for the lines of older files, which lack it.
    colonnes.push_back(colonne_oui_non("entrainement", &LigneResultat::entrainement));
    // A student's exercises: when, which, how many errors, how long, how it
    // ended.
    for (std::string_view nom :
         {"date_heure", "exercice", "question", "total", "duree_s", "issue"}) {
      // Runs after the last push_back, since growing the vector later could move its storage under
      // these pointers; the list follows the order of the names above, not the file order.
      for (const ColonneFichier& c : colonnes) {
        if (c.nom == nom) exercices.push_back(&c);
      }
    }
  }
};

// Shared by `colonnes_fichier` and `colonnes_exercices`; the language builds the static once, on
// the first call, even across threads.
const TableFichier& table_fichier() {
  static const TableFichier table;
  return table;
}

// A count shown as its digits and sorted by its value, so `Cellule::a_droite` aligns it right.
Cellule nombre_montre(std::uint64_t n) {
  return {std::to_string(n), static_cast<double>(n)};
}

std::string texte_entrainement(const BilanEleve& e) {
  // The session's exercises, finished or abandoned, summed as `std::uint64_t`.
  const std::uint64_t exercices = std::uint64_t{e.finis} + e.abandonnes;
  // "non" when none were in training, even with no exercise at all, and "oui" when all were;
  // otherwise a fraction, e.g. 3 in training with 4 finished and 1 abandoned gives "3 sur 5".
  if (e.entrainement == 0) return "non";
  if (e.entrainement == exercices) return "oui";
  return std::to_string(e.entrainement) + " sur " + std::to_string(exercices);
}

std::vector<ColonneBilan> faire_colonnes_bilan() {
  using U = UsageColonne;
  // The CSV form of counts, shared by the figure columns' exporters.
  auto nombre = [](std::uint64_t n) { return std::to_string(n); };
  std::vector<ColonneBilan> c;
  c.push_back({"eleve", "Élève", 24, U::partout, [](const BilanEleve& e) { return e.eleve; },
               [](const BilanEleve& e, const Moment&) {
                 return Cellule{e.eleve, {}};
               }});
  c.push_back({"poste", "Poste", 16, U::partout, [](const BilanEleve& e) { return e.poste; },
               [](const BilanEleve& e, const Moment&) {
                 return Cellule{e.poste, {}};
               }});
  // The class at work.
  c.push_back(
      {"etat", "État", 0, U::en_direct, {}, [](const BilanEleve& e, const Moment& m) {
         // Empty unless an exercise is under way and `etat_direct` finds it active; the numbers 1
         // and 2 give the two states distinct sort keys.
         if (!e.en_cours) return Cellule{};
         const EtatDirect etat = etat_direct(*e.en_cours, m);
         if (!etat.actif) return Cellule{};
         // Both texts begin with a letter, so `a_droite` keeps them on the left despite their
         // number.
         return etat.bloque ? Cellule{std::string(texte_bloque), 2} : Cellule{"au travail", 1};
       }});
  c.push_back({"en_cours",
               "Exercice en cours",
               0,
               U::en_direct,
               {},
               [](const BilanEleve& e, const Moment& m) {
                 // The text starts with the exercise number, so the cell sorts by that number and
                 // is aligned right.
                 if (!e.en_cours || !etat_direct(*e.en_cours, m).actif) return Cellule{};
                 return Cellule{std::to_string(e.en_cours->exercice) + " : " + e.en_cours->question,
                                static_cast<double>(e.en_cours->exercice)};
               }});
  c.push_back({"station", "Station", 0, U::en_direct, {}, [](const BilanEleve& e, const Moment& m) {
                 if (!e.en_cours || !etat_direct(*e.en_cours, m).actif) return Cellule{};
                 return Cellule{e.en_cours->station, {}};
               }});
  c.push_back({"depuis",
               "Sans progrès depuis",
               0,
               U::en_direct,
               {},
               [](const BilanEleve& e, const Moment& m) {
                 if (!e.en_cours) return Cellule{};
                 // Computed once and used both for the activity test and for the seconds.
                 const EtatDirect etat = etat_direct(*e.en_cours, m);
                 if (!etat.actif) return Cellule{};
                 // Shown as a duration, sorted by the seconds.
                 const auto s = static_cast<std::uint64_t>(etat.secondes_sans_progres);
                 return Cellule{texte_duree_resultats(s), static_cast<double>(s)};
               }});
  c.push_back({"erreurs_en_cours",
               "Erreurs en cours",
               0,
               U::en_direct,
               {},
               [](const BilanEleve& e, const Moment& m) {
                 if (!e.en_cours || !etat_direct(*e.en_cours, m).actif) return Cellule{};
                 return nombre_montre(e.en_cours->erreurs);
               }});
  // The session's figures.
  c.push_back({"exercices_finis", "Finis", 7, U::partout,
               [nombre](const BilanEleve& e) { return nombre(e.finis); },
               [](const BilanEleve& e, const Moment&) { return nombre_montre(e.finis); }});
  // The export writes the bare count; the other views show the same count through `nombre_montre`.
  c.push_back({"abandonnes", "Abandonnés", 12, U::partout,
               [nombre](const BilanEleve& e) { return nombre(e.abandonnes); },
               [](const BilanEleve& e, const Moment&) { return nombre_montre(e.abandonnes); }});
  c.push_back({"exercices_sans_faute", "Exercices sans faute", 22, U::partout,
               [nombre](const BilanEleve& e) { return nombre(e.sans_faute); },
               [](const BilanEleve& e, const Moment&) { return nombre_montre(e.sans_faute); }});
  c.push_back({"erreurs", "Erreurs", 9, U::partout,
               [nombre](const BilanEleve& e) { return nombre(e.erreurs); },
               [](const BilanEleve& e, const Moment&) { return nombre_montre(e.erreurs); }});
  c.push_back({"erreurs_par_exercice", "Erreurs par exercice", 22, U::partout,
               [](const BilanEleve& e) { return texte_decimal(e.erreurs_par_exercice()); },
               [](const BilanEleve& e, const Moment&) {
                 // The text is the `texte_decimal` form of `erreurs_par_exercice`, and the sort
                 // uses the value itself.
                 return Cellule{texte_decimal(e.erreurs_par_exercice()), e.erreurs_par_exercice()};
               }});
  c.push_back({"temps_s", "Temps", 18, U::partout,
               [nombre](const BilanEleve& e) { return nombre(e.duree_secondes); },
               [](const BilanEleve& e, const Moment&) {
                 // The export gives raw seconds; the views show a formatted duration sorted by
                 // those seconds.
                 return Cellule{texte_duree_resultats(e.duree_secondes),
                                static_cast<double>(e.duree_secondes)};
               }});
  c.push_back({"derniere_activite", "Dernière activité", 19, U::partout,
               [](const BilanEleve& e) { return e.derniere_activite; },
               [](const BilanEleve& e, const Moment& m) {
                 // Converted with the session's offset `m.decalage`, where the file's date column
                 // takes offset 0; a failed conversion leaves the cell sorting by its text.
                 const auto quand = secondes_utc(e.derniere_activite, m.decalage);
                 return Cellule{
                     texte_date_courte(e.derniere_activite),
                     quand ? std::optional<double>(static_cast<double>(*quand)) : std::nullopt};
               }});
  c.push_back({"corrige_affiche", "Corrigé vu", 12, U::partout,
               [](const BilanEleve& e) { return std::string(oui_non_colonne(e.corrige_affiche)); },
               [](const BilanEleve& e, const Moment&) {
                 return Cellule{std::string(oui_non_colonne(e.corrige_affiche)), {}};
               }});
  c.push_back({"entrainement", "En entraînement", 0, U::partout,
               [nombre](const BilanEleve& e) { return nombre(e.entrainement); },
               [](const BilanEleve& e, const Moment&) {
                 // The export writes the bare count of training exercises; the views show the
                 // wording of `texte_entrainement`, sorted by that count.
                 return Cellule{texte_entrainement(e), static_cast<double>(e.entrainement)};
               }});
  // Each student's errors per step, for a gradebook.
  for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
    // One export-only column per step, named and headed from `description_etape`, so a gradebook
    // gets each student's errors step by step.
    const DescriptionEtape& d = description_etape(rang);
    c.push_back({d.colonne, d.libelle, 0, U::export_csv,
                 [rang](const BilanEleve& e) { return std::to_string(e.erreurs_etapes[rang]); },
                 [rang](const BilanEleve& e, const Moment&) {
                   return nombre_montre(e.erreurs_etapes[rang]);
                 }});
  }
  return c;
}

}  // namespace

// A view of the static table, valid for the whole program.
std::span<const ColonneFichier> colonnes_fichier() {
  return table_fichier().colonnes;
}

// Pointers into the file columns, in the list's order: date, number, question, total, duration,
// issue.
std::span<const ColonneFichier* const> colonnes_exercices() {
  return table_fichier().exercices;
}

std::span<const ColonneBilan> colonnes_bilan() {
  // Built on the first call; later calls return the same entries.
  static const std::vector<ColonneBilan> colonnes = faire_colonnes_bilan();
  return colonnes;
}
