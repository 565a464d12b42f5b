/*
 * Writes numbers in upper-case hexadecimal, one digit at a time through `chiffre_hexa`.
 */
#include "hexa.h"

#include <stdexcept>

char chiffre_hexa(std::uint8_t v) {
  if (v > 15) throw std::out_of_range("chiffre_hexa: " + std::to_string(v) + " hors de 0..15");
  return static_cast<char>(v < 10 ? '0' + v : 'A' + (v - 10));
}

std::string texte_hexa(std::uint32_t valeur, int chiffres) {
  std::string texte;
  // The do-while writes at least one digit, so 0 gives "0". For example, (255, 2) gives "FF" and
  // (10, 4) gives "000A".
  do {
    texte.insert(texte.begin(), chiffre_hexa(static_cast<std::uint8_t>(valeur % 16)));
    valeur /= 16;
  } while (valeur != 0);
  if (static_cast<int>(texte.size()) < chiffres) {
    texte.insert(0, static_cast<std::size_t>(chiffres) - texte.size(), '0');
  }
  return texte;
}
