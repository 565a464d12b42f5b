#include "routeurs_essai.h"

#include <QAbstractButton>

#include "model/generation.h"
#include "model/parametres.h"
#include "model/passage.h"
#include "support/gestes.h"
#include "ui/grille.h"
#include "ui/texte.h"

namespace {

const QByteArray* ou_rien(const QByteArray& exercices) {
  return exercices.isEmpty() ? nullptr : &exercices;
}

}  // namespace

RouteursEssai::RouteursEssai(const QByteArray& exercices)
    : dossier(QByteArray(), ou_rien(exercices)) {
  g.ecran = &ecran;
  if (!initialiser_modele(g, dossier.chemin_std())) qFatal("RouteursEssai: model did not start");
  routeur1_ = std::make_unique<Tf_routeur>(contexte, 1);
  routeur2_ = std::make_unique<Tf_routeur>(contexte, 2);
}

RouteursEssai::~RouteursEssai() = default;

void RouteursEssai::nouvel_exercice() {
  principale.nouveau = false;
  ::nouvel_exercice(g);
  for (int r = 1; r <= 2; ++r) routeur(r).preparer_exercice(vers_qt(legende_routeur(g, r)));
}

void RouteursEssai::emission_hote() {
  const exercice& ex = g.exercice_en_cours();
  AdressesHote& adresses = g.adresses[ex.source];
  adresses.cellule(1, 1) = g.table_ip[ex.destination];
  adresses.cellule(2, 1) = g.table_ip[ex.source];
  adresses.cellule(1, 2) = g.table_mac[premier_saut(g)];
  adresses.cellule(2, 2) = g.table_mac[ex.source];
  if (!emettre_hote(g, ex.source)) qFatal("RouteursEssai: the host's emission failed");
}

int RouteursEssai::station_attendue() const {
  for (int station = 1; station <= nb_stations; ++station) {
    if (g.trame_attendue[station]) return station;
  }
  return 0;
}

void RouteursEssai::choisir_couche(int r, Couche couche) {
  gestes::cliquer(routeur(r).grille_couches(), 0, static_cast<int>(couche));
}

void RouteursEssai::double_cliquer_cache(int r, const QString& texte) {
  GrilleChaines* cache = routeur(r).grille_cache();
  for (int ligne = 1; ligne < cache->rowCount(); ++ligne) {
    for (int colonne = 0; colonne < cache->columnCount(); ++colonne) {
      if (cache->texte(colonne, ligne) == texte) {
        gestes::double_cliquer(cache, colonne, ligne);
        return;
      }
    }
  }
  qFatal("RouteursEssai: %s is not in the cache of Routeur %d", qPrintable(texte), r);
}
