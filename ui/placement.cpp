/*
 * Computes a corner for a host window from four fixed candidate positions around the main window
 * and the diagram. The first candidate that lies wholly on the screen without touching the diagram
 * wins.
 */
#include "placement.h"

#include <algorithm>
#include <array>

namespace {

// The gap left between two windows.
constexpr int ecart = 8;

}  // namespace

QPoint place_hors_du_schema(const QSize& taille, const QRect& principale, const QRect& schema,
                            const QRect& ecran) {
  // QRect::right() is left + width − 1, hence the +1. For example, a main window at x 0..799 puts
  // the first candidate at x 808.
  const std::array<QPoint, 4> candidats = {
      QPoint(principale.right() + 1 + ecart, principale.top()),
      QPoint(principale.left() - ecart - taille.width(), principale.top()),
      QPoint(principale.left(), schema.bottom() + 1 + ecart),
      QPoint(principale.left(), schema.top() - ecart - taille.height()),
  };
  for (const QPoint& coin : candidats) {
    const QRect place(coin, taille);
    if (ecran.contains(place) && !place.intersects(schema)) return coin;
  }
  // On the screen all the same, as far right as it goes.
  const QPoint coin = candidats.front();
  // The upper bound is raised to the screen's left or top edge when the window is larger than the
  // screen. That keeps std::clamp's low ≤ high rule, and the window starts at the screen's edge.
  return QPoint(std::clamp(coin.x(), ecran.left(),
                           std::max(ecran.left(), ecran.right() + 1 - taille.width())),
                std::clamp(coin.y(), ecran.top(),
                           std::max(ecran.top(), ecran.bottom() + 1 - taille.height())));
}
