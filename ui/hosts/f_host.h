// The window of a host station (hosts 1, 2, 4 and the server, host 3).
#pragma once

#include "ui/contexte.h"
#include "ui/fenetre_station.h"

class Tf_host : public FenetreStation {
  Q_OBJECT

 public:
  Tf_host(Contexte& contexte, int hote, QWidget* parent = nullptr);

  int hote() const { return hote_; }

  void preparer_exercice(const QString& legende) override;
  // Opens the window for emission at the start of an exercise: "Emettre"
  // enabled, emission panel shown, reception button hidden, shown modally.
  void ouvrir_emission();

 private:
  Contexte& contexte_;
  int hote_;
};
