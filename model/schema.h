// The network diagram of the main window, every coordinate of it in one
// table: where each station is drawn, where a press opens its window, where
// each network's line lies. The drawing, the hit-testing and the tests'
// clicks all read this file.
#pragma once

#include <array>
#include <optional>

#include "stations.h"

// The picture, and the image area `Image` that shows it centred.
constexpr int largeur_schema = 441;
constexpr int hauteur_schema = 134;
constexpr int largeur_zone_schema = 449;
constexpr int hauteur_zone_schema = 137;

// A rectangle of the image area, bounds inclusive.
struct Region {
  int x1, x2, y1, y2;

  bool contient(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  int centre_x() const { return (x1 + x2) / 2; }
  int centre_y() const { return (y1 + y2) / 2; }
};

// How a station is drawn.
enum class DessinStation { ordinateur, serveur, routeur };

// One station of the diagram.
struct StationSchema {
  Station station;  // the window a press opens
  // Where a press opens its window, in image-area coordinates. A host's
  // region runs past the area's last row.
  Region region;
  DessinStation dessin;
  // The drawing's top left corner in picture coordinates (a server: the
  // left edge of its monitor and the top of its tower).
  int x, y;
  // A host: the left edge of its number, in picture coordinates.
  int x_numero;
  // A router: the columns of its two legs down to its networks.
  int jambe_gauche, jambe_droite;
};

// Hosts 1..4, then Routeur 1 and 2. The host row comes first: a press is
// tested in this order.
extern const std::array<StationSchema, nb_hotes + nb_routeurs_reseau> stations_schema;

// The row of a station.
const StationSchema& station_schema(Station station);

// The station whose window a press at (x, y) of the image area opens, or
// nothing.
std::optional<Station> station_touchee(int x, int y);

// The top row of a host's number, in picture coordinates.
constexpr int y_numeros = 100;

// The line of network 1..nb_reseaux in picture coordinates, drawn along
// y = 82.
struct Segment {
  int x1, y1, x2, y2;
};
Segment segment_reseau(int reseau);
