// Finding the program's files on a file system that tells capitals from
// small letters, as the program's own platform never did: when a name is not
// there exactly, the entry whose name matches it without regard to (ASCII)
// case is taken. A folder found where a file is expected counts as absent.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Two names equal when ASCII capitals and small letters are taken as the same.
bool noms_egaux_sans_casse(std::string_view a, std::string_view b);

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
// teacher who started the program from a terminal reads there.
void signaler_au_terminal(const std::string& ligne);

// The whole content of a file as bytes; nothing when it cannot be read
// (missing, forbidden, a folder, or a read error).
std::optional<std::string> lire_octets(const std::filesystem::path& chemin);
