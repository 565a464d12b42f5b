// A font file that comes with the program, made usable by this program
// alone, the system's own way where it has one.
#pragma once

#include <filesystem>

// Adds the font of `fichier` for this process only, listed among the
// system's fonts: the toolkit finds it when it first lists them, and reads
// no file itself. Windows: AddFontResourceExW, private to the process.
// False when not done (on Linux, always: the toolkit loads the file).
bool ajouter_police_du_programme(const std::filesystem::path& fichier);
