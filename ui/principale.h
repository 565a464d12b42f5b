// What the station windows may ask of the main window.
#pragma once

#include <QString>

class Principale {
 public:
  virtual ~Principale() = default;
  // Enables the menu item `Nouveau` (the exercise is over).
  virtual void activer_nouveau() = 0;
  // The end-of-series test, run after a successful reception: the text the
  // main window now shows for the end of the series, empty while the
  // series goes on.
  virtual QString fin_de_serie() = 0;
};
