// A student who plays whole exercises through the real windows of the
// program, with real input only: the menu, presses on the diagram, clicks
// and double clicks on grid cells and console words, buttons, closing
// windows. Every value copied into a frame is taken from the cell or the
// word the player double-clicks; which one, the player reads from the
// answer key (model/corrige.h, played by support/coups_du_corrige.h): each
// value with where it comes from. The source, the destination and the
// routers on the path it reads from the windows and the shape of the
// internetwork.
//
// The message boxes are answered by the recording seam of the application
// (`ApplicationEssai::dialogues`), so a whole exercise plays without a
// person. The player checks nothing of the rules: it stops with a failure
// only when a window it needs is not there (a station that did not open, a
// value it cannot find); the tests check the outcome.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <stdexcept>

#include "model/stations.h"

class ApplicationEssai;
class ConsoleHote;
class GrilleChaines;
class QAbstractButton;
class QWidget;
class FenetreHote;
class FenetreRouteur;

// The player could not do what it meant to: a window missing or closed, a
// value not found where a student would look for it.
class JeuImpossible : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Joueur {
 public:
  // The mistakes the player makes on the way, each corrected at once.
  struct Fautes {
    // At the source: the source's own IP address in the destination cell,
    // "Emettre", then the right address and "Emettre" again.
    bool adresse_hote = false;
    // At every router: "Emettre" without the time-to-live computed, then
    // the time-to-live and both check values computed and "Emettre" again.
    bool duree_de_vie_oubliee = false;
    // The destination's "Réception" pressed before the frame is there: just
    // before the source emits on a path without a router, just before the
    // last router is played otherwise.
    bool reception_trop_tot = false;
  };

  explicit Joueur(ApplicationEssai& essai);

  // Closes the station windows left open, as the student does, then
  // chooses `Nouveau`.
  void nouvel_exercice();
  // Plays the exercise in progress from its source host's window (opened by
  // `Nouveau`) to the destination's "Réception". The destination's window
  // stays open, showing the success panel.
  void jouer(const Fautes& fautes);
  void jouer() { jouer(Fautes{}); }
  // Both.
  void jouer_exercice() { jouer_exercice(Fautes{}); }
  void jouer_exercice(const Fautes& fautes) {
    nouvel_exercice();
    jouer(fautes);
  }

  // What the player read in the windows for the exercise in progress.
  int source() const { return source_; }
  int destination() const { return destination_; }
  // Routers on the path, in the order the frame crosses them.
  QList<int> routeurs() const { return routeurs_; }

  // The steps of `jouer`, for tests that play one station at a time.
  void emettre_source(bool faute_d_adresse = false);
  void passer_routeur(int routeur, bool oublier_duree_de_vie = false);
  // The source's four cells filled, "Emettre" not pressed yet.
  void remplir_adresses(bool faute_d_adresse = false);
  // The router opened from the diagram, its frame received and rebuilt,
  // computations done, "Emettre" not pressed yet.
  void preparer_trame(int routeur, bool oublier_duree_de_vie = false);
  // The exercise in progress as the windows show it: the source is the host
  // opened for emission, the destination the host the question names.
  void lire_exercice();
  void recevoir(int hote);

  // Gestures.
  // A press on the diagram in the middle of a station's region.
  void appuyer_station(Station station);
  void ouvrir_hote(int hote) { appuyer_station(Station::de_l_hote(hote)); }
  void ouvrir_routeur(int routeur) { appuyer_station(Station::du_routeur(routeur)); }
  // The student closes a window.
  static void fermer(QWidget* fenetre);
  // Hides every station window left open.
  void fermer_stations();
  // A click on a button, then the events it posts are handled.
  static void cliquer(QAbstractButton* bouton);

 private:
  // Where a press on the diagram opens each station window.
  static QPoint centre_station(Station station);

  FenetreHote& hote_visible(int hote);
  FenetreRouteur& routeur_visible(int routeur);
  void appuyer_reception(int hote);

  // Host steps.
  void copier_adresse_destination(FenetreHote& fenetre);
  // Double-clicks the cache cell that shows `valeur`.
  void copier_du_cache(GrilleChaines* cache, const QString& valeur);

  ApplicationEssai& essai_;
  int source_ = 0;
  int destination_ = 0;
  QList<int> routeurs_;
};
