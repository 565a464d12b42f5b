// The main window: the diagram of the internetwork, the running error
// count, the question of the current exercise, the exercise number, the
// memo that receives the TCP/IP configurations, and the menu that starts
// exercises, shows the About box and quits. Closing it ends the program.
#pragma once

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QTextEdit>
#include <optional>
#include <string>

#include "model/stations.h"
#include "ui/contexte.h"
#include "ui/main/ecran_qt.h"
#include "ui/principale.h"

class QAction;
class Tf_host;
class Tf_routeur;
class TAboutBox;
class Tcorrige;
class ZoneSchema;

// The windows that the main window opens. They may be built after the main
// window: asking for one builds it first if need be.
class FenetresOuvertes {
 public:
  virtual ~FenetresOuvertes() = default;
  virtual Tf_host* hote(int hote) = 0;           // 1..4 (3 is the server)
  virtual Tf_routeur* routeur(int routeur) = 0;  // 1, 2
  virtual TAboutBox* apropos() = 0;
};

class Tprincipale : public QMainWindow, public Principale {
  Q_OBJECT

 public:
  static const QString legende;

  // Creating the window starts the exercise model (settings file, exercise
  // file, topology), in `repertoire` or, when none is given, in the
  // process's working directory. `modele_pret()` says whether it started.
  Tprincipale(Contexte& contexte, const std::optional<std::string>& repertoire);
  ~Tprincipale() override;

  bool modele_pret() const { return modele_pret_; }
  // The windows to open (none: the menu and the diagram open nothing).
  void relier(FenetresOuvertes* fenetres) { fenetres_ = fenetres; }

  // What the stations ask of the main window.
  void activer_nouveau() override;
  void FIN() override;

  // Whether `Nouveau` is enabled: no exercise runs.
  bool nouveau_actif() const;
  // Appends one line to the memo (the TCP/IP dialog's "Copier").
  void ajouter_memo(const QString& ligne);

  // What the model shows here.
  void afficher_cumul(const QString& libelle);
  void numero_exercice(const QString& texte);
  void tracer_reseau(int reseau, const QColor& couleur);

  // The diagram as drawn so far, in picture coordinates.
  const QImage& schema() const;

  // Event handlers.
  void NouveauClick();
  void Apropos1Click();
  void Quitter1Click();
  void Corrige1Click();  // the teacher's answer key (settings: corrige=1)
  void ImageMouseDown(int x, int y);

 signals:
  // The student confirmed the closing: the program ends.
  void fermee();

 protected:
  void closeEvent(QCloseEvent* event) override;  // FormCloseQuery

 private:
  void creer_panneau();
  void creer_memo();
  void creer_menu();
  void FormCreate(const std::optional<std::string>& repertoire);
  // Opens a station's window: without blocking between exercises, modally
  // while one runs.
  void ouvrir(Station station);

  Contexte& contexte_;
  EcranQt ecran_;
  bool modele_pret_ = false;
  FenetresOuvertes* fenetres_ = nullptr;

  QWidget* Panel1 = nullptr;
  QLabel* label_erreurs = nullptr;
  ZoneSchema* Image = nullptr;
  QLabel* Resoudre = nullptr;
  QLabel* Num_exo = nullptr;
  QTextEdit* Memo = nullptr;
  QAction* Nouveau = nullptr;
  QAction* Apropos1 = nullptr;
  QAction* Quitter1 = nullptr;
  QAction* Corrige1 = nullptr;   // only with corrige=1
  Tcorrige* corrige_ = nullptr;  // created when first asked for
  bool exercice_fini_ = false;   // the destination took the frame
};
