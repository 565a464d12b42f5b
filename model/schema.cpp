/*
 * Holds the diagram's one table of stations and the three network lines, and checks at compile
 * time that the table lists every host, then every router, in order, with a non-empty region each.
 * It answers three lookups from these tables: a station's row, the station under a press, and a
 * network's line. Each lookup scans its table in order, so the first row whose region holds a
 * point wins.
 */
#include "schema.h"

#include <stdexcept>
#include <string>

// The extern declaration in schema.h, seen first, gives this constexpr array external linkage;
// without it the const array would be internal to this file. A region reads x1, x2, y1, y2, so
// Host 1's {12, 41, 94, 142} spans columns 12..41 and rows 94..142. Routers carry 0 as x_numero,
// and hosts carry 0 for both legs.
constexpr std::array<StationSchema, nb_hotes + nb_routeurs_reseau> stations_schema{{
    {Station::de_l_hote(1), {12, 41, 94, 142}, DessinStation::ordinateur, 12, 92, 4, 0, 0},
    {Station::de_l_hote(2), {164, 193, 94, 142}, DessinStation::ordinateur, 163, 92, 156, 0, 0},
    {Station::de_l_hote(3), {225, 263, 94, 142}, DessinStation::serveur, 223, 91, 211, 0, 0},
    {Station::de_l_hote(4), {378, 406, 94, 142}, DessinStation::ordinateur, 377, 92, 364, 0, 0},
    {Station::du_routeur(1), {70, 138, 18, 57}, DessinStation::routeur, 69, 19, 0, 83, 124},
    {Station::du_routeur(2), {281, 347, 18, 57}, DessinStation::routeur, 280, 20, 0, 293, 328},
}};

namespace {

// The lines of networks 1..3, left to right.
constexpr std::array<Segment, nb_reseaux> segments{{
    {4, 82, 89, 82},
    {120, 82, 298, 82},
    {324, 82, 436, 82},
}};

// Every host, then every router, in order, each with a region; a line for
// every network.
constexpr bool une_ligne_par_station() {
  // Row k must be host k + 1 while k is below nb_hotes, then router k - nb_hotes + 1. With four
  // hosts, row 4 must be Routeur 1 and row 5 Routeur 2. A region whose x2 or y2 does not pass its
  // x1 or y1 also fails.
  for (std::size_t k = 0; k < stations_schema.size(); ++k) {
    const int hotes = nb_hotes;
    const Station attendue = static_cast<int>(k) < hotes
                                 ? Station::de_l_hote(static_cast<int>(k) + 1)
                                 : Station::du_routeur(static_cast<int>(k) - hotes + 1);
    const Region& r = stations_schema[k].region;
    if (stations_schema[k].station != attendue || r.x2 <= r.x1 || r.y2 <= r.y1) return false;
  }
  // Each network line must run left to right with some length; its y and the order of the lines
  // are not checked.
  for (const Segment& s : segments) {
    if (s.x2 <= s.x1) return false;
  }
  return true;
}
static_assert(une_ligne_par_station(), "a station or network is missing from the diagram");

}  // namespace

// Linear scan; a Station absent from the table, such as host 5 or router 0, throws
// std::out_of_range instead of returning a row.
const StationSchema& station_schema(Station station) {
  for (const StationSchema& ligne : stations_schema) {
    if (ligne.station == station) return ligne;
  }
  throw std::out_of_range("station absente du schema");
}

// Bounds are inclusive, so a press exactly on x2 or y2 still hits. For example, (20, 100) lies in
// Host 1's region and returns host 1.
std::optional<Station> station_touchee(int x, int y) {
  for (const StationSchema& ligne : stations_schema) {
    if (ligne.region.contient(x, y)) return ligne.station;
  }
  return std::nullopt;
}

// Networks count from 1: network 2 returns segments[1], {120, 82, 298, 82}, while 0 or 4 throws.
Segment segment_reseau(int reseau) {
  if (reseau < 1 || reseau > nb_reseaux) {
    throw std::out_of_range("réseau " + std::to_string(reseau) + " hors de 1.." +
                            std::to_string(nb_reseaux));
  }
  return segments[static_cast<std::size_t>(reseau - 1)];
}
