/*
 * Looks for Qt's French qtbase catalogue in Qt's translations folder and installs it on the
 * application.
 */
#include "francais.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool charger_textes_qt_francais(QCoreApplication& application) {
  // The application owns the translator, which is deleted here if loading fails, so no empty
  // translator stays installed.
  auto* traduction = new QTranslator(&application);
  if (!traduction->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete traduction;
    return false;
  }
  return QCoreApplication::installTranslator(traduction);
}
