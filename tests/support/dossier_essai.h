// The folder the program starts from in a window test: a temporary folder
// holding the settings file and, when asked, an exercise file.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "support/dossier_temporaire.h"

class DossierEssai {
 public:
  // `reglages`: the text of devireda.INI (written as is, Windows-1252 bytes
  // when given through QByteArray); `exercices`: the text of
  // questions/routexos.qv, or none.
  explicit DossierEssai(const QByteArray& reglages = QByteArray(),
                        const QByteArray* exercices = nullptr);

  QString chemin() const { return QString::fromStdString(dossier_.texte()); }
  std::string chemin_std() const { return dossier_.texte(); }
  const DossierTemporaire& dossier() const { return dossier_; }

 private:
  DossierTemporaire dossier_;
};
