// What a screen reader reads of the diagram: a group of six stations, each
// named as its window ("Host N° 1", "Routeur 1", "Serveur", ...), in the
// diagram's left-to-right order, focusable, placed where it is drawn, with
// a press action that opens it as a click does.
#pragma once

#include <QString>

class ZoneSchema;

// What a screen reader says of station `rang` besides its name: the number
// drawn beside it when its name lacks it, its place ("2 sur 6") and the key
// that opens it.
QString description_station(int rang);

// Makes Qt's accessibility give the diagram the interface above.
void installer_schema_accessible();

// Tells screen readers which station the focus mark is on (when the
// diagram has the focus).
void annoncer_station_marquee(ZoneSchema* zone);
