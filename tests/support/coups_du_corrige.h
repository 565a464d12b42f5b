// The answer key's moves (model/corrige.h) played through the real windows.
// A test that needs a right frame plays the key's values, each by the
// gesture its provenance names, instead of writing the frame itself: the
// right frame is written once, in the answer key, whose own tests hold it
// against hand-written values.
#pragma once

#include <functional>

#include "model/corrige.h"

class FenetreRouteur;

// The step of the answer key of the exercise in progress, of genre `genre`
// at host or router `numero`; none is a fault of the test
// (std::logic_error).
EtapeCorrigee etape_du_corrige(const Global& g, EtapeCorrigee::Genre genre, int numero);

// The key's moves at the router of `fenetre`, its frame received, played
// with the mouse as the program's own player plays them
// (ui/demonstration/coups.h): each value of `etape` that `retenir` keeps
// (all without it), in the key's order, a layer copied from the received
// frame by its "Tout copier" pressed once. False, with the moves before it
// done, when a cache cell shows no value the key names.
bool jouer_etape_routeur(FenetreRouteur& fenetre, const EtapeCorrigee& etape,
                         const std::function<bool(const ValeurCorrigee&)>& retenir = {});
