/*
 * Builds a host window whose title comes from its number, host 3 being captioned as the server. At
 * each exercise every host but 3 hides, and emission shows it modally through the context's
 * dialogues.
 */
#include "f_host.h"

namespace {

QString legende_initiale(int hote) {
  return hote == 3 ? QStringLiteral("Serveur ") : QStringLiteral("Host N° %1").arg(hote);
}

}  // namespace

Tf_host::Tf_host(Contexte& contexte, int hote, QWidget* parent)
    : FenetreStation(parent), contexte_(contexte), hote_(hote) {
  setObjectName(QStringLiteral("f_host%1").arg(hote));
  setWindowTitle(legende_initiale(hote));
  resize(400, 300);
}

void Tf_host::preparer_exercice(const QString& legende) {
  if (hote_ != 3) hide();
  setWindowTitle(legende);
}

void Tf_host::ouvrir_emission() { contexte_.dialogues.montrer_modal(this); }
