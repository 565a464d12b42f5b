// What a screen reader reads of a menu bar's items that open no menu: Qt's
// own item, named by its words without the blanks that widen it on screen.
#pragma once

class QMenuBar;

// From now on, the keyboard reaching `barre` (Alt) lands on its first
// enabled item, never on a disabled one a screen reader would pass over in
// silence (« Nouvel exercice » during an exercise).
void commencer_au_premier_actif(QMenuBar* barre);

// Makes Qt's accessibility give those items the interface above.
void installer_menu_accessible();
