#include "f_routeur.h"

Tf_routeur::Tf_routeur(Contexte& contexte, int routeur, QWidget* parent)
    : FenetreStation(parent), contexte_(contexte), routeur_(routeur) {
  setObjectName(QStringLiteral("f_routeur%1").arg(routeur));
  setWindowTitle(QStringLiteral("Routeur %1").arg(routeur));
  resize(631, 452);
}

void Tf_routeur::preparer_exercice(const QString& legende) {
  hide();
  setWindowTitle(legende);
}
