#include "fenetre_station.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>

namespace {

// Screen readers see a station window as a window (a frame), named by its
// caption, not as an anonymous pane.
QAccessibleInterface* fabrique(const QString& classe, QObject* objet) {
  if (classe == QLatin1String("FenetreStation")) {
    if (auto* fenetre = qobject_cast<FenetreStation*>(objet)) {
      return new QAccessibleWidget(fenetre, QAccessible::Window);
    }
  }
  return nullptr;
}

// Installed before any window exists (see grille_accessible.cpp).
const bool installee = [] {
  QAccessible::installFactory(fabrique);
  return true;
}();

}  // namespace

FenetreStation::FenetreStation(QWidget* parent) : QWidget(parent) {
  (void)installee;
}

bool FenetreStation::event(QEvent* evenement) {
  if (evenement->type() == QEvent::WindowActivate) FormActivate();
  return QWidget::event(evenement);
}

void FenetreStation::showEvent(QShowEvent* evenement) {
  QWidget::showEvent(evenement);
  FormActivate();
}

void FenetreStation::keyPressEvent(QKeyEvent* evenement) {
  const int touche = evenement->key();
  if (touche == Qt::Key_Escape && evenement->modifiers() == Qt::NoModifier) {
    evenement->accept();
    close();
    return;
  }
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
