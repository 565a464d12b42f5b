// The pictures of the router windows, drawn by our own code.
#pragma once

#include <QIcon>
#include <QPixmap>

// 32 x 32 router symbol: a grey disc crossed by four green arrows, two
// pointing in and two pointing out.
QPixmap image_routeur();

// Picture of the "Tout copier" buttons: a red arrow pointing right, drawn
// grey while the button is disabled.
QIcon icone_tout_copier();
