// Check values of a frame: the IP "Total de contrôle" and the MAC-level
// "Total de Contrôle" built by folding every field of the frame.
#pragma once

#include <cstdint>
#include <string>

#include "global.h"

// `controle_ip` := `base_controle` x `ttl_trame`; `controle_ip_texte` := the
// first 8 characters of the hexadecimal of that product (at least 4
// digits) followed by that of the product + 35551.
void calculer_controle_ip(Global& g);

// `base` x `ttl` as a signed 32-bit value; a product out of range is a
// fault and throws std::overflow_error.
std::int32_t produit_controle(std::int32_t base, std::uint8_t ttl);

// The text of `calculer_controle_ip` for a given product.
std::string texte_controle_ip(std::int32_t controle);

// Folds one field into `accu_controle_mac` (fields under 8 characters are
// first padded with themselves and "12345678").
void cumuler_controle(Global& g, const std::string& champ);

// MAC check value of a whole frame (MAC rows 1..3, IP rows 0..5, transport
// rows 0..3, application): resets the accumulators, folds, and leaves the
// eight digits in `controle_mac`, which it also returns.
std::string calculer_controle_trame(Global& g, const Trame& trame);

// Time-to-live in upper-case hexadecimal, at least 3 digits (200: "0C8").
std::string texte_ttl(std::uint8_t ttl);
