// The colours the program's pictures share: the diagram's outlines and
// router boxes, which the program's icon repeats.
#pragma once

#include <QColor>

namespace couleurs {

inline const QColor contour(0x30, 0x30, 0x30);
inline const QColor vert_routeur(0x5C, 0xB8, 0x5C);

}  // namespace couleurs
