// Upper-case hexadecimal, the one way the model writes it.
#pragma once

#include <cstdint>
#include <string>

// The hexadecimal digit of v (0..15): '0'..'9', 'A'..'F'.
char chiffre_hexa(std::uint8_t v);

// `valeur` in upper-case hexadecimal, at least `chiffres` digits (zeros in
// front), more when needed.
std::string texte_hexa(std::uint32_t valeur, int chiffres);
