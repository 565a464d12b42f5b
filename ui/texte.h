// The window boundary of the model's text: the model keeps Windows-1252,
// Qt shows Unicode; a path is shown through its UTF-8 text (never the
// system's 8-bit code page).
#pragma once

#include <QString>
#include <filesystem>
#include <string>

#include "platform/fichiers.h"
#include "platform/texte_1252.h"

inline QString vers_qt(const std::string& cp1252) {
  return QString::fromStdString(cp1252_vers_utf8(cp1252));
}

inline std::string depuis_qt(const QString& texte) {
  return utf8_vers_cp1252(texte.toStdString());
}

inline QString chemin_vers_qt(const std::filesystem::path& chemin) {
  return QString::fromStdString(texte_du_chemin(chemin));
}
