// The window of a router station (Routeur 1, Routeur 2).
#pragma once

#include "ui/contexte.h"
#include "ui/fenetre_station.h"

class Tf_routeur : public FenetreStation {
  Q_OBJECT

 public:
  Tf_routeur(Contexte& contexte, int routeur, QWidget* parent = nullptr);

  int routeur() const { return routeur_; }

  void preparer_exercice(const QString& legende) override;

 private:
  Contexte& contexte_;
  int routeur_;
};
