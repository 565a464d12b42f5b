// The demonstration's panel: a small window that stays above the others,
// away from the station window being played, with « Précédent »,
// « Suivant », « Recommencer », « Arrêter » and the size of its type, and
// the reason of the step just played in large type (a screen reader says
// it). While the demonstration runs, its keys work whatever window has the
// focus: Right arrow, Space and Enter play the next step, Left arrow goes
// back one, Home starts again, Escape stops, + and - change the type.
#pragma once

#include <QFrame>
#include <QString>

#include "ui/contexte.h"
#include "ui/demonstration/demonstration.h"

class FenetrePrincipale;
class FenetresOuvertes;
class QLabel;
class QPushButton;
class QTimer;

class PanneauDemonstration final : public QFrame {
  Q_OBJECT

 public:
  PanneauDemonstration(Contexte& contexte, FenetrePrincipale& principale,
                       FenetresOuvertes& fenetres);
  ~PanneauDemonstration() override;

  // Starts (again) on the exercise in progress or a new one, the panel
  // shown and its keys taken; false when there is no exercise to show.
  bool commencer();
  // Stops: the panel hidden, the keys given back. The windows stay as the
  // last step left them.
  void arreter();
  bool en_cours() const { return en_cours_; }

  // The buttons' actions.
  void suivant();
  void precedent();
  void recommencer();
  void plus_grand();
  void plus_petit();

  const Demonstration& demonstration() const { return demonstration_; }
  // The reason shown, as a screen reader hears it.
  QString raison() const;
  // How much larger than its first size the type is (1 to 3).
  double agrandissement() const { return agrandissement_; }

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  void closeEvent(QCloseEvent* evenement) override;

 private:
  void creer();
  // Shows the step last played and says its reason; puts the panel away
  // from the window being played.
  void montrer_pas();
  void appliquer_taille();
  void placer();
  // The panel follows the window being played, which may be modal.
  void suivre_la_station();
  // Says `a_dire_` in the window being played (see montrer_pas).
  void dire_la_raison();

  FenetrePrincipale& principale_;
  Demonstration demonstration_;
  bool en_cours_ = false;
  double agrandissement_ = 1.0;
  QLabel* etape_ = nullptr;
  QLabel* titre_ = nullptr;
  QLabel* raison_ = nullptr;
  QPushButton* precedent_ = nullptr;
  QPushButton* suivant_ = nullptr;
  QPushButton* recommencer_ = nullptr;
  QPushButton* arreter_ = nullptr;
  QPushButton* plus_grand_ = nullptr;
  QPushButton* plus_petit_ = nullptr;
  // The last step's reason, said once the pause after it has passed: one
  // pause for every step, so that steps played quickly are never said out
  // of order (the last one said is always the step shown).
  QTimer* pause_avant_de_dire_ = nullptr;
  QString a_dire_;
};
