// Placing a control at its designed rectangle so that its text is never
// clipped: the designed box, grown where the font needs more room.
#pragma once

#include <QRect>

class QLabel;
class QWidget;

// The height a word-wrapped `label` needs at `largeur`: at least `hauteur`,
// more when its text takes more lines.
int hauteur_etiquette(const QLabel& label, int largeur, int hauteur);

// Places `controle` at `place`, relative to its parent. A grid keeps its own
// size (its cells make it); a label with text, a push button or a tool
// button grows to show its whole text; anything else takes the designed box.
void placer(QWidget* controle, const QRect& place);

// Places a word-wrapped prompt at `place`, keeping its designed lines: when
// the font is wider than the designed one it widens about its centre, within
// its parent, rather than take one more line over the controls below it.
void placer_invite(QLabel* invite, const QRect& place);

// Places `legende` just under `grille`, at its left edge, at its own size.
void placer_sous(QLabel* legende, const QWidget& grille);
