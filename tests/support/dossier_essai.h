// A temporary folder holding the settings file and, when asked, an exercise
// file, so that a test starts the model as the program would.
#pragma once

#include <QString>
#include <QTemporaryDir>

class DossierEssai {
 public:
  // `reglages`: the text of devireda.INI (written as is, Windows-1252 bytes
  // when given through QByteArray); `exercices`: the text of
  // questions/routexos.qv, or none.
  explicit DossierEssai(const QByteArray& reglages = QByteArray(),
                        const QByteArray* exercices = nullptr);

  QString chemin() const { return dossier_.path(); }
  std::string chemin_std() const { return chemin().toStdString(); }

 private:
  QTemporaryDir dossier_;
};
