#include "coups_du_corrige.h"

#include <QSet>
#include <QToolButton>
#include <stdexcept>

#include "support/gestes.h"
#include "ui/grille.h"
#include "ui/routers/fenetre_routeur.h"
#include "ui/texte.h"

EtapeCorrigee etape_du_corrige(const Global& g, EtapeCorrigee::Genre genre, int numero) {
  const std::optional<Corrige> corrige = corrige_exercice(g, false);
  if (corrige) {
    for (const EtapeCorrigee& etape : corrige->etapes) {
      if (etape.genre == genre && etape.numero == numero) return etape;
    }
  }
  throw std::logic_error("le corrige n'a pas cette etape");
}

bool jouer_etape_routeur(FenetreRouteur& fenetre, const EtapeCorrigee& etape,
                         const std::function<bool(const ValeurCorrigee&)>& retenir) {
  QSet<int> couches_copiees;
  for (const ValeurCorrigee& v : etape.valeurs) {
    if (retenir && !retenir(v)) continue;
    if (fenetre.couche_visible() != v.couche) gestes::choisir_couche(fenetre, v.couche);
    GrilleChaines* a_emettre = fenetre.grille_a_emettre(v.couche);
    switch (v.provenance) {
      case Provenance::trame_recue:
        if (auto* tout = fenetre.bouton_tout_copier(v.couche)) {
          if (!couches_copiees.contains(static_cast<int>(v.couche))) gestes::cliquer(tout);
          couches_copiees.insert(static_cast<int>(v.couche));
        } else {
          GrilleChaines* recue = fenetre.grille_recue(v.couche);
          gestes::cliquer(a_emettre, 0, v.ligne);
          gestes::double_cliquer(recue, recue->colonnes_fixes(), v.ligne);
        }
        break;
      case Provenance::cache_arp:
        gestes::cliquer(a_emettre, 0, v.ligne);
        if (!gestes::double_cliquer_texte(fenetre.grille_cache(), vers_qt(v.valeur))) return false;
        break;
      case Provenance::calcul:
        gestes::double_cliquer(a_emettre, 0, v.ligne);
        break;
      case Provenance::question:
        throw std::logic_error("une valeur de la question a un routeur");
    }
  }
  return true;
}
