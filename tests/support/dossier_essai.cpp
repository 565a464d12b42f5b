#include "dossier_essai.h"

#include <QDir>
#include <QFile>

namespace {

void ecrire(const QString& chemin, const QByteArray& contenu) {
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(chemin));
  fichier.write(contenu);
}

}  // namespace

DossierEssai::DossierEssai(const QByteArray& reglages, const QByteArray* exercices) {
  QByteArray texte = reglages;
  if (exercices != nullptr) {
    QDir(dossier_.path()).mkdir(QStringLiteral("questions"));
    ecrire(dossier_.path() + QStringLiteral("/questions/routexos.qv"), *exercices);
    if (!texte.contains("questions")) {
      texte = "[parametres]\r\nquestions=questions\r\n" + texte;
    }
  }
  ecrire(dossier_.path() + QStringLiteral("/devireda.INI"), texte);
}
