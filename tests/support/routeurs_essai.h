// A small world for the router windows' tests: the whole program started
// as `main` starts it (support/application_essai.h), so that the router
// windows are the program's own, built by its start-up; every message box
// recorded, a witness on the model's screen; the steps that bring a frame
// to a router, and the fixture of a frame received at router r.
#pragma once

#include <QByteArray>
#include <QString>

#include "model/global.h"
#include "support/application_essai.h"
#include "support/dialogues_enregistres.h"
#include "support/ecran_essai.h"
#include "ui/routers/fenetre_routeur.h"

class RouteursEssai {
 public:
  // `exercices`: the lines of the exercise file, none for random ones.
  explicit RouteursEssai(const QByteArray& exercices = QByteArray());
  ~RouteursEssai();

  FenetreRouteur& routeur(int r) { return *programme.application().routeur(r); }

  // `Nouveau` chosen in the main window: the model's new exercise, every
  // router window back to waiting with its caption; then the source's
  // window, opened for emission, closed again so that the routers can be
  // reached.
  void nouvel_exercice();
  // The source host's emission, its four addresses those of the answer
  // key.
  void emission_hote();
  // The station the frame waits at, 0 when none.
  int station_attendue() const;
  // Opens router `r` in front of the others and presses "Trame reçue"; the
  // frame is then shown when it waited there.
  void recevoir(int r);

  // Shows the layer `couche` through the selector.
  void choisir_couche(int r, Couche couche);
  // Double-clicks the cell of the cache grid that shows `texte`.
  void double_cliquer_cache(int r, const QString& texte);

  ApplicationEssai programme;
  Global& g = programme.global;
  DialoguesEnregistres& dialogues = programme.dialogues;
  EcranTemoin ecran{*g.ecran};
};

// A frame received at router `r`: the first exercise of the file goes from
// host 1 to host 4 (r = 1) or from host 4 to host 1 (r = 2), so that r is
// the first router it crosses; the source has emitted it, and router r's
// window is open with the frame taken in. `suite`: further lines of the
// exercise file.
class TrameRecue : public RouteursEssai {
 public:
  explicit TrameRecue(int r, const QByteArray& suite = QByteArray());

  FenetreRouteur& fenetre() { return routeur(r_); }
  int r() const { return r_; }

 private:
  int r_;
};
