#include "schema.h"

#include <stdexcept>
#include <string>

const std::array<StationSchema, 6> stations_schema{{
    {Station::de_l_hote(1), {12, 41, 94, 142}, DessinStation::ordinateur, 12, 92, 4, 0, 0},
    {Station::de_l_hote(2), {164, 193, 94, 142}, DessinStation::ordinateur, 163, 92, 156, 0, 0},
    {Station::de_l_hote(3), {225, 263, 94, 142}, DessinStation::serveur, 223, 91, 211, 0, 0},
    {Station::de_l_hote(4), {378, 406, 94, 142}, DessinStation::ordinateur, 377, 92, 364, 0, 0},
    {Station::du_routeur(1), {70, 138, 18, 57}, DessinStation::routeur, 69, 19, 0, 83, 124},
    {Station::du_routeur(2), {281, 347, 18, 57}, DessinStation::routeur, 280, 20, 0, 293, 328},
}};

const StationSchema& station_schema(Station station) {
  for (const StationSchema& ligne : stations_schema) {
    if (ligne.station == station) return ligne;
  }
  throw std::out_of_range("station absente du schema");
}

std::optional<Station> station_touchee(int x, int y) {
  for (const StationSchema& ligne : stations_schema) {
    if (ligne.region.contient(x, y)) return ligne.station;
  }
  return std::nullopt;
}

Segment segment_reseau(int reseau) {
  switch (reseau) {
    case 1:
      return {4, 82, 89, 82};
    case 2:
      return {120, 82, 298, 82};
    case 3:
      return {324, 82, 436, 82};
  }
  throw std::out_of_range("réseau " + std::to_string(reseau) + " hors de 1..3");
}
