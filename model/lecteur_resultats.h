// The results folder as the teacher's window follows it while the class
// works: each file read once, then only what was appended to it, so that a
// refresh with nothing new costs a listing of the folder and a look at each
// file's size and time, whatever the size of the school.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/fichiers.h"
#include "resultats.h"

class LecteurResultats {
 public:
  explicit LecteurResultats(std::filesystem::path dossier);

  // One pass over the folder: it is listed, each "*.csv" file's identity,
  // size and time looked at, and only what changed read: the bytes after
  // those already read when the file grew; the whole file when it is new,
  // shrank, was replaced (another file under the name, an earlier time, or
  // the bytes before the end already read no longer the same), or could
  // not be read last time. The bytes after a file's last line end are read
  // as a whole reading reads them (a line cut short, or a last line a
  // spreadsheet left without its line end), and read again at the next
  // pass. A folder that cannot be listed (a share briefly away) changes
  // nothing: what was read stays, and is read on from where it was when
  // the folder is back. True when the reading may have changed.
  bool actualiser();

  // What a whole reading of the folder (`lire_dossier_resultats`) gives at
  // this pass, assembled: for the exports and the tests.
  LectureResultats lecture() const&;
  // The same, the lines moved out of a reader that is done.
  LectureResultats lecture() &&;
  // The class summary of the lines read, without assembling them.
  BilanClasse bilan(const OptionsBilan& options = {}) const;
  // The lines read, one piece per file (and its last line), in name order.
  std::vector<std::span<const LigneResultat>> morceaux() const;
  // The lines read.
  std::size_t nb_lignes() const;
  // The lines not read, files in name order.
  const std::vector<LigneIllisible>& illisibles() const { return illisibles_; }
  // The results files (the program's own exports aside).
  std::size_t nb_fichiers() const { return nb_fichiers_; }
  // Whether the folder could be listed at the last pass.
  bool dossier_present() const { return dossier_present_; }
  // Every "*.csv" file listed at the last pass, exports too, in name order.
  const std::vector<std::filesystem::path>& fichiers() const { return listes_; }
  // The bytes read from the files since the reader was made.
  std::uint64_t octets_lus() const { return octets_lus_; }

 private:
  struct Fichier {
    explicit Fichier(const std::string& n) : nom(n), lecture(n) {}
    std::string nom;                // as the summary names it
    std::optional<EtatFichier> vu;  // at the last reading
    std::uint64_t pris = 0;         // the bytes of whole lines read
    std::string temoin;             // the last of those bytes
    LectureProgressive lecture;     // the whole lines
    LectureResultats fin;           // the bytes after them, as a last line
    bool impossible = false;        // could not be read
  };

  bool suivre(Fichier& f, const std::filesystem::path& chemin);
  void prendre(Fichier& f, std::string_view octets);
  void reprendre(Fichier& f);

  std::filesystem::path dossier_;
  std::map<std::filesystem::path, Fichier> suivis_;
  std::vector<std::filesystem::path> listes_;
  std::vector<LigneIllisible> illisibles_;
  std::size_t nb_fichiers_ = 0;
  bool dossier_present_ = false;
  std::uint64_t octets_lus_ = 0;
};
