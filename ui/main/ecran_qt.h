// The model's screen, for the program: labels and the diagram of the main
// window, message boxes through the seam.
#pragma once

#include "model/services.h"
#include "ui/dialogues.h"

class FenetrePrincipale;

class EcranQt final : public Ecran {
 public:
  EcranQt(FenetrePrincipale& principale, Dialogues& dialogues)
      : principale_(principale), dialogues_(dialogues) {}

  void afficher_cumul(const std::string& libelle) override;
  void avertissement(const std::string& message) override;
  void erreur(const std::string& message) override;
  void numero_exercice(const std::string& texte) override;
  void tracer_segment(int reseau) override;

 private:
  FenetrePrincipale& principale_;
  Dialogues& dialogues_;
};
