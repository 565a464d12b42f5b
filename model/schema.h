// The network diagram of the main window: where a press opens a station
// window, and where each network's line lies.
#pragma once

#include <optional>

// The station windows the diagram opens.
enum class FenetreTouchee { hote1, hote2, hote3, hote4, routeur1, routeur2 };

// The window that a press at (x, y) of the image area selects, or nothing.
// Bounds are inclusive; the host row is tested first.
std::optional<FenetreTouchee> station_touchee(int x, int y);

// The line of network 1..3 in picture coordinates, drawn along y = 82.
struct Segment {
  int x1, y1, x2, y2;
};
Segment segment_reseau(int reseau);
