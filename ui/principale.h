// What the station windows may ask of the main window.
#pragma once

#include <QString>

class Principale {
 public:
  virtual ~Principale() = default;
  // Enables the menu item `Nouveau` (the exercise is over).
  virtual void activer_nouveau() = 0;
  // Whether `Nouveau` is enabled: no exercise runs.
  virtual bool nouveau_actif() const = 0;
  // The end-of-series test, run after a successful reception.
  virtual void FIN() = 0;
  // Appends one line to the main window's memo.
  virtual void ajouter_memo(const QString& ligne) = 0;
};
