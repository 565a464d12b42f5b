// The window boundary of the model's text: the model keeps Windows-1252,
// Qt shows Unicode.
#pragma once

#include <QString>
#include <string>

#include "platform/texte_1252.h"

inline QString vers_qt(const std::string& cp1252) {
  return QString::fromStdString(cp1252_vers_utf8(cp1252));
}

inline std::string depuis_qt(const QString& texte) {
  return utf8_vers_cp1252(texte.toStdString());
}
