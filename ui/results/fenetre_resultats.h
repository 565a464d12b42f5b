// The teacher's « Résultats de la classe » window: the results files of a
// folder followed while the class works (files watched, and looked at again
// every few seconds for network shares that report nothing; only what was
// appended is read), shown as one row per student and computer (by name
// when the teacher asks) with who works on what and who is perhaps stuck,
// the selected student's errors per step and exercises, and the class's
// errors per step with a bar chart; all for a session (today, a period, or
// everything). « Enregistrer » writes one merged CSV or a self-contained
// HTML report of the session.
#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "model/lecteur_resultats.h"
#include "model/resultats.h"

class Dialogues;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFileSystemWatcher;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QVBoxLayout;

// The bars of the errors per step, drawn here; the step with most errors
// in a darker colour. Screen readers get the same figures from the steps'
// table beside it, and the chart's description names the worst step.
class GraphiqueEtapes : public QWidget {
  Q_OBJECT

 public:
  explicit GraphiqueEtapes(QWidget* parent);
  void montrer(const BilanClasse& bilan);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Narrower than its labels and bars side by side (a scaled or small
  // screen), each step's label goes above its bar: taller, never cut.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int largeur) const override;
  bool empile(int largeur) const;
  // The longest bar's length at this width.
  int longueur_barres(int largeur) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int hauteur_ligne() const;
  int largeur_libelles() const;
  int largeur_nombre() const;

  std::array<std::uint64_t, nb_etapes> erreurs_{};
  std::optional<EtapeExercice> plus_fautive_;
};

class FenetreResultats : public QWidget {
  Q_OBJECT

 public:
  static const QString legende;  // « Résultats de la classe »
  // Seconds between two readings when the folder reports no change.
  static constexpr int periode_secondes = 3;

  FenetreResultats(Dialogues& dialogues, const std::filesystem::path& dossier,
                   QWidget* parent = nullptr);

  // Reads what changed in the folder and shows the summary.
  void actualiser();
  // « Enregistrer »: asks where, then writes CSV or HTML after the name's
  // extension (.html or .htm: HTML; anything else: CSV).
  void proposer_enregistrement();
  // Writes the report to `fichier` (by its extension); false, with the
  // message shown, when it cannot.
  bool enregistrer(const QString& fichier);

  // The clock the window reads (« Aujourd'hui », how long a student has
  // been without progress, the time of a report): the computer's, unless
  // another is given (a test's, that does not depend on the hour it runs
  // at); the summary is then made again with it.
  using Horloge = std::function<QDateTime()>;
  void regler_horloge(Horloge horloge);

  const BilanClasse& bilan() const { return bilan_; }
  // What the summary is made of: the session chosen, merged by name or not.
  const OptionsBilan& options() const { return options_; }

 protected:
  void keyPressEvent(QKeyEvent* evenement) override;

 private:
  void creer_options(QVBoxLayout* colonne);
  QWidget* creer_page_eleves();
  QWidget* creer_page_classe();
  void surveiller();
  // The session and the merging chosen: the summary made again.
  void changer_options();
  void refaire_bilan();
  void montrer_eleves();
  void montrer_detail();
  void montrer_etapes();
  // « aujourd'hui, 17/12/2026 », « du … au … », « toutes les séances ».
  QString texte_seance() const;
  // The row of the student selected: its name and computer.
  std::optional<std::pair<std::string, std::string>> selection() const;

  Horloge horloge_ = [] { return QDateTime::currentDateTime(); };
  Dialogues& dialogues_;
  std::filesystem::path dossier_;
  LecteurResultats lecteur_;
  OptionsBilan options_;
  BilanClasse bilan_;
  bool montre_ = false;     // the summary shown once
  bool ancien_ = false;     // the folder could not be read at the last pass
  QString dernier_releve_;  // the time of the last pass that read it
  // The rows marked « bloqué ? » at the last pass (name, computer): a row
  // newly marked is said aloud.
  QSet<QString> bloques_;

  QLabel* etat_ = nullptr;
  QString enregistre_;  // " ; Enregistré : <file>" after a save
  QComboBox* seance_ = nullptr;
  QDateEdit* du_ = nullptr;
  QDateEdit* au_ = nullptr;
  QCheckBox* par_nom_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QTableWidget* eleves_ = nullptr;
  QLabel* titre_detail_ = nullptr;
  QTableWidget* etapes_eleve_ = nullptr;
  QTableWidget* exercices_ = nullptr;
  QTableWidget* etapes_ = nullptr;
  GraphiqueEtapes* graphique_ = nullptr;
  QPlainTextEdit* illisibles_ = nullptr;
  QPushButton* enregistrer_ = nullptr;
  QPushButton* fermer_ = nullptr;
  QFileSystemWatcher* veilleur_ = nullptr;
  QTimer* minuterie_ = nullptr;
  QTimer* regroupement_ = nullptr;
};

// `qv_routage_ip --resultats [DOSSIER] [--texte]`, as the command line was
// read (`dossier` absolute, in UTF-8): the teacher's view, before any
// student window and without the single-instance lock. Prints the summary
// with --texte or without a display; opens the window otherwise (the folder
// asked for when not given). Returns the exit status.
int lancer_resultats(int argc, char** argv, std::optional<std::string> dossier, bool en_texte);
