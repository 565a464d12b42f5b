// The main window: the diagram of the internetwork, the running error
// count, the question of the current exercise, the exercise number, the
// memo that receives the TCP/IP configurations, and the menu that starts
// exercises, shows the About box and quits. Closing it ends the program.
#pragma once

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QTextEdit>
#include <memory>
#include <optional>
#include <string>

#include "model/stations.h"
#include "ui/contexte.h"
#include "ui/main/ecran_qt.h"
#include "ui/principale.h"

class QAction;
class FenetreHote;
class FenetreRouteur;
class BoiteAPropos;
class FenetreCorrige;
class ZoneSchema;
class EnregistrementResultats;
class PanneauDemonstration;

// The windows that the main window opens. They may be built after the main
// window: asking for one builds it first if need be.
class FenetresOuvertes {
 public:
  virtual ~FenetresOuvertes() = default;
  virtual FenetreHote* hote(int hote) = 0;           // 1..nb_hotes
  virtual FenetreRouteur* routeur(int routeur) = 0;  // 1..nb_routeurs_reseau
  virtual BoiteAPropos* apropos() = 0;
};

class FenetrePrincipale : public QMainWindow, public Principale, public VueExercice {
  Q_OBJECT

 public:
  static const QString legende;

  // Creating the window starts the exercise model (settings file, exercise
  // file, topology), in `repertoire` or, when none is given, in the
  // process's working directory. `modele_pret()` says whether it started.
  FenetrePrincipale(Contexte& contexte, const std::optional<std::string>& repertoire);
  ~FenetrePrincipale() override;

  bool modele_pret() const { return modele_pret_; }
  // The windows to open (none: the menu and the diagram open nothing).
  void relier(FenetresOuvertes* fenetres) { fenetres_ = fenetres; }

  // What the stations ask of the main window.
  void activer_nouveau() override;
  QString fin_de_serie() override;
  QRect cadre_a_l_ecran() const override;
  QRect schema_a_l_ecran() const override;
  QSize bords_de_fenetre() const override;

  // Whether the menu item « action_nouveau_ » is enabled: no exercise runs.
  bool nouveau_actif() const;
  // Appends one line to the memo (the TCP/IP dialog's "Copier").
  void ajouter_memo(const QString& ligne);
  // The students' results, when the settings name their folder (none
  // otherwise); an internal fault abandons the exercise in progress there.
  EnregistrementResultats* resultats() { return resultats_.get(); }

  // What the model shows here.
  void afficher_cumul(const QString& libelle) override;
  void numero_exercice(const QString& texte) override;
  void tracer_reseau(int reseau, const QColor& couleur) override;

  // The diagram as drawn so far, in picture coordinates.
  const QImage& schema() const;

  // Event handlers.
  void commencer_exercice();
  void montrer_apropos();
  void quitter();
  void montrer_corrige();  // the teacher's answer key (settings: corrige=1)
  // The demonstration: the exercise in progress, or a new one, played step
  // by step with the reason of each step on an always-on-top panel
  // (settings: corrige=1, or --demonstration). Nothing of it is recorded.
  void montrer_demonstration();
  PanneauDemonstration* demonstration() { return demonstration_.get(); }
  // The exercise in progress from its start on the windows, as `Nouveau`
  // shows a new one (the demonstration's « Précédent »).
  void reprendre_exercice();
  void clic_schema(int x, int y);

 signals:
  // The student confirmed the closing: the program ends.
  void fermee();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void creer_panneau();
  void creer_memo();
  void creer_menu();
  void demarrer_modele(const std::optional<std::string>& repertoire);
  // Opens a station's window: without blocking between exercises, modally
  // while one runs.
  void ouvrir(Station station);
  // Marks on the diagram the station where the frame waits and, after an
  // emission, says it (« La trame attend à Routeur 1 »), once the keyboard
  // is back in this window.
  void suivre_la_trame();
  void dire_ou_attend_la_trame();
  // The windows take the exercise in progress, from its start.
  void montrer_exercice();
  // A demonstration runs: the results do not see its exercise.
  bool en_demonstration() const;

  Contexte& contexte_;
  EcranQt ecran_;
  bool modele_pret_ = false;
  FenetresOuvertes* fenetres_ = nullptr;

  QWidget* panneau_ = nullptr;
  QLabel* cumul_erreurs_ = nullptr;
  ZoneSchema* schema_ = nullptr;
  QLabel* question_ = nullptr;
  QLabel* numero_exo_ = nullptr;
  QTextEdit* memo_ = nullptr;
  QAction* action_nouveau_ = nullptr;
  QAction* action_apropos_ = nullptr;
  QAction* action_quitter_ = nullptr;
  QAction* action_corrige_ = nullptr;          // only with corrige=1
  QAction* action_demonstration_ = nullptr;    // only with corrige=1
  FenetreCorrige* fenetre_corrige_ = nullptr;  // created when first asked for
  bool exercice_fini_ = false;                 // the destination took the frame
  bool trame_a_dire_ = false;                  // emitted, not yet said where it waits
  std::unique_ptr<EnregistrementResultats> resultats_;
  std::unique_ptr<PanneauDemonstration> demonstration_;  // created when first asked for
};
