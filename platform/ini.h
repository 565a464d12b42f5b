// A reader of Windows-style settings files (".INI"), with the manners of the
// Windows profile functions that the settings were written for:
// - section and key names are compared without regard to (ASCII) case;
// - the first "=" of a line separates the key from its value;
// - blanks around names and values are removed, and one pair of matching
//   quotes (" or ') around a value;
// - a line whose first non-blank character is ';' is a comment (a ';'
//   further on belongs to the value);
// - when a section name comes twice, only the first such section is read;
//   when a key comes twice in it, the first one wins;
// - lines end with CR LF, LF or CR; a byte-order mark is understood (UTF-8
//   and UTF-16 text is brought to Windows-1252, like any other text of the
//   program); there is no limit on the length of a line;
// - without a byte-order mark, a file that is well-formed UTF-8 and holds
//   bytes above 127 is UTF-8 (what Linux editors write); any other is
//   Windows-1252. A Windows-1252 text with accented letters is, in practice,
//   never well-formed UTF-8, so such files keep their meaning.
// A line that is neither a section header nor holds an "=" is ignored, and
// so are keys before the first section. Any content, even binary, is read
// in one pass without failing.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FichierIni {
 public:
  // How the bytes of the file were taken.
  enum class Codage {
    windows_1252,  // no byte-order mark, and not UTF-8 (or plain ASCII)
    utf8,          // no byte-order mark, well-formed UTF-8 with non-ASCII bytes
    utf8_bom,
    utf16_petit_boutiste,
    utf16_gros_boutiste,
  };

  // Reads the text of a settings file (Windows-1252 bytes, or UTF-8/UTF-16
  // with a byte-order mark, or UTF-8 as above).
  static FichierIni depuis_texte(std::string_view contenu);

  // Reads the file at `chemin`; nothing when it cannot be read (missing,
  // unreadable, or a folder).
  static std::optional<FichierIni> ouvrir(const std::filesystem::path& chemin);

  // The value of `cle` in `section`, or `defaut` when either is absent.
  std::string lire(std::string_view section, std::string_view cle, std::string_view defaut) const;

  // The value of `cle` in `section` as a path, every character kept
  // (Windows-1252 holds few of them): the text as written, its separators
  // untouched, for `trouver_repertoire` to follow. Empty when either is
  // absent.
  std::filesystem::path lire_chemin(std::string_view section, std::string_view cle) const;

  Codage codage() const { return codage_; }

  // The file as written, for a teacher's check: every section header and
  // every key line in file order, names with their case and blanks
  // trimmed, in Windows-1252. The keys before the first header come first,
  // in a section of empty name and line 0. A repeated section or key is
  // listed again here, though only its first one is read.
  struct CleEcrite {
    std::string nom;
    std::string valeur;
    std::size_t ligne = 0;  // from 1
  };
  struct SectionEcrite {
    std::string nom;
    std::size_t ligne = 0;
    std::vector<CleEcrite> cles;
  };
  const std::vector<SectionEcrite>& telle_qu_ecrite() const { return ecrite_; }

  // The lines that are neither blank, a comment, a section header nor a
  // key (no "=", or a "[" without "]"), as written with their blanks
  // trimmed (Windows-1252): the reader passes over them.
  struct LigneIgnoree {
    std::string texte;
    std::size_t ligne = 0;  // from 1
  };
  const std::vector<LigneIgnoree>& lignes_ignorees() const { return ignorees_; }

 private:
  // A value as the program reads it, and as written (UTF-8).
  struct Valeur {
    std::string cp1252;
    std::string utf8;
  };
  const Valeur* trouver(std::string_view section, std::string_view cle) const;

  Codage codage_ = Codage::windows_1252;
  std::vector<SectionEcrite> ecrite_;
  std::vector<LigneIgnoree> ignorees_;
  // Sections and keys by their lower-case names.
  std::map<std::string, std::map<std::string, Valeur>> sections_;
};
