// The model's screen in the window tests: warnings and errors go to the
// recording seam, as the main window sends them to its boxes; the error
// label, the exercise number and the red segments are kept.
#pragma once

#include <string>
#include <vector>

#include "model/services.h"
#include "ui/dialogues.h"

class EcranVersDialogues final : public Ecran {
 public:
  explicit EcranVersDialogues(Dialogues& dialogues) : dialogues_(dialogues) {}

  void afficher_cumul(const std::string& libelle) override { cumul = libelle; }
  void avertissement(const std::string& message) override;
  void erreur(const std::string& message) override;
  void numero_exercice(const std::string& texte) override { numero = texte; }
  void tracer_segment(int reseau) override { segments.push_back(reseau); }

  std::string cumul;
  std::string numero;
  std::vector<int> segments;

 private:
  Dialogues& dialogues_;
};
