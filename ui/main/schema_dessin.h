// The picture of the internetwork shown in the main window: three networks
// in a line, two routers, three desktop computers and a server, drawn by
// our own code on a picture of the size and at the places of model/schema.h.
#pragma once

#include <QColor>
#include <QImage>

#include "model/schema.h"

// The whole diagram, every network line black; at `echelle` times as many
// pixels for a scaled screen (the picture's coordinates stay the same).
QImage dessiner_schema(qreal echelle = 1.0);

// Draws the line of network 1..3 over the picture with a pen 2 pixels wide
// (rows 81 and 82): red while the frame crosses it, black to erase the trace.
void tracer_reseau(QImage& schema, int reseau, const QColor& couleur);
