// The main window: the diagram of the internetwork, the running error
// count, the question of the current exercise, the exercise number, the
// memo that receives the TCP/IP configurations, and the menu that starts
// exercises, shows the About box and quits. Closing it ends the program.
#pragma once

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QTextEdit>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "model/schema.h"
#include "ui/contexte.h"
#include "ui/main/ecran_qt.h"
#include "ui/principale.h"

class QAction;
class QLocale;
class Tf_host;
class Tf_routeur;
class TAboutBox;
class Tcorrige;
class EnregistrementResultats;

// The image area `Image`: the picture centred in the area, both of the
// sizes of model/schema.h. A press reports its position in the area's own
// coordinates. From the keyboard (Tab gives it the focus), the arrows move
// a focus mark between the six stations from left to right, and Return or
// Space opens the marked station by the same report as a press in its
// region. Screen readers see one item per station (schema_accessible.h).
class ZoneSchema : public QWidget {
  Q_OBJECT

 public:
  explicit ZoneSchema(QWidget* parent);

  QImage& schema() { return schema_; }
  const QImage& schema() const { return schema_; }
  // Where the picture's top left corner lies in the area.
  QPoint origine() const;

  // Draws the line of network 1..3 in `couleur` (the picture, and its finer
  // copy for a scaled screen).
  void tracer(int reseau, const QColor& couleur);

  // The stations from left to right: their number, region (in the area's
  // coordinates) and name (their window's caption).
  static constexpr int nb_stations_schema = 6;
  static FenetreTouchee station(int rang);
  static QRect region(int rang);
  static QString nom_station(int rang);
  // The station the focus mark is on.
  int rang_marque() const { return rang_marque_; }
  void marquer(int rang);
  // Opens station `rang` as a press in the middle of its region does.
  void ouvrir_station(int rang);

 signals:
  void appui(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QImage schema_;
  // The picture drawn again at the screen's scale, with the same lines.
  QImage schema_fin_;
  std::array<QColor, 3> couleurs_reseaux_;
  int rang_marque_ = 0;
};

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
  // The students' results, when the settings name their folder (none
  // otherwise); an internal fault abandons the exercise in progress there.
  EnregistrementResultats* resultats() { return resultats_.get(); }

  // What the model shows here.
  void afficher_cumul(const QString& libelle);
  void numero_exercice(const QString& texte);
  void tracer_reseau(int reseau, const QColor& couleur);

  // The diagram as drawn so far, in picture coordinates.
  const QImage& schema() const { return Image->schema(); }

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
  // Opens a station window: without blocking between exercises, modally
  // while one runs.
  void ouvrir(QWidget* fenetre);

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
  std::unique_ptr<EnregistrementResultats> resultats_;
};

// Elapsed `secondes` as a time of day in the locale's long time format,
// without its time zone; whole days are dropped.
QString texte_duree(double secondes, const QLocale& locale);
