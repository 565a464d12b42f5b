// A small world for the router windows' tests: the model started on a
// temporary folder, every message box recorded, a stand-in for the main
// window, and the two router windows built as the program builds them.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "model/global.h"
#include "model/services.h"
#include "support/dossier_essai.h"
#include "support/ecran_essai.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/principale.h"
#include "ui/routers/f_routeur.h"

class GrilleChaines;
class QAbstractButton;

class PrincipaleFactice final : public Principale {
 public:
  void activer_nouveau() override { nouveau = true; }
  bool nouveau_actif() const { return nouveau; }
  void FIN() override { ++fins; }
  void ajouter_memo(const QString& ligne) { memo << ligne; }

  bool nouveau = true;
  int fins = 0;
  QStringList memo;
};

class RouteursEssai {
 public:
  // `exercices`: the lines of the exercise file, none for random ones.
  explicit RouteursEssai(const QByteArray& exercices = QByteArray());
  ~RouteursEssai();

  Tf_routeur& routeur(int r) { return r == 1 ? *routeur1_ : *routeur2_; }

  // What `Nouveau` does for these windows: the model's new exercise, then
  // every router window back to waiting with its caption.
  void nouvel_exercice();
  // The source host's emission, its four addresses filled in right.
  void emission_hote();
  // The station the frame waits at, 0 when none.
  int station_attendue() const;

  // Shows the layer `couche` through the selector.
  void choisir_couche(int r, Couche couche);
  // Double-clicks the cell of the cache grid that shows `texte`.
  void double_cliquer_cache(int r, const QString& texte);

  DossierEssai dossier;
  Global g;
  DialoguesEnregistres dialogues;
  EcranVersDialogues ecran{dialogues};
  PrincipaleFactice principale;
  Contexte contexte{g, dialogues};

 private:
  std::unique_ptr<Tf_routeur> routeur1_;
  std::unique_ptr<Tf_routeur> routeur2_;
};
