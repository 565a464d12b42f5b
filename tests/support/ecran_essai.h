// A witness on the model's screen in the window tests: it notes the red
// segments the model draws and passes everything on to the screen it
// stands in front of (the main window's), so that the windows behave as in
// the program.
#pragma once

#include <string>
#include <vector>

#include "model/services.h"

class EcranTemoin final : public Ecran {
 public:
  explicit EcranTemoin(Ecran& ecran) : ecran_(ecran) {}

  void afficher_cumul(const std::string& libelle) override { ecran_.afficher_cumul(libelle); }
  void avertissement(const std::string& message) override { ecran_.avertissement(message); }
  void erreur(const std::string& message) override { ecran_.erreur(message); }
  void numero_exercice(const std::string& texte) override { ecran_.numero_exercice(texte); }
  void tracer_segment(int reseau) override {
    segments.push_back(reseau);
    ecran_.tracer_segment(reseau);
  }

  // The networks drawn red, in order.
  std::vector<int> segments;

 private:
  Ecran& ecran_;
};
