// The teacher's check, continued: what a student's account meets in a class
// folder (permissions) and what the program passes over in the files
// (lines without "=", values it does not know, characters that look like
// blanks or separators, files that are not text). Each function gives the
// points to review as texts, for the check to number them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "exercices_fichier.h"

class FichierIni;

// The report as the terminal may show it: every control character but the
// line end, and every byte that is not UTF-8, written as an escape (\x1B,
// \xFF; \u0085 for the other control characters and the invisible ones that
// turn or break a line).
std::string sans_controles(std::string_view utf8);

// Why the bytes of a file are not text (NUL bytes or many control
// characters, without a UTF-16 byte-order mark), with the first such byte
// and where it is; nothing for a text.
std::optional<std::string> pas_du_texte(std::string_view octets);

// The points of the settings file itself: lines the reader passes over
// (no "="), values of a key with set values that the program does not know
// (nom), a ";" after a value taken as part of it, characters in a folder's
// name that look like blanks. One text per line of the file.
std::vector<std::string> points_des_reglages(const FichierIni& ini);

// For a value holding ";": what it says to the teacher (a comment after a
// value is part of it); empty otherwise. Starts with " ; ".
std::string note_point_virgule(std::string_view valeur_cp1252);

// For an exercise line the program ignores (`texte` as read): the
// character that stands where a separator, the destination or the letter
// was due and does not do what it looks like (";", ":", "_", a no-break
// space, an en dash...), with its position; empty when nothing of the kind
// explains the line. Starts with " ; ".
std::string note_caracteres_exercice(Refus refus, std::string_view texte);

// The files of `dossier` whose names are `nom` followed by an extension
// (devireda.INI.txt): what Windows shows as `nom` when it hides extensions.
std::vector<std::string> noms_prolonges(const std::filesystem::path& dossier, std::string_view nom);

// Whether `chemin` (or a folder on its way) is a loop of symbolic links.
bool boucle_de_liens(const std::filesystem::path& chemin);

// What the class folder's files allow students' accounts, for the report:
// the paths the program uses (each may be absent), as found by start-up.
struct CheminsDeLaClasse {
  std::filesystem::path classe;
  std::optional<std::filesystem::path> reglages;
  std::optional<std::filesystem::path> dossier_exercices;
  std::optional<std::filesystem::path> exercices;
  std::optional<std::filesystem::path> resultats;
};
void rapporter_droits(const CheminsDeLaClasse& chemins, std::ostream& sortie,
                      const std::function<void(const std::string&)>& a_revoir);
