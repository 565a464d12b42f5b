/*
 * Tests the diagram's clickable regions of hosts and routers, and the network lines under them. A
 * table of clicked points, one generated test per row, checks station_touchee against the expected
 * station or against nothing. The other tests walk stations_schema as a whole. They check that
 * regions stay in bounds, never overlap and are returned by station_schema, and that an empty band
 * separates routers from hosts. They also check that the three network segments lie on one row in
 * order, and that each router's legs and each host rest on their network's segment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "model/schema.h"

// How a failed case names a station.
void PrintTo(const Station& station, std::ostream* flux) {
  *flux << (station.genre == GenreStation::hote ? "hote " : "routeur ") << station.numero;
}

namespace {

// Being constexpr, these need de_l_hote and du_routeur to be usable at compile time.
constexpr Station hote1 = Station::de_l_hote(1);
constexpr Station hote2 = Station::de_l_hote(2);
constexpr Station hote3 = Station::de_l_hote(3);
constexpr Station hote4 = Station::de_l_hote(4);
constexpr Station routeur1 = Station::du_routeur(1);
constexpr Station routeur2 = Station::du_routeur(2);

// One click. nom becomes the generated test's name, so it must be unique and made only of letters,
// digits and underscores. attendu is nullopt when the point must open nothing.
struct Appui {
  const char* nom;
  int x, y;
  std::optional<Station> attendu;
};

// The regions where the diagram was designed to have them: the corners of
// every region, the first point outside each edge, and the gaps between
// regions. A region moved in the table fails here.
const Appui appuis[] = {
    {"hote1_coin_haut_gauche", 12, 94, hote1},
    {"hote1_coin_bas_droit", 41, 142, hote1},
    {"hote1_a_gauche", 11, 94, std::nullopt},
    {"hote1_au_dessus", 12, 93, std::nullopt},
    {"hote1_a_droite", 42, 120, std::nullopt},
    {"hote1_en_dessous", 30, 143, std::nullopt},
    {"entre_hotes_1_et_2", 100, 120, std::nullopt},
    {"hote2_gauche", 164, 94, hote2},
    {"hote2_milieu_gauche", 164, 120, hote2},
    {"hote2_droite", 193, 142, hote2},
    {"hote2_a_gauche", 163, 100, std::nullopt},
    {"entre_hotes_2_et_3", 194, 100, std::nullopt},
    {"entre_hotes_2_et_3_plus_bas", 194, 120, std::nullopt},
    {"hote3_gauche", 225, 94, hote3},
    {"hote3_coin_haut_droit", 263, 94, hote3},
    {"hote3_droite", 263, 142, hote3},
    {"hote3_a_gauche", 224, 100, std::nullopt},
    {"hote3_a_droite", 264, 100, std::nullopt},
    {"hote4_gauche", 378, 94, hote4},
    {"hote4_droite", 406, 142, hote4},
    {"hote4_a_gauche", 377, 100, std::nullopt},
    {"hote4_a_droite", 407, 100, std::nullopt},
    {"hote4_a_droite_en_bas", 407, 142, std::nullopt},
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
    {"ligne_du_reseau_2", 200, 83, std::nullopt},
    {"au_dessus_des_hotes", 30, 93, std::nullopt},
    {"sous_routeur2", 300, 70, std::nullopt},
    {"origine", 0, 0, std::nullopt},
    {"negatif", -1, 100, std::nullopt},
};

class StationTouchee : public testing::TestWithParam<Appui> {};

// Comparing optionals checks both that something was hit and which station it was, so a hit where
// none is expected fails too.
TEST_P(StationTouchee, ouvre_la_fenetre_de_la_region) {
  const Appui& appui = GetParam();
  EXPECT_EQ(station_touchee(appui.x, appui.y), appui.attendu);
}

// The lambda names each instance after its row instead of an index, so a failing point is reported
// by name.
INSTANTIATE_TEST_SUITE_P(Schema, StationTouchee, testing::ValuesIn(appuis),
                         [](const auto& ligne) { return std::string(ligne.param.nom); });

TEST(Schema, rien_n_est_touche_entre_les_routeurs_et_les_hotes) {
  // The band runs from the lowest router bottom to the highest host top. For example, routers
  // ending at y2=57 and hosts starting at y1=94 give rows 58 to 93, each checked across the full
  // width.
  int bas_des_routeurs = 0;
  int haut_des_hotes = hauteur_zone_schema;
  for (const StationSchema& ligne : stations_schema) {
    if (ligne.station.genre == GenreStation::routeur) {
      bas_des_routeurs = std::max(bas_des_routeurs, ligne.region.y2);
    } else {
      haut_des_hotes = std::min(haut_des_hotes, ligne.region.y1);
    }
  }
  // Stops the test if the band is empty, since the loops below would then check nothing and pass.
  ASSERT_LT(bas_des_routeurs + 1, haut_des_hotes);
  for (int y = bas_des_routeurs + 1; y < haut_des_hotes; ++y) {
    for (int x = 0; x < largeur_zone_schema; ++x) {
      EXPECT_EQ(station_touchee(x, y), std::nullopt) << x << "," << y;
    }
  }
}

// Each region lies in the image area (a host's may run past its last row),
// opens its own station at its corners and its centre, and nothing of it
// just outside its edges; no two regions share a point.
TEST(Schema, chaque_region_ouvre_sa_station_et_elle_seule) {
  for (const StationSchema& ligne : stations_schema) {
    const Region& r = ligne.region;
    SCOPED_TRACE(testing::PrintToString(ligne.station));
    // Compared by address, so station_schema must return this very row of the table, not a copy.
    EXPECT_EQ(&station_schema(ligne.station), &ligne);
    EXPECT_LE(0, r.x1);
    EXPECT_LT(r.x1, r.x2);
    EXPECT_LT(r.x2, largeur_zone_schema);
    EXPECT_LE(0, r.y1);
    EXPECT_LT(r.y1, r.y2);
    EXPECT_LT(r.y1, hauteur_zone_schema);
    for (const auto& [x, y] :
         {std::pair{r.x1, r.y1}, std::pair{r.x2, r.y2}, std::pair{r.centre_x(), r.centre_y()}}) {
      EXPECT_EQ(station_touchee(x, y), ligne.station) << x << "," << y;
    }
    // Just outside each edge, level with the centre. EXPECT_NE lets another station or nothing
    // answer there.
    for (const auto& [x, y] :
         {std::pair{r.x1 - 1, r.centre_y()}, std::pair{r.x2 + 1, r.centre_y()},
          std::pair{r.centre_x(), r.y1 - 1}, std::pair{r.centre_x(), r.y2 + 1}}) {
      EXPECT_NE(station_touchee(x, y), ligne.station) << x << "," << y;
    }
    for (const StationSchema& autre : stations_schema) {
      if (&autre == &ligne) continue;
      const Region& a = autre.region;
      // Bounds are inclusive, so the comparisons are strict. a.x2=41 with r.x1=42 are disjoint,
      // but a.x2=42 with r.x1=42 share column 42 and fail.
      EXPECT_TRUE(a.x2 < r.x1 || r.x2 < a.x1 || a.y2 < r.y1 || r.y2 < a.y1)
          << testing::PrintToString(autre.station);
    }
  }
}

// The three networks lie along one line of the picture, left to right,
// without touching.
TEST(Schema, les_segments_des_reseaux_sont_disjoints_sur_une_ligne) {
  // Network 1 sets the row that the other two must share.
  const int ligne = segment_reseau(1).y1;
  EXPECT_GE(ligne, 0);
  EXPECT_LT(ligne, hauteur_schema);
  for (int reseau = 1; reseau <= 3; ++reseau) {
    const Segment s = segment_reseau(reseau);
    EXPECT_EQ(s.y1, ligne) << reseau;
    EXPECT_EQ(s.y2, ligne) << reseau;
    EXPECT_GE(s.x1, 0) << reseau;
    EXPECT_LT(s.x1, s.x2) << reseau;
    EXPECT_LT(s.x2, largeur_schema) << reseau;
    if (reseau > 1) {
      // Strict, so a segment touching the previous one at a single column fails.
      EXPECT_LT(segment_reseau(reseau - 1).x2, s.x1) << reseau;
    }
  }
  // Networks are numbered 1 to 3, and any other number must throw.
  EXPECT_THROW(segment_reseau(0), std::out_of_range);
  EXPECT_THROW(segment_reseau(4), std::out_of_range);
}

// Each router's legs (two columns wide) come down on the networks of its
// interfaces, and each host stands over its own network.
TEST(Schema, chaque_station_touche_le_segment_de_son_reseau) {
  // A leg covers columns x and x+1, and both must lie within the segment's inclusive ends. For a
  // segment from 10 to 50, x=49 fits but x=50 does not.
  const auto sur = [](int reseau, int x) {
    const Segment s = segment_reseau(reseau);
    return x >= s.x1 && x + 1 <= s.x2;
  };
  for (const StationSchema& ligne : stations_schema) {
    SCOPED_TRACE(testing::PrintToString(ligne.station));
    if (ligne.station.genre == GenreStation::routeur) {
      // A router's left and right legs are checked against the networks of its left and right
      // interfaces. A host is checked with its own number.
      const ProfilRouteur& routeur = profil_routeur(ligne.station.numero);
      EXPECT_TRUE(sur(reseau_de_la_station(routeur.interface_gauche()), ligne.jambe_gauche));
      EXPECT_TRUE(sur(reseau_de_la_station(routeur.interface_droite()), ligne.jambe_droite));
    } else {
      EXPECT_TRUE(sur(reseau_de_la_station(ligne.station.numero), ligne.x));
    }
  }
}

}  // namespace
