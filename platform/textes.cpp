#include "textes.h"

#include <array>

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

std::string colonne(std::string_view texte, std::size_t largeur) {
  // Characters, not bytes: the UTF-8 lead bytes only are counted.
  std::size_t caracteres = 0;
  for (char c : texte) caracteres += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  std::string sortie(texte);
  if (caracteres < largeur) sortie.append(largeur - caracteres, ' ');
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
