#include "fenetre_station.h"

#include <QEvent>

bool FenetreStation::event(QEvent* evenement) {
  if (evenement->type() == QEvent::WindowActivate) FormActivate();
  return QWidget::event(evenement);
}

void FenetreStation::showEvent(QShowEvent* evenement) {
  QWidget::showEvent(evenement);
  FormActivate();
}
