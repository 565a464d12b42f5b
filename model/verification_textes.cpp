// What the program passes over in the class folder's files, named for the
// teacher: lines of the settings without "=", values it does not know,
// characters that look like blanks or separators, files that are not text.
#include <algorithm>
#include <cstdio>
#include <system_error>

#include "parametres.h"
#include "platform/fichiers.h"
#include "platform/ini.h"
#include "platform/texte_1252.h"
#include "verification_points.h"

namespace fs = std::filesystem;

namespace {

// One character of a UTF-8 text: its code and its length in bytes; a length
// of 0 for a byte that starts no well-formed character.
struct CaractereLu {
  char32_t code = 0;
  std::size_t longueur = 0;
};

// Decodes one character at i, and i must be below the size. A byte below 0x80 is itself. A lead
// byte from 0xF0 up starts 4 bytes, from 0xE0 up 3, from 0xC0 up 2. A continuation byte, a
// truncated sequence or one that est_utf8 rejects gives length 0. Example: C3 A9 gives (0x03 << 6)
// | 0x29 = 0xE9, length 2.
CaractereLu lire_caractere_utf8(std::string_view texte, std::size_t i) {
  const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
  const unsigned char c = octet(i);
  if (c < 0x80) return {c, 1};
  std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
  if (n == 0 || i + n > texte.size() || !est_utf8(texte.substr(i, n))) return {};
  char32_t code = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < n; ++k) code = code << 6 | (octet(i + k) & 0x3F);
  return {code, n};
}

// The characters of a line of a file, as the report shows them: UTF-8 when
// the line is, else Windows-1252 (the way the check shows lines).
std::u32string caracteres_de_ligne(std::string_view octets) {
  // Only a line with bytes beyond ASCII that form well-formed UTF-8 is kept as UTF-8. Any other
  // line is converted from Windows-1252.
  const std::string utf8 =
      hors_ascii(octets) && est_utf8(octets) ? std::string(octets) : cp1252_vers_utf8(octets);
  std::u32string texte;
  for (std::size_t i = 0; i < utf8.size();) {
    const CaractereLu c = lire_caractere_utf8(utf8, i);
    // An undecodable byte becomes '?' and the loop advances one byte, so it always makes progress.
    texte += c.longueur == 0 ? U'?' : c.code;
    i += std::max<std::size_t>(c.longueur, 1);
  }
  return texte;
}

std::string en_hexa(char32_t code, int chiffres) {
  char tampon[16];
  // "%0*X" pads with zeros to the width given by chiffres. A longer code prints all its digits,
  // and the 16-byte buffer holds any unsigned value. Example: en_hexa(0xA0, 4) gives "00A0".
  std::snprintf(tampon, sizeof tampon, "%0*X", chiffres, static_cast<unsigned>(code));
  return tampon;
}

// The names of the characters that word processors and spreadsheets put in
// where a blank or a hyphen was meant.
std::string_view nom_caractere_special(char32_t code) {
  switch (code) {
    case 0x00A0:
      return "espace insécable";
    case 0x202F:
      return "espace fine insécable";
    case 0x2007:
      return "espace tabulaire";
    case 0x2009:
      return "espace fine";
    case 0x200B:
      return "espace sans chasse";
    case 0xFEFF:
      return "marque d'ordre des octets";
    case 0x2010:
    case 0x2011:
      return "trait d'union typographique";
    case 0x2013:
      return "tiret demi-cadratin";
    case 0x2014:
      return "tiret cadratin";
    case 0x2212:
      return "signe moins";
    case 0x2018:
    case 0x2019:
      return "apostrophe typographique";
    case 0x201C:
    case 0x201D:
      return "guillemet anglais";
    case 0x00AB:
    case 0x00BB:
      return "guillemet français";
    case 0x2026:
      return "points de suspension";
    default:
      return {};
  }
}

// Counts C0 controls, DEL and the C1 range 0x80 to 0x9F, so tab and carriage return count too.
bool est_caractere_de_controle(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

// A character of the file named for the teacher: « ; », or
// « U+00A0 » (espace insécable) for one that cannot be told by its look.
std::string nommer_caractere(char32_t c) {
  std::string utf8;
  // Printable ASCII is shown as itself between guillemets.
  if (c < 0x80 && !est_caractere_de_controle(c))
    return "« " + std::string(1, static_cast<char>(c)) + " »";
  const std::string_view nom = nom_caractere_special(c);
  // Named characters that are visible, such as dashes, quotes and the ellipsis, are shown by their
  // glyph plus their code. The listed spaces and the byte-order mark cannot be told by their look,
  // so they get the code and name only. Example: 0x2013 gives « – » (U+2013, tiret demi-cadratin),
  // and 0x00A0 gives U+00A0 (espace insécable). A control such as 0x1B gives "U+001B" with no
  // name.
  if (c >= 0xA0 && !nom.empty() && c != 0x00A0 && c != 0x202F && c != 0x2007 && c != 0x2009 &&
      c != 0x200B && c != 0xFEFF) {
    ajouter_utf8(utf8, c);
    return "« " + utf8 + " » (U+" + en_hexa(c, 4) + ", " + std::string(nom) + ")";
  }
  return "U+" + en_hexa(c, 4) + (nom.empty() ? std::string() : " (" + std::string(nom) + ")");
}

// A character is suspect when it has a special name or is a control character, so a tab is
// suspect.
bool est_caractere_suspect(char32_t c) {
  return !nom_caractere_special(c).empty() || est_caractere_de_controle(c);
}

// These lists are quoted in the report to tell the teacher which characters do separate the
// fields.
constexpr std::string_view separateurs_source =
    "entre la source et la destination, seuls séparent les blancs, les tabulations et "
    "! \" # $ % & ' ( ) * + , - . /";
constexpr std::string_view separateurs_lettre =
    "entre la destination et la lettre, séparent les blancs, les tabulations, les chiffres et "
    "! \" # $ % & ' ( ) * + , - . / : ; < = > ? @";

std::string guillemets_verifies(std::string_view utf8) {
  return "« " + std::string(utf8) + " »";
}

// The value loop skips these keys: corrige, nom, and 14-character keys whose first 13 characters
// are "classe_reseau" in any case. The value of nom is checked separately at the end.
bool cle_a_valeurs_fixees(std::string_view cle) {
  return noms_egaux_sans_casse(cle, cle_corrige) || noms_egaux_sans_casse(cle, cle_nom) ||
         (cle.size() == 14 && noms_egaux_sans_casse(cle.substr(0, 13), "classe_reseau"));
}

// The first character of a value that looks like a blank or a hyphen and
// is not one, with its position: for names of folders.
std::string premier_caractere_suspect(std::string_view valeur) {
  // The position is counted in characters from 1, not in bytes, so it matches what the teacher
  // sees in an editor.
  const std::u32string texte = caracteres_de_ligne(valeur);
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (est_caractere_suspect(texte[i])) {
      return nommer_caractere(texte[i]) + " en position " + std::to_string(i + 1);
    }
  }
  return {};
}

}  // namespace

std::string sans_controles(std::string_view utf8) {
  std::string sortie;
  sortie.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const CaractereLu c = lire_caractere_utf8(utf8, i);
    if (c.longueur == 0) {
      sortie += "\\x" + en_hexa(static_cast<unsigned char>(utf8[i]), 2);
      ++i;
      continue;
    }
    const bool invisible = (c.code >= 0x80 && c.code < 0xA0) || c.code == 0x2028 ||
                           c.code == 0x2029 || (c.code >= 0x202A && c.code <= 0x202E) ||
                           (c.code >= 0x2066 && c.code <= 0x2069);
    if ((c.code < 0x20 && c.code != '\n') || c.code == 0x7F) {
      sortie += "\\x" + en_hexa(c.code, 2);
    } else if (invisible) {
      sortie += "\\u" + en_hexa(c.code, 4);
    } else {
      sortie.append(utf8.substr(i, c.longueur));
    }
    i += c.longueur;
  }
  return sortie;
}

std::optional<std::string> pas_du_texte(std::string_view octets) {
  // A UTF-16 byte-order mark makes the file count as text, even though such a file is full of NUL
  // bytes.
  if (octets.starts_with("\xFF\xFE") || octets.starts_with("\xFE\xFF")) return std::nullopt;
  std::size_t controles = 0;
  std::optional<std::size_t> premier;
  for (std::size_t i = 0; i < octets.size(); ++i) {
    const auto c = static_cast<unsigned char>(octets[i]);
    if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f') || c == 0x7F) {
      ++controles;
      if (!premier) premier = i;
    }
  }
  const bool nul = octets.find('\0') != std::string_view::npos;
  // Without any control byte, the file is text. Otherwise a NUL anywhere makes it not text, as
  // does a control count of at least one twentieth of the size. Example: 1000 bytes with 50
  // controls gives 50 × 20 = 1000, which is not below 1000, so the file is not text. With 49
  // controls it is text. Empty input is text.
  if (!premier || (!nul && controles * 20 < octets.size())) return std::nullopt;
  return "ce n'est pas du texte (" + std::to_string(controles) +
         " octet(s) de contrôle, le premier \\x" +
         en_hexa(static_cast<unsigned char>(octets[*premier]), 2) + " à l'octet " +
         std::to_string(*premier + 1) + ")";
}

std::string note_point_virgule(std::string_view valeur_cp1252) {
  // Only the presence of ';' decides. The text does not depend on where the ';' stands in the
  // value.
  if (valeur_cp1252.find(';') == std::string_view::npos) return {};
  return " ; un « ; » après une valeur en fait partie (seul un « ; » "
         "en début de ligne commence un commentaire) : mettez le commentaire sur sa propre ligne";
}

std::vector<std::string> points_des_reglages(const FichierIni& ini) {
  std::vector<std::string> points;
  // The lines without "=": a key the teacher meant, or nothing.
  for (const FichierIni::LigneIgnoree& ligne : ini.lignes_ignorees()) {
    const std::string texte = cp1252_vers_utf8(ligne.texte);
    std::string point = "ligne " + std::to_string(ligne.ligne) + " des réglages " +
                        guillemets_verifies(texte) + " : ";
    // An unclosed section name gets its own explanation, and no key is suggested for it.
    if (ligne.texte.starts_with("[")) {
      point +=
          "il manque le « ] » qui ferme le nom de la section ; le programme "
          "ignore cette ligne, et les clés qui la suivent vont à la section d'avant";
    } else {
      point += "ni section ni clé (pas de « = ») ; le programme ignore cette ligne";
      // For each known key the line begins with, compared without case and followed by a space, a
      // tab or ':', the point suggests the key with "=" and the rest of the line. Example: "K : v"
      // suggests « K=v ». A line matching several keys gets one suggestion for each.
      for (const SectionConnue& section : sections_connues()) {
        for (const std::string& cle : section.cles) {
          const std::string_view debut =
              std::string_view(ligne.texte).substr(0, std::min(ligne.texte.size(), cle.size()));
          // Requiring the line to be longer than the key also keeps the read of
          // ligne.texte[cle.size()] in range.
          if (!noms_egaux_sans_casse(debut, cle) || ligne.texte.size() == cle.size()) continue;
          const char apres = ligne.texte[cle.size()];
          if (apres != ' ' && apres != '\t' && apres != ':') continue;
          std::string_view valeur = std::string_view(ligne.texte).substr(cle.size());
          while (!valeur.empty() &&
                 (valeur.front() == ' ' || valeur.front() == '\t' || valeur.front() == ':')) {
            valeur.remove_prefix(1);
          }
          point += " ; écrivez " + guillemets_verifies(cle + "=" + cp1252_vers_utf8(valeur));
        }
      }
    }
    points.push_back(point);
  }
  // The values of the keys that the program reads: the first of each, in
  // the first section of each name.
  std::vector<std::string> sections_vues;
  for (const FichierIni::SectionEcrite& section : ini.telle_qu_ecrite()) {
    const bool deja =
        std::any_of(sections_vues.begin(), sections_vues.end(),
                    [&](const std::string& s) { return noms_egaux_sans_casse(s, section.nom); });
    sections_vues.push_back(section.nom);
    const auto& connues = sections_connues();
    const auto connue = std::find_if(connues.begin(), connues.end(), [&](const SectionConnue& s) {
      return noms_egaux_sans_casse(s.nom, section.nom);
    });
    if (section.ligne == 0 || deja || connue == connues.end()) continue;
    std::vector<std::string> cles_vues;
    // Only the first occurrence of each key name in the section is checked, again compared without
    // case.
    for (const FichierIni::CleEcrite& cle : section.cles) {
      const bool repetee =
          std::any_of(cles_vues.begin(), cles_vues.end(),
                      [&](const std::string& c) { return noms_egaux_sans_casse(c, cle.nom); });
      cles_vues.push_back(cle.nom);
      if (repetee || cle_a_valeurs_fixees(cle.nom)) continue;
      const std::string nom = cp1252_vers_utf8(cle.nom);
      const std::string ligne = " (ligne " + std::to_string(cle.ligne) + ")";
      // A value holding ';' raises only the semicolon point, and the folder-name check below is
      // skipped for it.
      if (cle.valeur.find(';') != std::string::npos) {
        points.push_back(nom + ligne + " : la valeur lue est " +
                         guillemets_verifies(cp1252_vers_utf8(cle.valeur)) +
                         note_point_virgule(cle.valeur));
        continue;
      }
      // Only the questions and results keys name folders, so only they are searched for look-alike
      // characters.
      const bool dossier = noms_egaux_sans_casse(cle.nom, cle_questions) ||
                           noms_egaux_sans_casse(cle.nom, cle_resultats);
      if (const std::string suspect = premier_caractere_suspect(cle.valeur);
          dossier && !suspect.empty()) {
        points.push_back(nom + ligne + " : le nom du dossier porte " + suspect +
                         ", que le programme garde tel quel (ce n'est ni un blanc ni un "
                         "tiret) ; récrivez-le au clavier");
      }
    }
  }
  // nom: "demander" or nothing.
  const std::string nom = ini.lire(section_parametres, cle_nom, "");
  // Any non-empty value of nom other than "demander", in any case, raises a point, with the
  // semicolon note when it applies.
  if (!nom.empty() && !noms_egaux_sans_casse(nom, "demander")) {
    points.push_back("nom=" + cp1252_vers_utf8(nom) +
                     " : seule la valeur demander est prévue ; le programme ne demande pas leur "
                     "nom aux élèves, il note les résultats au nom de leur compte" +
                     note_point_virgule(nom));
  }
  return points;
}

std::string note_caracteres_exercice(Refus refus, std::string_view texte) {
  // The positions follow the reading. Skip code points up to 32 to reach the source, step one,
  // skip those below '0' to reach the destination, step one, and skip those below 'A' to reach the
  // letter. Example: "1;7 B" puts the source at index 0 and the destination on ';' at index 1,
  // since ';' is 0x3B.
  const std::u32string ligne = caracteres_de_ligne(texte);
  // Where the reading stops: the first character that is no blank (the
  // source), then the first one from '0' on (the destination), then the
  // first one from 'A' on (the letter); any character beyond ASCII counts
  // as one of those.
  std::size_t i = 0;
  while (i < ligne.size() && ligne[i] <= 32) ++i;
  const std::size_t source = i;
  if (i < ligne.size()) ++i;
  while (i < ligne.size() && ligne[i] < '0') ++i;
  const std::size_t destination = i;
  if (i < ligne.size()) ++i;
  while (i < ligne.size() && ligne[i] < 'A') ++i;
  const std::size_t lettre = i;

  const auto a = [&](std::size_t k) { return " en position " + std::to_string(k + 1); };
  switch (refus) {
    case Refus::source_invalide:
      if (source < ligne.size() && est_caractere_suspect(ligne[source])) {
        return " ; la ligne commence par " + nommer_caractere(ligne[source]) + a(source) +
               ", qui n'est pas un blanc pour le programme";
      }
      break;
    case Refus::destination_invalide:
      // For a refused destination, the character that stopped the skip is named when it is not a
      // digit. Example: "1;7 B" gives « ; » en position 2.
      if (destination < ligne.size() && (ligne[destination] < '0' || ligne[destination] > '9')) {
        return " ; " + nommer_caractere(ligne[destination]) + a(destination) +
               " ne sépare pas la source de la destination : " + std::string(separateurs_source);
      }
      break;
    case Refus::lettre_invalide:
      // A letter is refused when it is above 'z' or between 'Z' and 'a', such as '_' or '`'.
      // Characters below 'A' never stop the skip.
      if (lettre < ligne.size() &&
          (ligne[lettre] > 'z' || (ligne[lettre] > 'Z' && ligne[lettre] < 'a'))) {
        return " ; " + nommer_caractere(ligne[lettre]) + a(lettre) +
               " ne sépare pas la destination de la lettre : " + std::string(separateurs_lettre);
      }
      break;
    default:
      break;
  }
  // This search is reached when the refusal is of another kind, or when its own check found
  // nothing. It names the first suspect character anywhere in the line.
  for (std::size_t k = 0; k < ligne.size(); ++k) {
    // Characters up to the blank are blanks to the program.
    if (ligne[k] > 32 && est_caractere_suspect(ligne[k])) {
      return " ; la ligne porte " + nommer_caractere(ligne[k]) + a(k) +
             ", qui n'est ni un blanc ni un tiret pour le programme";
    }
  }
  return {};
}

// A name matches when it is `nom`, compared without case, followed by '.' and at least one more
// character. Example: for "devireda.INI", "devireda.ini.txt" matches but "devireda.INI." does not.
// A listing error ends the scan, and the names gathered so far are returned sorted.
std::vector<std::string> noms_prolonges(const fs::path& dossier, std::string_view nom) {
  std::vector<std::string> noms;
  std::error_code erreur;
  for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin;
       it.increment(erreur)) {
    const std::string n = texte_du_chemin(it->path().filename());
    if (n.size() > nom.size() + 1 && n[nom.size()] == '.' &&
        noms_egaux_sans_casse(std::string_view(n).substr(0, nom.size()), nom)) {
      noms.push_back(n);
    }
  }
  std::sort(noms.begin(), noms.end());
  return noms;
}

bool boucle_de_liens(const fs::path& chemin) {
  std::error_code erreur;
  (void)fs::status(chemin, erreur);
  return erreur == std::errc::too_many_symbolic_link_levels;
}
