// The answer key window "Corrigé", for the teacher: every value of the
// exercise in progress, in play order, each with where it comes from and
// why (`explications_exercice`), and the step the frame is at. It shows
// `corrige_exercice` of the model and nothing else; offered by the main
// menu when the settings hold corrige=1.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <tuple>

#include "model/corrige.h"
#include "ui/contexte.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class FenetreCorrige : public QWidget {
  Q_OBJECT

 public:
  // `exercice_fini` says whether the exercise in progress is over (its
  // destination has received the frame).
  FenetreCorrige(Contexte& contexte, std::function<bool()> exercice_fini,
                 QWidget* parent = nullptr);

  // Reads the model again and shows it when the exercise or the step the
  // frame is at has changed. The window does it by itself while shown.
  void rafraichir();

  // What the window shows, as the model gave it.
  const std::optional<Corrige>& corrige() const { return corrige_; }
  QTreeWidget* arbre() const { return valeurs_; }
  // The row of step `etape` (from 0), or of its value `rang` (from 0);
  // null when there is none. The rows are all at one level, each step's
  // row followed by its values'.
  QTreeWidgetItem* ligne(int etape, int rang = -1) const;
  int nombre_de_valeurs(int etape) const;
  // The reason of the chosen row, whole.
  QLabel* raison() const { return raison_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void remplir();
  void montrer_raison(QTreeWidgetItem* item);

  Contexte& contexte_;
  std::function<bool()> exercice_fini_;
  std::optional<Corrige> corrige_;
  // The exercise, the step the frame is at, and whether it is over, as
  // last shown.
  std::optional<std::tuple<std::uint32_t, std::size_t, bool>> montre_;
  QLabel* question_ = nullptr;
  QLabel* etat_ = nullptr;
  QTreeWidget* valeurs_ = nullptr;
  QLabel* raison_ = nullptr;
  QTimer minuterie_;
};
