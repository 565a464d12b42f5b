/*
 * Turns a student's gestures into Qt Test mouse events on the real widgets, aimed at the centre of
 * a grid cell, a console character or a button.
 */
#include "gestes.h"

#include <QAbstractButton>
#include <QTest>

#include "ui/grille.h"
#include "ui/hosts/console.h"
#include "ui/routers/fenetre_routeur.h"

namespace gestes {

void cliquer(GrilleChaines* grille, int colonne, int ligne) {
  // The event goes to the grid's viewport, at the centre of the cell's rectangle as the grid
  // computes it.
  QTest::mouseClick(grille->viewport(), Qt::LeftButton, {},
                    grille->rectangle(colonne, ligne).center());
}

void double_cliquer(GrilleChaines* grille, int colonne, int ligne) {
  // The plain click comes first so the cell is already current when the double click arrives, as
  // with a real mouse.
  cliquer(grille, colonne, ligne);
  QTest::mouseDClick(grille->viewport(), Qt::LeftButton, {},
                     grille->rectangle(colonne, ligne).center());
}

bool double_cliquer_texte(GrilleChaines* grille, const QString& texte) {
  Souris souris;
  // Delegates to the shared player's search with a fresh Souris, so the same gestures are used.
  return ::double_cliquer_texte(souris, grille, texte);
}

void double_cliquer(ConsoleHote* console, int ligne, int colonne) {
  QTest::mouseDClick(console->viewport(), Qt::LeftButton, {},
                     console->centre_caractere(ligne, colonne));
}

void cliquer(QAbstractButton* bouton) {
  QTest::mouseClick(bouton, Qt::LeftButton, {}, bouton->rect().center());
}

void choisir_couche(FenetreRouteur& fenetre, Couche couche) {
  // Column 0, with the row given by the layer's enum value.
  cliquer(fenetre.grille_couches(), 0, static_cast<int>(couche));
}

}  // namespace gestes
