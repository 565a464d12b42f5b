/*
 * Finds a step of the current exercise's answer key, and plays a router step with a real mouse
 * through the shared move player.
 */
#include "coups_du_corrige.h"

#include <stdexcept>

#include "support/gestes.h"
#include "ui/demonstration/coups.h"

EtapeCorrigee etape_du_corrige(const Global& g, EtapeCorrigee::Genre genre, int numero) {
  const std::optional<Corrige> corrige = corrige_exercice(g, false);
  if (corrige) {
    for (const EtapeCorrigee& etape : corrige->etapes) {
      // The first step matching both genre and number is returned. An absent key and a key without
      // such a step both end in the logic_error.
      if (etape.genre == genre && etape.numero == numero) return etape;
    }
  }
  throw std::logic_error("le corrige n'a pas cette etape");
}

bool jouer_etape_routeur(FenetreRouteur& fenetre, const EtapeCorrigee& etape,
                         const std::function<bool(const ValeurCorrigee&)>& retenir) {
  gestes::Souris souris;
  // A fresh Souris per call, so the key's moves go through the same mouse gestures as the tests'
  // own.
  return jouer_etape_routeur(souris, fenetre, etape, retenir);
}
