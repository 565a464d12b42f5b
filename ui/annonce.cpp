#include "annonce.h"

#include <QAccessible>
#include <QLabel>

void ecrire_et_annoncer(QLabel* label, const QString& texte) {
  const bool change = label->text() != texte;
  label->setText(texte);
  if (!change || !QAccessible::isActive()) return;
  QAccessibleEvent nom(label, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&nom);
}

void annoncer_apparition(QWidget* zone) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent apparition(zone, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&apparition);
  QAccessibleEvent alerte(zone, QAccessible::Alert);
  QAccessible::updateAccessibility(&alerte);
}
