// The network diagram of the main window: where a press opens a station
// window, and where each network's line lies.
#pragma once

#include <array>
#include <optional>

// The station windows the diagram opens.
enum class FenetreTouchee { hote1, hote2, hote3, hote4, routeur1, routeur2 };

// The region of the image area where a press opens a station's window,
// bounds inclusive.
struct RegionStation {
  int x1, x2, y1, y2;
  FenetreTouchee fenetre;

  bool contient(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The six regions, host row first: the order in which a press tests them.
const std::array<RegionStation, 6>& regions_stations();

// The window that a press at (x, y) of the image area selects, or nothing.
// Bounds are inclusive; the host row is tested first.
std::optional<FenetreTouchee> station_touchee(int x, int y);

// The line of network 1..3 in picture coordinates, drawn along y = 82.
struct Segment {
  int x1, y1, x2, y2;
};
Segment segment_reseau(int reseau);
