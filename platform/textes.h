// Small text helpers that the model and the settings reader share: blanks
// trimmed, a text padded to a column, a text quoted, a letter without its
// accent. Each is written here once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The blanks a trim takes off, by what is read:
// - a results file's field and a typed name: space and tab;
// - a settings file's names and values: also vertical tab and form feed,
//   as the Windows profile functions skip them;
// - an exercise line's fields: every code up to the space's (32).
bool blanc_de_ligne(char c);
bool blanc_de_reglages(char c);
bool blanc_ou_controle(char c);

// `texte` without the blanks at its two ends.
std::string_view sans_blancs(std::string_view texte, bool (*est_blanc)(char));

// How many columns `texte` (UTF-8) takes in a terminal: one a character,
// two a wide one (ideographs, emoji), none a mark set on the letter before.
std::size_t largeur_affichee(std::string_view texte);

// `texte` (UTF-8) padded with blanks to `largeur` columns; a longer text as
// it is.
std::string colonne(std::string_view texte, std::size_t largeur);

// « texte », French quotes with a blank inside each (UTF-8).
std::string entre_guillemets(std::string_view texte);

// The small letter(s) that the Windows-1252 letter `code` stands for without
// its accent or as spelt out: "e" for É and é, "ae" for Æ, "oe" for Œ, "ss"
// for ß. Empty for a code that is no such letter (the ASCII letters
// included: they need no folding).
std::string_view lettre_sans_accent(unsigned char code);
