// Finding the program's files on a file system that tells capitals from
// small letters, as the program's own platform never did: when a name is not
// there exactly, the entry whose name matches it without regard to (ASCII)
// case is taken. A folder found where a file is expected counts as absent.
// On Windows the file system itself finds names without regard to case, and
// paths may start with a drive letter or a server's share (UNC).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A path from UTF-8 text, and the UTF-8 text of a path, whatever the
// system's own encoding of names (UTF-16 on Windows, where a path made from
// a plain std::string would read it in the ANSI code page).
std::filesystem::path chemin_utf8(std::string_view texte);
std::string texte_du_chemin(const std::filesystem::path& chemin);

// Two names equal as the file system compares them: ASCII capitals and
// small letters taken as the same on Linux; on Windows every letter, as
// NTFS does (É and é alike).
bool noms_egaux_sans_casse(std::string_view a, std::string_view b);

// Where a path written as text starts from when it is absolute: `racine`
// names that folder and the first `longueur` characters of the text are
// used by it. Linux: "/" for a text starting with '/' or '\'. Windows:
// "C:\" for "C:\..." or "C:/...", "C:" for "C:..." (the drive's current
// folder), "\\serveur\partage\" for a UNC path, "\" for "\..." (the
// current drive's root). Nothing for a relative path.
struct RacineChemin {
  std::filesystem::path racine;
  std::size_t longueur = 0;
};
std::optional<RacineChemin> racine_du_chemin(std::string_view chemin);

// Whether `chemin` starts with a network share, \\serveur\partage (Windows
// only). The standard library on Windows does not take such a path for an
// absolute one, and joins it to the current drive.
bool est_partage_reseau(std::string_view chemin);

// A path as a settings file writes it ('\' or '/' between folders, UTF-8)
// in this system's form: on Linux each '\' becomes '/'.
std::filesystem::path chemin_des_reglages(std::string_view texte);

// std::fopen(chemin, "rb") with the path's own encoding of names (errno
// tells why when it gives nullptr).
std::FILE* ouvrir_en_lecture(const std::filesystem::path& chemin);

// The program's command-line arguments in UTF-8, and the full path of its
// executable (from the system when it can tell, else `argv[0]`).
std::vector<std::string> arguments_utf8(int argc, char** argv);
std::string chemin_de_l_executable(int argc, char** argv);

// The file `nom` of `repertoire`: the exact name when it is a file, else the
// first file (in byte order of names) whose name matches without regard to
// case. Nothing when there is none.
std::optional<std::filesystem::path> trouver_fichier(const std::filesystem::path& repertoire,
                                                     std::string_view nom);

// The folder that `chemin` names, written the Windows way or not: '\' and '/'
// both separate folders, and a path that does not start with one of them is
// relative to `base`. Each folder of the path is matched exactly, else
// without regard to case. Nothing when some folder is not there.
// `chemin` is in the file system's encoding (UTF-8).
std::optional<std::filesystem::path> trouver_repertoire(const std::filesystem::path& base,
                                                        std::string_view chemin);

// Why the file `nom` of `repertoire` (found as `trouver_fichier` finds it)
// cannot be read, as one French phrase for the teacher: the folder missing,
// no such file, a folder or another kind of entry in its place, reading
// forbidden, or the system's own reason. Empty when it can be read.
std::string cause_illisible(const std::filesystem::path& repertoire, std::string_view nom);

// Writes `ligne` on standard error, after the program's name: what a
// teacher who started the program from a terminal reads there (with its
// accents in a Windows console too).
void signaler_au_terminal(const std::string& ligne);

// While one lives, the lines of signaler_au_terminal on this thread go to
// `recevoir` (without the program's name) instead of standard error: a
// teacher's check puts them into its report, in their place.
class CaptureTerminal {
 public:
  explicit CaptureTerminal(std::function<void(const std::string&)> recevoir);
  ~CaptureTerminal();
  CaptureTerminal(const CaptureTerminal&) = delete;
  CaptureTerminal& operator=(const CaptureTerminal&) = delete;

 private:
  std::function<void(const std::string&)> precedente_;
};

// The whole content of a file as bytes; nothing when it cannot be read
// (missing, forbidden, a folder, or a read error).
std::optional<std::string> lire_octets(const std::filesystem::path& chemin);

// The content of a file from byte `debut` to its end (empty when the file is
// not that long); nothing when it cannot be read.
std::optional<std::string> lire_octets_depuis(const std::filesystem::path& chemin,
                                              std::uint64_t debut);

// Moves `fichier` to byte `position` from its start (beyond 2 GB on
// Windows too); false when it cannot.
bool aller_a_l_octet(std::FILE* fichier, std::uint64_t position);

// What tells that a file changed without reading it: which file the name
// leads to (a file replaced under the same name is another one: device and
// inode on Linux, volume and file index on Windows), its size, and the time
// of its last write (in the system's own units, only compared).
struct EtatFichier {
  std::array<std::uint64_t, 2> identite{};
  std::uint64_t taille = 0;
  std::int64_t modification = 0;
  friend bool operator==(const EtatFichier&, const EtatFichier&) = default;
};

// The state of the file `chemin` names (links followed); nothing when it
// cannot be looked at.
std::optional<EtatFichier> etat_fichier(const std::filesystem::path& chemin);
