// What a screen reader reads of the diagram: a group of six stations, each
// named as its window ("Host N° 1", "Routeur 1", "Serveur", ...), in the
// diagram's left-to-right order, focusable, placed where it is drawn, with
// a press action that opens it as a click does.
#pragma once

class ZoneSchema;

// Makes Qt's accessibility give the diagram the interface above.
void installer_schema_accessible();

// Tells screen readers which station the focus mark is on (when the
// diagram has the focus).
void annoncer_station_marquee(ZoneSchema* zone);
