#include "schema.h"

#include <stdexcept>
#include <string>

const std::array<StationSchema, 6> stations_schema{{
    {FenetreTouchee::hote1, {12, 41, 94, 142}, DessinStation::ordinateur, 12, 92, 4, 0, 0},
    {FenetreTouchee::hote2, {164, 193, 94, 142}, DessinStation::ordinateur, 163, 92, 156, 0, 0},
    {FenetreTouchee::hote3, {225, 263, 94, 142}, DessinStation::serveur, 223, 91, 211, 0, 0},
    {FenetreTouchee::hote4, {378, 406, 94, 142}, DessinStation::ordinateur, 377, 92, 364, 0, 0},
    {FenetreTouchee::routeur1, {70, 138, 18, 57}, DessinStation::routeur, 69, 19, 0, 83, 124},
    {FenetreTouchee::routeur2, {281, 347, 18, 57}, DessinStation::routeur, 280, 20, 0, 293, 328},
}};

const StationSchema& station_schema(FenetreTouchee fenetre) {
  for (const StationSchema& station : stations_schema) {
    if (station.fenetre == fenetre) return station;
  }
  throw std::out_of_range("station absente du schema");
}

std::optional<FenetreTouchee> station_touchee(int x, int y) {
  for (const StationSchema& station : stations_schema) {
    if (station.region.contient(x, y)) return station.fenetre;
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
