/*
 * Both activation and showing call the subclass's fenetre_activee. The shared key handler turns
 * Escape into closing and Return or Enter into a click, and passes every other key to QWidget.
 */
#include "fenetre_station.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

#include "ui/fenetre_accessible.h"

namespace {

// Screen readers see it as a window named by its caption.
const bool station_installe = voir_comme_fenetre("FenetreStation");

}  // namespace

FenetreStation::FenetreStation(QWidget* parent) : QWidget(parent) {
  (void)station_installe;
}

bool FenetreStation::event(QEvent* evenement) {
  if (evenement->type() == QEvent::WindowActivate) fenetre_activee();
  return QWidget::event(evenement);
}

void FenetreStation::showEvent(QShowEvent* evenement) {
  QWidget::showEvent(evenement);
  fenetre_activee();
}

void FenetreStation::keyPressEvent(QKeyEvent* evenement) {
  const int touche = evenement->key();
  // Only a bare Escape closes the window; with a modifier, the key goes to the default handling.
  if (touche == Qt::Key_Escape && evenement->modifiers() == Qt::NoModifier) {
    evenement->accept();
    close();
    return;
  }
  // Auto-repeat is skipped, so a held key clicks only once. A focused button that is hidden or
  // disabled leaves the key to QWidget.
  if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && !evenement->isAutoRepeat()) {
    auto* bouton = qobject_cast<QAbstractButton*>(focusWidget());
    if (bouton != nullptr && bouton->isVisible() && bouton->isEnabled()) {
      evenement->accept();
      bouton->click();
      return;
    }
  }
  QWidget::keyPressEvent(evenement);
}
