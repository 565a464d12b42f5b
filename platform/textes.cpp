#include "textes.h"

#include <algorithm>
#include <array>
#include <span>

#include "texte_1252.h"

bool blanc_de_ligne(char c) {
  return c == ' ' || c == '\t';
}

bool blanc_de_reglages(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool blanc_ou_controle(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

std::string_view sans_blancs(std::string_view texte, bool (*est_blanc)(char)) {
  while (!texte.empty() && est_blanc(texte.front())) texte.remove_prefix(1);
  while (!texte.empty() && est_blanc(texte.back())) texte.remove_suffix(1);
  return texte;
}

namespace {

struct Plage {
  char32_t premier, dernier;
};

bool dans(char32_t code, std::span<const Plage> plages) {
  return std::ranges::any_of(
      plages, [code](const Plage& p) { return p.premier <= code && code <= p.dernier; });
}

// The columns a character takes in a terminal: none for the marks that go
// on the letter before (accents written apart, joiners, variation
// selectors), two for the wide ones (the ideographs and kana, Hangul, the
// full-width forms, and the emoji drawn as pictures), one for the others.
std::size_t colonnes_du_caractere(char32_t code) {
  static constexpr Plage sans_largeur[] = {
      {0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
      {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
  };
  static constexpr Plage larges[] = {
      {0x1100, 0x115F},   {0x231A, 0x231B},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
      {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},
      {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},
      {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},   {0x26D4, 0x26D4},
      {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},   {0x26FA, 0x26FA},
      {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
      {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},
      {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},
      {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},   {0x3041, 0x33FF},
      {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},
      {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},
      {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A},
      {0x1F200, 0x1F251}, {0x1F300, 0x1F320}, {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C},
      {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0},
      {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC},
      {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A},
      {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5},
      {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6D7}, {0x1F6EB, 0x1F6EC},
      {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945},
      {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
  };
  if (dans(code, sans_largeur)) return 0;
  return dans(code, larges) ? 2 : 1;
}

}  // namespace

std::size_t largeur_affichee(std::string_view texte) {
  std::size_t largeur = 0;
  for (std::size_t i = 0; i < texte.size();) {
    // A byte of a malformed sequence counts as one character.
    const std::size_t n = longueur_caractere(texte, i);
    largeur += n == 0 ? 1 : colonnes_du_caractere(code_caractere(texte, i, n));
    i += std::max<std::size_t>(n, 1);
  }
  return largeur;
}

std::string colonne(std::string_view texte, std::size_t largeur) {
  // Columns on the screen, not bytes: « é » takes one, « 🙂 » two.
  const std::size_t prise = largeur_affichee(texte);
  std::string sortie(texte);
  if (prise < largeur) sortie.append(largeur - prise, ' ');
  return sortie;
}

std::string entre_guillemets(std::string_view texte) {
  return "« " + std::string(texte) + " »";
}

std::string_view lettre_sans_accent(unsigned char code) {
  // Windows-1252 from 0xC0, where the accented Latin letters are: the
  // letter each stands for, or "" for × and ÷ and the thorns.
  static constexpr std::array<std::string_view, 64> lettres = {
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "",  "ss",
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "",  "y"};
  if (code >= 0xC0) return lettres[code - 0xC0];
  switch (code) {
    case 0x8C:  // Œ
    case 0x9C:  // œ
      return "oe";
    case 0x8A:  // Š
    case 0x9A:  // š
      return "s";
    case 0x8E:  // Ž
    case 0x9E:  // ž
      return "z";
    case 0x9F:  // Ÿ
      return "y";
    default:
      return {};
  }
}
