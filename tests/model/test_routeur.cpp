/*
 * Tests of the router step: a frame received at a router, the copies and computations that fill
 * the router's frame to send, the three flags each operation sets or clears, and the judgment of
 * "Emettre", with its messages and error count. RouteurEssai sends a Ping from host 1 toward host
 * 4 and leaves it waiting at Routeur 1, and jusqu_au_routeur2 carries it on to Routeur 2. Every
 * test works on the shared Global in the same order: receive with recevoir_trame, then copy or
 * compute, then send with emettre_routeur. Each test forces faults or flags on that state just
 * before the operation it checks. The parameterized suites run the same cases at both routers,
 * because the two routers differ in what some operations write and in how they count errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/controle.h"
#include "model/passage.h"
#include "model/routeur.h"
#include "model/topologie_essai.h"

namespace {

using Genre = EcranEnregistre::Genre;

// Path 1 to 4, Ping, TTL 200, port 1A2B: the frame waits at Routeur 1.
struct RouteurEssai : ModeleEssai {
  // Each fixture starts a new exercise, so tests share no state. A refused host emission throws at
  // construction, which fails the test before any expectation reads a frame that was never sent.
  RouteurEssai() {
    commencer(1, 4, 3, 45, 3699);
    remplir_adresses();
    if (!emettre_hote(g, 1)) throw std::logic_error("emission de l'hote refusee");
    // The screen's record is cleared here, so a test sees only the boxes and labels raised by its
    // own operations.
    ecran.oublier();
  }
  // Routeur 1 forwards correctly; the frame then waits at Routeur 2.
  void jusqu_au_routeur2() {
    // Receive, build the right frame, then send: after this nb_sauts is 1, and receiving at
    // Routeur 2 brings it to 2.
    recevoir_trame(g, 1);
    construire_trame(1);
    if (!emettre_routeur(g, 1)) throw std::logic_error("emission du routeur 1 refusee");
    ecran.oublier();
  }
};

TEST(RecevoirTrame, trame_recue_case_par_case) {
  RouteurEssai m;
  Global& g = m.g;
  // Stale work and all three flags are put in place before reception, so the checks below show
  // that reception resets them all.
  g.routeurs[1].a_emettre.ip[3] = "ancien";
  g.routeurs[1].duree_vie_calculee = true;
  g.routeurs[1].total_ip_calcule = true;
  g.routeurs[1].total_mac_calcule = true;
  ASSERT_TRUE(recevoir_trame(g, 1));
  const Trame& recue = g.routeurs[1].recue;
  EXPECT_EQ(recue.application, "abcdefghi...");
  EXPECT_EQ(recue.transport,
            (std::array<std::string, 4>{"1A2B", "  Ping   ", "xxxxxxxxxxxxxxxx", "01237F57"}));
  EXPECT_EQ(recue.ip,
            (std::array<std::string, 6>{"192.168.101.111", "010.105.074.144", "    ICMP", "0C8",
                                        "xxxxxxxxxxxxxxxx", texte_controle_ip(2035 * 200)}));
  EXPECT_EQ(recue.mac[1], " 0800");
  // At Routeur 1 the source is table_mac[1] and the destination table_mac[5], the first and fifth
  // keys of the settings' MAC section.
  EXPECT_EQ(recue.mac[2], g.table_mac[1]);
  EXPECT_EQ(recue.mac[3], g.table_mac[5]);
  // The check value is the received frame's own, also left in the store.
  Global autre;
  EXPECT_EQ(recue.mac[0], calculer_controle_trame(autre, recue));
  EXPECT_EQ(g.champs_trame[5], recue.mac[0]);
  EXPECT_EQ(g.controle_mac, recue.mac[0]);
  EXPECT_EQ(g.ttl_courant, 200);
  EXPECT_EQ(g.controle_ip, 2035 * 200);
  // The hop count is now 1, the router the frame has reached.
  EXPECT_EQ(g.nb_sauts, 1);
  EXPECT_EQ(g.routeurs[1].a_emettre, Trame{});
  EXPECT_FALSE(g.routeurs[1].duree_vie_calculee);
  EXPECT_FALSE(g.routeurs[1].total_ip_calcule);
  EXPECT_FALSE(g.routeurs[1].total_mac_calcule);
  EXPECT_EQ(g.cumul_erreurs, 0);
}

TEST(RecevoirTrame, au_second_routeur_la_duree_de_vie_diminuee) {
  RouteurEssai m;
  m.jusqu_au_routeur2();
  ASSERT_TRUE(recevoir_trame(m.g, 2));
  // The TTL carried is one less than at Routeur 1: 200 becomes 199, shown as "0C7", and the IP
  // check value follows as 2035 * 199.
  EXPECT_EQ(m.g.ttl_courant, 199);
  EXPECT_EQ(m.g.routeurs[2].recue.ip[3], "0C7");
  EXPECT_EQ(m.g.routeurs[2].recue.ip[5], texte_controle_ip(2035 * 199));
  // Routeur 1 now sends from table_mac[6] to table_mac[7], the sixth and seventh MAC keys.
  EXPECT_EQ(m.g.routeurs[2].recue.mac[2], m.g.table_mac[6]);
  EXPECT_EQ(m.g.routeurs[2].recue.mac[3], m.g.table_mac[7]);
  EXPECT_EQ(m.g.nb_sauts, 2);
}

// ---- The three flags of a router, operation by operation ----------------

struct Drapeaux {
  // In order: TTL computed, IP total computed, MAC total computed. The defaulted == lets EXPECT_EQ
  // compare them, and operator<< prints them when a check fails.
  bool ttl, ip, mac;
  friend bool operator==(const Drapeaux&, const Drapeaux&) = default;
};

std::ostream& operator<<(std::ostream& flux, const Drapeaux& d) {
  return flux << "ttl=" << d.ttl << " ip=" << d.ip << " mac=" << d.mac;
}

// Reads a router's three flags as they stand.
Drapeaux drapeaux(const Global& g, int routeur) {
  const EtatRouteur& r = g.routeurs[routeur];
  return {r.duree_vie_calculee, r.total_ip_calcule, r.total_mac_calcule};
}

// Forces a router's three flags, so an operation can be tried from any starting combination.
void poser(Global& g, int routeur, Drapeaux d) {
  EtatRouteur& r = g.routeurs[routeur];
  r.duree_vie_calculee = d.ttl;
  r.total_ip_calcule = d.ip;
  r.total_mac_calcule = d.mac;
}

constexpr Drapeaux tous{true, true, true};
constexpr Drapeaux aucun{false, false, false};

// One operation on one router, with the flags forced before it and the flags expected after it.
struct CasDrapeaux {
  const char* nom;
  int routeur;
  std::function<void(Global&, int)> operation;
  Drapeaux avant, apres;
};

// Gives the parameter a readable name in failure output, since the std::function member cannot be
// printed.
void PrintTo(const CasDrapeaux& cas, std::ostream* flux) {
  *flux << cas.nom;
}

class DrapeauxRouteur : public testing::TestWithParam<CasDrapeaux> {};

TEST_P(DrapeauxRouteur, chaque_operation_efface_ou_pose_les_siens) {
  const CasDrapeaux& cas = GetParam();
  RouteurEssai m;
  m.jusqu_au_routeur2();  // both routers hold a received frame
  // Both routers hold a received frame, so any operation finds a frame at either router.
  ASSERT_TRUE(recevoir_trame(m.g, 2));
  const int autre = cas.routeur == 1 ? 2 : 1;
  // A mixed pattern on the other router: it must come out unchanged, which shows that each
  // operation touches only its own router's flags.
  const Drapeaux temoin{true, false, true};
  poser(m.g, cas.routeur, cas.avant);
  poser(m.g, autre, temoin);
  cas.operation(m.g, cas.routeur);
  EXPECT_EQ(drapeaux(m.g, cas.routeur), cas.apres);
  EXPECT_EQ(drapeaux(m.g, autre), temoin);
}

using Op = std::function<void(Global&, int)>;
// Each factory binds its arguments and returns an operation on (g, r), so the same case list
// serves both routers.
Op recu(Couche couche, int source, int destination) {
  return [=](Global& g, int r) { copier_valeur_recue(g, r, couche, source, destination); };
}
Op tables(std::optional<Couche> visible, int destination, bool routage) {
  // The copied text is arbitrary, since these cases check only the flags.
  return
      [=](Global& g, int r) { copier_depuis_tables(g, r, "texte", visible, destination, routage); };
}
Op tout(Couche couche) {
  return [=](Global& g, int r) { tout_copier(g, r, couche); };
}
Op ip(int ligne) {
  return [=](Global& g, int r) { calculer_ip(g, r, ligne); };
}
Op mac(int ligne) {
  return [=](Global& g, int r) { calculer_mac(g, r, ligne); };
}
Op double_clic_transport() {
  return [](Global& g, int r) { copier_transport_par_double_clic(g, r); };
}

// Where the routers differ, r2 flips the expectation. From all flags set, a routing copy to IP row
// 3 leaves only the MAC flag at Routeur 1 and clears all three at Routeur 2. The transport double
// click keeps all three at Routeur 1 and clears the MAC flag at Routeur 2. "Tout copier" on
// transport clears only the MAC flag at Routeur 1 and clears all three at Routeur 2.
std::vector<CasDrapeaux> cas_drapeaux() {
  std::vector<CasDrapeaux> cas;
  for (int r = 1; r <= 2; ++r) {
    const bool r2 = r == 2;
    // Computing the TTL sets its flag and clears both totals. Computing the IP total sets its flag
    // and clears the MAC one. Rows with no computation change nothing.
    const std::vector<CasDrapeaux> communs{
        {"recu_application", r, recu(Couche::application, 0, 0), tous, {true, true, false}},
        {"recu_transport", r, recu(Couche::transport, 2, 1), tous, {true, true, false}},
        {"recu_ip_ligne2", r, recu(Couche::ip, 2, 4), tous, {true, false, false}},
        {"recu_ip_vers_ligne3", r, recu(Couche::ip, 1, 3), tous, aucun},
        {"recu_mac", r, recu(Couche::mac, 1, 1), tous, {true, true, false}},
        {"cache_vers_ip_ligne3", r, tables(Couche::ip, 3, false), tous, aucun},
        {"cache_vers_ip_ligne1", r, tables(Couche::ip, 1, false), tous, {true, false, false}},
        {"cache_vers_mac", r, tables(Couche::mac, 3, false), tous, {true, true, false}},
        {"cache_sans_couche", r, tables(std::nullopt, 3, false), tous, {true, true, false}},
        {"routage_vers_ip_ligne3", r, tables(Couche::ip, 3, true), tous, {false, false, !r2}},
        {"routage_vers_transport", r, tables(Couche::transport, 0, true), tous, {true, true, !r2}},
        {"routage_sans_couche", r, tables(std::nullopt, 0, true), tous, {true, true, !r2}},
        {"tout_application", r, tout(Couche::application), tous, {true, true, false}},
        {"tout_transport", r, tout(Couche::transport), tous, {!r2, !r2, false}},
        {"tout_ip", r, tout(Couche::ip), tous, aucun},
        {"double_clic_transport_a_emettre", r, double_clic_transport(), tous, {true, true, !r2}},
        {"calcul_ttl", r, ip(3), tous, tous},  // already computed: nothing
        {"calcul_ttl_a_faire", r, ip(3), {false, true, true}, {true, false, false}},
        {"calcul_ip_a_faire", r, ip(5), {true, false, true}, {true, true, false}},
        {"calcul_ip_ligne_0", r, ip(0), aucun, aucun},
        {"calcul_ip_ligne_4", r, ip(4), aucun, aucun},
        {"calcul_mac_a_faire", r, mac(0), aucun, {false, false, true}},
        {"calcul_mac_ligne_3", r, mac(3), aucun, aucun},
    };
    for (CasDrapeaux c : communs) cas.push_back(c);
  }
  return cas;
}

// The router number is added to each name, since the same case names appear once for each router.
INSTANTIATE_TEST_SUITE_P(Operations, DrapeauxRouteur, testing::ValuesIn(cas_drapeaux()),
                         [](const testing::TestParamInfo<CasDrapeaux>& cas) {
                           return std::string(cas.param.nom) + "_routeur" +
                                  std::to_string(cas.param.routeur);
                         });

// ---- Copies and computations, what they write ---------------------------

TEST(Copies, la_case_destination_est_choisie_independamment_de_la_source) {
  RouteurEssai m;
  ASSERT_TRUE(recevoir_trame(m.g, 1));
  const Trame& recue = m.g.routeurs[1].recue;
  const Trame& a = m.g.routeurs[1].a_emettre;
  // Row 2 copied into row 4: the destination cell is chosen on its own, not taken from the source
  // row.
  copier_valeur_recue(m.g, 1, Couche::ip, 2, 4);
  EXPECT_EQ(a.ip[4], recue.ip[2]);
  // Copying the received TTL cell writes "0C8" into the cell but does not touch ttl_trame.
  copier_valeur_recue(m.g, 1, Couche::ip, 3, 3);
  EXPECT_EQ(a.ip[3], "0C8");
  EXPECT_EQ(m.g.ttl_trame, 200);  // a single copy leaves the frame's TTL
  // The application layer has one cell, whatever row is passed.
  copier_depuis_tables(m.g, 1, "00-AA-00-95-A0-59", Couche::application, 3, false);
  EXPECT_EQ(a.application, "00-AA-00-95-A0-59");
  // A routing copy writes into the MAC layer's row 3 even though the text is an IP address.
  copier_depuis_tables(m.g, 1, "172.020.000.000", Couche::mac, 3, true);
  EXPECT_EQ(a.mac[3], "172.020.000.000");
  // No layer shown: nothing written anywhere.
  const Trame avant = a;
  copier_depuis_tables(m.g, 1, "rien", std::nullopt, 2, false);
  EXPECT_EQ(a, avant);
  // "Tout copier" covers the three upper layers only, so asking it for the MAC layer throws
  // invalid_argument.
  EXPECT_THROW(tout_copier(m.g, 1, Couche::mac), std::invalid_argument);
}

TEST(Copies, double_clic_sur_la_couche_transport_a_emettre_selon_le_routeur) {
  RouteurEssai m;
  m.jusqu_au_routeur2();
  ASSERT_TRUE(recevoir_trame(m.g, 2));
  copier_transport_par_double_clic(m.g, 2);
  // At Routeur 2 the double click copies the whole received transport layer.
  EXPECT_EQ(m.g.routeurs[2].a_emettre.transport, m.g.routeurs[2].recue.transport);
  // In Routeur 1 the double click only chooses the destination cell.
  m.g.routeurs[1].a_emettre.transport = {};
  copier_transport_par_double_clic(m.g, 1);
  EXPECT_EQ(m.g.routeurs[1].a_emettre.transport, (std::array<std::string, 4>{}));
}

TEST(Calculs, duree_de_vie_puis_total_ip) {
  RouteurEssai m;
  // With base 1000, every IP check value is 1000 times a TTL.
  m.g.base_controle = 1000;  // the check values of the example
  ASSERT_TRUE(recevoir_trame(m.g, 1));
  const Trame& a = m.g.routeurs[1].a_emettre;
  // The IP check value before the TTL: the received one.
  calculer_ip(m.g, 1, 5);
  EXPECT_EQ(a.ip[5], "30D40398");
  calculer_ip(m.g, 1, 3);
  EXPECT_EQ(a.ip[3], "0C7");
  EXPECT_EQ(m.g.ttl_trame, 199);
  EXPECT_EQ(m.g.controle_ip, 1000 * 199);
  // The TTL computation clears the IP flag but does not rewrite the IP total's cell.
  EXPECT_EQ(a.ip[5], "30D40398");  // not rewritten by the TTL computation
  EXPECT_FALSE(m.g.routeurs[1].total_ip_calcule);
  calculer_ip(m.g, 1, 5);
  EXPECT_EQ(a.ip[5], texte_controle_ip(1000 * 199));
  // Once more after a copy cleared the flag: the same value, from the
  // received TTL and not from the cell.
  copier_valeur_recue(m.g, 1, Couche::ip, 3, 3);
  EXPECT_EQ(a.ip[3], "0C8");
  // The TTL is recomputed from ttl_courant (200 becomes 199), not from the cell's "0C8", so the
  // result is the same as the first time.
  calculer_ip(m.g, 1, 3);
  EXPECT_EQ(a.ip[3], "0C7");
  EXPECT_EQ(m.g.ttl_trame, 199);
}

TEST(Calculs, tout_copier_ip_rend_la_duree_de_vie_recue) {
  RouteurEssai m;
  ASSERT_TRUE(recevoir_trame(m.g, 1));
  calculer_ip(m.g, 1, 3);
  ASSERT_EQ(m.g.ttl_trame, 199);
  // "Tout copier" on IP brings back the received TTL: ttl_trame returns to ttl_courant, and the
  // check value to 2035 * 200.
  tout_copier(m.g, 1, Couche::ip);
  EXPECT_EQ(m.g.routeurs[1].a_emettre.ip, m.g.routeurs[1].recue.ip);
  EXPECT_EQ(m.g.routeurs[1].a_emettre.ip[3], "0C8");
  EXPECT_EQ(m.g.ttl_trame, m.g.ttl_courant);
  EXPECT_EQ(m.g.controle_ip, 2035 * 200);
}

TEST(Calculs, total_mac_de_la_trame_a_emettre_identique_a_la_recue) {
  RouteurEssai m;
  ASSERT_TRUE(recevoir_trame(m.g, 1));
  EtatRouteur& r = m.g.routeurs[1];
  for (Couche c : {Couche::application, Couche::transport, Couche::ip}) tout_copier(m.g, 1, c);
  for (int ligne = 1; ligne <= 3; ++ligne) copier_valeur_recue(m.g, 1, Couche::mac, ligne, ligne);
  calculer_mac(m.g, 1, 0);
  // A frame to send copied field by field from the received one gets the received MAC total.
  EXPECT_EQ(r.a_emettre.mac[0], r.recue.mac[0]);
  // Computed once: a second double click changes nothing, even if a cell
  // changed without a copy.
  r.a_emettre.application = "autre";
  calculer_mac(m.g, 1, 0);
  EXPECT_EQ(r.a_emettre.mac[0], r.recue.mac[0]);
}

TEST(Calculs, une_duree_de_vie_recue_nulle_ne_passe_pas_sous_zero) {
  RouteurEssai m;
  ASSERT_TRUE(recevoir_trame(m.g, 1));
  m.g.ttl_courant = 0;
  // With a received TTL of 0 the computation throws underflow_error instead of wrapping, and its
  // flag stays clear.
  EXPECT_THROW(calculer_ip(m.g, 1, 3), std::underflow_error);
  EXPECT_FALSE(m.g.routeurs[1].duree_vie_calculee);
}

// ---- "Emettre" at a router: the report and the count -------------------

struct Rapport {
  // The box texts and, for each box, the error label seen while it was shown.
  std::vector<std::string> messages;
  std::vector<std::string> libelles_vus;
};

Rapport rapport(const EcranEnregistre& ecran) {
  Rapport r;
  for (const auto& boite : ecran.boites()) {
    // Every box raised by a router emission is expected to be an error box.
    EXPECT_EQ(boite.genre, Genre::erreur);
    r.messages.push_back(boite.texte);
    r.libelles_vus.push_back(boite.libelle_vu);
  }
  return r;
}

const std::string duree_vie =
    "Mettre \xE0 jour la dur\xE9"
    "e de vie au niveau r\xE9seau";
const std::string total_ip = "Recalculer le Total de Contr\xF4le au niveau r\xE9seau";
const std::string total_mac = "Recalculer le Total de Contr\xF4le au niveau MAC";
const std::string erreurs_reseau = " erreur(s) au niveau r\xE9seau";

// Brings the frame to `routeur` on path 1 to 4 and receives it there, with
// the error count at 10 and the label showing it.
void au_routeur(RouteurEssai& m, int routeur) {
  if (routeur == 2) m.jusqu_au_routeur2();
  if (!recevoir_trame(m.g, routeur)) throw std::logic_error("reception refusee");
  // The count and the label are set together, so each label seen can be compared with "Cumul
  // erreurs = 10".
  m.g.cumul_erreurs = 10;
  m.ecran.afficher_cumul("Cumul erreurs = 10");
  m.ecran.oublier();
}

// What "Emettre" gives at each router for the same faults, from a count
// of 10. Routeur 1 counts one error per layer message and refreshes the
// label after its report; Routeur 2 adds the whole total at once, shown
// before the layer messages.
struct EmissionRouteur {
  int routeur;
  // The frame made of the three "Tout copier" alone: five boxes, 2 errors
  // at the network layer and 4 at the MAC layer.
  int cumul_tout_copier;
  // The label seen with each of the five boxes.
  std::vector<std::string> libelles_vus_tout_copier;
  bool cumul_affiche_apres_le_rapport;
  // Three transport faults and one MAC address: sent once, then again.
  int cumul_quatre_fautes;
  int cumul_quatre_fautes_deux_fois;
  // What a screen reader hears with each of the five boxes: the count once
  // that box's own error is counted.
  std::vector<std::uint16_t> cumuls_dits_tout_copier;
};

void PrintTo(const EmissionRouteur& e, std::ostream* flux) {
  *flux << "routeur " << e.routeur;
}

// Routeur 1 adds one error per layer message: the two layer messages take 10 to 12, and in the
// four-fault case 10 to 12, then 14. Routeur 2 adds the whole total at once: 2 + 4 takes 10 to 16,
// and 3 + 1 takes 10 to 14, then 18. Its fourth box is the first to show "Cumul erreurs = 16".
const EmissionRouteur emissions[] = {
    {1, 12, std::vector<std::string>(5, "Cumul erreurs = 10"), true, 12, 14, {11, 11, 12, 11, 12}},
    {2,
     16,
     {"Cumul erreurs = 10", "Cumul erreurs = 10", "Cumul erreurs = 10", "Cumul erreurs = 16",
      "Cumul erreurs = 16"},
     false,
     14,
     18,
     {11, 12, 13, 16, 16}},
};

class EmettreChaqueRouteur : public testing::TestWithParam<EmissionRouteur> {};

TEST_P(EmettreChaqueRouteur, trame_faite_des_seuls_tout_copier) {
  const EmissionRouteur& attendu = GetParam();
  const int routeur = attendu.routeur;
  RouteurEssai m;
  au_routeur(m, routeur);
  for (Couche c : {Couche::application, Couche::transport, Couche::ip}) {
    tout_copier(m.g, routeur, c);
  }
  // Snapshots taken before sending, to show afterwards that the refused emission changed none of
  // them.
  const auto attendues = m.g.trame_attendue;
  const auto champs = m.g.champs_trame;
  const auto a_emettre = m.g.routeurs[routeur].a_emettre;
  // The spoken counts come from the same judgment that emettre_routeur makes, so their maximum
  // must equal the final count.
  const std::vector<std::uint16_t> dits =
      cumuls_des_messages(m.g, routeur, juger_emission(m.g, routeur));
  EXPECT_EQ(dits, attendu.cumuls_dits_tout_copier);
  EXPECT_FALSE(emettre_routeur(m.g, routeur));
  const Rapport r = rapport(m.ecran);
  ASSERT_EQ(dits.size(), r.messages.size());
  EXPECT_EQ(*std::max_element(dits.begin(), dits.end()), m.g.cumul_erreurs);
  EXPECT_EQ(r.messages,
            (std::vector<std::string>{duree_vie, total_ip, total_mac, "2" + erreurs_reseau,
                                      "4 erreur(s) au niveau MAC"}));
  EXPECT_EQ(m.g.cumul_erreurs, attendu.cumul_tout_copier);
  EXPECT_EQ(r.libelles_vus, attendu.libelles_vus_tout_copier);
  EXPECT_EQ(
      m.ecran.textes(Genre::cumul),
      std::vector<std::string>{"Cumul erreurs = " + std::to_string(attendu.cumul_tout_copier)});
  EXPECT_EQ(m.ecran.evenements.back().genre == Genre::cumul,
            attendu.cumul_affiche_apres_le_rapport);
  // A refused frame changes nothing else, and may be sent again.
  EXPECT_EQ(m.g.trame_attendue, attendues);
  EXPECT_EQ(m.g.champs_trame, champs);
  EXPECT_EQ(m.g.routeurs[routeur].a_emettre, a_emettre);
  // The hop count still equals the router number, because the refused frame did not move.
  EXPECT_EQ(m.g.nb_sauts, routeur);
  EXPECT_TRUE(m.ecran.textes(Genre::segment).empty());
}

TEST_P(EmettreChaqueRouteur, trois_fautes_de_transport_et_une_adresse_mac) {
  const EmissionRouteur& attendu = GetParam();
  const int routeur = attendu.routeur;
  RouteurEssai m;
  au_routeur(m, routeur);
  m.construire_trame(routeur);
  // Wrong values put in place by copies, then the check values computed
  // again as a student would.
  for (int ligne = 0; ligne < 3; ++ligne) {
    // The received row 3 copied into transport rows 0 to 2 makes three wrong transport cells.
    copier_valeur_recue(m.g, routeur, Couche::transport, 3, ligne);
  }
  // A host's MAC address put in the destination cell makes the one MAC fault.
  copier_depuis_tables(m.g, routeur, m.g.table_mac[3], Couche::mac, 3, false);
  // The MAC total is computed again, so that only the four faults are reported.
  calculer_mac(m.g, routeur, 0);
  m.ecran.oublier();
  EXPECT_FALSE(emettre_routeur(m.g, routeur));
  EXPECT_EQ(rapport(m.ecran).messages, (std::vector<std::string>{"3 erreur(s) au niveau transport",
                                                                 "1 erreur(s) au niveau MAC"}));
  EXPECT_EQ(m.g.cumul_erreurs, attendu.cumul_quatre_fautes);
  // Pressed again with the same faults: counted again.
  EXPECT_FALSE(emettre_routeur(m.g, routeur));
  EXPECT_EQ(m.g.cumul_erreurs, attendu.cumul_quatre_fautes_deux_fois);
}

TEST_P(EmettreChaqueRouteur, autres_fautes_une_par_une) {
  const int routeur = GetParam().routeur;
  struct Cas {
    const char* nom;
    std::function<void(Global&, int)> faute;
    std::vector<std::string> messages;
  };
  const Cas cas[] = {
      {"duree de vie oubliee",
       [](Global& g, int r) {
         // The received TTL is copied back and both totals are recomputed: only the TTL flag is
         // missing, which counts as one network error.
         copier_valeur_recue(g, r, Couche::ip, 3, 3);
         calculer_ip(g, r, 5);
         calculer_mac(g, r, 0);
       },
       {duree_vie, "1" + erreurs_reseau}},
      {"adresses mac recues recopiees",
       [](Global& g, int r) {
         // The received MAC addresses copied unchanged are both wrong for the next hop, which
         // makes two MAC errors.
         copier_valeur_recue(g, r, Couche::mac, 2, 2);
         copier_valeur_recue(g, r, Couche::mac, 3, 3);
         calculer_mac(g, r, 0);
       },
       {"2 erreur(s) au niveau MAC"}},
      {"total mac avant la duree de vie",
       [](Global& g, int r) {
         copier_valeur_recue(g, r, Couche::ip, 3, 3);
         calculer_mac(g, r, 0);
         // Computing the TTL after the MAC total clears the MAC flag, so the MAC total is reported
         // missing.
         calculer_ip(g, r, 3);
         calculer_ip(g, r, 5);
       },
       {total_mac, "1 erreur(s) au niveau MAC"}},
      {"application",
       [](Global& g, int r) {
         // An IP table value in the application cell gives only the application message.
         copier_depuis_tables(g, r, g.table_ip[1], Couche::application, 0, false);
         calculer_mac(g, r, 0);
       },
       {" Niveau application incorrect"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    RouteurEssai m;
    au_routeur(m, routeur);
    m.construire_trame(routeur);
    c.faute(m.g, routeur);
    m.ecran.oublier();
    EXPECT_FALSE(emettre_routeur(m.g, routeur));
    EXPECT_EQ(rapport(m.ecran).messages, c.messages);
  }
}

TEST_P(EmettreChaqueRouteur, le_compte_s_arrete_a_65535) {
  const int routeur = GetParam().routeur;
  RouteurEssai m;
  au_routeur(m, routeur);
  // One below the 16-bit maximum: the errors of this frame would go past it, but the count stops
  // at 65535.
  m.g.cumul_erreurs = 65534;
  const std::vector<std::uint16_t> dits =
      cumuls_des_messages(m.g, routeur, juger_emission(m.g, routeur));
  EXPECT_EQ(*std::max_element(dits.begin(), dits.end()), 65535);
  EXPECT_FALSE(emettre_routeur(m.g, routeur));
  EXPECT_EQ(m.g.cumul_erreurs, 65535);
}

INSTANTIATE_TEST_SUITE_P(Routeurs, EmettreChaqueRouteur, testing::ValuesIn(emissions),
                         [](const testing::TestParamInfo<EmissionRouteur>& e) {
                           return "routeur" + std::to_string(e.param.routeur);
                         });

TEST(JugerEmission, calculs_manquants_nommes_par_leurs_drapeaux) {
  // Each computation left undone, alone or with others, on an otherwise
  // right frame: its flag, its message in the reported order, and its error
  // in its layer.
  const struct {
    // True means the computation was left undone, so the flags set below are the negations.
    bool duree_vie, total_ip, total_mac;  // left undone
    std::vector<std::string> messages;
    unsigned reseau, mac;
  } cas[] = {
      {false, false, false, {}, 0, 0},
      {true, false, false, {duree_vie}, 1, 0},
      {false, true, false, {total_ip}, 1, 0},
      {false, false, true, {total_mac}, 0, 1},
      {true, false, true, {duree_vie, total_mac}, 1, 1},
      {true, true, true, {duree_vie, total_ip, total_mac}, 2, 1},
  };
  for (const auto& c : cas) {
    RouteurEssai m;
    au_routeur(m, 1);
    m.construire_trame(1);
    EtatRouteur& r = m.g.routeurs[1];
    r.duree_vie_calculee = !c.duree_vie;
    r.total_ip_calcule = !c.total_ip;
    r.total_mac_calcule = !c.total_mac;
    const JugementEmission j = juger_emission(m.g, 1);
    const std::string nom = std::to_string(c.messages.size()) + " manquant(s)";
    EXPECT_EQ(j.duree_vie_manquante, c.duree_vie) << nom;
    EXPECT_EQ(j.total_ip_manquant, c.total_ip) << nom;
    EXPECT_EQ(j.total_mac_manquant, c.total_mac) << nom;
    EXPECT_EQ(j.messages_calculs(), c.messages) << nom;
    EXPECT_EQ(j.reseau, c.reseau) << nom;
    EXPECT_EQ(j.mac, c.mac) << nom;
    EXPECT_EQ(j.total(), c.reseau + c.mac) << nom;
  }
}

TEST(EmettreRouteur, les_cases_calculees_ne_sont_jugees_que_par_leurs_drapeaux) {
  RouteurEssai m;
  au_routeur(m, 1);
  m.construire_trame(1);
  EtatRouteur& r = m.g.routeurs[1];
  // Wrong text in the computed cells still passes, because these cells are judged by their flags
  // alone: the count stays at 10 and no box appears.
  r.a_emettre.ip[3] = "faux";
  r.a_emettre.ip[5] = "faux";
  r.a_emettre.mac[0] = "faux";
  EXPECT_TRUE(emettre_routeur(m.g, 1));
  EXPECT_EQ(m.g.cumul_erreurs, 10);
  EXPECT_TRUE(m.ecran.boites().empty());
}

TEST(EmettreRouteur, adresses_mac_attendues_selon_le_saut) {
  // Routeur 1 is hop 1 on path 1 to 4 and hop 2 on path 4 to 1.
  struct Cas {
    int source, destination, routeur;
    int mac_source, mac_destination;
  };
  // On path 4 to 1, Routeur 1 sends from table_mac[5] to table_mac[1], and Routeur 2 sends from
  // table_mac[7] to table_mac[6].
  for (const Cas& c : {Cas{1, 4, 1, 6, 7}, Cas{4, 1, 1, 5, 1}, Cas{4, 1, 2, 7, 6}}) {
    ModeleEssai m;
    m.commencer(c.source, c.destination, 3);
    m.remplir_adresses();
    ASSERT_TRUE(emettre_hote(m.g, c.source));
    // The other router forwards the frame until it is ready for the router under test. On path 1
    // to 4 at Routeur 1 the loop does not run.
    while (!trame_pour_routeur(m.g, c.routeur)) {
      const int autre = c.routeur == 1 ? 2 : 1;
      ASSERT_TRUE(recevoir_trame(m.g, autre));
      m.construire_trame(autre);
      ASSERT_TRUE(emettre_routeur(m.g, autre));
    }
    ASSERT_TRUE(recevoir_trame(m.g, c.routeur));
    m.construire_trame(c.routeur);
    EXPECT_EQ(m.g.routeurs[c.routeur].a_emettre.mac[2], m.g.table_mac[c.mac_source]);
    EXPECT_EQ(m.g.routeurs[c.routeur].a_emettre.mac[3], m.g.table_mac[c.mac_destination]);
    // The other router's interface swapped in fails on the source.
    copier_depuis_tables(m.g, c.routeur, m.g.table_mac[c.mac_destination], Couche::mac, 2, false);
    calculer_mac(m.g, c.routeur, 0);
    m.ecran.oublier();
    EXPECT_FALSE(emettre_routeur(m.g, c.routeur));
    EXPECT_EQ(rapport(m.ecran).messages, std::vector<std::string>{"1 erreur(s) au niveau MAC"});
  }
}

}  // namespace

namespace {

TEST(EmettreRouteur, apres_l_envoi_plus_rien_a_emettre) {
  RouteurEssai m;
  ASSERT_TRUE(recevoir_trame(m.g, 1));
  m.construire_trame(1);
  ASSERT_TRUE(emettre_routeur(m.g, 1));
  // Once the frame has been sent, the router holds nothing to send, and a second emission throws
  // logic_error.
  EXPECT_THROW(emettre_routeur(m.g, 1), std::logic_error);
  EXPECT_TRUE(m.g.trame_attendue[7]);
}

}  // namespace
