// The teacher's « Résultats de la classe » window: the results files of a
// folder followed while the class works (files watched, and looked at again
// every few seconds for network shares that report nothing; only what was
// appended is read), shown as one
// row per student, one row per step, and a bar chart of the errors per
// step; « Enregistrer » writes one merged CSV or a self-contained HTML
// report.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "model/lecteur_resultats.h"
#include "model/resultats.h"

class Dialogues;
class QFileSystemWatcher;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;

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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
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

  const BilanClasse& bilan() const { return bilan_; }

 protected:
  void keyPressEvent(QKeyEvent* evenement) override;

 private:
  void surveiller();
  void montrer_eleves();
  void montrer_etapes();

  Dialogues& dialogues_;
  std::filesystem::path dossier_;
  LecteurResultats lecteur_;
  BilanClasse bilan_;
  bool montre_ = false;  // the summary shown once

  QLabel* etat_ = nullptr;
  QString enregistre_;  // " ; Enregistré : <file>" after a save
  QTableWidget* eleves_ = nullptr;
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
