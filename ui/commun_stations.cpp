/*
 * Helpers that the host and router windows share. afficher_cache fills the body rows of an ARP
 * cache grid in the order of an activation and stops when the grid has no rows left.
 * largeur_textes measures a column's widest text, and colorer_console sets a console's background
 * and text colours.
 */
#include "commun_stations.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "ui/grille.h"
#include "ui/texte.h"

void afficher_cache(GrilleChaines* grille, const Global& g, int cache,
                    const std::vector<int>& ordre) {
  int ligne = 1;
  for (const int entree : ordre) {
    // Row 0 is the header. With 3 rows and 4 entries in ordre, only the first two entries are
    // written, on rows 1 and 2.
    if (ligne >= grille->rowCount()) break;
    grille->ecrire(0, ligne, vers_qt(g.caches_arp[cache][entree].mac));
    grille->ecrire(1, ligne, vers_qt(g.caches_arp[cache][entree].ip));
    ++ligne;
  }
}

int largeur_textes(const QFontMetrics& mesures, const QStringList& textes) {
  int largeur = 0;
  for (const QString& texte : textes) largeur = std::max(largeur, mesures.horizontalAdvance(texte));
  return largeur;
}

void colorer_console(QWidget* console, const QColor& fond, const QColor& texte) {
  QPalette palette = console->palette();
  // Setting all three groups keeps the colours when the window loses focus or the console is
  // disabled.
  for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(groupe, QPalette::Base, fond);
    palette.setColor(groupe, QPalette::Text, texte);
  }
  console->setPalette(palette);
}
