#include "controle.h"

#include <limits>
#include <stdexcept>
#include <utility>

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

using Accumulateurs = Tableau<std::int32_t, 0, 7>;

// Adds the character codes of `champ` into the eight accumulators, the
// i-th character (from 1) into accumulator i mod 8. A short field is
// padded with itself and "12345678" to 8 characters.
void plier(Accumulateurs& accus, const std::string& champ) {
  const std::string texte =
      champ.size() < 8 ? (champ + champ + champ + "12345678").substr(0, 8) : champ;
  for (std::size_t i = 1; i <= texte.size(); ++i) {
    std::int32_t& accu = accus[static_cast<int>(i % 8)];
    accu = vers_int32(static_cast<std::int64_t>(accu) + static_cast<unsigned char>(texte[i - 1]));
  }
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
  // Both values first: a fault leaves the model as it was.
  const std::int32_t controle = produit_controle(g.base_controle, g.ttl_trame);
  std::string texte = texte_controle_ip(controle);
  g.controle_ip = controle;
  g.controle_ip_texte = std::move(texte);
}

void cumuler_controle(Global& g, const std::string& champ) {
  // Folded aside, then kept: a sum out of range leaves the accumulators.
  Accumulateurs accus = g.accu_controle_mac;
  plier(accus, champ);
  g.accu_controle_mac = accus;
}

std::string calculer_controle_trame(Global& g, const Trame& trame) {
  // Folded aside, kept only when every sum stayed within 32 bits.
  Accumulateurs accus;
  accus.remplir(0);
  for (int ligne = 1; ligne <= 3; ++ligne) plier(accus, trame.cellule(Couche::mac, ligne));
  for (const std::string& champ : trame.ip) plier(accus, champ);
  for (const std::string& champ : trame.transport) plier(accus, champ);
  plier(accus, trame.application);
  std::string controle;
  for (int k = 0; k <= 7; ++k) {
    const std::int32_t reste = ((accus[k] % 16) + 16) % 16;
    controle += chiffre_hexa(static_cast<std::uint8_t>(reste));
  }
  g.accu_controle_mac = accus;
  g.controle_mac = controle;
  return controle;
}

std::string texte_ttl(std::uint8_t ttl) {
  return hexa(ttl, 3);
}
