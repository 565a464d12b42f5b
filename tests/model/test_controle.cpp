#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "model/controle.h"
#include "model/erreurs.h"
#include "model/hexa.h"

namespace {

// The eight digits that the accumulators give, A0 first.
std::string chiffres(const Global& g) {
  std::string texte;
  for (int k = 0; k <= 7; ++k) {
    texte += chiffre_hexa(static_cast<std::uint8_t>(g.accu_controle_mac[k] % 16));
  }
  return texte;
}

struct CasControleIp {
  std::int32_t base;
  std::uint8_t ttl;
  const char* texte;
};

class ControleIp : public testing::TestWithParam<CasControleIp> {};

TEST_P(ControleIp, produit_puis_texte_de_huit_chiffres) {
  const CasControleIp& cas = GetParam();
  Global g;
  g.base_controle = cas.base;
  g.ttl_trame = cas.ttl;
  calculer_controle_ip(g);
  EXPECT_EQ(g.controle_ip, cas.base * cas.ttl);
  EXPECT_EQ(g.controle_ip_texte, cas.texte);
  EXPECT_EQ(texte_controle_ip(g.controle_ip), cas.texte);
}

// 20000 and 55551 on four digits each; 200000 needs five digits, so the
// second value is cut; 46500 and 82051.
INSTANTIATE_TEST_SUITE_P(Exemples, ControleIp,
                         testing::Values(CasControleIp{100, 200, "4E20D8FF"},
                                         CasControleIp{1000, 200, "30D40398"},
                                         CasControleIp{300, 155, "B5A41408"},
                                         CasControleIp{0, 200, "00008ADF"}));

TEST(ControleIp, un_depassement_de_32_bits_est_une_faute) {
  Global g;
  g.base_controle = std::numeric_limits<std::int32_t>::max() / 100;
  g.ttl_trame = 200;
  EXPECT_THROW(calculer_controle_ip(g), std::overflow_error);
  EXPECT_THROW(texte_controle_ip(std::numeric_limits<std::int32_t>::max()), std::overflow_error);
  EXPECT_THROW(produit_controle(std::numeric_limits<std::int32_t>::max(), 2), std::overflow_error);
}

TEST(CumulerControle, champs_courts_completes_et_champs_longs_entiers) {
  struct Cas {
    const char* champ;
    const char* chiffres;
  };
  const Cas cas[] = {
      // "abcabcab": A1..A7 take a b c a b c a, A0 the eighth character b.
      {"abc", "21231231"},
      // "12345678".
      {"", "81234567"},
      // Folded whole: i . . . go round again to A1..A4.
      {"abcdefghi...", "8A012567"},
  };
  for (const Cas& c : cas) {
    Global g;
    cumuler_controle(g, c.champ);
    EXPECT_EQ(chiffres(g), c.chiffres) << '"' << c.champ << '"';
  }
}

TEST(CumulerControle, plie_les_codes_sur_huit_bits) {
  Global g;
  cumuler_controle(g, "\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9");  // e acute is 233, not negative
  for (int k = 0; k <= 7; ++k) EXPECT_EQ(g.accu_controle_mac[k], 233);
}

TEST(ControleTrame, ne_depend_que_des_champs_hors_total) {
  Global g;
  // Fourteen empty fields, each folded as "12345678".
  Trame vide;
  EXPECT_EQ(calculer_controle_trame(g, vide), "0ECA8642");
  EXPECT_EQ(g.controle_mac, "0ECA8642");

  Trame trame;
  trame.application = "abcdefghi...";
  trame.transport = {"1A2B", "  Ping   ", "xxxxxxxxxxxxxxxx", "01237F57"};
  trame.ip = {"192.168.101.111",  "010.105.074.144", "    ICMP", "0C8",
              "xxxxxxxxxxxxxxxx", "4E20D8FF"};
  trame.mac = {"", " 0800", "00-C0-B0-69-16-BA", "00-AA-00-95-A0-58"};
  const std::string premier = calculer_controle_trame(g, trame);
  // The accumulators start again from zero at every computation, and the
  // MAC check cell itself is not folded.
  trame.mac[0] = "FFFFFFFF";
  EXPECT_EQ(calculer_controle_trame(g, trame), premier);
  // Every other field counts.
  trame.ip[4] = "xxxxxxxxxxxxxxxy";
  EXPECT_NE(calculer_controle_trame(g, trame), premier);
}

TEST(TexteTtl, hexadecimal_sur_trois_chiffres_au_moins) {
  EXPECT_EQ(texte_ttl(200), "0C8");
  EXPECT_EQ(texte_ttl(199), "0C7");
  EXPECT_EQ(texte_ttl(5), "005");
  EXPECT_EQ(texte_ttl(255), "0FF");
}

}  // namespace
