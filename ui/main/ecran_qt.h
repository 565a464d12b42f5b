// The model's screen, for the program: what the model shows goes to a view
// (the main window's labels and diagram), message boxes through the seam.
#pragma once

#include <QColor>
#include <QString>

#include "model/services.h"
#include "ui/dialogues.h"

// Where the model's labels and trace are shown: the main window.
class VueExercice {
 public:
  virtual ~VueExercice() = default;
  // The label "Cumul erreurs = N".
  virtual void afficher_cumul(const QString& libelle) = 0;
  // The label of the exercise's number.
  virtual void numero_exercice(const QString& texte) = 0;
  // Network 1..nb_reseaux drawn on the diagram in `couleur`.
  virtual void tracer_reseau(int reseau, const QColor& couleur) = 0;
};

class EcranQt final : public Ecran {
 public:
  EcranQt(VueExercice& vue, Dialogues& dialogues) : vue_(vue), dialogues_(dialogues) {}

  void afficher_cumul(const std::string& libelle) override;
  void avertissement(const std::string& message) override;
  void erreur(const std::string& message) override;
  void numero_exercice(const std::string& texte) override;
  void tracer_segment(int reseau) override;

 private:
  VueExercice& vue_;
  Dialogues& dialogues_;
};
