// Where a shipped program keeps the teacher's guide, and what --help names
// for reading more: one answer per system.
#pragma once

#include <filesystem>
#include <string>

// The guide's web page (its pictures beside it) of the program whose
// executable is in `dossier_programme`. Linux: the installed tree's
// ../share/doc/qv-routage-ip/guide-enseignant.html. Windows:
// documentation\guide-enseignant.html beside the program, in the unpacked
// zip and in the installed folder alike.
std::filesystem::path guide_du_programme(const std::filesystem::path& dossier_programme);

// The last line of --help, where to read more: Linux, the manual page;
// Windows, the guide beside this program (its full path) and F1.
std::string ligne_de_documentation();
