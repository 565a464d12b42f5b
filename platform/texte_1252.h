// Windows-1252 text, as the settings and exercise files hold it and as the
// model keeps it, converted to and from UTF-8 at the window boundary.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The byte-order marks a text file may begin with: UTF-8, then UTF-16 with
// its low byte first, then its high byte first.
inline constexpr std::string_view marque_utf8 = "\xEF\xBB\xBF";
inline constexpr std::string_view marque_utf16_petit_boutiste = "\xFF\xFE";
inline constexpr std::string_view marque_utf16_gros_boutiste = "\xFE\xFF";

// Each byte decoded as Windows-1252 (the five unassigned codes map to the
// C1 control characters of the same value).
std::string cp1252_vers_utf8(std::string_view texte);

// UTF-8 encoded as Windows-1252; a character with no code there becomes
// '?', and so does a malformed sequence.
std::string utf8_vers_cp1252(std::string_view texte);

// `texte` with each malformed UTF-8 sequence as '?' (as utf8_vers_cp1252
// reads it), the well-formed characters kept: what a path can be made of on
// every system.
std::string utf8_bien_forme(std::string_view texte);

// Whether `texte` is well-formed UTF-8 (no overlong form, no surrogate,
// nothing beyond U+10FFFF). Plain ASCII is well-formed.
bool est_utf8(std::string_view texte);

// Whether `texte` holds a byte above 127.
bool hors_ascii(std::string_view texte);

// Appends the UTF-8 encoding of one Unicode character.
void ajouter_utf8(std::string& sortie, char32_t c);

// UTF-8, one character at a time: the length of the well-formed sequence
// at `texte[i]`, 0 when it is not one; and the code of the well-formed
// character of `n` bytes there.
std::size_t longueur_caractere(std::string_view texte, std::size_t i);
char32_t code_caractere(std::string_view texte, std::size_t i, std::size_t n);

// The letters A..Z and a..z in the other case; every other byte (the 8-bit
// letters included, as the original platform's comparisons did) as it is.
constexpr char minuscule_ascii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char majuscule_ascii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
