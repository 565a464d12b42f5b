// What the host and router windows draw the same way: the ARP cache grid
// in the order of an activation, the width a grid column needs, and the
// colours of a console.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QStringList>
#include <vector>

#include "model/global.h"

class GrilleChaines;
class QWidget;

// Writes ARP cache `cache` of the model into rows 1.. of `grille`, MAC in
// column 0 and IP in column 1, entry `ordre[k]` on row k + 1.
void afficher_cache(GrilleChaines* grille, const Global& g, int cache,
                    const std::vector<int>& ordre);

// The widest of `textes` in pixels (0 for none).
int largeur_textes(const QFontMetrics& mesures, const QStringList& textes);

// A console's colours: `fond` behind `texte`, in every state of the window.
void colorer_console(QWidget* console, const QColor& fond, const QColor& texte);
