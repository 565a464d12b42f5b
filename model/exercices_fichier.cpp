#include "exercices_fichier.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fichiers.h"
#include "platform/texte_1252.h"
#include "platform/textes.h"

namespace {

constexpr std::string_view nom_exercices = "routexos.qv";
constexpr std::string_view lettres_question = "DdPpTtWw";
constexpr std::uint8_t exercices_au_plus = 20;
// The start of each line kept for the "FIN" test and a teacher's check.
constexpr std::size_t debut_garde = 200;

// A host is one digit of the line, 1..nb_hotes.
static_assert(nb_hotes <= 9, "a host is written as one digit in the exercise file");
bool est_hote(unsigned char c) {
  return c >= '1' && c < '1' + nb_hotes;
}

// Reads one line character by character, without keeping it, so that a line
// of any length costs no memory. A valid line is:
//   characters of code 32 or less (blanks, tabs, controls), the source
//   digit 1..4, characters below '0' (separators), the destination digit
//   1..4, characters below 'A' (separators, digits, ':' to '@'), then one
//   of the letters "DdPpTtWw", whose position gives the question code;
//   whatever follows the letter does not count.
// Besides, once the leading characters are gone, the line must still be five
// characters long at least, and at least three characters (the destination
// and two more) must follow the separators after the source: "1 4 P" and
// "12P  " pass, "14P" and "1 4P" are too short. The lengths are checked at
// the end of the line, when they are known.
class AnalyseLigne {
 public:
  void ajouter(char caractere) {
    const auto c = static_cast<unsigned char>(caractere);
    switch (etape_) {
      case Etape::debut:
        if (c > 32) {
          debut_ = longueur_;
          premier_ = caractere;
          if (est_hote(c)) {
            ex_.source = static_cast<std::uint8_t>(c - '0');
            etape_ = Etape::apres_source;
          } else {
            refuser();
          }
        }
        break;
      case Etape::apres_source:
        if (c >= '0') {
          position_destination_ = longueur_;
          if (est_hote(c)) {
            ex_.destination = static_cast<std::uint8_t>(c - '0');
            etape_ = Etape::apres_destination;
          } else {
            refuser();
          }
        }
        break;
      case Etape::apres_destination:
        if (c >= '0' && c <= '9') chiffre_avant_lettre_ = true;
        if (c >= 'A') {
          lettre_ = caractere;
          position_lettre_ = longueur_;
          const auto position = lettres_question.find(caractere);
          if (position == std::string_view::npos) {
            refuser();
          } else {
            ex_.question = static_cast<std::uint8_t>(position + 1);
            etape_ = Etape::lue;
          }
        }
        break;
      case Etape::lue:
      case Etape::refusee:
        break;
    }
    ++longueur_;
  }

  // A piece of the line; once the letter is found or the line refused, the
  // rest only counts for its length.
  void ajouter(std::string_view morceau) {
    std::size_t i = 0;
    while (i < morceau.size() && etape_ != Etape::lue && etape_ != Etape::refusee) {
      ajouter(morceau[i++]);
    }
    longueur_ += morceau.size() - i;
  }

  // The first test of the reading rules that the line fails, in their
  // order: the length once the leading characters are gone, the source, the
  // length from the destination on, the destination, the letter; last, an
  // exercise from a host to itself.
  Refus refus() const {
    if (etape_ == Etape::debut) return Refus::vide;
    // Such a line is never an exercise (its first character is no host);
    // a teacher's check tells it from a mistake.
    if (premier_ == '#' || premier_ == ';') return Refus::commentaire;
    if (longueur_ - debut_ <= 4) return Refus::trop_courte;
    if (refusee_a_ == Etape::debut) return Refus::source_invalide;
    // Nothing but separators after the source.
    if (etape_ == Etape::apres_source) return Refus::trop_courte_apres_source;
    if (longueur_ - position_destination_ <= 2) return Refus::trop_courte_apres_source;
    if (refusee_a_ == Etape::apres_source) return Refus::destination_invalide;
    if (etape_ != Etape::lue) return Refus::lettre_invalide;
    // An exercise from a host to itself has no path: the frame can never
    // reach a destination host, and the exercise could never end. Such a
    // line is ignored like any other invalid line.
    if (ex_.source == ex_.destination) return Refus::meme_hote;
    return Refus::aucun;
  }

  std::optional<exercice> resultat() const {
    if (refus() != Refus::aucun) return std::nullopt;
    return ex_;
  }

  // What was read of the exercise, valid or not.
  const exercice& lu() const { return ex_; }
  std::size_t longueur() const { return longueur_; }
  // The character found where the question letter was due (0: none).
  char lettre() const { return lettre_; }
  // Where it is in the line.
  std::size_t position_lettre() const { return position_lettre_; }
  // A digit between the destination and the letter ("1 2 3 P").
  bool chiffre_avant_lettre() const { return chiffre_avant_lettre_; }

 private:
  void refuser() {
    refusee_a_ = etape_;
    etape_ = Etape::refusee;
  }

  enum class Etape { debut, apres_source, apres_destination, lue, refusee };
  Etape etape_ = Etape::debut;
  Etape refusee_a_ = Etape::lue;  // the step that refused the line, if any
  std::size_t longueur_ = 0;
  std::size_t debut_ = 0;
  std::size_t position_destination_ = 0;
  std::size_t position_lettre_ = 0;
  char premier_ = 0;
  char lettre_ = 0;
  bool chiffre_avant_lettre_ = false;
  exercice ex_;
};

// UTF-16 text (Notepad's "Unicode"), after its byte-order mark, brought to
// Windows-1252 as the settings reader brings it: a character with no code
// there becomes '?', and so does a lone surrogate; an odd last byte is
// dropped. Fed in pieces: a unit or a surrogate pair cut between two reads
// is joined.
class DecodeurUtf16 {
 public:
  explicit DecodeurUtf16(bool gros_boutiste) : gros_boutiste_(gros_boutiste) {}

  void decoder(std::string_view octets, std::string& sortie) {
    for (const char octet : octets) {
      if (!premier_octet_) {
        premier_octet_ = static_cast<unsigned char>(octet);
        continue;
      }
      const auto a = *premier_octet_;
      const auto b = static_cast<unsigned char>(octet);
      premier_octet_.reset();
      unite(gros_boutiste_ ? char32_t(a << 8 | b) : char32_t(b << 8 | a), sortie);
    }
  }

  // At the end of the file: a high surrogate left alone.
  void terminer(std::string& sortie) {
    if (haut_ != 0) sortie += '?';
    haut_ = 0;
  }

 private:
  void unite(char32_t u, std::string& sortie) {
    if (haut_ != 0) {
      const char32_t haut = haut_;
      haut_ = 0;
      if (u >= 0xDC00 && u <= 0xDFFF) {
        caractere(0x10000 + ((haut - 0xD800) << 10) + (u - 0xDC00), sortie);
        return;
      }
      sortie += '?';
    }
    if (u >= 0xD800 && u <= 0xDBFF) {
      haut_ = u;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      sortie += '?';
    } else {
      caractere(u, sortie);
    }
  }

  static void caractere(char32_t c, std::string& sortie) {
    if (c < 0x80) {
      sortie += static_cast<char>(c);
      return;
    }
    std::string utf8;
    ajouter_utf8(utf8, c);
    sortie += utf8_vers_cp1252(utf8);
  }

  bool gros_boutiste_;
  std::optional<unsigned char> premier_octet_;
  char32_t haut_ = 0;
};

// Hands the file over line by line (lines end with CR LF, LF or a lone CR;
// any other byte, NUL included, is an ordinary character). A byte-order
// mark, which some editors put at the start of a file, is no part of the
// first line: a UTF-8 one is skipped, so that the first exercise or a
// first "FIN" reads as written; a UTF-16 one makes the rest of the file read
// as UTF-16 (see DecodeurUtf16).
class LecteurLignes {
 public:
  explicit LecteurLignes(std::FILE* fichier) : fichier_(fichier) {}

  // Reads the next line into `analyse` and its first characters (up to
  // `debut_garde`) into `debut`. False at the end of the file or on a read
  // error.
  bool suivante(AnalyseLigne& analyse, std::string& debut) {
    debut.clear();
    bool lu = false;
    while (true) {
      while (position_ == texte_.size()) {
        if (!remplir()) return lu && !en_erreur();  // a line cut by an error is dropped
      }
      if (apres_cr_) {
        apres_cr_ = false;
        if (texte_[position_] == '\n') {
          ++position_;
          continue;
        }
      }
      // The part of the line that this buffer holds.
      std::size_t bout = position_;
      while (bout < texte_.size() && texte_[bout] != '\r' && texte_[bout] != '\n') ++bout;
      const std::string_view morceau(texte_.data() + position_, bout - position_);
      if (!morceau.empty()) lu = true;
      debut += morceau.substr(0, debut_garde - debut.size());
      analyse.ajouter(morceau);
      position_ = bout;
      if (bout < texte_.size()) {
        apres_cr_ = (texte_[bout] == '\r');
        ++position_;
        return true;
      }
    }
  }

  bool en_erreur() const { return std::ferror(fichier_) != 0; }

 private:
  // The next piece of the file's text; false at its end.
  bool remplir() {
    position_ = 0;
    texte_.clear();
    while (texte_.empty()) {
      const std::size_t lus = std::fread(octets_.get(), 1, taille, fichier_);
      std::string_view octets(octets_.get(), lus);
      if (premiere_lecture_) {
        premiere_lecture_ = false;
        if (octets.starts_with(marque_utf8)) {
          octets.remove_prefix(marque_utf8.size());
        } else if (octets.starts_with(marque_utf16_petit_boutiste) ||
                   octets.starts_with(marque_utf16_gros_boutiste)) {
          utf16_.emplace(octets.starts_with(marque_utf16_gros_boutiste));
          octets.remove_prefix(2);
        }
      }
      if (utf16_) {
        utf16_->decoder(octets, texte_);
        if (lus == 0) utf16_->terminer(texte_);
      } else {
        texte_.assign(octets);
      }
      if (lus == 0) return !texte_.empty();
    }
    return true;
  }

  static constexpr std::size_t taille = 65536;
  std::FILE* fichier_;
  std::unique_ptr<char[]> octets_ = std::make_unique<char[]>(taille);
  std::string texte_;  // the piece being handed over, in Windows-1252
  std::size_t position_ = 0;
  bool apres_cr_ = false;
  bool premiere_lecture_ = true;
  std::optional<DecodeurUtf16> utf16_;
};

// What an exercise line holds besides its one exercise, for a teacher who
// wrote two on one line ("1 4 W 2 3 P") or a path ("1 2 3 P"): a digit
// between the destination and the letter, or a second exercise after the
// letter (a comment there is no mistake). Empty when there is none.
std::string champs_en_trop(const AnalyseLigne& analyse, const std::string& debut) {
  if (analyse.refus() != Refus::aucun) return {};
  const std::string_view texte(debut);
  if (analyse.chiffre_avant_lettre()) {
    return std::string(
        sans_blancs(texte.substr(0, analyse.position_lettre() + 1), blanc_ou_controle));
  }
  const std::size_t apres = analyse.position_lettre() + 1;
  if (apres < debut.size() && lire_ligne_exercice(debut.substr(apres))) {
    return std::string(sans_blancs(texte.substr(apres), blanc_ou_controle));
  }
  return {};
}

void signaler_inaccessible(Global& g) {
  g.ecran->erreur("Le fichier " + utf8_vers_cp1252(texte_du_chemin(g.repertoire_questions)) + "\\" +
                  std::string(nom_exercices) + " " + "\r\n" + " n'est pas accessible");
}

}  // namespace

std::optional<exercice> lire_ligne_exercice(const std::string& ligne) {
  AnalyseLigne analyse;
  for (char c : ligne) analyse.ajouter(c);
  return analyse.resultat();
}

bool lire_exercices(Global& g) {
  return lire_exercices(g, g.repertoire_programme);
}

bool ressemble_a_fin(std::string_view ligne) {
  if (ligne.starts_with("FIN")) return false;
  ligne = sans_blancs(ligne, blanc_ou_controle);
  if (ligne.size() < 3) return false;
  return majuscule_ascii(ligne[0]) == 'F' && majuscule_ascii(ligne[1]) == 'I' &&
         majuscule_ascii(ligne[2]) == 'N';
}

RechercheExercices chercher_exercices(const Global& g,
                                      const std::filesystem::path& repertoire_travail) {
  RechercheExercices recherche;
  recherche.repertoire =
      trouver_repertoire(repertoire_travail, texte_du_chemin(g.repertoire_questions));
  if (recherche.repertoire)
    recherche.fichier = trouver_fichier(*recherche.repertoire, nom_exercices);
  return recherche;
}

bool lire_exercices(Global& g, const std::filesystem::path& repertoire_travail,
                    const ObservateurLignes& observateur) {
  std::FILE* fichier = nullptr;
  const RechercheExercices recherche = chercher_exercices(g, repertoire_travail);
  if (recherche.fichier) fichier = ouvrir_en_lecture(*recherche.fichier);
  // The message only says "not accessible"; the terminal says whether the
  // folder or the file is missing, or why it cannot be read.
  if (fichier == nullptr) {
    std::string cause = recherche.repertoire
                            ? cause_illisible(*recherche.repertoire, nom_exercices)
                            : "le dossier des exercices " +
                                  texte_du_chemin(g.repertoire_questions) +
                                  " est introuvable depuis " + texte_du_chemin(repertoire_travail);
    signaler_au_terminal(std::string(nom_exercices) +
                         " illisible : " + (cause.empty() ? "ouverture impossible" : cause));
  }
  const bool resultat = lire_exercices_depuis(g, fichier, observateur);
  if (fichier != nullptr) std::fclose(fichier);
  return resultat;
}

bool lire_exercices_depuis(Global& g, std::FILE* fichier, const ObservateurLignes& observateur) {
  g.suite_aleatoire = true;
  if (fichier == nullptr) {
    signaler_inaccessible(g);
    return true;
  }

  LecteurLignes lecteur(fichier);
  std::string debut;
  std::size_t numero = 0;
  // Tells the observer, if any, what became of the line just read.
  const auto signaler = [&](const AnalyseLigne& analyse, LigneExercices::Sort sort,
                            std::uint8_t rang) {
    if (!observateur) return;
    LigneExercices ligne;
    ligne.numero = numero;
    ligne.texte = debut;
    ligne.tronquee = analyse.longueur() > debut.size();
    ligne.sort = sort;
    ligne.commence_par_fin = debut.starts_with("FIN");
    ligne.refus = analyse.refus();
    ligne.ex = analyse.lu();
    ligne.rang = rang;
    ligne.lettre = analyse.lettre();
    ligne.champs_en_trop = champs_en_trop(analyse, debut);
    observateur(ligne);
  };

  bool encore = true;
  while (encore && g.suite_aleatoire) {
    AnalyseLigne analyse;
    if (!lecteur.suivante(analyse, debut)) break;
    ++numero;
    if (debut.starts_with("FIN")) {
      g.suite_aleatoire = false;
      g.ecran->numero_exercice(utf8_vers_cp1252("Exercice N° 0/") + std::to_string(g.nb_exercices));
      signaler(analyse, LigneExercices::Sort::fin, 0);
      continue;
    }
    const auto ex = analyse.resultat();
    if (!ex) {
      signaler(analyse, LigneExercices::Sort::ignoree, 0);
      continue;
    }
    if (g.nb_exercices == exercices_au_plus) {
      encore = false;  // a twenty-first exercise ends the reading, unstored
      signaler(analyse, LigneExercices::Sort::en_trop, 0);
    } else {
      ++g.nb_exercices;
      g.liste_exercices[g.nb_exercices] = *ex;
      signaler(analyse, LigneExercices::Sort::exercice, g.nb_exercices);
    }
  }
  // The lines the program never reads, for the observer only.
  if (observateur) {
    AnalyseLigne analyse;
    while (!lecteur.en_erreur() && lecteur.suivante(analyse, debut)) {
      ++numero;
      signaler(analyse, LigneExercices::Sort::non_lue, 0);
      analyse = AnalyseLigne();
    }
  }

  // A read error keeps what was read before it and says the file could
  // not be read; random exercises follow.
  if (lecteur.en_erreur()) {
    signaler_au_terminal(std::string(nom_exercices) + " illisible : erreur de lecture");
    signaler_inaccessible(g);
    return true;
  }
  if (g.nb_exercices == 0 && !g.suite_aleatoire) {
    g.ecran->erreur(utf8_vers_cp1252("Ni exercice imposé ni exercice aléatoire") + "\n\r" +
                    "Fichier d'exercices incorrect");
    return false;
  }
  return true;
}
