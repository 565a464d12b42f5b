/*
 * Keeps a list of registered class names and one accessibility factory. The factory answers only
 * for widgets of a listed class, giving them a window role.
 */
#include "fenetre_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QByteArray>
#include <QList>
#include <QWidget>

namespace {

QList<QByteArray>& classes_fenetres() {
  static QList<QByteArray> classes;
  return classes;
}

QAccessibleInterface* fabrique(const QString& classe, QObject* objet) {
  if (!objet || !objet->isWidgetType() || !classes_fenetres().contains(classe.toLatin1())) {
    return nullptr;
  }
  return new QAccessibleWidget(static_cast<QWidget*>(objet), QAccessible::Window);
}

}  // namespace

bool voir_comme_fenetre(const char* classe) {
  // The factory is installed on the first registration only; later names just join the list it
  // reads.
  if (classes_fenetres().isEmpty()) QAccessible::installFactory(fabrique);
  classes_fenetres().append(QByteArray(classe));
  return true;
}
