#include "schema.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

// The host row is tried before the router row: the order of this table is
// the order of the tests.
constexpr std::array<RegionStation, 6> regions{{
    {12, 41, 94, 142, FenetreTouchee::hote1},
    {164, 193, 94, 142, FenetreTouchee::hote2},
    {225, 263, 94, 142, FenetreTouchee::hote3},
    {378, 406, 94, 142, FenetreTouchee::hote4},
    {70, 138, 18, 57, FenetreTouchee::routeur1},
    {281, 347, 18, 57, FenetreTouchee::routeur2},
}};

}  // namespace

const std::array<RegionStation, 6>& regions_stations() {
  return regions;
}

std::optional<FenetreTouchee> station_touchee(int x, int y) {
  for (const RegionStation& region : regions) {
    if (region.contient(x, y)) return region.fenetre;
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
