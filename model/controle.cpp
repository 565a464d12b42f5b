#include "controle.h"

#include <limits>
#include <stdexcept>

#include "hexa.h"

namespace {

std::int32_t vers_int32(std::int64_t valeur) {
  if (valeur < std::numeric_limits<std::int32_t>::min() ||
      valeur > std::numeric_limits<std::int32_t>::max()) {
    throw std::overflow_error("valeur de controle hors de 32 bits");
  }
  return static_cast<std::int32_t>(valeur);
}

// A negative value is written as its 32-bit two's complement.
std::string hexa(std::int32_t valeur, int chiffres) {
  return texte_hexa(static_cast<std::uint32_t>(valeur), chiffres);
}

}  // namespace

std::int32_t produit_controle(std::int32_t base, std::uint8_t ttl) {
  return vers_int32(static_cast<std::int64_t>(base) * ttl);
}

std::string texte_controle_ip(std::int32_t controle) {
  const std::int32_t suivant = vers_int32(static_cast<std::int64_t>(controle) + 35551);
  return (hexa(controle, 4) + hexa(suivant, 4)).substr(0, 8);
}

void calculer_controle_ip(Global& g) {
  g.controle_ip = produit_controle(g.base_controle, g.ttl_trame);
  g.controle_ip_texte = texte_controle_ip(g.controle_ip);
}

void cumuler_controle(Global& g, const std::string& champ) {
  // A short field is padded with itself and "12345678" to 8 characters.
  const std::string texte =
      champ.size() < 8 ? (champ + champ + champ + "12345678").substr(0, 8) : champ;
  for (std::size_t i = 1; i <= texte.size(); ++i) {
    std::int32_t& accu = g.accu_controle_mac[static_cast<int>(i % 8)];
    accu = vers_int32(static_cast<std::int64_t>(accu) + static_cast<unsigned char>(texte[i - 1]));
  }
}

std::string calculer_controle_trame(Global& g, const Trame& trame) {
  g.accu_controle_mac.remplir(0);
  g.controle_mac.clear();
  for (int ligne = 1; ligne <= 3; ++ligne) cumuler_controle(g, trame.cellule(Couche::mac, ligne));
  for (const std::string& champ : trame.ip) cumuler_controle(g, champ);
  for (const std::string& champ : trame.transport) cumuler_controle(g, champ);
  cumuler_controle(g, trame.application);
  for (int k = 0; k <= 7; ++k) {
    const std::int32_t reste = ((g.accu_controle_mac[k] % 16) + 16) % 16;
    g.controle_mac += chiffre_hexa(static_cast<std::uint8_t>(reste));
  }
  return g.controle_mac;
}

std::string texte_ttl(std::uint8_t ttl) {
  return hexa(ttl, 3);
}
