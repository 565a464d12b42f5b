/*
 * Checks the hit-testing of the network diagram. station_touchee maps a pixel to the host or
 * router whose rectangle holds it, or to no station, and segment_reseau gives the line drawn for
 * each of the three networks. A table of presses runs as one parameterised case each, named after
 * the press, and a full sweep covers the band between routers and hosts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "model/schema.h"

// How a failed case names a station.
void PrintTo(const Station& station, std::ostream* flux) {
  *flux << (station.genre == GenreStation::hote ? "hote " : "routeur ") << station.numero;
}

namespace {

// These are constexpr, so Station::de_l_hote and du_routeur must stay usable at compile time.
constexpr Station hote1 = Station::de_l_hote(1);
constexpr Station hote2 = Station::de_l_hote(2);
constexpr Station hote3 = Station::de_l_hote(3);
constexpr Station hote4 = Station::de_l_hote(4);
constexpr Station routeur1 = Station::du_routeur(1);
constexpr Station routeur2 = Station::du_routeur(2);

// One press on the diagram: a name that becomes the case's name, the pixel, and the station
// expected, or nullopt where no window should open.
struct Appui {
  const char* nom;
  int x, y;
  std::optional<Station> attendu;
};

// The corners of every region, the first point outside each edge, and the
// gaps between regions.
const Appui appuis[] = {
    {"hote1_coin_haut_gauche", 12, 94, hote1},
    {"hote1_coin_bas_droit", 41, 142, hote1},
    {"hote1_a_gauche", 11, 94, std::nullopt},
    {"hote1_au_dessus", 12, 93, std::nullopt},
    {"hote1_a_droite", 42, 120, std::nullopt},
    {"hote1_en_dessous", 30, 143, std::nullopt},
    {"entre_hotes_1_et_2", 100, 120, std::nullopt},
    {"hote2_gauche", 164, 94, hote2},
    {"hote2_droite", 193, 142, hote2},
    {"hote2_a_gauche", 163, 100, std::nullopt},
    {"entre_hotes_2_et_3", 194, 100, std::nullopt},
    {"hote3_gauche", 225, 94, hote3},
    {"hote3_droite", 263, 142, hote3},
    {"hote3_a_gauche", 224, 100, std::nullopt},
    {"hote3_a_droite", 264, 100, std::nullopt},
    {"hote4_gauche", 378, 94, hote4},
    {"hote4_droite", 406, 142, hote4},
    {"hote4_a_gauche", 377, 100, std::nullopt},
    {"hote4_a_droite", 407, 100, std::nullopt},
    {"routeur1_coin_haut_gauche", 70, 18, routeur1},
    {"routeur1_coin_bas_droit", 138, 57, routeur1},
    {"routeur1_a_gauche", 69, 30, std::nullopt},
    {"routeur1_a_droite", 139, 30, std::nullopt},
    {"routeur1_au_dessus", 100, 17, std::nullopt},
    {"routeur2_coin_haut_gauche", 281, 18, routeur2},
    {"routeur2_coin_bas_droit", 347, 57, routeur2},
    {"routeur2_a_gauche", 280, 30, std::nullopt},
    {"routeur2_a_droite", 348, 30, std::nullopt},
    {"sous_routeur1", 100, 58, std::nullopt},
    {"ligne_du_reseau_1", 30, 82, std::nullopt},
    {"au_dessus_des_hotes", 30, 93, std::nullopt},
    {"sous_routeur2", 300, 70, std::nullopt},
    {"origine", 0, 0, std::nullopt},
    {"negatif", -1, 100, std::nullopt},
};

// The fixture adds nothing; each case reads its press with GetParam.
class StationTouchee : public testing::TestWithParam<Appui> {};

// Comparing two optionals lets one line cover hits and misses, and the PrintTo above names the
// station when a case fails.
TEST_P(StationTouchee, ouvre_la_fenetre_de_la_region) {
  const Appui& appui = GetParam();
  EXPECT_EQ(station_touchee(appui.x, appui.y), appui.attendu);
}

// The lambda names each generated case after nom, so every nom must be unique and a valid test
// name.
INSTANTIATE_TEST_SUITE_P(Schema, StationTouchee, testing::ValuesIn(appuis),
                         [](const auto& ligne) { return std::string(ligne.param.nom); });

// Every pixel of rows 58 to 93, across x 0 to 448, opens nothing: 58 is one row below the routers'
// bottom edge at 57, and 93 is one row above the hosts' top edge at 94.
TEST(Schema, rien_n_est_touche_entre_les_routeurs_et_les_hotes) {
  for (int y = 58; y <= 93; ++y) {
    for (int x = 0; x < 449; ++x) {
      EXPECT_EQ(station_touchee(x, y), std::nullopt) << x << "," << y;
    }
  }
}

// Each network is a horizontal segment at y 82, so y1 equals y2. Network 2 spans 120 to 298, the
// widest. Numbers outside 1 to 3 throw.
TEST(Schema, segments_des_trois_reseaux_sur_la_ligne_82) {
  EXPECT_EQ(segment_reseau(1).x1, 4);
  EXPECT_EQ(segment_reseau(1).x2, 89);
  EXPECT_EQ(segment_reseau(2).x1, 120);
  EXPECT_EQ(segment_reseau(2).x2, 298);
  EXPECT_EQ(segment_reseau(3).x1, 324);
  EXPECT_EQ(segment_reseau(3).x2, 436);
  for (int reseau = 1; reseau <= 3; ++reseau) {
    EXPECT_EQ(segment_reseau(reseau).y1, 82);
    EXPECT_EQ(segment_reseau(reseau).y2, 82);
  }
  EXPECT_THROW(segment_reseau(0), std::out_of_range);
  EXPECT_THROW(segment_reseau(4), std::out_of_range);
}

}  // namespace
