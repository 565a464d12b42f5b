// The mouse gestures a student makes on the program's controls, shared by
// every test support that plays the real windows.
#pragma once

#include "model/global.h"
#include "ui/demonstration/coups.h"

class ConsoleHote;
class GrilleChaines;
class QAbstractButton;
class QString;
class FenetreRouteur;

namespace gestes {

// A click on a grid cell (column and row counted from 0).
void cliquer(GrilleChaines* grille, int colonne, int ligne);
// A double click on a grid cell as a mouse gives it: its first click moves
// the current cell, then the double click proper.
void double_cliquer(GrilleChaines* grille, int colonne, int ligne);
// A double click on the first cell of the grid's body (below its fixed rows,
// right of its fixed columns) that shows `texte`, read row by row; false,
// and nothing done, when no cell shows it.
bool double_cliquer_texte(GrilleChaines* grille, const QString& texte);
// A double click on the character at (ligne, colonne) of a console.
void double_cliquer(ConsoleHote* console, int ligne, int colonne);
// A click in the middle of a button.
void cliquer(QAbstractButton* bouton);
// Shows the panel of `couche` in a router window: a click on its row of
// the layer selector.
void choisir_couche(FenetreRouteur& fenetre, Couche couche);

// The same gestures, for the moves the program plays (ui/demonstration/coups.h).
class Souris final : public Gestes {
 public:
  void cliquer(GrilleChaines* grille, int colonne, int ligne) override {
    gestes::cliquer(grille, colonne, ligne);
  }
  void double_cliquer(GrilleChaines* grille, int colonne, int ligne) override {
    gestes::double_cliquer(grille, colonne, ligne);
  }
  void double_cliquer(ConsoleHote* console, int ligne, int colonne) override {
    gestes::double_cliquer(console, ligne, colonne);
  }
  void cliquer(QAbstractButton* bouton) override { gestes::cliquer(bouton); }
};

}  // namespace gestes
