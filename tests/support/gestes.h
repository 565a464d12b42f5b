// The mouse gestures a student makes on the program's controls, shared by
// every test support that plays the real windows.
#pragma once

class ConsoleHote;
class GrilleChaines;
class QAbstractButton;

namespace gestes {

// A click on a grid cell (column and row counted from 0).
void cliquer(GrilleChaines* grille, int colonne, int ligne);
// A double click on a grid cell as a mouse gives it: its first click moves
// the current cell, then the double click proper.
void double_cliquer(GrilleChaines* grille, int colonne, int ligne);
// A double click on the character at (ligne, colonne) of a console.
void double_cliquer(ConsoleHote* console, int ligne, int colonne);
// A click in the middle of a button.
void cliquer(QAbstractButton* bouton);

}  // namespace gestes
