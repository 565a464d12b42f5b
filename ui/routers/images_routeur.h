// The pictures of the router windows, drawn by our own code.
#pragma once

#include <QIcon>
#include <QPixmap>

// 32 x 32 router symbol: a grey disc crossed by four green arrows, two
// pointing in and two pointing out; drawn with `echelle` times as many
// pixels for a scaled screen.
QPixmap image_routeur(qreal echelle = 1.0);

// Picture of the "Tout copier" buttons: a red arrow pointing right, drawn
// grey while the button is disabled; sharp at every usual scale.
QIcon icone_tout_copier();
