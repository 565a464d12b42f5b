/*
 * Writes a test folder's settings file and, when given, the exercise file under questions/.
 */
#include "dossier_essai.h"

#include <string_view>

namespace {

std::string_view octets(const QByteArray& texte) {
  return {texte.constData(), static_cast<std::size_t>(texte.size())};
}

}  // namespace

DossierEssai::DossierEssai(const QByteArray& reglages, const QByteArray* exercices) {
  QByteArray texte = reglages;
  if (exercices != nullptr) {
    dossier_.ecrire("questions/routexos.qv", octets(*exercices));
    // If the settings never mention "questions", a section naming that folder is put first, so the
    // program finds the exercise file.
    if (!texte.contains("questions")) {
      texte = "[parametres]\r\nquestions=questions\r\n" + texte;
    }
  }
  dossier_.ecrire("devireda.INI", octets(texte));
}
