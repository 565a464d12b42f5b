// Appending whole lines to a file that must survive a crash or a dropped
// network share: one write at the end of the file, then pushed to the disk
// before the call returns.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Appends `lignes` to `fichier` (created when missing) in one write,
// preceded by `debut` when the file is empty, then flushes it to the disk.
// A file whose last line was cut short (by a crash) gets a line end first,
// so the cut line stays alone. Returns an empty string when done; otherwise
// a short French phrase saying why, and the file keeps its former length
// (whatever part of the write went through is cut off again).
std::string ajouter_et_synchroniser(const std::filesystem::path& fichier, std::string_view debut,
                                    std::string_view lignes);
