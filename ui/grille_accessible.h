// What a screen reader reads of a grid: a table whose fixed rows and
// columns are its column and row headers (not ordinary cells), whose
// current cell is the focused and selected one, and whose every cell's text
// is readable. Installed once for every `GrilleChaines`.
#pragma once

#include <QString>

class GrilleChaines;

// The index among the grid's accessible children of cell (colonne, ligne):
// every cell in reading order, headers included.
int index_accessible(const GrilleChaines* grille, int colonne, int ligne);

// What a screen reader says of cell (colonne, ligne): a header its text; an
// ordinary cell its row's and column's headers, then its text or « vide »
// ("Couche MAC, Destination : vide"), so that each move of the current cell
// says where it is, whatever the reader does with the table's headers. A
// grid with no header column says its rows' names instead, if it has any
// ("Durée de vie : 0F9").
QString nom_accessible(const GrilleChaines* grille, int colonne, int ligne);

// The headers of an ordinary cell, without its text ("Couche MAC,
// Destination"); empty for a grid with neither headers nor row names.
QString entetes_case(const GrilleChaines* grille, int colonne, int ligne);

// Makes Qt's accessibility give every grid the interface above.
void installer_grille_accessible();
