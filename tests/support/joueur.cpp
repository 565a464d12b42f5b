/*
 * Plays whole exercises through the program's windows as a student would. `jouer` reads the
 * source, the destination and the router path from the open windows. It fills and emits at the
 * source, rebuilds the frame at each router in path order, and presses Réception at the
 * destination, making and correcting the mistakes chosen in `Fautes`. The values to copy come from
 * the answer key through etape_du_corrige, and each gesture is followed by `laisser_faire`. A
 * missing window, control or value throws JeuImpossible.
 */
#include "joueur.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "model/schema.h"
#include "model/stations.h"
#include "support/application_essai.h"
#include "support/coups_du_corrige.h"
#include "support/gestes.h"
#include "ui/demonstration/coups.h"
#include "ui/grille.h"
#include "ui/hosts/console.h"
#include "ui/hosts/description_hote.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/demarrage.h"
#include "ui/main/fenetre_principale.h"
#include "ui/routers/fenetre_routeur.h"
#include "ui/texte.h"

namespace {

template <class T>
T* controle(QWidget& fenetre, const QString& nom) {
  // Finds a descendant of type T by object name. When it is missing, the JeuImpossible carries the
  // window's title so that a failing test says where the control was expected.
  auto* trouve = fenetre.findChild<T*>(nom);
  if (trouve == nullptr) {
    throw JeuImpossible("pas de contrôle " + nom.toStdString() + " dans " +
                        fenetre.windowTitle().toStdString());
  }
  return trouve;
}

// Lets the windows take the events that showing or closing a window left
// (activations redraw the caches in a new order), so that what the player
// reads next is what it then clicks.
void laisser_faire() {
  QApplication::processEvents();
  // A second pass handles events that were posted while the first pass was running.
  QApplication::processEvents();
}

}  // namespace

Joueur::Joueur(ApplicationEssai& essai) : essai_(essai) {}

// --- Gestures -------------------------------------------------------------------

QPoint Joueur::centre_station(Station station) {
  // The middle of the diagram's hit region, in image-area coordinates.
  const Region& region = station_schema(station).region;
  return {region.centre_x(), region.centre_y()};
}

void Joueur::appuyer_station(Station station) {
  // Presses through the test application's diagram entry point, then lets the opened window
  // settle.
  essai_.appuyer_schema(centre_station(station));
  laisser_faire();
}

void Joueur::fermer(QWidget* fenetre) {
  fenetre->close();
  laisser_faire();
}

void Joueur::fermer_stations() {
  for (QWidget* fenetre : essai_.application().fenetres()) {
    // The main window and hidden windows are skipped, so only visible station windows are closed.
    if (fenetre != static_cast<QWidget*>(&essai_.principale()) && fenetre->isVisible())
      fermer(fenetre);
  }
}

void Joueur::cliquer(QAbstractButton* bouton) {
  gestes::cliquer(bouton);
  laisser_faire();
}

// --- A whole exercise -------------------------------------------------------------

void Joueur::nouvel_exercice() {
  fermer_stations();
  essai_.nouvel_exercice();
  laisser_faire();
}

void Joueur::jouer(const Fautes& fautes) {
  lire_exercice();
  // With no router, the early press must come before the source emits. The source window is
  // closed, the destination's Réception is pressed (its window is opened and then closed again),
  // and the source is reopened from the diagram.
  if (fautes.reception_trop_tot && routeurs_.isEmpty()) {
    fermer(&hote_visible(source_));
    appuyer_reception(destination_);
    ouvrir_hote(source_);
  }
  emettre_source(fautes.adresse_hote);
  for (qsizetype i = 0; i < routeurs_.size(); ++i) {
    // With routers, the early press comes just before the last router is played.
    if (fautes.reception_trop_tot && i == routeurs_.size() - 1) appuyer_reception(destination_);
    passer_routeur(routeurs_[i], fautes.duree_de_vie_oubliee);
  }
  recevoir(destination_);
}

void Joueur::lire_exercice() {
  // source_ ends as the last host from 1 to 4 whose window and emission panel are both visible; 0
  // means none was found.
  source_ = 0;
  for (int h = 1; h <= 4; ++h) {
    FenetreHote* fenetre = essai_.application().hote(h);
    if (fenetre != nullptr && fenetre->isVisible() &&
        controle<QWidget>(*fenetre, QStringLiteral("Panel_emission"))->isVisible()) {
      source_ = h;
    }
  }
  if (source_ == 0) throw JeuImpossible("aucun hôte ne s'est ouvert pour émettre");

  // The destination is the host whose address the question names.
  const QString question =
      controle<ConsoleHote>(hote_visible(source_), QStringLiteral("Memo"))->toPlainText();
  // The address is the second space-separated word of the source console's text. value(1) returns
  // an empty string rather than failing when there are fewer words.
  const QString adresse = question.split(u' ', Qt::SkipEmptyParts).value(1);
  destination_ = 0;
  for (int h = 1; h <= 4; ++h) {
    if (vers_qt(essai_.global.table_ip[h]) == adresse) destination_ = h;
  }
  if (destination_ == 0) {
    throw JeuImpossible("la question ne nomme aucun hôte : " + question.toStdString());
  }

  // Routeur 1 joins networks 1 and 2, Routeur 2 networks 2 and 3.
  routeurs_.clear();
  const int depart = reseau_de_la_station(source_);
  const int arrivee = reseau_de_la_station(destination_);
  // For example, a source on network 1 and a destination on network 3 give routers 1, 2. From 3 to
  // 1, the second loop pushes 2, then 1. On the same network, neither loop runs.
  for (int n = depart; n < arrivee; ++n) routeurs_ << n;
  for (int n = depart; n > arrivee; --n) routeurs_ << n - 1;
}

FenetreHote& Joueur::hote_visible(int hote) {
  FenetreHote* fenetre = essai_.application().hote(hote);
  if (fenetre == nullptr || !fenetre->isVisible()) {
    throw JeuImpossible("la fenêtre de l'hôte " + std::to_string(hote) + " n'est pas ouverte");
  }
  return *fenetre;
}

FenetreRouteur& Joueur::routeur_visible(int routeur) {
  FenetreRouteur* fenetre = essai_.application().routeur(routeur);
  if (fenetre == nullptr || !fenetre->isVisible()) {
    throw JeuImpossible("la fenêtre du Routeur " + std::to_string(routeur) + " n'est pas ouverte");
  }
  return *fenetre;
}

// --- At a host --------------------------------------------------------------------

void Joueur::copier_du_cache(GrilleChaines* cache, const QString& valeur) {
  if (!gestes::double_cliquer_texte(cache, valeur)) {
    throw JeuImpossible("le cache " + cache->objectName().toStdString() + " ne montre pas " +
                        valeur.toStdString());
  }
}

void Joueur::copier_adresse_destination(FenetreHote& fenetre) {
  gestes::Souris souris;
  // A false result is reported as a console that asks no question.
  if (!copier_adresse_de_la_question(souris, fenetre)) {
    throw JeuImpossible("la console de l'hôte ne pose aucune question");
  }
}

void Joueur::remplir_adresses(bool faute_d_adresse) {
  FenetreHote& fenetre = hote_visible(source_);
  auto* adresses = controle<GrilleChaines>(fenetre, QStringLiteral("adresses"));
  auto* cache =
      controle<GrilleChaines>(fenetre, QString::fromLatin1(description_hote(source_).objet_cache));
  // The answer key's emission step for the source lists each value with its cell and where it
  // comes from.
  const EtapeCorrigee etape =
      etape_du_corrige(essai_.global, EtapeCorrigee::Genre::emission, source_);
  gestes::Souris souris;
  for (const ValeurCorrigee& v : etape.valeurs) {
    // For the address mistake, the value taken from the question is replaced by the source's own
    // IP, copied from its cache. Every other value is played from where the key says it comes
    // from.
    if (v.provenance == Provenance::question && faute_d_adresse) {
      gestes::cliquer(adresses, v.colonne, v.ligne);
      copier_du_cache(cache, vers_qt(essai_.global.table_ip[source_]));
    } else if (!jouer_valeur_hote(souris, fenetre, v)) {
      throw JeuImpossible("l'hôte " + std::to_string(source_) + " ne montre pas " + v.valeur);
    }
  }
}

void Joueur::emettre_source(bool faute_d_adresse) {
  FenetreHote& fenetre = hote_visible(source_);
  // The button is looked up before filling, so a missing button fails before any gesture is made.
  auto* emettre = controle<QPushButton>(fenetre, QStringLiteral("emettre"));
  remplir_adresses(faute_d_adresse);
  cliquer(emettre);
  if (faute_d_adresse) {
    // After a wrong address the window must stay open. Cell (1, 1) of adresses is then chosen, and
    // the address is copied from the question before Emettre is pressed again.
    if (!fenetre.isVisible()) throw JeuImpossible("l'hôte a émis une adresse fausse");
    gestes::cliquer(controle<GrilleChaines>(fenetre, QStringLiteral("adresses")), 1, 1);
    copier_adresse_destination(fenetre);
    cliquer(emettre);
  }
  // An accepted emission closes the source window, so a window still visible means the addresses
  // were refused.
  if (fenetre.isVisible()) {
    throw JeuImpossible("l'hôte " + std::to_string(source_) + " a refusé ses adresses");
  }
}

void Joueur::appuyer_reception(int hote) {
  ouvrir_hote(hote);
  FenetreHote& fenetre = hote_visible(hote);
  cliquer(controle<QPushButton>(fenetre, QStringLiteral("b_reception")));
  // Closing after the press leaves the destination shut until the frame arrives.
  fermer(&fenetre);
}

void Joueur::recevoir(int hote) {
  ouvrir_hote(hote);
  // This final press leaves the window open, and the tests read the outcome there.
  cliquer(controle<QPushButton>(hote_visible(hote), QStringLiteral("b_reception")));
}

// --- At a router ------------------------------------------------------------------

namespace {

// The time-to-live, row 3 of the IP layer: the value the player forgets.
bool duree_de_vie(const ValeurCorrigee& v) {
  return v.couche == Couche::ip && v.ligne == 3;
}

}  // namespace

void Joueur::preparer_trame(int routeur, bool oublier_duree_de_vie) {
  ouvrir_routeur(routeur);
  FenetreRouteur& fenetre = routeur_visible(routeur);
  cliquer(fenetre.bouton_recu());
  // The frame zone shows only when the frame waited at this router.
  if (!fenetre.zone_trame()->isVisible()) {
    throw JeuImpossible("le Routeur " + std::to_string(routeur) + " n'a pas pris la trame");
  }
  const EtapeCorrigee etape =
      etape_du_corrige(essai_.global, EtapeCorrigee::Genre::routeur, routeur);
  // The filter plays every value except, when asked, the time-to-live. A false result is reported
  // as a key address missing from the router's cache.
  const bool joue = jouer_etape_routeur(fenetre, etape, [&](const ValeurCorrigee& v) {
    return !(oublier_duree_de_vie && duree_de_vie(v));
  });
  // Events from the last gesture are handled before the check and before Emettre.
  laisser_faire();
  if (!joue) {
    throw JeuImpossible("le cache du Routeur " + std::to_string(routeur) +
                        " ne montre pas une adresse du corrigé");
  }
}

void Joueur::passer_routeur(int routeur, bool oublier_duree_de_vie) {
  preparer_trame(routeur, oublier_duree_de_vie);
  FenetreRouteur& fenetre = routeur_visible(routeur);
  cliquer(fenetre.bouton_emettre());
  if (oublier_duree_de_vie) {
    // Emitting without the time-to-live must leave the router window open.
    if (!fenetre.isVisible()) throw JeuImpossible("le routeur a émis sans durée de vie");
    // The computations again, in the key's order: time-to-live first, MAC
    // check value last.
    jouer_etape_routeur(fenetre,
                        etape_du_corrige(essai_.global, EtapeCorrigee::Genre::routeur, routeur),
                        [](const ValeurCorrigee& v) { return v.provenance == Provenance::calcul; });
    cliquer(fenetre.bouton_emettre());
  }
  // An accepted frame closes the router window.
  if (fenetre.isVisible()) {
    throw JeuImpossible("le Routeur " + std::to_string(routeur) + " a refusé la trame");
  }
}
