// Where a host window opens: beside the main window, so that the diagram
// stays in view (a desktop's window manager may do so by itself; Windows
// opens a new window where the last one was, often over the diagram).
#pragma once

#include <QPoint>
#include <QRect>

// The top-left corner for a window of outer size `taille` on `ecran` (the
// screen's available area) that leaves `schema` (the diagram) uncovered,
// all in screen coordinates: to the right of the main window `principale`,
// else to its left, else under the diagram, else above it, the first that
// holds whole on the screen. Nothing fits: to the right, moved onto the
// screen.
QPoint place_hors_du_schema(const QSize& taille, const QRect& principale, const QRect& schema,
                            const QRect& ecran);
