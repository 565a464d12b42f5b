#include "gestes.h"

#include <QAbstractButton>
#include <QTest>

#include "ui/grille.h"
#include "ui/hosts/console.h"

namespace gestes {

void cliquer(GrilleChaines* grille, int colonne, int ligne) {
  QTest::mouseClick(grille->viewport(), Qt::LeftButton, {},
                    grille->rectangle(colonne, ligne).center());
}

void double_cliquer(GrilleChaines* grille, int colonne, int ligne) {
  cliquer(grille, colonne, ligne);
  QTest::mouseDClick(grille->viewport(), Qt::LeftButton, {},
                     grille->rectangle(colonne, ligne).center());
}

void double_cliquer(ConsoleHote* console, int ligne, int colonne) {
  QTest::mouseDClick(console->viewport(), Qt::LeftButton, {},
                     console->centre_caractere(ligne, colonne));
}

void cliquer(QAbstractButton* bouton) {
  QTest::mouseClick(bouton, Qt::LeftButton, {}, bouton->rect().center());
}

}  // namespace gestes
