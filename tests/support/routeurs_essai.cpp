/*
 * Test fixture for the router windows. It starts the program with an optional exercise file and
 * points the model's screen at a witness. It then brings a frame to a router in steps: `Nouveau`,
 * the source's emission made directly in the model from the answer key, and the router shown with
 * Trame reçue pressed. TrameRecue runs these steps in its constructor for router r.
 */
#include "routeurs_essai.h"

#include <QAction>
#include <QTest>
#include <array>

#include "model/passage.h"
#include "support/coups_du_corrige.h"
#include "support/gestes.h"
#include "ui/grille.h"
#include "ui/main/fenetre_principale.h"

namespace {

ApplicationEssai::Options avec_exercices(const QByteArray& exercices) {
  ApplicationEssai::Options options;
  // Only a non-empty text is set as the exercise file.
  if (!exercices.isEmpty()) options.exercices = exercices;
  return options;
}

// An exercise whose frame crosses router 1 or 2 first.
QByteArray premier_exercice(int r, const QByteArray& suite) {
  static constexpr std::array<const char*, nb_routeurs_reseau> premiers{"1 4 P\r\n", "4 1 P\r\n"};
  // Entry r - 1 is the first exercise line for router r; any r outside 1..nb_routeurs_reseau
  // aborts the test.
  if (r < 1 || r > nb_routeurs_reseau) qFatal("TrameRecue: no Routeur %d", r);
  return QByteArray(premiers[static_cast<std::size_t>(r - 1)]) + suite;
}

}  // namespace

RouteursEssai::RouteursEssai(const QByteArray& exercices) : programme(avec_exercices(exercices)) {
  if (!programme.application().demarree()) qFatal("RouteursEssai: model did not start");
  g.ecran = &ecran;
}

RouteursEssai::~RouteursEssai() {
  g.ecran = &ecran_muet();
}

void RouteursEssai::nouvel_exercice() {
  programme.fermer_stations();
  programme.principale().activer_nouveau();
  programme.menu("Nouveau")->trigger();
  // Closed again because `Nouveau` opens the source window for emission.
  programme.fermer_stations();
}

void RouteursEssai::emission_hote() {
  const exercice& ex = g.exercice_en_cours();
  const EtapeCorrigee etape = etape_du_corrige(g, EtapeCorrigee::Genre::emission, ex.source);
  for (const ValeurCorrigee& v : etape.valeurs) {
    // The source's cells are filled in the model directly, with no gestures; a failed emettre_hote
    // aborts the test.
    g.adresses[ex.source].cellule(v.colonne, v.ligne) = v.valeur;
  }
  if (!emettre_hote(g, ex.source)) qFatal("RouteursEssai: the host's emission failed");
}

int RouteursEssai::station_attendue() const {
  for (int station = 1; station <= nb_stations; ++station) {
    // Stations are scanned upward from 1, and the first one with trame_attendue set is returned.
    if (g.trame_attendue[station]) return station;
  }
  return 0;
}

void RouteursEssai::recevoir(int r) {
  // In front of the main window, as a press on the diagram brings it.
  montrer_fenetre(&routeur(r), Qt::NonModal);
  // The click is sent only once the router window is active; a window that never becomes active
  // aborts the test.
  if (!QTest::qWaitForWindowActive(&routeur(r))) qFatal("Routeur %d not activated", r);
  gestes::cliquer(routeur(r).bouton_recu());
}

void RouteursEssai::choisir_couche(int r, Couche couche) {
  gestes::choisir_couche(routeur(r), couche);
}

void RouteursEssai::double_cliquer_cache(int r, const QString& texte) {
  if (!gestes::double_cliquer_texte(routeur(r).grille_cache(), texte)) {
    qFatal("RouteursEssai: %s is not in the cache of Routeur %d", qPrintable(texte), r);
  }
}

TrameRecue::TrameRecue(int r, const QByteArray& suite)
    : RouteursEssai(premier_exercice(r, suite)), r_(r) {
  nouvel_exercice();
  emission_hote();
  recevoir(r);
  // A visible frame zone shows that the router took the frame in.
  if (!fenetre().zone_trame()->isVisible()) qFatal("TrameRecue: Routeur %d refused the frame", r);
}
